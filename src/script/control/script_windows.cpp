// The trace window's model (load, size, running a script by ID, the trace text) and the
// report window's model with the record interface's exchange before and after a call.
#include "script/control/script_windows.h"

#include <algorithm>
#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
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
    engine_.scripts().SetTraceWindowOpen(true);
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
    engine_.scripts().SetTraceWindowOpen(false);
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

void ScriptReportModel::BeforeCall(const std::string& callAction, const std::string& callTable,
                                   const std::string& bufferOut) {
    if (!ScriptReportShown) return;
    action = callAction;
    table = callTable;
    BufOut = bufferOut;
    BufIn.clear();
    RetCode = Records = Hits = "0";
    ErrMsg = "No Error";
    if (changed) changed();
}

void ScriptReportModel::AfterCall(const std::string& bufferIn, const std::string& records, const std::string& hits,
                                  const std::string& error) {
    if (!ScriptReportShown) return;
    BufIn = bufferIn;
    Records = records;
    Hits = hits;
    ErrMsg = error;
    if (changed) changed();
}

ScriptReportModel& ScriptReport(Engine& engine) {
    std::shared_ptr<ScriptReportModel>& report = engine.commands().scriptReport;
    if (!report) report = std::make_shared<ScriptReportModel>(engine);
    return *report;
}

void ShowScriptReport(Engine& engine) {
    ScriptReportModel& report = ScriptReport(engine);
    if (report.ScriptReportShown) return;
    const MainCommands& commands = engine.commands();
    const WindowPlace& main = commands.MainWindow;
    // A screen not measured yet is taken to end where the main window ends.
    const int screenWidth = std::max(commands.ScreenWorkWidth, main.left + main.width);
    const int screenHeight = std::max(commands.ScreenWorkHeight, main.top + main.height);
    report.Load({static_cast<double>(main.left), static_cast<double>(main.top), static_cast<double>(main.width),
                 static_cast<double>(main.height)},
                screenWidth, screenHeight, ScriptReportModel::DesignWidth, ScriptReportModel::DesignHeight);
    engine.ui().showToolWindow("ScripRep", true);
}

}  // namespace torvaline
