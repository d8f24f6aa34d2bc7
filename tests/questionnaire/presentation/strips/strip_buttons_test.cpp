/*
 * Checks the buttons and Yes/No boxes drawn on strips, and the picture sheets they are cut from.
 * AddStripButton enters a button in the page's table and draws it; DrawAnswerButton later redraws
 * it from that entry, in the pressed or normal column. The canvas records each picture with its
 * source position, which cell() turns into a column and row of the sheet. The last tests read the
 * sheets' pixels directly.
 */
#include "questionnaire/presentation/strips/strip_buttons.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "questionnaire/presentation/strips/strip_pictures.h"

namespace torvaline::testing {
namespace {

class StripButtons : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
    }
    RecordingCanvas& canvas(int s = 1) { return *page().Quest(s).picture; }
    std::vector<CanvasCall> pictures() { return canvas().callsOf(CanvasCall::Kind::Picture); }
    // The source cell of a picture call: column and row.
    static std::pair<int, int> cell(const CanvasCall& call, int width, int height) {
        // Integer division drops any offset inside the cell, so a position anywhere within a cell
        // gives that cell's column and row.
        return {static_cast<int>(call.source.x) / width, static_cast<int>(call.source.y) / height};
    }
};

TEST_F(StripButtons, AButtonIsEnteredAndDrawnFromItsCell) {
    AddStripButton(engine(), 12, 600, 90, 6, "3", 7, "");
    const StripButton& button = page().StripButtonTable[12];
    // Flags such as this one use -1 for true, so a comparison with 1 would fail.
    EXPECT_EQ(button.Present, -1);
    EXPECT_EQ(button.ButtonNumber, "3");
    EXPECT_EQ(button.Question, 7);
    const std::vector<CanvasCall> drawings = pictures();
    ASSERT_EQ(drawings.size(), 1u);
    const CanvasCall& drawn = drawings[0];
    EXPECT_EQ(drawn.text, "PowerButs");
    EXPECT_EQ(cell(drawn, ButtonCellWidth, ButtonCellHeight), std::make_pair(0, 3));
    EXPECT_DOUBLE_EQ(drawn.x, 41 * 15);  // one pixel in from its place
    // The top of 90 twips is pixel 6, at 15 twips to a pixel.
    EXPECT_DOUBLE_EQ(drawn.y, 6 * 15);
}

TEST_F(StripButtons, ACaptionForcesTheEmptyButtonAndPressedButtonsDrawTheirSecondColumn) {
    // Button 3 would come from row 3, but a caption switches to row 14, whose face is empty, and
    // is written over it. The caption's first character is not shown.
    AddStripButton(engine(), 10, 600, 90, 6, "3", 7, "xOK");
    EXPECT_EQ(cell(pictures().back(), ButtonCellWidth, ButtonCellHeight), std::make_pair(0, 14));
    EXPECT_THAT(canvas().texts(), ::testing::Contains("OK"));

    // Set before the button is added, because the column is chosen while drawing.
    page().PressedButton = 11;
    AddStripButton(engine(), 11, 1400, 90, 6, "3", 7, "");
    EXPECT_EQ(cell(pictures().back(), ButtonCellWidth, ButtonCellHeight), std::make_pair(1, 3));

    // The second column is expected for button 10 even though PressedButton holds 11, so this
    // redraw does not depend on the two numbers being equal.
    DrawAnswerButton(engine(), 10, 6, "xOK");
    EXPECT_EQ(cell(pictures().back(), ButtonCellWidth, ButtonCellHeight), std::make_pair(1, 14));
    page().PressedButton = -1;
    // The call does not name button number 3; row 3 comes from the table entry, so the button must
    // have been added before.
    DrawAnswerButton(engine(), 11, 6, "");
    EXPECT_EQ(cell(pictures().back(), ButtonCellWidth, ButtonCellHeight), std::make_pair(0, 3));
}

TEST_F(StripButtons, BrowserPagesFillTheTableButDrawNothing) {
    // A browser page has no use for the drawn picture, but the table entry must still be there.
    engine().session().BrowserMode = 1;
    AddStripButton(engine(), 12, 600, 90, 6, "3", 7, "");
    EXPECT_EQ(page().StripButtonTable[12].Present, -1);
    EXPECT_TRUE(pictures().empty());
}

TEST_F(StripButtons, YesNoPicturesFollowTheAnswerTheStripAndTheFocus) {
    struct Case {
        std::string kind, answer;
        bool active;
        int focus;
        std::pair<int, int> first, second;  // column and row of each picture drawn
    };
    // Column 0 is Yes, 1 is No and 2 is N/A. Row 0 is an empty box and row 1 a crossed one; on an
    // active strip row 2 is an empty red box and row 5 a crossed red one with a frame. So an empty
    // YN answer with the focus on 2 gives Yes at {0, 2} and No at {1, 5}.
    const std::vector<Case> cases{
        {"YN", "", false, 0, {0, 0}, {1, 1}},  // an empty answer shows No crossed
        {"YN", "Yes", false, 0, {0, 1}, {1, 0}}, {"YNA", "", false, 0, {0, 0}, {2, 1}},  // Yes and N/A, never No
        {"YN", "", true, 2, {0, 2}, {1, 5}},  // No framed in red, Yes red without frame
        {"YN", "Yes", true, 1, {0, 5}, {1, 2}},
    };
    for (const Case& c : cases) {
        canvas().calls.clear();
        DrawYesNoButtons(engine(), 1, 300, 90, 2000, c.kind, c.answer, c.active, c.focus);
        // ASSERT stops here when a picture is missing, as the lines below index both.
        ASSERT_EQ(pictures().size(), 2u) << c.kind;
        EXPECT_EQ(cell(pictures()[0], YesNoCellWidth, YesNoCellHeight), c.first) << c.kind << c.answer;
        EXPECT_EQ(cell(pictures()[1], YesNoCellWidth, YesNoCellHeight), c.second) << c.kind << c.answer;
    }
    canvas().calls.clear();
    // The NA kind has a single box, which the answer Yes crosses.
    DrawYesNoButtons(engine(), 1, 300, 90, 2000, "NA", "Yes", true, 1);
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(cell(pictures()[0], YesNoCellWidth, YesNoCellHeight), std::make_pair(2, 5));
}

TEST_F(StripButtons, TheSecondLanguageOfTheDutchEditionsLabelsTheBoxesJaNee) {
    session().CompanyCode = "d2";
    session().CurrentLanguage = 2;
    DrawYesNoButtons(engine(), 1, 300, 90, 2000, "YN", "", false, 0);
    // The language shows in the sheet's name; at() throws if nothing was drawn instead of reading
    // past the end.
    EXPECT_EQ(pictures().at(0).text, "JaNeeNVT");
}

TEST_F(StripButtons, TheDrawingAreaIsCopiedWhole) {
    // The place is rounded down to whole pixels of 15 twips: 310 becomes 20 pixels or 300, and 95
    // becomes 6 pixels or 90.
    CopyDrawingToStrip(engine(), 2, 310, 95);
    const std::vector<CanvasCall> drawn = canvas(2).callsOf(CanvasCall::Kind::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Dummydraw");
    EXPECT_DOUBLE_EQ(drawn[0].x, 300);
    EXPECT_DOUBLE_EQ(drawn[0].y, 90);
}

TEST_F(StripButtons, LoadingABoxThatExistsKeepsIt) {
    ASSERT_TRUE(page().LoadAnswerBox(12));
    page().Qtxt(12).Text = "kept";
    // Loading again must succeed without resetting the box, or text already typed would be lost.
    ASSERT_TRUE(page().LoadAnswerBox(12));
    EXPECT_EQ(page().Qtxt(12).Text, "kept");
}

TEST(StripPictures, TheCellsHoldTheirPictures) {
    FontMetrics fonts;
    StripPictures pictures(fonts);
    const PixelPicture& boxes = pictures.YesNoNa();
    EXPECT_EQ(boxes.widthPixels(), 114);
    EXPECT_EQ(boxes.heightPixels(), 90);
    // The crossed box has ink at its centre, the empty one none.
    EXPECT_EQ(boxes.at(2 + 5, 2 + 5), 0xFFFFFFFFu);
    EXPECT_EQ(boxes.at(2 + 5, YesNoCellHeight + 2 + 5), 0xFF000000u);
    EXPECT_EQ(pictures.PowerButs().widthPixels(), 84);
    EXPECT_EQ(pictures.PowerButs().heightPixels(), 380);
    EXPECT_EQ(pictures.Bubble().at(0, 16), 0u);  // transparent around the bubble
    EXPECT_NE(pictures.Bubble().at(10, 6), 0u);
    // The addresses are compared, so looking a sheet up by name must give the same object and not
    // a copy.
    EXPECT_EQ(pictures.Named("Bubble"), &pictures.Bubble());
}

// Each button row but the captioned one shows ink on its face; the rows that are pictures
// (every row but the spelling check, SUBMIT and LOAD, which show words) are drawn taller
// than a line of letters.
TEST(StripPictures, EveryButtonRowShowsItsPicture) {
    FontMetrics fonts;
    StripPictures pictures(fonts);
    const PixelPicture& faces = pictures.PowerButs();
    // Gives the height from the highest to the lowest inked line, gaps included. With no ink, top
    // stays at the cell height and bottom at -1, so the result is minus the cell height, which is
    // why the empty face is checked with at most 0.
    const auto inkRows = [&](int row) {
        int top = ButtonCellHeight, bottom = -1;
        // Two pixels are left out on every side, so the button's edge is not taken for ink.
        for (int y = 2; y < ButtonCellHeight - 2; ++y)
            for (int x = 2; x < ButtonCellWidth - 2; ++x) {
                // The mask drops the top byte, so the comparison looks at the colour alone.
                const std::uint32_t pixel = faces.at(x, row * ButtonCellHeight + y) & 0xFFFFFF;
                if (pixel == 0x102060 || pixel == 0xFFFFFF) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        return bottom - top + 1;
    };
    // Rows that show words need just 5 lines of ink; a picture must reach 9, which a line of
    // letters does not.
    const std::set<int> words = {13, 16, 17};
    for (int row = 0; row < 20; ++row) {
        if (row == 14) {
            EXPECT_LE(inkRows(row), 0) << "the captioned button's face is empty";
            continue;
        }
        if (words.contains(row))
            EXPECT_GE(inkRows(row), 5) << "row " << row;
        else
            EXPECT_GE(inkRows(row), 9) << "row " << row << " is drawn as letters, not its picture";
    }
}

}  // namespace
}  // namespace torvaline::testing
