// The remote side is always "/"-separated below the login folder; the local side is a
// stored path mapped to the host, and a fetched file is always written under its base name
// inside the chosen folder, whatever folders the remote name holds. The transfer agent
// keeps the window's events running while it waits, as the transfer control did.
#include "exchange/transfer/file_transfer.h"

#include <cstdlib>
#include <fstream>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

// Either separator counts, since stored paths use "\" and host or remote paths "/". A path ending
// in a separator gives "", which transferFileToDesktop relies on to turn down a name that is only
// a folder.
std::string afterLastSeparator(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string withTrailingSeparator(std::string folder) {
    // An empty folder goes back as it is, which also keeps the front() below from being called on
    // an empty string.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    // A host path keeps host separators; a stored path gets the backslash.
    return folder + (folder.front() == '/' ? "/" : "\\");
}

// The remote folder a script names, "/"-separated without the ends' slashes.
std::string remoteFolderOf(const std::string& folder) {
    // Backslashes are turned first, so the loops below need to look for "/" only: "\in\new\"
    // becomes "in/new", and "/" becomes "", the login folder.
    std::string remote = Replace(folder, "\\", "/");
    while (!remote.empty() && remote.front() == '/') remote.erase(0, 1);
    while (!remote.empty() && remote.back() == '/') remote.pop_back();
    return remote;
}

// XDG_DESKTOP_DIR of user-dirs.dirs, with $HOME expanded; "" when the file or line is missing.
std::string xdgDesktopLine(const std::string& home) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset, and the folder falls back to .config under
    // the home folder.
    const std::filesystem::path config =
        configHome && *configHome ? std::filesystem::path(configHome) : std::filesystem::path(home) / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    // The first line starting with the key decides. Lines commented out with "#" do not start with
    // it and are passed over.
    while (std::getline(in, line)) {
        if (!line.starts_with("XDG_DESKTOP_DIR=")) continue;
        // The key with its "=" is 16 characters long, so the value starts at index 16.
        std::string value = line.substr(16);
        // The length test keeps a single quote character from being taken as both the opening and
        // the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME" is five characters, so "$HOME/Desktop" with the home "/home/u" gives
        // "/home/u/Desktop". Other variables are not expanded.
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        return value;
    }
    return {};
}

}  // namespace

fileTransClass::fileTransClass(Engine& engine) : fileTransClass(engine, TransferRulesFor(engine)) {}

fileTransClass::fileTransClass(Engine& engine, TransferRules rules) : engine_(engine), rules_(std::move(rules)) {}

// The destination is an in-out parameter: the caller's string comes back ending in "/", or empty
// for the login folder. A desktop error in it is returned before anything is changed or sent.
std::string fileTransClass::File2FTP(Transfer& inetTransfAgent, const std::string& FTPUrl, const std::string& userName,
                                     const std::string& userPassword, const std::string& requiredFileName,
                                     std::string& requiredFileDestLocation) {
    if (InStr(requiredFileDestLocation, DesktopErrorMarker) > 0) return requiredFileDestLocation;
    const std::string fileName = afterLastSeparator(requiredFileName);
    if (!requiredFileDestLocation.ends_with("/")) requiredFileDestLocation += "/";
    // An empty destination has just become "/", so both spellings of the login folder end up as
    // the empty string here.
    if (requiredFileDestLocation == "/") requiredFileDestLocation.clear();
    inetTransfAgent.setServer(FTPUrl, userName, userPassword);
    // The callback stays on the agent after this call and holds `this`, so this object must
    // outlive any later transfer of the agent, unless the callback is replaced first.
    inetTransfAgent.whileWaiting = [this] { engine_.ui().serveEvents(); };
    // For the login folder the remote path is "/" and the name. The leading slash does no harm,
    // because the agent drops empty path parts when it builds the URL.
    const std::string failure = inetTransfAgent.put(engine_.paths().toHost(requiredFileName),
                                                    remoteFolderOf(requiredFileDestLocation) + "/" + fileName);
    if (failure.empty()) return {};
    // When the server was reached and answered, for instance with a 550 reply, the script gets the
    // plain upload text. Otherwise it gets the agent's own reason, such as a failed login or a
    // timeout.
    if (!inetTransfAgent.connectionFailed() && inetTransfAgent.responseCode() != 0)
        return std::string(TransferErrorPrefix) + "Unable to upload '" + requiredFileName + "'";
    return TransferErrorPrefix + failure;
}

// Unlike File2FTP this leaves the destination string alone and uses a connection that lives for
// this call only, so no server, login or callback carries over to another transfer.
std::string fileTransClass::File2FTPChilkat(const std::string& FTPUrl, const std::string& userName,
                                            const std::string& userPassword, const std::string& requiredFileName,
                                            const std::string& requiredFileDestLocation) {
    if (InStr(requiredFileDestLocation, DesktopErrorMarker) > 0) return requiredFileDestLocation;
    Transfer connection(rules_);
    connection.setServer(Replace(FTPUrl, "ftp://", ""), userName, userPassword);
    connection.whileWaiting = [this] { engine_.ui().serveEvents(); };
    const std::string failure =
        connection.put(engine_.paths().toHost(requiredFileName),
                       remoteFolderOf(requiredFileDestLocation) + "/" + afterLastSeparator(requiredFileName));
    if (failure.empty()) return {};
    // A connection failure is given as the quoted reason alone. Any other failure names the file
    // first and then the reason.
    if (connection.connectionFailed()) return std::string(TransferErrorPrefix) + "'" + failure + "'";
    return std::string(TransferErrorPrefix) + "Unable to upload '" + requiredFileName + "' " + failure;
}

std::string fileTransClass::transferFileToDesktop(Transfer& inetTransfAgent, const std::string& FTPUrl,
                                                  const std::string& userName, const std::string& userPassword,
                                                  const std::string& requiredFileName,
                                                  const std::string& requiredFileDestLocation) {
    if (InStr(requiredFileDestLocation, DesktopErrorMarker) > 0) return requiredFileDestLocation;
    const std::string folder =
        withTrailingSeparator(requiredFileDestLocation.empty() ? getDesktopDir() : requiredFileDestLocation);
    // getDesktopDir gives its error in the same string as a folder, so the marker has to be looked
    // for before the text is used as a path.
    if (InStr(folder, DesktopErrorMarker) > 0) return folder;
    const std::filesystem::path localFolder = engine_.paths().toHost(folder);
    std::string& panel = engine_.commands().status.InfoText;
    inetTransfAgent.setServer(FTPUrl, userName, userPassword);
    // The callback writes to the engine's status text by reference and stays on the agent after
    // the return, so the engine must outlive the agent's later transfers too.
    inetTransfAgent.whileWaiting = [this, &panel] {
        panel = "Waiting for file tansfer to complete";
        engine_.ui().serveEvents();
    };
    std::string failure;
    // Only "*" makes the name a pattern. A name holding "?" but no "*" is fetched as one file with
    // that exact name.
    if (InStr(requiredFileName, "*") > 0) {
        failure = inetTransfAgent.getMatching(Replace(requiredFileName, "\\", "/"), localFolder);
    } else {
        // The local name is the last part of the remote one, so "out/day/a.txt" lands in the
        // chosen folder as "a.txt". An empty name, "." or ".." would point at a folder instead of
        // a file and is refused before any connection is made.
        const std::string name = afterLastSeparator(requiredFileName);
        failure = name.empty() || name == "." || name == ".."
                      ? "'" + requiredFileName + "' names no file"
                      : inetTransfAgent.get(Replace(requiredFileName, "\\", "/"), localFolder / name);
    }
    // The status text is cleared after success and failure alike, so the waiting message does not
    // stay on the panel.
    panel.clear();
    return failure.empty() ? std::string() : TransferErrorPrefix + failure;
}

// The XDG entry comes first, then "Desktop" under the home folder. Without HOME neither is tried,
// and the error text ends with nothing after ":-".
std::string fileTransClass::getDesktopDir() {
    const char* homeValue = std::getenv("HOME");
    const std::string home = homeValue ? homeValue : "";
    std::string desktop = home.empty() ? std::string() : xdgDesktopLine(home);
    if (desktop.empty() && !home.empty()) desktop = home + "/Desktop";
    std::error_code error;
    // The folder must be an absolute path to an existing directory. The error_code form is used so
    // that a failing look-up counts as "not a directory" and does not throw.
    if (desktop.empty() || desktop.front() != '/' || !std::filesystem::is_directory(desktop, error))
        return std::string(DesktopErrorMarker) + " Unable to locate location to save file to :-" + desktop;
    return desktop;
}

}  // namespace torvaline
