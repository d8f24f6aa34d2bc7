// One printed page painted from hand-written page lines on the recording canvas: which lines
// a page paints and where, the runs' codes and words, the line commands, the page numbers
// and the retry of a failed step.
#include "document/imaging/printed_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/layout/document_layout.h"
#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "printing/forms/drawn_forms.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"
#include "support/picture_holder.h"
#include "support/route_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the run the same x twice, so the x a test writes is the one it expects back whichever of
// the two the painter reads. A non-empty format makes the run a field, which a checking copy
// underlines.
std::string run(int x, const std::string& words, int bold = 0, int italic = 0, int line = 0,
                const std::string& format = "") {
    return EncodePageRun(x, x, bold, italic, line, format, words, false);
}

// Writes the bare numbers that stand in front of the Spacer and RULEOFF commands. Those lines are
// not encoded runs: they are two of these numbers, left end then right end, followed by the
// command word.
std::string number3(int value) { return EncodeNumber3(value).value(); }

// The shared setting: a two-page document in edition "zz", which these tests use as the edition
// without special furniture, in 12 point Arial. Tests write buffer lines by hand, paint one page
// on the recording device and read its calls back. With a top of 300 and a pitch of 263, row r of
// a page (counted from 1) stands at 300 + (r - 1) * 263, so row 60 is at 15817.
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
        // 61 lines to a page with a last line of 122 makes exactly two pages. Tests that need
        // another page count set LastPageLine themselves.
        layout().SetPageLines(61);
        layout().LinePitch = 263;
        layout().LastPageLine() = 122;
        // The output must exist first, because the printed page is built on it.
        output_ = std::make_unique<PrintOutput>(engine());
        printed_ = std::make_unique<PrintedPage>(engine(), *output_);
    }
    DocumentLayout& layout() { return engine().layout(); }
    // Calls stay recorded here until someone clears them. A test that draws without paint() sees
    // whatever was drawn on the device before.
    RecordingCanvas& device() { return engine().surfaces().recordedOutputDevice(); }
    void line(int n, std::string text) { layout().buffer().SetLine(n, std::move(text)); }
    std::vector<CanvasCall> texts() { return device().callsOf(CanvasCall::Kind::Text); }
    std::vector<CanvasCall> lines() { return device().callsOf(CanvasCall::Kind::Line); }
    // Finds the first text painted with exactly these words, or null. The pointer leads to one
    // static copy, so it stays readable after the calls are cleared, but the next successful
    // search overwrites what it points to. Copy the call when two texts are to be compared.
    const CanvasCall* textOf(const std::string& words) {
        static CanvasCall found;
        for (const CanvasCall& call : device().calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == words) return &(found = call);
        return nullptr;
    }
    // Clears the record first, so that what a test reads comes from this one painting.
    // PrintDocumentPage may write to its argument; here that change ends with the local copy.
    void paint(int page = 1) {
        device().calls.clear();
        printed().PrintDocumentPage(page);
    }

    // Declared ahead of printed_ so that it is destroyed after it: members go in reverse order,
    // and the page is built on this output.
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

    // A page number of 0 is taken as page 1, and the corrected number is written back through the
    // reference.
    int page = 0;
    line(1, run(1480, "One"));
    device().calls.clear();
    printed().PrintDocumentPage(page);
    EXPECT_EQ(page, 1);
    EXPECT_NE(textOf("One"), nullptr);
}

// The placeholder stands on row 60, the last row that is painted, and is replaced by the number
// when the page is painted.
TEST_F(PrintedPageTest, PageNumbersCountThePagesOfTheLastLineAndFollowOffsetAndOverride) {
    line(60, run(1480, "(Page/Pages)"));
    // The page count is the last line divided by 61, rounded up: 122 gives 2 and 123 gives 3. A
    // single page (61) prints one blank instead of a number. With 183, an offset of 2 and a total
    // of 9, page 1 becomes 1 + 2 = 3 and the total replaces the counted 3, giving "Page 3/9". An
    // offset of -1 prints nothing at all.
    struct Case {
        int lastLine, offset, total;
        std::string text;
    } cases[] = {
        {122, 0, 0, "Page 1/2"}, {123, 0, 0, "Page 1/3"}, {61, 0, 0, " "}, {183, 2, 9, "Page 3/9"}, {183, -1, 0, ""}};
    for (const Case& c : cases) {
        layout().LastPageLine() = c.lastLine;
        engine().printing().PageNumberOffset = c.offset;
        engine().printing().PageNumberTotal = c.total;
        paint();
        // An empty expectation means no text call whatever, not even a blank one. That can be
        // checked on the whole device because row 60 is the page's only line.
        if (c.text.empty()) {
            EXPECT_THAT(texts(), IsEmpty()) << c.lastLine;
            continue;
        }
        const CanvasCall* number = textOf(c.text);
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->y, 300 + 59 * 263);
        // The number is right-aligned: its start plus its own width ends 50 short of 10700.
        EXPECT_NEAR(number->x + device().TextWidth(c.text), 10700 - 50, 1) << c.text;
    }
    // The placeholder's own wording decides the separator: "/" prints as "1/2" and " of " as "1 of
    // 2".
    line(60, run(1480, "(Page of Pages)"));
    engine().printing().PageNumberOffset = 0;
    layout().LastPageLine() = 122;
    paint();
    EXPECT_NE(textOf("Page 1 of 2"), nullptr);
}

TEST_F(PrintedPageTest, SectionNumberingCountsWithinTheListedBreaks) {
    engine().session().CompanyCode = "b2";
    engine().session().ProductCode = "pa";
    // The breaks at 4 and 7 cut the nine pages into the sections 1 to 3, 4 to 6 and 7 to 9. Pages
    // 2, 5 and 8 are therefore each the second page of three and all print "Page 2/3".
    layout().PageBreakList = "4,7,";
    layout().LastPageLine() = 9 * 61;
    for (const int page : {2, 5, 8}) {
        line((page - 1) * 61 + 60, run(1480, "(Page/Pages)"));
        paint(page);
        const CanvasCall* number = textOf("Page 2/3");
        ASSERT_NE(number, nullptr) << page;
        // Under section numbering the number is centred on the page width of 11400, where the
        // plain edition sets it to the right.
        EXPECT_NEAR(number->x, (11400 - device().TextWidth("Page 2/3")) / 2, 1e-6);
    }
    engine().session().CompanyCode = "a1";
    paint(8);
    // The same placeholder and break list, but this edition prints the number of the page in the
    // whole document between tildes.
    EXPECT_NE(textOf("~8~"), nullptr);
    // Edition b3 prints no placeholder text but its corner number, on plain paper.
    engine().session().CompanyCode = "b3";
    layout().PrinterProfile = "WP1     ";
    paint(8);
    // A count of one shows that the placeholder left no second number behind. The corner number
    // counts over the whole document, 8 of 9, and ends 300 before the right edge.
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
    // The three numbers after the words are the bold, italic and line codes, and they carry more
    // than on and off. Together 2, 11 and 11 give bold, italic, underline, strike-through and one
    // and a half times the size, 12 * 1.5 = 18. An italic code of 9 leaves the words upright at
    // 12.
    line(5, run(1480, "Plain") + run(3000, "Enlarged", 2, 11, 11) + run(6000, "Upright", 0, 9, 0));
    paint();
    ASSERT_NE(textOf("Plain"), nullptr);
    ASSERT_NE(textOf("Enlarged"), nullptr);
    // Taken as a copy, because the later searches for "Upright" overwrite the call that textOf
    // points to.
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
    // Underscore and backtick become blanks, square brackets round ones, and braces vanish with
    // what they hold. The literal is cut after \xA7 because a hex escape takes in every hex digit
    // that follows, so "\xA75" would not be two characters.
    line(5, run(1480,
                "a_b`c [d] {hidden}e{x}f \xA7"
                "5"));
    // A marker run drops out by itself; the run after it on the same line still prints.
    line(6, run(1480, "Pn001") + run(2000, "After"));
    line(7, run(1480, "Pn300"));
    // The prefix is removed and the words print in capitals, one point smaller than the 12 point
    // document font.
    line(8, run(1480, "/DF/UCsmall caps"));
    // The fill byte \x7f is dropped, but right after an opening brace it also protects the pair:
    // the words print as "{kept}", while "{hidden}" above is lost. The braces therefore have to be
    // judged while the fill byte is still there.
    line(9, run(1480,
                "typed\x7f\x7f end {\x7f"
                "kept}"));
    paint();
    EXPECT_NE(textOf("a b c (d) ef $5"), nullptr);
    EXPECT_EQ(textOf("Pn001"), nullptr);
    EXPECT_EQ(textOf("Pn300"), nullptr);
    EXPECT_NE(textOf("After"), nullptr);
    ASSERT_NE(textOf("SMALL CAPS"), nullptr);
    EXPECT_DOUBLE_EQ(textOf("SMALL CAPS")->font.size, 11);
    EXPECT_NE(textOf("typed end {kept}"), nullptr);
}

// Each case has its own words, so a byte that is no longer cleaned fails under its own name rather
// than inside a longer text.
TEST_F(PrintedPageTest, EachByteTheCleanUpChangesIsCleanedInAWordOfItsOwn) {
    struct Case {
        const char* edition;
        const char* words;
        const char* printed;
    };
    // Some changes depend on the edition: "=" becomes "_" in a9 but stays in zz, \xA3 becomes "$"
    // in a3 but stays in zz, and c7 keeps \xD9 and \xD2 as they are. In zz \xD9 and \xDA come out
    // as square brackets, and those are not turned into round ones in their turn, unlike a "["
    // that was typed.
    const Case cases[] = {
        {"zz", "a_b", "a b"},
        {"zz", "a`b", "a b"},
        {"zz", "[a", "(a"},
        {"zz", "a]", "a)"},
        {"zz",
         "\xA7"
         "5",
         "$5"},
        {"zz", "a{x}b", "ab"},
        {"zz",
         "\xD9"
         "a\xDA",
         "[a]"},
        {"zz",
         "\xD2"
         "a\xD3",
         "(a)"},
        {"c7",
         "\xD9"
         "a\xD2",
         "\xD9"
         "a\xD2"},
        {"zz", "a=b", "a=b"},
        {"a9", "a=b", "a_b"},
        {"zz",
         "\xA3"
         "5",
         "\xA3"
         "5"},
        {"a3",
         "\xA3"
         "5",
         "$5"},
        {"zz", "plain", "plain"},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        // Each case overwrites the same buffer line, so one case's words cannot satisfy the next
        // one's search.
        line(5, run(1480, c.words));
        paint();
        EXPECT_NE(textOf(c.printed), nullptr) << c.edition << " " << c.words;
    }
}

TEST_F(PrintedPageTest, CheckingCopiesUnderlineFieldsAndD7StretchesX) {
    // Only the first run has a format, which is what makes it a field for the checking copy.
    line(5, run(1000, "Field", 0, 0, 0, "F12") + run(4000, "Text"));
    printed().CheckingCopy = true;
    paint();
    EXPECT_TRUE(textOf("Field")->underline);
    EXPECT_FALSE(textOf("Text")->underline);
    EXPECT_EQ(textOf("Text")->x, 4000);
    // This edition multiplies every x here by 1.04: 1000 becomes 1040 and 4000 becomes 4160. The
    // unchanged 4000 just before shows that the checking copy does not move anything.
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
    // On this profile the spacer draws no diagonal, and its command words do not print as text
    // either.
    layout().PrinterProfile = "WP100   ";
    paint();
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(PrintedPageTest, DeletedMarksStrikeTheWholeLine) {
    // Only the second run carries the marks, yet the first is struck through as well: the marks
    // work on the line, not on the run. The opening mark prints as a blank, hence " gone", and the
    // closing one leaves nothing.
    line(5, run(1480, "Kept") + run(3000, std::string(DeletedMark) + "gone" + std::string(DeletedMark)));
    paint();
    ASSERT_NE(textOf("Kept"), nullptr);
    EXPECT_TRUE(textOf("Kept")->strikethru);
    EXPECT_NE(textOf(" gone"), nullptr);
}

TEST_F(PrintedPageTest, RulesAndPictureCommands) {
    line(5, "--RULE--");
    // A rule without numbers runs from 1480 to 10700 along the foot of its row, 300 + 4 * 263 +
    // 263 = 1615.
    line(6, number3(2000) + number3(9000) + "RULEOFF");
    // RULEOFF brings its own ends and stands 50 below the top of its row, 300 + 5 * 263 + 50 =
    // 1665.
    line(7, "BITMAP(1500,3000,missing.bmp)");
    // A file that is not there, a path that climbs out of the folder and a command without a file
    // name end alike: no picture, and the command's words do not print.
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
    // This file exists, so the two commands that point at it fail on their path and not for want
    // of a file. One climbs out of the folder and the other names it by its full path.
    writeFile("secret.bmp", "BM");
    line(5, "BITMAP(1500,3000,logo.bmp)");
    line(6, "BITMAP(1500,3000,../secret.bmp)");
    line(7, "BITMAP(1500,3000," + (home() / "secret.bmp").string() + ")");
    paint();
    // Loads are recorded on the canvas that holds the picture, not on the output device, where
    // pictures are painted. One load in all means the other two commands did not even try.
    const std::vector<CanvasCall> loads = engine().surfaces().recordedPrintBMP().callsOf(CanvasCall::Kind::LoadPicture);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(std::filesystem::path(loads[0].text).filename(), "logo.bmp");
    EXPECT_EQ(std::filesystem::path(loads[0].text).parent_path().filename(), "newdata");
}

TEST_F(PrintedPageTest, NewFontSizeChangesTheDocumentFontForTheRestOfThePage) {
    // The command is a run among others and takes effect from there on: it sets the size and the
    // font for the next run on its line and for the lines below. Underscores in the font name
    // stand for blanks.
    line(5, run(1480, "NEWFONTSIZE=14,\"Times_New_Roman\"") + run(5000, "Follows"));
    line(6, run(1480, "Later"));
    paint();
    ASSERT_NE(textOf("Follows"), nullptr);
    EXPECT_EQ(textOf("Follows")->font.name, "Times New Roman");
    EXPECT_DOUBLE_EQ(textOf("Follows")->font.size, 14);
    EXPECT_DOUBLE_EQ(textOf("Later")->font.size, 14);
    // The change lasts for one page. The system options hold the user's own font again afterwards,
    // so neither the next page nor the rest of the program inherits the command's.
    EXPECT_FALSE(printed().FontSizeFromLine);
    EXPECT_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Arial");
}

TEST_F(PrintedPageTest, PaintingLeavesTheBufferAsItWas) {
    // The lines carry what the painter has to rewrite before it can print: a font command, page
    // count words and a deletion mark. If any of that were written back, the second painting would
    // find other text than the first.
    line(5, run(1480, "NEWFONTSIZE=14") + run(5000, "Twenty_Seven page(s)"));
    line(6, std::string(DeletedMark) + run(1480, "x"));
    // Copies made before the first painting, so a change to the buffer shows up against them.
    const std::string five = layout().buffer().Line(5), six = layout().buffer().Line(6);
    paint();
    // Kept by value, since the next paint() clears the device's own record.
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

// The count is the line divided by 61, with the rest dropped: 200 gives 3, 1891 gives 31, 2441
// gives 40 and 10 gives 0. A round ten keeps the blank before its absent unit, hence "Forty " and
// two blanks in the sentence, and 0 leaves no word at all.
TEST_F(PrintedPageTest, PageCountWordsSpellThePagesBefore) {
    struct Case {
        int line;
        std::string word;
    } cases[] = {{200, "Three"}, {1891, "Thirty One"}, {40 * 61 + 1, "Forty "}, {10, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(printed().ReplacePageCountWords("on Twenty_Seven pages", c.line), "on " + c.word + " pages")
            << c.line;
    EXPECT_EQ(printed().ReplacePageCountWords("page(s)", 80), "page");
    EXPECT_EQ(printed().ReplacePageCountWords("page(s)", 200), "pages");
    // The runs after the word move by its change of width.
    const std::string moved = printed().ReplacePageCountWords(run(1000, "Twenty_Seven") + run(5000, "next"), 200);
    // Decoded again because the position is part of the encoded run. "Three" is narrower than the
    // words it replaces, so the following run has to move left from 5000.
    const std::vector<PageRun> runs = DecodePageRuns(moved);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].words, "Three");
    EXPECT_LT(runs[1].printerX, 5000);
}

TEST_F(PrintedPageTest, TableCellsAreShadedBoxesWithTheirTextPlaced) {
    // The cell gives its own left edge and width, then a style letter and an alignment, then its
    // words. The second run shows what happens to text next to a cell: it is dropped.
    const std::string cell = run(1480, "TABLE<100,2000><H><C>Name") + run(1480, "after");
    RecordingCanvas& view = engine().surfaces().recordedPart(0);
    // An empty result tells the caller that the line is used up. A line without a cell comes back
    // unchanged, as checked below, and is then printed in the ordinary way.
    EXPECT_EQ(printed().DrawTableCells(cell, 4, 263, 0), "");
    const std::vector<CanvasCall> boxes = view.callsOf(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x, 2070);
    // The arguments put the cell on row 4 at a pitch of 263, so the row starts at 1052. The box
    // begins 0.15 of a pitch lower, 1052 + 39.45 = 1091.45, and ends where the next row starts, 5
    // * 263 = 1315. That leaves a narrow gap between rows.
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
    // Both runs stand at x 1480, so the cells can only get their places from their own numbers.
    // Each run holds one cell, and each has to give one box.
    line(5, run(1480, "TABLE<100,2000><B>One") + run(1480,
                                                     "TABLE<2100,1000><R>\xA3"
                                                     "5"));
    paint();
    const std::vector<CanvasCall> printedBoxes = device().callsOf(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(printedBoxes.size(), 2u);
    // The same left edge of 100 lies at 1870 on paper and at 2070 on the view, so the two shifts
    // have to be kept apart.
    EXPECT_DOUBLE_EQ(printedBoxes[0].x, 1870);
    EXPECT_EQ(printedBoxes[0].colour, Rgb(191, 243, 255));
    // The words of a cell go through the clean-up as well: in this edition \xA3 prints as "$".
    EXPECT_THAT(device().texts(), ElementsAre("One", "$5"));
    EXPECT_TRUE(texts()[0].font.bold);
}

TEST_F(PrintedPageTest, RightAlignedTextsFollowEachOtherLeftwards) {
    // The size has to be set before printing, because the positions are worked out from character
    // widths in the font of the moment.
    device().SetFontSize(12);
    // The text is painted character by character from the right: "B" first, ending at 11400 - 100
    // = 11300, then "A" to its left. A second argument of 0 starts at the page's edge; the -1 of
    // the next call carries on from where the last text began.
    printed().PrintRightAligned("AB", 0);
    printed().PrintRightAligned("CD", -1);
    const std::vector<CanvasCall> placed = texts();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].text, "B");
    EXPECT_NEAR(placed[0].x + device().TextWidth("B"), 11400 - 100, 0.01);
    EXPECT_EQ(placed[2].text, "D");
    // placed[1] is the "A" of the first call. The "D" ends where that "A" begins, so the two calls
    // join without a gap.
    EXPECT_NEAR(placed[2].x + device().TextWidth("D"), placed[1].x, 0.01);
    // RightEdge is the state that links the calls: it holds the x of the last character painted,
    // here the "C".
    EXPECT_NEAR(printed().RightEdge, placed[3].x, 0.01);
}

TEST_F(PrintedPageTest, CentredWordsMarkBoldWordsAndReadUnderscoresAsBlanks) {
    device().SetFontSize(12);
    // Bold letters have widths of their own, so the word marked BLD is measured in bold and the
    // other one plain. Bold is switched off again before printing, so the word's bold can only
    // come from its mark.
    device().SetFontBold(true);
    const double boldWidth = device().TextWidth("Bold");
    device().SetFontBold(false);
    // Measured with the underscore still in it, as the centring counts it, although a blank is
    // printed in its place.
    const double plainWidth = device().TextWidth("two_parts");
    printed().PrintCentredWords("BLDBold two_parts");
    const std::vector<CanvasCall> placed = texts();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, " Bold");
    EXPECT_TRUE(placed[0].font.bold);
    // The start is half of what the two widths leave of 11400. The blank painted in front of each
    // word is not part of that sum.
    EXPECT_NEAR(placed[0].x, (11400 - boldWidth - plainWidth) / 2, 0.01);
    EXPECT_EQ(placed[1].text, " two parts");
    EXPECT_FALSE(placed[1].font.bold);
}

TEST_F(PrintedPageTest, SignaturePicturesComeOnlyFromTheNewDataFolder) {
    // An absent file, a path upwards, a drive path and a server path all end the same way: no
    // picture, no command words on the page, and one message.
    for (const std::string name : {"missing.bmp", "..\\outside.bmp", "c:\\sig.bmp", "\\\\server\\..\\x.bmp"}) {
        // Cleared for each name, so that the count of one below means one message for this name
        // and not a total.
        ui().shown.clear();
        line(5, run(1480, "SIGNBMP " + name));
        paint();
        EXPECT_THAT(device().callsOf(CanvasCall::Kind::Picture), IsEmpty()) << name;
        EXPECT_THAT(texts(), IsEmpty()) << name;
        ASSERT_EQ(ui().shown.size(), 1u) << name;
        EXPECT_EQ(ui().shown[0].title, "Missing Image");
        // The name is quoted as it was written, path and all, so the user can find it in the
        // document.
        EXPECT_EQ(ui().shown[0].prompt, "Missing Signature Image File '" + name + "'\r\nNo signature printed");
    }
}

// A canvas whose text drawing fails a set number of times.
class FailingCanvas final : public Canvas {
public:
    FailingCanvas(FontMetrics& fonts) : Canvas(fonts, CanvasDevice{}) {}
    // Counts down with each text refused. With 1 the first text fails and its repeat goes through.
    int failures = 0;
    std::vector<std::string> drawn;

private:
    // Fails before it records, so drawn lists just the texts that really got through.
    void drawText(double, double, std::string_view text) override {
        if (failures > 0) {
            --failures;
            throw PrinterStepError(482, "printer gone");
        }
        drawn.emplace_back(text);
    }
    // The other drawing steps do nothing and cannot fail, so every failure a test counts comes
    // from a text.
    void drawLine(double, double, double, double, Colour, LineShape) override {}
    void setPixel(double, double, Colour) override {}
    void clear() override {}
    void paintPicture(const Canvas&, CanvasRect, CanvasRect, std::int32_t) override {}
    void newPage() override {}
    bool endDoc() override { return true; }
};

TEST_F(PrintedPageTest, AFailedStepAsksAndRepeatsOnYesAndAbortsOnNo) {
    FailingCanvas failing(engine().fonts());
    // The surfaces keep a pointer to this local canvas, so it has to be taken off them before the
    // test ends.
    engine().surfaces().SetOutputDevice(&failing);
    // The font command runs before the first text fails. This puts the page in the state that
    // matters for the abort: the options are changed and still have to be put back.
    line(5, run(1480, "NEWFONTSIZE=14") + run(3000, "First"));
    line(6, run(1480, "Second"));

    failing.failures = 1;
    // Message box answers are numbers: 6 is Yes and 7 is No.
    ui().queueReply(6);
    int page = 1;
    printed().PrintDocumentPage(page);
    EXPECT_FALSE(printed().PrintAborted);
    // Both texts, once each and in order: the repeat neither loses the failed text nor prints one
    // twice.
    EXPECT_THAT(failing.drawn, ElementsAre("First", "Second"));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Printer Error");
    EXPECT_EQ(ui().shown[0].prompt,
              "There was a problem printing this document.\r\nError:482\r\nin print_document_page\r\nTry to print "
              "again?");

    failing.drawn.clear();
    failing.failures = 1;
    ui().queueReply(7);
    // The No ends the page at its first text, so "Second" is not tried. The font options changed
    // by the command are put back on this path too.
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

// A will in a heading edition, set to be printing. The heading is drawn by DrawWillHeading, either
// called directly or through a painted first page, and its style comes from the stored answer
// ANSYHS.
class WillHeadingTest : public PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        engine().session().CompanyCode = "b8";
        engine().session().ProductCode = "wq";
        // The heading pictures are looked for in the data folder under this directory, which is
        // where the tests write them.
        engine().commands().startup.StartDirectory = home().string();
        output_->PrintingActive = 1;
        // Every answer is on the route, so the heading answers are read.
        testing::AskEverySlot(engine());
    }
    std::vector<CanvasCall> pictures() { return device().callsOf(CanvasCall::Kind::Picture); }
};

TEST_F(WillHeadingTest, AStyleWithAPictureLoadsTheFileOfItsColumnsAndTheRaisedStylesSitHigher) {
    // The style picks the number in the file name and two columns add an "a" to it: D with 2 gives
    // 04a, and E with 3 gives plain 02. G and H move up by 1000 in two columns, while G in one
    // column stays at 0.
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
        // Heading pictures are loaded into the drawing area, so the loads are read there and not
        // on the output device. Its record is cleared for each case.
        RecordingCanvas& picture = engine().surfaces().recordeddarea();
        picture.calls.clear();
        // Passed by reference: the call moves y for the raised styles, so each case starts again
        // from 0.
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
    // Style A stands for a picture. Without its file there are no words in its place either; the
    // page simply has no heading.
    engine().store().Write("ANSYHS", "A");
    double y = 0;
    int columns = 1;
    DrawWillHeading(engine(), *output_, y, columns);
    EXPECT_THAT(pictures(), IsEmpty());
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(WillHeadingTest, AWordStyleFitsItsWordsInsideThePageAndPutsTheFontBack) {
    engine().store().Write("ANSYHS", "B");
    // Asks for 400 point, far too wide for the page, so the words only fit if the size is brought
    // down.
    engine().store().Write("ANSYHZ", ">*400");
    // The heading changes the size of a device that the rest of the page goes on using, so the old
    // size has to be back afterwards.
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
    // A style made of words, because it leaves a text on the output device that can be searched
    // for without any picture file.
    engine().store().Write("ANSYHS", "B");
    paint(2);
    EXPECT_EQ(textOf("- Will -"), nullptr);
    paint(1);
    EXPECT_NE(textOf("- Will -"), nullptr);
    engine().session().CompanyCode = "zz";
    paint(1);
    EXPECT_EQ(textOf("- Will -"), nullptr);
}

// The page furniture chosen at paint time: designs, letterhead slots, running texts and foot
// texts by edition.
class PrintedFurnitureTest : public PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        testing::AskEverySlot(engine());
        layout().PrinterProfile = "WP1     ";
        engine().session().NewDataPath = (home() / "newdata").string() + "/";
        // Comes last because the file names are built from the edition and product codes, which
        // the base fixture has set by now.
        writeDesigns();
    }
    // A drawn form in the data folder: one text frame that prints `words`.
    static std::string frame(const std::string& words) {
        return "TextFrame 1,1,10,1,Arial,10,L,,6,0,#000000,#000000,," + words;
    }
    // The page designs of the current edition and product, 900 to 999, each a form that
    // prints "design" and its number.
    void writeDesigns() {
        // For edition c1 and product wq, design 999 is "newdata/c1qef999.wqf". All hundred exist,
        // so a wrong choice shows up as a wrong number and not as a form that was silently
        // missing.
        const Session& session = engine().session();
        for (int n = 900; n <= 999; ++n)
            writeFile("newdata/" + session.CompanyCode + "qef" + std::to_string(n) + "." + session.ProductCode + "f",
                      frame("design" + std::to_string(n)));
    }
    // Where the forms draw off the printer: the drawing area and the two page pictures.
    std::vector<RecordingCanvas*> screens() {
        DrawingSurfaces& surfaces = engine().surfaces();
        return {&surfaces.recordeddarea(), &surfaces.recordedPart(0), &surfaces.recordedPart(1)};
    }
    // The texts the forms drew there, in order.
    std::vector<std::string> formTexts() {
        // Collects canvas by canvas, drawing area first. The result is in drawing order within one
        // canvas, but not across two of them.
        std::vector<std::string> drawn;
        for (RecordingCanvas* screen : screens())
            for (const CanvasCall& call : screen->callsOf(CanvasCall::Kind::Text)) drawn.push_back(call.text);
        return drawn;
    }
    // The page designs drawn, in order.
    std::vector<int> designs() {
        std::vector<int> drawn;
        // Other form texts are passed over. Behind the six letters of "design" stands the number,
        // so "design905" gives 905.
        for (const std::string& text : formTexts())
            if (text.starts_with("design")) drawn.push_back(std::stoi(text.substr(6)));
        return drawn;
    }
    void paintDesigns(int page) {
        // paint() clears the output device alone. The forms are drawn on these other canvases,
        // whose old calls would otherwise count again.
        for (RecordingCanvas* screen : screens()) screen->calls.clear();
        paint(page);
    }
    // Changes the codes and writes the designs again, since the codes are part of their file
    // names. Setting the codes alone would leave the new edition without designs to draw.
    void edition(const std::string& code, const std::string& product) {
        engine().session().CompanyCode = code;
        engine().session().ProductCode = product;
        writeDesigns();
    }
};

TEST_F(PrintedFurnitureTest, ALetterheadSlotOfPageOneDrawsItsDesignAndNeverPrints) {
    line(6, run(1480, "LETTERHEAD905"));
    line(8, run(1480, "Text"));
    line(67, run(1480, "LETTERHEAD906"));
    const std::string six = layout().buffer().Line(6);
    // Painted twice to show that the first painting does not use the token up.
    for (int time = 0; time < 2; ++time) {
        paintDesigns(1);
        EXPECT_THAT(designs(), ElementsAre(905)) << "painting " << time;
        EXPECT_THAT(device().texts(), ElementsAre("Text"));
        EXPECT_EQ(layout().buffer().Line(6), six) << "the buffer keeps the token";
    }
    paintDesigns(2);
    EXPECT_THAT(designs(), IsEmpty());
    EXPECT_THAT(device().texts(), ElementsAre("LETTERHEAD906"));
}

TEST_F(PrintedFurnitureTest, PageDesignsFollowEditionProductProfileAndPage) {
    // An empty list means that no design is drawn. For b5 with product lg, page 1 draws 990, the
    // same page with the PDF driver's copy 992, and page 2 draws 991. For a9 with wq, a duplicate
    // that is also a draft draws two designs, 902 and then 903.
    struct Case {
        const char* edition;
        const char* product;
        const char* profile;
        int page;
        bool pdfDriver, duplicate, draft;
        std::vector<int> designs;
    } cases[] = {
        {"b5", "lg", "WP1     ", 1, false, false, false, {990}},
        {"b5", "lg", "WP1     ", 1, true, false, false, {992}},
        {"b5", "lg", "WP1     ", 2, false, false, false, {991}},
        {"a9", "wq", "WP1     ", 1, false, true, true, {902, 903}},
        {"a9", "pa", "WP15000 ", 1, false, true, false, {}},
        {"a9", "wq", "WP15000 ", 1, false, true, false, {904}},
        {"a5", "pa", "WP201B  ", 1, false, false, false, {902}},
        {"a5", "pa", "WP201   ", 2, false, false, false, {}},
        {"c5", "co", "WP1     ", 1, false, false, false, {990}},
        {"c5", "co", "WP100   ", 1, false, false, false, {}},
        {"b3", "te", "WP1     ", 2, false, false, false, {991}},
        {"a6", "pa", "WP1000  ", 1, false, false, false, {991}},
        {"b2", "wq", "WP1     ", 1, false, false, false, {999}},
        {"b2", "wq", "WP100   ", 1, false, false, false, {}},
        {"zz", "wq", "WP1     ", 1, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.product + " '" + c.profile + "' page " + std::to_string(c.page));
        edition(c.edition, c.product);
        layout().PrinterProfile = c.profile;
        // The three copy flags outlive a painting, so each case sets all of them; otherwise one
        // case would decide the next.
        printed().DriverPdfCopy = c.pdfDriver;
        printed().DuplicateCopy = c.duplicate;
        printed().DraftCopy = c.draft;
        paintDesigns(c.page);
        EXPECT_EQ(designs(), c.designs);
    }
    // Tram-line borders of the default product: 999 on page 1, 996 after.
    edition("c1", "wq");
    layout().PrinterProfile = "WP1     ";
    // The case before left the three copy flags off, so the border style is what brings the
    // designs here.
    engine().systemOptions().DocumentBorderStyle = 1;
    paintDesigns(1);
    EXPECT_THAT(designs(), ElementsAre(999));
    paintDesigns(2);
    EXPECT_THAT(designs(), ElementsAre(996));
}

TEST_F(PrintedFurnitureTest, FormPageItemsAreDrawnWithTheirOffsets) {
    // The last two numbers matter for the offsets: an item's size is its end less the number
    // before it. That makes 300 for the first, 30050 for the second and 60 for the third.
    FormPageItem first{"form1", "<S1", "", 0, 100, 400};
    FormPageItem second{"form2", "<S2", "NOSIZE", 0, 50, 30100};
    FormPageItem third{"", "", "", 0, 10, 70};
    std::array<FormPageItem, 50> items{};
    items[0] = first;
    items[1] = second;
    items[2] = third;
    int x = 0, y = 0;
    // x is the size of the item itself, 400 - 100 = 300, and y the size of the item after it,
    // 30100 - 50 = 30050. The limit of 30000 is not applied to y here.
    FormItemOffsets(items, 0, x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 30050);
    // For the second item x is its own 30050. That is over the limit, so both offsets fall to 0.
    FormItemOffsets(items, 1, x, y);
    EXPECT_EQ(x, 0) << "an x offset beyond 30000 sets both to 0";
    EXPECT_EQ(y, 0);
    // Now the second item's size is exactly 30000, which is still allowed. Being a NOSIZE item it
    // also takes y from itself, not the 60 of the item after it.
    items[1].end = 30050;
    FormItemOffsets(items, 1, x, y);
    EXPECT_EQ(x, 30000);
    EXPECT_EQ(y, 30000) << "a NOSIZE item sizes itself";

    // Each form file holds both sections; an item draws its own.
    for (const std::string form : {"form1", "form2"}) {
        writeFile("newdata/" + form, "");
        writeFile("newdata/" + form + ".qef",
                  "<S1\xDC\xDD" + frame(form + "first") + "\xDC\xDD<S2\xDC\xDD" + frame(form + "second") + "\xDC\xDD");
    }
    // The outer index is the page number: the items are given to page 1, and page 2, which has
    // none, draws no form.
    engine().documentView().FormPageItems[1] = items;
    paintDesigns(1);
    EXPECT_THAT(formTexts(), ElementsAre("form1first", "form2second"));
    paintDesigns(2);
    EXPECT_THAT(formTexts(), IsEmpty());
}

TEST_F(PrintedFurnitureTest, TheRunningHeaderRulesTheFootAndNamesTheTestator) {
    edition("b9", "wq");
    // The stored answer ends in a blank, which must not reach the heading: it would shift text
    // that is aligned to the right.
    engine().store().Write("ANSIN12", ">*John Smith ");
    line(60, run(1480, "(Page/Pages)"));
    paint(1);
    const double y = 300 + 59 * 263;
    ASSERT_NE(textOf("Page 1 of 2"), nullptr) << "the separator is spelt out";
    EXPECT_NEAR(textOf("Page 1 of 2")->x, (11400 - device().TextWidth("Page 1 of 2")) / 2, 1) << "centred";
    const CanvasCall* header = textOf("Will of John Smith");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->underline);
    EXPECT_EQ(header->y, 220);
    EXPECT_NEAR(header->x + device().TextWidth("Will of John Smith"), 11400 - 200, 1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].x, 1100);
    // The rule stands 50 above the row of the page number and runs from 1100 to 10900.
    EXPECT_EQ(lines()[0].y, y - 50);
    EXPECT_EQ(lines()[0].x2, 11400 - 500);

    // Not on stationery, and not in a plain edition.
    layout().PrinterProfile = "WP100   ";
    paint(1);
    EXPECT_EQ(textOf("Will of John Smith"), nullptr);
    // On this profile the number goes back to the plain form with a slash, so the spelling belongs
    // to the running header and not to the edition alone.
    EXPECT_NE(textOf("Page 1/2"), nullptr);
    edition("zz", "wq");
    layout().PrinterProfile = "WP1     ";
    paint(1);
    EXPECT_EQ(textOf("Will of John Smith"), nullptr);
}

TEST_F(PrintedFurnitureTest, ReferencesStandOnThePageNumberRow) {
    line(60, run(1480, "(Page/Pages)"));
    engine().store().Write("TMPSTCRM", ">*CRM7");
    engine().store().Write("WILREF", ">*W42");
    // The reference of the printed texts, "" when there is none.
    const auto reference = [&]() -> std::string {
        // Checks the place of the reference as well as returning it: it stands at the left of row
        // 60, the row of the page number.
        for (const CanvasCall& text : texts()) {
            if (!text.text.starts_with("Reference: ")) continue;
            EXPECT_EQ(text.x, 1400);
            EXPECT_EQ(text.y, 300 + 59 * 263);
            return text.text;
        }
        return {};
    };
    edition("b4", "wq");
    paint(1);
    // The two stored references are joined by a slash, the TMPSTCRM answer first.
    EXPECT_EQ(reference(), "Reference: CRM7/W42");
    edition("b2", "pa");
    paint(1);
    EXPECT_FALSE(reference().empty());
    // The same edition with another product prints no reference, so the choice hangs on both
    // codes.
    edition("b2", "wq");
    paint(1);
    EXPECT_EQ(reference(), "");
}

TEST_F(PrintedFurnitureTest, FootTextsOfTheEditionsThatHaveThem) {
    engine().session().CurrentFileName = "app123.wq1";
    // An edited paragraph makes the document edited.
    engine().document().tables().Document.resize(2);
    engine().document().tables().Row(1)[1] = "ED";
    engine().store().Write("ANSY1", ">*Ann ");
    engine().store().Write("-CLNTREF", ">*C-9");
    layout().LastPageLine() = 183;
    // A null text expects a page with no text at all. The last two cases differ in the overlay's
    // name alone: "Letter1" is printed at the foot and "Will1" is not. The first case shows the
    // file name without its extension, and the second the name from ANSY1 without its trailing
    // blank.
    struct Case {
        const char* edition;
        const char* product;
        int page;
        const char* overlay;
        const char* text;
        double x, y, size;  // x < 0: centred
    } cases[] = {
        {"e8", "lc", 1, "", "Application Reference: app123", -1, 16550 - 100, 7},
        {"f7", "wq", 1, "", "This document has been edited by Ann.", 1370, 300 + 59 * 263, 8},
        {"a9", "wq", 1, "Letter1", "Letter: Letter1", 1420, 16550 - 1200, 7},
        {"a9", "wq", 1, "Will1", nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.product + " page " + std::to_string(c.page));
        edition(c.edition, c.product);
        printed().FormOverlayName = c.overlay;
        paint(c.page);
        if (!c.text) {
            EXPECT_THAT(texts(), IsEmpty());
            continue;
        }
        const CanvasCall* text = textOf(c.text);
        ASSERT_NE(text, nullptr) << ::testing::PrintToString(device().texts());
        // The width depends on the size, so the device is set to the expected size before the
        // centred position is worked out.
        device().SetFontSize(c.size);
        EXPECT_NEAR(text->x, c.x < 0 ? (11400 - device().TextWidth(c.text)) / 2 : c.x, 1e-6);
        EXPECT_EQ(text->y, c.y);
        EXPECT_DOUBLE_EQ(text->font.size, c.size);
    }
}

TEST_F(PrintedFurnitureTest, TheClientReferenceStandsAtTheFootOfTheLastPage) {
    edition("a3", "pa");
    layout().LastPageLine() = 183;
    engine().store().Write("-CLNTREF", ">*C-9");
    // Looks for the text by its place and size, not by its words: x 1350, 250 above the foot of
    // the page, in 8 point.
    const auto atFoot = [&] {
        const std::vector<CanvasCall> printed = texts();
        return std::count_if(printed.begin(), printed.end(), [](const CanvasCall& text) {
            return text.x == 1350 && text.y == 16550 - 250 && text.font.size == 8;
        });
    };
    // A last line of 183 makes three pages, so page 3 is the last one and page 2 is not.
    paint(3);
    EXPECT_EQ(atFoot(), 1);
    paint(2);
    EXPECT_EQ(atFoot(), 0);
}

TEST_F(PrintedFurnitureTest, RunningNumbersFollowTheFirstDocumentRowsProfile) {
    DocumentTables& tables = engine().document().tables();
    tables.Document.resize(3);
    // This profile is read from the first row of the document table. The layout's own profile
    // stays the same through the whole test, so the change to "WP100" further down can only act
    // through the row.
    tables.Row(1)[1] = "WP1     x";
    for (const char* code : {"a3", "e2"}) {
        edition(code, "wq");
        paint(2);
        const CanvasCall* number = textOf("- 2 -");
        ASSERT_NE(number, nullptr) << code;
        EXPECT_EQ(number->y, 550);
        EXPECT_DOUBLE_EQ(number->font.size, 10);
        // The first page has no running number, even where the profile allows one.
        paint(1);
        EXPECT_EQ(textOf("- 1 -"), nullptr) << code;
    }
    tables.Row(1)[1] = "WP100";
    paint(2);
    EXPECT_EQ(textOf("- 2 -"), nullptr);
}

TEST_F(PrintedFurnitureTest, TheA1LetterheadFooterNeedsAFixedReservation) {
    edition("a1", "wq");
    engine().store().Write("ANSE500", ">*A");
    engine().store().Write("ANSYADDA", ">*1 High St");
    engine().store().Write("ANSYADDB", ">*Town");
    // An address line left empty still keeps its place and its comma, hence "Town, , Shire." in
    // the footer.
    engine().store().Write("ANSYADDC", ">*");
    engine().store().Write("ANSYADDD", ">*Shire");
    engine().store().Write("ANSYTEL", ">*01");
    engine().store().Write("ANSYFAX", ">*02");
    engine().store().Write("ANSYWWW", ">*w.example");
    engine().store().Write("ANSY1O2", ">*Partners:");
    engine().store().Write("ANSY1O3", ">*A. One");
    printed().InstitutionName = "Firm";
    paint(1);
    // The footer is painted character by character, so the "F" of "Firm" is the text to look for.
    EXPECT_EQ(textOf("F"), nullptr) << "the guard stands while the reservation is not fixed";

    layout().FootReserveFixed = 1;
    paint(1);
    // Each line is printed a character at a time, right-aligned.
    std::string footer;
    // The characters come from right to left, so putting each in front of the others restores the
    // words. The lines end up in reverse order, which does not matter because each is searched for
    // by itself.
    for (const CanvasCall& text : texts()) footer = text.text + footer;
    EXPECT_NE(footer.find("Firm"), std::string::npos) << footer;
    EXPECT_NE(footer.find("1 High St, Town, , Shire."), std::string::npos) << footer;
    EXPECT_NE(footer.find("Telephone 01  Facsimile 02 Website w.example"), std::string::npos) << footer;
    EXPECT_NE(footer.find("Partners: A. One"), std::string::npos) << footer;

    // The "C" letterhead is a design of its own: e-mail and paper, English.
    engine().store().Write("ANSE500", ">*C");
    paintDesigns(1);
    EXPECT_THAT(texts(), IsEmpty());
    std::vector<int> drawn = designs();
    // Read from the end of the list, since other designs may be drawn before the letterhead.
    EXPECT_EQ(drawn.back(), 910);
    // An e-mail copy with this overlay name takes another design for the same answer: 918 instead
    // of 910.
    printed().EmailCopy = true;
    printed().FormOverlayName = "willa";
    paintDesigns(1);
    EXPECT_EQ(designs().back(), 918);
}

// Runs that print pictures, glyphs, boxes or drawn forms instead of their words.
TEST_F(PrintedFurnitureTest, SpecialRunsPaintTheirGlyphsBoxesPicturesAndForms) {
    line(5, run(1480, "(BOX)"));
    line(6, run(1480, "\xBE"));
    line(7, run(1480, "\xBA"));
    line(8, run(1480,
                "\xAB"
                "small note  "));
    line(9, run(1480, "FSIindented  "));
    // The trailing dot and line end are not part of the file name: the form is asked for as
    // "abqef001.wq".
    line(10, run(1480, "abqef001.wq.\r\n"));
    paint();
    const std::vector<CanvasCall> boxes = device().callsOf(CanvasCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, 1480);
    EXPECT_EQ(boxes[0].y, 300 + 4 * 263);
    EXPECT_EQ(boxes[0].x2, 1480 + 250);
    EXPECT_EQ(boxes[0].y2, 300 + 4 * 263 + 390);
    // The glyphs are painted as ordinary characters of another size: "n" at 6 point for the
    // square, "l" at 9 point for the circle.
    const CanvasCall* square = textOf("\x6E");
    ASSERT_NE(square, nullptr);
    EXPECT_DOUBLE_EQ(square->font.size, 6);
    const CanvasCall* circle = textOf("\x6C");
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->font.size, 9);
    // The byte in front and the blanks behind are dropped, and the words print in 7 point. The FSI
    // prefix of the next run is dropped too, but its words keep the size of 12.
    ASSERT_NE(textOf("small note"), nullptr);
    EXPECT_DOUBLE_EQ(textOf("small note")->font.size, 7);
    ASSERT_NE(textOf("indented"), nullptr);
    EXPECT_DOUBLE_EQ(textOf("indented")->font.size, 12);
    EXPECT_EQ(engine().printing().forms().FormFileName, "abqef001.wq") << "the run names its form";
    EXPECT_EQ(textOf("abqef001.wq."), nullptr);
    // The fonts are put back after the glyphs: the next page's words print in the document font.
    EXPECT_EQ(device().FontName(), "Arial");

    // Smaller circles in some editions.
    engine().session().CompanyCode = "c4";
    paint();
    EXPECT_DOUBLE_EQ(textOf("\x6C")->font.size, 7);
}

TEST_F(PrintedFurnitureTest, PicturesOfACommandAndOfAFamilyTreeArePaintedWhereTheyBelong) {
    testing::TakingPictureHolder holder(engine().fonts());
    // The picture files here hold just the two bytes "BM". This holder accepts them as pictures,
    // so the painting that follows a load can be seen.
    engine().surfaces().SetPrintBMP(&holder);
    engine().session().NewDataPath = (home() / "newdata").string() + "/";
    writeFile("newdata/logo.bmp", "BM");
    line(5, "BITMAP(1500,3000,logo.bmp)");
    paint();
    ASSERT_EQ(device().callsOf(CanvasCall::Kind::Picture).size(), 1u);
    const CanvasCall logo = device().callsOf(CanvasCall::Kind::Picture)[0];
    // The command's 1500 and 3000 are divided by 15, which gives 100 and 200.
    EXPECT_NEAR(logo.x, 100, 1e-6) << "in units of 15 twips";
    EXPECT_NEAR(logo.y, 200, 1e-6);
    // Emptied so that the logo is not painted again and counted with the family tree below.
    line(5, "");

    engine().session().ExplorerPath = "explorer\\";
    engine().session().CurrentFileName = "Smith.wq1";
    // The file name is built from the interview's file name and the number in the token:
    // "bmpTREE1" looks for the picture ending in 1. There is none for "bmpTREE2".
    writeFile("explorer/documentimages/Smith.wq1_familyTree_1.bmp", "BM");
    line(30, run(1480, "bmpTREE1"));
    line(31, run(1480, "bmpTREE2"));
    line(32, run(1480, "bmpASST."));
    paint();
    const std::vector<CanvasCall> pictures = device().callsOf(CanvasCall::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].x, 2000);
    // The picture goes into the space above its token: the token is on row 30 and the picture
    // starts 20 rows higher, at 300 + 9 * 263 = 2667.
    EXPECT_EQ(pictures[0].y, 300 + 29 * 263 - 20 * 263);
    EXPECT_EQ(pictures[0].x2, 7900);
    EXPECT_NEAR(pictures[0].y2, 20 * 263 * 1.282, 1e-6);
    // A picture that is not there leaves the words to print.
    EXPECT_THAT(device().texts(), ElementsAre("bmpTREE2", "bmpASST."));

    // An interview name that could lead out of the folder shows no picture.
    engine().session().CurrentFileName = "../Smith.wq1";
    // This file lies exactly where "documentimages/../Smith.wq1" would lead. That no picture
    // appears is therefore due to the refused name and not to an absent file.
    writeFile("explorer/Smith.wq1_familyTree_1.bmp", "BM");
    paint();
    EXPECT_THAT(device().callsOf(CanvasCall::Kind::Picture), IsEmpty());
    engine().surfaces().SetPrintBMP(nullptr);
}

TEST_F(PrintedFurnitureTest, OnlyTheBetaMarkOnABetaBuild) {
    output_->PrintingActive = 1;
    printed().DraftCopy = true;
    printed().DuplicateCopy = true;
    // The words across the page go to an overlay canvas of its own, so they are read there and not
    // among the device's texts.
    auto& overlay = static_cast<RecordingCanvas&>(engine().surfaces().OverlayImage());
    const auto marks = [&] {
        std::vector<std::string> words;
        for (const CanvasCall& call : overlay.calls)
            if (call.kind == CanvasCall::Kind::Text) words.push_back(call.text);
        return words;
    };
    overlay.calls.clear();
    paint();
    EXPECT_THAT(marks(), ElementsAre("DRAFT", "COPY"));
    // An edited document carries the edited marker in two editions.
    engine().document().tables().Document.resize(2);
    engine().document().tables().Row(1)[1] = "ED";
    RecordingCanvas& picture = engine().surfaces().recordedPrintBMP();
    for (const char* code : {"a1", "zz"}) {
        engine().session().CompanyCode = code;
        picture.calls.clear();
        paint();
        // The edited marker is loaded from the data folder in a1 only.
        const std::vector<CanvasCall> loads = picture.callsOf(CanvasCall::Kind::LoadPicture);
        if (std::string(code) == "a1") {
            ASSERT_EQ(loads.size(), 1u);
            EXPECT_THAT(loads[0].text, ::testing::EndsWith("a1edited.bmp"));
        } else {
            EXPECT_THAT(loads, IsEmpty()) << code;
        }
    }
    engine().session().CompanyCode = "zz";
    // The copy flags set at the top are still on. With "Beta" in the title, the one mark takes the
    // place of both "DRAFT" and "COPY".
    engine().messages().ApplicationTitle = "Torvaline Beta";
    overlay.calls.clear();
    paint();
    EXPECT_THAT(marks(), ElementsAre("Beta Version"));
}

// A precedent chosen at print time by the overlay form's name.
class PrintedSelectParaTest : public testing::KbProductTest {
protected:
    // This fixture does not build on PrintedPageTest, so it sets the page measures itself; the
    // document is a single page here. The precedents must be built before one can be located. "&&"
    // divides a precedent's text into separate lines.
    void SetUp() override {
        KbProductTest::SetUp();
        engine().systemOptions().DocumentFontName = "Arial";
        engine().systemOptions().FontSize = 12;
        engine().layout().SetPageLines(61);
        engine().layout().LinePitch = 263;
        engine().layout().LastPageLine() = 61;
        build("zzDATA.wqB", {{"zz.prc",
                              "precedent WPA\n  text \"First A&&Second A\"\n"
                              "precedent WPB\n  text \"Only B\"\n"}});
        LocatePrecedent(engine(), "INIT", 0, 0);
    }
};

TEST_F(PrintedSelectParaTest, TheOverlayNamesLastCharacterPicksTheLabelAndTheBufferKeepsTheCommand) {
    // The 31 characters before the command are the run's head, given to every piece.
    const std::string command = EncodePageRun(1480, 1480, 0, 0, 0, std::string(19, 'F'), "SELECT_PARA(WPA,WPB)", false);
    ASSERT_EQ(command.find("SELECT_PARA"), 31u);
    engine().layout().buffer().SetLine(5, command);
    engine().layout().buffer().SetLine(6, run(1480, "Overwritten"));
    PrintOutput output(engine());
    PrintedPage page(engine(), output);
    RecordingCanvas& device = engine().surfaces().recordedOutputDevice();
    // "form1" ends in 1 and picks WPA, whose two pieces take rows 5 and 6, so the second covers
    // the words written there. "form2" picks WPB with a single piece, and row 6 prints its own
    // words.
    struct Case {
        const char* overlay;
        std::vector<std::string> texts;
    } cases[] = {{"form1", {"First A", "Second A"}}, {"form2", {"Only B", "Overwritten"}}};
    for (const Case& c : cases) {
        page.FormOverlayName = c.overlay;
        device.calls.clear();
        int number = 1;
        page.PrintDocumentPage(number);
        EXPECT_EQ(device.texts(), c.texts) << c.overlay;
        // The second round depends on this: if the chosen text replaced the command, "form2" would
        // have nothing left to choose from.
        EXPECT_EQ(engine().layout().buffer().Line(5), command);
    }
}

TEST_F(PrintedFurnitureTest, TitleLinesOfAWillTakeTheirEditionsSizeOrAHeadingInTheirPlace) {
    line(2, run(3000, "Will Title"));
    line(5, run(1480, "Body"));
    // The sizes are multiples of the 12 point document font: 48 is four times, 28.8 is 2.4 times
    // and 24 twice. The check on "Body" shows that the title's size ends with the title.
    struct Case {
        const char* edition;
        double size;
    } cases[] = {{"zz", 48}, {"a2", 24}, {"b4", 28.8}, {"a5", 48}, {"c2", 24}, {"e5", 36}};
    for (const Case& c : cases) {
        edition(c.edition, "wq");
        paint();
        ASSERT_NE(textOf("Will Title"), nullptr) << c.edition;
        EXPECT_NEAR(textOf("Will Title")->font.size, c.size, 1e-9) << c.edition;
        EXPECT_DOUBLE_EQ(textOf("Body")->font.size, 12) << c.edition;
    }
    // Edition a1 prints "LAST WILL" instead of the title's words.
    edition("a1", "wq");
    paint();
    EXPECT_EQ(textOf("Will Title"), nullptr);
    ASSERT_NE(textOf("LAST WILL"), nullptr);
    // The heading has its own place and size. It does not stand on the title's row 2, which would
    // be 300 + 263 = 563.
    EXPECT_EQ(textOf("LAST WILL")->y, 800);
    EXPECT_DOUBLE_EQ(textOf("LAST WILL")->font.size, 18);

    // Commentary only: the commentary heading, or nothing where the option leaves it out.
    edition("zz", "wq");
    engine().commands().SetMenuTicked("mnuCommentaryOnly", true);
    paint();
    EXPECT_EQ(textOf("Will Title"), nullptr);
    ASSERT_NE(textOf("COMMENTARY"), nullptr);
    EXPECT_EQ(textOf("COMMENTARY")->y, 600);
    EXPECT_TRUE(textOf("COMMENTARY")->font.bold);
    // In this mode the body is set a little smaller as well, 12 * 0.96 = 11.52.
    EXPECT_NEAR(textOf("Body")->font.size, 12 * 0.96, 1e-9);
    // Leaving the heading out does not bring the title back: neither of the two is printed.
    engine().systemOptions().CommentaryIncludeHeading = "No";
    paint();
    EXPECT_EQ(textOf("Will Title"), nullptr);
    EXPECT_EQ(textOf("COMMENTARY"), nullptr);
    engine().commands().SetMenuTicked("mnuCommentaryOnly", false);
}

TEST_F(PrintedFurnitureTest, SignatureLinesAreRulesAndA5DeletionsAreStruckThrough) {
    line(5, run(1480, "=" + std::string(68, '=')));
    line(6, run(1480, std::string(64, '=')));
    edition("b2", "wq");
    paint();
    // The words' leading blank is the run's own: the layout writes them after one.
    const std::vector<CanvasCall> rules = device().callsOf(CanvasCall::Kind::Box);
    ASSERT_EQ(rules.size(), 0u) << "words without the leading blank are no signature line";

    // The same 69 signs as in the first attempt, now after a blank, and a rule is drawn in place
    // of the words. The shorter line of 64 signs gives a rule that starts further right, at 2380
    // instead of 1680.
    line(5, run(1480, " " + std::string(69, '=')));
    line(6, run(1480, " " + std::string(64, '=')));
    paint();
    const std::vector<CanvasCall> boxes = device().callsOf(CanvasCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x, 1680);
    EXPECT_EQ(boxes[0].x2, 10950);
    // The rule lies 250 below the top of its row, close to the foot of the 263 pitch.
    EXPECT_EQ(boxes[0].y, 300 + 4 * 263 + 250);
    EXPECT_EQ(boxes[0].drawWidth, 5);
    EXPECT_EQ(boxes[1].x, 2380);
    EXPECT_THAT(texts(), IsEmpty());

    edition("a5", "pa");
    // The italic and line codes are the same in both runs and only bold differs. Without bold the
    // run is struck through and loses its underline; with bold it stays underlined. The italic
    // code of 10 does not make the struck words italic.
    line(5, run(1480, "struck", 0, 10, 1));
    line(6, run(1480, "kept", 1, 10, 1));
    paint();
    ASSERT_NE(textOf("struck"), nullptr);
    EXPECT_TRUE(textOf("struck")->strikethru);
    EXPECT_FALSE(textOf("struck")->underline);
    EXPECT_FALSE(textOf("struck")->font.italic);
    EXPECT_TRUE(textOf("kept")->underline);
}

TEST_F(PrintedFurnitureTest, TheLogoIsTheAnswersFileOfTheNewDataFolder) {
    testing::TakingPictureHolder holder(engine().fonts());
    engine().surfaces().SetPrintBMP(&holder);
    engine().session().NewDataPath = (home() / "newdata").string() + "/";
    writeFile("newdata/firm.bmp", "BM");
    // The command gives the place alone; the file name comes from the stored answer.
    line(5, run(1480, "LOGO(1500,3000)"));
    // An answer that leads out of the folder, an empty one and one whose file is not there all
    // leave the place blank, and the command's words do not print in its stead.
    struct Case {
        const char* answer;
        std::size_t pictures;
    } cases[] = {{">*firm.bmp", 1}, {">*../firm.bmp", 0}, {">*", 0}, {">*gone.bmp", 0}};
    for (const Case& c : cases) {
        engine().store().Write("ANSYLOG", c.answer);
        paint();
        EXPECT_EQ(device().callsOf(CanvasCall::Kind::Picture).size(), c.pictures) << c.answer;
        EXPECT_THAT(texts(), IsEmpty()) << c.answer;
    }
    engine().surfaces().SetPrintBMP(nullptr);
}

TEST_F(PrintedFurnitureTest, TheSetFooterTextIsPrintedPieceByPieceFromItsLineUp) {
    // "&&" ends a piece, CTR centres and BLD switches bold on until BLDOFF. Centring carries over
    // to the second piece, which has no CTR of its own. The usual clean-up applies too: the
    // underscore prints as a blank and the braces vanish with what they hold.
    layout().FooterText = "\r\nCTRBLDFirst_piece&& BLDOFFSecond {hidden}piece";
    paint(1);
    EXPECT_EQ(layout().FooterText, "CTRBLDFirst_piece&& BLDOFFSecond {hidden}piece")
        << "the leading line end goes for good";
    ASSERT_NE(textOf("First piece"), nullptr) << ::testing::PrintToString(device().texts());
    const CanvasCall first = *textOf("First piece");
    ASSERT_NE(textOf("Second piece"), nullptr) << ::testing::PrintToString(device().texts());
    const CanvasCall second = *textOf("Second piece");
    // The line height depends on the size, so the device is set to the footer's 9.5 before it is
    // measured. The first piece starts four line heights above the foot at 16550 and the second
    // stands one height below it.
    device().SetFontSize(9.5);
    const double h = device().TextHeight("");
    EXPECT_NEAR(first.y, 16550 - 4 * h, 1e-6);
    EXPECT_NEAR(second.y, 16550 - 3 * h, 1) << "a line lower";
    EXPECT_DOUBLE_EQ(first.font.size, 9.5);
    EXPECT_TRUE(first.font.bold);
    EXPECT_FALSE(second.font.bold);
    EXPECT_NEAR(second.x, (11400 - device().TextWidth("Second piece")) / 2, 1e-6);
    // The first piece was painted in bold, so its centred position has to be worked out from bold
    // widths.
    device().SetFontBold(true);
    EXPECT_NEAR(first.x, (11400 - device().TextWidth("First piece")) / 2, 1e-6);
    device().SetFontBold(false);

    // Only page 1 carries it in editions a6, a3 and the first group; every page elsewhere.
    for (const char* code : {"a3", "a9", "zz"}) {
        // The footer text stays set in the layout; on page 2 the edition alone decides whether it
        // is painted.
        edition(code, "wq");
        paint(2);
        EXPECT_EQ(textOf("Second piece") != nullptr, std::string(code) == "zz") << code;
    }
    // Edition a2 sets it smaller, from six lines up.
    edition("a2", "wq");
    layout().FooterText = "Plain";
    paint(1);
    ASSERT_NE(textOf("Plain"), nullptr);
    EXPECT_DOUBLE_EQ(textOf("Plain")->font.size, 8);
    // Without CTR the text starts at the left, at x 100.
    EXPECT_EQ(textOf("Plain")->x, 100);
    // The position counts line heights of 7.5 point although the text is painted in 8, so the
    // height is measured at 7.5.
    device().SetFontSize(7.5);
    EXPECT_NEAR(textOf("Plain")->y, 16550 - 6 * device().TextHeight(""), 1e-6);
}

// A client's attestation laid out and painted: the field's code (its paragraph's condition
// number) may hold the bytes of ">" and "<", and the words print all the same.
class AttestationFieldTest : public testing::LayoutTest {
protected:
    // The texts painted on the row of the first text painted "SIGNED", joined by blanks.
    static std::string rowOf(const std::vector<CanvasCall>& calls) {
        // Only texts with exactly the same y are joined, and texts made of blanks are skipped.
        // This makes the printer's calls and the view's comparable word by word. If the word is
        // not found, the returned note makes the failure readable.
        const auto signed_ = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& call) {
            return call.kind == CanvasCall::Kind::Text && call.text == "SIGNED";
        });
        if (signed_ == calls.end()) return "(no SIGNED)";
        std::string row;
        for (const CanvasCall& call : calls)
            if (call.kind == CanvasCall::Kind::Text && call.y == signed_->y && !Trim(call.text).empty())
                row += (row.empty() ? "" : " ") + Trim(call.text);
        return row;
    }
};

TEST_F(AttestationFieldTest, AFieldCodeHoldingAGreaterThanBytePrintsOnlyTheName) {
    setTexts({"SIGNED by {ANSIN12}John Smith"});
    // 830 ends in byte 62, 15880 opens with it, 15930 opens with it and 15420 is two "<".
    for (const int condition : {830, 15880, 15930, 15420}) {
        SCOPED_TRACE(condition);
        // The condition number, encoded in two bytes, goes in front of the field's name in the
        // run's format. That is how the bytes of ">" and "<" get into it.
        engine().document().paragraphs().InstanceCells = EncodeNumber2(condition);
        layout().LayoutDocument();
        int at = 0;
        PageRun field;
        // Searches the first page for the run "John". The layout makes a run of each word, so this
        // is the start of the field, and its row and view position serve for the click below.
        for (int n = 1; n < layout().LinesPerPage() && at == 0; ++n)
            for (const PageRun& run : runsOf(n))
                if (run.words == "John") {
                    at = n;
                    field = run;
                }
        ASSERT_GT(at, 0);
        // The whole key: two bytes of code, then the field's name filled up to eight characters
        // with a blank.
        EXPECT_EQ(field.format, EncodeNumber2(condition) + "ANSIN12 ");

        RecordingCanvas& printer = engine().surfaces().recordedOutputDevice();
        printer.calls.clear();
        PrintOutput output(engine());
        PrintedPage printed(engine(), output);
        int page = 1;
        printed.PrintDocumentPage(page);
        EXPECT_EQ(rowOf(printer.calls), "SIGNED by John Smith");

        RecordingCanvas& view = engine().surfaces().recordedPart(0);
        view.calls.clear();
        // The same page drawn for the screen. It reads the same runs by a path of its own, so the
        // code must not break the words there either.
        engine().documentView().CreateDocImage(0, 0);
        EXPECT_EQ(rowOf(view.calls), "SIGNED by John Smith");

        // A click on the name leaves the whole key, code and name, for the live link.
        view.calls.clear();
        // Clicks a few units inside the name on its row. The view's record was cleared just
        // before, so the last check reads what the click itself painted.
        engine().documentView().FindParagraphAtLine(at, field.viewX + 250 + 5);
        EXPECT_EQ(engine().documentView().ClickedFieldKey, field.format);
        EXPECT_EQ(rowOf(view.calls), "SIGNED by John Smith");
    }
}
}  // namespace
}  // namespace torvaline
