// Names made from the interview's answers and the session: the current user looked up in
// the user answers ("ANSY" and the slot), the reference a new client file gets (a rule per
// edition), the dated sub-folder, the client caption, and the header file and client file
// details that carry a questionnaire file's details across the two files of a mirror pair.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The user slots whose id (the "B" answer, any case) equals UserId: the name of the last
// matching slot of all 19, "NO USER NAME" when none.
std::string GetCurrentUserName(Engine& engine);
// The extension of the last matching slot of the first 13; "NO USER EXT".
std::string GetCurrentUserExtension(Engine& engine);
// The level digit of the first matching slot of the first 13; "0" for a user not found,
// so that an unknown user gets no rights.
std::string GetCurrentUserAccess(Engine& engine);
// True when any of those 13 slots names a user: the installation keeps user records.
[[nodiscard]] bool HasUserRecords(Engine& engine);

// The reference for the current client, the base of a new file name.
std::string GenerateClientReference(Engine& engine);
// The dated sub-folder name ending in "\", or "" (format "None" or unknown).
std::string FormatReferenceDate(Engine& engine, const std::string& answerName);
// The client caption from the four file-id answers: mode 1 "second first", any other mode
// "first, second, third, fourth".
std::string ComposeFileIdText(Engine& engine, int mode);

// The header file of a questionnaire file name in DataPath: the name up to its first dot
// and "hdr" (a name without a dot gives "hdr").
std::string HeaderFilePath(Engine& engine, const std::string& fileName);
// Writes the current file details and a line end to the header file of the open file;
// false when the file cannot be written.
[[nodiscard]] bool WriteHeaderFile(Engine& engine);
// Reads the details of the current client's file (the first of wq1, wq2, pa1, pa2 of its
// base name in DataPath) into ClientFileDetails; empty when none is readable.
void ReadClientFileDetails(Engine& engine);
// The value of the detail line that begins with `key` and "=", trailing blanks removed.
std::string GetClientFileDetail(Engine& engine, const std::string& key);

// A name part taken from an answer, made safe to use as a file name: letters, digits,
// blank, "-", "_" and "." are kept, anything else becomes "_", and a name of dots only
// becomes "_".
std::string SafeFileNamePart(const std::string& text);

}  // namespace torvaline
