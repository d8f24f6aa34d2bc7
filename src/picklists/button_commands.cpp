// Each action is one branch of the list button (item_actions.cpp) and ends as the button's
// actions do: the button drawn again and the page positioned at the question. Actions that
// pick in a window commit the pick as the box's answer.
#include "picklists/button_commands.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "app/commands/help_commands.h"
#include "app/windows/help_note_window.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/action_steps.h"
#include "picklists/pick_lists.h"
#include "picklists/picking_windows.h"
#include "platform/processes.h"
#include "questionnaire/flow/branch_codes.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/calendar_dialog.h"
#include "questionnaire/page/answers/share_dialog.h"
#include "questionnaire/page/answers/spelling.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_open.h"
#include "store/answers/standard_answers.h"
#include "store/cells/answer_store.h"
#include "store/parties/group_names.h"

namespace torvaline {

namespace {

// Editions with a help file per product.
constexpr CodeList productHelpEditions = "g2";

constexpr int YesNoQuestion = 4 + 32;
// Store positions are handled in runs of 400: integer division puts position 950 in the run from
// 800 to 1199.
constexpr int OuterBlock = 400;
// Editions that cut the item's document text before its entries are deleted.
constexpr CodeList CutFirstEditions = "e6 a9 c2 b2 a7";
// The edition that reloads its cross-reference data after the standard answers.
constexpr CodeList CrossReferenceEditions = "e6";
// The edition whose spell check stores "my " with the rest of the text.
constexpr CodeList KeepsMyEditions = "b9";
// Products whose branch help contexts count from 8000 rather than 9000.
constexpr CodeList formHelpProducts = "fq";

// Works on the session's current question, so callers set that first and put it back afterwards.
// The texts are named variables because AccessStore takes them as arguments it can change.
std::string storeCodeOf(Engine& engine) {
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAME";
    std::string option;
    return engine.store().AccessStore(slot, op, option);
}

// The number a share total's answer holds, after its status.
double numberIn(const std::string& value) { return Val(value.starts_with('>') ? Mid(value, 3) : value); }

// Links the store code of a share question to the store holding its total, and to the person whose
// stores are read.
struct ShareTotal {
    std::string_view code, total;
    int person;
};
// Codes are padded with blanks to eight characters and compared exactly. Only the case of the
// letter tells the two persons apart, "_D286" from "_d286", so the comparison must stay
// case-sensitive.
constexpr std::array<ShareTotal, 4> ShareTotals{{{"_D286   ", "_PTO1   ", 1},
                                                 {"_D786   ", "_SPTO1  ", 1},
                                                 {"_d286   ", "_PTO1   ", 2},
                                                 {"_d786   ", "_SPTO1  ", 2}}};

// Gives the number in the matching total store, or 100 when the current question's code is not in
// the table.
double shareOnOffer(Engine& engine) {
    const std::string code = storeCodeOf(engine);
    AnswerStore& store = engine.store();
    for (const ShareTotal& row : ShareTotals) {
        if (code != row.code) continue;
        // PersonView is shared by the whole store, so it is switched for this one read and put
        // back before returning.
        const int kept = store.PersonView;
        if (row.person == 2) store.PersonView = 2;
        const double offer = numberIn(store.Look(std::string(row.total)));
        store.PersonView = kept;
        return offer;
    }
    return 100;
}

// The box's entry in the page's register: the question and the item it belongs to.
struct BoxEntry {
    // Stays 0 when the register has no entry for the box.
    int question = 0;
    int item = 0;
};
// The register is a run of five-character entries: "P", the box code as one character, the
// question number in two and the item in one. An incomplete entry at the end is ignored. The casts
// keep codes above 127 from turning negative.
BoxEntry boxEntryOf(Engine& engine, int boxCode) {
    const std::string& list = engine.page().AnswerBoxRegister;
    for (std::size_t at = 0; at + 5 <= list.size(); at += 5) {
        if (list[at] != 'P' || static_cast<unsigned char>(list[at + 1]) != boxCode) continue;
        return {DecodeNumber2(list.substr(at + 2, 2)), static_cast<unsigned char>(list[at + 4])};
    }
    return {};
}

// Declared ahead because RunHelpAction calls it and its body comes later.
void addHelpLookup(const ItemAction& action, const BoxEntry& entry);

}  // namespace

// The offer is worked out once and then leaves by one of three ways: as a request for the host
// shell, as a request for the browser, or through the dialog, whose result decides between commit
// and finish.
void RunShareAction(const ItemAction& action) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    // shareOnOffer reads the store code of the current question, so the box's question has to be
    // current before the call.
    session.CurrentQuestion = action.question;
    const double offer = shareOnOffer(engine);
    // The first two ways end without a dialog and need the old question back now. The dialog still
    // runs with the box's question current, and the old one returns after it.
    if (action.hostShell() || action.browserMode() != 0) session.CurrentQuestion = kept;
    if (action.hostShell()) {
        // Str puts a blank before a positive number, so an offer of 100 gives "Percent: 100" here
        // and "Percent 100" for the browser. The colon is the only difference between the two
        // forms.
        session.PendingAction = "Percent:" + Str(offer);
        engine.pickLists().HostActionResult = "ListReady";
        return;
    }
    if (action.browserMode() != 0) {
        session.PendingAction = "Percent" + Str(offer);
        return;
    }
    const std::string share = ShowShareDialog(engine, offer);
    session.CurrentQuestion = kept;
    if (share != "Cancel")
        action.commit(false);
    else
        action.finish();
}

// The host shell is only told to show a calendar. Otherwise the dialog runs here, and any result
// but "Cancel" is committed as the box's answer.
void RunCalendarAction(const ItemAction& action) {
    Engine& engine = action.engine;
    if (action.hostShell()) {
        engine.session().PendingAction = "Calendar";
        engine.pickLists().HostActionResult = "ListReady";
        return;
    }
    if (ShowCalendar(engine, engine.pickLists().FullListDefinition) != "Cancel")
        action.commit(true);
    else
        action.finish();
}

// The order matters: the position and the code are read while the questions still exist, the
// deletion is carried out, and only then are the list and the page built again.
void RunDeleteAction(const ItemAction& action) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    if (action.hostShell()) action.note();
    // In browser mode 1 nothing is asked or deleted by this call.
    if (action.browserMode() == 1) return;
    engine.messages().ShowMessage("Delete Item", "Are you sure?", YesNoQuestion);
    if (engine.messages().MessageResult != ButtonYes) {
        action.finish();
        return;
    }
    if (CodeIsOneOf(session.CompanyCode, CutFirstEditions)) engine.scripts().RunScript("CUT", "NO MESSAGE");
    const int kept = session.CurrentQuestion;
    const BoxEntry entry = boxEntryOf(engine, action.boxCode);
    // The position is read from the question after the box's own, while the store code comes from
    // the box's question itself.
    session.CurrentQuestion = entry.question + 1;
    const int location = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    session.CurrentQuestion = entry.question;
    const std::string code = storeCodeOf(engine);
    StoreGroups& groups = engine.store().groups();
    // The divisor for the ranges below, so it must not be zero. With a step of 20 and position
    // 950, the first form gives 950, 950 and 959, and the second gives 940, 959 and 1199.
    const int block = groups.InstanceStep();
    // A reference to the groups' own request, so it is filled in place and has to be complete
    // before the "DELGIFT " call.
    StoreGroups::Deletion& request = groups.DeletionRequest;
    // A share entry of a gift is one instance of its gift's block; anything else is a
    // whole block of the group.
    if (code == "_D786   ")
        request = {location, location, location / block * block + block - 1, "7"};
    else
        request = {location / block * block, location / block * block + block - 1,
                   location / OuterBlock * OuterBlock + OuterBlock - 1, "237O"};
    std::string name = "DELGIFT ";
    std::string op, option;
    engine.store().AccessStore(name, op, option);

    action.finish();
    engine.scripts().RunScript("CUT", "NOMESSAGE");
    // The list is built anew because the deleted entries' questions must no longer be in it. The
    // kept question number is put back only after that.
    RebuildQuestionList(engine, "FULL");
    engine.store().Write("-RRUN", "0");
    session.CurrentQuestion = kept;
    engine.page().EnableBacking();
    DrawQuestionStrips(engine, 1);
    if (engine.presentation().Options.NoDocUpdate == 0) {
        engine.page().MarkDocumentOutOfDate();
        engine.documentView().ShowUpdateRequired();
    }
}

// Merges the standard answers, then moves the page on to the next question. A cancelled merge
// redraws the button but leaves the position and the question list alone.
void RunMergeAction(const ItemAction& action) {
    Engine& engine = action.engine;
    PageModel& page = engine.page();
    Session& session = engine.session();
    page.PendingAnswerEdit.clear();
    // Held on during the merge and the button's redrawing, and released before the test for
    // "Cancel", so that both ways out leave events working.
    page.SuppressUiEvents = true;
    const int question = action.question;
    MergeStandardAnswers(engine);
    if (CodeIsOneOf(session.CompanyCode, CrossReferenceEditions)) TakeCaseSystemParameters(engine);
    action.redrawButton();
    page.SuppressUiEvents = false;
    page.BackingEnabled = true;
    if (session.PendingAction == "Cancel") {
        page.PendingAnswerEdit.clear();
        if (action.hostShell()) action.note();
        return;
    }
    // From question 12 the page moves to 13 and the scroll bar, which counts from 0, to 12.
    int target = question + 1;
    session.CurrentQuestion = target;
    page.FocusedQuestion = target;
    // Events are held off again while the scroll bar is set, as the calls below do the drawing
    // themselves.
    page.SuppressUiEvents = true;
    page.VScroll1.Value = target - 1;
    page.SuppressUiEvents = false;
    page.FirstShownQuestion = target;
    RebuildQuestionList(engine, "FULL");
    DrawQuestionStrips(engine, 0);
    page.PendingAnswerEdit.clear();
    PositionQuestionStrips(engine, target, 1, 0);
    if (action.hostShell()) engine.pickLists().HostActionResult = "SendQs";
}

void RunSpellCheckAction(const ItemAction& action) {
    Engine& engine = action.engine;
    if (action.hostShell()) action.note();
    if (action.browserMode() == 1) return;
    PageModel& page = engine.page();
    // Rounds down to the first box of the strip: box 23 gives 20. The text is read from that box
    // and written back to it.
    const int box = action.boxCode / 10 * 10;
    const std::string corrected = SpellCheckText(engine, page.Qtxt(box).Text, 0);
    action.redrawButton();
    // An empty result changes neither the store nor the box.
    if (!corrected.empty()) {
        Session& session = engine.session();
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = action.question;
        std::string stored = corrected;
        const std::string& firstItem = engine.presentation().Definition.AnswerChoices[1];
        // When the first choice already supplies "my ", the store takes the text without it: "my
        // car" is stored as "car". The box below still shows the full corrected text.
        if (!CodeIsOneOf(session.CompanyCode, KeepsMyEditions) && firstItem == "!my " && corrected.starts_with("my "))
            stored = Mid(corrected, 4);
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "PLACE";
        std::string value = ">A" + stored;
        engine.store().AccessStore(slot, op, value);
        // Put back after the store has been written, since the slot was found through the current
        // question.
        session.CurrentQuestion = kept;
        page.Qtxt(box).Text = FormatAnswerText(session, corrected, box, page.StripMask);
    }
    page.BackingEnabled = true;
    page.FocusedAnswerBox = box;
}

// Returns an empty text whenever the help text does not lead to an existing PDF, and the caller
// then shows the note window instead.
std::string HelpPdfPath(Engine& engine, const std::string& helpText) {
    if (!helpText.starts_with("HELP PDF,")) return {};
    const int first = InStr(helpText, ",");
    const int second = InStr(helpText, ",", first + 1);
    const int third = second > 0 ? InStr(helpText, ",", second + 1) : 0;
    if (third == 0) return {};
    // In "HELP PDF,intro,more,rest" the commas stand at 9, 15 and 20, so the file part is the five
    // characters from 10: "intro". A text with fewer than three commas has already been turned
    // away.
    const std::string file = Mid(helpText, first + 1, second - first - 1);
    // The file part names a file of the help folder, never a path.
    if (file.empty() ||
        file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
        return {};
    const Session& session = engine.session();
    const std::filesystem::path folder = engine.paths().toHost(session.NewDataPath);
    const std::filesystem::path pdf =
        engine.paths().toHost(session.NewDataPath + session.CompanyCode + "help" + file + ".pdf");
    std::error_code error;
    // Links and dots are resolved here. The function also accepts a path that does not exist, so
    // the regular-file test below is what catches a missing PDF.
    const std::filesystem::path real = std::filesystem::weakly_canonical(pdf, error);
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error || !std::filesystem::is_regular_file(real)) return {};
    const std::string inside = base.string();
    if (real.string().compare(0, inside.size(), inside) != 0) return {};
    return real.string();
}

void RunHelpAction(const ItemAction& action) {
    Engine& engine = action.engine;
    PickLists& lists = engine.pickLists();
    const BoxEntry entry = boxEntryOf(engine, action.boxCode);
    const int strip = action.boxCode / 10;
    // Register items count from 1 and the help texts from 0, so item 3 reads entry 2. The clamp
    // keeps the index within ten entries and turns a missing register entry, item 0, into the
    // first.
    const int item = std::clamp(entry.item - 1, 0, 9);
    const std::string& helpText =
        engine.presentation().HelpItemTexts[static_cast<std::size_t>(strip)][static_cast<std::size_t>(item)];
    if (helpText.empty()) {
        addHelpLookup(action, entry);
    } else {
        // Remembered before any of the ways to show the text, so the shell and the browser have
        // the strip and item as well.
        lists.HelpStrip = strip;
        lists.HelpBox = item;
        if (action.hostShell()) {
            engine.session().PendingAction = helpText;
            lists.HostActionResult = "ListReady";
            return;
        }
        // Browser mode 1 returns before the text is put into PendingAction; only the strip and
        // item remain set.
        if (action.browserMode() == 1) return;
        engine.session().PendingAction = helpText;
        if (const std::string pdf = HelpPdfPath(engine, helpText); !pdf.empty())
            (void)engine.processes().start({lists.HelpViewer, {pdf}, "", ""});
        else
            ShowHelpNote(engine);
    }
    action.redrawButton();
    engine.page().EnableBacking();
}

namespace {

// Help by the item's branch code: a help context of the product's help file.
void addHelpLookup(const ItemAction& action, const BoxEntry& entry) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    // The branch code is looked up for the current question, so the entry's question takes its
    // place for that one call.
    session.CurrentQuestion = entry.question;
    const std::string branch = GetAnswerBranchCode(engine, static_cast<std::int16_t>(entry.item));
    session.CurrentQuestion = kept;
    // The first character of the branch code is dropped and the rest read as a number: "X12" gives
    // context 9012, or 8012 for the form products.
    const int context =
        static_cast<int>(Val(Mid(branch, 2))) + (CodeIsOneOf(session.ProductCode, formHelpProducts) ? 8000 : 9000);
    std::string file;
    if (CodeIsOneOf(session.CompanyCode, productHelpEditions)) {
        file = session.NewDataPath + Left(session.CompanyCode, 2) + "help" + session.ProductCode + ".hlp";
    } else {
        const std::string code = Trim(branch);
        // Three branch codes have a page of their own; any other uses the edition's common help
        // file.
        const std::string name = code == "X8"    ? "helpx8.htm"
                                 : code == "X9"  ? "helpx9.htm"
                                 : code == "X10" ? "helpx10.htm"
                                                 : "help.chm";
        file = session.NewDataPath + session.CompanyCode + name;
        // A missing page or help file ends the lookup without a message. The ".hlp" path above is
        // passed on without this test.
        if (!std::filesystem::exists(engine.paths().toHost(file))) return;
    }
    ShowHelp(engine, file, context);
}

}  // namespace

// A definition containing "HTML:" runs no script here, but the page is still positioned at the
// question.
void RunScriptAction(const ItemAction& action) {
    Engine& engine = action.engine;
    PickLists& lists = engine.pickLists();
    PageModel& page = engine.page();
    const std::string& definition = lists.CurrentListDefinition;
    if (InStr(definition, "HTML:") == 0) {
        // A counter rather than a flag, so a suspension begun elsewhere still holds after this one
        // ends.
        ++page.PageDrawSuspended;
        // The script's name starts at the tenth character of the definition; blanks around it are
        // dropped.
        engine.scripts().RunScript(Trim(Mid(definition, 10)), "");
        --page.PageDrawSuspended;
        // A reference, so clearing it resets the setting itself and one request gives one redraw.
        bool& redraw = engine.scripts().Settings.StartupDone;
        if (redraw) {
            DrawQuestionStrips(engine, 0);
            redraw = false;
        }
    }
    page.BackingEnabled = true;
    action.positionAtQuestion();
    if (action.hostShell() && lists.PopDataFilled) {
        // Cleared as it is used, so the next script action does not send the questions again for
        // the same data.
        lists.PopDataFilled = false;
        lists.HostActionResult = "SendQs";
    }
}

// The calculations are marked current before the list is rebuilt, and positioning comes last
// because it needs the questions already drawn.
void RunCalculateAction(const ItemAction& action) {
    Engine& engine = action.engine;
    engine.page().MarkCalculationsCurrent();
    RebuildQuestionList(engine, "FULL");
    DrawQuestionStrips(engine, 1);
    engine.page().EnableBacking();
    action.positionAtQuestion();
    if (action.hostShell()) engine.pickLists().HostActionResult = "SendQs";
}

// Finds where the next section starts, asks for consent, handles the questions between the current
// one and that start, and redraws the page with the review flag on.
void CopyFirstPersonSection(Engine& engine, const std::string&) {
    Session& session = engine.session();
    QuestionFlow& flow = engine.flow();
    const int current = session.CurrentQuestion;
    int nextFirst = 0;
    // The overview entries begin with a question number in five characters. The first number above
    // the current question is taken as the next section's start, which relies on the entries being
    // in ascending order. With starts 1, 14 and 30 and question 16 current, it is 30.
    for (int n = 1; n < flow.OverviewCount && n <= QuestionFlow::OverviewSize; ++n) {
        const int first = static_cast<int>(Val(Left(flow.OverviewList[static_cast<std::size_t>(n)], 5)));
        if (first > current) {
            nextFirst = first;
            break;
        }
    }
    engine.messages().ShowMessage("2nd Person's Answers", "Copy 1st person's answers in this section for review?",
                                  YesNoQuestion);
    if (engine.messages().MessageResult != ButtonYes) {
        session.MarkCancelled();
        return;
    }
    // For a next start of 30 and current question 16, this covers 17 to 29. When no later start
    // was found, nextFirst is 0 and the loop does not run.
    for (int question = current + 1; nextFirst > 0 && question < nextFirst; ++question)
        AccessQuestionTable(engine, 14, std::to_string(question));
    // On only while the list is rebuilt and the page drawn; it must be cleared at the end, or
    // later rebuilds would run with it too.
    flow.ReviewCopyActive = true;
    session.CurrentQuestion = current;
    RebuildQuestionList(engine, "FULL");
    DrawQuestionStrips(engine, 1);
    engine.page().MarkDocumentOutOfDate();
    engine.documentView().ShowUpdateRequired();
    flow.ReviewCopyActive = false;
}

}  // namespace torvaline
