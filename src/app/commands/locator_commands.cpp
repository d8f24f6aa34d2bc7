// The locator commands: the overview opened, the page moved to a question, the outstanding
// note, and the side windows placed beside a narrowed main window.
#include "app/commands/locator_commands.h"

#include <cmath>

#include "app/windows/client_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/aids/overview_locator.h"
#include "questionnaire/page/aids/previous_response_panel.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "session/dialogs/view_commands.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "webservice/shell/overview_page.h"

namespace torvaline {

namespace {

const std::string CrLf = "\r\n";

// The main window leaves its maximised state, as both side windows need.
void leaveMaximised(Engine& engine, const std::string& title) {
    // Does nothing, and shows no message, when the window is not maximised. Otherwise the user is
    // told first, then the flag is cleared, then the layout is redone from the cleared flag.
    MainCommands& commands = engine.commands();
    if (!commands.MainWindowMaximised) return;
    engine.messages().ShowMessage(title,
                                  "Unable to display dual screens whilst application is maximised" + CrLf + CrLf +
                                      "The application will now change to 'Normal' mode",
                                  0);
    commands.MainWindowMaximised = false;
    // The relayout callback may be unset, so it is tested before each call.
    if (commands.relayout) commands.relayout();
}

// Ribbon and menu item are set together under one guard, so that they show the same state.
void setPreviousResponsesControls(Engine& engine, bool on) {
    MainCommands& commands = engine.commands();
    Suppressed quiet(commands);
    commands.SetRibbonPressed("p_PreviousResponses", on);
    commands.SetMenuTicked("mnuPreviousresponses", on);
}

// PreviousResponsesOpen holds -1 for on and 0 for off, and tells whether the user wants the
// window; PreviousResponsesShown tells whether it is visible now. PlacePreviousResponses can hide
// the window while it stays open, but switching off clears both.
void switchPreviousResponsesOff(Engine& engine) {
    MainCommands& commands = engine.commands();
    commands.PreviousResponsesOpen = 0;
    commands.PreviousResponsesShown = false;
    engine.ui().showToolWindow("PreviousResponses", false);
    setPreviousResponsesControls(engine, false);
}

// The main window narrowed to the top left corner so that the window beside it fits.
void narrowMainWindow(Engine& engine, int besideWidth) {
    MainCommands& commands = engine.commands();
    WindowPlace& main = commands.MainWindow;
    main.left = 0;
    main.top = 0;
    // The two widths then add up to the work area: 1000 wide with a side window of 300 leaves 700
    // for the main window.
    main.width = commands.ScreenWorkWidth - besideWidth;
    if (commands.relayout) commands.relayout();
}

}  // namespace

void OpenOverviewLocator(Engine& engine, int button) {
    if (button != 3) return;
    PageModel& page = engine.page();
    Session& session = engine.session();
    // A non-zero SectionQuestion means a position is still pending; it is applied before the
    // locator opens. The pointer is set back to 1 below on either path.
    if (page.SectionQuestion != 0) {
        engine.SetMousePointer(11);
        ApplyPendingQuestionPosition(engine);
    }
    engine.SetMousePointer(1);
    QuestionnaireSessions& sessions = engine.sessions();
    // A value of exactly 20 still goes on. The refusal comes before the check for an open
    // questionnaire, and enables the page's backing again before it returns.
    if (GetFreeResourcesPercent(1) < 20) {
        engine.messages().ShowMessage(
            "Low on Resources",
            "You have insufficient system resources to use the Overview/Locator at this time." + CrLf +
                (sessions.DocumentOpen ? std::string("Please close the Document and try again.") : std::string{}),
            48);
        page.BackingEnabled = true;
        return;
    }
    if (!sessions.QuestionnaireOpen) return;
    const std::string result =
        session.CompanyType == "council" ? ShowOverviewWindow(engine) : ShowOverviewLocator(engine);
    // The questionnaire is tested again because it may have been closed while the window was up;
    // the page must not be moved then.
    if (result == "Cancel" || !sessions.QuestionnaireOpen) return;
    int question = static_cast<int>(Val(result));
    // Cleared before the number is checked, so a result of 0 or less keeps the page in place but
    // still drops the pending position.
    page.SectionQuestion = 0;
    if (question <= 0) return;
    // Questions count from 1 and the scroll bar from 0: with Max 49, question 60 becomes 50, while
    // 50 itself is kept.
    if (question - 1 > page.VScroll1.Max) question = page.VScroll1.Max + 1;
    MovePageToQuestion(engine, question);
}

// Takes a 1-based question and does no range check of its own; OpenOverviewLocator bounds the
// number before calling.
void MovePageToQuestion(Engine& engine, int question) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    session.CurrentQuestion = question;
    page.FocusedQuestion = question;
    page.FirstShownQuestion = question;
    // The page's events are off while the scroll bar is set, since the redraw is asked for
    // explicitly below. The backing is hidden during that redraw and shown again after it.
    page.SuppressUiEvents = true;
    page.VScroll1.Value = question - 1;
    page.SuppressUiEvents = false;
    page.BackingVisible = false;
    DrawQuestionStrips(engine, 1);
    page.BackingVisible = true;
    // The redraw leaves the cursor at the page's first question: the move's question again.
    session.CurrentQuestion = question;
    page.FocusedQuestion = question;
    engine.sessions().KeepSecondPersonQuestion(question);
}

std::string OutstandingQuestionText(const std::string& count, bool corporate, const std::string& text) {
    // The count is compared as text, as it comes from the store. A count of "3", not corporate and
    // with no extra text, gives just the plural sentence and its line break.
    const bool one = count == "1";
    std::string prompt = one ? "There is 1 outstanding question which requires to be answered." + CrLf
                             : "There are " + count + " outstanding Questions which require to be answered." + CrLf;
    if (corporate)
        prompt += one ? "To help locate on this use 'Required Data' mode."
                      : "To help locate on these use 'Required Data' mode.";
    if (!text.empty()) prompt += CrLf + text;
    return prompt;
}

void ShowOutstandingQuestionNote(Engine& engine, int show, const std::string& text) {
    MainCommands& commands = engine.commands();
    const std::string count = engine.store().Look("OSQUEST");
    // The status count is updated before the tests below, so it is refreshed even when no note is
    // shown.
    commands.status.NumRMQ = count;
    if (show != 1 || count == "0") return;
    engine.messages().ShowMessage("Important Note",
                                  OutstandingQuestionText(count, engine.sessions().CorporateMode, text), 48);
    if (engine.sessions().QuestionnaireOpen) ++engine.page().Repaints;
    if (engine.sessions().DocumentOpen && commands.relayout) commands.relayout();
}

void GotoCurrentQuestion(Engine& engine) {
    if (!engine.sessions().QuestionnaireOpen) return;
    PageModel& page = engine.page();
    // Turns the 1-based question into the 0-based scroll value; a first question of 0 would give
    // -1 and is held at 0.
    page.VScroll1.Value = std::max(0, page.FirstShownQuestion - 1);
}

void GotoSection(Engine& engine) {
    // The running command is finished before the locator opens, and the ribbon button is released
    // once the locator call has returned.
    FinishCommand(engine, 0);
    ShowSectionLocator(engine);
    engine.commands().ReleaseRibbon("P_OverView");
}

void PlacePreviousResponses(Engine& engine) {
    MainCommands& commands = engine.commands();
    if (commands.PreviousResponsesOpen != -1 || commands.SuppressUiEvents) return;
    const PageModel& page = engine.page();
    WindowPlace& beside = commands.PreviousResponses;
    const WindowPlace& main = commands.MainWindow;
    // An exact fit counts as room: 100 + 600 + 300 passes for a work area of 1000.
    if (page.Pictures.PointerVisible && main.left + main.width + beside.width <= commands.ScreenWorkWidth) {
        // The side window overlaps the main window's right edge by 60 units.
        beside.left = main.left + main.width - 60;
        beside.top = main.top + 450 + static_cast<int>(page.Pictures.PointerTop) + 700;
        // Both sides share main.top, 450 and 700, so this tests whether the pointer lies below the
        // page's height. With main.top 0 and both at 1000, each side is 2150 and the window is
        // still shown.
        const bool below = beside.top > main.top + static_cast<int>(page.PageHeight) + 450 + 700;
        commands.PreviousResponsesShown = !below;
        engine.ui().showToolWindow("PreviousResponses", !below);
        if (!below) AdoptPreviousResponse(engine, page.FocusedQuestion);
    } else if (!page.Pictures.PointerVisible) {
        commands.PreviousResponsesShown = false;
        engine.ui().showToolWindow("PreviousResponses", false);
    }
    // After narrowing, the widths add up to exactly the work width, so the next call does not
    // narrow again.
    if (main.width + beside.width > commands.ScreenWorkWidth) {
        if (commands.MainWindowMaximised || commands.MainWindowMinimised) {
            commands.MainWindowMaximised = commands.MainWindowMinimised = false;
            if (commands.relayout) commands.relayout();
        }
        narrowMainWindow(engine, beside.width);
    }
    // The client view is placed last, once the main window has its final place.
    if (commands.ribbon("p_DualScreen").pressed) PlaceClientView(engine);
}

void PreviousResponsesClick(Engine& engine) {
    MainCommands& commands = engine.commands();
    if (commands.PreviousResponsesOpen == -1) {
        switchPreviousResponsesOff(engine);
        return;
    }
    commands.PreviousResponsesOpen = -1;
    leaveMaximised(engine, "Dual Screen vie");
    commands.PreviousResponsesShown = true;
    engine.ui().showToolWindow("PreviousResponses", true);
    setPreviousResponsesControls(engine, true);
    WindowPlace& main = commands.MainWindow;
    WindowPlace& beside = commands.PreviousResponses;
    // With room to spare, the main window moves right and keeps its width: for a work area of 1000
    // and widths of 600 and 300, it starts at 100 and the side window at 700.
    if (commands.ScreenWorkWidth - main.width > beside.width) {
        main.left = static_cast<int>(std::lround(commands.ScreenWorkWidth - (main.width + beside.width)));
        beside.left = main.left + main.width;
        if (commands.relayout) commands.relayout();
    } else if (main.width + beside.width > commands.ScreenWorkWidth) {
        narrowMainWindow(engine, beside.width);
        // narrowMainWindow has put the main window at left 0, so its width is also the position of
        // its right edge.
        beside.left = main.width;
    }
    if (commands.ribbon("p_DualScreen").pressed) PlaceClientView(engine);
}

// Switches off directly instead of toggling, so a close can't reopen the window.
void PreviousResponsesClose(Engine& engine) { switchPreviousResponsesOff(engine); }

void DualScreenClick(Engine& engine) {
    MainCommands& commands = engine.commands();
    if (commands.DualScreenOn) {
        commands.DualScreenOn = false;
        commands.ClientViewShown = commands.CatchZoneShown = false;
        engine.ui().showToolWindow("ClientView", false);
    } else {
        leaveMaximised(engine, "Dual Screen view");
        commands.DualScreenOn = true;
        commands.ClientViewShown = true;
        commands.CatchZoneShown = false;
        engine.ui().showToolWindow("ClientView", true);
        PlaceClientView(engine);
        WindowPlace& main = commands.MainWindow;
        // The main window takes the client view's size as it stands after PlaceClientView, so the
        // placing has to come first.
        main.width = commands.ClientView.width;
        main.height = commands.ClientView.height;
        // Pulls the window back inside the work area: left 500 with width 600 in a work area of
        // 1000 becomes 400. The top is treated the same way.
        if (main.left > commands.ScreenWorkWidth - main.width) main.left = commands.ScreenWorkWidth - main.width;
        if (main.top > commands.ScreenWorkHeight - main.height) main.top = commands.ScreenWorkHeight - main.height;
        if (commands.relayout) commands.relayout();
    }
    Suppressed quiet(commands);
    // The controls are set from the flag after both branches, so they match whichever way the
    // switch went.
    commands.SetRibbonPressed("p_DualScreen", commands.DualScreenOn);
    commands.SetMenuTicked("mnuDualScreen", commands.DualScreenOn);
}

}  // namespace torvaline
