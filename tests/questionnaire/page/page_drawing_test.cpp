/*
 * Checks how questions are laid out on the page's ring of 15 strips, how the page is set up when
 * it loads, and how it reacts to the mouse and to losing the focus. A draw takes its first
 * question from the scroll value, builds each strip through the fixture's BuildStrip, and then
 * stacks the strips by their heights. The tests set heights and scroll state first, draw, and read
 * back tops, tags of visibility and the recorded builds. The set-up tests call
 * LoadQuestionnairePage instead, after the session values it depends on are in place.
 */
#include "questionnaire/page/page_drawing.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "page_fixture.h"
#include "questionnaire/page/answers/popup_list.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;

class PageDrawingTest : public PageTest {};

TEST_F(PageDrawingTest, AFullDrawPutsTheRingInOrderFromTheTop) {
    questions(40);
    // The ring starts in the middle, so strip number and page position differ. With FirstStrip at
    // 4, k = 11 falls on strip (4 + 11) % 15 = 0, which shows question 21 at top 6600.
    page().FirstStrip = 4;
    page().VScroll1.Value = 9;
    DrawQuestionStrips(engine(), 1);
    EXPECT_EQ(page().FirstShownQuestion, 10);
    for (int k = 0; k < StripCount; ++k) {
        const int strip = (page().FirstStrip + k) % StripCount;
        EXPECT_EQ(shownBy(strip), 10 + k) << "strip " << strip;
        EXPECT_EQ(topOf(strip), 600.0 * k) << "strip " << strip;
        EXPECT_TRUE(page().Quest(strip).Visible);
    }
    EXPECT_EQ(engine().session().CurrentQuestion, 10) << "left at the page's first question";
}

TEST_F(PageDrawingTest, QuestionsPastTheEndHideTheirStrips) {
    questions(9);
    DrawQuestionStrips(engine(), 1);
    EXPECT_EQ(page().VScroll1.Max, 8);
    int hidden = 0;
    for (int strip = 0; strip < StripCount; ++strip) hidden += page().Quest(strip).Visible ? 0 : 1;
    // Nine questions fill strips 0 to 8 of the 15, which leaves six hidden. The scroll maximum is
    // 8 because the scroll value counts from 0 and questions from 1.
    EXPECT_EQ(hidden, 6);
    EXPECT_FALSE(page().Quest(9).Visible);
    // Strip 9 would show question 10, past the end; the fixture's builder gives such a strip
    // height 1, and the draw records it.
    EXPECT_EQ(page().Quest(9).RecordedHeight, 1);
}

TEST_F(PageDrawingTest, ATallerStripPushesTheStripsBelowItDown) {
    questions(40);
    DrawQuestionStrips(engine(), 1);
    // Question 3 stands on strip 2, below two strips of 600, so its top stays 1200 and the next
    // strip moves to 1200 + 900 = 2100.
    heights[3] = 900;
    DrawQuestionStrips(engine(), 0);
    EXPECT_EQ(topOf(2), 1200);
    EXPECT_EQ(topOf(3), 2100);
    EXPECT_EQ(page().Quest(2).RecordedHeight, 900);
}

TEST_F(PageDrawingTest, ASectionAnchorKeepsTheStripsAboveIt) {
    questions(40);
    DrawQuestionStrips(engine(), 1);
    page().Quest(0).Top = 12345;  // a strip above the anchor stays where it is
    // Drops the builds of the full draw, so the list below holds only what the anchored draw
    // built: questions 5 to 15, on strips 4 to 14.
    builds.clear();
    page().SectionQuestion = 5;
    DrawQuestionStrips(engine(), 0);
    EXPECT_EQ(topOf(0), 12345);
    EXPECT_THAT(plainlyBuilt(), ElementsAre(5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    EXPECT_EQ(topOf(4), 2400) << "the anchor's strip keeps its top";
    // The draw uses the anchor up; left set, it would hold the upper strips back in the next draw
    // too.
    EXPECT_EQ(page().SectionQuestion, 0);
}

TEST_F(PageDrawingTest, AFullDrawEndsWithTheFocusedQuestionPositioned) {
    questions(40);
    page().FocusedQuestion = 3;
    DrawQuestionStrips(engine(), 1);
    EXPECT_EQ(page().HighlightedQuestion, 3);
    EXPECT_TRUE(page().Pictures.PointerVisible);
    // Question 3 is on strip 2 at top 1200, and the pointer stands 50 below the strip's top.
    EXPECT_EQ(page().Pictures.PointerTop, 1200 + 50);
}

TEST_F(PageDrawingTest, ADrawWhileSuspendedOnlySetsTheInputSwitch) {
    questions(40);
    page().PageDrawSuspended = -1;
    // Level 1 gives the draw a reason to turn the input off, the one effect that must still come
    // through while drawing is suspended.
    engine().session().AccessLevel = "1";
    DrawQuestionStrips(engine(), 1);
    EXPECT_TRUE(builds.empty());
    EXPECT_FALSE(page().BackingEnabled);
}

TEST_F(PageDrawingTest, TheAnswerAreaListKeepsTheQuestionsOnThePage) {
    // Questions 5 and 20 get the same index, 20 % 15 * 10 = 50, yet only 5 is kept, so the pruning
    // must go by question number.
    for (const int question : {2, 5, 19, 20, 21}) page().RegisterField('C', question % 15 * 10, question, 1);
    engine().session().CurrentQuestion = 5;
    PruneQuestionWindowList(engine());
    std::vector<int> kept;
    // An entry is five characters long, with its question number coded in the two at offset 2.
    // From current question 5 the page reaches 5 + 14 = 19, so 20 is already dropped.
    for (std::size_t at = 0; at + 5 <= page().AnswerBoxRegister.size(); at += 5)
        kept.push_back(DecodeNumber2(page().AnswerBoxRegister.substr(at + 2, 2)));
    EXPECT_THAT(kept, ElementsAre(5, 19));
}

TEST_F(PageDrawingTest, AStripDrawnIntoTheRingRecordsItsHeight) {
    questions(40);
    heights[7] = 615;
    engine().session().CurrentQuestion = 7;
    page().FirstStrip = 2;
    // Without a strip argument the draw goes to FirstStrip, here 2, and shows the current
    // question. Valid strips are 0 to 14.
    DrawStripIntoRing(engine());
    EXPECT_EQ(shownBy(2), 7);
    EXPECT_EQ(page().Quest(2).RecordedHeight, 615);
    EXPECT_EQ(engine().session().CurrentQuestion, 7);
    DrawStripIntoRing(engine(), 15);  // no such strip: nothing happens
    EXPECT_EQ(builds.size(), 1u);
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

class PageSetUpTest : public PageTest {};

TEST_F(PageSetUpTest, ACorporateUserBelowLevelTwoOpensThePageWithItsInputOff) {
    engine().sessions().CorporateMode = true;  // a corporate installation
    engine().session().AccessLevel = "1";
    LoadQuestionnairePage(engine());
    EXPECT_FALSE(page().BackingEnabled);
    EXPECT_EQ(page().FocusEntryMode, 2);
    EXPECT_EQ(page().PressedButton, -1);
    EXPECT_EQ(page().BackingWidth, page().PageWidth - 330);
    EXPECT_EQ(page().Quest(7).Top, ParkedStripTop);
}

TEST_F(PageSetUpTest, EditionsB4AndA7KeepTheInputOnForLowLevels) {
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    // The user and level of the test before, with only the edition changed, so the edition alone
    // accounts for the input staying on.
    engine().session().CompanyCode = "b4";
    LoadQuestionnairePage(engine());
    EXPECT_TRUE(page().BackingEnabled);
}

// The set-up by who runs the engine and which product is open.
struct SetUpCase {
    // Forms part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* edition;
    const char* product;
    bool console;
    double pageWidth, backingWidth, stripTop;
    bool listPrepared;
};

class PageSetUpCases : public PageTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PageSetUpCases, SizeTheStripsAndPrepareThePopupList) {
    const SetUpCase& c = GetParam();
    engine().session().CompanyCode = c.edition;
    engine().session().ProductCode = c.product;
    engine().presentation().ServiceConsoleOpen = c.console;
    // A top that differs from ParkedStripTop, so a strip that was parked can be told from one left
    // alone.
    page().Quest(3).Top = 1800;
    LoadQuestionnairePage(engine());
    EXPECT_EQ(page().PageWidth, c.pageWidth);
    EXPECT_EQ(page().BackingWidth, c.backingWidth);
    EXPECT_EQ(page().Quest(3).Top, c.stripTop);
    EXPECT_EQ(page().PageMarginInches, 0.6875);
    const std::vector<PopupEntry>& list = page().Entry.Popup.DropList;
    // Preparing the list and showing it are separate: even where entries are filled in, the popup
    // stays hidden after loading.
    EXPECT_EQ(!list.empty(), c.listPrepared);
    EXPECT_FALSE(page().Entry.Popup.Visible);
}

// In the desktop rows the backing is 330 narrower than the page, 14475 - 330 = 14145. The console
// row does not follow that sum: its page is 15 wide and its backing 10800. The two a3 rows differ
// only in product.
INSTANTIATE_TEST_SUITE_P(
    Table, PageSetUpCases,
    ::testing::Values(SetUpCase{"desktop", "zz", "wp", false, 14475, 14145, ParkedStripTop, false},
                      // Under the web service's console: a 15-twip page, the strips left alone.
                      SetUpCase{"web_console", "zz", "wp", true, 15, 10800, 1800, false},
                      SetUpCase{"a3_prose_product", "a3", "ep", false, 14475, 14145, ParkedStripTop, true},
                      SetUpCase{"a3_other_product", "a3", "cm", false, 14475, 14145, ParkedStripTop, false}),
    [](const ::testing::TestParamInfo<SetUpCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

class PageEventsTest : public PageTest {};

TEST_F(PageEventsTest, APressOnThePageChangesNothingAndLosingTheFocusEndsTheLocator) {
    engine().sessions().QuestionnaireOpen = true;
    questions(20);
    DrawQuestionStrips(engine(), 1);
    PageMouseDown(engine(), 1);
    EXPECT_TRUE(ui().windowsShown.empty()) << "the locator acts on 3 alone";
    page().ScrollLocatorActive = true;
    page().LocatorSavedScroll = 0;
    // Moved away from the saved 0, so that the value read after the focus is lost proves the
    // scroll was put back.
    page().VScroll1.Value = 6;
    page().Pictures.HereVisible = true;
    PageMouseMove(engine());
    EXPECT_TRUE(page().Pictures.HereVisible) << "kept while the locator runs";
    PageLostFocus(engine());
    EXPECT_FALSE(page().ScrollLocatorActive);
    EXPECT_EQ(page().VScroll1.Value, 0);
    EXPECT_FALSE(page().Pictures.HereVisible);
}

}  // namespace
}  // namespace torvaline::testing
