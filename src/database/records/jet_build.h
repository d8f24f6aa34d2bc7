// BUILD DATABASE and CHECK DATABASE on the local database file (an SQLite file where the
// Windows editions kept an Access one), and the table operations they use.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Database;

// The database has a table of exactly that name.
[[nodiscard]] bool TableExists(Database& database, const std::string& table);
// Adds the field of field row `row` to the table; false when the database refused it.
[[nodiscard]] bool AddFieldToTable(Database& database, const std::string& table, const std::string& field,
                                   const std::string& type);

void BuildDatabase(ScriptContext& context, const std::string& argument);
void CheckDatabase(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
