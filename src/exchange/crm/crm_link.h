// The link with the customer-relationship system: whether the installation is linked
// (`CrmLinkedMode`, the [Company] setting "CRM Linked" of the product INI file, fixed at
// start-up before the main window loads), the client id of the launch line (`LaunchId`)
// and where the exchange files lie. The files, all in the exchange folder (`ExplorerPath`):
//   "Launch_" + id + ".xml"  written by the CRM system, read at start-up and as the
//                            template of every answers file, never changed here
//   "Return_" + id + ".xml"  deleted at start-up
//   id + ".xml"              the answers file, replaced whole on every save
// File names are matched without regard to case.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

struct CrmLink {
    bool CrmLinkedMode = false;
    std::string LaunchId;
    // The main window's interview-only installation (document view and buttons hidden).
    bool InterviewOnlyMode = false;
    // On while the launch file is read: a second read is refused.
    bool ReadingLaunchFile = false;
};

// Reads "CRM Linked" ("Yes" links the installation) and, when linked, takes the launch
// line's text, trimmed, as the client id. Gives CrmLinkedMode.
[[nodiscard]] bool StartCrmLink(Engine& engine, const std::string& launchLine);

// An id that may name an exchange or interview file: letters, digits, "_", "-" and ".",
// never "." or ".." alone, nothing empty.
[[nodiscard]] bool IsSafeExchangeId(std::string_view id);

// The exchange folder as stored (ending in a backslash) and as a host folder.
std::string ExchangeFolder(Engine& engine);
std::filesystem::path ExchangeFolderHost(Engine& engine);
// The file of that name in the exchange folder, found without regard to case (the name as
// given when there is none).
std::filesystem::path ExchangeFile(Engine& engine, const std::string& name);

// Whether the stored path, made absolute and with its links resolved, lies inside one of
// the stored folders.
[[nodiscard]] bool LiesInsideFolders(Engine& engine, const std::string& storedPath,
                                     std::initializer_list<std::string> storedFolders);

}  // namespace torvaline
