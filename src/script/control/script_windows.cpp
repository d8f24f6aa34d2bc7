#include "script/control/script_windows.h"

#include <algorithm>
#include <filesystem>

#include "app/main_commands.h"
#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {
constexpr int TraceLeft = 1000;
constexpr int BelowMainTop = 3000;
}  // namespace

void ScriptInfoModel::Load(int mainTop) {
    place = {TraceLeft, mainTop + BelowMainTop, Width, MinimumHeight};
    traceHeight = MinimumHeight - TraceTop - TraceMargin;
    stayOnTop = true;
    engine_.scripts().ScriptInfoOpen = true;
    engine_.commands().SetMenuTicked("ShowScript", true);
}

void ScriptInfoModel::Resize(int, int height, bool minimised) {
    if (minimised) return;
    place.width = Width;
    place.height = std::max(height, MinimumHeight);
    traceHeight = place.height - TraceTop - TraceMargin;
}

bool ScriptInfoModel::RunScriptAllowed() const { return engine_.session().TestingMode; }

void ScriptInfoModel::RunScriptClicked(const std::string& scriptId) {
    if (!RunScriptAllowed()) return;
    ScriptInterpreter& scripts = engine_.scripts();
    scripts.TraceLine("<Run Script " + scriptId + " from the trace window>");
    scripts.RunScript(scriptId, "NO MESSAGE", 0);
    engine_.messages().ShowMessage("", "Script completed", 0);
}

void ScriptInfoModel::ClearClicked() {
    engine_.scripts().ScriptInfoText.clear();
    std::error_code ignored;
    std::filesystem::remove(engine_.paths().toHost("scriptinfo.log"), ignored);
}

void ScriptInfoModel::Unload() {
    stayOnTop = false;
    engine_.scripts().ScriptInfoOpen = false;
    engine_.commands().SetMenuTicked("ShowScript", false);
}

const std::string& ScriptInfoModel::Trace() const { return engine_.scripts().ScriptInfoText; }

void ScriptReportModel::Load(const DialogArea& mainWindow, double screenWidth, double screenHeight, double width,
                             double height) {
    ScriptReportShown = true;
    ownedByPage = engine_.sessions().QuestionnaireOpen;
    place = CentreDialog(mainWindow, width, height, screenWidth, screenHeight);
}

void ScriptReportModel::Unload() {
    ScriptReportShown = false;
    ownedByPage = false;
}

void ScriptReportModel::BeforeCall(const std::string& callAction, const std::string& callTable, const std::string& bufferOut) {
    if (!ScriptReportShown) return;
    action = callAction;
    table = callTable;
    BufOut = bufferOut;
    BufIn.clear();
    RetCode = Records = Hits = "0";
    ErrMsg = "No Error";
}

void ScriptReportModel::AfterCall(const std::string& bufferIn, const std::string& records, const std::string& hits,
                                  const std::string& error) {
    if (!ScriptReportShown) return;
    BufIn = bufferIn;
    Records = records;
    Hits = hits;
    ErrMsg = error;
}

}  // namespace torvaline
