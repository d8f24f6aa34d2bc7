// FinishCommand runs after nearly every command: the rebuild request (0 none, 1 at the end
// of this command, 2 at the end of the next) is consumed, then the page's pending moves and
// the unfinished rebuild are carried out while SectionStartQuestion says one is left.
// HandleControlKey is a table of Ctrl keys, one row a key, the work in the routines of the
// sessions, the page and printing.
#include "session/dialogs/view_commands.h"

#include <algorithm>
#include <array>

#include "app/commands/locator_commands.h"
#include "document/editing/libraries/custom_library.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/answers/answer_clipboard.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"

namespace torvaline {

namespace {

// Editions that rebuild the open document when the view changes.
constexpr CodeList redrawOnViewEditions = "a2";

// ToggleQuestionnaireFontSize passes these same two values as plain numbers, so a change here has
// to be made there too.
constexpr int busyPointer = 11, arrowPointer = 1;

bool enabled(Engine& engine, const char* command) { return engine.commands().IsCommandEnabled(command); }

// Pending page work is finished before the file is written. A name such as "Unnamed.pa1" matches
// on its first eight characters in any letter case and is saved with mode 2, the one saveAs uses;
// other names are saved with mode 1.
void saveKeepingName(Engine& engine) {
    if (!enabled(engine, "save")) return;
    FinishCommand(engine, 0);
    const bool unnamed = LCase(Left(engine.session().CurrentFileName, 8)) == "unnamed.";
    RunSaveCommand(engine, unnamed ? 2 : 1);
}

// Here the pending work is finished even when saving is disabled, whereas saveKeepingName tests
// the command first and then does nothing.
void saveAs(Engine& engine) {
    FinishCommand(engine, 0);
    if (enabled(engine, "save")) RunSaveCommand(engine, 2);
}

void toggleDocumentView(Engine& engine) {
    if (!enabled(engine, "viewd")) return;
    if (engine.sessions().DocumentOpen)
        CloseDocumentView(engine);
    else
        OpenDocumentView(engine);
}

void goToCurrentQuestion(Engine& engine) {
    if (!engine.sessions().QuestionnaireOpen) return;
    PageModel& page = engine.page();
    // The first question shown is at least 1. With a current question of 0 the page top becomes 1,
    // while the strips below are still positioned with 0.
    page.FirstShownQuestion = std::max(1, engine.session().CurrentQuestion);  // the scroll value + 1
    int question = engine.session().CurrentQuestion;
    PositionQuestionStrips(engine, question, 0, 1);
}

void toggleQuestionnaire(Engine& engine) {
    if (engine.sessions().QuestionnaireOpen)
        CloseQuestionnaireView(engine);
    else
        OpenQuestionnaire(engine);
}

void printViewed(Engine& engine) {
    if (engine.sessions().QuestionnaireOpen || engine.sessions().DocumentOpen) engine.printing().StartPrinting();
}

// Takes a plain function pointer, so a lambda passed in can capture nothing and must get the
// engine as its argument.
void whenQuestionnaireOpen(Engine& engine, void (*action)(Engine&)) {
    if (engine.sessions().QuestionnaireOpen) action(engine);
}

// The code is the letter's place in the alphabet, as usual for control characters: A is 1, S is
// 19.
struct ControlKeyRow {
    int code;
    void (*action)(Engine&);
};
// The row count is written out and must match the rows. Too small a number does not compile; too
// large a one adds rows with code 0 and a null action, which HandleControlKey would call for key
// code 0.
const std::array<ControlKeyRow, 13> controlKeys = {{
    {1, saveAs},  // Ctrl+A
    {3,
     [](Engine& e) {
         if (enabled(e, "copy")) CopyAnswerText(e);
     }},                                                                                              // Ctrl+C
    {4, toggleDocumentView},                                                                          // Ctrl+D
    {7, goToCurrentQuestion},                                                                         // Ctrl+G
    {12, [](Engine& e) { whenQuestionnaireOpen(e, [](Engine& x) { OpenOverviewLocator(x, 3); }); }},  // Ctrl+L
    {14,
     [](Engine& e) {
         // The rebuild and moves still pending are dealt with before the command for a new
         // questionnaire starts; Ctrl+O keeps the same order.
         FinishCommand(e, 0);
         NewQuestionnaire(e, 0);
     }},  // Ctrl+N
    {15,
     [](Engine& e) {
         FinishCommand(e, 0);
         OpenQuestionnaireFile(e);
     }},                                                                       // Ctrl+O
    {16, printViewed},                                                         // Ctrl+P
    {17, toggleQuestionnaire},                                                 // Ctrl+Q
    {18, [](Engine& e) { whenQuestionnaireOpen(e, ShowScrollLocatorText); }},  // Ctrl+R
    {19, saveKeepingName},                                                     // Ctrl+S
    {22,
     [](Engine& e) {
         if (enabled(e, "paste")) PasteIntoAnswer(e);
     }},  // Ctrl+V
    {24,
     [](Engine& e) {
         if (enabled(e, "cut")) CutAnswerText(e);
     }},  // Ctrl+X
}};

}  // namespace

// Both the key actions and the font size command call this before their own work, so each of those
// calls also uses up one step of a waiting rebuild request.
void FinishCommand(Engine& engine, int stopAfterOnePass) {
    QuestionnaireSessions& sessions = engine.sessions();
    // A request of 2 takes two calls: the first lowers it to 1 and returns, leaving pending moves
    // alone as well, and the second rebuilds and sets it to 0.
    if (sessions.RebuildRequest == 2) {
        sessions.RebuildRequest = 1;
        return;
    }
    if (sessions.RebuildRequest == 1) {
        // The old page top is noted before the rebuild can change it. The new top lies two
        // questions above the current one: with question 10 current it is 8.
        sessions.PreviousPageTop = engine.page().FirstShownQuestion;
        sessions.TopQuestion = engine.session().CurrentQuestion - 2;
        RebuildQuestionList(engine, {});
        // Cleared after the rebuild, so a request made while the list is being rebuilt is dropped
        // as well.
        sessions.RebuildRequest = 0;
    }
    // A reference, so the loop sees what ApplyPendingQuestionPosition does to
    // SectionStartQuestion; a copy would never reach 0.
    int& pending = engine.flow().SectionStartQuestion;
    if (pending == 0) return;
    while (pending != 0) {
        engine.SetMousePointer(busyPointer);
        // Progress is judged on all three values together: a pass that changes any one of them
        // earns another pass.
        const std::array<int, 3> before = {pending, engine.flow().PendingQuestionPosition,
                                           engine.session().CurrentQuestion};
        ApplyPendingQuestionPosition(engine);
        // With 1 the caller gets a single pass even if questions are left; SectionStartQuestion
        // then stays set and a later call goes on from there.
        if (stopAfterOnePass == 1) break;
        // A pass that moved nothing (a text jump of the page is pending) would repeat for
        // ever: the rest waits for the next command.
        const std::array<int, 3> after = {pending, engine.flow().PendingQuestionPosition,
                                          engine.session().CurrentQuestion};
        if (after == before) break;
    }
    // Both breaks and the normal end of the loop arrive here. When nothing was pending, the
    // function has already returned without touching the pointer.
    engine.SetMousePointer(arrowPointer);  // the busy pointer of the passes ends
}

// The result tells whether the key has a row, not whether anything happened: Ctrl+S with saving
// disabled still returns 1.
int HandleControlKey(Engine& engine, int keyCode) {
    for (const ControlKeyRow& row : controlKeys)
        if (row.code == keyCode) {
            row.action(engine);
            return 1;
        }
    return 0;
}

// An open questionnaire is rebuilt at once. The open document is not: in the listed editions it is
// marked out of date and the user is shown that an update is required.
void ApplyQuestionnaireLanguage(Engine& engine) {
    if (engine.sessions().QuestionnaireOpen) {
        engine.page().HideBacking();
        RebuildQuestionList(engine, "FULL");
    }
    if (CodeIsOneOf(engine.session().CompanyCode, redrawOnViewEditions) && engine.sessions().DocumentOpen) {
        engine.page().MarkDocumentOutOfDate();
        engine.documentView().ShowUpdateRequired();
    }
}

namespace {

// The style and the two check marks are set even with no questionnaire open, so the choice is kept
// for later. With one open, the company type "council" needs the question list rebuilt before the
// strips are drawn; for other types drawing them again is enough.
void setQuestionnaireStyle(Engine& engine, int style) {
    engine.presentation().QuestionnaireStyle = style;
    MainCommands& commands = engine.commands();
    commands.SetCommandChecked("im1", style == 1);
    commands.SetCommandChecked("im2", style == 2);
    if (!engine.sessions().QuestionnaireOpen) return;
    if (engine.session().CompanyType == "council") RebuildQuestionList(engine, "FULL");
    engine.page().HideBacking();
    DrawQuestionStrips(engine, 1);
}

}  // namespace

void SetInterviewMode(Engine& engine) { setQuestionnaireStyle(engine, 1); }
void SetBackOfficeMode(Engine& engine) { setQuestionnaireStyle(engine, 2); }

void ToggleQuestionnaireFontSize(Engine& engine) {
    engine.SetMousePointer(11);
    double& size = engine.systemOptions().QuestionFontSize;
    // `small` describes the size being switched to. From 10 the size becomes 8.25 with icon 8,
    // from 8.25 it becomes 10 with icon 10, and any other size goes to 8.25 first. The exact
    // comparison holds because 8.25 has an exact binary form.
    const bool small = size != 8.25;
    size = small ? 8.25 : 10;
    engine.commands().SetFontSizeButtonIcon(small ? 8 : 10);
    if (engine.sessions().QuestionnaireOpen) {
        // Pending moves and rebuilds are carried out first, so the strips are drawn from the
        // finished page. The call may already set the arrow pointer itself.
        FinishCommand(engine, 0);
        engine.page().HideBacking();
        DrawQuestionStrips(engine, 1);
    }
    engine.SetMousePointer(1);
}

void ShowSectionLocator(Engine& engine) { OpenOverviewLocator(engine, 3); }

void OpenPrintManagement(Engine& engine) {
    MainCommands& commands = engine.commands();
    commands.SetCurrentFileCaption(" Print Task Management");
    engine.SetMousePointer(1);
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, PrintManagementEditions)) {
        const std::string code = Trim(engine.company().ReadProductIni("Print Management", "Product Code"));
        // Only the first two characters count, in small letters: an entry " PMX " gives "pm". An
        // empty entry gives "pm" too. Editions outside the list keep the product code they had.
        session.ProductCode = code.empty() ? "pm" : LCase(Left(code, 2));
    }
    commands.ToolbarEnabled = false;
    engine.ui().showToolWindow("PrintManager", true);
}

void OpenCustomParagraphMaintenance(Engine& engine) {
    engine.commands().SetCurrentFileCaption(" Custom Paragraph Maintenence");
    engine.SetMousePointer(1);
    // Set before the window is shown, and in every edition. The previous product code is not kept
    // here, so nothing in this function brings it back.
    engine.session().ProductCode = "cp";
    ShowCustomParagraphWindow(engine);
}

}  // namespace torvaline
