/*
 * Checks how answer texts are recognised: wordings that count as no answer, typed texts that match
 * a choice, and questions that ask for a name. The choice tests build a three-colour question
 * first, because matching compares the typed text with the items in the built definition and
 * writes the letter to the current question's cell.
 */
#include "questionnaire/presentation/answers/answer_words.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "questionnaire/presentation/presentation_fixture.h"

namespace torvaline::testing {
namespace {

// N/A counts even in the middle of a longer text, and To be produced counts with words after it,
// but not known yet does not.
TEST(AnswerWords, NoAnswerTexts) {
    EXPECT_EQ(IsNoAnswerText("NOT KNOWN"), 1);
    EXPECT_EQ(IsNoAnswerText("not known yet"), 0);
    EXPECT_EQ(IsNoAnswerText("Holds N/A inside"), 1);
    EXPECT_EQ(IsNoAnswerText("To be produced later"), 1);
}

const char* const Questions = R"(
question IN2
    variable COLOUR
    text    "Which colour?"
    item    A "Red" END
    item    B "Green" END
    item    C "Blue" END
)";

class ChoiceAnswers : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
        buildNoDraw(1);
        session().CurrentQuestion = 1;
    }
    // Reads the current question's cell straight from the store, so a test can tell a stored
    // letter from one that was merely returned.
    std::string cell() {
        std::string slot = AccessQuestionTable(engine(), 2, "");
        std::string op = "POS";
        std::string none;
        return engine().store().AccessStore(slot, op, none);
    }
};

// Green is the second item, so its letter B replaces the star, both in the return value and in the
// cell.
TEST_F(ChoiceAnswers, ATypedTextBecomesItsChoicesLetter) {
    std::string answer = "*";
    EXPECT_EQ(MatchChoiceAnswer(engine(), answer, "Green"), "B");
    EXPECT_EQ(cell(), "B");
}

// The question has letters A to C. D is neither cleared by the match nor dropped by the build that
// follows.
TEST_F(ChoiceAnswers, ALetterMatchingNoChoiceIsKept) {
    answer("COLOUR", "D");
    std::string letter = "D";
    EXPECT_EQ(MatchChoiceAnswer(engine(), letter, ""), "D");
    buildNoDraw(1);
    EXPECT_EQ(engine().store().Look("COLOUR", "ANY"), "D");
}

TEST_F(ChoiceAnswers, BlankItemsGoAndNameQuestionsAreFound) {
    definition().AnswerChoices[2] = "BLANK";
    RemoveBlankItems(engine());
    EXPECT_EQ(definition().ItemCount, 2);
    // The overlay text stays the same for both calls, so the change from 1 to 0 comes from the
    // company code alone.
    session().CompanyCode = "b1";
    definition().OverlayText = "Your full Name";
    EXPECT_EQ(IsNameAddressQuestion(engine()), 1);
    session().CompanyCode = "a2";
    EXPECT_EQ(IsNameAddressQuestion(engine()), 0);
}

}  // namespace
}  // namespace torvaline::testing
