// The check before an interview file is written. A store fails when a named cell (other
// than a script temporary and, in a power-of-attorney activity, an address cell) has an
// empty value, or a value carries the test marker "verify data test": the message calls
// this missing mandatory data. A failing store is not saved: the failure is appended to
// the error log "Torvaline Error Log.txt", a copy of the interview ("Error_file_" and the
// file name, readable by its owner only) is written beside it, the user is told, and the
// pending action becomes "SAVE failed".
#pragma once

#include <string>

namespace torvaline {

class Engine;

inline constexpr const char* ErrorLogFileName = "Torvaline Error Log.txt";
inline constexpr const char* ErrorCopyPrefix = "Error_file_";

// True when the store may be saved (the path is not used).
[[nodiscard]] bool VerifyBeforeSave(Engine& engine, const std::string& path);

}  // namespace torvaline
