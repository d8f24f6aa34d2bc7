#include "questionnaire/page/page_scrolling.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "page_fixture.h"
#include "questionnaire/flow/question_flow.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline::testing {

namespace {

using ::testing::ElementsAre;

class PageScrollingTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        questions(40);
        DrawQuestionStrips(engine(), 1);
        builds.clear();
        page().RestackTops.clear();
    }
    // The ring invariant: strip (FirstStrip + k) mod 15 shows FirstShownQuestion + k.
    void expectRingInOrder() {
        for (int k = 0; k < StripCount; ++k)
            EXPECT_EQ(shownBy((page().FirstStrip + k) % StripCount), page().FirstShownQuestion + k) << "k " << k;
    }
};

TEST_F(PageScrollingTest, AMoveDownBySevenBuildsOnlyTheStripsComingIntoView) {
    SetScrollValue(engine(), 7);
    EXPECT_THAT(plainlyBuilt(), ElementsAre(16, 17, 18, 19, 20, 21, 22));
    EXPECT_EQ(page().FirstShownQuestion, 8);
    expectRingInOrder();
    // The last two frames slide the first strip out by half its height, then whole.
    const std::vector<double>& tops = page().RestackTops;
    ASSERT_GE(tops.size(), 3u);
    EXPECT_THAT(std::vector<double>(tops.end() - 3, tops.end()), ElementsAre(-300, -600, 0));
    EXPECT_EQ(topOf(page().FirstStrip), 0);
}

TEST_F(PageScrollingTest, AMoveByEightRedrawsThePage) {
    SetScrollValue(engine(), 8);
    EXPECT_EQ(plainlyBuilt().size(), 15u);
    EXPECT_EQ(page().FirstShownQuestion, 9);
    EXPECT_TRUE(page().RestackTops.empty());
    expectRingInOrder();
    EXPECT_EQ(topOf(page().FirstStrip), 0);
}

TEST_F(PageScrollingTest, AShortMoveUpOntoTheFirstQuestionKeepsTheMargin) {
    SetScrollValue(engine(), 3);
    builds.clear();
    page().RestackTops.clear();
    SetScrollValue(engine(), 0);
    EXPECT_THAT(plainlyBuilt(), ElementsAre(3, 2, 1));
    EXPECT_EQ(page().FirstShownQuestion, 1);
    expectRingInOrder();
    const std::vector<double>& tops = page().RestackTops;
    ASSERT_GE(tops.size(), 2u);
    // The slide's height is the strip's and the margin, made even: 700, so -350 + 100.
    EXPECT_THAT(std::vector<double>(tops.end() - 2, tops.end()), ElementsAre(-250, 100));
    EXPECT_EQ(topOf(page().FirstStrip), 100);
}

TEST_F(PageScrollingTest, AJumpUpOfMoreThanSevenRedrawsFromTheTop) {
    SetScrollValue(engine(), 20);
    SetScrollValue(engine(), 5);
    expectRingInOrder();
    EXPECT_EQ(topOf(page().FirstStrip), 0);
}

TEST_F(PageScrollingTest, EveryScrollFinishesThePendingCommandWorkFirst) {
    armCommandEnds();
    SetScrollValue(engine(), 1);
    EXPECT_GT(commandEnds(), 0);
    page().PreviousResponsesMoving = true;
    armCommandEnds();
    SetScrollValue(engine(), 2);
    EXPECT_EQ(commandEnds(), 0) << "the previous responses move the page";
}

TEST_F(PageScrollingTest, AScrollWhileTheLocatorRunsPutsTheSavedValueBack) {
    page().ScrollLocatorActive = true;
    page().LocatorSavedScroll = 2;
    page().Pictures.HereVisible = true;
    SetScrollValue(engine(), 6);
    EXPECT_EQ(page().VScroll1.Value, 2);
    EXPECT_EQ(page().FirstShownQuestion, 3);
    EXPECT_FALSE(page().ScrollLocatorActive);
    EXPECT_FALSE(page().Pictures.HereVisible);
    expectRingInOrder();
}

TEST_F(PageScrollingTest, NothingMovesWhilePageEventsAreSuppressed) {
    page().SuppressUiEvents = true;
    SetScrollValue(engine(), 5);
    EXPECT_EQ(page().FirstShownQuestion, 1);
    EXPECT_TRUE(builds.empty());
}

// Positioning on an empty or heading strip steps on in the direction of travel, and turns
// at both ends.
struct StepCase {
    const char* name;
    int question, direction;
    std::vector<int> empty, headingOnly;
    int landsOn, directionAfter;
};

class PositioningSteps : public PageScrollingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PositioningSteps, LandOnTheNextStripWithContent) {
    const StepCase& c = GetParam();
    questions(12);
    for (const int q : c.empty) heights[q] = 15;
    for (const int q : c.headingOnly) {
        heights[q] = 615;
        headings[q] = true;
    }
    DrawQuestionStrips(engine(), 1);
    page().FocusMoveDirection = c.direction;
    int question = c.question;
    PositionQuestionStrips(engine(), question, 1, 0);
    EXPECT_EQ(question, c.landsOn);
    EXPECT_EQ(page().FocusedQuestion, c.landsOn);
    EXPECT_EQ(page().FocusMoveDirection, c.directionAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, PositioningSteps,
                         ::testing::Values(StepCase{"forward_over_empty", 3, 1, {3, 4}, {}, 5, 1},
                                           StepCase{"back_over_heading", 6, -1, {}, {6}, 5, -1},
                                           StepCase{"a_tall_strip_that_is_no_heading", 6, 1, {}, {}, 6, 1},
                                           StepCase{"back_at_the_first_turns_forward", 2, -1, {1, 2}, {}, 3, 1},
                                           StepCase{"forward_at_the_end_turns_back", 11, 1, {11, 12}, {}, 10, -1}),
                         [](const ::testing::TestParamInfo<StepCase>& test) { return std::string(test.param.name); });

TEST_F(PageScrollingTest, StripsOfNoHeightEndThePositioningWithoutAHang) {
    questions(12);
    for (int q = 1; q <= 12; ++q) heights[q] = 0;
    DrawQuestionStrips(engine(), 1);
    int question = 5;
    PositionQuestionStrips(engine(), question, 1, 1);
    EXPECT_GE(question, 1);
    EXPECT_LE(question, 12);
    expectRingInOrder();
}

// A positioning without bringing into view draws the focused question's strip as current
// once, also when that question was highlighted before a plain redraw of the page built its
// strip as not current (the strip then showed no highlight and no framed field).
TEST_F(PageScrollingTest, APositioningDrawsTheFocusedStripAsCurrentOnce) {
    struct Case {
        const char* what;
        bool highlightedBefore;
    };
    for (const Case c : {Case{"highlighted before the redraw", true}, Case{"not highlighted", false}}) {
        int question = 5;
        PositionQuestionStrips(engine(), question, 1, 0);
        if (!c.highlightedBefore) page().HighlightedQuestion = 0;
        DrawQuestionStrips(engine(), 0);
        builds.clear();
        question = 5;
        PositionQuestionStrips(engine(), question, 1, 0);
        int current = 0;
        for (const StripBuildCall& call : builds)
            if (call.question == 5 && call.current == 1) ++current;
        EXPECT_EQ(current, 1) << c.what;
    }
}

TEST_F(PageScrollingTest, AHeadingHeightAloneIsNoHeading) {
    heights[4] = 615;  // as tall as a heading, but the build did not mark it one
    DrawQuestionStrips(engine(), 1);
    int question = 4;
    PositionQuestionStrips(engine(), question, 1, 0);
    EXPECT_EQ(question, 4);
}

// Bringing the focused question into view.
struct ViewCase {
    const char* name;
    int scroll, question;
    int scrollAfter;
};

class BringingIntoView : public PageScrollingTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(BringingIntoView, ScrollsTheQuestionOntoThePage) {
    const ViewCase& c = GetParam();
    SetScrollValue(engine(), c.scroll);
    int question = c.question;
    PositionQuestionStrips(engine(), question, 1, 1);
    EXPECT_EQ(page().VScroll1.Value, c.scrollAfter);
    EXPECT_EQ(page().FocusedQuestion, c.question);
    expectRingInOrder();
}

INSTANTIATE_TEST_SUITE_P(Table, BringingIntoView,
                         ::testing::Values(ViewCase{"on_the_page_stays", 0, 5, 0},
                                           // More than five above the page: it becomes the page's first question.
                                           ViewCase{"far_above_jumps_to_it", 20, 10, 9},
                                           // Just above the page: one step up at a time, to one above it.
                                           ViewCase{"just_above_steps_up", 10, 9, 8},
                                           // Eleven or more below the page's first: the page steps down.
                                           ViewCase{"near_the_bottom_steps_down", 0, 12, 2},
                                           // More than sixteen below: the page moves to just above it first.
                                           ViewCase{"far_below_jumps_towards_it", 0, 30, 29}),
                         [](const ::testing::TestParamInfo<ViewCase>& test) { return std::string(test.param.name); });

TEST_F(PageScrollingTest, AQuestionPastTheEvaluatedOnesIsPulledBack) {
    int question = 55;
    PositionQuestionStrips(engine(), question, 1, 1);
    EXPECT_LE(page().FocusedQuestion, 40);
    EXPECT_GE(page().FocusedQuestion, 1);
    expectRingInOrder();
}

TEST_F(PageScrollingTest, NoPositioningWhileEditingIsBarred) {
    // A corporate user of access level 1 may only view the interview.
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    int question = 7;
    PositionQuestionStrips(engine(), question, 1, 1);
    EXPECT_EQ(page().FocusedQuestion, 1);
    EXPECT_TRUE(builds.empty());
}

TEST_F(PageScrollingTest, AQuestionNoStripShowsSendsTheFocusToTheDeadArea) {
    engine().sessions().QuestionnaireOpen = true;
    int question = 30;
    PositionQuestionStrips(engine(), question, 1, 0);
    EXPECT_FALSE(page().Pictures.PointerVisible);
    EXPECT_TRUE(page().Pictures.DeadAreaButtonFocused);
    EXPECT_EQ(page().VScroll1.Value, 0) << "without bring-into-view the page stays";
}

TEST_F(PageScrollingTest, TheScrollMaximumIsRepairedAtItsLimit) {
    page().VScroll1.Max = 32001;
    RepairScrollMaximum(engine());
    EXPECT_EQ(page().VScroll1.Max, 40);
}

TEST_F(PageScrollingTest, TheThumbShowsTheSectionItStandsIn) {
    UseTwoOverviewSections(engine().flow());
    page().VScroll1.Value = 14;
    ScrollThumbMoved(engine());
    EXPECT_TRUE(page().Pictures.HereVisible);
    EXPECT_EQ(page().Pictures.HereText, "Gifts");
    EXPECT_EQ(page().Pictures.HereLeft, page().VScroll1.Left - 2185);
    EXPECT_DOUBLE_EQ(page().Pictures.HereTop, (5175.0 - 650) / 39 * 11 + 240 + 270);
    // A mouse move over the open page hides it, except while the scroll locator is active.
    engine().sessions().QuestionnaireOpen = true;
    page().ScrollLocatorActive = true;
    HideHereMarker(engine());
    EXPECT_TRUE(page().Pictures.HereVisible);
    page().ScrollLocatorActive = false;
    HideHereMarker(engine());
    EXPECT_FALSE(page().Pictures.HereVisible);
}

}  // namespace
}  // namespace torvaline::testing
