// The interpreter's statements: IF blocks over the outcome flags, GOTO by label, nested runs,
// the ways a run ends, matrix collection and the words that do nothing.
#include "script/commands/flow_commands.h"
#include "database/database_access.h"
#include "document/assembly/paragraphs/calculations.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/records/matrix_lists.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// An IF statement: the following statements run only when the condition holds.
void ifBlock(ScriptContext& context, bool condition) { context.run.skipping = !condition; }

}  // namespace

void SetFormStop(ScriptContext& context, const std::string& argument) {
    context.engine.printing().FormStopLine = argument;
}

void UseScriptFrom(ScriptContext& context, const std::string& argument) {
    context.scripts.ScriptProductOverride = Trim(argument);
    LoadCalculationTable(context.engine);
}

void FailTest(ScriptContext& context, const std::string& /*argument*/) {
    context.ScriptError("Run-time error 11: Division by zero in script '" + context.run.id +
                        "'\r\nScript Line: " + context.statement);
    context.EndRun(EndTraceOnly);
}

void IfAtlError(ScriptContext& context, const std::string&) {
    ifBlock(context, !context.engine.database().AtlErrorText.empty());
}
void IfFailed(ScriptContext& context, const std::string&) { ifBlock(context, context.scripts.ScriptFailedFlag != 0); }
void IfNotAtlError(ScriptContext& context, const std::string&) {
    ifBlock(context, context.engine.database().AtlErrorText.empty());
}
void IfNotFailed(ScriptContext& context, const std::string&) {
    ifBlock(context, context.scripts.ScriptFailedFlag == 0);
}
void IfLoadFailed(ScriptContext& context, const std::string&) {
    ifBlock(context, context.engine.interviewFiles().LoadFailedFlag != 0);
}
void IfSuccess(ScriptContext& context, const std::string&) { ifBlock(context, context.scripts.ScriptSuccessFlag != 0); }

// The label is searched from the body's start; a mention preceded by a blank (as in the
// GOTO statement itself) is passed over.
void GotoLabel(ScriptContext& context, const std::string& target) {
    const std::string& body = context.run.body;
    for (int from = 1;;) {
        const int at = InStr(body, target, from);
        if (at == 0) {
            context.ScriptError("Specified GOTO_LABEL '" + target + "' does not exist!");
            return;
        }
        if (at > 1 && body[static_cast<std::size_t>(at) - 2] == ' ') {
            from = at + 1;
            continue;
        }
        context.run.jumpTo = at;
        return;
    }
}

// The caller's body and position stay in its own run, so a DO SCRIPT inside the called
// script cannot disturb where the caller goes on.
void GosubScript(ScriptContext& context, const std::string& argument) {
    ScriptInterpreter& scripts = context.scripts;
    std::string id = argument;
    std::int32_t fresh = 0;
    ++scripts.GosubDepth;
    scripts.RunScript(id, context.run.mode, fresh);
    --scripts.GosubDepth;
}

void DoScript(ScriptContext& context, const std::string& argument) {
    std::string id = argument;
    std::int32_t fresh = 0;
    context.scripts.RunScript(id, {}, fresh);
    context.EndRun(EndRestorePointer | EndRefreshStatus | EndClearPanel | EndResetResume);
}

void DoScript2(ScriptContext& context, const std::string& argument) {
    std::string id = argument;
    std::int32_t fresh = 0;
    context.scripts.RunScript(id, {}, fresh);
    if (context.engine.flow().LocatingQuestion == 0) context.engine.SetMousePointer(0);
    context.EndRun(EndRefreshStatus);
}

void ExitScript(ScriptContext& context, const std::string&) { context.EndRun(EndLikeExitScript); }

void RerunScript(ScriptContext& context, const std::string&) {
    context.run.rerun = true;
    context.run.ended = true;
}

void Terminate(ScriptContext& context, const std::string&) {
    context.engine.EndProgram();
    context.EndRun(EndTraceOnly);
}

void StopScript(ScriptContext& context, const std::string&) {
    if (!context.engine.session().TestingMode) return;
    Messages& messages = context.engine.messages();
    messages.ShowMessage("HALT!", "STOP Encountered in Script\r\nReally stop?", 36);
    if (messages.MessageResult != 6) return;
    context.engine.EndProgram();
    context.EndRun(EndTraceOnly);
}

// The argument is trimmed, so that "START MATRIX 7" collects lines with the code "07",
// the code MATRIX07 looks for.
void StartMatrix(ScriptContext& context, const std::string& argument) {
    context.scripts.MatrixMode = true;
    AccessMatrixList(context.engine, Right("00" + Trim(argument), 2), 0);
}

void EndMatrix(ScriptContext& context, const std::string&) { context.scripts.MatrixMode = false; }

void SetFailed(ScriptContext& context, const std::string&) { context.Fail(); }

void ClearXml(ScriptContext& context, const std::string&) { context.scripts.XmlStringBuffer.clear(); }

void NoEffect(ScriptContext&, const std::string&) {}

}  // namespace torvaline
