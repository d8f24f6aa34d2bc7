// What a command handler does to its run: fail, succeed, report a script error, end the run.
#include "script/interpreter/script_run.h"

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

void ScriptContext::Fail() {
    scripts.ScriptFailedFlag = 1;
    scripts.ScriptSuccessFlag = 0;
}

void ScriptContext::Succeed() {
    scripts.ScriptFailedFlag = 0;
    scripts.ScriptSuccessFlag = 1;
}

void ScriptContext::ScriptError(const std::string& text) { engine.messages().ShowMessage("Script Error", text, 48); }

void ScriptContext::EndRun(unsigned steps) { scripts.EndRun(run, steps); }

}  // namespace torvaline
