// Outgoing e-mail: one message handed to a mail system and sent whole, or refused with a
// reason. `SmtpMail` sends over SMTP through libcurl; `RecordingMail` keeps what it is given
// (tests and headless runs that must not send). The engine's mail system reads its settings
// from the product INI file at each send (`MailSettingsFor`).
//
// The safe rules of the SMTP form: TLS whenever the server address asks for it ("smtps://")
// or the server offers STARTTLS, always with the certificate checked; a user name and
// password travel only over TLS, except to a loopback server; an address, subject or file
// name holding a line break or angle brackets is refused, so nothing a script passes becomes
// a mail header or an SMTP command.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct MailMessage {
    std::vector<std::string> to;  // addresses, "name@host"
    std::vector<std::string> cc;
    std::string subject;                             // Windows-1252 text, as the engine holds it
    std::string body;                                // lines ended by CR LF; a body holding "<HTML>" goes as HTML
    std::vector<std::filesystem::path> attachments;  // host paths
};

struct MailSettings {
    std::string server;    // "host", "host:port", "smtp://host[:port]" or "smtps://host[:port]"
    std::string userName;  // empty: no login
    std::string password;
    std::string sender;            // the envelope and From address
    std::filesystem::path caFile;  // certificates to trust; empty: the system's
    long connectSeconds = 30;
    long stallSeconds = 60;  // no progress for this long ends the send
};

// The settings of this installation: section [Mail] of the company's product INI file, keys
// "SMTP Server", "SMTP User", "SMTP Password", "Sender" and "CA File"; the sender defaults to
// "torvaline@localhost", the server to "" (no server: every send fails with a reason).
MailSettings MailSettingsFor(Engine& engine);

class Mail {
public:
    virtual ~Mail() = default;
    // "" when the message was accepted for delivery, else the reason.
    [[nodiscard]] virtual std::string send(const MailMessage& message) = 0;
};

class SmtpMail : public Mail {
public:
    explicit SmtpMail(MailSettings settings) : settings_(std::move(settings)) {}
    [[nodiscard]] std::string send(const MailMessage& message) override;

private:
    MailSettings settings_;
};

// The engine's default: an `SmtpMail` on the settings read afresh for each message.
class ConfiguredMail : public Mail {
public:
    explicit ConfiguredMail(Engine& engine) : engine_(engine) {}
    [[nodiscard]] std::string send(const MailMessage& message) override;

private:
    Engine& engine_;
};

class RecordingMail : public Mail {
public:
    [[nodiscard]] std::string send(const MailMessage& message) override {
        sent.push_back(message);
        return failWith;
    }
    std::vector<MailMessage> sent;  // every message given, also the refused ones
    std::string failWith;           // the reason each send gives; "" accepts
};

// Why the message cannot be sent as it stands ("" when it can): no recipient, a bad address,
// a line break in the subject, a missing attachment.
std::string MailMessageFault(const MailMessage& message);

}  // namespace torvaline
