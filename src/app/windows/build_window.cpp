// The build-information window's model (value look-up, the question of a variable, scripts,
// the commentary marker, the maintenance program) and the record interface's debug window.
#include "app/windows/build_window.h"

#include <filesystem>
#include <system_error>

#include "database/database_access.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Models the developer's build window and the ATL debug window, leaving the drawing to the
// platform's tool and modal windows. The shared MainCommands object owns the build window's model,
// so ShowBuildWindow creates it there, OpenBuildWindow lends it out, and closing runs unload
// before letting it go. The look-ups move shared state of the session, the database and the
// scripts for a moment and put it back. The debug window hands its choice on through the session's
// PendingAction.
constexpr const char* maintenanceProgramPath = "\\vktdev\\torvkbm";
constexpr const char* exchangeFile = "\\vktdev\\devlast.ini";

// Only c: is tested: a missing program or a failed test both give "d:", which is returned
// unchecked. The caller uses the result for the exchange file as well, so file and program share a
// drive.
std::string developmentDrive(Engine& engine) {
    std::error_code error;
    return std::filesystem::exists(engine.paths().toHost(std::string("c:") + maintenanceProgramPath), error) ? "c:"
                                                                                                             : "d:";
}

}  // namespace

BuildWindow::BuildWindow(Engine& engine) : engine_(engine) {
    caption = engine.messages().ApplicationTitle;
    MainCommands& commands = engine.commands();
    // The list starts folded away, so the height is 1800 + 350 = 2150, or 2240 with ResizeForms.
    window = {0, commands.MainWindow.top + 2000, 10890, InfoTop + 350};
    if (engine.session().ResizeForms) window.height += 90;
    commands.BuildInfoOn = true;
}

const std::string& BuildWindow::info() const { return engine_.commands().BuildInfoText; }

// The caption names what the next click will do and is also the state tested here, so changing its
// wording means changing the test. Open, the window is 1800 + 4500 + 500 = 6800 high; folded,
// 2300.
void BuildWindow::showListClick() {
    MainCommands& commands = engine_.commands();
    if (listCaption == "Show List") {
        listCaption = "Hide List";
        infoHeight = 4500;
        window.height = InfoTop + 4500 + 500;
        commands.BuildInfoListShown = true;
    } else {
        listCaption = "Show List";
        window.height = InfoTop + 500;
        commands.BuildInfoListShown = false;
    }
}

void BuildWindow::resize(int height) {
    window.height = height;
    // A height of 5000 leaves the list 5000 - 1800 - 600 = 2600. At 2000 or less the list keeps
    // its last height.
    if (height > 2000) infoHeight = height - InfoTop - 600;
}

void BuildWindow::showVariableChanged() { showData.clear(); }

// Looks the variable up as if the focused question were current and the record counter stood at
// the typed count. All three shared values are saved first and restored after the look-up, or the
// running questionnaire would carry on from the wrong place.
void BuildWindow::showVariableEnter() {
    Session& session = engine_.session();
    ScriptInterpreter& scripts = engine_.scripts();
    const int keptQuestion = session.CurrentQuestion;
    const std::int32_t keptNumber = engine_.database().NextNumber;
    const std::int16_t keptOffset = scripts.ScriptOffset;
    session.CurrentQuestion = engine_.page().FocusedQuestion;
    const auto count = static_cast<std::int32_t>(Val(countRef));
    engine_.database().SetRecordCounter(count);
    scripts.ScriptOffset = 0;
    showData = engine_.store().Look(StoreCellName(showVariable, count), "ANY");
    session.CurrentQuestion = keptQuestion;
    engine_.database().SetRecordCounter(keptNumber);
    scripts.ScriptOffset = keptOffset;
}

void BuildWindow::gotoQuestion() {
    Session& session = engine_.session();
    PageModel& page = engine_.page();
    const std::string wanted = LCase(Trim(showVariable));
    const int kept = session.CurrentQuestion;
    int found = 0;
    for (int question = 1; question <= session.QuestionCount && found == 0; ++question) {
        // AccessQuestionTable is given no question number, so the current question is moved
        // through the flow. The first match within the scroll bar's range wins, with case and
        // outer blanks ignored.
        session.CurrentQuestion = question;
        if (LCase(Trim(AccessQuestionTable(engine_, 1, ""))) == wanted && question <= page.VScroll1.Max)
            found = question;
    }
    // Put back before the messages, so neither way out leaves the search position behind.
    session.CurrentQuestion = kept;
    if (found == 0) {
        engine_.messages().ShowMessage("", "Unable to locate question in current questionnaire flow", 0);
        engine_.messages().ShowMessage("", "Error finding question", 0);
        return;
    }
    // Scrolls to the question before the one found, so 7 gives 6, while question 1 stays at 1.
    const int target = std::max(1, found - 1);
    page.FocusedQuestion = target;
    page.VScroll1.Value = target;
}

void BuildWindow::runScript() {
    engine_.scripts().RunScript(scriptName, "NO MESSAGE");
    engine_.messages().ShowMessage("", "Script completed", 0);
}

void BuildWindow::commentaryClick() {
    // A reference into the layout, so the assignments below change the marker the layout itself
    // holds.
    std::string& marker = engine_.layout().Commentary.Marker;
    if (commentaryCaption == "On") {
        commentaryCaption = "Off";
        marker = "NOCOMMENTARY";
    } else {
        commentaryCaption = "On";
        marker = "COMMENTARY";
    }
}

// The exchange file is written before the running check, so a program already open still gets the
// present company, product and question.
void BuildWindow::developmentTool() {
    const std::string drive = developmentDrive(engine_);
    IniFile ini(engine_.paths().toHostForWriting(drive + exchangeFile));
    const Session& session = engine_.session();
    // Stays empty when no catalogue row begins with the product code, and is written all the same.
    std::string product;
    for (const std::string& row : engine_.catalogue().Rows())
        if (Left(row, 2) == session.ProductCode) {
            product = row;
            break;
        }
    (void)ini.write("Remote Edit", "Company", session.CompanyCode);
    (void)ini.write("Remote Edit", "Product", product);
    (void)ini.write("Remote Edit", "Question Ref", questRef);
    const std::string title = ini.read("Remote Edit", "Program Title");
    Processes& processes = engine_.processes();
    // Only a program this window started is switched to; another is started otherwise.
    if (maintenanceProgram && processes.isRunning(*maintenanceProgram)) return;
    std::string error;
    // A failed start leaves this empty, so the next click tries again.
    maintenanceProgram =
        processes.start({engine_.paths().toHost(drive + maintenanceProgramPath).string(), {}, {}, title}, &error);
    if (!maintenanceProgram)
        engine_.messages().ShowMessage("", "When trying to switch to Development Tool\r\nError " + error, 0);
}

void BuildWindow::unload() {
    MainCommands& commands = engine_.commands();
    topmost = false;
    commands.BuildInfoOn = false;
    commands.SetMenuTicked("showrefs", false);
}

void ShowBuildWindow(Engine& engine, bool show) {
    MainCommands& commands = engine.commands();
    if (show) {
        // Showing again keeps the existing model and what was typed in it.
        if (!commands.buildWindow) commands.buildWindow = std::make_shared<BuildWindow>(engine);
        engine.ui().showToolWindow("Build", true);
        return;
    }
    if (commands.buildWindow) commands.buildWindow->unload();
    engine.ui().showToolWindow("Build", false);
    commands.buildWindow.reset();
}

// The pointer is borrowed and must not be kept across a call that closes the window.
BuildWindow* OpenBuildWindow(Engine& engine) { return engine.commands().buildWindow.get(); }

AtlDebugWindow::AtlDebugWindow(Engine& engine) : engine_(engine) {}

void AtlDebugWindow::fileRead() {
    // The file name itself becomes the action, where the other two buttons store fixed words.
    // Closing by the box leaves PendingAction as it was.
    engine_.session().PendingAction = fileName;
    closed = true;
}
void AtlDebugWindow::atlRead() {
    engine_.session().PendingAction = "ATL";
    closed = true;
}
void AtlDebugWindow::vbAtlRead() {
    engine_.session().PendingAction = "vbATL";
    closed = true;
}

void ShowAtlDebugWindow(Engine& engine) {
    AtlDebugWindow window(engine);
    engine.ui().showModalWindow("ATLDebug", window);
}

}  // namespace torvaline
