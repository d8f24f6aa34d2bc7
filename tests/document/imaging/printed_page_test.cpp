// One printed page painted from hand-written page lines on the recording canvas: which lines
// a page paints and where, the runs' codes and words, the line commands, the page numbers
// and the retry of a failed step.
#include "document/imaging/printed_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/config/system_options.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_neighbours.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string run(int x, const std::string& words, int bold = 0, int italic = 0, int line = 0,
                const std::string& format = "") {
    return EncodePageRun(x, x, bold, italic, line, format, words, false);
}

std::string number3(int value) { return EncodeNumber3(value).value(); }

class PrintedPageTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SystemOptions& options = engine().systemOptions();
        options.DocumentFontName = "Arial";
        options.EditFontName = "Arial";
        options.FontSize = 12;
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "zq";
        layout().LinesPerPage() = 61;
        layout().LinePitch = 263;
        layout().LastPageLine() = 122;
        output_ = std::make_unique<PrintOutput>(engine());
        printed_ = std::make_unique<PrintedPage>(engine(), *output_);
    }
    DocumentLayout& layout() { return engine().layout(); }
    RecordingCanvas& device() { return engine().surfaces().recordedOutputDevice(); }
    void line(int n, std::string text) { layout().buffer().SetLine(n, std::move(text)); }
    std::vector<CanvasCall> texts() { return device().callsOf(CanvasCall::Kind::Text); }
    std::vector<CanvasCall> lines() { return device().callsOf(CanvasCall::Kind::Line); }
    const CanvasCall* textOf(const std::string& words) {
        static CanvasCall found;
        for (const CanvasCall& call : device().calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == words) return &(found = call);
        return nullptr;
    }
    void paint(int page = 1) {
        device().calls.clear();
        printed().PrintDocumentPage(page);
    }

    std::unique_ptr<PrintOutput> output_;
    std::unique_ptr<PrintedPage> printed_;
    PrintedPage& printed() { return *printed_; }
};

TEST_F(PrintedPageTest, APagePaintsItsLinesButItsLastSlotFromY300) {
    line(61, run(1480, "Last61"));
    line(62, run(1480, "First62"));
    line(121, run(1480, "Row59"));
    line(122, run(1480, "Slot122"));
    paint(2);
    ASSERT_NE(textOf("First62"), nullptr);
    EXPECT_EQ(textOf("First62")->y, 300);
    EXPECT_EQ(textOf("First62")->x, 1480);
    ASSERT_NE(textOf("Row59"), nullptr);
    EXPECT_EQ(textOf("Row59")->y, 300 + 59 * 263);
    EXPECT_EQ(textOf("Slot122"), nullptr);
    EXPECT_EQ(textOf("Last61"), nullptr);

    int page = 0;
    line(1, run(1480, "One"));
    device().calls.clear();
    printed().PrintDocumentPage(page);
    EXPECT_EQ(page, 1);
    EXPECT_NE(textOf("One"), nullptr);
}

TEST_F(PrintedPageTest, PageNumbersCountThePagesOfTheLastLineAndFollowOffsetAndOverride) {
    line(60, run(1480, "(Page/Pages)"));
    struct Case {
        int lastLine, offset, total;
        std::string text;
    } cases[] = {{122, 0, 0, "Page 1/2"}, {123, 0, 0, "Page 1/3"}, {61, 0, 0, " "},
                 {183, 2, 9, "Page 3/9"}, {183, -1, 0, ""}};
    for (const Case& c : cases) {
        layout().LastPageLine() = c.lastLine;
        engine().scripts().neighbours().PageNumberOffset = c.offset;
        engine().scripts().neighbours().PageNumberTotal = c.total;
        paint();
        if (c.text.empty()) {
            EXPECT_THAT(texts(), IsEmpty()) << c.lastLine;
            continue;
        }
        const CanvasCall* number = textOf(c.text);
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->y, 300 + 59 * 263);
        EXPECT_NEAR(number->x + device().TextWidth(c.text), 10700 - 50, 1) << c.text;
    }
    line(60, run(1480, "(Page of Pages)"));
    engine().scripts().neighbours().PageNumberOffset = 0;
    layout().LastPageLine() = 122;
    paint();
    EXPECT_NE(textOf("Page 1 of 2"), nullptr);
}

TEST_F(PrintedPageTest, SectionNumberingCountsWithinTheListedBreaks) {
    engine().session().CompanyCode = "b2";
    engine().session().ProductCode = "pa";
    layout().PageBreakList = "4,7,";
    layout().LastPageLine() = 9 * 61;
    for (const int page : {2, 5, 8}) {
        line((page - 1) * 61 + 60, run(1480, "(Page/Pages)"));
        paint(page);
        const CanvasCall* number = textOf("Page 2/3");
        ASSERT_NE(number, nullptr) << page;
        EXPECT_NEAR(number->x, (11400 - device().TextWidth("Page 2/3")) / 2, 1e-6);
    }
    engine().session().CompanyCode = "a1";
    paint(8);
    EXPECT_NE(textOf("~8~"), nullptr);
    // Edition b3 prints no placeholder text but its corner number, on plain paper.
    engine().session().CompanyCode = "b3";
    layout().PrinterProfile = "WP1     ";
    paint(8);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "Page 8/9");
    EXPECT_NEAR(texts()[0].x + device().TextWidth("Page 8/9"), 11400 - 300, 1e-6);
    layout().PrinterProfile = "WP100   ";
    paint(8);
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(PrintedPageTest, ResolutionFactorIsInQuartersOf300DotsPerInch) {
    EXPECT_EQ(ResolutionFactor(2.4), 2);
    EXPECT_EQ(ResolutionFactor(4.8), 1);
    EXPECT_EQ(ResolutionFactor(15), 0.25);
    EXPECT_EQ(ResolutionFactor(100), 1);
}

TEST_F(PrintedPageTest, RunCodesGiveBoldItalicUnderlineStrikeAndSize) {
    line(5, run(1480, "Plain") + run(3000, "Enlarged", 2, 11, 11) + run(6000, "Upright", 0, 9, 0));
    paint();
    ASSERT_NE(textOf("Plain"), nullptr);
    ASSERT_NE(textOf("Enlarged"), nullptr);
    const CanvasCall enlarged = *textOf("Enlarged");
    EXPECT_TRUE(enlarged.font.bold);
    EXPECT_TRUE(enlarged.font.italic);
    EXPECT_TRUE(enlarged.underline);
    EXPECT_TRUE(enlarged.strikethru);
    EXPECT_DOUBLE_EQ(enlarged.font.size, 18);
    EXPECT_EQ(enlarged.x, 3000);
    EXPECT_FALSE(textOf("Upright")->font.italic);
    EXPECT_DOUBLE_EQ(textOf("Upright")->font.size, 12);
}

TEST_F(PrintedPageTest, WordsAreCleanedAndMarkersAndTypedFillNeverPrint) {
    line(5, run(1480, "a_b`c [d] {hidden}e{x}f \xA7" "5"));
    line(6, run(1480, "Pn001") + run(2000, "After"));
    line(7, run(1480, "Pn300"));
    line(8, run(1480, "/DF/UCsmall caps"));
    line(9, run(1480, "typed\x7f\x7f end {\x7f" "kept}"));
    paint();
    EXPECT_NE(textOf("a b c (d) ef $5"), nullptr);
    EXPECT_EQ(textOf("Pn001"), nullptr);
    EXPECT_EQ(textOf("Pn300"), nullptr);
    EXPECT_NE(textOf("After"), nullptr);
    ASSERT_NE(textOf("SMALL CAPS"), nullptr);
    EXPECT_DOUBLE_EQ(textOf("SMALL CAPS")->font.size, 11);
    EXPECT_NE(textOf("typed end {kept}"), nullptr);
}

TEST_F(PrintedPageTest, CheckingCopiesUnderlineFieldsAndD7StretchesX) {
    line(5, run(1000, "Field", 0, 0, 0, "F12") + run(4000, "Text"));
    printed().CheckingCopy = true;
    paint();
    EXPECT_TRUE(textOf("Field")->underline);
    EXPECT_FALSE(textOf("Text")->underline);
    EXPECT_EQ(textOf("Text")->x, 4000);
    engine().session().CompanyCode = "d7";
    paint();
    EXPECT_EQ(textOf("Field")->x, 1040);
    EXPECT_EQ(textOf("Text")->x, 4160);
}

TEST_F(PrintedPageTest, SpacerDrawsOneDiagonalOnPlainPaperOnly) {
    for (int k = 0; k < 12; ++k)
        line(20 + k, number3(1000) + number3(10700) + "Spacer" + " " + std::to_string(k) + " 12");
    paint();
    const double y = 300 + 19 * 263;
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].x, 1000);
    EXPECT_EQ(lines()[0].y, y + 12 * 263);
    EXPECT_EQ(lines()[0].x2, 10700);
    EXPECT_EQ(lines()[0].y2, y);
    layout().PrinterProfile = "WP100   ";
    paint();
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(PrintedPageTest, DeletedMarksStrikeTheWholeLine) {
    line(5, run(1480, "Kept") + run(3000, std::string(DeletedMark) + "gone" + std::string(DeletedMark)));
    paint();
    ASSERT_NE(textOf("Kept"), nullptr);
    EXPECT_TRUE(textOf("Kept")->strikethru);
    EXPECT_NE(textOf(" gone"), nullptr);
}

TEST_F(PrintedPageTest, RulesAndPictureCommands) {
    line(5, "--RULE--");
    line(6, number3(2000) + number3(9000) + "RULEOFF");
    line(7, "BITMAP(1500,3000,missing.bmp)");
    line(8, "BITMAP(1500,3000,..\\secret.bmp)");
    line(9, "BITMAP(1500,3000)");
    paint();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].x, 1480);
    EXPECT_EQ(lines()[0].y, 300 + 4 * 263 + 263);
    EXPECT_EQ(lines()[0].x2, 10700);
    EXPECT_EQ(lines()[0].drawWidth, 3);
    EXPECT_EQ(lines()[1].x, 2000);
    EXPECT_EQ(lines()[1].x2, 9000);
    EXPECT_EQ(lines()[1].y, 300 + 5 * 263 + 50);
    EXPECT_THAT(device().callsOf(CanvasCall::Kind::Picture), IsEmpty());
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(PrintedPageTest, PictureCommandsLoadOnlyFilesOfTheNewDataFolder) {
    engine().session().NewDataPath = (home() / "newdata").string() + "/";
    writeFile("newdata/logo.bmp", "BM");
    writeFile("secret.bmp", "BM");
    line(5, "BITMAP(1500,3000,logo.bmp)");
    line(6, "BITMAP(1500,3000,../secret.bmp)");
    line(7, "BITMAP(1500,3000," + (home() / "secret.bmp").string() + ")");
    paint();
    const std::vector<CanvasCall> loads = engine().surfaces().recordedPrintBMP().callsOf(CanvasCall::Kind::LoadPicture);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(std::filesystem::path(loads[0].text).filename(), "logo.bmp");
    EXPECT_EQ(std::filesystem::path(loads[0].text).parent_path().filename(), "newdata");
}

TEST_F(PrintedPageTest, NewFontSizeChangesTheDocumentFontForTheRestOfThePage) {
    line(5, run(1480, "NEWFONTSIZE=14,\"Times_New_Roman\"") + run(5000, "Follows"));
    line(6, run(1480, "Later"));
    paint();
    ASSERT_NE(textOf("Follows"), nullptr);
    EXPECT_EQ(textOf("Follows")->font.name, "Times New Roman");
    EXPECT_DOUBLE_EQ(textOf("Follows")->font.size, 14);
    EXPECT_DOUBLE_EQ(textOf("Later")->font.size, 14);
    EXPECT_FALSE(printed().FontSizeFromLine);
    EXPECT_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Arial");
}

TEST_F(PrintedPageTest, PaintingLeavesTheBufferAsItWas) {
    line(5, run(1480, "NEWFONTSIZE=14") + run(5000, "Twenty_Seven page(s)"));
    line(6, std::string(DeletedMark) + run(1480, "x"));
    const std::string five = layout().buffer().Line(5), six = layout().buffer().Line(6);
    paint();
    const std::vector<CanvasCall> first = device().calls;
    paint();
    EXPECT_EQ(layout().buffer().Line(5), five);
    EXPECT_EQ(layout().buffer().Line(6), six);
    EXPECT_EQ(device().calls.size(), first.size());
    EXPECT_EQ(device().texts(), [&] {
        std::vector<std::string> t;
        for (const CanvasCall& c : first)
            if (c.kind == CanvasCall::Kind::Text) t.push_back(c.text);
        return t;
    }());
}

TEST_F(PrintedPageTest, PageCountWordsSpellThePagesBefore) {
    struct Case {
        int line;
        std::string word;
    } cases[] = {{200, "Three"}, {1891, "Thirty One"}, {40 * 61 + 1, "Forty "}, {10, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(printed().ReplacePageCountWords("on Twenty_Seven pages", c.line), "on " + c.word + " pages") << c.line;
    EXPECT_EQ(printed().ReplacePageCountWords("page(s)", 80), "page");
    EXPECT_EQ(printed().ReplacePageCountWords("page(s)", 200), "pages");
    // The runs after the word move by its change of width.
    const std::string moved = printed().ReplacePageCountWords(run(1000, "Twenty_Seven") + run(5000, "next"), 200);
    const std::vector<PageRun> runs = DecodePageRuns(moved);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].words, "Three");
    EXPECT_LT(runs[1].printerX, 5000);
}

TEST_F(PrintedPageTest, TableCellsAreShadedBoxesWithTheirTextPlaced) {
    const std::string cell = run(1480, "TABLE<100,2000><H><C>Name") + run(1480, "after");
    RecordingCanvas& view = engine().surfaces().recordedPart(0);
    EXPECT_EQ(printed().DrawTableCells(cell, 4, 263, 0), "");
    const std::vector<CanvasCall> boxes = view.callsOf(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x, 2070);
    EXPECT_NEAR(boxes[0].y, 1091.45, 1e-9);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 4020);
    EXPECT_NEAR(boxes[0].y2, 1315, 1e-9);
    EXPECT_EQ(boxes[0].colour, Rgb(161, 213, 228));
    const std::vector<CanvasCall> words = view.callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "Name");
    EXPECT_NEAR(words[0].x, 3031 - device().TextWidth("Name") / 2, 1e-9);
    EXPECT_EQ(printed().DrawTableCells(run(1480, "no cells"), 4, 263, 0), run(1480, "no cells"));

    // On paper, in an edition with tables, two cells in two runs and nothing else of the line.
    engine().session().CompanyCode = "b2";
    output_->PrintingActive = 1;
    line(5, run(1480, "TABLE<100,2000><B>One") + run(1480, "TABLE<2100,1000><R>\xA3" "5"));
    paint();
    const std::vector<CanvasCall> printedBoxes = device().callsOf(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(printedBoxes.size(), 2u);
    EXPECT_DOUBLE_EQ(printedBoxes[0].x, 1870);
    EXPECT_EQ(printedBoxes[0].colour, Rgb(191, 243, 255));
    EXPECT_THAT(device().texts(), ElementsAre("One", "$5"));
    EXPECT_TRUE(texts()[0].font.bold);
}

TEST_F(PrintedPageTest, RightAlignedTextsFollowEachOtherLeftwards) {
    device().SetFontSize(12);
    printed().PrintRightAligned("AB", 0);
    printed().PrintRightAligned("CD", -1);
    const std::vector<CanvasCall> placed = texts();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].text, "B");
    EXPECT_NEAR(placed[0].x + device().TextWidth("B"), 11400 - 100, 0.01);
    EXPECT_EQ(placed[2].text, "D");
    EXPECT_NEAR(placed[2].x + device().TextWidth("D"), placed[1].x, 0.01);
    EXPECT_NEAR(printed().RightEdge, placed[3].x, 0.01);
}

TEST_F(PrintedPageTest, CentredWordsMarkBoldWordsAndReadUnderscoresAsBlanks) {
    device().SetFontSize(12);
    device().SetFontBold(true);
    const double boldWidth = device().TextWidth("Bold");
    device().SetFontBold(false);
    const double plainWidth = device().TextWidth("two_parts");
    printed().PrintCentredWords("BLDBold two_parts");
    const std::vector<CanvasCall> placed = texts();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, " Bold");
    EXPECT_TRUE(placed[0].font.bold);
    EXPECT_NEAR(placed[0].x, (11400 - boldWidth - plainWidth) / 2, 0.01);
    EXPECT_EQ(placed[1].text, " two parts");
    EXPECT_FALSE(placed[1].font.bold);
}

TEST_F(PrintedPageTest, SignaturePicturesComeOnlyFromTheNewDataFolder) {
    for (const std::string name : {"missing.bmp", "..\\outside.bmp", "c:\\sig.bmp", "\\\\server\\..\\x.bmp"}) {
        ui().shown.clear();
        line(5, run(1480, "SIGNBMP " + name));
        paint();
        EXPECT_THAT(device().callsOf(CanvasCall::Kind::Picture), IsEmpty()) << name;
        EXPECT_THAT(texts(), IsEmpty()) << name;
        ASSERT_EQ(ui().shown.size(), 1u) << name;
        EXPECT_EQ(ui().shown[0].title, "Missing Image");
        EXPECT_EQ(ui().shown[0].prompt, "Missing Signature Image File '" + name + "'\r\nNo signature printed");
    }
}

// A canvas whose text drawing fails a set number of times.
class FailingCanvas final : public Canvas {
public:
    FailingCanvas(FontMetrics& fonts) : Canvas(fonts, CanvasDevice{}) {}
    int failures = 0;
    std::vector<std::string> drawn;

private:
    void drawText(double, double, std::string_view text) override {
        if (failures > 0) {
            --failures;
            throw PrinterStepError(482, "printer gone");
        }
        drawn.emplace_back(text);
    }
    void drawLine(double, double, double, double, Colour, LineShape) override {}
    void setPixel(double, double, Colour) override {}
    void clear() override {}
    void paintPicture(const Canvas&, CanvasRect, CanvasRect, std::int32_t) override {}
    void newPage() override {}
    bool endDoc() override { return true; }
};

TEST_F(PrintedPageTest, AFailedStepAsksAndRepeatsOnYesAndAbortsOnNo) {
    FailingCanvas failing(engine().fonts());
    engine().surfaces().SetOutputDevice(&failing);
    line(5, run(1480, "NEWFONTSIZE=14") + run(3000, "First"));
    line(6, run(1480, "Second"));

    failing.failures = 1;
    ui().queueReply(6);
    int page = 1;
    printed().PrintDocumentPage(page);
    EXPECT_FALSE(printed().PrintAborted);
    EXPECT_THAT(failing.drawn, ElementsAre("First", "Second"));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Printer Error");
    EXPECT_EQ(ui().shown[0].prompt,
              "There was a problem printing this document.\r\nError:482\r\nin print_document_page\r\nTry to print "
              "again?");

    failing.drawn.clear();
    failing.failures = 1;
    ui().queueReply(7);
    printed().PrintDocumentPage(page);
    EXPECT_TRUE(printed().PrintAborted);
    EXPECT_THAT(failing.drawn, IsEmpty());
    EXPECT_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Arial");
    EXPECT_FALSE(printed().FontSizeFromLine);

    // Nobody to answer: taken as No, once.
    failing.failures = 100;
    ui().shown.clear();
    printed().PrintDocumentPage(page);
    EXPECT_TRUE(printed().PrintAborted);
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(failing.failures, 99);
    engine().surfaces().SetOutputDevice(nullptr);
}

class WillHeadingTest : public PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        engine().session().CompanyCode = "b8";
        engine().session().ProductCode = "wq";
        engine().interviewFiles().neighbours.StartDirectory = home().string();
        output_->PrintingActive = 1;
        // Every answer is on the route, so the heading answers are read.
        testing::AskEverySlot(engine());
    }
    std::vector<CanvasCall> pictures() { return device().callsOf(CanvasCall::Kind::Picture); }
};

TEST_F(WillHeadingTest, AStyleWithAPictureLoadsTheFileOfItsColumnsAndTheRaisedStylesSitHigher) {
    struct Case {
        const char* style;
        int columns;
        const char* file;
        double y;
    };
    // While printing, three columns are taken as one.
    for (const Case& c : {Case{"A", 1, "b8willheading01.bmp", 0}, Case{"D", 2, "b8willheading04a.bmp", 0},
                          Case{"E", 3, "b8willheading02.bmp", 0}, Case{"G", 2, "b8willheading03a.bmp", -1000},
                          Case{"G", 1, "b8willheading03.bmp", 0}, Case{"H", 2, "b8willheading06a.bmp", -1000}}) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.columns));
        writeFile(std::string("data/") + c.file, "BM");
        engine().store().Write("ANSYHS", c.style);
        RecordingCanvas& picture = engine().surfaces().recordeddarea();
        picture.calls.clear();
        double y = 0;
        int columns = c.columns;
        DrawWillHeading(engine(), *output_, y, columns);
        EXPECT_EQ(y, c.y);
        const std::vector<CanvasCall> loads = picture.callsOf(CanvasCall::Kind::LoadPicture);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(std::filesystem::path(loads[0].text).filename(), c.file);
    }
}

TEST_F(WillHeadingTest, AMissingPictureDrawsNothing) {
    engine().store().Write("ANSYHS", "A");
    double y = 0;
    int columns = 1;
    DrawWillHeading(engine(), *output_, y, columns);
    EXPECT_THAT(pictures(), IsEmpty());
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(WillHeadingTest, AWordStyleFitsItsWordsInsideThePageAndPutsTheFontBack) {
    engine().store().Write("ANSYHS", "B");
    engine().store().Write("ANSYHZ", ">*400");
    const double keptSize = device().FontSize();
    double y = 0;
    int columns = 1;
    DrawWillHeading(engine(), *output_, y, columns);
    const CanvasCall* words = textOf("- Will -");
    ASSERT_NE(words, nullptr);
    EXPECT_LT(words->font.size, 400);
    EXPECT_EQ(words->y, 600);
    EXPECT_EQ(device().FontSize(), keptSize);
}

TEST_F(WillHeadingTest, OnlyTheFirstPageOfAWillInAHeadingEditionHasOne) {
    engine().store().Write("ANSYHS", "B");
    paint(2);
    EXPECT_EQ(textOf("- Will -"), nullptr);
    paint(1);
    EXPECT_NE(textOf("- Will -"), nullptr);
    engine().session().CompanyCode = "zz";
    paint(1);
    EXPECT_EQ(textOf("- Will -"), nullptr);
}

}  // namespace
}  // namespace torvaline
