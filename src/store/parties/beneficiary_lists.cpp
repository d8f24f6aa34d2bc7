// The two beneficiary tables built by walking each group's instances in order, and the
// sentence of the items answered "Yes".
#include "store/parties/beneficiary_lists.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/computed/store_routines.h"

namespace torvaline {

// The codes read for each instance of a group; "XXXXXXXX" and the blank code are codes the
// store never holds, so they read as empty.
struct BeneficiaryTemplate {
    std::string_view group;
    std::string_view dateCode;
    std::string_view sCode;
    std::string_view tCode;
    std::string_view cCode;
    std::string_view dCode;
    std::string_view eCode;  // "" for the "_G145" groups, which have none
    std::string_view fCode;
};

namespace {

// Indexes into a Row, in the order of its columns A to H; colH is the last of the eight strings.
constexpr std::size_t colName = 0, colAge = 1, colC = 2, colD = 3, colE = 4, colF = 5, colG = 6, colH = 7;

constexpr std::string_view none = "XXXXXXXX";
constexpr std::string_view blank = "        ";

// Lets a table entry say that a group has no such answer: the lookup is skipped and the field
// reads as empty.
bool isNeverStored(std::string_view code) { return code == none || code == blank || code.empty(); }

// The order of the entries fixes the order of the rows and of the "-bn" numbers. "_G108" has no
// tCode and "_G114" no sCode, so they can raise only counter S or only counter T.
constexpr std::array<BeneficiaryTemplate, 16> templates = {{
    {"_G103", "_G105", "_G105B", "_G105B", "_G143", "_G143A", "_G105Dx", "_G105K"},
    {"_G108", "_G105", "_G105B", none, "_G143", "_G143A", "_G105Dx", "_G105K"},
    {"_G114", "_G105", none, "_G105B", "_G143", "_G143A", "_G105Dx", "_G105K"},
    {"_D288", "_G105", "_G105B", "_G105B", "_G143", "_G143A", "_G105Dx", "_G105K"},
    {"_G145", "_G145A", blank, blank, none, none, "", none},
    {"_D314", none, none, none, none, none, none, none},
    {"_G127", none, "_G105B", "_G105B", "_G143", "_G143A", "_G140A", none},
    {"_G138", none, "_G105B", "_G105B", "_G143", "_G143A", "_G140A", none},
    {"_G145B", "_G145C", none, none, none, none, "", none},
    {"_G145D", "_G145E", none, none, none, none, "", none},
    {"_G145F", "_G145G", none, none, none, none, "", none},
    {"_G145H", "_G145I", none, none, none, none, "", none},
    {"_G145K", "_G145L", none, none, none, none, "", none},
    {"_G145M", "_G145N", none, none, none, none, "", none},
    {"_G145O", "_G145P", none, none, none, none, "", none},
    {"_G145Q", "_G145R", none, none, none, none, "", none},
}};

// The "_D" groups fail the prefix test and so go to list 2 together with the two trust groups.
bool inListOne(std::string_view group) { return group.starts_with("_G") && group != "_G127" && group != "_G138"; }
bool isTrustGroup(std::string_view group) { return group == "_G127" || group == "_G138"; }

}  // namespace

BeneficiaryLists::BeneficiaryLists(Engine& engine) : engine_(engine) { reset(); }

void BeneficiaryLists::reset() {
    BeneficiaryList1.assign(RowLimit + 1, Row{});
    BeneficiaryList2.assign(RowLimit + 1, Row{});
    BeneficiaryCounts.clear();
    // Gives each counter an entry of 0, so a build that stops early still leaves zeros rather than
    // missing keys.
    for (const char letter : std::string_view("ABCDEFGHIJKLOPQRST")) BeneficiaryCounts[letter] = 0;
    nameNumber_ = 0;
}

// The lists keep their rows in order from row 1; a row past the last ends the build.
bool BeneficiaryLists::addRow(const BeneficiaryTemplate& slot, const std::string& name) {
    StoreRoutines& routines = engine_.store().computedNames().routines();
    std::map<char, int>& count = BeneficiaryCounts;
    const bool first = inListOne(slot.group);
    std::vector<Row>& list = first ? BeneficiaryList1 : BeneficiaryList2;
    // H and G double as the row counts of lists 1 and 2. They are tested before anything is
    // written, so a refused name leaves the store and the counters as they were.
    const int filled = count[first ? 'H' : 'G'];
    if (filled >= RowLimit) return false;

    // One number runs through both lists: after two names in list 1, the first name of list 2
    // becomes "-bn3".
    engine_.store().Write("-bn" + CStr(++nameNumber_), name);
    ++count['A'];
    if (first) {
        ++count['H'];
        // A "_G103" row counts in both Q and R, a "_G108" row only in Q and a "_G114" row only in
        // R. Two "_G103" rows and one "_G108" row give Q 3, R 2, J 1 and K 0.
        if (slot.group == "_G108") ++count['J'], ++count['Q'];
        if (slot.group == "_G114") ++count['K'], ++count['R'];
        if (slot.group == "_G103") ++count['Q'], ++count['R'];
    } else {
        ++count['G'];
        if (slot.group == "_D314") ++count['L'];
    }
    // The count was taken before it was raised, so 0 leads to row 1 and 59 to row 60, the last one
    // allocated.
    Row& row = list[static_cast<std::size_t>(filled + 1)];
    row[colName] = name;

    // The instance comes from the routines' shared state, so a row must be filled right after the
    // walk has found its name, before another walk moves on. Codes are padded to 8 characters and
    // the instance follows: "_G105B", two blanks, then the instance.
    const std::string instance = EncodeNumber2(routines.GroupInstanceFound);
    auto read = [&](std::string_view code) {
        return isNeverStored(code) ? std::string{} : routines.ReadStoreValue(PadTo(code, 8) + instance);
    };
    const std::string date = read(slot.dateCode);
    // Only a value that reads as a date is tested for age; anything else gets -1 and so stays out
    // of the under-age counters.
    const int age = ReadDateValue(engine_, date) ? engine_.dates().CheckDateAnswer(date, "AGEDATE") : -1;
    row[colAge] = CStr(age);
    if (age == 0) {
        ++count['B'];
        if (first) ++count['I'];
        // O and P split the under-age rows as Q and R split all rows of list 1, with "_G103" again
        // in both.
        if (slot.group == "_G108" || slot.group == "_G103") ++count['O'];
        if (slot.group == "_G114" || slot.group == "_G103") ++count['P'];
    }
    // "_G103" and "_D288" name the same code for both tests, but only list 1 groups are counted,
    // so one "A" in a "_G103" instance raises S and T together.
    if (first && read(slot.sCode) == "A") ++count['S'];
    if (first && read(slot.tCode) == "A") ++count['T'];
    row[colC] = read(slot.cCode);
    if (row[colC] == "A") ++count['C'];
    row[colD] = read(slot.dCode);
    // D counts an answer of any kind, unlike C, E and F, which count only "A".
    if (!row[colD].empty()) ++count['D'];
    if (!slot.group.starts_with("_G14")) {
        if (read(slot.eCode) == "A") ++count['E'];
        row[colG] = read(isTrustGroup(slot.group) ? "_G140A" : "_G105Dx");
        row[colE] = read(isTrustGroup(slot.group) ? "_G140B" : "_G105D");
    }
    row[colF] = read(slot.fCode);
    if (row[colF] == "A") ++count['F'];
    row[colH] = read("_G104");
    return true;
}

void BeneficiaryLists::BuildBeneficiaryList() {
    StoreRoutines& routines = engine_.store().computedNames().routines();
    routines.GroupInstanceFound = 0;
    // Clearing comes before the file check, so a build that stops there leaves empty lists, not
    // those of the previous build.
    reset();

    const Session& session = engine_.session();
    // Once the file has been read, later builds skip the disk. A failed attempt is not remembered,
    // so the next build looks again.
    if (!templateText_) {
        const std::filesystem::path file =
            engine_.paths().toHost(session.NewDataPath + Left(session.CompanyCode, 2) + "QBEN.dat");
        // With an error code, the file test reports a problem as false instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return;
        std::string text;
        if (!ReadWholeFile(file, text)) return;
        templateText_ = std::move(text);
    }

    for (const BeneficiaryTemplate& slot : templates) {
        bool continueWalk = false;
        for (;;) {
            // False starts the group from its beginning, and true goes on from the instance found
            // last. A single blank skips an instance, while an empty value ends the group.
            const std::string value = routines.NextGroupInstanceValue(std::string(slot.group), continueWalk);
            continueWalk = true;
            if (value == " ") continue;  // a question off the route, or no answer: skipped
            const std::string name = Trim(value);
            if (name.empty()) break;
            // A full list ends the whole build: the remaining groups and the two persons below are
            // not added either.
            if (!addRow(slot, name)) return;
        }
    }

    AnswerStore& store = engine_.store();
    std::map<char, int>& count = BeneficiaryCounts;
    // Fills only the name, so the age column of a person stays empty rather than "-1". Returns
    // null when list 2 already has 60 rows, which callers must test before using the row.
    auto addPerson = [&](const std::string& name) -> Row* {
        if (count['G'] >= RowLimit) return nullptr;
        store.Write("-bn" + CStr(++nameNumber_), name);
        ++count['G'];
        Row& row = BeneficiaryList2[static_cast<std::size_t>(count['G'])];
        row[colName] = name;
        return &row;
    };
    // A person who is not named is not a beneficiary.
    const std::string person1 = Mid(store.Look("-PERSON1"), 3);
    if (!person1.empty() && addPerson(person1)) ++count['A'];
    const std::string person2 = Mid(store.Look("-PERSON2"), 3);
    if (person2.empty()) return;
    Row* row = addPerson(person2);
    if (row && store.Look("AG169") == "A") {
        (*row)[colG] = "A";
        (*row)[colE] = TextAfterPrefix(store.Look("AG178"));
    }
}

void BeneficiaryLists::BuildBeneficiaryListText(const std::string& argument) {
    ScriptInterpreter& scripts = engine_.scripts();
    auto fail = [&] { scripts.ReportFailure(); };
    // Positions count from 1, and 0 means not found. In "2,ABC,DEF" the commas are at 2 and 6,
    // giving list "2", codeA "ABC" and codeB "DEF".
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    const std::string listNumber = first > 0 ? Left(argument, first - 1) : std::string{};
    const std::string codeA = second > 0 ? Mid(argument, first + 1, second - first - 1) : std::string{};
    const std::string codeB = second > 0 ? Mid(argument, second + 1) : std::string{};
    if (second == 0 || codeA.empty() || codeB.empty()) return fail();

    StoreRoutines& routines = engine_.store().computedNames().routines();
    // Stays null for a list number other than 1 to 5. Every name is then empty, and the build ends
    // as a failure with "-BENLIST" cleared.
    const std::vector<std::string>* workList = nullptr;
    if (listNumber.size() == 1 && listNumber[0] >= '1' && listNumber[0] <= '5')
        workList = &routines.WorkLists[static_cast<std::size_t>(listNumber[0] - '0')];

    struct Pass {
        const std::string& code;
        char row;
        int firstColumn;
    };
    // Row 2 of both answers comes before row 4 of both, and the first pass starts at column 2.
    // This order must match that of the work list, because the item number runs on through all
    // four passes.
    const std::array<Pass, 4> passes = {{{codeA, '2', 2}, {codeB, '2', 1}, {codeA, '4', 1}, {codeB, '4', 1}}};
    int answeredYes = 0;
    int item = 0;
    std::string text;
    for (const Pass& pass : passes) {
        const std::string value = engine_.store().Look(pass.code, "ANY");
        for (int column = pass.firstColumn; column <= 9; ++column) {
            // Every cell present in the answer advances the item number, whether or not it says
            // "Yes". With two cells in the first pass, the first cell of the second pass is item 3
            // and takes entry 3 of the work list.
            if (InStr(value, "[" + std::string(1, pass.row) + "," + CStr(column)) > 0) ++item;
            if (GetGridCellText(value, pass.row - '0', column, false) != "Yes") continue;
            ++answeredYes;
            std::string name;
            if (workList && item >= 0 && item < static_cast<int>(workList->size()))
                name = Trim((*workList)[static_cast<std::size_t>(item)]);
            if (name.empty()) continue;
            text = answeredYes == 1 ? name : text + "^" + name;
        }
    }

    AnswerStore& store = engine_.store();
    if (text.empty()) {
        // Replaces the sentence of an earlier call, so that it is not taken for the result of this
        // one.
        store.Write("-BENLIST", "");
        return fail();
    }
    if (answeredYes > 1) {
        const int last = InStrRev(text, "^");
        if (last == 0) return fail();  // one name for several items: no sentence
        // The last "^" becomes " and " and the others become commas: "A^B^C" has its last mark at
        // 4, so "A^B" turns into "A, B" and the result is "A, B and C".
        text = Replace(Left(text, last - 1), "^", ", ") + " and " + Mid(text, last + 1);
    }
    store.Write("-BENLIST", text);
    store.Write("-BENCNT", CStr(answeredYes));
    scripts.ReportSuccess();
}

}  // namespace torvaline
