/*
 * Checks what building a question strip leaves behind, on a small product of four questions and
 * one script. Builds without drawing fill the browser export; drawn builds set the strip's height,
 * tag and answer box register and, in engine mode, send command records. Both kinds run through
 * the same presentation state, so the tests also check that the building flag is cleared and that
 * the current question and stored answers are as before.
 */
#include "questionnaire/presentation/strips/strip_build.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;

// Each question serves a different path: IN2 plain choices, KIDS1 a quoted answer, HEAD1 a section
// heading, and NAME1 a typed answer with an option script and a layout keyword.
const char* const Questions = R"(
question IN2
    variable MARRIED
    text    "Are you married?"
    item    A "Yes"     KIDS1
    item    B "No"      KIDS1
    goto    KIDS1
    default ?
question KIDS1
    variable KIDS
    text    "Does $GNAMES have children?"
    item    A "Yes"     HEAD1
    item    B "No"      HEAD1
    goto    HEAD1
    default ?
question HEAD1
    variable HEADQ
    text    "HEADING110 1Your family"
    item    - "Family"  NAME1
    goto    NAME1
    default ?
question NAME1
    variable FULLNAME
    text    "EXECUTESCRIPT=COUNT1 What is your full name? TOP LINE"
    item    * "Name *x30" END
    goto    END
    default ?
)";

// The script leaves 1 under RUNS, which shows that it really ran and was not just counted.
const char* const Scripts = R"(SCRIPT COUNT1
    POP STORE RUNS,1
)";

class StripBuildTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions, "tq", {{"zzAction.scr", Scripts}});
    }
};

TEST_F(StripBuildTest, NoDrawBuildsFillTheBrowserExport) {
    answer(instanced("MARRIED", 0), "B");
    rebuild();
    // KIDS1 quotes $GNAMES, so the name must be stored before that question is built.
    answerAsked(instanced("GNAMES", 0), ">*John");
    const int married = questionNumber("IN2");
    ASSERT_GT(married, 0);
    buildNoDraw(married);
    EXPECT_EQ(exported().ExportQuestionText, "Are you married?");
    EXPECT_EQ(exported().ExportItemCount, 2);
    EXPECT_EQ(exported().ExportItemTexts[1], "Yes");
    EXPECT_EQ(exported().ExportItemTexts[2], "No");
    EXPECT_EQ(exported().ExportItemLetters[1], "A");
    EXPECT_EQ(exported().ExportItemLetters[2], "B");
    EXPECT_EQ(exported().CurrentSlotCode.size(), 3u);
    EXPECT_EQ(exported().CurrentAnswerLetter, "");  // a bare letter has no status characters
    // The calculations store again; the person stays as the text preparation chose it.
    EXPECT_FALSE(presentation().StripBuildActive);
    EXPECT_EQ(engine().store().PersonView, 1);

    const int kids = questionNumber("KIDS1");
    buildNoDraw(kids);
    EXPECT_EQ(exported().ExportQuestionText, "Does John have children?");
}

TEST_F(StripBuildTest, NoDrawBuildOfASectionsFirstQuestionGivesItsTitleAndColour) {
    // The number is padded to five characters, then come the colour 010, two more digits that are
    // not part of the title, and the title. A count of 2 means one section.
    flow().OverviewList[1] = Left(" 1" + Space(5), 5) + "01012Opening section";
    flow().OverviewCount = 2;
    buildNoDraw(1);
    EXPECT_EQ(exported().SectionTitle, "Opening section");
    EXPECT_EQ(exported().SectionColourCode, "010");

    // The heading question brings its own section: HEADING110 gives the colour 110, and its title
    // replaces Opening section, although the list still holds that one.
    const int heading = questionNumber("HEAD1");
    ASSERT_GT(heading, 0);
    buildNoDraw(heading);
    EXPECT_EQ(exported().SectionTitle, "Your family");
    EXPECT_EQ(exported().SectionColourCode, "110");
    EXPECT_EQ(exported().ExportQuestionText, "HEADING110 1Your family");
    EXPECT_EQ(definition().OverlayText, "");
}

TEST_F(StripBuildTest, AQuestionPastTheTableGivesAStripOneTwipHigh) {
    // One past the last question, which leaves the strip almost without height instead of failing.
    buildDrawn(session().QuestionCount + 1, 2);
    EXPECT_EQ(page().Quest(2).Height, 1);
    EXPECT_FALSE(presentation().StripBuildActive);
}

TEST_F(StripBuildTest, ASectionHeadingItemIs615HighOnThePageAnd15InPrint) {
    const int heading = questionNumber("HEAD1");
    buildDrawn(heading, 4);
    EXPECT_EQ(page().Quest(4).Height, 615);
    // The last argument asks for the print form of the same strip; 615 - 15 = 600 of the height is
    // left out there.
    buildDrawn(heading, 4, 1);
    EXPECT_EQ(page().Quest(4).Height, 15);
}

TEST_F(StripBuildTest, BuildingStripThreeRemovesItsRegisterCells) {
    // Strip 3 has boxes 30 to 39, so the T and the first C cell are removed by the build. Box 40
    // is outside that range and its cell remains.
    page().RegisterField('T', 30, 77, 1);
    page().RegisterField('C', 39, 78, 2);
    page().RegisterField('C', 40, 79, 1);
    page().RegisterField('P', 12, 1, 1);  // question 1's own cell, on another strip
    buildDrawn(1, 3);
    // The other strip's cell stays; the build enters the question's two choices.
    ASSERT_EQ(page().AnswerBoxRegister.size(), 15u);
    EXPECT_EQ(static_cast<unsigned char>(page().AnswerBoxRegister[1]), 40);
    EXPECT_EQ(page().AnswerBoxRegister[5], 'C');
    EXPECT_EQ(static_cast<unsigned char>(page().AnswerBoxRegister[6]), 30);
    EXPECT_EQ(page().StripQuestionTable[3], 1);
}

TEST_F(StripBuildTest, EngineModeSendsTheStripRecords) {
    session().ServiceLaunchMode = 2;
    flow().OverviewCount = 1;  // no overview sections: only the heading question opens one
    const int heading = questionNumber("HEAD1");
    // The messages are cleared before each build, so that each list holds the commands of one
    // question.
    engine().engineMessages().ClearEngineMessage();
    buildDrawn(heading, 5);
    EXPECT_THAT(engineCommands(), ElementsAre("I", "S", "H"));

    engine().engineMessages().ClearEngineMessage();
    buildDrawn(questionNumber("IN2"), 5);
    EXPECT_THAT(engineCommands(), ElementsAre("I", "Q", "C", "C", "S", "W", "B"));

    engine().engineMessages().ClearEngineMessage();
    buildDrawn(questionNumber("NAME1"), 5);
    EXPECT_THAT(engineCommands(), ElementsAre("I", "Q", "Q", "S", "W", "L", "B", "E"));

    engine().engineMessages().ClearEngineMessage();
    buildDrawn(session().QuestionCount + 1, 5);
    EXPECT_THAT(engineCommands(), ElementsAre("I", "V"));
}

TEST_F(StripBuildTest, AnOptionScriptRunsOncePerBuild) {
    const int name = questionNumber("NAME1");
    ASSERT_GT(name, 0);
    buildNoDraw(name);
    // The counter is not reset between builds: 1 after the first and 2 after the second means one
    // run for each.
    EXPECT_EQ(presentation().OptionScriptRuns, 1);
    EXPECT_EQ(exported().ExportQuestionText, "What is your full name?");
    EXPECT_EQ(presentation().Options.TopLine, 1);
    buildDrawn(name);
    EXPECT_EQ(presentation().OptionScriptRuns, 2);
    EXPECT_EQ(engine().store().Look("RUNS", "ANY"), "1");
}

TEST_F(StripBuildTest, ShowingAQuestionLeavesItsStoredAnswers) {
    // An answer without a matching choice is the hard case, as a build that tidied it up would
    // change the store.
    answer(instanced("MARRIED", 0), "D");  // matches no choice
    rebuild();
    const int married = questionNumber("IN2");
    std::string slot = EntrySlotCode(flow().QuestionEntries, married);
    std::string op = "POS";
    std::string none;
    const std::string before = engine().store().AccessStore(slot, op, none);
    buildNoDraw(married);
    buildDrawn(married);
    // The operation is passed as a variable, so it is set again to make both reads alike whatever
    // the first call left in it.
    op = "POS";
    EXPECT_EQ(engine().store().AccessStore(slot, op, none), before);
}

TEST_F(StripBuildTest, TheBuildRestoresTheCurrentQuestionAndFlags) {
    // The current question differs from the one built, so a build that did not put it back would
    // be noticed.
    session().CurrentQuestion = 2;
    buildDrawn(1, 0);
    EXPECT_EQ(session().CurrentQuestion, 2);
    EXPECT_FALSE(presentation().StripBuildActive);
    EXPECT_EQ(presentation().BuiltStrip, 0);
    // The tag holds the question number in three digits and then the choice letters, here 001 and
    // AB.
    EXPECT_EQ(page().Quest(0).Tag, "001AB");
    EXPECT_EQ(presentation().BottomLineOmitted, 0);
    // A pixel is 15 twips, so the strip's height is a whole number of pixels.
    EXPECT_EQ(static_cast<int>(page().Quest(0).Height) % 15, 0);
}

TEST_F(StripBuildTest, AStripNumberOffThePageBuildsNothing) {
    // 15 and -1 lie just outside the strips at either end. The call must return without leaving
    // the building flag set, which later code would take for a build in progress.
    BuildQuestionStrip(engine(), 15, 1, 0, 0, 0, 0, 0, 0);
    BuildQuestionStrip(engine(), -1, 1, 0, 0, 0, 0, 0, 1);
    EXPECT_FALSE(presentation().StripBuildActive);
}

}  // namespace
}  // namespace torvaline::testing
