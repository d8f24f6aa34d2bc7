#include "questionnaire/flow/question_table.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class QuestionTableTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AccessQuestionTable(engine(), 100, "");  // an empty table of full length
    }
    QuestionFlow& flow() { return engine().flow(); }
    Session& session() { return engine().session(); }
    std::string table(int mode, const std::string& find = {}) { return AccessQuestionTable(engine(), mode, find); }

    static std::string slot(int n) { return *EncodeNumber3(n); }
    // Entry k: slot, label, count id and status letter; extras: return label and derived name.
    void entry(int k, int slotNumber, const std::string& label, int countId = 0, char status = '?') {
        SetMid(flow().QuestionEntries, (k - 1) * 14 + 1,
               slot(slotNumber) + Left(label + Space(8), 8) + EncodeNumber2(countId) + std::string(1, status));
    }
    void extras(int k, const std::string& text) { SetMid(flow().QuestionExtras, (k - 1) * 16 + 1, text); }
    std::string at(int mode, int position, const std::string& find = {}) {
        const int saved = session().CurrentQuestion;
        session().CurrentQuestion = position;
        std::string result = table(mode, find);
        session().CurrentQuestion = saved;
        return result;
    }
};

TEST_F(QuestionTableTest, AnEmptyTableHasItsFullLengthOfNulEntriesAndBlankExtras) {
    EXPECT_EQ(flow().QuestionEntries, std::string(600 * 14, '\0'));
    EXPECT_EQ(flow().QuestionExtras, std::string(600 * 16, ' '));
    EXPECT_EQ(session().QuestionCount, 0);

    session().CompanyCode = "a3";
    table(100);
    EXPECT_EQ(flow().QuestionEntries.size(), 1000u * 14) << "editions with long questionnaires hold 1000";
    session().CompanyCode = "zz";
    session().CompanyType = "council";
    table(100);
    EXPECT_EQ(flow().QuestionCapacity, 1000);
}

TEST_F(QuestionTableTest, FieldModesReadTheCurrentEntry) {
    entry(2, 70, "ANSIN12", 410, 'B');
    extras(2, "RET1    ANSIN12a");
    EXPECT_EQ(at(1, 2), "ANSIN12 ");
    EXPECT_EQ(at(2, 2), slot(70));
    EXPECT_EQ(at(3, 2), "B");
    EXPECT_EQ(at(7, 2), EncodeNumber2(410));
    EXPECT_EQ(at(12, 2), "RET1    ");
    EXPECT_EQ(at(13, 2), "ANSIN12a");
    EXPECT_EQ(table(9, EncodeNumber2(2)), EncodeNumber2(410));
    EXPECT_EQ(at(1, 601), "") << "beyond the table's end reads empty";
}

TEST_F(QuestionTableTest, APositionBelowOneReadsNothingAndWarnsOnlyInTestingMode) {
    entry(1, 5, "FIRST");
    for (const int mode : {1, 2, 3, 7, 12, 13}) EXPECT_EQ(at(mode, 0), "") << mode;
    EXPECT_EQ(table(9, EncodeNumber2(0)), "");
    EXPECT_EQ(table(14, "0"), "");
    EXPECT_TRUE(engine().headlessUi()->shown.empty());

    engine().session().TestingMode = true;
    session().CurrentQuestion = 0;
    table(1);
    ASSERT_EQ(engine().headlessUi()->shown.size(), 1u);
    EXPECT_EQ(engine().headlessUi()->shown[0].title, "Build Error");
    EXPECT_TRUE(engine().headlessUi()->shown[0].prompt.starts_with("Error reviewing questions @ 0\r\ndetails: "));
}

TEST_F(QuestionTableTest, ModeFourTakesTheLetterOfTheLastCommittedOption) {
    entry(3, 9, "ANSIN24");
    engine().page().StatusOrdinal = 3;
    at(4, 3);
    EXPECT_EQ(at(3, 3), "C");
}

TEST_F(QuestionTableTest, SlotSearchesFindTheFirstEntryWithinTheirRange) {
    entry(1, 7, "ONE");
    entry(2, 8, "TWO");
    entry(3, 7, "THREE");
    session().QuestionCount = 3;

    EXPECT_EQ(table(8, slot(7)), "1") << "the first of two";
    EXPECT_EQ(table(8, slot(9)), "0");
    EXPECT_EQ(table(11, slot(8)), "1");
    EXPECT_EQ(table(11, slot(9)), "0");
    EXPECT_EQ(at(10, 3, slot(8)), EncodeNumber2(2));
    EXPECT_EQ(at(10, 3, slot(9)), EncodeNumber2(0));
    flow().LocatingQuestion = 1;
    EXPECT_EQ(at(10, 2, slot(8)), EncodeNumber2(0)) << "one earlier while a location is tested";
}

TEST_F(QuestionTableTest, TheRouteFilterCountsTheQuestionsBeforeItsLimit) {
    entry(1, 7, "ONE");
    entry(2, 8, "PRTWO");
    struct Case {
        int current;
        int locating;
        int storeOffset;
        const char* slotMode6;
        const char* slotMode16;
    };
    // Slot 8 is the second question.
    const Case cases[] = {{2, 0, 0, "1", "1"}, {2, 1, 0, "0", "0"}, {3, 1, 0, "1", "1"},
                          {3, 0, 1, "1", "1"}, {2, 0, 1, "0", "0"}, {0, 0, 0, "0", "0"}};
    for (const Case& c : cases) {
        flow().LocatingQuestion = c.locating;
        flow().StoreStepOffset = c.storeOffset;
        EXPECT_EQ(at(6, c.current, slot(8)), c.slotMode6) << c.current << " " << c.locating << " " << c.storeOffset;
        EXPECT_EQ(at(16, c.current, slot(8)), c.slotMode16);
    }
    flow().LocatingQuestion = 0;
    flow().StoreStepOffset = 0;
    session().CompanyCode = "a9";
    flow().OutstandingCountActive = true;
    EXPECT_EQ(at(6, 3, slot(8)), "0") << "edition a9 hides \"PR\" questions while outstanding ones are counted";
    EXPECT_EQ(at(16, 3, slot(8)), "1");
    EXPECT_EQ(at(6, 3, slot(7)), "1");
}

TEST_F(QuestionTableTest, ModeFourteenClearsTheAnswerOfAPosition) {
    std::string name = "ANSIN12";
    std::string value = ">*John";
    std::string none;
    const std::string slotCode = engine().store().AccessStore(name, value, none);
    SetMid(flow().QuestionEntries, 1, slotCode + "ANSIN12 " + EncodeNumber2(0) + "*");
    EXPECT_EQ(table(14, "1"), "OK");
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), "");
}

TEST_F(QuestionTableTest, ModeFifteenFindsUf17AmongTheQuestionsAskedBefore) {
    entry(1, 1, "UF17");
    EXPECT_EQ(at(15, 5), "0") << "the first entry gives v = 0";
    FillQuestionTable(engine());
    entry(3, 1, "UF17");
    EXPECT_EQ(at(15, 5), "1");
    EXPECT_EQ(at(15, 2), "0") << "after the current entry";
}

TEST_F(QuestionTableTest, ModeTwentySevenLooksAtTheThreeQuestionsAfterEachMatch) {
    testing::UseProduct(engine(), "zz", "tq");
    testing::BuildKbDataFile(home() / "data", "zzDATA.tqB",
                             {{"zz.qst", "question PLAIN\nquestion MARKED\nrelationship\n"}});
    engine().questionLocations().LocateQuestion("INIT", 0);
    engine().questionDefaults().GetDefaultRelationship(0, 0);

    entry(1, 4, "A");
    entry(2, 5, "PLAIN");
    entry(3, 5, "MARKED");
    EXPECT_EQ(at(27, 9, slot(4)), "1") << "the second question after the match is marked";
    EXPECT_EQ(at(27, 0, slot(4)), "0");

    entry(3, 5, "PLAIN");
    entry(4, 5, "PLAIN");
    entry(5, 4, "B");
    entry(6, 5, "MARKED");
    EXPECT_EQ(at(27, 9, slot(4)), "1") << "the next entry with the slot is tried";
    EXPECT_EQ(at(27, 4, slot(4)), "0") << "the second match lies beyond the limit";
    EXPECT_EQ(engine().session().CurrentQuestion, 0);
}

TEST_F(QuestionTableTest, ModeTwentySixNeedsASonOrDaughterAfterTheMatch) {
    std::string none;
    auto write = [&](std::string name, std::string value) { return engine().store().AccessStore(name, value, none); };
    const std::string child = write("_G103", ">*Ann");
    const std::string relation = write("_G104", ">*Daughter");
    SetMid(flow().QuestionEntries, 1, child + "_G103   " + EncodeNumber2(0) + "*");
    SetMid(flow().QuestionEntries, 15, relation + "_G104   " + EncodeNumber2(0) + "*");
    EXPECT_EQ(at(26, 3, child), "1");
    write("_G104", ">*Niece");
    EXPECT_EQ(at(26, 3, child), "0");
}

TEST_F(QuestionTableTest, SavedTextsComeBackUnchanged) {
    std::string entries = std::string(14, '\0') +
                          "\x01\x02\r"
                          "LABEL   " +
                          std::string(2, '\0') + "A";
    EXPECT_EQ(table(97, entries), "");
    EXPECT_EQ(table(98), entries);
    EXPECT_EQ(table(95, "extras"), "");
    EXPECT_EQ(table(96), "extras");
}

TEST_F(QuestionTableTest, UnlistedModesRebuild) {
    flow().QuestionEntries.clear();
    EXPECT_EQ(table(5), "") << "a rebuild mode on an empty table only fills it";
    EXPECT_EQ(flow().QuestionEntries.size(), 600u * 14);
    flow().SectionStartQuestion = 0;
    EXPECT_EQ(table(0), "") << "nothing to rebuild";
}

}  // namespace
}  // namespace torvaline
