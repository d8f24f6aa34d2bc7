/*
 * Checks how the main window places its parts and what it does with input that lands outside the
 * page. A test chooses the open views with show(), sets the form's size or state, calls a handler
 * such as MDI_Resize and reads the result from form().layout or from the shared PageModel. Setting
 * a width or a view flag is only preparation: the handler has to be called again before new
 * positions are read. Counters in the layout (passes, nudges, pdfFormPlacings, pageKeysPassed)
 * tell which path a handler took.
 */
#include <gtest/gtest.h>

#include "app/form1.h"
#include "engine/session.h"
#include "main_window_fixture.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

class WindowLayoutTest : public testing::MainWindowTest {
protected:
    void show(bool questionnaire, bool document) {
        engine().sessions().QuestionnaireOpen = questionnaire;
        engine().sessions().DocumentOpen = document;
    }
    // Gives a read-only reference to the live layout, so values read through it change with the
    // next resize; a test that drags the split writes to form().layout instead.
    const WindowLayout& layout() { return form().layout; }
};

TEST_F(WindowLayoutTest, ASmallWindowIsEnlargedToTheMinimum) {
    struct Case {
        const char* edition;
        int width;
    };
    // A window of 3000 by 2000 is below the minimum in each case, so the size read back is the
    // minimum itself: 9600 by 7200 for "zz", 12000 by 7200 for "a3".
    for (const Case c : {Case{"zz", 9600}, Case{"a3", 12000}, Case{"d6", 9600}}) {
        session().CompanyCode = c.edition;
        form().width = 3000;
        form().height = 2000;
        show(false, true);
        form().MDI_Resize(0);
        EXPECT_EQ(form().width, c.width) << c.edition;
        EXPECT_EQ(form().height, 7200);
        // Only the zoomed editions widen the document view with the window.
        EXPECT_EQ(layout().document.width, std::string(c.edition) == "d6" ? 9000 : 9090) << c.edition;
    }
}

TEST_F(WindowLayoutTest, TheSplitBetweenTheViewsIsKeptWithinItsBounds) {
    form().height = 12000;
    show(true, true);
    form().MDI_Resize(0);
    // Copies, not references: the height stays at 12000 for the whole test, so both values still
    // hold after the split is dragged. The band comes to 9990.
    const int B = layout().bandHeight;
    const int m = layout().margin;
    EXPECT_EQ(B, 12000 - 945 - 750 - 375 + 60);
    EXPECT_EQ(layout().ViewSplitTop, (B - 2 * m) / 2);
    EXPECT_EQ(layout().document.top, m);
    // The two heights add up to B - 2 * m, so the views fill the band between its margins with
    // neither gap nor overlap at the split.
    EXPECT_EQ(layout().document.height, layout().ViewSplitTop - m);
    EXPECT_EQ(layout().paper.top, layout().ViewSplitTop);
    EXPECT_EQ(layout().paper.height, B - m - layout().ViewSplitTop);
    EXPECT_EQ(layout().dragtag.left, layout().paper.left - layout().dragtagWidth + 15);

    form().layout.ViewSplitTop = 1;  // dragged to the top
    form().MDI_Resize(0);
    // By the height rule above, a split at m + 1000 leaves the document exactly 1000 high.
    EXPECT_EQ(layout().ViewSplitTop, m + 1000);
    form().layout.ViewSplitTop = B;  // dragged to the bottom
    form().MDI_Resize(0);
    EXPECT_EQ(layout().ViewSplitTop, B - 1000 - layout().dragtagHeight);
}

TEST_F(WindowLayoutTest, CouncilPagesAreAtMost11500Wide) {
    form().width = 30000;
    show(true, false);
    form().MDI_Resize(0);
    // The 18000 shows that this window has room for more than 11500, so the narrower paper below
    // is due to the company type alone.
    EXPECT_EQ(layout().paper.width, 18000);
    session().CompanyType = "council";
    form().MDI_Resize(0);
    EXPECT_EQ(layout().paper.width, 11500);
    EXPECT_GE(layout().paper.left, 0);
    EXPECT_LE(layout().paper.left + layout().paper.width, form().width);
}

TEST_F(WindowLayoutTest, AMinimisedResizeOnlyMovesThePdfFormWindow) {
    show(true, true);
    form().minimised = true;
    form().width = 20000;
    form().MDI_Resize(0);
    EXPECT_EQ(layout().pdfFormPlacings, 1);
    // Both views are open, yet no layout pass is counted and the paper stays hidden: a minimised
    // window takes the short path.
    EXPECT_EQ(layout().passes, 0);
    EXPECT_EQ(layout().nudges, 0);
    EXPECT_FALSE(layout().paper.shown);
    EXPECT_FALSE(layout().ResizeInProgress);
}

TEST_F(WindowLayoutTest, TheBandsStretchWithTheWindow) {
    form().width = 15000;
    show(false, false);
    form().MDI_Resize(0);
    EXPECT_EQ(layout().infoTextWidth, 15000 - 220 - (720 + 495) - 250);
    // The left edge, 3765, does not depend on the window; the width takes up what is left, 10895
    // at a window width of 15000.
    EXPECT_EQ(layout().currentLeft, 720 + 2895 + 150);
    EXPECT_EQ(layout().currentWidth, 15000 - layout().currentLeft - 190 - 150);
    EXPECT_EQ(commands().ribbon("P_HelpI").left, 15000 - 375 - 190);
    EXPECT_EQ(commands().ribbon("P_HelpC").left, 15000 - 375 - 190 - 375);
}

TEST_F(WindowLayoutTest, TheDocumentViewAloneAndTheEditingTools) {
    commands().EditToolsOpen = true;
    show(false, true);
    form().width = 10000;
    form().MDI_Resize(0);
    const ChildWindow& view = layout().document;
    // At 10000 the tools overlap the document view, 250 inside its right edge; at 14000 they stand
    // beside it with a gap of 30.
    EXPECT_EQ(layout().editTools.left, view.left + view.width - 250 - layout().editTools.width);
    form().width = 14000;
    form().MDI_Resize(0);
    EXPECT_EQ(layout().editTools.left, layout().document.left + layout().document.width + 30);
}

TEST_F(WindowLayoutTest, AKeyOnTheDeadAreaReachesThePageOnce) {
    PageModel& page = engine().page();
    show(true, false);
    page.AnswerEditState = 2;
    // The handler changes both arguments, so they have to be variables; zero afterwards means that
    // the key is used up.
    int key = keys::Ctrl, shift = 1;
    form().DeadAreaKeyDown(key, shift);
    EXPECT_TRUE(page.CtrlHeld) << "the page's key handler saw the key";
    EXPECT_EQ(page.AnswerEditState, 1);
    EXPECT_EQ(layout().pageKeysPassed, 1);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(shift, 0);
    // Without the page only a pending strip click is turned into a key's state.
    show(false, false);
    page.CtrlHeld = false;
    page.AnswerEditState = 2;
    key = keys::Ctrl;
    form().DeadAreaKeyDown(key, shift);
    EXPECT_FALSE(page.CtrlHeld);
    EXPECT_EQ(page.AnswerEditState, 1);
    // The count still stands at 1 from the first key, so this one did not reach the page.
    EXPECT_EQ(layout().pageKeysPassed, 1);
    EXPECT_EQ(key, 0);
}

TEST_F(WindowLayoutTest, AResizeEndsTheScrollLocatorPanelAndGivesThePageItsInputBack) {
    PageModel& page = engine().page();
    show(true, false);
    for (const char* level : {"9", "1"}) {
        session().AccessLevel = level;
        ShowScrollLocatorText(engine());
        ASSERT_TRUE(page.HowToOpen);
        // The panel has taken the page's input away before the resize, so input found enabled
        // afterwards was given back by Resize: for level "9" it is, for level "1" it stays off.
        ASSERT_FALSE(page.BackingEnabled);
        form().Resize();
        EXPECT_FALSE(page.HowToOpen) << level;
        EXPECT_TRUE(commands().IsCommandEnabled("toolbar")) << level;
        EXPECT_EQ(page.BackingEnabled, std::string(level) == "9") << "level " << level << " edits";
    }
}

TEST_F(WindowLayoutTest, AMoveOverTheWindowHidesThePagesHereMarker) {
    PageModel& page = engine().page();
    page.Pictures.HereVisible = true;
    show(false, false);
    form().MouseMove();
    EXPECT_TRUE(page.Pictures.HereVisible) << "no page, nothing to hide";
    show(true, false);
    form().MouseMove();
    EXPECT_FALSE(page.Pictures.HereVisible);
}

TEST_F(WindowLayoutTest, AClickOnTheEmptyAreaParksTheFocus) {
    show(false, false);
    engine().page().FocusedAnswerBox = 3;
    form().Click();
    EXPECT_TRUE(engine().page().Pictures.DeadAreaButtonFocused);
    // -1 stands for no focused answer box.
    EXPECT_EQ(engine().page().FocusedAnswerBox, -1);
}

TEST_F(WindowLayoutTest, TheNudgeLeavesTheWidthAsItWasAndRunsNoLayout) {
    show(true, false);
    form().width = 14000;
    ForceMainWindowRelayout(engine());
    EXPECT_EQ(form().width, 14000);
    EXPECT_EQ(layout().nudges, 1);
    // A nudge counted without a pass shows that the relayout did not go through the full layout,
    // and the width is back at 14000 afterwards.
    EXPECT_EQ(layout().passes, 0);
    EXPECT_FALSE(layout().RelayoutInProgress);
}

}  // namespace
}  // namespace torvaline
