// A choice in the Activity list: after the unsaved-work question, a separator or an empty
// document list only puts the list back; a maintenance activity opens its window; a
// product switches the knowledge base and opens a new questionnaire for it (none while the
// start-up selection is pending); a document entry of b6 and a4 offers its scanned image.
#include "app/commands/activity_click.h"

#include <string_view>

#include "app/app_editions.h"
#include "app/commands/language_commands.h"
#include "app/form1.h"
#include "app/session_reset.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/libraries/custom_library.h"
#include "document/imaging/document_view.h"
#include "document/layout/forms/view_drawing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/charity/charity_maintenance.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions in which PreviousFileName survives a click in the list; in the others ActivityClick
// clears it.
constexpr CodeList keepFileNameEditions = "a8 c4 b4";
// Editions that reload the product settings and question list even when the chosen product is
// already the current one.
constexpr CodeList alwaysSwitchEditions = "a8 c4 b4 c5";
constexpr CodeList refreshedStatusMenuEditions = "a2 a1 b6 a4 b1 c2 b2 a7";
constexpr CodeList recordBufferEditions = "c8 b9";
// Editions offering the service import for will products without TestingMode, unlike
// testingImportEditions.
constexpr CodeList importFromServiceEditions = "b8 c1 c7";
constexpr CodeList reportEditions = "a2 a1 b6 a4";
constexpr CodeList reportProducts = "fp";
// Editions whose interview's documents are listed under the products and open their part.
constexpr CodeList interviewPartEditions = "a3";
// Editions whose unsaved file is named "unnamed." for each product chosen.
constexpr CodeList unnamedPerProductEditions = "a9";
// Editions whose New follows the product: never for its personal will products, or never.
constexpr CodeList noPersonalNewEditions = "b9";
constexpr CodeList noPersonalNewProducts = "wi pi";
constexpr CodeList noNewEditions = "c8";
// Editions whose testers may import will files from the service.
constexpr CodeList testingImportEditions = "d1";
// Editions whose Quendale installations import application forms.
constexpr CodeList applicationFormEditions = "b8";
// Editions whose new numbering is for the will product only.
constexpr CodeList willOnlyNumberingEditions = "a5";
// Products with the commentary buttons.
constexpr CodeList commentaryProducts = "wq wi";
// Products that run AUTOLD on opening once the client reference is given.
constexpr CodeList autoLoadProducts = "cm";

}  // namespace

void ShowActivityCommands(Engine& engine) {
    const bool willProduct = IsWillProduct(engine.session());
    engine.commands().SetCommandEnabled("person1", willProduct);
    engine.commands().SetCommandEnabled("person2", willProduct);
}

// Remembers the entry in force before the user picks another. putActivityBack and reselectActivity
// return to this index, so it has to be taken before the choice changes ListIndex.
void Form1::ActivityGotFocus() { activityRememberedIndex = engine_.activity().ListIndex; }

void Form1::putActivityBack() {
    MainCommands& commands = engine_.commands();
    // Selecting an entry can raise the list's click, and ActivityClick returns at once while this
    // flag is set. Without it, putting the list back would count as a new choice. The flag ends up
    // false whatever it was before, so this is not for use inside a longer suppressed stretch.
    commands.SuppressUiEvents = true;
    engine_.activity().SelectEntry(activityRememberedIndex);
    commands.SuppressUiEvents = false;
}

void Form1::ActivityClick(int index) {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    ActivityList& activity = engine_.activity();
    // Changes the program itself makes to the list stop here. The next test turns away an index of
    // -1 (nothing selected) and one past the end: with five entries, 0 to 4 go on.
    if (commands.SuppressUiEvents || activity.EventsSuppressed) return;
    if (index < 0 || static_cast<std::size_t>(index) >= activity.entries.size()) return;
    FinishCommand(engine_, 0);
    if (!CodeIsOneOf(session.CompanyCode, keepFileNameEditions)) commandValues.PreviousFileName.clear();
    // A copy, not a reference, so that a reload of the list further down cannot leave it dangling.
    const std::string text = activity.entries[static_cast<std::size_t>(index)];

    if (InStr(text, "Custom Paragraph") > 0 && engine_.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine_);
    if (engine_.sessions().QuestionnaireOpen)
        FocusDeadArea(engine_);
    else
        FocusDeadAreaButton();
    // A session at language 1 is left as it is; at 2 or more, passing 0 selects the first
    // language.
    if ((session.CompanyType == "council" || CodeIsOneOf(session.CompanyCode, LanguageResetEditions)) &&
        session.CurrentLanguage > 1)
        SelectQuestionnaireLanguage(engine_, 0);

    // Decided on the product being left, since the switch comes later, and before SaveAsPending is
    // cleared below. An a5 session in its default product with nothing pending skips the question
    // and just loses its unsaved mark; with "SaveAs" pending the same session is asked.
    const bool a5Default =
        CodeIsOneOf(session.CompanyCode, SaveAsDefaultEditions) && engine_.sessions().SaveAsPending != "SaveAs" &&
        (session.ProductCode == GetDefaultProductCode(session) || CodeIsOneOf(session.ProductCode, AttorneyProducts));
    if (!a5Default) {
        // Only "Cancel" stops the choice. Nothing has been switched yet, so putting the list back
        // is enough to undo the click.
        if (ConfirmSaveChanges(engine_, 0) == "Cancel") {
            putActivityBack();
            return;
        }
    } else {
        discardUnsavedMark();
    }
    if (CodeIsOneOf(session.CompanyCode, SaveAsDefaultEditions)) engine_.sessions().SaveAsPending.clear();

    // Both are prefix matches, so a longer row of dashes, or text after "No Documents Listed" (19
    // characters), is caught too.
    if (Left(text, 5) == "-----" || Left(text, 19) == "No Documents Listed") {
        putActivityBack();
        return;
    }
    // The choice is recorded only now that the unsaved work is settled, and quietly, so that
    // setting the index does not start a second click.
    commands.SuppressUiEvents = true;
    activity.ListIndex = index;
    commands.SuppressUiEvents = false;
    // ProductCode still names the old product here, so this resets the session on leaving a
    // system-parameter product, not on entering one.
    if (CodeIsOneOf(session.ProductCode, SystemParameterProducts)) ResetQuestionnaireSession(engine_);
    // openInterviewPart reloads the list while clicks are live. The flag sends a click raised by
    // that reload on as an ordinary choice instead of opening the part again.
    if (CodeIsOneOf(session.CompanyCode, interviewPartEditions) && !openingInterviewPart_) {
        if (const int part = interviewPartOf(index); part > 0) return openInterviewPart(part);
    }

    // A document entry never stays selected: whatever the user answers about the image, the list
    // returns to the activity in force and the product is not switched.
    if (text.find(ActivityList::DocumentEntryMark) != std::string::npos) {
        chooseDocumentEntry(text);
        putActivityBack();
        return;
    }
    chooseActivity(index, text);
}

// The 1-based place of the entry below the list's last separator; 0 above it or with none.
int Form1::interviewPartOf(int index) const {
    const std::vector<std::string>& entries = engine_.activity().entries;
    // The search runs upwards from the end, so the last separator decides. With a separator at
    // index 3, entry 5 is part 2, and entry 2 gives 0 and is handled as a normal activity.
    for (int k = static_cast<int>(entries.size()) - 1; k >= 0; --k)
        if (Left(entries[static_cast<std::size_t>(k)], 5) == "-----") return index > k ? index - k : 0;
    return 0;
}

void Form1::openInterviewPart(int part) {
    ActivityList& activity = engine_.activity();
    MainCommands& commands = engine_.commands();
    // Must be cleared again on every way out. Left set, it would make ActivityClick treat later
    // interview entries as products. The chosen part is stored next, so that the list reload and
    // the GOINT script both run with it in place.
    openingInterviewPart_ = true;
    activity.InterviewPartChosen = part;
    activity.LoadActivityList();
    engine_.scripts().RunScript("GOINT", "NO MESSAGE");
    RebuildQuestionList(engine_, "FULL");
    commands.SuppressUiEvents = true;
    activity.LoadActivityList();
    commands.SuppressUiEvents = false;
    // The scroll position and the focused strip's bounds go back to zero before drawing, as they
    // belong to the questions shown before the rebuild.
    SetScrollValue(engine_, 0);
    PageModel& page = engine_.page();
    page.FocusedStripTop = 0;
    page.FocusedStripBottom = 0;
    if (engine_.sessions().QuestionnaireOpen) DrawQuestionStrips(engine_, 0);
    openingInterviewPart_ = false;
}

// Nothing is saved here. The flag and the two save controls, ribbon and menu, are changed together
// so that they agree.
void Form1::discardUnsavedMark() {
    MainCommands& commands = engine_.commands();
    commands.UnsavedChanges = false;
    commands.ribbon("P_Save").enabled = false;
    commands.SetMenuItemEnabled("MnuSave", false);
}

// Does nothing when neither view is open, so callers need no test of their own.
void Form1::closeBothViews() {
    if (engine_.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine_);
    if (engine_.sessions().DocumentOpen) {
        CloseDocumentView(engine_);
        engine_.sessions().SetDocumentOpen(false);
    }
}

void Form1::chooseActivity(int index, const std::string& text) {
    // Entries are matched by their whole text, and whatever matches none is taken as a product.
    // The caption is kept across each maintenance window and put back afterwards, since the window
    // may set its own.
    MainCommands& commands = engine_.commands();
    if (text == "Charity Maintenance") {
        closeBothViews();
        const std::string kept = commands.CurrentCaption;
        OpenCharityMaintenance(engine_);
        commands.CurrentCaption = kept;
        RebuildQuestionList(engine_, "FULL");
        reselectActivity(index);
        return;
    }
    if (text == "Archive Files") {
        closeBothViews();
        const std::string kept = commands.CurrentCaption;
        commands.CurrentCaption.clear();
        OpenArchiveActivity(engine_);
        commands.CurrentCaption = kept;
        reselectActivity(index);
        return;
    }
    if (text == "Rebuild Filing System") {
        closeBothViews();
        engine_.scripts().RunScript("RBUILD", "NO MESSAGE");
        // Waiting events are served before the first entry is selected, so that they are not
        // handled in the middle of the new choice.
        engine_.ui().serveEvents();
        // Selecting the first entry raises the list's click for it.
        engine_.activity().SelectEntry(0);
        ActivityClick(0);
        return;
    }
    if (text == "Custom Paragraph Maintenance") {
        const std::string kept = commands.CurrentCaption;
        OpenCustomParagraphMaintenance(engine_);
        commands.CurrentCaption = kept;
        reselectActivity(index);
        return;
    }
    // In editions outside the list, an entry of this name falls through to chooseProduct.
    if (text == "Print Management" && CodeIsOneOf(engine_.session().CompanyCode, PrintManagementEditions)) {
        closeBothViews();
        const std::string kept = commands.CurrentCaption;
        ActivityList& activity = engine_.activity();
        // The list is moved to "Administration" quietly and stays there, so this branch does not
        // call reselectActivity. Without such an entry the index is unchanged. chooseProduct makes
        // the same substitution when it reads "pm" as "ad".
        commands.SuppressUiEvents = true;
        for (std::size_t k = 0; k < activity.entries.size(); ++k)
            if (activity.entries[k] == "Administration") activity.ListIndex = static_cast<int>(k);
        commands.SuppressUiEvents = false;
        engine_.productSettings().InitialiseProductSettings(0);
        ClearDocumentTable(engine_);
        RebuildQuestionList(engine_, "FULL");
        engine_.sessions().SaveAsPending.clear();
        OpenPrintManagement(engine_);
        commands.CurrentCaption = kept;
        return;
    }
    chooseProduct(index, text);
}

// After a modal maintenance window (the entry `maintenance`) the list goes back to the
// activity in force: the entry of that name, else the one current before. It is applied
// again as a selection from code, without the steps of a user's choice.
void Form1::reselectActivity(int maintenance) {
    ActivityList& activity = engine_.activity();
    int chosen = activityRememberedIndex;
    {
        // Suppression lasts only for this block. It has to end before the ActivityClick below,
        // which would otherwise return without doing anything.
        Suppressed quiet(engine_.commands());
        for (std::size_t k = 0; k < activity.entries.size(); ++k)
            if (activity.entries[k] == activity.ActivityText) {
                chosen = static_cast<int>(k);
                break;
            }
        activity.ListIndex = chosen;
    }
    // Choosing the maintenance entry again would reopen the window just closed, and so on without
    // end. This happens when no entry has the name in ActivityText and the remembered index is the
    // maintenance entry itself.
    if (chosen == maintenance || chosen < 0 || static_cast<std::size_t>(chosen) >= activity.entries.size()) return;
    // Makes chooseProduct stop once the product is switched, before it opens a new questionnaire.
    // chooseProduct clears the flag, but ActivityClick can return before getting there, for
    // instance on "Cancel", so it is cleared here too; left set, it would swallow the user's next
    // choice.
    commandValues.SkipActivityOnce = true;
    ActivityClick(chosen);
    commandValues.SkipActivityOnce = false;
}

void Form1::chooseProduct(int index, const std::string& text) {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    ProductSettings& product = engine_.productSettings();
    const std::string& edition = session.CompanyCode;
    // The product code is the first two characters of the row behind the entry, not of the text
    // shown.
    std::string code = Left(engine_.activity().RowOfEntry(index), 2);
    if (CodeIsOneOf(edition, PrintManagementEditions) && code == "pm") code = "ad";

    if (code != session.ProductCode || CodeIsOneOf(edition, alwaysSwitchEditions)) {
        // The last character of the old name is carried over: "Smith.wq1" with product "lp" chosen
        // becomes "unnamed.lp1".
        if (CodeIsOneOf(edition, unnamedPerProductEditions))
            session.CurrentFileName = "unnamed." + code + Right(session.CurrentFileName, 1);
        engine_.printing().list().BuildPrintList();
        // The kind is set before the settings are initialised, and the question list is rebuilt
        // after them, so that it is made for the new product.
        product.ProductKind = DocumentProduct;
        product.InitialiseProductSettings(1);
        RebuildQuestionList(engine_, "FULL");
        engine_.sessions().SaveAsPending.clear();
    }
    if (commandValues.SkipActivityOnce) {
        commandValues.SkipActivityOnce = false;
        return;
    }
    if (CodeIsOneOf(edition, refreshedStatusMenuEditions)) engine_.status().RefreshStatusMenu();
    if (CodeIsOneOf(edition, recordBufferEditions)) values.RecordBuffer.clear();
    // The start-up selection ends here with the product loaded but no questionnaire opened. The
    // action is used up, so the next choice runs to the end.
    if (session.PendingAction == "initactivity") {
        session.PendingAction.clear();
        return;
    }
    // Every product starts at its first question, the page and the document at their tops.
    engine_.page().StartAtFirstQuestion();
    engine_.sessions().ForgetScrollPositions();
    engine_.documentView().ScrollValue = 0;
    // PendingAction tells OpenQuestionnaire what to do, so it is set before that call.
    // System-parameter products leave ActivityText alone, so reselectActivity still finds the last
    // ordinary activity by name.
    if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts)) {
        commands.CurrentCaption = " New " + text;
        engine_.activity().ActivityText = text;
        session.PendingAction = "read data";
    } else {
        session.PendingAction = "Read System Questionnaire";
    }
    if (engine_.sessions().DocumentOpen) {
        CloseDocumentView(engine_);
        engine_.sessions().SetDocumentOpen(false);
    }
    OpenQuestionnaire(engine_);
    engine_.sessions().SetQuestionnaireOpen(true);
    ReportProductWithoutQuestions(engine_);

    if (toolbar.CommentaryButtonsInUse) {
        const bool commentary = CodeIsOneOf(session.ProductCode, commentaryProducts);
        commands.ribbon("p_ComOff").enabled = commentary;
        commands.ribbon("P_ComOnly").enabled = commentary;
        commands.SetMenuItemEnabled("mnuCommentaryOff", commentary);
        commands.SetMenuItemEnabled("mnuCommentaryOnly", commentary);
        // Pressed for every product, so a commentary setting chosen in one does not carry over to
        // the next.
        commands.SetRibbonPressed("p_ComOff", true);
    }
    if (CodeIsOneOf(edition, noPersonalNewEditions))
        commands.SetCommandEnabled("new", !CodeIsOneOf(session.ProductCode, noPersonalNewProducts));
    if (CodeIsOneOf(edition, noNewEditions)) commands.SetCommandEnabled("new", 0);
    // In d1 the import needs TestingMode as well as a will product; in b8, c1 and c7 the will
    // product is enough. Both menu states are set on each choice, so the item disappears again
    // when the product no longer qualifies.
    const bool importShown =
        IsWillProduct(session) && ((CodeIsOneOf(edition, testingImportEditions) && engine_.session().TestingMode) ||
                                   CodeIsOneOf(edition, importFromServiceEditions));
    commands.SetMenuItemEnabled("mnuImportFromService", importShown);
    commands.SetMenuItemVisible("mnuImportFromService", importShown);
    // Stored answers begin with two marker characters, as in ">*Answer 1", so reading starts at
    // the third. Lower-casing makes the search ignore case, and the word may stand anywhere in the
    // answer.
    const bool formShown = CodeIsOneOf(edition, applicationFormEditions) &&
                           (CodeIsOneOf(session.ProductCode, ApplicationFormProducts) || IsWillProduct(session)) &&
                           InStr(LCase(Mid(engine_.store().Look("ANSY1"), 3)), "quendale") > 0;
    commands.SetMenuItemEnabled("mnuLoadXML", formShown);
    // The item is only ever shown here, not hidden; for a product that does not qualify it is just
    // disabled.
    if (formShown) commands.SetMenuItemVisible("mnuLoadXML", true);
    if (CodeIsOneOf(edition, reportEditions) && CodeIsOneOf(session.ProductCode, reportProducts) &&
        Val(session.AccessLevel) == 9)
        commands.SetMenuItemEnabled("MnuReport1", true);
    if (CodeIsOneOf(edition, willOnlyNumberingEditions) && session.ProductCode != GetDefaultProductCode(session))
        engine_.editing().SwitchOffNewNumbering();
    if (CodeIsOneOf(edition, interviewPartEditions)) {
        // An answer of only its two marker characters, or of those and blanks, counts as no
        // reference, and the script is not run. The list is reloaded after the script, so that it
        // reflects what the script changed.
        if (CodeIsOneOf(session.ProductCode, autoLoadProducts) &&
            !Trim(Mid(engine_.store().Look("-CLNTREF", "ANY"), 3)).empty())
            engine_.scripts().RunScript("AUTOLD", "NO MESSAGE");
        commands.SuppressUiEvents = true;
        engine_.activity().LoadActivityList();
        commands.SuppressUiEvents = false;
    }
}

void Form1::chooseDocumentEntry(const std::string& text) {
    const std::size_t space = text.find(ActivityList::DocumentEntryMark);
    // The kind is the character just before the mark, or a blank when the mark comes first. The
    // text must contain the mark, as ActivityClick has checked; otherwise the index would run past
    // its end.
    const char kind = space > 0 ? text[space - 1] : ' ';
    Messages& messages = engine_.messages();
    if (kind == 'C') {
        messages.ShowMessage("Image",
                             "This is a Torvaline document and is available both as an electronic document and as a "
                             "scanned image.\rDo you want to view the scanned image?",
                             36);
    } else if (kind == 'I') {
        messages.ShowMessage("Image",
                             "This is available as a scanned image only.\rDo you want to view the scanned image?", 36);
    } else {
        messages.ShowMessage("Image", "There is not a scanned image available.", 64);
        return;
    }
    if (messages.MessageResult != ButtonYes) return;
    // Three fields joined by bars, set before GTSCAN runs because the script gets no arguments.
    // For the entry "D 12  0123456789C" they are the client reference, "D12" (first character,
    // then characters 3 to 5 trimmed) and "0123456789" (ten characters from the seventh).
    commandValues.ScanRequest =
        engine_.sessions().ClientReference + "|" + Left(text, 1) + Trim(Mid(text, 3, 3)) + "|" + Mid(text, 7, 10);
    engine_.scripts().RunScript("GTSCAN", "NO MESSAGE");
}

}  // namespace torvaline
