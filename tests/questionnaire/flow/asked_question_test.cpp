/*
 * Checks how a question that is asked gets its count number, its status letter and its stored
 * answer. Most tests load question definitions, write answers to the store, call rebuild() to make
 * the question table from them, and then read the table and the store back. The definitions have
 * to be loaded before the rebuild, and an answer changed later shows in the table only after
 * another one. The count rules are tested apart from this, by direct calls with an edition and a
 * product set.
 */
#include "questionnaire/flow/asked_question.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/kb/question_defaults.h"
#include "questionnaire/flow/flow_fixture.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

using Labels = std::vector<std::string>;

class AskedQuestionTest : public testing::FlowTest {};

// One call of AskedCountId with its result. Rows that name no edition or product run with "zz" and
// "tq", so a row that names them shows a rule that depends on them.
struct CountCase {
    const char* variable;
    std::int32_t count;
    std::int32_t expected;
    const char* edition = "zz";
    const char* product = "tq";
};

// Section numbers start from the set that holds the count: 4410 lies in the set at 4000, and B is
// the second section, so 4000 + 2 * 400 = 4800. Small letters go on after Z, which makes "a" the
// 27th section. "NEXTSET1" moves to the start of the following set, from 3990 to 4000 and from
// 4000 to 8000. "_COUNT" goes to the next multiple of ten, so 30 and 35 both give 40. "ANSIN12"
// follows no such rule and keeps its count.
TEST_F(AskedQuestionTest, CountIdRulesOfRepeatedSetsSectionsAndLayers) {
    // Set size 4000, ten members per level, 400 per section.
    const CountCase cases[] = {
        {"SECTIONB", 4410, 4800},
        {"SECTIOX3", 10, 1200},
        {"SECTION*", 10, 400},
        {"SECTIONa", 0, 400 * 27},
        {"SECTIONB", 4410, 8800, "a3", "cm"},
        {"NEXTSET1", 3990, 4000},
        {"NEXTSET1", 4000, 8000},
        {"NEXTSET1", 10, 4000, "a3", "cm"},
        {"AND206XY", 100, 4000},
        {"_COUNT  ", 30, 40},
        {"_COUNT  ", 35, 40},
        {"_D777   ", 35, 42},
        {"_D859Y  ", 35, 30},
        {"_D786   ", 35, 36},
        {"_JSTORE1", 5, 60001},
        {"_JSTORE1", 60500, 60501},
        {"_JSTORE6", 5, 62001},
        {"_JSTORE7", 5, 6},
        {"KILLCT  ", 999, 0},
        {"ANTP100 ", 3, 5200},
        {"LAYER1  ", 3, 4000},
        {"LAYER1  ", 3, 7200, "a9"},
        {"LAYER2  ", 3, 32000},
        {"LaYER2  ", 3, 28800, "b2"},
        {"LaYER1  ", 3, 7200, "a7"},
        {"ANSIN12 ", 35, 35},
    };
    for (const CountCase& c : cases) {
        // Both codes are set for every row, since the session keeps them and a row such as "a3"
        // with "cm" would otherwise change the results after it.
        session().CompanyCode = c.edition;
        session().ProductCode = c.product;
        EXPECT_EQ(AskedCountId(engine(), c.variable, c.count), c.expected) << c.variable << " at " << c.count;
    }
}

TEST_F(AskedQuestionTest, TheStatusComesFromTheStoredAnswer) {
    useFlowFixture();
    answer("MARRIED", "B");
    answer("CLNAME", ">*Ann Lee");
    rebuild();
    // In ">*Ann Lee" the character after ">" is the status, here "*" for free text. A bare letter
    // such as "B" is both the answer and the status.
    EXPECT_EQ(status(1), "*");
    EXPECT_EQ(status(2), "B");
    EXPECT_EQ(answerOf(2), "B");
    EXPECT_EQ(status(3), "?") << "an unanswered question keeps the index's status";

    answer("MARRIED", "A");
    rebuild();
    EXPECT_EQ(status(2), "A") << "a refreshed entry follows the answer";
}

TEST_F(AskedQuestionTest, AnUnansweredQuestionWithAListPresetIsWrittenWithIt) {
    useQuestions(
        "question IN2\n variable ANSIN40\n item A \"Spouse\" REL\n item B \"Other\" REL\n goto REL\n status ?\n"
        "question REL\n variable EXREL1\n item * \"\" END\n goto END\n default ?\n status ?\n"
        " cond * ANSIN40 = A\n cond L SPS\n",
        {{"zzlists.lst", "list RELSHIP 0 Relationships\n    Spouse {SPS}\n"}});
    // This answer makes the condition of REL true, and its L line then names the list entry with
    // the code SPS. The stored text is ">", the status letter A and the entry's wording "Spouse",
    // not its code.
    answer("ANSIN40", "A");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "REL"}));
    EXPECT_EQ(answerOf(2), ">ASpouse");
    EXPECT_EQ(status(2), "A");
}

TEST_F(AskedQuestionTest, AQuestionKeptAsTextStoresItsDefaultWithAPrefix) {
    useQuestions("question IN2\n variable NOTE\n mark \"* \"\n item * \"\" END\n goto END\n default N\n status ?\n");
    rebuild();
    EXPECT_EQ(answerOf(1), ">?") << "\">\" and the status letter";
}

TEST_F(AskedQuestionTest, APickedPersonGoesToTheQuestionAfterTheMark) {
    useFlowFixture();
    answer("MARRIED", "B");
    rebuild();
    // The letter gives question 4's cell a value of its own, so the check at the end can see it
    // replaced.
    answer("SPDOBK", "A");
    // The list button of question 1 picked a person: two questions on, the value of the
    // question asked there (the spouse's name, question 3's default) goes to question 4's cell.
    flow().PickedPersonMark = 1;
    rebuild();
    // The mark is used up by one rebuild, so a later rebuild does not copy the value again.
    EXPECT_EQ(flow().PickedPersonMark, 0);
    EXPECT_EQ(engine().store().Look("SPDOBK", "ANY"), ">*?........?");
}

TEST_F(AskedQuestionTest, AnUnchangedEntryKeepsItsCell) {
    useFlowFixture();
    rebuild();
    const std::string slot = EntrySlotCode(flow().QuestionEntries, 1);
    // Nothing has changed since the first rebuild, so the entries are made to be written again by
    // force. The slot code was taken before that, for comparison.
    flow().ForcedRewrite = true;
    rebuild();
    EXPECT_EQ(EntrySlotCode(flow().QuestionEntries, 1), slot) << "a rewritten entry finds its cell again";
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6"}));
}

// The client's and the spouse's names are partner variables. An unanswered question takes
// its partner's answer over only when no other question of the table holds that answer.
TEST_F(AskedQuestionTest, APartnersAnswerIsTakenOverOnlyWhenNoQuestionHoldsIt) {
    const std::string merge = "[1st Client]\nCLNAME\n[2nd Client]\nSPNAME\n[As Partners]\nCLNAME,SPNAME\n";
    const std::string both =
        "question IN2\n variable CLNAME\n item * \"\" SPN\n goto SPN\n default ?\n"
        "question SPN\n variable SPNAME\n item * \"\" END\n goto END\n default ?\n";
    useQuestions(both, {{"zzmerge.txt", merge}});
    // The partner pairs come from the merge text, so they are mapped after useQuestions has
    // supplied it, and again when the questions are replaced below.
    engine().questionDefaults().MapMergeVariable("INIT");
    answer("CLNAME", ">*John Smith");
    rebuild();
    // The second rebuild starts from a table that already holds both questions. The client's
    // answer must not move to the spouse then either.
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "SPN"}));
    EXPECT_EQ(engine().store().Look("CLNAME", "ANY"), ">*John Smith") << "the client's name stays the client's";
    EXPECT_EQ(answerOf(1), ">*John Smith");
    EXPECT_EQ(answerOf(2), ">*?........?") << "the spouse's question is unanswered";

    // An answer stored under the partner's name that no question asks is taken over.
    useQuestions("question IN2\n variable SPNAME\n item * \"\" END\n goto END\n default ?\n", {{"zzmerge.txt", merge}});
    engine().questionDefaults().MapMergeVariable("INIT");
    // Only SPNAME is asked now, so no entry of the table holds this answer and the question can
    // take it over.
    answer("CLNAME", ">*Mary Smith");
    rebuild();
    EXPECT_EQ(answerOf(1), ">*Mary Smith");
    EXPECT_EQ(engine().store().Look("SPNAME", "ANY"), ">*Mary Smith");
    EXPECT_EQ(engine().store().Look("CLNAME", "ANY"), "") << "the cell moved to the question's name";
}

}  // namespace
}  // namespace torvaline
