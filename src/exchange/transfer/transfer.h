// FTP transfers over libcurl: one server (URL, user, password) and one operation at a time,
// as the transfer control of the main window did. Login and data always go over TLS with the
// server's certificate checked, except to the hosts the "Allow Plain FTP" setting names
// (servers that cannot speak TLS). Remote path parts are URL-encoded and a CR or LF anywhere
// is refused, so nothing the caller passes becomes an FTP command. A transfer that moves no
// data for `stallSeconds` ends with an error; the wait keeps window events running.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct TransferRules {
    std::vector<std::string> plainFtpHosts;  // host names allowed without TLS, compared case-blind
    std::filesystem::path caFile;            // certificates to trust; empty: the system's
    long stallSeconds = 60;                  // no progress for this long ends the transfer
    long connectSeconds = 30;
};

// The rules of this installation: "Allow Plain FTP" of [Safety] in the company's product INI
// file, host names separated by commas or semicolons, none by default.
TransferRules TransferRulesFor(Engine& engine);

// The states a transfer reports as it goes, numbered as the window's transfer control
// numbered them.
enum class TransferState {
    ResolvingHost = 1,
    Connected = 4,
    ReceivingResponse = 7,
    Failed = 11,
    Completed = 12,
};

class Transfer {
public:
    explicit Transfer(TransferRules rules = {});

    // The server as the caller names it: "host", "host:port", "ftp://host[:port][/folder]".
    void setServer(const std::string& url, const std::string& userName, const std::string& password);
    // Runs between the transfer's steps while it waits (the window's events).
    std::function<void()> whileWaiting;
    // Told each state the operation reaches: resolving, connected, moving data, then
    // completed or failed.
    std::function<void(TransferState)> stateChanged;

    // Each gives "" on success, else the reason. Remote paths are "/"-separated below the
    // login folder (or the URL's folder); local files are host paths.
    [[nodiscard]] std::string put(const std::filesystem::path& localFile, const std::string& remotePath);
    [[nodiscard]] std::string get(const std::string& remotePath, const std::filesystem::path& localFile);
    // Fetches every file of the remote folder whose name matches the pattern's last part
    // ("reports/*.pdf") into `localFolder`, each under its base name.
    [[nodiscard]] std::string getMatching(const std::string& remotePattern, const std::filesystem::path& localFolder);

    // The server's last reply code (0 before any).
    long responseCode() const { return responseCode_; }
    // Whether the last operation failed to reach or log in to the server (as against a
    // refused file or folder).
    [[nodiscard]] bool connectionFailed() const { return connectionFailed_; }
    const TransferRules& rules() const { return rules_; }

private:
    TransferRules rules_;
    std::string host_;      // host[:port]
    std::string basePath_;  // the URL's folder, "/"-separated, no leading or trailing "/"
    std::string userName_;
    std::string password_;
    long responseCode_ = 0;
    bool connectionFailed_ = false;

    friend struct TransferRun;
};

}  // namespace torvaline
