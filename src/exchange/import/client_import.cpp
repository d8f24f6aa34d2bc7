// The client's details and capacity, the children and the guardians.
#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_sections.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Turns the imported fields about the client, the children and the guardians into answers in the
// variable store. Coded answers pass through small letter tables, and a code that a table does not
// know is left unwritten, written empty or given a fallback, as each answer needs. Lists of people
// are read whole into memory first, with their counts cut to a limit, and then written row by row
// or instance by instance. ImportChildren fills the child tables from which ImportGuardians takes
// names and genders, so the children must be imported first.
constexpr const char* ClientRecord = "Person010000";

struct Code {
    std::string_view from;
    std::string_view to;
};

// The letter `value` maps to in `table`; `otherwise` when it maps to none.
template <std::size_t N>
std::string_view codeOf(const Code (&table)[N], std::string_view value, std::string_view otherwise = {}) {
    // The first match wins. The views returned point at string literals in the tables, so they
    // stay valid after the call.
    for (const Code& code : table)
        if (code.from == value) return code.to;
    return otherwise;
}

// "Mr" maps to an empty letter, which is a real answer here. An empty result therefore does not
// mean that the title is unknown; ImportClientDetails searches the table separately for that.
constexpr Code TitleCodes[] = {{"Mr", ""},   {"Mr.", ""},   {"Miss", "B"}, {"Miss.", "B"},
                               {"Mrs", "A"}, {"Mrs.", "A"}, {"Ms", "C"},   {"Ms.", "C"}};
// Two codes, "A" and "S", share the letter "A", so the imported code cannot be recovered from the
// stored answer.
constexpr Code StatusCodes[] = {{"M", "B"}, {"C", "H"}, {"P", "D"}, {"A", "A"}, {"S", "A"}, {"W", "C"}};
constexpr Code ContemplationCodes[] = {{"M", "A"}, {"C", "C"}, {"X", "B"}};
constexpr Code GenderCodes[] = {{"M", "A"}, {"F", "B"}};
constexpr Code ChildStatusCodes[] = {{"N", "A"}, {"A", "B"}, {"S", "C"}, {"E", "D"}, {"D", "E"}};

struct NameParts {
    std::string forenames;
    std::string surname;
};

// A name read with its hard spaces kept: the surname after the last one.
NameParts splitName(const std::string& kept) {
    // Positions count from 1 and 0 means not found. "Ann&nbsp;Lee" gives 4: the forenames are the
    // 3 characters before it and the surname starts at 4 + 6 = 10, past the six characters of the
    // mark. Without a hard space the whole name counts as forenames and the surname stays empty.
    const int last = InStrRev(kept, "&nbsp;");
    if (last == 0) return {kept, {}};
    return {ReduceImportedText(Left(kept, last - 1), true), Mid(kept, last + 6)};
}

// The child groups written, with their base instance and variables.
struct ChildGroup {
    // Index into ChildTables::groups, not the position in this table.
    int group;
    // Instance of the group's first child; each further child lies one Step() higher.
    int base;
    const char* name;
    const char* gender;
    const char* year;
    const char* financialDependency;
    const char* status;
};
// The bases lie 400 apart, and ImportChildren derives its limit for written groups from that
// distance. Moving a base or adding a group means changing the 400 there as well.
constexpr ChildGroup WrittenGroups[] = {
    {3, 6800, "_G103", "_G104", "_G105", "_G105B", "_G105C"},
    {1, 7200, "_G108", "_G110", "_G111", "_G111C", "_G111D"},
    {2, 7600, "_G114", "_G116", "_G117", "_G117B", "_G117D"},
};

// A guardian row: name, address, relationship.
struct PersonRow {
    const char* name;
    const char* address;
    const char* relationship;
};
constexpr PersonRow GuardianRows[] = {{"ANSG1415", "ANSG18", "ANSG17"},
                                      {"ANSG19", "ANSG22", "ANSG20"},
                                      {"ANSG20D", "ANSG20E", "ANSG20G"},
                                      {"ANSG20J", "ANSG20K", "ANSG20M"}};
// Substitutes have two rows where guardians have four, so ImportGuardians writes at most two of
// them.
constexpr PersonRow SubstituteGuardianRows[] = {{"ANSG141A", "ANSG18A", "ANSG17A"}, {"ANSG19B", "ANSG22B", "ANSG20B"}};
constexpr const char* GuardedChildNames[] = {"ANSG7", "ANSG8", "ANSG9", "ANSG10", "ANSG11"};
constexpr const char* GuardedChildRelations[] = {"ANSG7A", "ANSG8A", "ANSG9A", "ANSG10A", "ANSG11A"};

constexpr int ChildTableSize = 50;
constexpr int MemberTableSize = 100;

struct Member {
    std::string name;
    std::string relationship;
    std::string address;
};

std::vector<Member> readGuardianSet(OnlineImport& in, int set) {
    // Set 1 gives the root "qyGU01": its count lies in "qyGU010000" and its first member in
    // "qyGU01010000".
    const std::string root = "qyGU" + TwoDigits(set);
    const int count = in.CutCount(in.ImportFieldCount("qyWILGUCount", root + "0000"), MemberTableSize,
                                  set == 1 ? "Guardians" : "Substitute guardians");
    std::vector<Member> members;
    for (int k = 1; k <= count; ++k) {
        // A member's fields are read from the record this call returns, not straight from the
        // member's own path.
        const std::string person = in.ResolvePersonRecord(root + TwoDigits(k) + "0000");
        members.push_back({CleanImportedText(in.ImportFieldText("qyPSNName1", person)),
                           in.ImportFieldText("qyPSNRelationshp", person), in.ReadImportedAddress(person)});
    }
    return members;
}

void writeRow(OnlineImport& in, const PersonRow& row, const std::vector<Member>& members, std::size_t index) {
    // An index past the list gives a blank member, so the row is still written, with empty values.
    // ImportGuardians relies on this when the list is empty.
    const Member member = index < members.size() ? members[index] : Member{};
    in.SetImportedVariable(row.name, 0, member.name);
    in.SetImportedVariable(row.address, 0, member.address);
    in.SetImportedVariable(row.relationship, 0, member.relationship);
}

}  // namespace

void ImportClientDetails(OnlineImport& in) {
    auto field = [&](const char* name) { return in.ImportFieldText(name, ClientRecord); };
    const std::string name1 = field("qyPSNName1");
    const std::string name2 = field("qyPSNName2");
    const std::string gender = field("qyPSNGender1");
    const bool a1 = in.Edition() == "a1";
    if (!a1) {
        in.SetImportedVariable("ANSIN12", 0, name1);
        in.SetImportedVariable("AEM3C", 0, field("qyPSNDateOfBirth"));
    } else {
        // The last argument false asks for the name with its hard spaces kept, because splitName
        // finds the surname by them.
        const NameParts parts = splitName(in.ImportFieldText("qyPSNName1", ClientRecord, false));
        in.SetImportedVariable("GNAMES", 0, parts.forenames);
        in.SetImportedVariable("SURNAME", 0, parts.surname);
        in.SetImportedVariable("DOB1", 0, field("qyPSNDateOfBirth"));
        // Edition "a1" alone runs this script and sets these two flags, after the names and the
        // date of birth have been stored.
        ScriptInterpreter& scripts = in.engine().scripts();
        scripts.RunScript("NEWREF", "NO MESSAGE");
        scripts.Settings.WebSessionFlag = 1;
        scripts.Settings.SaveAsRequired = 1;
    }
    in.SetImportedVariable("ANSIN14", 0, field("qyPSNAlsoKnownAs"));
    // A gender other than "M" or "F" leaves the variable untouched instead of clearing it.
    if (const std::string_view letter = codeOf(GenderCodes, gender); !letter.empty())
        in.SetImportedVariable("ANSIN11", 0, std::string(letter));
    const std::string title = field("qyPSNTitle");
    const bool known =
        std::any_of(std::begin(TitleCodes), std::end(TitleCodes), [&](const Code& code) { return code.from == title; });
    // "Mrs" writes "A" here and no text below. "Dr" is not in the table, so it writes "D" here and
    // "Dr" as text below. "Mr" writes an empty letter and no text, which is why the text depends
    // on known and not on the letter.
    in.SetImportedVariable("TITLEF1", 0, std::string(codeOf(TitleCodes, title, "D")));
    in.SetImportedVariable("ANSIN13", 0, known ? std::string() : title);
    const std::string status(codeOf(StatusCodes, field("qyPSNStatus")));
    // The status goes to one of two variables, chosen by gender; with any other gender it is not
    // written at all. Unlike the gender letter, a status without a mapping is written as an empty
    // answer.
    if (gender == "M") in.SetImportedVariable("ANSIN24A", 0, status);
    if (gender == "F") in.SetImportedVariable("ANSIN24", 0, status);
    if (const std::string_view letter = codeOf(ContemplationCodes, field("qyPSNContemplate")); !letter.empty())
        in.SetImportedVariable("ANSIN25", 0, std::string(letter));
    if (!a1) {
        // Outside "a1" the unsplit second name answers three questions at once, so the three
        // variables must be kept alike.
        for (const char* code : {"INW", "INH", "ANSIN28"}) in.SetImportedVariable(code, 0, name2);
    } else {
        const NameParts parts = splitName(in.ImportFieldText("qyPSNName2", ClientRecord, false));
        in.SetImportedVariable("GNAMES2", 0, parts.forenames);
        in.SetImportedVariable("SURNAME2", 0, parts.surname);
    }
    in.SetImportedVariable("ADDA", 0, field("qyPSNAddResLine1"));
    in.SetImportedVariable("ADDB", 0, field("qyPSNAddResLine2"));
    in.SetImportedVariable("ADDC", 0, field("qyPSNAddResLine3"));
    in.SetImportedVariable("ADDD", 0, field("qyPSNAddResLine4"));
    const std::string line5 = field("qyPSNAddResLine5");
    const std::string line6 = field("qyPSNAddResLine6");
    // Six imported lines go into five variables, so the sixth joins the fifth after a space; an
    // empty sixth adds no trailing space.
    in.SetImportedVariable("ADDE", 0, line6.empty() ? line5 : line5 + " " + line6);
    in.SetImportedVariable("ADDF", 0, field("qyPSNAddResPstCd"));
    in.SetImportedVariable("ANSIN15Q", 0, field("qyPSNTelephone"));
}

void ImportCapacity(OnlineImport& in) {
    // Anything but exactly "Y", an empty field included, is stored as "B".
    in.SetImportedVariable("NEXTSET1", 0, in.ImportFieldText("qyWILCapConfirm", "qyWILCap") == "Y" ? "A" : "B");
}

void ImportChildren(OnlineImport& in, ChildTables& children) {
    // A written group ends where its next child would reach the next group's instances.
    const int writtenLimit = std::min(ChildTableSize, 400 / in.Step());
    // All five groups are read into the tables, but the store receives groups 1 to 3 alone. Group
    // 5 serves ImportGuardians.
    for (int g = 1; g <= 5; ++g) {
        const std::string root = "qyCH" + TwoDigits(g);
        // With a step of 10, 400 / 10 allows 40 children: the last child of group 3 is at 6800 +
        // 39 * 10 = 7190, just below group 1 at 7200. Groups 4 and 5 take no instances here, so
        // they keep the full table size.
        const int limit = g <= 3 ? writtenLimit : ChildTableSize;
        const int count = in.CutCount(in.ImportFieldCount("qyWILCHCount", root + "0000"), limit,
                                      "Children of group " + std::to_string(g));
        for (int k = 1; k <= count; ++k) {
            const std::string person = in.ResolvePersonRecord(root + TwoDigits(k) + "0000");
            children.groups[static_cast<std::size_t>(g)].push_back(
                {CleanImportedText(in.ImportFieldText("qyPSNName1", person)),
                 in.ImportFieldText("qyPSNGender1", person), in.ImportFieldText("qyPSNYearOfBirth", person),
                 in.ImportFieldText("qyPSNFinDep", person), in.ImportFieldText("qyPSNChildStatus", person)});
        }
    }
    // These two answers are given once for the three written groups together; children in groups 4
    // or 5 alone do not set them.
    if (!children.groups[1].empty() || !children.groups[2].empty() || !children.groups[3].empty()) {
        in.SetImportedVariable("G101C", 0, "A");
        in.SetImportedVariable("ANSG100", 0, "A");
    }
    for (const ChildGroup& group : WrittenGroups) {
        const std::vector<ImportedChild>& list = children.groups[static_cast<std::size_t>(group.group)];
        for (std::size_t k = 0; k < list.size(); ++k) {
            const ImportedChild& child = list[k];
            const int n = group.base + static_cast<int>(k) * in.Step();
            // Set at the instance of each child after the first, so a group of three carries two
            // of these answers and a single child carries none.
            if (k > 0) in.SetImportedVariable("_COUNT", n, "A");
            in.SetImportedVariable(group.name, n, child.name);
            if (const std::string_view letter = codeOf(GenderCodes, child.gender); !letter.empty())
                in.SetImportedVariable(group.gender, n, std::string(letter));
            in.SetImportedVariable(group.year, n, child.yearOfBirth);
            in.SetImportedVariable(group.financialDependency, n, child.financialDependency);
            if (const std::string_view letter = codeOf(ChildStatusCodes, child.status); !letter.empty())
                in.SetImportedVariable(group.status, n, std::string(letter));
        }
    }
}

void ImportGuardians(OnlineImport& in, const ChildTables& children) {
    const std::string options = "qyGU010000";
    const std::string appointed = in.ImportFieldText("qyWILGuaOpt", options);
    const std::string numberOfChildren = in.ImportFieldText("qyWILGuaNumChild", options);
    const std::string reference = in.ImportFieldText("qyWILGuaRefOpt", options);
    const std::string direction = in.ImportFieldText("qyWILGuaDirOpt", options);
    const std::string directionText = in.ImportFieldText("qyWILGuaDirText", options);
    const bool substitutes = in.ImportFieldText("qyWILGuaSubRqd", options) == "Y";
    const std::vector<Member> guardians = readGuardianSet(in, 1);
    // The second set is read only when substitutes are wanted, so an unwanted list is neither read
    // nor cut.
    const std::vector<Member> substituteGuardians = substitutes ? readGuardianSet(in, 2) : std::vector<Member>{};
    // The first set has been read by now, so an overlong list of guardians is cut even when no
    // guardian is appointed and nothing is written.
    if (appointed != "Y") return;

    in.SetImportedVariable("ANSG1", 0, "A");
    if (numberOfChildren == "O") in.SetImportedVariable("ANSG2", 0, "A");
    if (numberOfChildren == "M") in.SetImportedVariable("ANSG2", 0, "B");
    if (reference == "A") in.SetImportedVariable("ANSG6", 0, "A");
    if (reference == "B") {
        in.SetImportedVariable("ANSG6", 0, "B");
        const std::vector<ImportedChild>& group5 = children.groups[5];
        // There are variables for five children; later ones in the group are not written.
        for (std::size_t m = 0; m < std::min<std::size_t>(group5.size(), 5); ++m) {
            in.SetImportedVariable(GuardedChildNames[m], 0, group5[m].name);
            // The relationship is worded from the gender; with any other gender only the name is
            // written.
            if (group5[m].gender == "M") in.SetImportedVariable(GuardedChildRelations[m], 0, "son");
            if (group5[m].gender == "F") in.SetImportedVariable(GuardedChildRelations[m], 0, "daughter");
        }
    }
    // No guardian at all is treated like one: the answer is "A" and the first row is written
    // blank.
    if (guardians.size() < 2) {
        in.SetImportedVariable("ANSG13", 0, "A");
        writeRow(in, GuardianRows[0], guardians, 0);
    } else {
        in.SetImportedVariable("ANSG13", 0, "B");
        // The list may hold up to 100 guardians, but only the first four have a row; the bound
        // also keeps k inside GuardianRows.
        for (std::size_t k = 0; k < std::min<std::size_t>(guardians.size(), 4); ++k)
            writeRow(in, GuardianRows[k], guardians, k);
    }
    if (substitutes) {
        in.SetImportedVariable("ANSG75A", 0, "A");
        in.SetImportedVariable("ANSG77A", 0, "A");
        const bool one = substituteGuardians.size() < 2;
        in.SetImportedVariable("ANSG13A", 0, one ? "A" : "B");
        writeRow(in, SubstituteGuardianRows[0], substituteGuardians, 0);
        // The second row is left untouched for a single substitute, instead of being written
        // blank.
        if (!one) writeRow(in, SubstituteGuardianRows[1], substituteGuardians, 1);
    }
    if (direction == "Y") {
        in.SetImportedVariable("ANSG77", 0, "A");
        in.SetImportedVariable("ANSG75", 0, "A");
        in.SetImportedVariable("ANSG7577", 0, directionText);
    }
}

}  // namespace torvaline
