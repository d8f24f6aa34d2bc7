/*
 * Drives the scroll locator through its key handler, along with the split handle and the how-to
 * panel's size. The fixture draws the strips, sets the scroll value to 4 and then opens the
 * locator, which remembers that value and pauses the page. The arrow keys change just the scroll
 * value. Enter then redraws the page from there, while Esc restores the remembered value, and both
 * close the locator.
 */
#include "questionnaire/page/aids/scroll_locator.h"

#include <gtest/gtest.h>

#include "foundation/system/main_commands.h"
#include "questionnaire/page/page_fixture.h"
#include "questionnaire/page/strip_mouse.h"

namespace torvaline::testing {
namespace {

class ScrollLocatorTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        questions(40);
        DrawQuestionStrips(engine(), 1);
        SetScrollValue(engine(), 4);
        ShowScrollLocatorText(engine());
    }
    // The handler takes the code by reference and zeroes it, so each press works on a copy.
    void key(int code) {
        int k = code;
        HowToKeyDown(engine(), k);
        EXPECT_EQ(k, 0) << "every key is consumed";
    }
};

TEST_F(ScrollLocatorTest, TheLocatorPausesThePageInput) {
    EXPECT_TRUE(page().ScrollLocatorActive);
    EXPECT_EQ(page().HowToTitle, "Scroll Locator");
    EXPECT_EQ(page().LocatorSavedScroll, 4);
    EXPECT_FALSE(page().BackingEnabled);
    EXPECT_FALSE(engine().commands().IsCommandEnabled("toolbar"));
}

TEST_F(ScrollLocatorTest, EscPutsThePageBackWhereItWas) {
    key(keys::Down);
    key(keys::Down);
    key(keys::Down);
    EXPECT_EQ(page().VScroll1.Value, 7);
    // The scroll value counts from 0 and questions from 1, so the page opened at value 4 still
    // begins with question 5.
    EXPECT_EQ(page().FirstShownQuestion, 5) << "the locator moves the marker, not the strips";
    key(keys::Escape);
    EXPECT_EQ(page().VScroll1.Value, 4);
    EXPECT_FALSE(page().ScrollLocatorActive);
    EXPECT_FALSE(page().HowToOpen);
    EXPECT_TRUE(page().BackingEnabled);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("toolbar"));
}

TEST_F(ScrollLocatorTest, EnterMovesThePageToTheLocation) {
    key(keys::Down);
    key(keys::Down);
    key(keys::Enter);
    EXPECT_EQ(page().VScroll1.Value, 6);
    EXPECT_EQ(page().FirstShownQuestion, 7);
    EXPECT_FALSE(page().ScrollLocatorActive);
    EXPECT_FALSE(page().Pictures.HereVisible);
}

TEST_F(ScrollLocatorTest, TheEndsChangeNothingAndOtherKeysAreSwallowed) {
    // Closes the locator opened by the fixture, so that the next one starts at the top end, where
    // Up has nowhere to go.
    key(keys::Escape);
    SetScrollValue(engine(), 0);
    ShowScrollLocatorText(engine());
    key(keys::Up);
    EXPECT_EQ(page().VScroll1.Value, 0);
    key('A');
    key(keys::Left);
    EXPECT_TRUE(page().ScrollLocatorActive);
}

TEST_F(ScrollLocatorTest, TheSplitHandleFollowsALeftDrag) {
    // The grip point inside the handle is kept as the origin of the drag. With the handle at 3000,
    // moving to 160 gives 3000 + 160 - 100 = 3060, and moving to 40 gives 2940.
    DragTagMouseDown(engine(), 100.4);
    DragTagMouseMove(engine(), LeftButton, 160, 3000);
    EXPECT_EQ(page().SplitPosition, 3060);
    EXPECT_TRUE(page().SplitMoved);
    // Cleared by hand, so that the next check sees just what the right button does.
    page().SplitMoved = false;
    DragTagMouseMove(engine(), 2, 40, 3000);
    EXPECT_FALSE(page().SplitMoved) << "the right button moves nothing";
    DragTagMouseMove(engine(), LeftButton, 40, 3000);
    EXPECT_EQ(page().SplitPosition, 2940);
}

TEST(HowToPanel, SizesItselfToItsLabel) {
    // The panel adds 450 to the label's width, and 720 above and 250 below its height, which makes
    // 3450 by 1930 here.
    const PanelSize size = HowToPanelSize(3000, 960);
    EXPECT_EQ(size.width, 3450);
    EXPECT_EQ(size.height, 720 + 960 + 250);
}

}  // namespace
}  // namespace torvaline::testing
