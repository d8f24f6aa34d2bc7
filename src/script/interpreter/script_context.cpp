// What a command handler does to its run: fail, succeed, report a script error, end the run.
#include "script/interpreter/script_run.h"

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

void ScriptContext::Fail() { scripts.ReportFailure(); }

void ScriptContext::Succeed() { scripts.ReportSuccess(); }

void ScriptContext::ScriptError(const std::string& text) { engine.messages().ShowMessage("Script Error", text, 48); }

void ScriptContext::EndRun(unsigned steps) { scripts.EndRun(run, steps); }

}  // namespace torvaline
