// The client, capacity, children, guardians, executors and funeral sections on small will data.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/online_sections.h"
#include "exchange/import/online_will_fixture.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {
namespace {

using testing::OnlineWillTest;
using testing::WillField;

class PersonSectionsTest : public OnlineWillTest {
protected:
    // Loading replaces the document and then all sections run, so a test sees their combined
    // effect on the store, defaults included.
    void runAll(const std::vector<WillField>& fields) {
        load(fields);
        import().ImportAllSections();
    }
    // A member record pointing at a person with a name, gender and relationship.
    static std::vector<WillField> member(const std::string& path, const std::string& person, const std::string& name,
                                         const std::string& gender = "", const std::string& relationship = "") {
        // Two steps lead from a member to a name: the member's record holds the person id, and the
        // details are under that id with "0000" appended. For "Person02" they are in
        // "Person020000". Gender and relationship are written as empty elements when not given,
        // not left out.
        return {{path, "qyPSNPersonID", person},
                {person + "0000", "qyPSNName1", name},
                {person + "0000", "qyPSNGender1", gender},
                {person + "0000", "qyPSNRelationshp", relationship}};
    }
    static void add(std::vector<WillField>& to, const std::vector<WillField>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
};

TEST_F(PersonSectionsTest, AnEmptyDocumentWritesOnlyTheDefaults) {
    runAll({});
    EXPECT_EQ(value("TITLEF1"), "D");
    EXPECT_EQ(value("NEXTSET1"), "B");
    EXPECT_EQ(value("ANSE13X"), "B");
    EXPECT_EQ(value("ANSE3"), "B");
    for (const char* code : {"ANSE32", "ANSE32A", "ANSE32B", "ANSE32B1", "ANSE32C", "ANSE32C1"})
        EXPECT_EQ(value(code), "B") << code;
    // These codes are checked with raw(), which gives an empty string for a cell that does not
    // exist. value() would also turn a stored "> " into an empty string and so could not tell an
    // empty text from no answer.
    for (const char* code : {"ANSE5", "ANSIN11", "ANSIN24", "ANSIN24A", "ANSIN25", "G101C", "ANSG1", "ANSFU1"})
        EXPECT_EQ(raw(code), "") << code;
    EXPECT_TRUE(import().Notes().empty());
}

TEST_F(PersonSectionsTest, TheClientsDetailsByTheirCodeTables) {
    struct Case {
        std::string title, gender, status;
        std::string titleLetter, otherTitle, statusMan, statusWoman;
    };
    // Titles are matched with their letter case: "Mr" leaves TITLEF1 empty, while "mr" is taken
    // for an unlisted title, giving D with the text itself in ANSIN13. The status goes to the
    // man's or the woman's code by gender; with no gender, or with the unlisted status "Q",
    // neither is written.
    const Case cases[] = {
        {"Mr", "M", "M", "", "", "B", ""}, {"Mrs.", "F", "W", "A", "", "", "C"}, {"mr", "M", "P", "D", "mr", "D", ""},
        {"Ms", "", "W", "C", "", "", ""},  {"Dr", "F", "Q", "D", "Dr", "", ""},
    };
    for (const Case& c : cases) {
        // The rows share one engine. Without emptying the store, an answer from the row before,
        // such as the man's status of "Mr", would still be there when the next row expects none.
        engine().store().cells().FreeAll();
        runAll({{"Person010000", "qyPSNName1", "John&nbsp;Paul&nbsp;Smith"},
                {"Person010000", "qyPSNTitle", c.title},
                {"Person010000", "qyPSNGender1", c.gender},
                {"Person010000", "qyPSNStatus", c.status},
                {"Person010000", "qyPSNAddResLine5", "Cardiff"},
                {"Person010000", "qyPSNAddResLine6", c.title == "Mr" ? "Wales" : ""},
                {"qyWILCap", "qyWILCapConfirm", c.title == "Mr" ? "Y" : "y"}});
        EXPECT_EQ(value("ANSIN12"), "John Paul Smith");
        EXPECT_EQ(value("TITLEF1"), c.titleLetter) << c.title;
        EXPECT_EQ(value("ANSIN13"), c.otherTitle) << c.title;
        EXPECT_EQ(value("ANSIN24A"), c.statusMan) << c.title;
        EXPECT_EQ(value("ANSIN24"), c.statusWoman) << c.title;
        EXPECT_EQ(value("ADDE"), c.title == "Mr" ? "Cardiff Wales" : "Cardiff");
        // The confirmation is compared with its letter case too: "Y" gives A, but "y" gives B, the
        // same as no confirmation.
        EXPECT_EQ(value("NEXTSET1"), c.title == "Mr" ? "A" : "B");
    }
}

TEST_F(PersonSectionsTest, EditionA1SplitsTheNamesAndRunsNewRefWhateverTheNames) {
    engine().session().CompanyCode = "a1";
    // The last word becomes the surname and the rest the forenames. A single word counts as a
    // forename, so "Rowan" has an empty surname.
    for (const auto& [name, forenames, surname] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"John&nbsp;Paul&nbsp;Smith", "John Paul", "Smith"}, {"Rowan", "Rowan", ""}}) {
        // Both settings go back to 0 in each round, so the 1 expected below must come from this
        // round's import and not from the one before.
        engine().scripts().Settings.SaveAsRequired = 0;
        engine().scripts().Settings.WebSessionFlag = 0;
        load({{"Person010000", "qyPSNName1", name}});
        ImportClientDetails(import());
        EXPECT_EQ(value("GNAMES"), forenames);
        // The store is not emptied between the rounds, so the second one also shows that the
        // "Smith" of the first does not stay behind when the surname is empty.
        EXPECT_EQ(value("SURNAME"), surname);
        EXPECT_EQ(raw("ANSIN12"), "");
        EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 1);
        EXPECT_EQ(engine().scripts().Settings.WebSessionFlag, 1);
    }
}

TEST_F(PersonSectionsTest, ChildrenOfGroupThreeStepByTheQuestionsPerPage) {
    // The step is the distance between the instances of neighbouring entries. With 10, the
    // children of group three are at 6800 and 6810, while group one starts at 7200 and uses codes
    // of its own.
    engine().session().InstanceStep = 10;
    std::vector<WillField> will{{"qyCH030000", "qyWILCHCount", "2 children"}, {"qyCH010000", "qyWILCHCount", "1"}};
    add(will, member("qyCH03010000", "Person02", "Anna&nbsp;&nbsp;Smith", "F"));
    add(will, member("qyCH03020000", "Person03", "Ben Smith", "M"));
    add(will, member("qyCH01010000", "Person04", "Cara Smith", "X"));
    will.push_back({"Person020000", "qyPSNYearOfBirth", "1990"});
    will.push_back({"Person020000", "qyPSNChildStatus", "S"});
    // Neither this status nor the gender "X" of the same person is a known code. Both answers must
    // stay unwritten, while the year of birth of that person is still imported.
    will.push_back({"Person040000", "qyPSNChildStatus", "X"});
    will.push_back({"Person040000", "qyPSNYearOfBirth", "2001"});
    runAll(will);
    EXPECT_EQ(value("G101C"), "A");
    EXPECT_EQ(value("ANSG100"), "A");
    EXPECT_EQ(value("_G103", 6800), "Anna Smith");
    EXPECT_EQ(value("_G104", 6800), "B");
    EXPECT_EQ(value("_G105", 6800), "1990");
    EXPECT_EQ(value("_G105C", 6800), "C");
    // The first entry has no _COUNT and the second has "A" there, so the cell belongs to the entry
    // that follows another one.
    EXPECT_EQ(raw("_COUNT", 6800), "");
    EXPECT_EQ(value("_G103", 6810), "Ben Smith");
    EXPECT_EQ(value("_COUNT", 6810), "A");
    EXPECT_EQ(value("_G108", 7200), "Cara Smith");
    EXPECT_EQ(value("_G111", 7200), "2001");
    EXPECT_EQ(raw("_G110", 7200), "");
    EXPECT_EQ(raw("_G111D", 7200), "");
}

TEST_F(PersonSectionsTest, ACountPastTheGroupsInstancesIsCutAndNoted) {
    std::vector<WillField> will{{"qyCH030000", "qyWILCHCount", "999"}};
    const int step = import().Step();
    // Group three has the 400 instances from 6800 up to group one's start at 7200. With a step of
    // 10 that is 40 children, the last at 6800 + 39 * 10 = 7190; a 41st would land on 7200.
    const int limit = 400 / step;
    // One child more than fits is put into the document, so that its absence from the store shows
    // the cut and not merely missing data.
    for (int k = 1; k <= limit + 1; ++k)
        add(will, member("qyCH03" + TwoDigits(k) + "0000", "Person" + TwoDigits(k + 10), "Child " + std::to_string(k)));
    runAll(will);
    EXPECT_EQ(value("_G103", 6800 + (limit - 1) * step), "Child " + std::to_string(limit));
    // The next child would be group 1's first entry.
    EXPECT_EQ(raw("_G103", 7200), "");
    EXPECT_EQ(raw("_G108", 7200), "");
    // The cut gives a single note, which names the count asked for. The same import also brings up
    // a box for the user.
    ASSERT_EQ(import().Notes().size(), 1u);
    EXPECT_NE(import().Notes()[0].find("999"), std::string::npos);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Please Note");
}

TEST_F(PersonSectionsTest, GuardiansAndTheChildrenOfGroupFive) {
    struct Case {
        int guardians;
        std::string appointed, substitutes;
        std::string count;  // ANSG13
        bool third, fourth;
    };
    // ANSG13 is A for one guardian and B for more. The third and fourth have places of their own,
    // filled when the count reaches them. The last row has guardians, substitutes and children in
    // its document but no "Y" for the appointment, and that alone keeps them all out of the store.
    const Case cases[] = {{1, "Y", "N", "A", false, false},
                          {3, "Y", "N", "B", true, false},
                          {5, "Y", "Y", "B", true, true},
                          {3, "", "Y", "", false, false}};
    for (const Case& c : cases) {
        engine().store().cells().FreeAll();
        std::vector<WillField> will{{"qyGU010000", "qyWILGuaOpt", c.appointed},
                                    {"qyGU010000", "qyWILGuaRefOpt", "B"},
                                    {"qyGU010000", "qyWILGuaSubRqd", c.substitutes},
                                    {"qyGU010000", "qyWILGUCount", std::to_string(c.guardians)},
                                    {"qyGU020000", "qyWILGUCount", "1"},
                                    {"qyCH050000", "qyWILCHCount", "6"}};
        for (int k = 1; k <= c.guardians; ++k)
            add(will, member("qyGU01" + TwoDigits(k) + "0000", "Person" + TwoDigits(20 + k),
                             "Guardian " + std::to_string(k), "", "friend"));
        add(will, member("qyGU02010000", "Person30", "Sub Guardian"));
        for (int k = 1; k <= 6; ++k)
            add(will,
                member("qyCH05" + TwoDigits(k) + "0000", "Person" + TwoDigits(40 + k), "Young " + std::to_string(k),
                       k == 2   ? "F"
                       : k == 3 ? ""
                                : "M"));
        runAll(will);
        EXPECT_EQ(value("ANSG13"), c.count) << c.guardians;
        // The children of group five belong to the guardians' section: they must not show up in
        // the repeating groups used for groups three and one.
        EXPECT_EQ(raw("G101C"), "");
        EXPECT_EQ(raw("_G103", 6800), "");
        if (c.appointed != "Y") {
            EXPECT_EQ(raw("ANSG1"), "");
            EXPECT_EQ(raw("ANSG141A"), "");
            EXPECT_EQ(raw("ANSG7"), "");
            continue;
        }
        EXPECT_EQ(value("ANSG1415"), "Guardian 1");
        EXPECT_EQ(value("ANSG17"), "friend");
        EXPECT_EQ(value("ANSG20D"), c.third ? "Guardian 3" : "");
        EXPECT_EQ(value("ANSG20J"), c.fourth ? "Guardian 4" : "");
        // The substitute's record is in the document in every row, so it is the "Y" of the request
        // that decides whether the name is imported.
        EXPECT_EQ(value("ANSG141A"), c.substitutes == "Y" ? "Sub Guardian" : "");
        EXPECT_EQ(value("ANSG13A"), c.substitutes == "Y" ? "A" : "");
        EXPECT_EQ(value("ANSG7"), "Young 1");
        EXPECT_EQ(value("ANSG7A"), "son");
        EXPECT_EQ(value("ANSG8A"), "daughter");
        EXPECT_EQ(value("ANSG9"), "Young 3");
        // The third child has no gender, so the word "son" or "daughter" cannot be chosen: the
        // name is written and the relationship is not.
        EXPECT_EQ(raw("ANSG9A"), "");
        EXPECT_EQ(value("ANSG11"), "Young 5");
    }
}

TEST_F(PersonSectionsTest, ExecutorScenarios) {
    struct Case {
        std::string scenario;
        int count;
        std::vector<std::pair<std::string, std::string>> expected;  // code, value ("" unwritten)
    };
    // The scenario decides which member is the first to be named. In B and D it is Member 2, in E
    // it is Member 3, so E with a count of 4 fills EX1ST and EX2ND and leaves EX3RD empty. A
    // writes the company and no member, though two are in the document. G stops after Member 3
    // although its count is 5.
    const Case cases[] = {
        {"A",
         2,
         {{"ANSE5", "B"},
          {"ANSE67B", "B"},
          {"ANSE71", "E"},
          {"ANSE71A", "Another Trust Company"},
          {"EX1F", ""},
          {"EX1M", ""}}},
        {"B",
         2,
         {{"ANSE5", "A"}, {"ANSE3", "A"}, {"ANSE6", "B"}, {"EX1F", "Member 2"}, {"ANSE11", ""}, {"ANSE12", "rel 2"}}},
        {"D",
         6,
         {{"ANSE5", "A"},
          {"ANSE13X", "A"},
          {"EXAD", "Member 2"},
          {"EX1AD", "Member 2"},
          {"EX1ST", "Member 2"},
          {"EX2ND", "Member 3"},
          {"EX3RD", "Member 4"},
          {"EX4TH", "Member 5"},
          {"ANSE6", "H"}}},
        {"E", 4, {{"ANSE5", "C"}, {"ANSE74", "B"}, {"EX1ST", "Member 3"}, {"EX2ND", "Member 4"}, {"EX3RD", ""}}},
        {"G", 5, {{"ANSE5", "C"}, {"EXAD", "Member 2"}, {"EX2ND", "Member 3"}, {"ANSE74", "B"}, {"EX3RD", ""}}},
    };
    for (const Case& c : cases) {
        engine().store().cells().FreeAll();
        // The company's name is in the record "qyEX01", without the "0000" that the other records
        // of the section carry.
        std::vector<WillField> will{{"qyEX010000", "qyWILExeScenario", c.scenario},
                                    {"qyEX010000", "qyWILExecCorpSol", "C"},
                                    {"qyEX01", "qyWILExecCorp", "Another Trust Company"},
                                    {"qyEX010000", "qyWILEXCount", std::to_string(c.count)},
                                    {"qyEX010000", "qyWILExeSubRqd", "N"},
                                    {"qyEX020000", "qyWILEXCount", "2"}};
        // Member 2 is the one woman, so that scenario B must write her to EX1F and her
        // relationship to ANSE12, leaving ANSE11 empty.
        for (int k = 1; k <= c.count; ++k)
            add(will, member("qyEX01" + TwoDigits(k) + "0000", "Person" + TwoDigits(k), "Member " + std::to_string(k),
                             k == 2 ? "F" : "M", "rel " + std::to_string(k)));
        add(will, member("qyEX02020000", "Person40", "Substitute"));
        runAll(will);
        for (const auto& [code, expected] : c.expected) EXPECT_EQ(value(code), expected) << c.scenario << " " << code;
        // With "N" for substitutes the defaults stay, and the substitute waiting in the document
        // is not read.
        EXPECT_EQ(value("ANSE32C1"), "B") << c.scenario;
        EXPECT_EQ(raw("EXS1M"), "") << c.scenario;
        EXPECT_EQ(raw("ANSE33A"), "") << c.scenario;
    }
}

TEST_F(PersonSectionsTest, ACorporateExecutorOfTheKnowledgeBasesListIsNamedByItsLetter) {
    runAll({{"qyEX010000", "qyWILExeScenario", "A"},
            {"qyEX010000", "qyWILExecCorpSol", "C"},
            {"qyEX01", "qyWILExecCorp", "NORTHGATE Bank Trustees"},
            {"qyEX010000", "qyWILExeSubRqd", "Y"},
            {"qyEX020000", "qyWILExeScenario", "B"},
            {"qyEX020000", "qyWILEXCount", "2"},
            {"qyEX02020000", "qyPSNPersonID", "Person09"},
            {"Person090000", "qyPSNName1", "Sam Sub"},
            {"Person090000", "qyPSNGender1", "M"}});
    // A company on the list gives its letter and leaves the text answer ANSE71A empty. An unlisted
    // one gives E and its name as text, as in the executor scenarios.
    EXPECT_EQ(value("ANSE71"), "B");
    EXPECT_EQ(raw("ANSE71A"), "");
    EXPECT_EQ(value("ANSE66"), "A");
    EXPECT_EQ(value("ANSE33A"), "A");
    EXPECT_EQ(value("ANSE33D"), "A");
    EXPECT_EQ(value("ANSE34"), "A");
    // As with the executors, scenario B names the second member, here the one substitute in the
    // document; being a man, he goes to EXS1M.
    EXPECT_EQ(value("EXS1M"), "Sam Sub");
    // In an empty document this default is "B"; once substitutes are asked for it is not written.
    EXPECT_EQ(raw("ANSE32C"), "");
}

TEST_F(PersonSectionsTest, FuneralWishes) {
    // The request for funeral wishes must stay the first entry: the second half of the test
    // changes it by its index.
    std::vector<WillField> will{{"qyFU010000", "qyWILFunReq", "Y"},       {"qyFU010000", "qyWILFunMedPurp", "Y"},
                                {"qyFU010000", "qyWILFunUseType", "T"},   {"qyFU010000", "qyWILFunExtent", "W"},
                                {"qyFU010000", "qyWILFunExcept", "eyes"}, {"qyFU010000", "qyWILFunDirect", "Y"},
                                {"qyFU010000", "qyWILFunDirOpt", "C"},    {"qyFU010000", "qyWILFunAshesOpt", "X"},
                                {"qyFU010000", "qyWILFunFlwOpt", "Y"},    {"qyFU010000", "qyWILMGCount", "4"}};
    for (int k = 1; k <= 4; ++k)
        add(will, member("qyFU01" + TwoDigits(k) + "0000", "Person" + TwoDigits(50 + k),
                         k == 2 ? "" : "Mourner " + std::to_string(k)));
    runAll(will);
    EXPECT_EQ(value("ANSFU1"), "A");
    EXPECT_EQ(value("ANSFU2"), "B");
    EXPECT_EQ(value("ANSFU3"), "D");
    EXPECT_EQ(value("ANSFU3B"), "eyes");
    EXPECT_EQ(value("ANSFU5"), "A");
    EXPECT_EQ(raw("ANSFU10"), "");
    EXPECT_EQ(value("ANSFU21"), "A");
    EXPECT_EQ(value("ANSFU25"), "Mourner 1");
    // The second mourner has no name, so both cells of that place stay empty. The third keeps the
    // place of its own, with "Y" in ANSFU28 and the name in ANSFU29, and does not move up.
    EXPECT_EQ(raw("ANSFU26"), "");
    EXPECT_EQ(raw("ANSFU27"), "");
    EXPECT_EQ(value("ANSFU28"), "Y");
    EXPECT_EQ(value("ANSFU29"), "Mourner 3");
    for (const char* unwritten : {"ANSFU25B", "ANSFU27B", "ANSFU29B"}) EXPECT_EQ(raw(unwritten), "") << unwritten;

    engine().store().cells().FreeAll();
    // With "N" here nothing of the section is written, although all the other wishes and the
    // mourners are still in the document.
    will[0].value = "N";
    runAll(will);
    EXPECT_EQ(raw("ANSFU1"), "");
    EXPECT_EQ(raw("ANSFU25"), "");
}

}  // namespace
}  // namespace torvaline
