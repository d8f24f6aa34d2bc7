// The files exchanged with the case-management system KESP (edition e6), all in the case
// folder (the setting "Case Folder" of [Default Paths], "C:\KESP" unless set; it must be
// the user's own and writable by nobody else):
//   KESP.PAR   INI file, section [Data], written by KESP for one document; read here and
//              deleted when the program hands back
//   KESP.FIN   the passback words, one a line ("Minimised", "Unloaded"), appended
//   KESP.HIS   one line of seven comma-separated fields a status change, appended:
//              client ref, user, time, date, status string, status text, FREETEXT
//   <title>.signal  written (atomically) when the program has finished with the document:
//              the launcher waits for it in place of the window it shows, titled
//              "DORERARUZEVAZORUVUVAZOZIRE" unless a caller names another
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace torvaline {

class Engine;

inline constexpr const char* WaitSignalTitle = "DORERARUZEVAZORUVUVAZOZIRE";

// The case folder as a host folder, when it is there and safe: a folder owned by the user
// and writable by nobody else. Nothing otherwise; `reason` says why.
[[nodiscard]] std::optional<std::filesystem::path> CaseFolder(Engine& engine, std::string* reason = nullptr);

// Whether KESP.PAR waits in the (safe) case folder.
[[nodiscard]] bool CaseParameterFileWaiting(Engine& engine);

// Acts on KESP.PAR (edition e6 only): a close request hands back "Unloaded" and ends the
// program; otherwise a new questionnaire for the document, user and client it names, the
// interview file opened (or the XML file imported into a new one) and the views set.
void ReadCaseLaunchParameters(Engine& engine);

// Appends the passback word to KESP.FIN and deletes KESP.PAR.
void WriteCasePassbackFile(Engine& engine, const std::string& word);

// Tells the launcher waiting under `title` (empty: the usual title, which `title` then
// holds) that the program has finished: writes its signal file.
void CloseWaitSignalWindow(Engine& engine, std::string& title);

// A status change reached: in edition e6 one line of KESP.HIS; elsewhere the history
// values (action code and description) are set and the script WRHIST records the change.
void WriteCaseStatusHistory(Engine& engine, const std::string& statusText, const std::string& statusCode);

}  // namespace torvaline
