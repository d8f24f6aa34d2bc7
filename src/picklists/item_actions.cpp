// The action starts from the button's box: on the desktop the strip's question is read from
// its tag and checked against the question list after the pending command; the definition
// becomes CurrentListDefinition and one table of list codes picks the action. A list is
// loaded, written as a selection request and shown; its pick is committed as the answer.
#include "picklists/item_actions.h"

#include <array>
#include <functional>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/action_steps.h"
#include "picklists/address/address_finders.h"
#include "picklists/button_commands.h"
#include "picklists/charity/charity_lists.h"
#include "picklists/list_loading.h"
#include "picklists/paragraph_groups.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// The edition whose "ep" product runs the estate list scripts.
constexpr CodeList EstateListScriptEditions = "a3";
constexpr CodeList EstateListScriptProducts = "ep";

// Editions that find addresses through AFD.
constexpr CodeList afdAddressEditions = "a8";
// Editions that run PLIST after a choice.
constexpr CodeList pickListScriptEditions = "d7";

constexpr char FieldMark = '\x81';
constexpr char ListQuestionMark = '\xFF';
constexpr int InformationIcon = 64;

// Editions whose buttons ending "PCODE" open a postal address finder.
constexpr CodeList AddressFinderEditions = "a8 c4 b4 c5 b7";
// The edition whose trees leave out the library and custom groups.
constexpr CodeList NoParagraphGroupEditions = "a6";
// The installation that sends charity buttons to the list selection.
constexpr CodeList ListCharityEditions = "a6oxlo";

// MakeListDefinition pads the code to two characters, so "4 " and "12" can both be read from the
// same place. Anything that builds a definition has to keep that width.
int codeOf(const std::string& definition) { return static_cast<int>(Val(Left(definition, 2))); }

// The value is reached in two steps: the current question's table entry gives the name of its
// cell, then the cell is looked up. CurrentQuestion must therefore be set before the call.
std::string lookStoredAnswer(Engine& engine) {
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAM2";
    std::string option;
    std::string cell = engine.store().AccessStore(slot, op, option);
    op = "LOOK";
    return engine.store().AccessStore(cell, op, option);
}

void selectFromList(const ItemAction& action);
void findAddress(const ItemAction& action);
void selectCharity(const ItemAction& action);
void saveResult(const ItemAction& action);

// The list codes, tested in this order; the first row whose test holds acts.
struct ActionRow {
    // The tests are lambdas without captures, which convert to plain function pointers, so the
    // table can be a constant. Whatever a test needs has to come through its two parameters.
    bool (*applies)(Engine& engine, const std::string& definition);
    void (*run)(const ItemAction& action);
};
bool codeIs(const std::string& definition, int code) { return codeOf(definition) == code; }
// Order matters. A definition ending in "PCODE" goes to the address finder before codes 15, 12 and
// the later ones are tried, but codes 4 and 19 come first. The last row accepts everything, so
// RunItemAction finds an action for each definition; a new row must stand above it. Code 10 falls
// through to that row for the installation in ListCharityEditions.
constexpr std::array<ActionRow, 11> ActionTable{{
    {[](Engine&, const std::string& d) { return codeIs(d, 4); }, &RunShareAction},
    {[](Engine&, const std::string& d) { return codeIs(d, 19); }, &RunCalendarAction},
    {[](Engine& e, const std::string& d) {
         return CodeIsOneOf(e.session().CompanyCode, AddressFinderEditions) && d.ends_with("PCODE");
     },
     &findAddress},
    {[](Engine&, const std::string& d) { return codeIs(d, 15); }, &RunDeleteAction},
    {[](Engine&, const std::string& d) { return codeIs(d, 12); }, &RunMergeAction},
    {[](Engine&, const std::string& d) { return codeIs(d, 13); }, &RunSpellCheckAction},
    {[](Engine&, const std::string& d) { return codeIs(d, 9) || codeIs(d, 18); }, &RunHelpAction},
    {[](Engine& e, const std::string& d) {
         return codeIs(d, 10) && !CodeIsOneOf(e.session().CompanyCode, ListCharityEditions);
     },
     &selectCharity},
    {[](Engine&, const std::string& d) { return codeIs(d, 16) || codeIs(d, 11); }, &RunScriptAction},
    {[](Engine&, const std::string& d) { return codeIs(d, 14); }, &RunCalculateAction},
    {[](Engine&, const std::string&) { return true; }, &selectFromList},
}};

// The postal address finder of the edition, given the answer's cell name and its stored
// value; the address comes back as one line.
void findAddress(const ItemAction& action) {
    Engine& engine = action.engine;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAM2", option;
    std::string cell = engine.store().AccessStore(slot, op, option);
    op = "LOOK";
    std::string name = cell;
    const std::string value = engine.store().AccessStore(name, op, option);
    if (CodeIsOneOf(engine.session().CompanyCode, afdAddressEditions))
        FindAddressAfd(engine, value);
    else
        FindAddressByPostcode(engine, 1, value, cell);
    // saveResult takes the answer from the page's DialogResult, not from a value passed here.
    saveResult(action);
}

void selectCharity(const ItemAction& action) { RunCharityAction(action); }

// The message box is shown only outside browser mode, while the cancelling is done on each route.
// The host shell is also told that there is nothing to show.
void showNoItems(const ItemAction& action) {
    Engine& engine = action.engine;
    engine.SetMousePointer(1);
    if (action.browserMode() == 0)
        engine.messages().ShowMessage("No Items Found", "No items are available for this list\r\n at this stage.",
                                      InformationIcon);
    engine.session().MarkCancelled();
    engine.page().CancelDialog();
    if (action.hostShell()) engine.pickLists().HostActionResult = "NoAction";
}

// The list is loaded into the answer caches, turned into a request and shown. On the browser and
// host shell routes the method stops once the request is ready, since no pick has been made yet
// that could be saved.
void selectFromList(const ItemAction& action) {
    Engine& engine = action.engine;
    PageModel& page = engine.page();
    PickLists& lists = engine.pickLists();
    // The answer given so far starts the window's composition, which OK gives back: a
    // question not yet answered (its text the unanswered marker) starts it empty, so that the
    // entry picked is the answer.
    const std::string value = lookStoredAnswer(engine);
    // The first two characters of a stored value are a prefix, such as the ">A" that saveResult
    // writes, and are not part of the answer.
    const std::string given = Mid(value, 3);
    // "&&" stands for a line break in the stored text. The form with a blank is replaced first, so
    // "A&& B" becomes two lines without a blank at the start of the second. The other order would
    // leave that blank behind.
    page.DialogResult = value.starts_with('?') || given == UnansweredMarker
                            ? std::string()
                            : Replace(Replace(given, "&& ", "\r\n"), "&&", "\r\n");
    // The kind is eight characters long: the fixed "Defined " for a DLIST, otherwise the end of
    // the definition. A short list name was padded to eight by MakeListDefinition, so here it
    // comes back with its blanks.
    std::string kind =
        Mid(lists.CurrentListDefinition, 3, 5) == "DLIST" ? "Defined " : Right(lists.CurrentListDefinition, 8);
    LoadListByKind(engine, kind);
    if (engine.answerCaches().GetListArrayCount() == 0) {
        showNoItems(action);
    } else {
        // The request is stored before the route is tested, because the browser and host shell
        // routes return with it waiting in PendingAction.
        engine.session().PendingAction = BuildListRequest(engine);
        if (action.browserMode() == 1) return;
        if (action.hostShell()) {
            lists.HostActionResult = "ListReady";
            return;
        }
        ShowSelectionDialog(engine);
    }
    ++page.Repaints;
    saveResult(action);
}

// Used to take the thousands commas out of a picked number: "1,250" is saved as "1250". A text
// with any other character, even a decimal point, keeps its commas, and an empty text is not a
// number.
bool onlyDigitsAndCommas(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos;
}

// A suburb pick "Town (1234)" of edition a7: the town is the answer, the code goes to the
// next question.
constexpr CodeList SuburbEditions = "a7";

void runProductListScripts(const ItemAction& action);

// Commits the pick in DialogResult as the answer of the button's question. The edit state is set
// up first, then the answer is saved, the command finished and the follow-up scripts run; the
// strips are positioned once those scripts have had their chance to rebuild them.
void saveResult(const ItemAction& action) {
    Engine& engine = action.engine;
    PageModel& page = engine.page();
    Session& session = engine.session();
    PickLists& lists = engine.pickLists();
    std::string& result = page.DialogResult;
    // In browser mode, or after a cancelled dialog, nothing is saved; the button is redrawn and
    // the question gets the focus back.
    if (action.browserMode() != 0 || result == "Cancel") {
        action.finish();
        return;
    }
    if (onlyDigitsAndCommas(result)) result = Replace(result, ",", "");
    page.AnswerBeforeEdit = "NotTheSame";
    page.BackingEnabled = true;
    action.redrawButton();
    // The box code travels as a single character after the "P". It holds the strip in its tens and
    // the button in its last digit, so box 23 is button 3 of strip 2, which is why the next line
    // divides by ten.
    page.PendingAnswerEdit = std::string("P") + static_cast<char>(action.boxCode);
    page.ClickedStrip = action.boxCode / 10;
    if (lists.CurrentListDefinition.ends_with(ListQuestionMark)) engine.flow().MarkPickedPerson(action.question);
    std::string secondPart;
    if (CodeIsOneOf(session.CompanyCode, SuburbEditions) && lists.CurrentListDefinition.ends_with("SUBURB")) {
        // "Town (1234)" has its brackets at 6 and 11, so the four characters from 7 become the
        // second part and "Town" stays as the answer. Without a closing bracket the rest of the
        // text is taken. `result` refers to DialogResult, so the shortening has to happen before
        // SaveCurrentAnswer.
        if (const int open = InStr(result, "("); open > 0) {
            const int close = InStr(result, ")", open);
            secondPart = close > 0 ? Mid(result, open + 1, close - open - 1) : Mid(result, open + 1);
            result = Trim(Left(result, open - 1));
        }
    }
    SaveCurrentAnswer(engine);
    if (!secondPart.empty()) {
        // AccessQuestionTable works on CurrentQuestion, so the next question is made current just
        // for this one write and the old number is put back afterwards.
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = action.question + 1;
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "PLACE";
        std::string value = ">A" + secondPart;
        engine.store().AccessStore(slot, op, value);
        session.CurrentQuestion = kept;
    }
    FinishCommand(engine, 1);
    // Runs after the answer has been saved and the command finished, so a script that reads the
    // question finds the new pick.
    runProductListScripts(action);
    action.positionAtQuestion();
    if (CodeIsOneOf(session.CompanyCode, pickListScriptEditions)) engine.scripts().RunScript("PLIST", "NOMESSAGE");
}

// Edition a3's estate planner fills its trusts, companies and unit trusts after their lists.
struct ListScript {
    // Each title is padded to ten characters, because it is compared with exactly ten characters
    // of the definition. A shorter text in this table would never match.
    std::string_view title, script;
};
constexpr std::array<ListScript, 3> EstateListScripts{
    {{"Trusts    ", "PKDFTR"}, {"Companies ", "PKDCOM"}, {"Unit Trust", "PKDPUT"}}};

void runProductListScripts(const ItemAction& action) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, EstateListScriptEditions) ||
        !CodeIsOneOf(session.ProductCode, EstateListScriptProducts))
        return;
    // The question is made current for the table look-up and the scripts. The earlier number is
    // restored at the end, after any rebuilding of the list.
    const int keptQuestion = session.CurrentQuestion;
    session.CurrentQuestion = action.question;
    if (!AccessQuestionTable(engine, 1, "").starts_with("PDW")) {
        for (const ListScript& row : EstateListScripts) {
            if (Mid(engine.pickLists().CurrentListDefinition, 9, 10) != row.title) continue;
            engine.scripts().RunScript(std::string(row.script), "NOMESSAGE");
            // A script may have added or removed questions, so the question list is rebuilt before
            // the strips are drawn from it.
            RebuildQuestionList(engine, "FULL");
            DrawQuestionStrips(engine, 0);
        }
    }
    session.CurrentQuestion = keptQuestion;
}

// A question built for the browser keeps its items in the export: its first list item is
// the button the page asks for.
void takeExportedListItem(const ItemAction& action) {
    const BrowserExport& exported = action.engine.presentation().Export;
    StripButton& button = action.button();
    // Bounded both by the export's own count and by MaxItems. The search ends at the first list
    // item, so later ones are ignored.
    for (int k = 1; k <= exported.ExportItemCount && k <= MaxItems; ++k) {
        const std::string& text = exported.ExportItemTexts[static_cast<std::size_t>(k)];
        if (text.starts_with("DLIST")) {
            button.Number = static_cast<int>(Val(Mid(text, 6, 2)));
            // The whole text is kept with its "DLIST" prefix, because MakeListDefinition and
            // RunItemAction recognise a defined list by it.
            button.ListCode = text;
            return;
        }
        if (text.starts_with("LIST")) {
            // The number takes two characters and the name runs up to the " /". "LIST07NAMES /x"
            // gives number 7 and name "NAMES"; without the slash the rest of the text is the name.
            const int slash = InStr(text, " /");
            button.Number = static_cast<int>(Val(Mid(text, 5, 2)));
            button.ListCode = slash > 0 ? Mid(text, 7, slash - 7) : Mid(text, 7);
            return;
        }
    }
}

// The desktop's strip: its question may have moved under it while the pending command ran.
void prepareDesktopBox(const ItemAction& action) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    PageModel& page = engine.page();
    // The first three characters of the strip's tag hold the question number, which replaces the
    // number the caller passed in.
    int question = static_cast<int>(Val(Left(page.Quest(action.boxCode / 10).Tag, 3)));
    session.CurrentQuestion = question;
    // The table entry is noted before the pending command runs and compared afterwards. A
    // different entry at the same number is taken to mean that the question moved down by one, and
    // both the question and the box follow it.
    const std::string before = AccessQuestionTable(engine, 1, "");
    FinishCommand(engine, 1);
    // Set again because the command just finished may have left another question current, which
    // would make the comparison read the wrong entry.
    session.CurrentQuestion = question;
    if (AccessQuestionTable(engine, 1, "") != before) {
        ++question;
        // The next strip of the ring of fifteen.
        action.boxCode = (action.boxCode + 10) % BoxCodeCount;
    }
    session.CurrentQuestion = question;
    // The action holds references, so this and the box code change above reach the caller's own
    // variables even though the action is const.
    action.question = question;
    page.FocusedQuestion = question;
    PositionQuestionStrips(engine, question, 1, 0);
    session.CurrentQuestion = action.question;
    // Lowered while the action runs. finish, commit and saveResult raise it again, so an action
    // that ends by another way must do so itself.
    page.BackingEnabled = false;
    action.redrawButton();
}

}  // namespace

// Puts the list code in front in a fixed width of two, "4 " or "12". A DLIST text follows whole, a
// "List of " text loses its first character, and any other name is cut or padded to eight
// characters. The readers of CurrentListDefinition pick its parts by position, so these widths
// must not change.
std::string MakeListDefinition(int listCode, const std::string& definition) {
    const std::string code = Left(std::to_string(listCode) + " ", 2);
    if (definition.starts_with("DLIST")) return code + definition;
    if (Mid(definition, 2, 8) == "List of ") return code + Mid(definition, 2);
    return code + Left(definition + Space(8), 8);
}

// The list's title chooses the form of the request: a "?" makes a heading with the entries and
// perhaps the paragraph groups below it, "(tree)" makes a tree, and anything else a plain list
// under a column heading. The "?" is tested first, so it wins when a title has both.
std::string BuildListRequest(Engine& engine) {
    PickLists& lists = engine.pickLists();
    AnswerCaches& caches = engine.answerCaches();
    const std::string& title = lists.ListTitle;
    std::string request;
    if (InStr(title, "?") > 0) {
        request = "LTlFa|N" + Replace(title, "?", "");
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) request += "|S" + caches.GetListArrayLine(n);
        if (!CodeIsOneOf(engine.session().CompanyCode, NoParagraphGroupEditions))
            AppendParagraphGroups(engine, request);
    } else if (InStr(title, "(tree)") > 0) {
        request = "LTlFa";
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) {
            const std::string entry = caches.GetListArrayLine(n);
            // A leading "+" marks an entry to be written with "|S", and the sign itself is
            // dropped: "+Wills" becomes "|SWills", while "Wills" becomes "|NWills".
            request += entry.starts_with('+') ? "|S" + Mid(entry, 2) : "|N" + entry;
        }
    } else {
        request = "LtLfa|D" + title + FieldMark + "Description";
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) request += "|S" + caches.GetListArrayLine(n);
    }
    return RTrim(request);
}

// Finds the button, turns its list code into the current definition and runs the first row of
// ActionTable that accepts it. Box code and question are references, because on the desktop both
// may be corrected on the way.
void RunItemAction(Engine& engine, int& boxCode, int& question) {
    PickLists& lists = engine.pickLists();
    PageModel& page = engine.page();
    lists.TreeMode = false;
    lists.SelectionRoute = true;
    // The range test protects the indexing in ItemAction::button(). The two flags above are set
    // even when the click is refused here.
    if (page.StripsBeingDrawn || boxCode < 0 || boxCode >= BoxCodeCount) return;
    const ItemAction action{engine, boxCode, question};
    Session& session = engine.session();
    if (action.browserMode() != 0) {
        const int kept = session.CurrentQuestion;
        // Building the strip comes before takeExportedListItem, which reads the export that
        // belongs to this question. The current question is kept and restored around it.
        BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 1);
        session.CurrentQuestion = kept;
        takeExportedListItem(action);
    } else if (!action.hostShell()) {
        prepareDesktopBox(action);
    }
    // Taken only now, since preparing the box may have moved it to the next strip or, in browser
    // mode, filled in its number and list code.
    const StripButton& button = action.button();
    const std::string& definition = button.ListCode;
    // A map button has no list, so it is dealt with before the list definitions are touched, and
    // they keep their earlier values.
    if (Mid(definition, 8, 3) == "MAP") {
        CopyFirstPersonSection(engine);
        action.finish();
        if (action.hostShell()) {
            lists.HostActionResult = "SendQs";
            action.note();
        }
        return;
    }
    lists.CurrentListDefinition = MakeListDefinition(button.Number, definition);
    lists.FullListDefinition = definition;
    // The button's place in its strip, counted from one: box 23 gives 4.
    if (definition.starts_with("DLIST")) lists.DefinedListBox = boxCode % 10 + 1;
    for (const ActionRow& row : ActionTable) {
        if (!row.applies(engine, lists.CurrentListDefinition)) continue;
        row.run(action);
        return;
    }
}

// --- The shared steps -------------------------------------------------------------------

StripButton& ItemAction::button() const { return engine.page().StripButtonTable[static_cast<std::size_t>(boxCode)]; }

bool ItemAction::hostShell() const { return engine.session().ServiceLaunchMode == 2; }

int ItemAction::browserMode() const { return engine.session().BrowserMode; }

void ItemAction::note() const { engine.messages().ShowMessage("Note", "This feature to be added for Internet", 0); }

void ItemAction::redrawButton() const {
    const StripButton& b = button();
    DrawAnswerButton(engine, boxCode, 2 * b.Number, b.Caption);
}

// Ends an action that leaves no new value: the button is redrawn, the question focused and the
// strips placed. Positioning gets a copy, so `question` keeps its value.
void ItemAction::finish() const {
    redrawButton();
    PageModel& page = engine.page();
    page.FocusedQuestion = question;
    page.BackingEnabled = true;
    int target = question;
    PositionQuestionStrips(engine, target, 1, 0);
}

void ItemAction::positionAtQuestion() const {
    PageModel& page = engine.page();
    // A question above the first one shown moves the target down by one: with question 4 and first
    // shown 5 the target is 5.
    int target = question < page.FirstShownQuestion ? question + 1 : question;
    page.FocusedQuestion = target;
    PositionQuestionStrips(engine, target, 1, 0);
}

// The commit for actions that have already set their value. The pending edit and the clicked strip
// must be set before SaveCurrentAnswer, and the command is finished only after the save. With
// `markChanged` the remembered earlier answer is replaced by a fixed text, as saveResult does for
// a list pick.
void ItemAction::commit(bool markChanged) const {
    PageModel& page = engine.page();
    if (markChanged) page.AnswerBeforeEdit = "NotTheSame";
    page.PendingAnswerEdit = std::string("P") + static_cast<char>(boxCode);
    page.ClickedStrip = boxCode / 10;
    SaveCurrentAnswer(engine);
    FinishCommand(engine, 1);
    // The strips take clicks again, as after an action left without a value.
    page.BackingEnabled = true;
    positionAtQuestion();
}

}  // namespace torvaline
