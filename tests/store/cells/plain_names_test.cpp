// The plain-name road of AccessStore (names no step before the cells can take go straight to
// their cell) must give what the whole order gives: two engines on one home folder take the
// same calls, one with the road and one without, and after every call the result, the
// rewritten name, op and option, the cells and the store's state must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {
namespace {

// The states in which a step's guard may let a name through that it keeps out otherwise.
struct StoreState {
    // The label names the state in failure messages and also seeds its random calls, so rewording
    // it changes which calls are made.
    const char* what;
    // Goes to the session's CompanyCode; product and companyType go to the fields beside it.
    const char* edition;
    const char* product;
    const char* companyType;
    // The states use 0 and 2; with 2, codes kept per person are spelled for the second client.
    int personView;
    bool multiLook;
    bool building;
};

class PlainNameRoadTest : public EngineTest, public ::testing::WithParamInterface<StoreState> {
protected:
    // The second engine gets the same home folder, configuration folder and clock as the fixture's
    // own, so that a difference in outcome can come from the road and not from the surroundings.
    void SetUp() override {
        EngineTest::SetUp();
        EngineOptions options;
        options.home = home();
        options.configFolder = home().parent_path() / "config";
        options.clock = &clock();
        whole_ = std::make_unique<Engine>(options);
        // Switched off before any name is asked for, so this engine takes the whole order from its
        // first call. The fixture's own engine keeps its setting.
        whole_->store().PlainNameRoad = false;
        // Both engines get the same preparation, since one that had been asked more than the other
        // could hold different state before the first comparison.
        for (Engine* each : engines()) AskEverySlot(*each);
    }

    // The order is fixed: the fixture's engine first, the one without the road second. callBoth
    // relies on it when it compares results[0] with results[1].
    std::vector<Engine*> engines() { return {&engine(), whole_.get()}; }

    // The names to try: the texts of the resolvers' rows and of the reserved names, the
    // order's own names, and plain codes, each also cut short, with trailing blanks, in
    // another case, with any byte, or as a whole cell.
    static std::vector<std::string> stems() {
        // Some names are written as two literals side by side, such as "\xF7" and "ANS12". A hex
        // escape takes in each hex digit that follows it, so in one literal the A would become
        // part of the escape and not of the name.
        std::vector<std::string> names = {"ANS12",
                                          "ANSWER1",
                                          "_G105",
                                          "_G1",
                                          "Q1",
                                          "q1",
                                          "ZZ100",
                                          "1ST",
                                          "_AQ1",
                                          "_D155",
                                          "GWP",
                                          "JRELATE",
                                          "TESTG",
                                          "JNAME",
                                          "JONE",
                                          "JTHREE",
                                          "J",
                                          "GNAME1",
                                          "USERNAME",
                                          "_ca1",
                                          "ca1",
                                          "MATH1",
                                          "PARTIS",
                                          "RESCOUNT",
                                          "WORKINGX",
                                          "CHILDLIST",
                                          "SSTAT",
                                          "SEARTSTA",
                                          "CLNTINTS",
                                          "CLNTSN",
                                          "CLNTW1",
                                          "WADDR1",
                                          "ADDR1",
                                          "ADDN",
                                          "ANSYADR",
                                          "DO_MENTION",
                                          "OSQUEST",
                                          "DOCTYPE",
                                          "STARTPTG",
                                          "PTG50",
                                          "DELGIFT",
                                          "SECTSIZE",
                                          "SECTPOS",
                                          "MATRIX1",
                                          "DATE",
                                          "SHORTDT1",
                                          "WP1",
                                          "\xAA"
                                          "1",
                                          "ANSYB",
                                          "SIGTYPE1",
                                          "COUNT",
                                          "TORV",
                                          "SCOUNT",
                                          "_SPTO1",
                                          "_PTGX",
                                          "PTGCHK",
                                          "SECTION1",
                                          "SECTIOX",
                                          "LAYER1",
                                          "SETSECT",
                                          "AIN1H",
                                          "TRUST",
                                          "ANSIN12",
                                          "INW",
                                          "INH",
                                          "ANSIN51",
                                          "ANSIN28",
                                          "ANSIN14",
                                          "POW",
                                          "ANSIN24",
                                          "ANSIN36A",
                                          "TITLEF1",
                                          "ANSIN13",
                                          "ADDQ1",
                                          "OVERRIDEINFO",
                                          "CHANGE_NAME",
                                          "STOREINFO",
                                          "KILLDATA",
                                          "BLINVNO",
                                          "CHANGETEXT",
                                          "TRUSTCHK",
                                          "1STINSECT",
                                          "INDEX1",
                                          "LIFE",
                                          "CDICHANGE",
                                          "MULTILOOKON",
                                          "MULTILOOKOFF",
                                          "INIT",
                                          "CHARITYS",
                                          "+ANS12",
                                          "*a",
                                          "#b",
                                          "@ANS12",
                                          "^ANS12",
                                          "~ANS12",
                                          "TMPST1",
                                          "A.B",
                                          "ANS.1",
                                          "\xF7"
                                          "ANS12",
                                          "\xA3"
                                          "ANS12",
                                          " ANS12",
                                          ""};
        // Names whose value is new at every read cannot give one answer on two engines.
        const std::vector<std::string_view> newEachTime = {"NEWNUMID", "NewUnique", "RANDOMID", "RANDOMNO"};
        // Adding the texts from the tables themselves means that a row added to either table is
        // tried here without a change to this list. Empty texts are skipped; the list above
        // already holds one empty name.
        for (const std::span<const NameRow> table : {SystemNameTable(), ExtraNameTable()})
            for (const NameRow& row : table)
                if (!row.text.empty() && std::ranges::find(newEachTime, row.text) == newEachTime.end())
                    names.emplace_back(row.text);
        return names;
    }

    // Calls both engines and holds every outcome to one answer.
    void callBoth(const std::string& name, const std::string& op, const std::string& option) {
        // One entry per engine, in the order of engines().
        std::vector<std::string> results;
        std::vector<std::string> calls;
        for (Engine* each : engines()) {
            // AccessStore takes its arguments by reference and may rewrite them. Each engine
            // therefore gets fresh copies; otherwise the second would start from what the first
            // had left.
            std::string n = name;
            std::string o = op;
            std::string p = option;
            results.push_back(each->store().AccessStore(n, o, p));
            // What the three arguments became is part of the outcome, so it is kept as one text
            // and compared along with the result.
            calls.push_back(n + "|" + o + "|" + p);
        }
        const std::string said = "name \"" + name + "\" op \"" + op + "\" option \"" + option + "\"";
        ASSERT_EQ(results[0], results[1]) << said;
        ASSERT_EQ(calls[0], calls[1]) << said;
        const AnswerStore& road = engine().store();
        AnswerStore& order = whole_->store();
        // The names are compared before the values: with ten characters to a cell, equal texts
        // mean equal sizes, so the slot loop below stays within both stores.
        ASSERT_EQ(road.cells().StoreNames(), order.cells().StoreNames()) << said;
        for (int slot = 1; slot <= road.cells().StoreSize(); ++slot)
            ASSERT_EQ(road.cells().Value(slot), order.cells().Value(slot)) << said << " slot " << slot;
        // The positions and flags are compared after each call even when the result agrees. A road
        // that returns the right value but leaves other state behind then fails at the call that
        // caused it, not at some later one.
        ASSERT_EQ(road.SearchStart, order.SearchStart) << said;
        ASSERT_EQ(road.LastFoundPosition, order.LastFoundPosition) << said;
        ASSERT_EQ(road.LastInstance, order.LastInstance) << said;
        ASSERT_EQ(road.LastCellPosition, order.LastCellPosition) << said;
        ASSERT_EQ(road.RouteSuppressed, order.RouteSuppressed) << said;
        ComputedNames& roadNames = engine().store().computedNames();
        // The values left in the computed names are held to the same rule, so a shortcut may not
        // skip an update that the whole order makes.
        ASSERT_EQ(roadNames.ResolvedValue, order.computedNames().ResolvedValue) << said;
        ASSERT_EQ(roadNames.UnderscoreResult, order.computedNames().UnderscoreResult) << said;
    }

    // The engine that takes the whole order. The fixture owns it and makes a new one for each
    // test, so no cells carry over from one state to the next.
    std::unique_ptr<Engine> whole_;
};

// The first row is the baseline, and the others move away from it in edition, product, company
// type, person view, multi-look mode or building. Several rows combine changes, such as edition b5
// with and without the second client, because a guard may depend on more than one of them.
constexpr StoreState states[] = {
    {"the sample edition", "zz", "wq", "", 0, false, false},
    {"the second client served", "zz", "wq", "", 2, false, false},
    {"a name's cells walked", "zz", "wq", "", 0, true, false},
    {"edition a3", "a3", "wq", "", 0, false, false},
    {"edition a3, product ep", "a3", "ep", "", 2, false, false},
    {"a council's product lc", "zz", "lc", "council", 0, false, false},
    {"edition j7", "j7", "wq", "", 0, false, false},
    {"a document being built", "zz", "wq", "", 0, false, true},
    {"names composed of two parts", "b5", "wq", "", 0, false, false},
    {"names composed, the second client served", "b5", "wq", "", 2, false, false},
    {"alternative names composed", "a6", "wq", "", 0, false, false},
    {"client-file details of product bl", "b9", "bl", "", 0, false, false},
    {"client-file details of product co", "c3", "co", "", 0, false, false},
};

// Each state runs on engines of its own, so the states run side by side.
TEST_P(PlainNameRoadTest, TheRoadGivesWhatTheWholeOrderGives) {
    const std::vector<std::string> names = stems();
    // LOOK stands three times in a list of sixteen, so it is drawn more often than any other
    // entry. The small-letter and blank-ended spellings are there because the road must treat a
    // near miss of an op just as the whole order does.
    const std::vector<std::string> ops = {"LOOK",  "LOOK",       "LOOK",      ">Avalue", ">*given_answer", "1",
                                          "",      "POS",        "STORENAME", "PLACE",   "SAID",           "EVER",
                                          "NEVER", "ATLWNO    ", "look",      "look "};
    const std::vector<std::string> options = {"", "ANY", "TellNonFound"};
    const StoreState& state = GetParam();
    // Each state its own fixed sequence of calls.
    const std::string_view what = state.what;
    // Seeding from the letters of the label ties the sequence to the state and not to its place in
    // the table, so adding or moving rows leaves the calls of the other states as they were.
    std::seed_seq seed(what.begin(), what.end());
    std::mt19937 random(seed);
    // The engine's numbers are fixed by the standard but the distribution's are not, so another
    // standard library may draw other calls from the same seed. The comparison does not suffer,
    // because both engines are given strings already drawn.
    auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    {
        // Tests made from a table are numbered by default, so the label is added here to tell
        // which state a failure belongs to.
        SCOPED_TRACE(state.what);
        // The state is set on both engines alike and after SetUp, so the preparation done there
        // ran before these values were in force.
        for (Engine* each : engines()) {
            Session& session = each->session();
            session.CompanyCode = state.edition;
            session.ProductCode = state.product;
            session.CompanyType = state.companyType;
            each->store().PersonView = state.personView;
            each->store().MultiLookMode = state.multiLook;
            each->document().Building = state.building;
        }
        // Nothing is cleared between rounds. Cells written by earlier calls stay, so later calls
        // meet a store that is partly filled, and an error can depend on the calls before it.
        for (int round = 0; round < 2000; ++round) {
            std::string name = names[pick(names.size())];
            // Six of the seven draws alter the name in some way; the seventh leaves it as listed.
            switch (pick(7)) {
                // The length may come out as 0, so the empty name is tried from any stem.
                case 0: name.resize(pick(name.size() + 1)); break;
                case 1: name += std::string(pick(8), ' '); break;
                case 2: name += static_cast<char>(pick(256)); break;
                case 3:
                    // The test for an empty name is needed: pick(0) would ask for a range that
                    // ends below its start, and there would be no character to replace.
                    if (!name.empty()) name[pick(name.size())] = static_cast<char>(pick(256));
                    break;
                case 4: {
                    // Cuts or pads to eight first, so that the two characters of the instance
                    // number fall where a cell name has them.
                    name.resize(8, ' ');
                    // One draw in three uses instance 60000, and the rest use 0 to 39. The small
                    // range makes it likely that a later call meets a cell an earlier one has
                    // written.
                    name += EncodeNumber2(static_cast<int>(pick(3)) == 0 ? 60000 : static_cast<int>(pick(40)));
                    break;
                }
                case 5:
                    // Changes just A to Z, by adding 32, so G (71) becomes g (103). Digits, signs
                    // and bytes above 127 stay as they are, whatever the locale.
                    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
                    break;
                default: break;
            }
            callBoth(name, ops[pick(ops.size())], options[pick(options.size())]);
            // A failed ASSERT inside callBoth leaves that function but not this loop. Stopping
            // here matters because the engines have parted by then, and further rounds would
            // report the results of the first difference.
            if (HasFatalFailure()) return;
        }
    }
}

// Makes one test for each state, so a mismatch ends that state's run and the others still give
// their own result.
INSTANTIATE_TEST_SUITE_P(States, PlainNameRoadTest, ::testing::ValuesIn(states));

}  // namespace
}  // namespace torvaline::testing
