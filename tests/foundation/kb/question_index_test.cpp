#include "foundation/kb/question_index.h"
#include "foundation/text/text.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

std::string n3(int value) { return *EncodeNumber3(value); }

constexpr const char* ThreeQuestions =
    "question ANSIN11\n text \"Sex?\"\n item A Male\n item B Female\n mark \"X1\"\n status -\n"
    "   print 1 9\n cond * ANSIN24 = B\n"
    "question ANSIN12\n text \"Names?\"\n item * \"\"\n status N\n print 9 16\n"
    "question GIFT\n variable *B\n print none\n cond * ANSIN24 = A\n cond & ANSIN11 = B\n";

class QuestionIndexTest : public testing::KbProductTest {
protected:
    void load() {
        engine().questionLocations().LocateQuestion("INIT", 0);
        index().GetAnswerIndexEntry(0, 0, "");
        index().GetPrintQuestionFlag("INIT", 0);
    }
    QuestionIndex& index() { return engine().questionIndex(); }
};

TEST_F(QuestionIndexTest, EntriesGiveTheirPartsAndNothingPastTheEnd) {
    build("zzDATA.wqB", {{"zz.qst", ThreeQuestions}});
    load();
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 1, ""), n3(0));
    EXPECT_EQ(DecodeNumber3(index().GetAnswerIndexEntry(2, 1, "")), 3 + 4 + 3 + 13 + 3 + 15 + 3);
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 2, ""), "ANSIN11 ");
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 3, ""), "X1");
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 4, ""), "-");
    EXPECT_EQ(index().GetAnswerIndexEntry(2, 4, ""), "N");
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 6, ""), "");
    // Entry 4 is the closing entry (the end of the last record); entry 5 does not exist.
    EXPECT_EQ(index().GetAnswerIndexEntry(4, 2, ""), "        ");
    EXPECT_EQ(index().GetAnswerIndexEntry(5, 1, ""), "");
    EXPECT_EQ(DecodeNumber3(index().GetAnswerIndexEntry(5, 1, "")), 0);
    EXPECT_EQ(index().GetAnswerIndexEntry(-1, 1, ""), "");
    // With no question table to derive from, a derived marker comes back as it is.
    EXPECT_EQ(index().GetAnswerIndexEntry(3, 2, ""), "*B      ");
}

TEST_F(QuestionIndexTest, DerivedMarkersTakeTheBaseOfTheNearestEarlierCompanionEntry) {
    build("zzDATA.wqB", {{"zz.qst",
                          "question A\n variable *a\nquestion B\n variable *B\n"
                          "question C\n variable \"#X7\"\n"}});
    load();
    // Side entries of the questions to ask: position 2 derives from ANSIN12, the rest from nothing.
    Session& session = engine().session();
    AccessQuestionTable(engine(), 100, "");
    SetMid(engine().flow().QuestionExtras, 16 + 1, "*B      ANSIN12 ");
    session.CurrentQuestion = 4;
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 2, ""), "ANSIN12 ");
    EXPECT_EQ(index().GetAnswerIndexEntry(2, 2, ""), "ANSIN1B ");
    EXPECT_EQ(index().GetAnswerIndexEntry(3, 2, ""), "ANSIN1X7");
    EXPECT_EQ(session.CurrentQuestion, 4);
    // Nothing at or before the current question derives: the marker as it stands.
    session.CurrentQuestion = 1;
    EXPECT_EQ(index().GetAnswerIndexEntry(2, 2, ""), "*B      ");
    EXPECT_EQ(session.CurrentQuestion, 1);
}

TEST_F(QuestionIndexTest, VariableSearchAcceptsOnlyHitsAtTheVariable) {
    // Entry 1: offset "ABC", variable "DEFGHIJK", field "Q1", flag "-"; entry 2's variable
    // is "ABCDEFGH", which also occurs across entry 1's offset and variable.
    build("zzDATA.wqB", {{"zzindex2.bin", "ABCDEFGHIJKQ1-" + n3(0) + "ABCDEFGHR2-" + n3(0) + "K-ZZZZZZS3 "}});
    load();
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "ABCDEFGH"), "R");
    EXPECT_EQ(index().GetAnswerIndexEntry(99, 5, "DEFG"), "Q");  // a beginning of the variable
    // "K-" also ends entry 1's variable and field.
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "K-ZZ"), "S");
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "Q1-"), "");  // not at a variable
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "NOTHERE"), "");
    // Part 5 does not reload the index.
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 2, ""), "DEFGHIJK");
}

TEST_F(QuestionIndexTest, VariableSearchOfWholeVariablesTakesTheFirstEntry) {
    // "VARONE" twice (fields "P1" and "Q3"), and a last entry cut short after its variable.
    build("zzDATA.wqB",
          {{"zzindex2.bin", "ABCVARONE  P1-" + n3(0) + "VARTWO  R2-" + n3(0) + "VARONE  Q3-" + n3(0) + "VARLAST "}});
    load();
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "VARONE  "), "P");
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "VARTWO  "), "R");
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "VARLAST "), "");            // no field after it
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "P1-" + n3(0) + "VA"), "");  // across entries only
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "VARONE  Q"), "Q");          // longer than a variable
}

TEST_F(QuestionIndexTest, ConditionTextsAreReadByRange) {
    build("zzDATA.wqB", {{"zz.qst", ThreeQuestions}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    load();
    EXPECT_EQ(index().ReadKbConditionText(0, 18), "*ANSIN24 =B       ");
    EXPECT_EQ(index().ReadKbConditionText(18, 54), "*ANSIN24 =A       &ANSIN11 =B       ");
    EXPECT_EQ(index().ReadKbConditionText(50, 99), "    ");  // cut at the member's end

    // Empty ranges never touch the data file: while reloading every search would read its
    // directory.
    engine().session().PendingAction = "Reloading";
    const int reads = engine().kbFile().DirectoryReads;
    EXPECT_EQ(index().ReadKbConditionText(0, 0), "");
    EXPECT_EQ(index().ReadKbConditionText(10, 10), "");
    EXPECT_EQ(index().ReadKbConditionText(-3, -1), "");
    EXPECT_EQ(engine().kbFile().DirectoryReads, reads);
    engine().session().PendingAction.clear();

    // A product without a cond member gives an empty condition, not the last one read.
    engine().session().ProductCode = "cq";
    EXPECT_EQ(index().ReadKbConditionText(0, 18), "");
}

TEST_F(QuestionIndexTest, PrintFlagsFollowTheTableFromQuestionTwo) {
    build("zzDATA.wqB", {{"zz.qst", ThreeQuestions}});
    // The "cq" product has the same locations and no print flags.
    build("zzDATA.cqB", {{"zzindex1.bin", n3(0) + "ANSIN11 " + n3(0) + "ANSIN12 " + n3(0)}});
    load();
    // Question 1 reads every flag set, whatever its entry says.
    for (const int flag : {1, 2, 9, 56}) EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN11", flag), 1) << flag;
    // Question 2: flags 9 and 16, the lowest and highest bits of its second byte.
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 9), 1);
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 16), 1);
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 1), 0);
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 10), 0);
    EXPECT_EQ(index().GetPrintQuestionFlag("GIFT", 9), 0);
    // A label not in the location index reads every flag set.
    EXPECT_EQ(index().GetPrintQuestionFlag("NOWHERE", 3), 1);
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 0), 0);
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 57), 0);

    // Another product's empty table leaves nothing of this one's: every flag reads set.
    engine().session().ProductCode = "cq";
    load();
    EXPECT_EQ(index().GetPrintQuestionFlag("ANSIN12", 1), 1);
}

TEST_F(QuestionIndexTest, AProductWithoutTheIndexAnswersNothing) {
    build("zzDATA.wqB", {{"zz.qst", ThreeQuestions}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    load();
    ASSERT_EQ(index().GetAnswerIndexEntry(1, 2, ""), "ANSIN11 ");
    engine().session().ProductCode = "cq";
    load();
    EXPECT_EQ(index().GetAnswerIndexEntry(1, 2, ""), "");
    EXPECT_EQ(index().GetAnswerIndexEntry(0, 5, "ANSIN11"), "");
}

}  // namespace
}  // namespace torvaline
