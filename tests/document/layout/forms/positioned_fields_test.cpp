// Positioned form fields on the recording canvases: the page a field belongs to, its text
// options, its y on the printer's line, nested parentheses, check boxes and underlines on
// the printer and on the view.
#include "document/layout/forms/positioned_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/imaging/document_view.h"
#include "document/layout/forms/view_drawing.h"
#include "document/layout/layout_fixture.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Page 1 is made the current form page, so a field that opens with @(1, is drawn and one that
// opens with @(2, is not. Screen and printer output are recorded on separate canvases, and
// printing() decides which of them a field reaches.
class PositionedFieldsTest : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        FormPages& pages = engine().printing().formPages();
        pages.ImageIndex = 1;
        pages.FormPageCount = 1;
        pages.FirstFormPage = 1;
        engine().documentView().ColumnParity = 0;
    }
    RecordingCanvas& view() { return engine().surfaces().recordedPart(0); }
    RecordingCanvas& printer() { return engine().surfaces().recordedOutputDevice(); }
    // The fields are cut out of the string in place, so what comes back is the text left over for
    // ordinary layout.
    std::string lay(std::string text) {
        (void)LayPositionedFields(layout(), text);
        return text;
    }
    void printing(bool on) { engine().printing().SetPrintingActive(on ? 1 : 0); }
};

TEST_F(PositionedFieldsTest, AFieldOfAnotherPageLeavesNoMarkButLeavesTheText) {
    EXPECT_EQ(lay("before @(2,10,20,100,10,Hidden words) after"), "before  after");
    EXPECT_THAT(view().texts(), Not(Contains(::testing::HasSubstr("Hidden"))));
    EXPECT_TRUE(view().callsOf(CanvasCall::Kind::Line).empty());
}

TEST_F(PositionedFieldsTest, CentredNamesLoseTheirCodeAndLeaveAHotspot) {
    EXPECT_EQ(lay("@(1,100,200,400,30,CTR{DONOR}Ann Smith)"), "");
    const auto texts = view().texts();
    EXPECT_THAT(texts, Contains("Ann Smith"));
    EXPECT_THAT(texts, Not(Contains(::testing::HasSubstr("CTR"))));
    // Field units are scaled by 5.06 across and 4.863 down. The box begins at 506 and is 2024
    // wide, and the name has to start beyond 651, well clear of the left edge.
    for (const CanvasCall& call : view().callsOf(CanvasCall::Kind::Text))
        if (call.text == "Ann Smith") {
            EXPECT_GT(call.x, 100 * 5.06 + 45 + 100) << "centred in its box";
        }
    // The name in braces is not drawn. It is found again as the hotspot under the text, padded to
    // eight characters.
    EXPECT_THAT(layout().Hotspots.Find(100 * 5.06 + 60, 200 * 4.863 + 40, 0), ::testing::EndsWith("DONOR   "));
}

TEST_F(PositionedFieldsTest, NestedParenthesesStayInTheText) {
    // The field ends at the bracket that matches its first one, so the bracket after Smith does
    // not cut it short.
    EXPECT_EQ(lay("@(1,10,20,600,30,Jones (née Smith) Ltd) rest"), " rest");
    EXPECT_THAT(view().texts(), Contains("Jones (née Smith) Ltd"));
    EXPECT_EQ(lay("@() @(1,10,20,600,30,Kept)"), "@() @(1,10,20,600,30,Kept)") << "\"@()\" ends the fields";
}

TEST_F(PositionedFieldsTest, AStarYStandsOnThePrintersCurrentLine) {
    printing(true);
    printer().SetCurrentY(3000);
    // The star takes y from the printer's current position, 3000 here, in place of a form
    // coordinate. The bounds below allow 30 above that line and 600 under it.
    lay("@(1,100,*,600,60,On the line)");
    printing(false);
    bool found = false;
    for (const CanvasCall& call : printer().callsOf(CanvasCall::Kind::Text))
        if (call.text == "On the line") {
            found = true;
            EXPECT_GE(call.y, 2970);
            EXPECT_LT(call.y, 3600);
        }
    EXPECT_TRUE(found);
}

TEST_F(PositionedFieldsTest, CutsAndDroppedTexts) {
    // The :1:4 after the text keeps its first four letters.
    lay("@(1,10,20,600,30,{NAME}Margaret:1:4)");
    EXPECT_THAT(view().texts(), Contains("Marg"));
    // Calls pile up on a canvas, so the earlier text has to go before a check that nothing was
    // drawn.
    view().calls.clear();
    // The dotted run between question marks drops the entire text, not just the dots.
    lay("@(1,10,20,600,30,Unanswered ?.......?)");
    EXPECT_TRUE(view().texts().empty());
}

TEST_F(PositionedFieldsTest, CheckBoxesAndUnderlinesOnThePrinterAndTheView) {
    const double x = 100 * 5.06, y = 200 * 4.863 + 30;
    printing(true);
    lay("@(1,100,200,CHECK,10,)");
    const auto ticks = printer().callsOf(CanvasCall::Kind::Line);
    ASSERT_EQ(ticks.size(), 4u);
    for (const CanvasCall& line : ticks) {
        EXPECT_EQ(line.colour, ColourBlack);
        EXPECT_EQ(line.drawWidth, 3);
    }
    // The printer shifts the position by 280 left and up, from (506, 1002.6) to (226, 722.6). The
    // underline further down stands 25 higher still, at 697.6, and runs from 226 to 1744.
    EXPECT_DOUBLE_EQ(ticks[1].x, x - 280);
    EXPECT_DOUBLE_EQ(ticks[1].y, y - 280);
    // The check box draws at width 3 and has to put the width back, or later lines would come out
    // thick.
    EXPECT_EQ(printer().DrawWidth(), 1);
    printer().calls.clear();
    lay("@(1,100,200,300,LINE,)");
    const auto rules = printer().callsOf(CanvasCall::Kind::Line);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0].x, x - 280);
    EXPECT_DOUBLE_EQ(rules[0].x2, x + 300 * 5.06 - 280);
    EXPECT_DOUBLE_EQ(rules[0].y, y - 305);
    EXPECT_EQ(rules[0].drawWidth, 5);
    printing(false);

    lay("@(1,100,200,CHECK,10,)");
    lay("@(1,100,200,300,LINE,)");
    const auto marks = view().callsOf(CanvasCall::Kind::Line);
    // The view's calls were never cleared, so a count of five also shows that the printing half
    // drew no line there: four belong to the check box and one to the underline.
    ASSERT_EQ(marks.size(), 5u);
    for (const CanvasCall& line : marks) EXPECT_EQ(line.colour, ViewMarkColour);
    EXPECT_EQ(marks[4].drawWidth, 2) << "the view's underline";
    EXPECT_DOUBLE_EQ(marks[4].x2 - marks[4].x, 300 * 5.06);
}

TEST_F(PositionedFieldsTest, AFieldRowLaysOutItsWordsWithoutANumber) {
    // The field is taken out before the words are laid, so the row gives a single text line that
    // opens with Words.
    setTexts({"@(1,10,20,600,30,Field text)Words after"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(wordRuns(lines[0]).front().words, "Words");
    EXPECT_TRUE(layout().PositionedFieldRow);
}

}  // namespace
}  // namespace torvaline
