#include "script/commands/record_statements.h"

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr int busyPointer = 11;
constexpr int normalPointer = 1;

// The statement is one the database of the environment cannot take yet: said, and failed.
bool Unsupported(ScriptContext& context, const std::string& what) {
    if (what.empty()) return false;
    context.ScriptError("The script command '" + context.statement + "' needs the " + what +
                        ", which this version does not have yet.\r\nScript Line: " + context.statement);
    context.Fail();
    return true;
}

void Busy(ScriptContext& context) {
    if (context.engine.flow().LocatingQuestion == 0) context.engine.SetMousePointer(busyPointer);
}

// The will number must be given before a write in the editions that key records on it.
bool WillNumberMissing(ScriptContext& context) {
    if (!IsListedCode("a4 a1 b6", context.engine.session().CompanyCode)) return false;
    const Searchdata& rows = context.engine.database().records.searchdata;
    for (int n = 1; n <= SearchRowCount; ++n) {
        if (LCase(rows[static_cast<std::size_t>(n)][FieldNameAt]) != "willnumber") continue;
        const std::string& value = rows[static_cast<std::size_t>(n)][SearchValueAt];
        return Trim(value).empty() || Val(value) == 0;
    }
    return true;
}

}  // namespace

void ReadRecordStatement(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    db.records.CurrentRecord = FirstRecordColumn;
    RunRecordAction(db, "read");
    context.engine.SetMousePointer(normalPointer);
}

void DoSearchStatement(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    db.records.CurrentRecord = FirstRecordColumn;
    const std::string& statement = context.statement;
    if (Unsupported(context, InStr(statement, "TO SNAP") > 0   ? "search snapshot"
                             : InStr(statement, "TO FILE") > 0 ? "search to file"
                             : InStr(statement, "TOP ") > 0    ? "search row limit"
                                                               : ""))
        return;
    Busy(context);
    RunRecordAction(db, "search");
    Busy(context);
}

void DeleteRecordStatement(ScriptContext& context, const std::string& /*argument*/) {
    RunRecordAction(context.engine.database(), "delete");
    context.engine.SetMousePointer(normalPointer);
}

void WriteRecordStatement(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    db.records.CurrentRecord = FirstRecordColumn;
    context.Succeed();
    if (WillNumberMissing(context)) {
        context.engine.messages().ShowMessage(
            "Critical Error",
            "The WillNumber is NOT valid in script " + context.scripts.ScriptName +
                "\r\nPlease contact your System Administrator before selecting OK.\r\nYour work has NOT been saved",
            48);
        context.Fail();
        context.EndRun(0);
        return;
    }
    const std::string action = context.statement == "UPDATE RECORD"   ? "update"
                               : context.statement == "INSERT RECORD" ? "insert"
                                                                      : "write";
    RunRecordAction(db, action);
    Busy(context);
}

}  // namespace torvaline
