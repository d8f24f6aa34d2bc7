// The executors and the funeral wishes.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_sections.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose firm executors answer ANSE67B "A".
constexpr CodeList firmExecutorEditions = "c3 b8 c6";
// Editions whose firm executors answer ANSE71 "G".
constexpr CodeList firmChoiceGEditions = "c1 c7";

// Upper limit for the executor and funeral person counts when read; the writing steps below have
// far fewer places.
constexpr int MemberTableSize = 100;

struct Scenario {
    std::string_view scenario;
    std::string_view letter;
    int used;  // 0: the count
    bool corporate;
};
// The imported letter and the stored letter are separate codes: scenario "A" stores "B", and "B"
// stores "A". Where used is not 0 it replaces the imported count, so scenario "F" handles members
// up to number 3 even if the file gives 5.
constexpr Scenario Scenarios[] = {
    {"A", "B", 2, true}, {"B", "A", 2, false}, {"C", "C", 2, true}, {"D", "A", 0, false},
    {"E", "C", 0, true}, {"F", "A", 3, false}, {"G", "C", 3, true}, {"H", "A", 0, false},
};

// A row: the variables of one member's name, joined address and relationship.
struct Row {
    const char* name;
    const char* address;
    const char* relationship;
};
constexpr Row EX1M{"EX1M", "ANSE8", "ANSE9"}, EX1F{"EX1F", "ANSE11", "ANSE12"}, EX1ST{"EX1ST", "ANSE14", "ANSE15"},
    EXAD{"EXAD", "ANSE74B", "ANSE74K"}, EX1AD{"EX1AD", "ANSE74D", "ANSE74L"}, EX2ND{"EX2ND", "ANSE17", "ANSE18"},
    EX2AD{"EX2AD", "ANSE74F", "ANSE74M"}, EX3RD{"EX3RD", "ANSE20", "ANSE21"}, EX3AD{"EX3AD", "ANSE74S", "ANSE74T"},
    EX4TH{"EX4TH", "ANSE23", "ANSE24"}, EX4AD{"EX4AD", "ANSE74S1", "ANSE74T1"}, EXS1M{"EXS1M", "ANSE36", "ANSE37"},
    EXS1F{"EXS1F", "ANSE39", "ANSE40"}, EXS1ST{"EXS1ST", "ANSE42", "ANSE43"}, EXS2ND{"EXS2ND", "ANSE45", "ANSE46"},
    EXS3RD{"EXS3RD", "ANSE48", "ANSE49"}, EXS4TH{"EXS4TH", "ANSE51", "ANSE52"};

using Rows = std::array<const Row*, 3>;

// What differs between the executors (set 1) and the substitute executors (set 2).
struct SetVariables {
    // The substitute set stores the scenario letter in two variables, the executor set in one; a
    // null entry is skipped.
    std::array<const char*, 2> scenarioLetter;
    const char* genderLetter;
    const Row* male;
    const Row* female;
    // One member is written to each row of its position, so the same name may stand in up to three
    // places.
    std::array<Rows, 4> positions;  // rows of positions 0 to 3, null-ended
    Rows memberTwoOfDAndG;
};
constexpr SetVariables ExecutorSet{
    {"ANSE5", nullptr},
    "ANSE6",
    &EX1M,
    &EX1F,
    {{{&EX1ST, &EXAD, &EX1AD}, {&EXS2ND, &EX2ND, &EX2AD}, {&EXS3RD, &EX3RD, &EX3AD}, {&EXS4TH, &EX4TH, &EX4AD}}},
    {&EXAD, &EX1AD, &EX1ST}};
// Some rows, such as EXAD and EX1AD, belong to both sets. ImportExecutors writes this set second,
// so where both fill such a row the substitute's values remain.
constexpr SetVariables SubstituteSet{
    {"ANSE33A", "ANSE33D"},
    "ANSE34",
    &EXS1M,
    &EXS1F,
    {{{&EXS1ST, &EXAD, &EX1AD}, {&EXS2ND, &EX2AD, nullptr}, {&EXS3RD, &EX3AD, nullptr}, {&EXS4TH, &EX4AD, nullptr}}},
    {&EXAD, &EX1AD, &EXS1ST}};
// Indexed by position 0 to 3, like positions, so the letters and the rows must stay in step.
constexpr const char* PositionLetters = "ADFH";  // no corporate executor (0: by gender)
constexpr const char* CorporatePositionLetters = "ABEG";

struct Executor {
    std::string name;
    std::string gender;
    std::string relationship;
    std::string address;
};

struct ExecutorSetData {
    std::string scenario;
    std::string corporateChoice;
    std::string corporateName;
    int count = 0;
    // Member 1 is not read, so the entry at index 0 is member 2.
    std::vector<Executor> members;  // members 2 to the count
    std::string substitutesWanted;
    // Member i (from 2); a member past the list reads empty.
    Executor member(int i) const {
        // Member 2 maps to index 0. A number below 2 would wrap to a huge index and so also read
        // empty.
        const std::size_t at = static_cast<std::size_t>(i - 2);
        return at < members.size() ? members[at] : Executor{};
    }
};

ExecutorSetData readSet(OnlineImport& in, int set) {
    const std::string root = "qyEX" + TwoDigits(set);
    const std::string own = root + "0000";
    ExecutorSetData data;
    data.scenario = in.ImportFieldText("qyWILExeScenario", own);
    data.corporateChoice = in.ImportFieldText("qyWILExecCorpSol", own);
    // The corporate name is read at the bare root, "qyEX01" for set 1, while the other answers of
    // the set are read at "qyEX010000".
    if (data.corporateChoice == "C") data.corporateName = in.ImportFieldText("qyWILExecCorp", root);
    data.count = in.CutCount(in.ImportFieldCount("qyWILEXCount", own), MemberTableSize,
                             set == 1 ? "Executors" : "Substitute executors");
    // The count includes member 1, so a count of 3 reads members 2 and 3, and a count of 0 or 1
    // reads none.
    for (int k = 2; k <= data.count; ++k) {
        const std::string person = in.ResolvePersonRecord(root + TwoDigits(k) + "0000");
        data.members.push_back({CleanImportedText(in.ImportFieldText("qyPSNName1", person)),
                                in.ImportFieldText("qyPSNGender1", person),
                                in.ImportFieldText("qyPSNRelationshp", person), in.ReadImportedAddress(person)});
    }
    data.substitutesWanted = in.ImportFieldText("qyWILExeSubRqd", own);
    return data;
}

void writeRow(OnlineImport& in, const Row& row, const Executor& member) {
    in.SetImportedVariable(row.name, 0, member.name);
    in.SetImportedVariable(row.address, 0, member.address);
    in.SetImportedVariable(row.relationship, 0, member.relationship);
}

void writeRows(OnlineImport& in, const Rows& rows, const Executor& member) {
    for (const Row* row : rows)
        if (row) writeRow(in, *row, member);
}

// The gender letter and the gender's row of a member; nothing for another gender.
void writeGenderRow(OnlineImport& in, const SetVariables& vars, const Executor& member) {
    // The letter and the row are chosen together, so a member whose gender is neither "M" nor "F"
    // changes neither of them.
    if (member.gender == "M") {
        in.SetImportedVariable(vars.genderLetter, 0, "A");
        writeRow(in, *vars.male, member);
    } else if (member.gender == "F") {
        in.SetImportedVariable(vars.genderLetter, 0, "B");
        writeRow(in, *vars.female, member);
    }
}

// The five named institutions of the corporate-executor question: the knowledge base's
// list CORPEXEC of the product's data file, a letter and a name per line.
std::vector<std::pair<std::string, std::string>> corporateExecutors(Engine& engine) {
    // The first two characters of the product code pick the list: a code starting "c3" reads
    // "CORPEXEC.c3s".
    const std::string member = "CORPEXEC." + Left(engine.session().ProductCode, 2) + "s";
    std::vector<std::pair<std::string, std::string>> named;
    // If the list cannot be read, the loop runs over an empty one and no institution is named;
    // writeCorporate then stores the imported name as free text.
    for (const std::string& line : engine.kbFile().ReadKbMemberLines(member).value_or(std::vector<std::string>())) {
        // A usable line is one letter, a space and a name; other lines are passed over. The name
        // is kept in lower case because writeCorporate compares it with a lower-cased name, so
        // capitals make no difference.
        if (line.size() > 2 && line[1] == ' ') named.emplace_back(line.substr(0, 1), LCase(Trim(line.substr(2))));
    }
    return named;
}

void writeCorporate(OnlineImport& in, const ExecutorSetData& data) {
    if (data.corporateChoice == "C") {
        in.SetImportedVariable("ANSE67B", 0, "B");
        const std::string lower = LCase(data.corporateName);
        for (const auto& [letter, name] : corporateExecutors(in.engine())) {
            if (name == lower) {
                in.SetImportedVariable("ANSE71", 0, letter);
                // Leaving here keeps the fallback letter "E" below from replacing the letter just
                // written.
                return;
            }
        }
        // Reached when no listed name matches: "E" is stored and the name goes in as typed, not in
        // lower case.
        in.SetImportedVariable("ANSE71", 0, "E");
        in.SetImportedVariable("ANSE71A", 0, data.corporateName);
    } else if (data.corporateChoice == "F") {
        const std::string& edition = in.Edition();
        // The two edition lists share no code, so an edition gets one of these answers or neither:
        // "c3" answers ANSE67B and "c1" answers ANSE71.
        if (CodeIsOneOf(edition, firmExecutorEditions)) in.SetImportedVariable("ANSE67B", 0, "A");
        if (CodeIsOneOf(edition, firmChoiceGEditions)) in.SetImportedVariable("ANSE71", 0, "G");
    }
}

void writeSet(OnlineImport& in, const ExecutorSetData& data, const SetVariables& vars, bool executors) {
    // Number of the last member to write. It starts as the imported count and stays so for a
    // scenario that has no fixed number or is not in the table.
    int n = data.count;
    bool corporate = false;
    for (const Scenario& entry : Scenarios) {
        if (entry.scenario != data.scenario) continue;
        for (const char* variable : vars.scenarioLetter)
            if (variable) in.SetImportedVariable(variable, 0, std::string(entry.letter));
        if (entry.used) n = entry.used;
        corporate = entry.corporate;
    }
    if (corporate) writeCorporate(in, data);
    if (executors) {
        // Both answers start at "B". Scenario "B" then turns ANSE3 to "A", and "D" and "G" turn
        // ANSE13X to "A", so these lines must come before the scenario branches.
        in.SetImportedVariable("ANSE13X", 0, "B");
        in.SetImportedVariable("ANSE3", 0, "B");
    }
    // Position that member 3 will take. It becomes 1 in the scenarios that deal with member 2 or
    // its place in a branch of their own.
    int start = 0;
    const Executor second = data.member(2);
    if (data.scenario == "B") {
        if (executors) in.SetImportedVariable("ANSE3", 0, "A");
        writeGenderRow(in, vars, second);
        start = 1;
    } else if (data.scenario == "C") {
        in.SetImportedVariable("ANSE74X1", 0, "A");
        start = 1;
    } else if (data.scenario == "D" || data.scenario == "G") {
        if (executors) in.SetImportedVariable("ANSE13X", 0, "A");
        // Member 2 has its own rows here, and the loop below carries on with member 3 at position
        // 1.
        writeRows(in, vars.memberTwoOfDAndG, second);
        start = 1;
    }
    // Scenarios "A", "B" and "C" fix n at 2, so this loop does not run for them.
    for (int i = 3; i <= n; ++i) {
        // In scenario "D" with a count of 5, start is 1 and members 3, 4 and 5 take positions 1, 2
        // and 3. In scenario "H" start is 0, so member 3 takes position 0 and member 6 takes
        // position 3.
        const int p = start + i - 3;
        // There are four positions; this stop keeps p inside the row table and the letter strings,
        // however large the count is.
        if (p > 3) break;
        const Executor member = data.member(i);
        if (p == 0) writeGenderRow(in, vars, member);
        writeRows(in, vars.positions[static_cast<std::size_t>(p)], member);
        if (corporate) {
            // Each pass writes the same variable again, so the letter of the last position filled
            // remains: scenario "E" with a count of 4 writes "A", then "B", and keeps "B".
            in.SetImportedVariable("ANSE74", 0, std::string(1, CorporatePositionLetters[p]));
        } else if (p > 0) {
            // This also replaces the gender letter that position 0 may have left, so two or more
            // further members end with a position letter: "D", "F" or "H".
            in.SetImportedVariable(vars.genderLetter, 0, std::string(1, PositionLetters[p]));
        } else if (member.gender == "M" || member.gender == "F") {
            in.SetImportedVariable(vars.genderLetter, 0, member.gender == "M" ? "A" : "B");
        }
    }
}

}  // namespace

void ImportExecutors(OnlineImport& in) {
    const ExecutorSetData executors = readSet(in, 1);
    // Both sets are read before anything is written, so an overlong substitute list is cut even
    // when substitutes turn out not to be wanted.
    const ExecutorSetData substitutes = readSet(in, 2);
    writeSet(in, executors, ExecutorSet, true);
    if (executors.substitutesWanted != "Y") {
        // Without substitutes these questions are answered "B" outright, and the substitute set is
        // not written.
        for (const char* code : {"ANSE32", "ANSE32A", "ANSE32B", "ANSE32B1", "ANSE32C", "ANSE32C1"})
            in.SetImportedVariable(code, 0, "B");
        return;
    }
    for (const char* code : {"ANSE66", "ANSE32", "ANSE32A", "ANSE32B"}) in.SetImportedVariable(code, 0, "A");
    // False keeps ANSE13X and ANSE3 as the executor set left them; those two answers belong to the
    // executors alone.
    writeSet(in, substitutes, SubstituteSet, false);
}

void ImportFuneralWishes(OnlineImport& in) {
    const std::string own = "qyFU010000";
    auto field = [&](const char* name) { return in.ImportFieldText(name, own); };
    const int count = in.CutCount(in.ImportFieldCount("qyWILMGCount", own), MemberTableSize, "Funeral persons");
    struct Person {
        std::string name;
        std::string address;
    };
    std::vector<Person> persons;
    for (int k = 1; k <= count; ++k) {
        const std::string person = in.ResolvePersonRecord("qyFU01" + TwoDigits(k) + "0000");
        persons.push_back(
            {CleanImportedText(in.ImportFieldText("qyPSNName1", person)), in.ReadImportedAddress(person)});
    }
    // The persons have been read and their count cut by now; without a "Y" here none of the wishes
    // is written.
    if (field("qyWILFunReq") != "Y") return;
    in.SetImportedVariable("ANSFU1", 0, "A");

    if (field("qyWILFunMedPurp") == "Y") {
        in.SetImportedVariable("ANSFU1A", 0, "A");
        const std::string use = field("qyWILFunUseType");
        if (use == "R") in.SetImportedVariable("ANSFU2", 0, "A");
        // Use "R" has no further question. "T" and "B" also ask for the extent, and of its four
        // answers only "W" and "S" carry a text.
        if (use == "T" || use == "B") {
            in.SetImportedVariable("ANSFU2", 0, use == "T" ? "B" : "C");
            const std::string extent = field("qyWILFunExtent");
            if (extent == "A") in.SetImportedVariable("ANSFU3", 0, "A");
            if (extent == "E") in.SetImportedVariable("ANSFU3", 0, "B");
            if (extent == "W") {
                in.SetImportedVariable("ANSFU3", 0, "D");
                in.SetImportedVariable("ANSFU3B", 0, field("qyWILFunExcept"));
            }
            if (extent == "S") {
                in.SetImportedVariable("ANSFU3", 0, "C");
                in.SetImportedVariable("ANSFU3A", 0, field("qyWILFunSpecific"));
            }
        }
    }
    if (field("qyWILFunDirect") == "Y") {
        in.SetImportedVariable("ANSFU4", 0, "A");
        const std::string directions = field("qyWILFunDirOpt");
        if (directions == "C") {
            in.SetImportedVariable("ANSFU5", 0, "A");
            if (field("qyWILFunWhCrmOpt") == "Y") {
                in.SetImportedVariable("ANSFU7A", 0, "A");
                in.SetImportedVariable("ANSFU8A", 0, field("qyWILFunLocatioC"));
            }
            const std::string ashes = field("qyWILFunAshesOpt");
            // "S" and "M" store "A", while "B" and "N" store "B". A place is added for "S" and "B"
            // only, both in ANSFU11, so "M" and "N" leave that variable untouched.
            if (ashes == "S" || ashes == "M" || ashes == "B" || ashes == "N") {
                in.SetImportedVariable("ANSFU10", 0, "A");
                in.SetImportedVariable("ANSFU10A", 0, ashes == "S" || ashes == "M" ? "A" : "B");
                if (ashes == "S") in.SetImportedVariable("ANSFU11", 0, field("qyWILFunWhScat"));
                if (ashes == "B") in.SetImportedVariable("ANSFU11", 0, field("qyWILFunWhBur"));
            }
        } else if (directions == "B") {
            in.SetImportedVariable("ANSFU5", 0, "B");
            if (field("qyWILFunBarCrem") == "Y") in.SetImportedVariable("ANSFU6", 0, "A");
            if (field("qyWILFunWhBurOpt") == "Y") {
                in.SetImportedVariable("ANSFU7", 0, "A");
                in.SetImportedVariable("ANSFU8", 0, field("qyWILFunLocation"));
            }
        }
    }
    if (field("qyWILFunGenDir") == "Y") {
        in.SetImportedVariable("ANSFU12A", 0, "A");
        in.SetImportedVariable("ANSFU12", 0, field("qyWILFunGenDet"));
    }
    // The persons are written only past this point, so a list in the file has no effect unless
    // this answer is "Y".
    if (field("qyWILFunFlwOpt") != "Y") return;
    // ANSFU21 keeps its "A"; the first person has no flag of its own.
    in.SetImportedVariable("ANSFU21", 0, "A");
    struct PersonVariables {
        const char* flag;
        const char* name;
        const char* address;
    };
    constexpr PersonVariables written[] = {
        {nullptr, "ANSFU25", "ANSFU25A"}, {"ANSFU26", "ANSFU27", "ANSFU27A"}, {"ANSFU28", "ANSFU29", "ANSFU29A"}};
    for (std::size_t k = 0; k < std::min<std::size_t>(persons.size(), 3); ++k) {
        // A person without a name leaves its place unused and the next one does not move up: if
        // the second name is empty, the third person still goes to ANSFU29.
        if (persons[k].name.empty()) continue;
        // These flags take "Y", unlike the yes answers above, which take "A".
        if (written[k].flag) in.SetImportedVariable(written[k].flag, 0, "Y");
        in.SetImportedVariable(written[k].name, 0, persons[k].name);
        in.SetImportedVariable(written[k].address, 0, persons[k].address);
    }
}

}  // namespace torvaline
