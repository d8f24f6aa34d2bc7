// The interpreter's own statements in the command table: IF blocks, jumps, nested runs,
// the ends of a run, matrix collection, and the words accepted without effect.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

// "SET FORM STOP = ": the form-stop name of drawn forms. "USE SCRIPT FROM": scripts come
// from another product's section from the next lookup on. "FAIL TEST": an arithmetic
// error inside the interpreter, which ends the run.
void SetFormStop(ScriptContext& context, const std::string& argument);
void UseScriptFrom(ScriptContext& context, const std::string& argument);
void FailTest(ScriptContext& context, const std::string& argument);

// IF blocks: a false condition skips the statements up to the next "END IF".
void IfAtlError(ScriptContext& context, const std::string& argument);
void IfFailed(ScriptContext& context, const std::string& argument);
void IfNotAtlError(ScriptContext& context, const std::string& argument);
void IfNotFailed(ScriptContext& context, const std::string& argument);
void IfLoadFailed(ScriptContext& context, const std::string& argument);
void IfSuccess(ScriptContext& context, const std::string& argument);

// "GOTO LABEL " and "GOTO_LABEL ": reading goes on at the label named by the argument.
void GotoLabel(ScriptContext& context, const std::string& argument);
// "GOSUB SCRIPT ": runs another script, then goes on after the statement.
void GosubScript(ScriptContext& context, const std::string& argument);
// "DO SCRIPT " and "DO SCRIPT2 ": runs another script and ends this run.
void DoScript(ScriptContext& context, const std::string& argument);
void DoScript2(ScriptContext& context, const std::string& argument);
// "EXIT SCRIPT", "RERUN SCRIPT", "TERMINATE" and "STOP" (testing mode only).
void ExitScript(ScriptContext& context, const std::string& argument);
void RerunScript(ScriptContext& context, const std::string& argument);
void Terminate(ScriptContext& context, const std::string& argument);
void StopScript(ScriptContext& context, const std::string& argument);

// "START MATRIX " n collects the following non-command lines as matrix lines of code n;
// "END MATRIX" stops collecting.
void StartMatrix(ScriptContext& context, const std::string& argument);
void EndMatrix(ScriptContext& context, const std::string& argument);

// "SET FAILED": FAILED 1, SUCCESS 0. "CLEAR XML": empties the collected XML lines.
void SetFailed(ScriptContext& context, const std::string& argument);
void ClearXml(ScriptContext& context, const std::string& argument);

// Words that are accepted and do nothing.
void NoEffect(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
