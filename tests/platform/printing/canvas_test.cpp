// The rules every canvas shares, seen through the recording form.
#include "platform/printing/canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/printing/recording_canvas.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using Kind = CanvasCall::Kind;

// Drives a recording canvas through text, scale, font, drawing and page calls, then checks the
// position it reports and the calls it logged. A fixture builds a fresh canvas for each test on a
// printer page of 11400 by 16550 twips, at 2.4 twips a pixel, and sets a known font before the
// test body runs. Expected sizes are worked out from font units rather than read back from the
// canvas, so an error in measuring cannot confirm itself. The tests need the font files behind
// Times New Roman and Arial on the machine.
CanvasDevice printerPage() { return {"Printer", 11400, 16550, 2.4, 2.4}; }

// The members are built in the order they are declared, so the metrics exist before the canvas
// that is constructed with them.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : canvas(fonts, printerPage()) {
        EXPECT_TRUE(canvas.SetFontName("Times New Roman"));
        canvas.SetFontSize(12);
        // Setting the font is itself logged. Emptying the log here lets a test count its own calls
        // from zero.
        canvas.calls.clear();
    }
    FontMetrics fonts;
    RecordingCanvas canvas;
    // Twelve points are 240 twips and the em is 2048 units, so a line is 2268 * 240 / 2048 =
    // 265.78125 twips.
    const double line = (1825 + 443) * 240.0 / 2048;  // Times New Roman 12 points
    const double will = (1933 + 3 * 569) * 240.0 / 2048;
};

TEST_F(CanvasTest, SameLineLeavesThePositionAfterTheText) {
    canvas.SetCurrentX(1000);
    canvas.SetCurrentY(2000);
    canvas.Print("Will", true);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 1000 + will);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 2000);
    // The second word starts where the first ended, at 1000 + 426.5625, with no gap added between
    // the two calls.
    canvas.Print("Will", true);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_DOUBLE_EQ(canvas.calls[1].x, 1000 + will);
    EXPECT_DOUBLE_EQ(canvas.calls[1].y, 2000);
}

TEST_F(CanvasTest, WithoutSameLineTheNextLineStartsAtTheLeft) {
    canvas.SetCurrentX(1000);
    canvas.SetCurrentY(2000);
    canvas.Print("Will");
    // The line break goes back to 0, not to the 1000 the text started from.
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 2000 + line);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].kind, Kind::Text);
    EXPECT_DOUBLE_EQ(canvas.calls[0].x, 1000);
    EXPECT_DOUBLE_EQ(canvas.calls[0].y, 2000);
    EXPECT_EQ(canvas.calls[0].font.name, "Times New Roman");
    EXPECT_EQ(canvas.calls[0].font.size, 12);
}

TEST_F(CanvasTest, ACrLfInsideTheTextMovesDown) {
    canvas.SetCurrentX(1000);
    canvas.SetCurrentY(2000);
    // The break splits the text into two logged calls. Only the first keeps the starting x of
    // 1000.
    canvas.Print("Will\r\nWill", true);
    EXPECT_THAT(canvas.texts(), ElementsAre("Will", "Will"));
    EXPECT_DOUBLE_EQ(canvas.calls[1].x, 0);
    EXPECT_DOUBLE_EQ(canvas.calls[1].y, 2000 + line);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), will);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 2000 + line);
    // This moves two lines: one for the break in the text and one for the end of a Print without
    // the same-line flag. From 2000 + line that gives 2000 + 3 * line.
    canvas.Print("\r\n");
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 2000 + 3 * line);
}

TEST_F(CanvasTest, AnEmptyTextIsOneLineHigh) {
    EXPECT_DOUBLE_EQ(canvas.TextHeight(""), line);
    EXPECT_DOUBLE_EQ(canvas.TextHeight("Will"), line);
    EXPECT_DOUBLE_EQ(canvas.TextHeight("a\r\nb"), 2 * line);
    // The width of several lines is that of the widest one, not their sum.
    EXPECT_DOUBLE_EQ(canvas.TextWidth("Will\r\nW"), will);
    canvas.SetCurrentY(100);
    canvas.Print("");
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 100 + line);
    // An empty text moves the position but logs nothing to draw.
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(CanvasTest, MetricsFollowTheUserScale) {
    RecordingCanvas picture(fonts, {"Part", 570 * 15, 816 * 15, 15, 15});
    ASSERT_TRUE(picture.SetFontName("Times New Roman"));
    picture.SetFontSize(12);
    picture.SetScaleWidth(11900);
    picture.SetScaleHeight(17050);
    // The picture is 570 * 15 = 8550 twips wide. Calling that width 11900 units makes the word
    // 426.5625 * 11900 / 8550, about 593.7 units.
    EXPECT_DOUBLE_EQ(picture.TextWidth("Will"), will * 11900 / 8550);
    EXPECT_DOUBLE_EQ(picture.TextHeight("Will"), line * 17050 / 12240);
    picture.SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(picture.ScaleWidth(), 570);
    EXPECT_DOUBLE_EQ(picture.TextWidth("Will"), will / 15);
}

TEST_F(CanvasTest, TheScaleIsSavedAndRestoredAndKeepsThePosition) {
    canvas.SetScaleWidth(11400);
    canvas.SetScaleHeight(16550);
    canvas.SetCurrentX(240);
    const Canvas::ScaleSettings saved = canvas.SaveScale();
    canvas.SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 11400 / 2.4);
    // The position stays at the same place on the page while its number changes with the unit: 240
    // twips / 2.4 = 100 pixels.
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 100);
    canvas.RestoreScale(saved);
    EXPECT_EQ(canvas.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 11400);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 240);
    // A width of zero would leave nothing to divide by when converting, so it is ignored and the
    // former scale stays.
    canvas.SetScaleWidth(0);
    EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 11400);
}

TEST_F(CanvasTest, AFontTheTableCannotSetIsRefusedAndTheFontStays) {
    EXPECT_FALSE(canvas.SetFontName("Symbol"));
    EXPECT_EQ(canvas.FontName(), "Times New Roman");
    EXPECT_TRUE(canvas.SetFontName("ARIAL"));
    EXPECT_EQ(canvas.FontName(), "Arial");
    canvas.SetFontSize(0);
    canvas.SetFontSize(-3);
    EXPECT_EQ(canvas.FontSize(), 12);
    // Only the accepted change to Arial is logged; the refused name and the two refused sizes
    // leave no call.
    EXPECT_EQ(canvas.callsOf(Kind::Font).size(), 1u);
}

TEST_F(CanvasTest, LinesAndPixelsMoveThePositionAndKeepThePens) {
    canvas.SetDrawWidth(3);
    canvas.SetDrawStyle(DrawStyleDash);
    canvas.Line(100, 200, 300, 400, Rgb(255, 0, 0), LineShape::Box);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 300);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 400);
    const std::vector<CanvasCall> boxes = canvas.callsOf(Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // Red sits in the lowest byte of a colour, so full red is 0x0000FF.
    EXPECT_EQ(boxes[0].colour, 0x0000FF);
    EXPECT_EQ(boxes[0].drawWidth, 3);
    EXPECT_EQ(boxes[0].drawStyle, DrawStyleDash);

    canvas.PSet(1200, 2400, Rgb(1, 2, 3));
    EXPECT_EQ(canvas.Point(1200, 2400), Rgb(1, 2, 3));
    // 1201 / 2.4 is 500.4 and 2401 / 2.4 is 1000.4, which fall in pixel 500, 1000 just as 1200,
    // 2400 does.
    EXPECT_EQ(canvas.Point(1201, 2401), Rgb(1, 2, 3));  // the same 2.4-twip pixel
    EXPECT_EQ(canvas.Point(1300, 2400), ColourWhite);
    EXPECT_EQ(canvas.Point(-1, 2400), -1);
    // The right edge is already outside: 11400 / 2.4 = 4750, while the pixels run from 0 to 4749.
    EXPECT_EQ(canvas.Point(11400, 0), -1);
    canvas.Cls();
    EXPECT_EQ(canvas.Point(1200, 2400), ColourWhite);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
}

TEST_F(CanvasTest, PagesAndTheEndOfTheDocumentResetThePosition) {
    canvas.SetCurrentX(50);
    canvas.SetCurrentY(60);
    canvas.NewPage();
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 0);
    EXPECT_EQ(canvas.pages(), 2);
    EXPECT_TRUE(canvas.EndDoc());
    EXPECT_EQ(canvas.callsOf(Kind::EndDoc).size(), 1u);
    EXPECT_EQ(canvas.PrintQuality(), 600);
}

}  // namespace
}  // namespace torvaline
