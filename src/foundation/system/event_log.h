// The program's own log: "Torvaline.log" in the working folder, one dated line per event,
// appended and never rewritten. For events a user is not asked about but an administrator
// should be able to find later (a fallback taken, a setting ignored). Never given secrets.
#pragma once

#include <string>

namespace torvaline {

class Engine;

inline constexpr const char* EventLogFileName = "Torvaline.log";

// Appends "yyyy-mm-dd hh:mm:ss " and the text (engine text, written as UTF-8). A log
// that cannot be written is skipped: logging never stops the program.
void AppendToLog(Engine& engine, const std::string& text);

}  // namespace torvaline
