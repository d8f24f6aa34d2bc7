// The FTP and FTPSEND commands' routines: upload a file, fetch a file or a pattern of files
// to a local folder (the desktop by default), and find the desktop. Each gives "" on success
// or a text beginning "File Transfer Error: " (or, from the desktop look-up,
// "FTPTransfer Error:"), never an exception. A destination that already holds such a
// desktop error comes back unchanged and nothing is transferred, so the error reaches the
// script.
#pragma once

#include <string>

#include "exchange/transfer/transfer.h"

namespace torvaline {

class Engine;

class fileTransClass {
public:
    // The rules of the installation (TransferRulesFor) unless a caller gives others.
    explicit fileTransClass(Engine& engine);
    fileTransClass(Engine& engine, TransferRules rules);

    // Uploads `requiredFileName` (a stored path) into the remote folder ("/" or empty: the
    // login folder) through the transfer agent.
    std::string File2FTP(Transfer& inetTransfAgent, const std::string& FTPUrl, const std::string& userName,
                         const std::string& userPassword, const std::string& requiredFileName,
                         std::string& requiredFileDestLocation);
    // The same upload through a connection of its own, with the connection's and the
    // folder's failures told apart.
    std::string File2FTPChilkat(const std::string& FTPUrl, const std::string& userName, const std::string& userPassword,
                                const std::string& requiredFileName, const std::string& requiredFileDestLocation);
    // Fetches a remote file, or every file matching a pattern holding "*", into the local
    // folder (empty: the desktop), each under its base name only.
    std::string transferFileToDesktop(Transfer& inetTransfAgent, const std::string& FTPUrl, const std::string& userName,
                                      const std::string& userPassword, const std::string& requiredFileName,
                                      const std::string& requiredFileDestLocation);
    // The desktop folder from the XDG user folders (read only), or the error text.
    std::string getDesktopDir();

    const TransferRules& rules() const { return rules_; }

private:
    Engine& engine_;
    TransferRules rules_;
};

inline constexpr const char* TransferErrorPrefix = "File Transfer Error: ";
inline constexpr const char* DesktopErrorMarker = "FTPTransfer Error:";

}  // namespace torvaline
