// The record actions: read, search, write, insert, update and delete through the one
// connection, the statement from BuildSql with its values bound, the results copied into
// the record array or appended to a file, and the outcome left in FAILED, SUCCESS and
// ListRowCount. DB_Action (JET, ODBC) and DB_ActionAdo (ADO, LOCAL) are one
// implementation; the ADO differences are settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/data/database.h"

namespace torvaline {

class DatabaseAccess;
class Engine;

void DB_Action(DatabaseAccess& db, const std::string& action, int& toFile, const std::string& filePath);
void DB_ActionAdo(DatabaseAccess& db, const std::string& action, int& toFile, const std::string& filePath);
// The record command routed by the environment (READ RECORD and the others).
void RunRecordAction(DatabaseAccess& db, const std::string& action, int toFile = 0, const std::string& filePath = {});

// A file the scripts name (TO FILE, the export and import files) as a host path, when it
// lies inside the data, database or output folders; nothing elsewhere.
[[nodiscard]] std::optional<std::filesystem::path> ConfinedDataFile(Engine& engine, const std::string& path);

// DbRowLimit by edition, script and paging.
void SetSearchRowLimit(DatabaseAccess& db);
// 1 when a search row names a field and has a value that is empty after trimming.
int HasEmptySearchValue(const DatabaseAccess& db);

// One result record into record column FirstRecordColumn + index (toFile 0), or the
// fixed-layout line of it (returned, for toFile).
void CopyRecordToActionData(DatabaseAccess& db, const DbResult& result, std::size_t record, int index);
// `ado`: the line of the ADO search, whose dates are number texts and whose special
// scripts include "INBOX".
std::string RecordLine(DatabaseAccess& db, const DbResult& result, std::size_t record, bool ado = false);

}  // namespace torvaline
