// The answer boxes' change, focus and click handling: the unanswered mark, shares typed as
// percentages, grid cells, grouped numbers and a click that makes a box's question current.
#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/presentation/strips/strip_cells.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "questionnaire/page/answers/answer_keys.h"
#include "questionnaire/page/page_fixture.h"

namespace torvaline::testing {
namespace {

constexpr int Box = 30;  // strip 3, first box

class AnswerBoxEventsTest : public PageTest {
protected:
    // The box is loaded before any of its properties are set, and it is made the focused one
    // because the handlers work on the page's focused box as well as on the number passed in.
    void SetUp() override {
        PageTest::SetUp();
        session().CompanyCode = "zz";
        (void)page().LoadAnswerBox(Box);
        box().Visible = true;
        page().FocusedAnswerBox = Box;
    }
    AnswerBox& box() { return page().Qtxt(Box); }
    // The mask is held twice, in the box and in the strip's table, and the two must agree.
    // MaxLength gets ten characters to spare, because a mask such as "%" is far shorter than what
    // may be typed under it.
    void masked(const std::string& mask, const std::string& text) {
        box().Mask = mask;
        page().StripMask[Box / 10] = mask;
        box().Text = text;
        box().MaxLength = static_cast<int>(std::max(mask.size(), text.size())) + 10;
    }
    void type(const std::string& keys) {
        // The blank is sent with its key code and other characters with code 0, the character
        // itself being the last argument. The cast keeps characters above 127 from turning
        // negative.
        for (char c : keys) TypeAnswerKey(engine(), Box, c == ' ' ? 32 : 0, 0, static_cast<unsigned char>(c));
    }
    void backspaces(int count) {
        for (int k = 0; k < count; ++k) TypeAnswerKey(engine(), Box, keys::Backspace, 0, keys::Backspace);
    }
};

TEST_F(AnswerBoxEventsTest, AnEmptiedRequiredBoxShowsTheUnansweredMarkInRed) {
    masked("", "ab");
    box().Required = true;
    // The caret stands behind the "b", so two backspaces empty the box. An emptied required box
    // gets the mark back at once.
    box().SelStart = 2;
    backspaces(2);
    EXPECT_EQ(box().Text, "?........?");
    EXPECT_EQ(box().ForeColor, Rgb(255, 0, 0));
    type("x");
    EXPECT_EQ(box().Text, "x") << "typing clears the mark and it does not come back";
    EXPECT_EQ(box().ForeColor, ColourBlack);
}

TEST_F(AnswerBoxEventsTest, AHalfOvertypedMarkIsCleaned) {
    // The J has replaced the mark's first character and pushed into the rest. What remains of the
    // mark is removed and just the typed letter stays.
    masked("", "J?.......?");
    AnswerBoxChange(engine(), Box);
    EXPECT_EQ(box().Text, "J");
}

TEST_F(AnswerBoxEventsTest, PercentagesGainTheirHundredths) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The hundredths are added as soon as a digit follows the blank, whether or not the slash was
    // typed. A whole number, or one with just a blank after it, is still open and stays as it is.
    for (const Case& c : {Case{"33 1", "33 1/100"}, Case{"33 1/", "33 1/100"}, Case{"25", "25"}, Case{"33 ", "33 "}}) {
        SCOPED_TRACE(c.text);
        masked("%", c.text);
        // Forgets the edit noted by the case before, so that each case starts alike.
        page().PendingAnswerEdit.clear();
        AnswerBoxChange(engine(), Box);
        EXPECT_EQ(box().Text, c.shown);
    }
}

TEST_F(AnswerBoxEventsTest, APercentageTypedKeyByKey) {
    masked("%", "");
    type("33 1");
    EXPECT_EQ(box().Text, "33 1/100");
    // The completed text is also a check on the key filter: a letter is refused and leaves it
    // unchanged.
    type("x");
    EXPECT_EQ(box().Text, "33 1/100") << "only digits, blanks, points and slashes";
}

TEST_F(AnswerBoxEventsTest, GridCellValuesAreNormalised) {
    struct Case {
        const char* text;
        const char* mask;
        const char* value;
    };
    // Numbers are closed up, given two decimals and set right in the mask's width: "5  .5 " under
    // the six places of 999.99 becomes "  5.50", and "12.3 " under seven places becomes "  12.30".
    // A value of blanks and mask literals alone counts as empty. Whole dates and text without a
    // mask pass through.
    const Case cases[] = {
        {"  5.5 ", "999.99", "  5.50"},
        {"5  .5 ", "999.99", "  5.50"},
        {"   .  ", "999.99", ""},
        {"12.3 ", "9999.99", "  12.30"},
        {"  /  /    ", "DD/MM/YYYY", ""},
        {"01/02/2020", "DD/MM/YYYY", "01/02/2020"},
        {"free", "", "free"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridCellValue(c.text, c.mask), c.value) << c.text << " " << c.mask;
}

TEST_F(AnswerBoxEventsTest, AGridCellTypedUnderItsMaskIsStored) {
    page().GridCellTable[3].Kind = "Standard Table";
    // Column 2 of row 1 is the cell being edited, and the value must arrive in that cell of strip
    // 3.
    page().EditedCellColumn = 2;
    page().EditedCellRow = 1;
    masked("999.99", "");
    box().Tag = "001";
    // Focus comes before typing, because it lays out the mask's skeleton that the keys are then
    // fitted into.
    AnswerBoxGotFocus(engine(), Box);
    type("5.5");
    EXPECT_EQ(GetStripCellValue(engine(), 3, 2, 1), "  5.50");
    EXPECT_EQ(page().AnswerEditState, 1);
}

TEST_F(AnswerBoxEventsTest, GroupedNumbersLoseTheirCommasWhileFocused) {
    // Each comma removed is made up by a blank in front, so the nine characters stay nine and the
    // number stays right-aligned.
    EXPECT_EQ(removecmrs("1,250,000"), "  1250000");
    masked("999,999", "125,000");
    AnswerBoxGotFocus(engine(), Box);
    EXPECT_EQ(box().Text, " 125000");
}

TEST_F(AnswerBoxEventsTest, FocusShowsTheMaskSkeletonOfAnUnansweredBox) {
    masked("DD/MM/YYYY", "?........?");
    // A caret away from the start makes the check for 0 below meaningful: gaining the focus moves
    // it to the first place.
    box().SelStart = 5;
    AnswerBoxGotFocus(engine(), Box);
    EXPECT_EQ(box().Text, "  /  /    ");
    EXPECT_EQ(box().SelStart, 0);
    // The skeleton here would be four blanks, which trim to nothing, whereas the slashes of the
    // date mask keep theirs in place.
    masked("AAAA", "");
    AnswerBoxGotFocus(engine(), Box);
    EXPECT_EQ(box().Text, "") << "a mask without literals gives a trimmed skeleton";
}

TEST_F(AnswerBoxEventsTest, ClickingABoxOfAnotherStripRepositionsOnce) {
    questions(20);
    DrawQuestionStrips(engine(), 1);
    box().Tag = "007";
    // Drops the builds made by the first drawing, so that the count below comes from the click
    // alone.
    builds.clear();
    AnswerBoxClick(engine(), Box);
    EXPECT_EQ(page().FocusedQuestion, 7);
    const std::size_t afterFirst = builds.size();
    EXPECT_GT(afterFirst, 0u);
    // A click on a box can arrive after its strip has already dealt with it. The flag makes the
    // box skip one repositioning and is cleared by doing so, which means that the next click
    // counts again.
    page().Entry.StripClickHandled = true;
    AnswerBoxClick(engine(), Box);
    EXPECT_EQ(builds.size(), afterFirst) << "the strip's own click already made it current";
    EXPECT_FALSE(page().Entry.StripClickHandled);
}

TEST_F(AnswerBoxEventsTest, LosingTheFocusReformatsTheText) {
    // Without a mask the text comes through whole, the dollar sign included, and the box that was
    // left is recorded as the current one.
    masked("", "costs $5");
    AnswerBoxLostFocus(engine(), Box, -1);
    EXPECT_EQ(box().Text, "costs $5");
    EXPECT_EQ(page().Entry.CurrentAnswerBox, Box);
}

}  // namespace
}  // namespace torvaline::testing
