// The commands that act on the interview as a whole or hand a prepared page to the browser:
// save, new interview, client switch, leaving, knowledge-base scripts named by the page, the
// short list, kept and template pages, the PDF document, and the window statements the
// scripts steer the browser with.
#pragma once

#include <ctime>
#include <string>

namespace torvaline {

class Engine;
class ServiceHost;

// The file in the edition's folder that the engines lock while one of them makes a
// session's PDF and reads it back.
inline constexpr const char* PdfDocumentLockName = "pdf-document.lock";

// How a command's handler ends.
enum class CommandEnding { ShowPage, SendPageBuffer, SendPrepared, StopService };

// Runs one of the commands; false when `command` is not one of them. `reply` takes a
// prepared reply (SendPrepared).
[[nodiscard]] bool RunSessionCommand(ServiceHost& host, const std::string& command, CommandEnding& ending,
                                     std::string& reply);

// Every "$" and a name up to the next blank (or the end) becomes the name's stored value,
// without its two-character prefix when it begins ">".
std::string ExpandStoreNames(Engine& engine, const std::string& text);
// The statement that opens the scripts' content address in a window of the given tail, and
// the one that replaces the page with it; empty when the address is neither relative nor
// http(s).
std::string WindowStatement(ServiceHost& host, const std::string& tail);
std::string ReplaceStatement(ServiceHost& host, const std::string& leading);
// What the Save page says of a saved interview file: its name, and until when (its session's
// idle release, counted from `now`) this browser can open it again at the same address.
std::string SavedNotice(const std::string& fileName, std::time_t now);
// Whether a script may be run for the browser: the page offered it, or the profile's
// "WebScripts" key lists it (comma-separated).
[[nodiscard]] bool WebScriptAllowed(ServiceHost& host, const std::string& id);

}  // namespace torvaline
