// The SET commands of the database settings, and the interpreter's words that set them
// directly (DBOPENFLAG, UPPERSEARCH OFF, ALLOW and NO PRIMARY KEY UPDATE).
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

void SetDatabase(ScriptContext& context, const std::string& argument);
void SetOdbcDsn(ScriptContext& context, const std::string& argument);
void SetOdbcDriver(ScriptContext& context, const std::string& argument);
void SetOdbcIniPath(ScriptContext& context, const std::string& argument);
void SetEnvironment(ScriptContext& context, const std::string& argument);
void SetDbAccess(ScriptContext& context, const std::string& argument);
void SetDbVersion(ScriptContext& context, const std::string& argument);
void SetProgramName(ScriptContext& context, const std::string& argument);
void SetDatabaseSystem(ScriptContext& context, const std::string& argument);
void SetScountId(ScriptContext& context, const std::string& argument);
void SetUserId(ScriptContext& context, const std::string& argument);
void SetPassword(ScriptContext& context, const std::string& argument);
void SetOffset(ScriptContext& context, const std::string& argument);
void CmdSetDbServer(ScriptContext& context, const std::string& argument);
// SET ADO1 and SET ADO2: the row's first value is "1" or "2".
void CmdSetAdo(ScriptContext& context, const std::string& argument);
void SetDescription(ScriptContext& context, const std::string& argument);
// "DBOPENFLAG =": the connection is marked open when the trimmed argument is "TRUE".
void SetDbOpenFlag(ScriptContext& context, const std::string& argument);
void UpperSearchOff(ScriptContext& context, const std::string& argument);
// ALLOW PRIMARY KEY UPDATE and NO PRIMARY KEY UPDATE: the row's first value is "1" or "0".
void SetPrimaryKeyUpdate(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
