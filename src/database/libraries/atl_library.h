// The record library of edition b1: one request text built from the field definitions and
// search rows, passed in a 4096-character buffer closed by "§" to the library's one entry
// point, which answers in the same buffer: return code, hit count, error text, two header
// values not used, one not used, then the values of the records, one per field descriptor.
// With the marker file "testing" the tester may keep the buffers (in the program's temp
// folder) and have the answer read from a file instead of the library.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class DatabaseAccess;

inline constexpr std::size_t AtlBufferSize = 4096;
inline constexpr char AtlEndMark = '\xA7';  // "§"

// The library file and its entry point: looked for in the working folder, then where the
// system finds libraries.
inline constexpr const char* AtlLibraryName = "libatlsu.so";
inline constexpr const char* AtlEntryPoint = "AtlSU";

// The request of an action ("read", "search" or "write"), with the file transfer of the
// transfer word ("GET" on a read, "PUT" on a write); nothing, after a message, when a value
// holds the end mark or the request does not fit the buffer. While the explorer pages its
// search, the common reference is sent as the chosen file's reference in 17 digits.
[[nodiscard]] std::optional<std::string> BuildAtlRequest(DatabaseAccess& db, const std::string& action,
                                                         const std::string& transferWord = {});
// The transfer word SET FILE left, emptied: it serves one call.
std::string TakeTransferWord(DatabaseAccess& db);

// READ RECORD and DO SEARCH; DELETE RECORD is refused (the protocol has no delete).
void AtlReadRecord(DatabaseAccess& db, const std::string& action);
void AtlWriteRecord(DatabaseAccess& db);

}  // namespace torvaline
