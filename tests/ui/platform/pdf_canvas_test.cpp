/*
 * Writes PDF files through a canvas and reads them back with PDF tools, comparing the text, word
 * positions, page count and page size with what was asked for. The canvas works in twips and the
 * tools answer in points, and the drawing surface is centred on the sheet, so each expected
 * position is the drawn one plus an offset. A file is read only after EndDoc() or the canvas's
 * destruction has finished it. The typed tests at the end hold two canvas classes to the same
 * behaviour.
 */
#include "ui/platform/pdf_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/printing/pdf_file_canvas.h"
#include "support/engine_fixture.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using namespace torvaline::testing;

// 1440 twips are 72 points, which is one inch.
constexpr double twipsPerPoint = 20;

// A test's canvas is a local, so it is gone before the folder and the fonts it uses are.
class PdfCanvasTest : public ::testing::Test {
protected:
    std::filesystem::path pdf() const { return temp.path() / "out.pdf"; }
    TempFolder temp;
    FontMetrics fonts;
};

TEST_F(PdfCanvasTest, TextLandsOneInchPlusTheCentringOffsetFromTheCorner) {
    PdfCanvas canvas(fonts, pdf());
    ASSERT_TRUE(canvas.isOpen());
    ASSERT_TRUE(canvas.SetFontName("Times New Roman"));
    canvas.SetFontSize(12);
    canvas.SetCurrentX(1440);
    canvas.SetCurrentY(1440);
    canvas.Print("Will");
    ASSERT_TRUE(canvas.EndDoc());

    const auto [pageWidth, pageHeight] = PdfPageSize(pdf());
    EXPECT_THAT(PdfInfo(pdf()), HasSubstr("(A4)"));
    // Half of what the sheet has over the 11400 by 16550 surface: 595 points are 11900 twips,
    // leaving 250 on the left, and 842 are 16840, leaving 145 at the top.
    const double offsetX = (pageWidth * twipsPerPoint - 11400) / 2;
    const double offsetY = (pageHeight * twipsPerPoint - 16550) / 2;
    EXPECT_NEAR(offsetX, 250, 1);  // A4 is 595 by 842 points
    EXPECT_NEAR(offsetY, 145, 1);
    const std::vector<PdfWord> words = PdfWords(pdf());
    ASSERT_THAT(words, SizeIs(1));
    EXPECT_EQ(words[0].text, "Will");
    EXPECT_NEAR(words[0].xMin * twipsPerPoint, 1440 + offsetX, 1);
    // The word's box starts at the font's ascent above the baseline, which is the line's top.
    EXPECT_NEAR(words[0].yMin * twipsPerPoint, 1440 + offsetY, 2);
}

TEST_F(PdfCanvasTest, AMeasuredWordEndsWhereTheMetricSays) {
    PdfCanvas canvas(fonts, pdf());
    ASSERT_TRUE(canvas.SetFontName("Arial"));
    canvas.SetFontSize(11);
    canvas.SetFontBold(true);
    const std::string word = "Testament,";
    // Measured after name, size and weight are set, as the width holds only for the font in force.
    const double width = canvas.TextWidth(word);
    canvas.SetCurrentX(2000);
    canvas.SetCurrentY(3000);
    canvas.Print(word, true);
    // With true as second argument the position stays on the line, at the end of the word.
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 2000 + width);
    canvas.SetFontItalic(true);
    ASSERT_TRUE(canvas.SetFontName("Georgia"));  // drawn slanted from the upright file
    const double georgiaWidth = canvas.TextWidth("Garden");
    canvas.SetCurrentX(2000);
    canvas.SetCurrentY(4000);
    canvas.Print("Garden");
    ASSERT_TRUE(canvas.EndDoc());

    // Asked of the canvas itself, so this test checks widths and leaves the centring sum to the
    // one above.
    const double offsetX = canvas.pageOffsetTwips().x();
    const std::vector<PdfWord> words = PdfWords(pdf());
    ASSERT_THAT(words, SizeIs(2));
    EXPECT_EQ(words[0].text, word);
    EXPECT_NEAR(words[0].xMin * twipsPerPoint, 2000 + offsetX, 1);
    EXPECT_NEAR(words[0].xMax * twipsPerPoint, 2000 + offsetX + width, 1);
    EXPECT_EQ(words[1].text, "Garden");
    EXPECT_NEAR(words[1].xMax * twipsPerPoint, 2000 + offsetX + georgiaWidth, 1);
}

TEST_F(PdfCanvasTest, TwoNewPagesGiveThreeA4Pages) {
    PdfCanvas canvas(fonts, pdf(), "Test document");
    ASSERT_TRUE(canvas.SetFontName("Arial"));
    canvas.Print("one");
    canvas.NewPage();
    // The literal is split because a hex escape takes in every hex digit after it, and the 5 would
    // become part of the character.
    canvas.Print(
        "two \xA3"
        "5");
    canvas.NewPage();
    canvas.Line(0, 0, 11400, 16550, ColourBlack, LineShape::Box);
    // Drawing the box moves the current position to its far corner, so it is set back before the
    // next text.
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 16550);
    canvas.SetCurrentX(100);
    canvas.SetCurrentY(100);
    canvas.Print("three");
    ASSERT_TRUE(canvas.EndDoc());
    const std::string info = PdfInfo(pdf());
    EXPECT_THAT(info, ContainsRegex("Pages: +3\n"));
    EXPECT_THAT(info, HasSubstr("(A4)"));
    const std::vector<PdfWord> words = PdfWords(pdf());
    // One, two, the pound amount and three; the box adds no word.
    ASSERT_THAT(words, SizeIs(4));
    EXPECT_EQ(words[2].text,
              "\xC2\xA3"
              "5");  // pdftotext speaks UTF-8
    EXPECT_EQ(words[3].page, 3);
    EXPECT_EQ(canvas.PrintQuality(), 600);
}

// What the Qt writer and the PDF file canvas do alike.
template <typename Form>
class PdfFormTest : public PdfCanvasTest {};
using PdfForms = ::testing::Types<PdfCanvas, PdfFileCanvas>;
// Runs each test below once per canvas class. The fixture is a template here, so inherited members
// are reached through this->.
TYPED_TEST_SUITE(PdfFormTest, PdfForms);

TYPED_TEST(PdfFormTest, WingdingsPrintsItsTickAndBulletAsShapes) {
    TypeParam canvas(this->fonts, this->pdf());
    ASSERT_TRUE(canvas.SetFontName("Wingdings"));
    canvas.SetFontSize(14);
    // Three characters, FC, l and n, must read back as a tick, a round bullet and a square, in
    // that order.
    canvas.Print("\xFCln");
    ASSERT_TRUE(canvas.EndDoc());
    EXPECT_THAT(PdfText(this->pdf()), HasSubstr("\u2714\u25CF\u25A0"));
}

TYPED_TEST(PdfFormTest, ACanvasDroppedWithoutEndDocStillFinishesItsFile) {
    {
        // The inner block ends the canvas's life without EndDoc(), so its destructor has to
        // complete the file before it is read.
        TypeParam canvas(this->fonts, this->pdf());
        ASSERT_TRUE(canvas.SetFontName("Arial"));
        canvas.Print("kept");
    }
    EXPECT_THAT(PdfText(this->pdf()), HasSubstr("kept"));
}

TYPED_TEST(PdfFormTest, AFileThatCannotBeWrittenIsReported) {
    // The folder is never created, so opening fails. Drawing calls made regardless must do no
    // harm, and EndDoc() must report the failure.
    TypeParam canvas(this->fonts, this->temp.path() / "no such folder" / "out.pdf");
    EXPECT_FALSE(canvas.isOpen());
    canvas.Print("nothing");
    canvas.NewPage();
    EXPECT_FALSE(canvas.EndDoc());
}

}  // namespace
}  // namespace torvaline
