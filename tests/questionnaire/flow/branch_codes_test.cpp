/*
 * Checks which branch code follows from an answer and under which name a question's answer is
 * stored. The tests do not go through a whole interview: they open the question table, write its
 * entries by hand and set the current question, from which both functions work. The entries
 * therefore have to match the table's fixed layout exactly.
 */
#include "questionnaire/flow/branch_codes.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "questionnaire/flow/flow_fixture.h"

namespace torvaline {
namespace {

class BranchCodesTest : public testing::FlowTest {
protected:
    // The table's entry k asks `label` with the status letter given, its answer in the cell
    // of `storeName`.
    void entry(int k, const std::string& label, const std::string& status, const std::string& storeName = "CELL") {
        // An entry takes 14 characters and k counts from 1, so entry 3 starts at character 29 and
        // has its status at 42. The cell is written first because the entry begins with the slot
        // code that Write returns. The label is padded to eight characters to keep the later
        // fields in place.
        const std::string slot = engine().store().Write(storeName + std::to_string(k), "x");
        SetMid(flow().QuestionEntries, (k - 1) * 14 + 1, slot + Left(label + Space(8), 8) + EncodeNumber2(0) + status);
    }
    std::string codeAt(int k, const std::string& status, std::int16_t option) {
        // Only the status letter is replaced, so one entry can serve for many answers.
        SetMid(flow().QuestionEntries, (k - 1) * 14 + 14, status);
        session().CurrentQuestion = k;
        return GetAnswerBranchCode(engine(), option);
    }
};

TEST_F(BranchCodesTest, TheOptionThatFitsTheAnswerGivesItsCode) {
    // The loop gives the letters B to L with CODE1 to CODE11, after option A. J is therefore
    // option 10 with CODE9 and still found, while L is option 12 with CODE11 and falls back to
    // option 1.
    std::string items;
    for (int k = 1; k <= 11; ++k)
        items += " item " + std::string(1, static_cast<char>('A' + k)) + " \"o\" CODE" + std::to_string(k) + "\n";
    useQuestions(
        "question IN2\n item A \"Yes\" YESCODE\n item B \"No\" NOCODE\n item * \"Note\" TXTCODE\n"
        "question MANY\n item A \"First\" FIRST\n" +
        items);
    AccessQuestionTable(engine(), 100, "");
    entry(1, "IN2", "?");
    entry(2, "MANY", "?");

    EXPECT_EQ(codeAt(1, "?", 0), "YESCODE ") << "unanswered, a first option of type A";
    EXPECT_EQ(codeAt(1, "B", 0), "NOCODE  ");
    EXPECT_EQ(codeAt(1, "*", 0), "YESCODE ") << "a text answer matches the first option of type A";
    EXPECT_EQ(codeAt(1, "Q", 0), "YESCODE ") << "no option fits: option 1";
    EXPECT_EQ(codeAt(1, "A", 2), "NOCODE  ");
    EXPECT_EQ(codeAt(1, "A", 11), "YESCODE ") << "only options 1 to 10 can be chosen";
    EXPECT_EQ(codeAt(2, "L", 0), "FIRST   ") << "the answer fits option 12";
    EXPECT_EQ(codeAt(2, "J", 0), "CODE9   ");
}

TEST_F(BranchCodesTest, AnUnreadableQuestionGivesNoCode) {
    useQuestions("question IN2\n item A \"Yes\" YESCODE\n");
    AccessQuestionTable(engine(), 100, "");
    // The label is in no question definition, and the result is empty rather than the code of a
    // first option.
    entry(1, "ELSEWHERE", "?");
    EXPECT_EQ(codeAt(1, "?", 0), "");
}

TEST_F(BranchCodesTest, DetailVariablesTakeTheStoreNameOfTheQuestionBeforeThem) {
    AccessQuestionTable(engine(), 100, "");
    entry(3, "OWNER", "*", "ABC");  // the cell "ABC3"
    entry(4, "DADD1", "*");
    entry(5, "DADD3", "*");
    session().CurrentQuestion = 6;
    // From question 6 the search goes back over the detail questions 5 and 4 to entry 3. Its cell
    // name "ABC3" gets the digit of DADD2 and is padded to eight characters. The current question
    // must be unchanged afterwards.
    EXPECT_EQ(DeriveStoreName(engine(), "DADD2   ", "", 0), "ABC32   ");
    EXPECT_EQ(session().CurrentQuestion, 6);

    // Entries 1 to 5 are now all detail questions, so none of them can lend its store name.
    entry(1, "DADD1", "*");
    entry(2, "DADD1", "*");
    entry(3, "DADD2", "*");
    EXPECT_EQ(DeriveStoreName(engine(), "DADD1   ", "", 0), "") << "five detail questions back";
    session().CurrentQuestion = 5;
    EXPECT_EQ(DeriveStoreName(engine(), "DADD1   ", "", 0), "DADD1   ") << "too early in the table";
}

TEST_F(BranchCodesTest, SetVariablesAreNumbered) {
    EXPECT_EQ(DeriveStoreName(engine(), "NEXTSETA", "", 3), "NNNNNNNA");
    // The section number follows the "S", N fills the name up to seven characters and the last
    // character is kept.
    EXPECT_EQ(DeriveStoreName(engine(), "SECTIONB", "", 12), "S12NNNNB");
    EXPECT_EQ(DeriveStoreName(engine(), "SECTIOXB", "", 12), "SECTIOXB") << "only \"SECTION\" is numbered";
    EXPECT_EQ(DeriveStoreName(engine(), "ANSIN12 ", "", 12), "ANSIN12 ");
}

}  // namespace
}  // namespace torvaline
