#include "platform/printing/pdf_file_canvas.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/platform/pdf_canvas.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using namespace torvaline::testing;

constexpr double twipsPerPoint = 20;

class PdfFileCanvasTest : public ::testing::Test {
protected:
    std::filesystem::path pdf() const { return temp.path() / "out.pdf"; }
    TempFolder temp;
    FontMetrics fonts;
};

// The file with every stream unpacked, as qpdf writes it.
std::string unpacked(const std::filesystem::path& pdf) {
    return RunTool("qpdf", {"--stream-data=uncompress", QString::fromStdString(pdf.string()), "-"});
}

// The first page drawn in grey at 30 dots an inch, as pdftoppm writes it.
std::string pageImage(const std::filesystem::path& pdf) {
    return RunTool("pdftoppm", {"-r", "30", "-gray", "-f", "1", "-l", "1", QString::fromStdString(pdf.string())});
}

// One page of the kinds of drawing a document has: fonts and emphasis, a text that needs
// escaping, opaque text, rules, lines and boxes.
void drawScene(Canvas& canvas) {
    struct Text {
        const char* font;
        double size;
        bool bold, italic, underline, strikethru, transparent;
        const char* text;
    };
    const Text texts[] = {
        {"Times New Roman", 12, false, false, false, false, true, "I REVOKE all former wills"},
        {"Arial", 11, true, false, true, false, true,
         "Testament, (the) \\ \x93quoted\x94 \xA3"
         "5"},
        {"Georgia", 10, false, true, false, true, true, "Garden slanted"},
        {"Times New Roman", 9, false, true, false, false, false, "opaque italic"},
        {"Courier New", 14, true, true, false, false, true, "Schedule"},
    };
    double y = 1440;
    for (const Text& text : texts) {
        ASSERT_TRUE(canvas.SetFontName(text.font)) << text.font;
        canvas.SetFontSize(text.size);
        canvas.SetFontBold(text.bold);
        canvas.SetFontItalic(text.italic);
        canvas.SetFontUnderline(text.underline);
        canvas.SetFontStrikethru(text.strikethru);
        canvas.SetFontTransparent(text.transparent);
        canvas.SetCurrentX(1440);
        canvas.SetCurrentY(y);
        canvas.Print(text.text, true);
        canvas.Print(" and more");
        y += 600;
    }
    canvas.SetDrawWidth(2);
    canvas.Line(1440, y, 9000, y + 2000, ColourBlack);
    canvas.SetFillStyle(FillStyleSolid);
    canvas.SetFillColor(Rgb(200, 200, 255));
    canvas.Line(1440, y + 2500, 5000, y + 4000, Rgb(0, 0, 128), LineShape::Box);
    canvas.Line(6000, y + 2500, 9000, y + 4000, Rgb(128, 0, 0), LineShape::FilledBox);
}

TEST_F(PdfFileCanvasTest, TextReadsBackWhereTheQtWriterPutsIt) {
    const std::filesystem::path qtPdf = temp.path() / "qt.pdf";
    {
        PdfCanvas canvas(fonts, qtPdf);
        drawScene(canvas);
        ASSERT_TRUE(canvas.EndDoc());
    }
    PdfFileCanvas canvas(fonts, pdf());
    ASSERT_TRUE(canvas.isOpen());
    drawScene(canvas);
    ASSERT_TRUE(canvas.EndDoc());

    EXPECT_EQ(PdfText(pdf()), PdfText(qtPdf));
    const std::vector<PdfWord> expected = PdfWords(qtPdf);
    const std::vector<PdfWord> words = PdfWords(pdf());
    ASSERT_EQ(words.size(), expected.size());
    for (std::size_t word = 0; word < words.size(); ++word) {
        EXPECT_EQ(words[word].text, expected[word].text);
        EXPECT_NEAR(words[word].xMin * twipsPerPoint, expected[word].xMin * twipsPerPoint, 1) << words[word].text;
        EXPECT_NEAR(words[word].xMax * twipsPerPoint, expected[word].xMax * twipsPerPoint, 1) << words[word].text;
        EXPECT_NEAR(words[word].yMin * twipsPerPoint, expected[word].yMin * twipsPerPoint, 1) << words[word].text;
    }
    EXPECT_NEAR(canvas.pageOffsetX(), 250, 1e-9);  // A4 is 595 by 842 points
    EXPECT_NEAR(canvas.pageOffsetY(), 145, 1e-9);
}

TEST_F(PdfFileCanvasTest, PagesAreA4AndTheTitleIsKept) {
    PdfFileCanvas canvas(fonts, pdf(), "Will of J\xC3\xB6rg (draft)");
    ASSERT_TRUE(canvas.SetFontName("Arial"));
    canvas.Print("one");
    canvas.NewPage();
    canvas.Print("two");
    canvas.NewPage();
    canvas.Print("three");
    ASSERT_TRUE(canvas.EndDoc());
    const std::string info = PdfInfo(pdf());
    EXPECT_THAT(info, ContainsRegex("Pages: +3\n"));
    EXPECT_THAT(info, HasSubstr("(A4)"));
    EXPECT_THAT(info, HasSubstr("Will of J\xC3\xB6rg (draft)"));
    const std::vector<PdfWord> words = PdfWords(pdf());
    ASSERT_THAT(words, SizeIs(3));
    EXPECT_EQ(words[2].page, 3);
    EXPECT_EQ(canvas.PrintQuality(), 600);
}

TEST_F(PdfFileCanvasTest, AFileWrittenOverHoldsTheNewDocumentAlone) {
    const auto write = [&](const std::filesystem::path& file, int pages) {
        PdfFileCanvas canvas(fonts, file, "Will");
        ASSERT_TRUE(canvas.SetFontName("Arial"));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) canvas.NewPage();
            canvas.Print("page " + std::to_string(page));
        }
        ASSERT_TRUE(canvas.EndDoc());
    };
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A longer document first, then a shorter one over it, and the shorter one on its own.
    write(pdf(), 12);
    const std::uintmax_t longer = std::filesystem::file_size(pdf());
    write(pdf(), 2);
    const std::filesystem::path fresh = temp.path() / "fresh.pdf";
    write(fresh, 2);
    EXPECT_LT(std::filesystem::file_size(pdf()), longer);
    EXPECT_EQ(bytes(pdf()), bytes(fresh));
    EXPECT_THAT(PdfInfo(pdf()), ContainsRegex("Pages: +2\n"));
}

TEST_F(PdfFileCanvasTest, ASheetOfItsOwnSizeHasTheSurfaceAtItsCorner) {
    PdfFileCanvas canvas(fonts, pdf(), 4000, 3000);
    ASSERT_TRUE(canvas.SetFontName("Arial"));
    canvas.SetCurrentX(200);
    canvas.SetCurrentY(300);
    canvas.Print("label");
    ASSERT_TRUE(canvas.EndDoc());
    const auto [width, height] = PdfPageSize(pdf());
    EXPECT_NEAR(width * twipsPerPoint, 4000, 1);
    EXPECT_NEAR(height * twipsPerPoint, 3000, 1);
    const std::vector<PdfWord> words = PdfWords(pdf());
    ASSERT_THAT(words, SizeIs(1));
    EXPECT_NEAR(words[0].xMin * twipsPerPoint, 200, 1);
}

TEST_F(PdfFileCanvasTest, APictureIsEmbeddedAsAnImage) {
    PagePictureCanvas picture(fonts, "picture", 40, 20);
    picture.SetScaleMode(ScaleMode::Pixels);
    for (int x = 0; x < 40; ++x) picture.PSet(x, 5, Rgb(255, 0, 0));
    PdfFileCanvas canvas(fonts, pdf());
    canvas.PaintPicture(picture, {1440, 1440, 2400, 1200}, {10, 0, 20, 20});
    ASSERT_TRUE(canvas.EndDoc());
    EXPECT_THAT(RunTool("pdfimages", {"-list", QString::fromStdString(pdf().string())}),
                ContainsRegex("image +20 +20 +rgb"));
}

// A picture that does not pack (every pixel its own colour) is embedded as it is and reads
// back pixel for pixel.
TEST_F(PdfFileCanvasTest, APictureOfNoiseReadsBackPixelForPixel) {
    constexpr int side = 64;
    PagePictureCanvas picture(fonts, "noise", side, side);
    picture.SetScaleMode(ScaleMode::Pixels);
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.PSet(x, y, static_cast<Colour>(seed >> 8 & 0xFFFFFF));
        }
    PdfFileCanvas canvas(fonts, pdf());
    canvas.PaintPicture(picture, {1440, 1440, 1440, 1440}, {0, 0, side, side});
    ASSERT_TRUE(canvas.EndDoc());
    const std::filesystem::path root = temp.path() / "noise";
    RunTool("pdfimages", {"-png", QString::fromStdString(pdf().string()), QString::fromStdString(root.string())});
    const QImage read(QString::fromStdString(root.string() + "-000.png"));
    ASSERT_EQ(read.width(), side);
    ASSERT_EQ(read.height(), side);
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            differing += (read.pixel(x, y) & 0xFFFFFF) != (picture.image().pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

// Each font file is embedded once however many pages and faces use it, and only with the
// glyphs drawn: a page of a few words is a few kilobytes, not the fonts' whole files.
TEST_F(PdfFileCanvasTest, EachFontIsEmbeddedOnceAndCutToTheGlyphsDrawn) {
    PdfFileCanvas canvas(fonts, pdf(), "Will");
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) canvas.NewPage();
        drawScene(canvas);
    }
    ASSERT_TRUE(canvas.EndDoc());
    const std::string list = RunTool("pdffonts", {QString::fromStdString(pdf().string())});
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = list.find('\n', at)) != std::string::npos; at = end + 1)
        if (at > 0 && list.compare(at, 1, "-") != 0) lines.push_back(list.substr(at, end - at));
    // Times New Roman plain and italic, Arial bold, Georgia slanted, Courier New bold italic.
    ASSERT_THAT(lines, SizeIs(5)) << list;
    std::set<std::string> names;
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ContainsRegex("^[A-Z]{6}\\+[A-Za-z0-9-]+ +TrueType +WinAnsi +yes +yes ")) << line;
        names.insert(line.substr(0, line.find(' ')));
    }
    EXPECT_THAT(names, SizeIs(5));
    EXPECT_LT(std::filesystem::file_size(pdf()), 60u * 1024);
    const std::string text = PdfText(pdf());
    int revocations = 0;
    for (std::size_t at = 0; (at = text.find("I REVOKE all former wills", at)) != std::string::npos; ++at)
        ++revocations;
    EXPECT_EQ(revocations, 3);
}

// Each text after the first of a text object moves from the last one's start: the move is
// written to the thousandth, without trailing zeros, a half away from zero.
TEST_F(PdfFileCanvasTest, EachMoveIsWrittenToTheThousandth) {
    struct Move {
        double x, y;  // where the text is drawn, in twips
        const char* written;
    };
    const Move moves[] = {
        {1123.5, 0, "123.5 0 Td (b) Tj"},       {1000.25, 0, "-123.25 0 Td (c) Tj"},
        {11000.125, 0, "9999.875 0 Td (d) Tj"}, {1000, 0, "-10000.125 0 Td (e) Tj"},
        {1000.0004, 0, "0 0 Td (f) Tj"},        {999.9375, 0, "-0.063 0 Td (g) Tj"},
        {1000, 0, "0.063 0 Td (h) Tj"},         {1100, 263, "100 -263 Td (i) Tj"},
        {1000, 0, "-100 263 Td (j) Tj"},        {1000, 6.5, "0 -6.5 Td (k) Tj"},
        {1000.001, 0, "0.001 6.5 Td (l) Tj"},   {1000.0004, 0, "-0.001 0 Td (m) Tj"},
    };
    PdfFileCanvas canvas(fonts, pdf());
    ASSERT_TRUE(canvas.SetFontName("Arial"));
    canvas.SetCurrentX(1000);
    canvas.SetCurrentY(1000);
    canvas.Print("a", true);
    char letter = 'b';
    for (const Move& move : moves) {
        canvas.SetCurrentX(move.x);
        canvas.SetCurrentY(1000 + move.y);
        canvas.Print(std::string(1, letter++), true);
    }
    ASSERT_TRUE(canvas.EndDoc());
    const std::string content = unpacked(pdf());
    EXPECT_THAT(content, ContainsRegex("1 0 0 -1 1250 [0-9.]+ Tm \\(a\\) Tj\n"));
    for (const Move& move : moves) EXPECT_THAT(content, HasSubstr(std::string(move.written) + "\n"));
}

// A run of documents in one process with other letters each: every document draws its own
// letters (a font cut to other glyphs draws empty boxes), whichever the one before it drew;
// each page is drawn as the Qt writer draws the same text.
TEST_F(PdfFileCanvasTest, EachDocumentOfARunDrawsItsOwnLetters) {
    const auto draw = [](Canvas& canvas, const std::string& text) {
        ASSERT_TRUE(canvas.SetFontName("Arial"));
        canvas.SetFontSize(72);
        canvas.SetCurrentX(1440);
        canvas.SetCurrentY(1440);
        canvas.Print(text);
        ASSERT_TRUE(canvas.EndDoc());
    };
    const std::filesystem::path qtPdf = temp.path() / "qt.pdf";
    for (const std::string text : {"aaaa", "zzzz", "Wxyz", "zzzz", "aaaa"}) {
        {
            PdfFileCanvas canvas(fonts, pdf());
            draw(canvas, text);
        }
        {
            PdfCanvas canvas(fonts, qtPdf);
            draw(canvas, text);
        }
        EXPECT_THAT(PdfText(pdf()), HasSubstr(text));
        const std::string image = pageImage(pdf());
        const std::string expected = pageImage(qtPdf);
        ASSERT_EQ(image.size(), expected.size());
        ASSERT_FALSE(image.empty());
        // Pixels apart by more than a third of the grey scale: edges a fraction of a twip
        // apart differ less.
        int apart = 0;
        for (std::size_t at = 0; at < image.size(); ++at)
            apart += std::abs(static_cast<unsigned char>(image[at]) - static_cast<unsigned char>(expected[at])) > 85;
        EXPECT_LE(apart, 5) << text;
    }
}

}  // namespace
}  // namespace torvaline
