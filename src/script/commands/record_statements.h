// The record statements of the scripts on the database of the current environment: READ
// RECORD, DO SEARCH, DELETE RECORD and UPDATE RECORD (the write statements WRITE RECORD and
// INSERT RECORD take the same routine once the record service has them). The record and its search are described beforehand by the database
// statements (SET TABLE, SET FIELD, SET SEARCH); the statement says what to do with them.
// The back-office, XML and queue tables, the search options and the short list come with
// the rest of the record statements.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

void ReadRecordStatement(ScriptContext& context, const std::string& argument);
void DoSearchStatement(ScriptContext& context, const std::string& argument);
void DeleteRecordStatement(ScriptContext& context, const std::string& argument);
// The write statements, "UPDATE RECORD" and its kin (whole statements).
void WriteRecordStatement(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
