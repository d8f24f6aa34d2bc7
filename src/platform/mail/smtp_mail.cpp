// One send is one libcurl SMTP transfer: the envelope (MAIL FROM, one RCPT TO for every
// recipient and copy recipient), then a MIME message built by libcurl from the headers
// written here, the body part (quoted-printable UTF-8) and one base64 part per attachment.
// Credentials go in their own options, never in the URL, so no error text holds them.
#include "platform/mail/mail.h"

#include <curl/curl.h>

#include <ctime>
#include <memory>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/transfer/base64_text.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

bool hasHeaderBreaker(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Needs text on both sides of the first "@": "a@b" passes (at 1, size 3), while "a@" fails as 1 +
// 1 is not below 2. The refused characters would end or split an address once it is put in angle
// brackets or in a comma-parted header.
bool isPlainAddress(const std::string& address) {
    const std::size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find_first_of("\r\n<>,; \t\"") == std::string::npos;
}

bool isAscii(const std::string& text) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast the comparison would
    // never find them.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A header text as RFC 2047 asks when it holds other than ASCII.
std::string headerText(const std::string& cp1252) {
    if (isAscii(cp1252)) return cp1252;
    // The text becomes UTF-8 first, matching the charset named in the encoded word: a lone "é"
    // (0xE9) turns into C3 A9 and gives "=?UTF-8?B?w6k=?=".
    return "=?UTF-8?B?" + EncodeBase64Text(Cp1252ToUtf8(cp1252)) + "?=";
}

std::string joined(const std::vector<std::string>& addresses) {
    std::string text;
    for (const std::string& address : addresses) text += (text.empty() ? "" : ", ") + address;
    return text;
}

std::string dateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Mail dates need English names whatever the locale, hence the tables, indexed directly by
    // tm_wday (0 is Sunday) and tm_mon (0 is January). The time is UTC, so the offset is the fixed
    // +0000.
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000", Days[utc.tm_wday], utc.tm_mday,
                  Months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

struct ServerAddress {
    std::string url;  // scheme://host[:port]
    std::string host;
    bool implicitTls = false;
};

ServerAddress serverAddressOf(const std::string& server) {
    ServerAddress address;
    std::string rest = Trim(server);
    std::string scheme = "smtp://";
    if (InStrNoCase(rest, "smtps://") == 1) {
        scheme = "smtps://";
        address.implicitTls = true;
    }
    if (InStrNoCase(rest, "smtp://") == 1 || InStrNoCase(rest, "smtps://") == 1)
        rest = Mid(rest, InStr(rest, "://") + 3);
    rest = rest.substr(0, rest.find('/'));
    address.url = scheme + rest;
    // An IPv6 address has colons of its own, so with brackets the host is what stands between
    // them: "[::1]:25" gives "::1". Otherwise the last colon parts host from port.
    if (!rest.empty() && rest[0] == '[')
        address.host = rest.substr(1, rest.find(']') - 1);
    else
        address.host = rest.substr(0, rest.rfind(':') == std::string::npos ? std::string::npos : rest.rfind(':'));
    return address;
}

bool isLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0; }

// One deleter serves the three libcurl types; the pointer's type picks the matching free function.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

// Appending to an empty list returns its new head, later calls return the same head. Ownership is
// therefore released before the reset, which would otherwise free the list just extended.
void append(std::unique_ptr<curl_slist, CurlDeleter>& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

}  // namespace

std::string MailMessageFault(const MailMessage& message) {
    if (message.to.empty() && message.cc.empty()) return "The message has no recipient";
    for (const auto* list : {&message.to, &message.cc})
        for (const std::string& address : *list)
            if (!isPlainAddress(address)) return "Not an e-mail address: '" + address + "'";
    if (hasHeaderBreaker(message.subject)) return "The subject holds a line break";
    for (const std::filesystem::path& file : message.attachments) {
        // With an error code the file test does not throw; a path that cannot be examined counts
        // as not found.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            return "Attachment not found: '" + file.filename().string() + "'";
        if (hasHeaderBreaker(file.filename().string())) return "An attachment name holds a line break";
    }
    return {};
}

// Everything that can be refused locally is checked before libcurl starts. The transfer is then
// set up on one handle, run by a single blocking call, and its result turned into "" or a reason.
// The owning pointers free what was built on each return path.
std::string SmtpMail::send(const MailMessage& message) {
    if (std::string fault = MailMessageFault(message); !fault.empty()) return fault;
    if (Trim(settings_.server).empty()) return "No mail server is set (SMTP Server of [Mail])";
    if (!isPlainAddress(settings_.sender)) return "Not an e-mail address: '" + settings_.sender + "'";
    const ServerAddress server = serverAddressOf(settings_.server);
    const bool login = !settings_.userName.empty();

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return "The mail library could not start";
    CURL* handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_URL, server.url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings_.connectSeconds);
    // Together with the next option: a transfer averaging under 1 byte a second for stallSeconds
    // is ended, while a slow one that still moves goes on.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, settings_.caFile.c_str());
    // STARTTLS when the server offers it; required when a login would otherwise go in clear.
    if (!server.implicitTls)
        curl_easy_setopt(handle, CURLOPT_USE_SSL, login && !isLoopback(server.host) ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (login) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, settings_.userName.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, settings_.password.c_str());
    }
    const std::string from = "<" + settings_.sender + ">";
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());

    // libcurl keeps only the pointer to this list and to the headers below, so both must live
    // until the transfer is over. Copy recipients join the envelope here; the Cc header alone
    // would not deliver to them.
    std::unique_ptr<curl_slist, CurlDeleter> recipients;
    for (const auto* list : {&message.to, &message.cc})
        for (const std::string& address : *list) append(recipients, "<" + address + ">");
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());

    std::unique_ptr<curl_slist, CurlDeleter> headers;
    append(headers, dateHeader());
    append(headers, "From: " + settings_.sender);
    if (!message.to.empty()) append(headers, "To: " + joined(message.to));
    if (!message.cc.empty()) append(headers, "Cc: " + joined(message.cc));
    append(headers, "Subject: " + headerText(message.subject));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(handle));
    const std::string body = Cp1252ToUtf8(message.body);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // libcurl copies the data, and the explicit size means a zero byte does not cut the body
    // short.
    curl_mime_data(text, body.data(), body.size());
    // InStrNoCase gives 0 when nothing is found, so the mark counts anywhere in the body and in
    // any case.
    curl_mime_type(text,
                   InStrNoCase(message.body, "<HTML>") > 0 ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const std::filesystem::path& file : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // This call also gives the part the file's base name, which the recipient sees; the folder
        // is not sent.
        if (curl_mime_filedata(part, file.c_str()) != CURLE_OK)
            return "Attachment not readable: '" + file.filename().string() + "'";
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK) return {};
    // Stays 0 when no server reply was received, as when the connection fails; the suffix is then
    // left out.
    long reply = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
    // libcurl does not fill the buffer for every error, so the general text for the code stands in
    // when it is empty.
    std::string reason = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    if (reply > 0) reason += " (server reply " + std::to_string(reply) + ")";
    return reason;
}

MailSettings MailSettingsFor(Engine& engine) {
    // The company code prefixes the file name: code "AB" reads "ABprod.ini".
    const IniFile ini(engine.paths().toHost(engine.session().CompanyCode + "prod.ini"));
    MailSettings settings;
    settings.server = Trim(ini.read("Mail", "SMTP Server"));
    // User name and password are not trimmed here, unlike the other values. The two time limits
    // are not read from the file and keep their defaults of 30 and 60 seconds.
    settings.userName = ini.read("Mail", "SMTP User");
    settings.password = ini.read("Mail", "SMTP Password");
    settings.sender = Trim(ini.read("Mail", "Sender"));
    if (settings.sender.empty()) settings.sender = "torvaline@localhost";
    const std::string caFile = Trim(ini.read("Mail", "CA File"));
    if (!caFile.empty()) settings.caFile = engine.paths().toHost(caFile);
    return settings;
}

std::string ConfiguredMail::send(const MailMessage& message) {
    return SmtpMail(MailSettingsFor(engine_)).send(message);
}

}  // namespace torvaline
