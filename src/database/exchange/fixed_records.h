// The fixed-record files exchanged with an outside back-office system: OPEN EXPORT, EXPORT
// DATA and CLOSE EXPORT write a file of the records a search finds; IMPORT FROM reads such a
// file back and updates the matching records; ERRORLOG FROM reads the outside system's error
// file and records each reported difference as a row of the table `Exception`.
//
// A record is one line: a double quote, exactly 1500 characters, a double quote, CR LF. The
// header's characters are "00000000" and the date, the trailer's "99999999" and "0"; a data
// record holds one piece per field row, in field-row order, at fixed widths.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/database.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

class DatabaseAccess;

inline constexpr int FixedRecordLength = 1500;

// The items of a delimited text as the files are read: a quoted item whole without its
// quotes, an unquoted one up to its first comma or its line's end, leading blanks skipped.
std::vector<std::string> ReadDelimitedItems(const std::string& text);

// The data record of result record `record` (without its quotes).
std::string ExportRecordText(DatabaseAccess& db, const DbResult& result, std::size_t record);

void OpenExportFile(ScriptContext& context, const std::string& argument);
void ExportDataRecords(ScriptContext& context, const std::string& argument);
void CloseExportFile(ScriptContext& context, const std::string& argument);
void ImportDataFile(ScriptContext& context, const std::string& argument);
void ImportErrorLog(ScriptContext& context, const std::string& argument);

// One `Exception` row, its values bound; false when it was refused (a will number that is
// not a number) or the database would not take it.
[[nodiscard]] bool InsertExceptionRow(DatabaseAccess& db, const std::string& errorDate, const std::string& willNumber,
                                      const std::string& branchAccount, const std::string& details);

}  // namespace torvaline
