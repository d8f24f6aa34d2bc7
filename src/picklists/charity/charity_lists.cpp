// Requests are built by appending parts to PendingAction; the pick comes back from the
// selection dialog as the charity's entry text (name, address and number between
// character 160 marks).
#include "picklists/charity/charity_lists.h"

#include <climits>
#include <set>
#include <string_view>

#include "app/form1.h"
#include "database/database_access.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "picklists/action_steps.h"
#include "picklists/charity/charity_files.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose listed charities have the double blanks of their second field collapsed.
constexpr CodeList CollapsedBlankEditions = "d4";
// The edition whose name-only rows keep the second field.
constexpr CodeList SecondFieldEditions = "a7";
// The edition that marks a charity of its own (CHARQCF).
constexpr CodeList OwnCharityEditions = "a6";
// The edition that marks a staff charity (CHARSTF).
constexpr CodeList StaffCharityEditions = "b2";

// Editions whose charity rows show the name only, when read through ADO and when read
// from the list.
constexpr CodeList NameOnlyDatabaseEditions = "a3 a6";
constexpr CodeList NameOnlyEditions = "a3 a6 a7";
// Editions whose charity search needs some characters of the name.
constexpr CodeList NamedSearchEditions = "a6 a7";

// Editions whose charity addresses are capitalised.
constexpr CodeList capitalisedCharityEditions = "a5";

// Parts the name, address and number inside one "|S" row of a request; the "|N" rows are headings.
constexpr char FieldMark = '\x81';
// RunCharityAction searches the database for these editions and builds the list from the letter
// files for the others.
constexpr CodeList SearchingEditions = "d3 d4 c8 b7 f4 d5 a6 a3 a9 b2 a7";
constexpr CodeList GroupedEditions = "a9 c2";
constexpr CodeList NewDataPathEditions = "c8 f4 d5";
// Does not apply to grouped results, which are taken whole.
constexpr int SearchRowLimit = 500;
constexpr std::size_t BrowserTextLimit = 180000;
// The positions of the letter walk the all-charities section reads: "A" to "L", "N", "M".
constexpr int FirstWalkPosition = 2, LastWalkPosition = 15;

std::string variant(Engine& engine, const std::string& text) {
    return SelectQuestionTextVariant(engine, text, 0, 1, 0);
}

// Gives an empty list for a missing or unreadable file, so callers walk over letters without
// checking. Records are parsed without a limit because each caller applies its own after reading.
std::vector<Charity> readLetter(Engine& engine, char letter) {
    const std::optional<std::filesystem::path> file = FindCharityFile(engine, letter);
    std::string content;
    if (!file || !ReadWholeFile(*file, content)) return {};
    std::vector<Charity> records = ParseCharityRecords(content, INT_MAX);
    if (CodeIsOneOf(engine.session().CompanyCode, capitalisedCharityEditions)) {
        // The first two characters of the address stay as they are; capitalising starts at the
        // third, as Mid counts from 1.
        for (Charity& c : records) c.address = Left(c.address, 2) + CapitaliseName(engine.session(), Mid(c.address, 3));
    }
    return records;
}

// Refills CharityWindowList from one letter, or from the whole walk when SelectedSection is 0. The
// search text matches anywhere in the name, in either case; the address and number are not
// searched.
void readIntoWindow(Engine& engine) {
    PickLists& lists = engine.pickLists();
    lists.CharityWindowList.clear();
    const std::string search = LCase(lists.CharitySearchText);
    const bool all = lists.SelectedSection == 0;
    // Positions count from 1 and the key string from 0, hence the "- 1": position 2 is index 1,
    // "A", and position 15 is index 14, "M". For a single section the position is not used.
    int position = all ? FirstWalkPosition : 0;
    char letter = all ? CharitySectionKeys[static_cast<std::size_t>(position - 1)] : lists.CharityLetter;
    for (;;) {
        int taken = 0;
        for (const Charity& c : readLetter(engine, letter)) {
            if (!search.empty() && InStr(LCase(c.name), search) == 0) continue;
            // Tested after the search filter and counted afresh for each letter, so only matches
            // use up the limit and a match far down a long file is still found.
            if (taken == CharityRecordLimit) break;
            lists.CharityWindowList.push_back(MakeCharityEntry(c));
            ++taken;
        }
        if (!all || position >= LastWalkPosition) break;
        ++position;
        letter = CharitySectionKeys[static_cast<std::size_t>(position - 1)];
    }
}

// Appends to whatever PendingAction already holds, so a heading must be added before the call. The
// search text plays no part here.
void readIntoRequest(Engine& engine) {
    std::string& request = engine.session().PendingAction;
    int taken = 0;
    for (const Charity& c : readLetter(engine, engine.pickLists().CharityLetter)) {
        // The count before this record is compared, so exactly CharityRecordLimit rows can be
        // added.
        if (taken++ == CharityRecordLimit) break;
        request += "|S" + variant(engine, c.name) + FieldMark + variant(engine, c.address) + FieldMark +
                   variant(engine, c.number);
    }
}

std::string fieldText(const std::vector<DbValue>& row, std::size_t k) {
    return k < row.size() ? row[k].asText() : std::string();
}
std::string apostrophes(const std::string& text) { return Replace(text, "\x8D", "'"); }

// The rows of CHSEAR's search appended to the request; the number taken.
int appendSearchRows(Engine& engine, std::string& request) {
    DatabaseAccess& db = engine.database();
    // Without a result nothing is added and the heading reports 0 records.
    if (!db.action.LastSearchResult) return 0;
    const std::string& edition = engine.session().CompanyCode;
    const DatabaseEnvironment environment = db.settings.Environment;
    const bool ado = environment == DatabaseEnvironment::Ado || environment == DatabaseEnvironment::Local;
    // Grouped rows carry the group in column 0, the name in column 1 and one more field in column
    // 2. Under Ado or Local the same editions are read as plain rows, with the name in column 0.
    const bool grouped = !ado && CodeIsOneOf(engine.session().CompanyCode, GroupedEditions);
    std::set<std::string> groups;
    int taken = 0;
    for (const std::vector<DbValue>& row : db.action.LastSearchResult->rows) {
        if (!grouped && taken == SearchRowLimit) break;
        ++taken;
        if (grouped) {
            const std::string group = fieldText(row, 0);
            // A heading is written only the first time its group appears. Rows of groups X, X, Y
            // give heading X, two rows, heading Y, one row; the rows must therefore arrive sorted
            // by group, or a late X row would stand under Y.
            if (groups.insert(group).second) request += "|N" + group;
            request += "|S" + apostrophes(fieldText(row, 1)) + FieldMark + fieldText(row, 2);
            continue;
        }
        request += "|S" + apostrophes(fieldText(row, 0));
        // The list depends on the source: "a7" is name-only when not read through ADO, but shows
        // all three fields under ADO.
        const bool nameOnly = CodeIsOneOf(edition, ado ? NameOnlyDatabaseEditions : NameOnlyEditions);
        std::string second = fieldText(row, 1);
        // One pass only halves a run of blanks, so the replacement repeats: four blanks become
        // two, then one.
        if (!ado && CodeIsOneOf(edition, CollapsedBlankEditions)) {
            while (second.find("  ") != std::string::npos) second = Replace(second, "  ", " ");
        }
        // Three row shapes result: name with both fields, name alone, or, for SecondFieldEditions
        // outside ADO, name with the second field.
        if (!nameOnly)
            request += FieldMark + second + FieldMark + fieldText(row, 2);
        else if (!ado && CodeIsOneOf(edition, SecondFieldEditions))
            request += FieldMark + second;
    }
    return taken;
}

// The answer of the question's slot without its status; empty when unanswered.
std::string slotAnswer(Engine& engine, int question) {
    Session& session = engine.session();
    // The question table is read for CurrentQuestion, which stays moved on return; callers that
    // need the old question must put it back. The same holds for storeCodeAt and placeAnswer.
    session.CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "POS", option;
    const std::string value = engine.store().AccessStore(slot, op, option);
    // The first two characters are the status and "?." marks no answer, so the text starts at
    // character 3.
    return value.starts_with("?.") ? std::string() : Mid(value, 3);
}

std::string storeCodeAt(Engine& engine, int question) {
    engine.session().CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAME", option;
    return engine.store().AccessStore(slot, op, option);
}

// The register is a run of five-byte cells with the box code in the second byte; a shorter
// remainder at the end is ignored. The byte is compared unsigned, since codes above 127 could
// otherwise turn negative and never match.
bool boxHasEntry(Engine& engine, int boxCode) {
    const std::string& cells = engine.page().AnswerBoxRegister;
    for (std::size_t at = 0; at + 5 <= cells.size(); at += 5)
        if (static_cast<unsigned char>(cells[at + 1]) == static_cast<unsigned>(boxCode)) return true;
    return false;
}

void placeAnswer(Engine& engine, int question, const std::string& text) {
    engine.session().CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, "");
    // The two characters in front are the status that slotAnswer strips off again.
    std::string op = "PLACE", value = ">A" + text;
    engine.store().AccessStore(slot, op, value);
}

}  // namespace

// Puts a blank after each comma up to the first comma that already has one, and leaves the rest
// alone: "A,B,C" becomes "A, B, C", while "A,B, C,D" becomes "A, B, C,D".
std::string SpaceTitleCommas(const std::string& title) {
    std::string out = title;
    for (std::size_t at = out.find(','); at != std::string::npos; at = out.find(',', at + 1)) {
        if (at + 1 < out.size() && out[at + 1] == ' ') break;
        out.insert(at + 1, " ");
    }
    return out;
}

// Fills the window's list only when there is no selection route and no browser mode; otherwise the
// rows go to PendingAction. CharityLetter must be set before the call.
void ReadCharityFile(Engine& engine) {
    if (!engine.pickLists().SelectionRoute && engine.session().BrowserMode == 0)
        readIntoWindow(engine);
    else
        readIntoRequest(engine);
}

std::string ReadCharityFile(Engine& engine, char letter) {
    engine.pickLists().CharityLetter = letter;
    std::string text;
    for (const Charity& c : readLetter(engine, letter)) {
        // Tested before a record is added, so the text may pass the limit by part of one record.
        if (text.size() >= BrowserTextLimit) break;
        // The replacement covers the whole option, so the returned text holds no apostrophe.
        text += Replace("<OPTION>" + Trim(variant(engine, c.name)) + "|" + Trim(variant(engine, c.address)) + "|" +
                            Trim(variant(engine, c.number)) + "</OPTION>",
                        "'", "\xB4");
    }
    return text;
}

void LoadCharityTitleLists(Engine& engine) {
    const std::string file = CharityTitleFile(engine);
    // Walks plain alphabetical order, M before N, unlike CharitySectionKeys, and leaves out "@"
    // and "Z". A missing title skips its letter without ending the walk.
    for (char key = 'A'; key <= 'Y'; ++key) {
        const std::string title = engine.messages().ReadIniValue("Title List", std::string(1, key), file);
        if (title.empty()) continue;
        engine.session().PendingAction += "|N" + SpaceTitleCommas(title);
        // ReadCharityFile takes its letter from here, and its rows must follow the heading just
        // appended.
        engine.pickLists().CharityLetter = key;
        ReadCharityFile(engine);
    }
    engine.session().PendingAction = Trim(engine.session().PendingAction);
}

// Writes the search values to the store, runs CHSEAR and turns its result into rows behind the
// request already in PendingAction. CurrentQuestion, and for some editions DatabasePath, are
// changed on the way and restored at the end.
void SearchCharityDatabase(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const std::string keptPath = session.DatabasePath;
    const int keptQuestion = session.CurrentQuestion;
    const int target = keptQuestion;
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(engine.session().CompanyCode, NewDataPathEditions)) session.DatabasePath = session.NewDataPath;
    const auto answerVariable = [&](int question) {
        session.CurrentQuestion = question;
        return AccessQuestionTable(engine, 1, "");
    };
    if (CodeIsOneOf(edition, OwnCharityEditions)) {
        const std::string code = storeCodeAt(engine, target - 2);
        const std::string variable = answerVariable(target - 2);
        // Store names are compared padded with blanks to eight characters. The code must be longer
        // than one character and end in "o" once trimmed.
        const bool own = variable == "*D1     " && code.size() > 1 && Trim(code).ends_with("o");
        // Written in both cases, so the mark of an earlier search does not linger.
        store.Write("-CHARQCF", own ? "Y" : "N");
    }
    if (CodeIsOneOf(edition, StaffCharityEditions)) {
        const std::string code = Trim(storeCodeAt(engine, target - 2));
        const std::string variable = answerVariable(target - 2);
        static constexpr std::pair<std::string_view, std::string_view> pairs[] = {
            {"*TS     ", "ts"}, {"*DF     ", "dg"}, {"*DH     ", "dh"},
            {"*EJ     ", "ej"}, {"*EL     ", "el"}, {"*EN     ", "en"}};
        bool staff = false;
        // Name and ending must match within the same pair: "*TS     " with a code ending in "ts"
        // counts, with one ending in "dg" it does not.
        for (const auto& [v, ending] : pairs)
            staff = staff || (variable == v && code.size() > 1 && code.ends_with(ending));
        store.Write("-CHARSTF", staff ? "Y" : "");
    }
    const char* names[] = {"-CHARNAM", "-CHARADD", "-CHARNUM"};
    std::string searchName;
    // Name, address and number are three questions in a row starting at the target. An unanswered
    // one writes an empty value over that of the previous search.
    for (int k = 0; k < 3; ++k) {
        const std::string answer = slotAnswer(engine, target + k);
        if (k == 0) searchName = answer;
        store.Write(names[k], answer);
    }
    // Only the name counts here; an address or number alone is not enough. This exit skips the
    // restoring lines below: DatabasePath is unchanged for these editions, as none is in
    // NewDataPathEditions, and RunCharityAction sets CurrentQuestion itself.
    if (CodeIsOneOf(edition, NamedSearchEditions) && searchName.empty()) {
        engine.messages().ShowMessage(
            "Note", "You must enter some characters to identify the charity you wish to find.\r\n E.g. Red Cross ", 0);
        session.MarkCancelled();
        return;
    }
    // The reads above left CurrentQuestion two questions further on, so it goes back before the
    // script runs.
    session.CurrentQuestion = keptQuestion;
    engine.scripts().RunScript("CHSEAR", "NO MESSAGE");
    std::string request = session.PendingAction;
    // Grouped editions get their headings from the rows instead.
    if (!CodeIsOneOf(engine.session().CompanyCode, GroupedEditions)) request += "|NCharity List (showing records)";
    const int taken = appendSearchRows(engine, request);
    // The count is known only after the rows are added, so the heading starts with a placeholder:
    // 37 rows make it "(showing 37 records)".
    request = Replace(request, "(showing records)", "(showing " + std::to_string(taken) + " records)");
    session.PendingAction = Trim(request);
    session.DatabasePath = keptPath;
    session.CurrentQuestion = keptQuestion;
}

void RunCharityAction(const ItemAction& action) {
    Engine& engine = action.engine;
    Session& session = engine.session();
    PageModel& page = engine.page();
    if (action.browserMode() == 1) return;
    const int question = action.question;
    // Both ways of building the list append to this opening, so it must be set before either runs.
    session.PendingAction = "LTlFa||DSelect Charity";
    session.CurrentQuestion = question;
    if (CodeIsOneOf(engine.session().CompanyCode, SearchingEditions))
        SearchCharityDatabase(engine);
    else
        LoadCharityTitleLists(engine);
    int target = question;
    if (session.PendingAction != "Cancel") {
        // A host shell shows the list itself: the request stays in PendingAction, and nothing is
        // placed or rebuilt in this call.
        if (action.hostShell()) {
            engine.pickLists().HostActionResult = "ListReady";
            return;
        }
        ShowSelectionDialog(engine);
        ForceMainWindowRelayout(engine);
        session.PendingAction = page.DialogResult;
    }
    // Tested again because PendingAction now holds the dialog's result; a search cancelled earlier
    // also ends up here.
    if (session.PendingAction != "Cancel") {
        target = question + 3;
        const Charity pick = SplitCharityEntry(session.PendingAction);
        // Without an entry for the box no answers are placed, yet the target still moves on.
        if (boxHasEntry(engine, action.boxCode)) {
            placeAnswer(engine, question, pick.name);
            // An empty address or number leaves the answer already in its slot.
            if (!pick.address.empty()) placeAnswer(engine, question + 1, pick.address);
            if (!pick.number.empty()) placeAnswer(engine, question + 2, pick.number);
            engine.commands().SetCommandEnabled("save", 1);
        }
    }
    // Must come before the rebuild, as placeAnswer moved CurrentQuestion. For question 10 a pick
    // gives target 13 and rebuilds from 11; a cancel keeps target 10 and rebuilds from 8.
    session.CurrentQuestion = target - 2;
    RebuildQuestionList(engine, "");
    page.PendingAnswerEdit.clear();
    if (engine.presentation().Options.NoDocUpdate == 0) {
        page.UpdateRequired = 1;
        engine.documentView().ShowUpdateRequired();
    }
    page.BackingEnabled = true;
    PositionQuestionStrips(engine, target, 1, 0);
}

}  // namespace torvaline
