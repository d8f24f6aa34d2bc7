// The sample will end to end: drafted from the sample interview's answers, laid out and
// painted page by page on the PDF writer, then read back with poppler's tools.
#include "document/imaging/document_pdf.h"

// Before Qt, whose "slots" keyword the builder's route helpers use as a name.
#include "support/sample_rebuild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "app/edition_report.h"
#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/paragraph_editor.h"
#include "document/editing/paragraph_edits.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
#include "support/sample_edition.h"
#include "support/services.h"
#include "ui/platform/pdf_test_tools.h"
#include "ui/platform/printer_canvas.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using namespace torvaline::testing;

// The tests below all work the same way: draft a will into the engine, write it with
// WriteDocumentPdf to the path pdf() gives under home(), then read that file back.
class DocumentPdfTest : public SampleEditionTest {
protected:
    void SetUp() override { SampleEditionTest::SetUp(); }
    std::filesystem::path pdf() const { return home() / "out" / "Sample Will.pdf"; }
};

TEST_F(DocumentPdfTest, TheSampleWillIsPaintedPageByPageOnThePdfWriter) {
    // Drafting comes first, since WriteDocumentPdf takes no answers and paints only what the
    // engine already holds.
    DraftWill(engine(), SampleWillAnswers(engine()));
    const int pages = WriteDocumentPdf(engine(), pdf(), "Sample Will");
    const DocumentLayout& layout = engine().layout();
    ASSERT_GT(pages, 0);
    // Layout lines are numbered straight through all pages, and this integer division gives the
    // page count only if the last page is filled out to its full length. With 60 lines to a page,
    // a last line of 120 gives 2 but 119 would give 1.
    EXPECT_EQ(pages, engine().layout().LastPageLine() / engine().layout().LinesPerPage());
    (void)layout;
    // pdfinfo pads its values with blanks, hence " +". The closing newline keeps a count of 1 from
    // matching 12.
    EXPECT_THAT(PdfInfo(pdf()), ContainsRegex("Pages: +" + std::to_string(pages) + "\n"));

    const std::string text = PdfText(pdf());
    ExpectInOrder(text, {
                            "THIS IS THE LAST WILL AND TESTAMENT",
                            "of John Smith",
                            "I REVOKE all former wills",
                            "I APPOINT my wife Mary Smith",
                            "I APPOINT Peter Jones",
                            "I GIVE my gold watch to Anne Brown",
                            "Oxfam",
                            "Lucy Smith",
                            "I WISH my body to be cremated",
                            "IN WITNESS",
                        });
    // "Page n/N" at the foot of every page, under everything else on it.
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    // Word positions grow down the page, so the largest yMin is the lowest word. The number, such
    // as "1/3", is a word of its own; "Page" beside it is passed over because it stands on the
    // same line.
    for (int page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page) + "/" + std::to_string(pages);
        const testing::PdfWord* found = nullptr;
        double lowest = 0;
        for (const testing::PdfWord& word : words) {
            if (word.page != page) continue;
            if (word.text == number)
                found = &word;
            else if (word.text != "Page")
                lowest = std::max(lowest, word.yMin);
        }
        ASSERT_NE(found, nullptr) << "page " << page << "\n" << text;
        // Half a point of slack allows for small differences between the boxes of words on one
        // line.
        EXPECT_GE(found->yMin + 0.5, lowest) << "page " << page;
        EXPECT_NE(text.find("Page " + number), std::string::npos) << text;
    }
    // No number word: the attestation gives the date of signing answered, not the file's date
    // in words.
    EXPECT_EQ(text.find("Twenty"), std::string::npos) << text;
    EXPECT_EQ(text.find("Pn0"), std::string::npos) << text;
    EXPECT_EQ(text.find("---Page Break"), std::string::npos) << text;

    // Ink at the title, none below the last painted row.
    const std::filesystem::path image = home() / "out" / "page";
    // At 50 dots an inch a page 842 points high becomes about 585 pixels, enough to tell inked
    // rows from blank ones. Only page 1 is drawn.
    RunTool("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf().string()),
                         QString::fromStdString(image.string())});
    QImage page1(QString::fromStdString((home() / "out" / "page-1.png").string()));
    // pdftoppm pads the page number with zeros when the document has more pages, so a will of ten
    // pages or more gives page-01.png.
    if (page1.isNull()) page1.load(QString::fromStdString((home() / "out" / "page-01.png").string()));
    ASSERT_FALSE(page1.isNull());
    // Counts dark pixels in a band given in twips from the top of the painted area. The page is
    // 842 * 20 = 16840 twips high and the area 16550, centred, so it starts (16840 - 16550) / 2 =
    // 145 twips down. The band is cut off at the image's last row.
    const auto inkInRows = [&](double fromTwips, double toTwips) {
        const double perTwip = page1.height() / (842.0 * 20);
        const double top = (842.0 * 20 - 16550) / 2;
        int ink = 0;
        for (int y = static_cast<int>((top + fromTwips) * perTwip); y < (top + toTwips) * perTwip && y < page1.height();
             ++y)
            for (int x = 0; x < page1.width(); ++x)
                if (qGray(page1.pixel(x, y)) < 128) ++ink;
        return ink;
    };
    // The band covers the first eight rows of 263 twips, from 300 to 2404.
    EXPECT_GT(inkInRows(300, 300 + 8 * 263.0), 0) << text;
    // Rows start at 300 twips and are 263 apart, so this is 100 twips past the end of row
    // LinesPerPage - 1. With 60 lines to a page that is 300 + 59 * 263 + 100 = 15917.
    const double belowLastRow = 300 + (engine().layout().LinesPerPage() - 1) * 263.0 + 100;
    EXPECT_EQ(inkInRows(belowLastRow, 16550), 0);
}

// A file is laid out on its own writer: a long-running process that writes will after will
// keeps nothing of them on the stand-in printer or in the view's pictures, and each file of
// one document reads the same.
TEST_F(DocumentPdfTest, FileAfterFileTheSameWillReadsTheSameAndNothingPilesUpOnTheOtherSurfaces) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    DrawingSurfaces& surfaces = engine().surfaces();
    // Both counts are taken after drafting and before the first file, so a call recorded by either
    // writing would show as a difference.
    const std::size_t printerCalls = surfaces.recordedOutputDevice().calls.size();
    const std::size_t viewCalls = surfaces.recordedPart(0).calls.size();
    const std::filesystem::path second = home() / "out" / "Second.pdf";
    const int pages = WriteDocumentPdf(engine(), pdf(), "Sample Will");
    ASSERT_GT(pages, 0);
    EXPECT_EQ(WriteDocumentPdf(engine(), second, "Sample Will"), pages);
    EXPECT_EQ(surfaces.recordedOutputDevice().calls.size(), printerCalls);
    EXPECT_EQ(surfaces.recordedPart(0).calls.size(), viewCalls);
    // The addresses are compared, not the contents: after two files the engine's output device
    // must again be the recorded one, not a file's writer.
    EXPECT_EQ(&surfaces.OutputDevice(), &surfaces.recordedOutputDevice());
    const std::string text = PdfText(pdf());
    EXPECT_THAT(text, HasSubstr("I REVOKE all former wills"));
    EXPECT_EQ(PdfText(second), text);
    // The lines are justified as on screen: the body's lines end at one right edge.
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    // Words are grouped into lines by page and rounded top, and each line keeps the right edge of
    // its furthest word.
    std::map<std::pair<int, long>, double> lineEnds;
    for (const testing::PdfWord& word : words) {
        double& end = lineEnds[{word.page, std::lround(word.yMin)}];
        end = std::max(end, word.xMax);
    }
    // Rounding to whole points lets nearly equal ends count together: 522.8, 523.2 and 523.4 all
    // fall under 523. Three lines at one edge are asked for, not all, because the last line of a
    // paragraph, a heading or a page number ends where it likes.
    std::map<long, int> linesEndingAt;
    for (const auto& [line, end] : lineEnds) ++linesEndingAt[std::lround(end)];
    int atOneEdge = 0;
    for (const auto& [end, count] : linesEndingAt) atOneEdge = std::max(atOneEdge, count);
    EXPECT_GE(atOneEdge, 3) << text;
}

// The words of a text, sorted: the printer's copy holds the same words, though the text
// tool may read a heading and its clause's first line in another order.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Reading with >> splits at any white space, so differences in spacing and line breaks drop
    // out. Repeated words are kept, so the lists must agree in how often a word occurs too.
    for (std::string word; in >> word;) words.push_back(word);
    std::sort(words.begin(), words.end());
    return words;
}

TEST_F(DocumentPdfTest, TheSamePagesOnTheCupsPrinterGiveTheSameTextAndPageCount) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    const std::string queue = ServiceValue("TORVALINE_PDF_QUEUE");
    const std::filesystem::path out = ServiceValue("TORVALINE_PRINT_OUT");
    ASSERT_FALSE(queue.empty());
    DraftWill(engine(), SampleWillAnswers(engine()));
    const int pages = WriteDocumentPdf(engine(), pdf(), "Sample Will");
    ASSERT_GT(pages, 0);
    const std::vector<std::string> written = wordsOf(PdfText(pdf()));

    // The folder may hold copies from earlier runs with the very same words, so what is there
    // before printing is noted and later ignored.
    const std::set<std::filesystem::path> before = PdfsIn(out);
    {
        // The inner block ends the canvas's life before the folder is polled. Its page count must
        // match the PDF's, as both come from the same laid out document.
        PrinterCanvas printer(engine().fonts(), {queue, "Sample Will", {}});
        ASSERT_TRUE(printer.isOpen()) << "queue " << queue;
        EXPECT_EQ(PrintLaidOutDocument(engine(), printer), pages);
    }
    std::filesystem::path printed;
    // Waits up to 600 * 100 ms, a minute, plus the time spent reading files. A new file whose
    // words do not match yet, perhaps because it is still being written, is not ruled out but read
    // again in the next round.
    for (int wait = 0; wait < 600 && printed.empty(); ++wait) {
        QThread::msleep(100);
        for (const std::filesystem::path& candidate : PdfsIn(out))
            if (!before.contains(candidate) && wordsOf(PdfText(candidate)) == written) printed = candidate;
    }
    ASSERT_FALSE(printed.empty()) << "no printed copy of the will in " << out;
    EXPECT_THAT(PdfInfo(printed), ContainsRegex("Pages: +" + std::to_string(pages) + "\n"));
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

class SampleWillPagesTest : public DocumentPdfTest {
protected:
    // The sample will with `extra` gifts more, so that it runs onto further pages.
    // The sample will without children, guardians and gifts, short enough for one page.
    SampleAnswers shortWill() {
        SampleAnswers answers;
        // Follow-up answers are dropped together with the choice that leads to them. CH30 goes
        // too, as it starts with CH3, while GU50 and GF90 stay with their letters turned so that
        // the dropped questions are not needed.
        for (const auto& [label, value] : SampleWillAnswers(engine())) {
            if (label == "GU51" || label == "GF91" || label == "GF94" || label == "GF96" || label.starts_with("CH3"))
                continue;
            answers.push_back({label, label == "GU50" ? "B" : label == "GF90" ? "A" : value});
        }
        return answers;
    }
    SampleAnswers longerWill(int extra) {
        SampleAnswers answers = SampleWillAnswers(engine());
        // The search runs from the back because GF96 comes once for each gift, and the "A" is the
        // one that ends the gifts. The sample answers must hold this pair, as the next line steps
        // on from it.
        auto last = std::find(answers.rbegin(), answers.rend(), std::pair<std::string, std::string>{"GF96", "A"});
        // A reverse iterator's base() is one past its element, so the base of the next one is the
        // element itself. Erasing it leaves `at` where the further gifts go.
        auto at = answers.erase(std::next(last).base());
        // Each round answers "B" for one more gift, then its beneficiary and its subject. With two
        // extra the list reads GF96 B, GF91, GF94, GF96 B, GF91, GF94, and the "A" put back after
        // the loop closes it.
        for (int i = 0; i < extra; ++i) {
            // An insert can move the whole list in memory, so `at` is taken anew from each call
            // and stepped past the new answer; without the step the answers would come out in
            // reverse.
            at = std::next(answers.insert(at, {"GF96", "B"}));
            at = std::next(answers.insert(at, {"GF91", ">*Friend Number " + std::to_string(i + 1)}));
            at = std::next(answers.insert(at, {"GF94", ">*my book of poems volume " + std::to_string(i + 1)}));
        }
        answers.insert(at, {"GF96", "A"});
        return answers;
    }
};

// Word boxes of a page that overlap `word`'s box.
std::vector<std::string> overlapping(const std::vector<testing::PdfWord>& words, const testing::PdfWord& word) {
    std::vector<std::string> out;
    for (const testing::PdfWord& other : words) {
        // The word itself is told apart by its address, so `word` must be an element of `words`. A
        // copy would be reported as overlapping its original.
        if (&other == &word || other.page != word.page) continue;
        // Boxes that touch or share up to half a point count as apart: with one word ending at
        // 100, a neighbour starting at 99.6 is clear of it and one starting at 99.4 is not, if
        // their heights overlap too.
        const bool apart = other.xMin >= word.xMax - 0.5 || other.xMax <= word.xMin + 0.5 ||
                           other.yMin >= word.yMax - 0.5 || other.yMax <= word.yMin + 0.5;
        if (!apart) out.push_back(other.text);
    }
    return out;
}

TEST_F(SampleWillPagesTest, ClauseHeadingsStandClearOfTheirText) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    ASSERT_GT(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 0);
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    int headings = 0;
    for (const testing::PdfWord& word : words) {
        if (word.text != "Revocation" && word.text != "Executors" && word.text != "Residue") continue;
        ++headings;
        // The message, and with it front() on the list, is evaluated only when the check fails,
        // and then the list is not empty.
        EXPECT_TRUE(overlapping(words, word).empty()) << word.text << " overlaps " << overlapping(words, word).front();
    }
    // Each of the three words must occur just once in the whole will. This also keeps the loop
    // from passing because it found no heading at all.
    EXPECT_EQ(headings, 3);
}

TEST_F(SampleWillPagesTest, EveryPageButTheLastIsSignedAndTheSigningSectionStandsWholeOnTheLast) {
    // Longer wills whose signing section starts at different heights of a page; in some of
    // them it does not fit and moves whole to the next page.
    int moved = 0;
    // Each round drafts afresh in the same engine and writes over the same file, so everything
    // read back belongs to the current length.
    for (const int extra : {2, 3, 5, 10, 11, 12, 14}) {
        SCOPED_TRACE(std::to_string(extra) + " gifts more");
        DraftWill(engine(), longerWill(extra));
        const int pages = WriteDocumentPdf(engine(), pdf(), "Sample Will");
        ASSERT_GE(pages, 2) << PdfText(pdf());
        const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
        const auto on = [&](int page, const std::string& text) {
            return std::count_if(words.begin(), words.end(),
                                 [&](const testing::PdfWord& w) { return w.page == page && w.text == text; });
        };
        // The dotted line has no blanks in it, so it is read back as one word of exactly 40 full
        // stops.
        const std::string dots(40, '.');
        for (int page = 1; page < pages; ++page) {
            // "(Testator)" with its brackets and capital belongs only to the signature at a page's
            // foot. The attestation's own rows say "testator", which is counted apart on the last
            // page.
            EXPECT_EQ(on(page, "(Testator)"), 1) << "page " << page;
            EXPECT_EQ(on(page, dots), 1) << "page " << page;
            EXPECT_EQ(on(page, "WITNESS"), 0) << "page " << page;
            // The signature line stands at the page's foot, under the text.
            double lowest = 0, signature = 0;
            // Words with "Page" or a slash are left out because the page number may stand below
            // the signature. Everything else on the page must be no lower than it.
            for (const testing::PdfWord& w : words) {
                if (w.page != page) continue;
                if (w.text == "(Testator)")
                    signature = w.yMin;
                else if (w.text.find("Page") == std::string::npos && w.text.find('/') == std::string::npos)
                    lowest = std::max(lowest, w.yMin);
            }
            EXPECT_GE(signature + 0.5, lowest) << "page " << page;
        }
        const std::string text = PdfText(pdf());
        EXPECT_EQ(on(pages, "WITNESS"), 1) << text;
        EXPECT_EQ(on(pages, "(Testator)"), 0) << "the last page's signatures are the attestation's own";
        // The line may wrap between "each" and "page", so a newline is accepted there as well as
        // blanks.
        EXPECT_THAT(text, ContainsRegex("and have signed each[ \n]+page of")) << text;
        EXPECT_EQ(on(pages, "testator"), 2) << "the signing rows stand with the attestation";
        EXPECT_EQ(on(pages, "Robert"), 1);
        // "Spacer" and "_PAGES_" are marks for the layout's own use: the buffer searched below
        // does hold "Spacer 0", but the printed text must not.
        EXPECT_EQ(text.find("Spacer"), std::string::npos);
        EXPECT_EQ(text.find("_PAGES_"), std::string::npos);
        DocumentLayout& layout = engine().layout();
        if (layout.SigningBlockMoved != 0) {
            ++moved;
            bool diagonal = false;
            // Layout lines count from 1 and LastPageLine is itself a line, so the loop includes
            // it.
            for (int line = 1; line <= layout.LastPageLine(); ++line)
                diagonal = diagonal || engine().layout().buffer().Line(line).find("Spacer 0") != std::string::npos;
            EXPECT_TRUE(diagonal) << "the emptied stretch carries the diagonal line's entry";
        }
    }
    // At least one of the lengths must make the signing section move, or the check of the diagonal
    // line would never have run. If a change to the layout makes this fail, the list of lengths
    // needs choosing again.
    EXPECT_GT(moved, 0);
}

// The words of one page whose text is `text`, in reading order.
std::vector<testing::PdfWord> wordsOn(const std::vector<testing::PdfWord>& words, int page, const std::string& text) {
    std::vector<testing::PdfWord> out;
    for (const testing::PdfWord& word : words)
        if (word.page == page && word.text == text) out.push_back(word);
    return out;
}

TEST_F(SampleWillPagesTest, AOnePageWillReadsRightAndShowsItsSigningRowsUnderTheAttestation) {
    DraftWill(engine(), shortWill());
    // The test stops here if the will runs over, because all the look-ups below are made on page
    // 1.
    ASSERT_EQ(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 1) << PdfText(pdf());
    const std::string text = PdfText(pdf());
    EXPECT_THAT(text,
                ::testing::ContainsRegex("IN WITNESS whereof I have signed this my will on 1st February, 2026 and have "
                                         "signed each[ \n]+page of"));
    EXPECT_EQ(text.find("page before it"), std::string::npos) << "no count of pages that are not there\n" << text;
    // Two blanks before "page" would show that the count was left out but its place in the
    // sentence was not closed up.
    EXPECT_EQ(text.find("  page"), std::string::npos) << text;

    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    // The page width and the word boxes are both in points, so half the width tells the left
    // column from the right.
    const double middle = PdfPageSize(pdf()).first / 2;
    const auto witness = wordsOn(words, 1, "WITNESS");
    ASSERT_EQ(witness.size(), 1u);
    // The testator's dotted line and label on the right, under the attestation.
    const auto dots = [&](const testing::PdfWord& w) { return w.text == std::string(40, '.'); };
    // The order of reading matters from here on: lines[0] is the testator's, lines[1] the first
    // witness's and lines[2] the second's.
    std::vector<testing::PdfWord> lines;
    std::copy_if(words.begin(), words.end(), std::back_inserter(lines), dots);
    // Three lines are the testator's and the two witnesses'. A fourth would mean that the
    // signature for the foot of earlier pages had been printed on the only page.
    ASSERT_EQ(lines.size(), 3u) << text;
    const auto signature = wordsOn(words, 1, "Signature");
    ASSERT_EQ(signature.size(), 1u);
    // One row below another: its top a line's pitch (13 points) lower, less the ink's slack.
    const auto below = [](const testing::PdfWord& lower, const testing::PdfWord& upper) {
        // Ten points instead of the full thirteen leave room for differences in ink, yet words on
        // the same row can never pass as one below the other.
        return lower.yMin > upper.yMin + 10;
    };
    EXPECT_TRUE(below(lines[0], witness[0]));
    EXPECT_GT(lines[0].xMin, middle);
    EXPECT_TRUE(below(signature[0], lines[0]));
    EXPECT_NEAR(signature[0].xMin, lines[0].xMin, 1);
    // The witnesses' lines side by side below it, each over its label and name.
    EXPECT_TRUE(below(lines[1], signature[0]));
    EXPECT_NEAR(lines[1].yMin, lines[2].yMin, 0.5);
    EXPECT_LT(lines[1].xMax, middle);
    // The second witness shares the testator's column, so both are held to the same left edge.
    EXPECT_NEAR(lines[2].xMin, lines[0].xMin, 1);
    const auto first = wordsOn(words, 1, "First"), second = wordsOn(words, 1, "Second");
    const auto robert = wordsOn(words, 1, "Robert"), susan = wordsOn(words, 1, "Susan");
    ASSERT_EQ(first.size() + second.size() + robert.size() + susan.size(), 4u) << text;
    EXPECT_NEAR(first[0].xMin, lines[1].xMin, 1);
    EXPECT_NEAR(second[0].xMin, lines[2].xMin, 1);
    EXPECT_TRUE(below(first[0], lines[1]));
    EXPECT_NEAR(first[0].yMin, second[0].yMin, 0.5);
    EXPECT_TRUE(below(robert[0], first[0]));
    EXPECT_NEAR(robert[0].yMin, susan[0].yMin, 0.5);
    EXPECT_NEAR(susan[0].xMin, lines[2].xMin, 1);
    EXPECT_EQ(wordsOn(words, 1, "Address").size(), 2u);
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

// The first word of page 1 that reads `text`.
const testing::PdfWord* wordOnPage(const std::vector<testing::PdfWord>& words, const std::string& text) {
    // The pointer leads into `words`, which must outlive it, and is null when page 1 has no such
    // word. Only whole words match, so "7.1" does not find "7.1.1".
    for (const testing::PdfWord& word : words)
        if (word.page == 1 && word.text == text) return &word;
    return nullptr;
}

TEST_F(DocumentPdfTest, TheSampleWillsClausesAreNumberedAtTheMarginAndItsClauseRangeIsResolved) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    ASSERT_GT(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 0);
    const std::string text = PdfText(pdf());
    // The clause references must come out as the numbers printed at the margin, with none of the
    // mark looked for on the next line left over.
    EXPECT_THAT(text, HasSubstr("for the purposes of clauses 2 to 8 of this my")) << text;
    EXPECT_EQ(text.find("FRWP"), std::string::npos) << text;
    EXPECT_EQ(text.find("COMMENTARY"), std::string::npos) << "no commentary unless the view asks for it";
    EXPECT_EQ(text.find("This clause leaves"), std::string::npos);
    EXPECT_EQ(text.find("+"), std::string::npos) << "the continuation mark is not printed";
    ExpectInOrder(text, {"1.", "Revocation", "2.", "Children", "2.1", "Lucy", "3.", "Executors", "7.", "Residue", "8.",
                         "Funeral", "9.", "Survivorship"});

    // Labels at the margin, the clause headings and texts at the indent after them.
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    const testing::PdfWord* label = wordOnPage(words, "1.");
    const testing::PdfWord* heading = wordOnPage(words, "Revocation");
    const testing::PdfWord* revoke = wordOnPage(words, "REVOKE");
    const testing::PdfWord* title = wordOnPage(words, "THIS");
    // The pointers are followed below, so a missing word has to end the test here.
    ASSERT_TRUE(label && heading && revoke && title);
    // The title's first word starts at the left margin and so serves as the measure for it; no
    // fixed position is needed.
    EXPECT_NEAR(label->xMin, title->xMin, 1.0) << "the label stands at the left margin";
    EXPECT_GT(heading->xMin, label->xMax + 50);
    EXPECT_GT(revoke->xMin, heading->xMin);
    EXPECT_LT(std::abs(label->yMin - heading->yMin), 2.0) << "on the clause's first line";
}

TEST_F(DocumentPdfTest, TheResiduesSubClausesShowTheirWholeNumbersAtTheMarginAndTheirTextAtTheClauseIndent) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    ASSERT_GT(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 0);
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf());
    const double middle = PdfPageSize(pdf()).first / 2;
    const testing::PdfWord* title = wordOnPage(words, "THIS");
    const testing::PdfWord* revoke = wordOnPage(words, "REVOKE");
    ASSERT_TRUE(title && revoke);
    // The first word of a clause's text: the leftmost on the line of `word`.
    const auto lineStart = [&](const testing::PdfWord& word, const testing::PdfWord* after) {
        const testing::PdfWord* first = nullptr;
        for (const testing::PdfWord& w : words)
            if (w.page == word.page && std::abs(w.yMin - word.yMin) < 2 && (!after || w.xMin > after->xMax) &&
                (!first || w.xMin < first->xMin))
                first = &w;
        return first;
    };
    // REVOKE is not the first word of its line, as "I" comes before it, so the line's start gives
    // the indent of the clause texts.
    const testing::PdfWord* clauseText = lineStart(*revoke, nullptr);
    ASSERT_TRUE(clauseText);
    // Main clauses are numbered with a full stop, as in "1.", but sub-clauses without one. All
    // three depths must share one margin and one indent, however long the number is.
    for (const auto& [number, firstWord] : {std::pair{"2.1", "Lucy"}, {"7.1", "If"}, {"7.1.1", "and"}}) {
        SCOPED_TRACE(number);
        const testing::PdfWord* label = wordOnPage(words, number);
        ASSERT_TRUE(label) << PdfText(pdf());
        const testing::PdfWord* text = lineStart(*label, label);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, firstWord);
        EXPECT_NEAR(label->xMin, title->xMin, 1.0) << "the sub-clause's number stands at the margin";
        EXPECT_LT(label->xMin, middle);
        EXPECT_LT(text->xMin, middle);
        EXPECT_NEAR(text->xMin, clauseText->xMin, 1.0) << "its text at the indent of the clauses' texts";
        EXPECT_GT(text->xMin, label->xMax + 20) << "clear of the number";
        EXPECT_TRUE(overlapping(words, *label).empty()) << overlapping(words, *label).front();
    }
}

// The sample will with its residue shared in thirds (33.3, 33.3 and 33.4 per cent, written
// as fractions), two clauses that a DAYS calculation on the client's date of birth lets in
// or keeps out, a main paragraph inserted after the last row and the executors' clause
// accepted unchanged in the paragraph editor.
TEST_F(DocumentPdfTest, ResidueThirdsAgeClausesAndAnUnchangedEditPrintRight) {
    // The sample data is rebuilt before anything is drafted, and the function is called with each
    // file's name and text to change it in place. Names that match nothing are left as they were.
    RebuildSampleData(engine(), home(), [](const std::string& file, std::string& text) {
        if (file == "zz.qst") text = Replace(text, "    variable _G204", "    variable _D286");
        // 6574 days are about 18 years and 36525 are 100 years of 365.25 days. For a client born
        // on 12/05/1950 the first has long passed and the second falls in 2050, so only the first
        // clause should print.
        if (file == "zzcalc.txt") text += "3 : CALC( $DOB1 DAYS 6574 )\n4 : CALC( $DOB1 DAYS 36525 )\n";
        if (file != "zz.prc") return;
        // The gifts become the shares of the residue, and the residue clauses are passed by.
        text = Replace(text, "<<Gifts>>TAB(0) I BLDUPRgive [$_D786% of ]$_G204 to",
                       "<<Residue>>TAB(0) I BLDUPRgive $_D286% of the residue of my estate to");
        // The same wording also occurs without its heading, straight after the opening quotation
        // mark, and needs the same change or later shares would still read as gifts.
        text = Replace(text, "\"TAB(0)I BLDUPRgive [$_D786% of ]$_G204 to",
                       "\"TAB(0)I BLDUPRgive $_D286% of the residue of my estate to");
        text = Replace(text, "    test    G WP8\n", "    test    G WP11\n");
        // Together with the next replacement this makes the chain WP11A, WP11B, WP11C, WP12. Both
        // must be kept in step, as a new precedent that no "next" names would not be reached by
        // it.
        text = Replace(text, "precedent WP11A\n    next    WP12\n", "precedent WP11A\n    next    WP11B\n");
        text = Replace(
            text, "\nprecedent WP12\n",
            "\nprecedent WP11B\n    next    WP11C\n    number  80 ^\n    test    * MATH003 N 1\n    test    G WP11C\n"
            "    text    \"<<Capacity>>TAB(0) I DECLARE that I am of full age\"\n"
            "\nprecedent WP11C\n    next    WP12\n    number  90 ^\n    test    * MATH004 N 1\n    test    G WP12\n"
            "    text    \"I DECLARE that I have passed my hundredth year\"\n\nprecedent WP12\n");
    });
    // With this on, the percentages print as fractions in lowest terms: 33.3 becomes 333/1000,
    // while 33.4 is 334/1000 and so 167/500.
    engine().systemOptions().PercentAsShare = true;
    SampleAnswers answers;
    for (const auto& answer : SampleWillAnswers(engine())) {
        // The residue and gift answers are taken out, since the three shares are added afterwards
        // through the gift questions. The date of birth goes in right after CL12 for the age
        // calculations.
        if (answer.first.starts_with("RE") || answer.first.starts_with("GF")) continue;
        answers.push_back(answer);
        if (answer.first == "CL12") answers.push_back({"CL15", ">*12/05/1950"});
    }
    for (const auto& [beneficiary, share] : std::vector<std::pair<std::string, std::string>>{
             {"Anne Brown", "33.3"}, {"Oxfam", "33.3"}, {"Lucy Smith", "33.4"}}) {
        answers.push_back({"GF90", "B"});
        answers.push_back({"GF91", ">*" + beneficiary});
        answers.push_back({"GF94", ">*" + share});
        // "B" leads on to a further beneficiary and "A" ends the list, so only the last share,
        // Lucy Smith's, gets "A". The shares add up to 33.3 + 33.3 + 33.4 = 100.
        answers.push_back({"GF96", beneficiary == "Lucy Smith" ? "A" : "B"});
    }
    DraftWill(engine(), answers);

    DocumentTables& tables = engine().document().tables();
    engine().commands().EditToolsOpen = true;
    // The answer to the window is registered before InsertParagraph opens it. If another kind of
    // window came under this name, the cast to a reference would throw.
    ui().onWindow("NewOneWhere", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<PlacementDialog&>(window);
        dialog.Click(PlacementDialog::After);
        dialog.Click(PlacementDialog::Main);
        dialog.Ok();
    });
    // ParagraphCount is one more than the last row, so this picks the last row, and the search
    // below stops short of the count for the same reason.
    engine().editing().CurrentRow = tables.ParagraphCount - 1;
    InsertParagraph(engine());
    int executors = 0;
    // The search comes after the insertion, so the row number it finds is good for the edit that
    // follows. InStr gives 0 when the text is not there.
    for (int row = 1; row < tables.ParagraphCount && executors == 0; ++row)
        if (InStr(tables.Row(row)[7], "<<Executors>>") > 0) executors = row;
    ASSERT_GT(executors, 0);
    // The text is copied before the editor runs, so the comparison afterwards is with the old
    // wording and not with the row itself.
    const std::string executorsText = tables.Row(executors)[7];
    engine().editing().CurrentRow = executors;
    ui().onWindow("ParaEdit", [](ModalWindow& window) { dynamic_cast<ParagraphEditor&>(window).Accept(); });
    EditParagraph(engine());
    EXPECT_EQ(tables.Row(executors)[7], executorsText);
    EXPECT_EQ(tables.Row(executors)[1].substr(0, 2), "WP") << "an unchanged text is no edit";

    ASSERT_GT(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 0);
    const std::string text = PdfText(pdf());
    ExpectInOrder(
        text, {"THIS IS THE LAST WILL", "1.", "Revocation", "2.", "Executors", "Mary Smith", "333/1000", "Anne Brown",
               "333/1000", "Oxfam", "167/500", "Lucy Smith", "I DECLARE that I am of full age", "IN WITNESS"});
    EXPECT_EQ(text.find("hundredth year"), std::string::npos) << text;
    EXPECT_EQ(text.find("un-resolved"), std::string::npos) << text;
    // The first clause must still be number 1: "2." straight before Revocation would mean that
    // something ahead of it had taken a number.
    EXPECT_THAT(text, ::testing::Not(ContainsRegex("2\\.[[:space:]]+Revocation"))) << text;
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().title << ": " << ui().shown.front().prompt;
}

TEST_F(DocumentPdfTest, CommentaryOnlyShowsTheClientsCommentaryWithItsClauseReference) {
    // The menu item is ticked before drafting and stays ticked until the text has been read.
    engine().commands().SetMenuTicked("mnuCommentaryOnly", true);
    DraftWill(engine(), SampleWillAnswers(engine()));
    ASSERT_GT(WriteDocumentPdf(engine(), pdf(), "Sample Will"), 0);
    const std::string text = PdfText(pdf());
    EXPECT_THAT(text, HasSubstr("This clause leaves what is left of your estate")) << text;
    // The commentary names a clause by its printed number, although the clauses themselves are not
    // shown. Clause 9 is Survivorship in the full will.
    EXPECT_THAT(text, HasSubstr("clause 9 says what")) << text;
    EXPECT_EQ(text.find("PARA"), std::string::npos) << text;
    EXPECT_EQ(text.find("I REVOKE"), std::string::npos) << "the clauses themselves are left out";
    engine().commands().SetMenuTicked("mnuCommentaryOnly", false);
}

}  // namespace
}  // namespace torvaline
