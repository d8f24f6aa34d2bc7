/*
 * Checks how paragraph rows become positioned runs of words on numbered page lines. A test sets
 * the edition and the rows, calls LayoutDocument, then decodes the buffer's lines and compares
 * words, fonts and the printer and view positions. The edition has to be set before the layout
 * runs, because margins, headings and lists depend on it. Expected widths are computed from the
 * font metrics rather than copied from the layout's output. The second fixture plugs in its own
 * label and field steps, to feed list state into a run and to record what the layout hands over.
 */
#include "document/layout/document_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/layout/layout_fixture.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "platform/printing/canvas.h"
#include "platform/printing/font_metrics.h"
#include "platform/ui.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

// Its helpers measure text apart from the layout but with the engine's own font faces, so a wrong
// advance shows up as a difference between two independent sums.
class DocumentLayoutTest : public testing::LayoutTest {
protected:
    // The width the one metric source gives: Arial at `points`, in the canvas's units.
    int metricWidth(const std::string& text, double points, const Canvas& canvas, bool bold = false) {
        // The bold face has its own advances, so the caller must ask for the weight the word was
        // laid in. The width is scaled to the canvas's units and rounded once, for the whole text.
        const FontFace* face = engine().fonts().Face("Arial", bold, false);
        return static_cast<int>(
            std::nearbyint(FontMetrics::TextWidth(*face, points, text) * canvas.ScaleWidth() / canvas.Width()));
    }
    Canvas& printer() { return engine().surfaces().OutputDevice(); }
    Canvas& view() { return *engine().surfaces().Part(0); }
    int firstTextLine() {
        const auto lines = textLines();
        return lines.empty() ? 0 : lines.front();
    }
    std::vector<std::string> allLines() {
        std::vector<std::string> lines;
        for (int n = 0; n <= buffer().Size(); ++n) lines.push_back(buffer().Line(n));
        return lines;
    }
};

TEST_F(DocumentLayoutTest, FittingWordsGrowByTheirMetricWidthsOnPrinterAndView) {
    setTexts({"one two three"});
    layout().LayoutDocument();
    const int line = firstTextLine();
    EXPECT_EQ(line, 6) << "six blank lines above the first row";
    const auto runs = wordRuns(line);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].printerX, layout().LeftMargin);
    // A word's advance includes the blank after it, so the distance between two starts is the
    // width of "one " and not of "one".
    EXPECT_EQ(runs[1].printerX - runs[0].printerX, metricWidth("one ", 12, printer()));
    EXPECT_EQ(runs[2].printerX - runs[1].printerX, metricWidth("two ", 12, printer()));
    // The view uses the printer's point size times 0.6875, so 12 points are measured as 8.25
    // there.
    EXPECT_EQ(runs[1].viewX - runs[0].viewX, metricWidth("one ", 12 * 0.6875, view()));
    EXPECT_EQ(runs[2].viewX - runs[1].viewX, metricWidth("two ", 12 * 0.6875, view()));
    EXPECT_EQ(runs[2].words, "three");
    // The same on every machine: the font table's Liberation Sans advances at 12 points.
    EXPECT_EQ(runs[1].printerX, 1480 + 467);
    // The advances add up from the left margin: 1480 + 467 = 1947 for the second word and 1947 +
    // 440 = 2387 for the third.
    EXPECT_EQ(runs[2].printerX, 1480 + 467 + 440);
    // The row's first line begins with its paragraph marker.
    const auto all = runsOf(line);
    EXPECT_EQ(all.front().words, "Pn001");
    EXPECT_EQ(all.front().bold, 1);
    EXPECT_EQ(layout().LastPageLine(), 61);
}

TEST_F(DocumentLayoutTest, AWordThatDoesNotFitOpensTheNextLineAtTheIndent) {
    layout().Printing = true;  // keeps the requests: no justification after a print layout
    std::string text = "TAB(800)";
    for (int i = 0; i < 40; ++i) text += " word" + std::to_string(i);
    setTexts({text});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 2u);
    // The request stands at the very start of the line's text, ahead of the runs, and names the
    // two edges between which the line is to be spread.
    EXPECT_EQ(buffer().Line(lines[0]).substr(0, 10), "FJUSTIFIED");
    const auto request = ReadJustificationRequest(buffer().Line(lines[0]));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->right, 10700);
    // The tab of 800 counts as 900 from the margin, and the same value is the left edge of the
    // request and the start of the following line.
    EXPECT_EQ(request->left, layout().LeftMargin + 900);
    EXPECT_EQ(wordRuns(lines[1]).front().printerX, layout().LeftMargin + 900) << "the hanging indent";
    EXPECT_EQ(lines[1], lines[0] + 1);
    // Each word is measured with its blank, so a word that ends short of the limit but whose blank
    // would cross it does not belong on the line either.
    for (const PageRun& run : wordRuns(lines[0]))
        EXPECT_LT(run.printerX + metricWidth(run.words + " ", 12, printer()), 10700);
}

// The row preparation drops a row's trailing line breaks in the editions that trim them:
// the next row starts where it would after the row without them.
TEST_F(DocumentLayoutTest, TrailingLineBreaksOfARowAreDroppedInTheTrimmingEditions) {
    // Lays out the given row followed by "next" and returns the line of "next", so two forms of
    // the first row can be compared by how far they push it down.
    const auto nextRowLine = [&](const std::string& first) {
        setTexts({first, "next"});
        layout().LayoutDocument();
        const auto lines = textLines();
        return lines.empty() ? 0 : lines.back();
    };
    engine().session().CompanyCode = "d1";
    const int plain = nextRowLine("words");
    ASSERT_GT(plain, 0);
    // Two kept line breaks would move the second row down, so equal line numbers show that they
    // are gone.
    EXPECT_EQ(nextRowLine("words\r\n\r\n"), plain);
}

TEST_F(DocumentLayoutTest, LineBreaksHeadingsAndLongFieldAnswers) {
    setTexts({"one&&&&two",
              "<<Heading words that go on far beyond the width of one single line of the page to "
              "the next line and on",
              "{NAME}" + std::string(90, 'x') + " after"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(wordRuns(lines[0]).front().words, "one");
    // Each "&&" is one line break, so four ampersands leave an empty line between the two words.
    EXPECT_EQ(lines[1], lines[0] + 2) << "two advances";
    EXPECT_EQ(wordRuns(lines[1]).front().words, "two");
    // The heading: one bold underlined run a line, broken at a blank after its tenth character.
    const auto first = wordRuns(lines[2]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bold, 1);
    EXPECT_EQ(first[0].line, 1);
    EXPECT_GT(first[0].words.size(), 10u);
    EXPECT_EQ(first[0].words.substr(0, 8), "Heading ");
    const auto second = wordRuns(lines[3]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].bold, 1) << "the rest goes on as a heading";
    // The heading text ends in "on", so a final n shows that the second line holds the rest up to
    // its last letter.
    EXPECT_EQ(second[0].words.back(), 'n');
    // The field answer is cut to 80 characters with one warning.
    int warnings = 0;
    // Boxes with other titles are passed over, so only the warnings count.
    for (const auto& box : ui().shown) warnings += box.title == "Warning";
    EXPECT_EQ(warnings, 1);
    const auto field = wordRuns(lines[4]);
    ASSERT_GE(field.size(), 1u);
    EXPECT_EQ(field[0].words, std::string(80, 'x'));
    // A field's run carries its origin in the format: a two-character encoded number, here 0, and
    // then the field name padded to eight characters.
    EXPECT_EQ(field[0].format, EncodeNumber2(0) + "NAME    ");
}

TEST_F(DocumentLayoutTest, AClauseHeadingStandsOnItsOwnLineAboveItsTabbedText) {
    setTexts({"<<Revocation>>TAB(0) I REVOKE all former wills", "TAB(800) one TAB(2000) two"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 3u);
    const auto heading = wordRuns(lines[0]);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].words, "Revocation");
    const auto text = wordRuns(lines[1]);
    EXPECT_EQ(lines[1], lines[0] + 1) << "the text starts on the next line";
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0].words, "I");
    // Even TAB(0) does not put the text exactly on the margin: the list indent offset is added to
    // the tab's value, as it is to the 2000 further down.
    EXPECT_EQ(text[0].printerX, layout().LeftMargin + layout().ListIndentOffset);
    // A tab further right than the words before it stays on their line.
    const auto tabs = wordRuns(lines[2]);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[1].printerX, layout().LeftMargin + 2000 + layout().ListIndentOffset);
}

TEST_F(DocumentLayoutTest, EditionsA9AndC2WriteAWillsHeadingAsALineLedByTheMarker) {
    for (const char* edition : {"a9", "c2"}) {
        SCOPED_TRACE(edition);
        // Each edition gets a fresh fixture, so nothing from the first pass can carry over into
        // the second. The session codes must be set after this.
        useFixture("");
        prepare();
        engine().session().CompanyCode = edition;
        engine().session().ProductCode = "wq";
        setTexts({"<<!UPRSchedule>> && the gifts follow"});
        layout().LayoutDocument();
        int headingLine = 0;
        // The loop ends at the first line that holds the heading. The words are searched in
        // capitals because UPR raises "Schedule" before it is stored.
        for (int n = 1; n <= buffer().Size() && headingLine == 0; ++n)
            for (const PageRun& run : runsOf(n))
                if (run.words == "SCHEDULE") headingLine = n;
        ASSERT_GT(headingLine, 0);
        const auto runs = runsOf(headingLine);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].words, ParagraphMarkerWords(1));
        EXPECT_EQ(runs[1].bold, 1);
        EXPECT_EQ(runs[1].printerX, layout().LeftMargin + printerWidth("00000000")) << "\"!\" indents it";
        const auto words = wordRuns(headingLine + 2);
        ASSERT_FALSE(words.empty()) << "an empty line, then the text";
        EXPECT_EQ(words[0].words, "the");
    }
}

TEST_F(DocumentLayoutTest, EditionsB2AndA7DropTheCombinedEmphasisOfAHeading) {
    engine().session().CompanyCode = "b2";
    setTexts({"<<BLDUPRGifts>> BLDUPRkept"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_FALSE(lines.empty());
    // With the combined code acting, the word would read GIFTS; the small letters show that UPR
    // was dropped along with BLD.
    EXPECT_EQ(wordRuns(lines[0]).front().words, "Gifts");
}

TEST_F(DocumentLayoutTest, AHeadingAndAnFsiRowMarkTheLineThePageEndKeepsWithWhatFollows) {
    setTexts({"first words", "FSI Part One", "FSI its paragraph", "more words"});
    // Column 6 holds the kind of row, here L for the FSI heading and P for the paragraph under it.
    // It is set after setTexts, which supplies the rows.
    engine().document().tables().Row(2)[6] = "L";
    engine().document().tables().Row(3)[6] = "P";
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 4u);
    // Line index 1 is the heading's own line, not the paragraph's at index 2, so the page end can
    // carry both over together.
    EXPECT_EQ(layout().KeepStartLine, lines[1]) << "the paragraph under the FSI heading keeps its line";
    setTexts({"first words", "<<A heading>>", "more words"});
    layout().LayoutDocument();
    EXPECT_EQ(layout().KeepStartLine, textLines()[1]);
}

TEST_F(DocumentLayoutTest, EstatePlanningListsIndentByTheirLabelsAndBullets) {
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    setTexts({"1) first item && a) lettered item && * bulleted item", "plain words"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 4u);
    const int start = wordRuns(lines[0]).front().printerX;
    EXPECT_EQ(wordRuns(lines[0]).front().words, "1)");
    // The indents go in steps of 400 from the number's start: 800 for the letter, 1200 for the
    // bullet, and 400 for the plain row that follows.
    EXPECT_EQ(wordRuns(lines[1]).front().printerX - start, 800) << "a letter under a number";
    EXPECT_EQ(wordRuns(lines[2]).front().printerX - start, 1200) << "a bullet one level deeper";
    EXPECT_EQ(wordRuns(lines[3]).front().printerX - start, 400) << "the next row goes on at its list level";
}

TEST_F(DocumentLayoutTest, EveryRunStartsWithAnEmptyRowNumberList) {
    engine().systemOptions().NumberingStyle = 1;
    setTexts({"one clause", "two clause"});
    // The explicit length keeps the zero bytes, which stand for unused levels. Row 2 also gets row
    // 1's code in its column 3.
    engine().document().tables().Row(1)[4] = std::string("\x01\0\0", 3);
    engine().document().tables().Row(2)[4] = std::string("\x02\0\0", 3);
    engine().document().tables().Row(2)[3] = std::string("\x01\0\0", 3);
    layout().LayoutDocument();
    EXPECT_EQ(RowNumberTextOf(layout(), 2), "2.");
    // With the code cleared, a text left from the first run would still read "2.". The second run
    // must therefore start from an empty list rather than only overwrite the rows that have
    // numbers.
    engine().document().tables().Row(2)[4] = std::string(3, '\0');
    layout().LayoutDocument();
    EXPECT_EQ(RowNumberTextOf(layout(), 2), "") << "the row is no longer numbered";
}

TEST_F(DocumentLayoutTest, TheSameWordInAnotherFontIsMeasuredInThatFont) {
    // Each text is measured once a run in each font: the repeats must still take the width of
    // the font they stand in, on the printer and on the view, and a font size set in the row
    // holds for the words after it.
    setTexts({"Estate BLDEstate Estate BLDEstate NEWFONTSIZE=18 Estate BLDEstate Estate"});
    layout().LayoutDocument();
    std::vector<PageRun> runs;
    for (const int line : textLines())
        for (const PageRun& run : wordRuns(line))
            if (run.words == "Estate") runs.push_back(run);
    ASSERT_EQ(runs.size(), 7u);
    // There are seven words but six entries, because a width can be read only from the start of
    // the next word. BLD holds for one word, so the weights alternate, while the size of 18 stays
    // on to the end.
    const struct {
        double points;
        bool bold;
    } fonts[] = {{12, false}, {12, true}, {12, false}, {12, true}, {18, false}, {18, true}};
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        // Positions start again from the left on a new line, so the difference would be no width
        // there.
        if (runs[i + 1].printerX <= runs[i].printerX) continue;  // the next run opened a line
        const auto [points, bold] = fonts[i];
        EXPECT_EQ(runs[i].bold != 0, bold) << i;
        EXPECT_EQ(runs[i + 1].printerX - runs[i].printerX, metricWidth("Estate ", points, printer(), bold)) << i;
        EXPECT_EQ(runs[i + 1].viewX - runs[i].viewX, metricWidth("Estate ", points * 0.6875, view(), bold)) << i;
    }
    // Capitals that are no code, and a code's letters in small letters, stay words.
    setTexts({"NATO bld Bld"});
    layout().LayoutDocument();
    const auto words = wordRuns(firstTextLine());
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].words, "NATO");
    EXPECT_EQ(words[1].words, "bld");
    EXPECT_EQ(words[2].words, "Bld");
    EXPECT_EQ(words[1].bold + words[2].bold, 0);
    // Ticks after words already taken from the row stand as a word of their own.
    setTexts({"one ``two"});
    layout().LayoutDocument();
    const auto ticks = wordRuns(firstTextLine());
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].words, "``");
    EXPECT_EQ(ticks[2].words, "two");
}

TEST_F(DocumentLayoutTest, CommandsPlaceMarkAndRemoveWords) {
    setTexts({"TABXJohn", "SETFOOTER(3) The footer", "of _PAGES_ pages", "BLDUPRjohn smith", "PTL4000-word"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 4u) << "the footer row lays out no words";
    const auto tab = wordRuns(lines[0]);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].words, "John");
    EXPECT_EQ(tab[0].printerX - layout().LeftMargin, 1000 + layout().ListIndentOffset);
    EXPECT_EQ(layout().FooterNumber, 3);
    EXPECT_EQ(layout().FooterText, "The footer");
    // The page count is one run with an underscore in place of its blank, so it cannot be split
    // between two lines. It comes second, after "of".
    EXPECT_EQ(wordRuns(lines[1])[1].words, "Twenty_Seven");
    const auto upper = wordRuns(lines[2]);
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_EQ(upper[0].words, "JOHN");
    EXPECT_EQ(upper[0].bold, 1);
    EXPECT_EQ(upper[1].bold, 0);
    // The word is measured as it is printed, in capitals and bold. Measuring "john " in the
    // regular face would put "smith" in the wrong place.
    EXPECT_EQ(upper[1].printerX - upper[0].printerX, metricWidth("JOHN ", 12, printer(), true)) << "measured bold";
    const auto placed = wordRuns(lines[3]);
    ASSERT_EQ(placed.size(), 1u);
    // PTL places the word at 4000 from the margin exactly, without the list indent offset that a
    // tab adds.
    EXPECT_EQ(placed[0].printerX, layout().LeftMargin + 4000);
    EXPECT_EQ(placed[0].words, "word");
}

TEST_F(DocumentLayoutTest, RowDirectivesLeaveTheirValuesAndNoWords) {
    setTexts({"HIDEMAIN SETFONT(Times New Roman,11) IFSSP first JUSTIFY_MIDDLE NO_COMPRESS",
              "SETTEMPFONT(Courier New,9) second", "third SETMARGIN", "SETMARGIN500 fourth", "NEWHEADING ``tick `x"});
    layout().LayoutDocument();
    // Checked after the whole layout, so the flag set in row 1 has already been used up by a later
    // row.
    EXPECT_FALSE(layout().InlineLabelPending) << "IFSSP's inline label is taken by the row after it";
    EXPECT_TRUE(layout().HideMainNumber);
    EXPECT_EQ(layout().FieldAlignment, 2);
    EXPECT_TRUE(layout().FieldNoCompress);
    EXPECT_EQ(layout().RowFontName, "Times New Roman");
    EXPECT_EQ(layout().RowFontSize, 11);
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(wordRuns(lines[0]).front().words, "first");
    EXPECT_EQ(wordRuns(lines[1]).front().words, "second");
    EXPECT_EQ(wordRuns(lines[2]).back().words, "SETMARGIN") << "a directive only at the row start";
    // The number follows the directive directly and shifts this row's start by 500, whereas the
    // bare SETMARGIN in the row above was kept as a word.
    EXPECT_EQ(wordRuns(lines[3]).front().printerX, layout().LeftMargin + 500);
    const auto ticks = wordRuns(lines[4]);
    // Double ticks are cut off as a word of their own even when letters follow directly, so
    // "``tick" makes two words and "`x" one.
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].words, "``");
    EXPECT_EQ(ticks[1].words, "tick");
    EXPECT_EQ(ticks[2].words, "x") << "a single tick is removed";
    EXPECT_EQ(layout().HeadingStartLine, lines[4]);
}

TEST_F(DocumentLayoutTest, TheSetUpByEditionSetsTheRightLimitAndTheFirstLine) {
    struct Case {
        const char* edition;
        const char* product;
        const char* profile;
        int rightLimit;
        int firstLine;
    };
    const Case cases[] = {
        {"zz", "zq", "WP1     ", 10700, 6},  {"zz", "wq", "WP1     ", 10900, 2},  // the will: its cover title first
        {"a3", "zq", "WP1     ", 10250, 4},  {"b4", "zq", "WP1     ", 10140, 6},
        {"b3", "te", "WP1     ", 11050, 10}, {"e5", "zq", "WP2200  ", 10700, 4},  // starts at 6, two lines up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.product);
        // Margins and profile would otherwise stay from the case before. The profile is set on the
        // new layout, after prepare, and before the run that reads it.
        useFixture("");
        prepare();
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        layout().PrinterProfile = c.profile;
        setTexts({"words"});
        layout().LayoutDocument();
        EXPECT_EQ(layout().PageRightLimit, c.rightLimit);
        EXPECT_EQ(firstTextLine(), c.firstLine);
    }
}

TEST_F(DocumentLayoutTest, ParagraphReferencesGiveTheNumberOfTheNamedRow) {
    setRows({{"WP100", "see FPWP200. and PPWP100 here and FPWP999 too"}, {"WP200", "second"}});
    // A code of four levels gives its fourth, so row 1 reads .5, while row 2 with the single byte
    // 3 reads .3. The dot written after FPWP200 does not appear in the result.
    engine().document().tables().Row(1)[4] = std::string("\x01\x00\x00\x05", 4);
    engine().document().tables().Row(2)[4] = "\x03";
    engine().document().tables().Row(1)[6] = "M";  // unnumbered: no label before the words
    layout().LayoutDocument();
    std::string words;
    for (const PageRun& run : wordRuns(firstTextLine())) words += run.words + " ";
    EXPECT_EQ(words, "see .3 and .5 here and FPWP999 too ") << "an unknown name stays as written";
}

TEST_F(DocumentLayoutTest, ThePageEndComesAtRow58Of61) {
    // The first text line is 6, so numbering the words from w6 makes each word name the line it
    // stands on, until the page break shifts them.
    std::string text = "w6";
    for (int line = 7; line < 70; ++line) text += " && w" + std::to_string(line);
    setTexts({text});
    layout().LayoutDocument();
    EXPECT_EQ(layout().LinesPerPage(), 61);
    EXPECT_EQ(wordRuns(57).front().words, "w57");
    // The page's foot: two empty lines, the page number, the page break, two empty lines.
    EXPECT_EQ(wordRuns(60).front().words, "(Page/Pages)");
    EXPECT_EQ(wordRuns(62).front().words, "---Page Break ---");
    for (int line : {58, 59, 61, 63, 64}) EXPECT_EQ(wordRuns(line).front().words, "") << line;
    EXPECT_EQ(wordRuns(65).front().words, "w58");
    // The end is counted in whole pages: two pages of 61 lines make 122, although the text stops
    // earlier.
    EXPECT_EQ(layout().LastPageLine(), 122);
}

TEST_F(DocumentLayoutTest, NoParagraphsLeaveTheBufferAsItWas) {
    std::int32_t x = 0, v = 0;
    buffer().WritePageLine(5, 1, x, v, 0, 0, 0, "", "kept", 0);
    // Set by hand to a value that an ordinary run would replace, so a layout that did not stop at
    // once would be noticed.
    layout().LastPageLine() = 122;
    engine().document().tables().ParagraphCount = 0;
    layout().LayoutDocument();
    EXPECT_EQ(wordRuns(5).front().words, "kept");
    EXPECT_EQ(layout().LastPageLine(), 122);
}

TEST_F(DocumentLayoutTest, SkippedDeletedAndDotRows) {
    // The D in front of GONE marks a deleted row. It is left out while the edit tools are closed
    // and laid out, marked as deleted, once they are open. The row with only a dot shows no words
    // either way.
    setRows({{"ONE", "first"}, {"DGONE", "deleted words"}, {"TWO", "."}, {"THREE", "third"}});
    layout().LayoutDocument();
    auto lines = textLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], lines[0] + 2) << "one blank line between paragraphs";
    layout().EditToolsOpen = true;
    layout().LayoutDocument();
    lines = textLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(wordRuns(lines[1]).front().deleted);
}

TEST_F(DocumentLayoutTest, TypedAnswersAreDataAndTheMarksNeverReachTheBuffer) {
    setRows(testing::ReadLayoutRows("will_rows.txt"));
    layout().LayoutDocument();
    EXPECT_EQ(layout().LastError, "");
    EXPECT_EQ(layout().FooterNumber, 0) << "a SETFOOTER typed as an answer does nothing";
    std::string words;
    for (const std::string& line : allLines())
        for (const PageRun& run : DecodePageRuns(line)) {
            // The bytes 1 and 2 enclose a typed answer while the row is taken apart. They keep its
            // words from being read as commands and must be gone from both the words and the
            // format of a run.
            EXPECT_EQ(run.words.find_first_of("\x01\x02"), std::string::npos) << run.words;
            EXPECT_EQ(run.format.find_first_of("\x01\x02"), std::string::npos);
            // The bar after each run lets the searches below match whole runs, so BLD has to stand
            // as a word by itself and not just somewhere inside one.
            words += run.words + "|";
        }
    EXPECT_NE(words.find("|BLD|Bob_PTL4000-x|"), std::string::npos) << words;
    EXPECT_NE(words.find("|SETFOOTER|(3)|_PAGES_|{NAME}|"), std::string::npos) << words;
    EXPECT_NE(words.find("|Twenty_Seven|"), std::string::npos) << "the command outside the answer acts";
    EXPECT_NE(words.find("|MY|"), std::string::npos) << "BLDUPR";
    EXPECT_NE(words.find("|Alexandra|"), std::string::npos);
    // The address breaks on its lines.
    int streetLine = 0, townLine = 0;
    for (int n = 1; n <= buffer().Size(); ++n)
        for (const PageRun& run : runsOf(n)) {
            if (run.words == "Street") streetLine = n;
            if (run.words == "Little") townLine = n;
        }
    // The two words come from neighbouring lines of one address, so the line break typed in the
    // answer must move the text down by exactly one line.
    EXPECT_EQ(townLine, streetLine + 1);
}

TEST_F(DocumentLayoutTest, APainterTokenTypedAsAnAnswerKeepsItsGuardAndIsMeasuredWithout) {
    // The answer holds text that looks like a page count token. The byte 7F in front of the
    // underscore is its guard.
    setTexts({"\x01Twenty\x7f_Seven\x02 next"});
    layout().LayoutDocument();
    const auto runs = wordRuns(firstTextLine());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].words, "Twenty\x7f_Seven");
    // The guard has no width and the underscore counts as a blank, so the advance is that of
    // "Twenty Seven ". Measuring the stored bytes would push the next word too far right.
    EXPECT_EQ(runs[1].printerX - runs[0].printerX, metricWidth("Twenty Seven ", 12, printer()));
}

TEST_F(DocumentLayoutTest, TheSameDocumentGivesTheSameBufferByteForByte) {
    setRows(testing::ReadLayoutRows("will_rows.txt"));
    layout().LayoutDocument();
    const auto first = allLines();
    layout().LayoutDocument();
    EXPECT_EQ(allLines(), first);
    // The second run above reuses the engine and shows that no state leaks into it; this one shows
    // that the result does not depend on an earlier run either.
    useFixture("");
    prepare();
    setRows(testing::ReadLayoutRows("will_rows.txt"));
    layout().LayoutDocument();
    EXPECT_EQ(allLines(), first) << "a fresh engine";
}

TEST_F(DocumentLayoutTest, BadInputNeverCrashes) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // Covers headings, answers and field names that are never closed, codes with a missing or far
    // too large number, stacked codes and a word wider than the page.
    setTexts({"<<Heading LINK name without its end", "SETFONT(Arial,12 text", std::string(500, 'w') + " tail",
              everyByte, everyByte + " " + everyByte, "{" + everyByte, "PTL-", "PTR99999999-x", "TAB(", "&&",
              "\x01"
              "unclosed answer && more",
              "NEWFONTSIZE=", "FMT", "CTRCTRCTR", "RGT", "LGT LMB HPG x"});
    layout().LayoutDocument();
    // Failures inside the layout are left in LastError, so an empty text is checked as well as the
    // return from the call.
    EXPECT_EQ(layout().LastError, "");
    EXPECT_GT(layout().LastPageLine(), 0);
}

TEST_F(DocumentLayoutTest, ALongWordMovedToANewLineIsMeasuredWhole) {
    layout().Printing = true;
    std::string text;
    for (int i = 0; i < 12; ++i) text += "word ";
    // The letter i is narrow, so 85 of them still fit on a line of their own together with
    // "after", though not behind the twelve words.
    const std::string longWord(85, 'i');
    setTexts({text + longWord + " after"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 2u);
    const auto runs = wordRuns(lines[1]);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].words, longWord);
    EXPECT_EQ(runs[1].printerX - runs[0].printerX, metricWidth(longWord + " ", 12, printer()));
}

// The later layout steps played by the test: a label on the row's first line, and what the
// steps saw of the run.
class PlayedSteps : public LayoutExtensions {
public:
    std::function<void(DocumentLayout&, int)> label;
    // One entry for each call of the label step, holding the question that was current at that
    // moment. Tests clear it between layouts.
    std::vector<int> questionsSeen;
    // The italic state and the row text as they were when the field arrived, which is after the
    // layout took the italic code out.
    std::vector<std::pair<bool, std::string>> fields;
    void LayParagraphNumber(DocumentLayout& layout, int row, std::string& /*text*/) override {
        questionsSeen.push_back(layout.engine().session().CurrentQuestion);
        if (label) label(layout, row);
    }
    bool LayPositionedField(DocumentLayout& layout, std::string& row) override {
        fields.push_back({layout.FieldItalic, row});
        return true;
    }
};

class LayoutStepsTest : public DocumentLayoutTest {
protected:
    void SetUp() override {
        DocumentLayoutTest::SetUp();
        auto played = std::make_unique<PlayedSteps>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // does not own the object, so it may be used only while the layout holds the steps.
        steps = played.get();
        layout().SetExtensions(std::move(played));
    }
    void TearDown() override {
        // The steps are taken off before the base class ends the fixture. The pointer in steps
        // must not be used after this.
        layout().SetExtensions(nullptr);
        DocumentLayoutTest::TearDown();
    }
    void edition(const char* code, const char* product) {
        engine().session().CompanyCode = code;
        engine().session().ProductCode = product;
    }
    // The printer x of each line's first word from `first` on, relative to the margin.
    std::vector<int> firstWordX(int first, int count) {
        std::vector<int> out;
        for (int line = first; line < first + count; ++line) {
            const auto runs = wordRuns(line);
            // A line without words gives -1, because 0 already means a word that starts at the
            // margin.
            out.push_back(runs.empty() ? -1 : runs.front().printerX - layout().LeftMargin);
        }
        return out;
    }
    PlayedSteps* steps = nullptr;
};

TEST_F(LayoutStepsTest, AListItemAfterALineBreakStandsAt1200WithItsTextAtTheTab) {
    struct Case {
        const char* edition;
        int labelX;
        bool tabbed;
    };
    // In d3 and b7 the label moves to 1200 and its text to the tab at 1650. In zz both simply
    // follow the line from the margin. Only the row with a code before its label is treated as a
    // list item.
    for (const Case& c : {Case{"d3", 1200, true}, Case{"b7", 1200, true}, Case{"zz", 0, false}}) {
        SCOPED_TRACE(c.edition);
        edition(c.edition, "zq");
        setTexts({"Items: && {ITEM}(a) first item", "Plain: && (b) second item"});
        layout().LayoutDocument();
        const auto lines = textLines();
        ASSERT_EQ(lines.size(), 4u);
        const auto item = wordRuns(lines[1]);
        ASSERT_GE(item.size(), 2u);
        EXPECT_EQ(item[0].words, "(a)");
        EXPECT_EQ(item[0].printerX - layout().LeftMargin, c.labelX);
        if (c.tabbed)
            EXPECT_EQ(item[1].printerX - layout().LeftMargin, 1650 + layout().ListIndentOffset);
        else
            EXPECT_EQ(item[1].printerX - item[0].printerX, printerWidth("(a) "));
        EXPECT_EQ(wordRuns(lines[3]).front().printerX, layout().LeftMargin) << "a label without a code before it";
    }
}

TEST_F(LayoutStepsTest, EstatePlanningListsKeepTheirLevelIndentsOverLineBreaks) {
    edition("a3", "ep");
    // Puts the layout into the state that a list label would leave, for row 1 alone. The rows
    // after it therefore show what the layout itself carries over or resets.
    steps->label = [](DocumentLayout& l, int row) {
        if (row != 1) return;
        // A bullet one level below a lettered item of a numbered list.
        l.ListNumberLevel = l.ListLetterLevel = 1;
        l.ListBulletFlag = true;
        l.IndentPrinter = l.IndentView = 1200;
        l.PrinterX = l.ViewX = 1200;
    };
    setTexts({"one && two && three", "four && five", "(b) six && seven"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 7u);
    // The break after the first line still has the bullet's 1200. By the next one the bullet is
    // over and the indent falls back to 800, the lettered item's level.
    EXPECT_EQ(firstWordX(lines[0], 3), (std::vector<int>{1200, 1200, 800}))
        << "the bullet's level settles after a break";
    EXPECT_EQ(firstWordX(lines[3], 2), (std::vector<int>{400, 400})) << "the next row at its level's indent";
    EXPECT_EQ(firstWordX(lines[5], 2), (std::vector<int>{0, 0})) << "a bracketed row starts afresh";
    EXPECT_FALSE(layout().ListBulletFlag);
}

TEST_F(LayoutStepsTest, FourTicksTakeTheDotFromTheLabelInOneEdition) {
    // Writes "3." at the margin of every row's first line before its words come, so the layout has
    // to go back and change a run that is already in the buffer.
    steps->label = [](DocumentLayout& l, int) {
        std::int32_t x = l.LeftMargin, view = x;
        l.buffer().WritePageLine(l.CurrentPageLine, 0, x, view, 1, 0, 0, "", "3.", 0);
    };
    for (const auto& [code, first] : {std::pair{"e6", "3"}, {"zz", "3."}}) {
        SCOPED_TRACE(code);
        edition(code, "zq");
        setTexts({"```` first", "plain"});
        layout().LayoutDocument();
        const auto lines = textLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(wordRuns(lines[0]).front().words, first);
        EXPECT_EQ(wordRuns(lines[1]).front().words, "3.") << "a row without the ticks keeps its dot";
    }
}

TEST_F(LayoutStepsTest, ItalicFieldRowsTakeTheCodeOutOnlyWhereItStandsAsOne) {
    // The letters ITL also occur inside TITLE, so a plain search would damage that word and turn
    // the field italic. The last row has both, and only the separate code may go.
    setTexts({"ITL@(1,10,10,50,10,Name)", "TITLE @(1,10,10,50,10,Name)", "@(1,10,10,50,10,Name)",
              "TITLE ITL@(1,10,10,50,10,Name)"});
    layout().LayoutDocument();
    using Field = std::pair<bool, std::string>;
    // The third field is upright although the first was italic, so the state must be reset for
    // each row.
    EXPECT_EQ(steps->fields, (std::vector<Field>{{true, "@(1,10,10,50,10,Name)"},
                                                 {false, "TITLE @(1,10,10,50,10,Name)"},
                                                 {false, "@(1,10,10,50,10,Name)"},
                                                 {true, "TITLE @(1,10,10,50,10,Name)"}}));
}

TEST_F(LayoutStepsTest, AnswersAreReadFromTheStartOfTheCurrentSection) {
    QuestionFlow& flow = engine().flow();
    // Each entry begins with the number of the question that opens its section, here 1 and 10.
    flow.OverviewList[1] = " 1   00100Client";
    flow.OverviewList[2] = " 10  00200Gifts";
    flow.OverviewCount = 3;
    setTexts({"words"});
    // The layout reads from the section's start: question 12 lies in the section from 10, and 5 in
    // the one from 1. Question 10 opens its own section and stays as it is.
    for (const auto& [current, seen] : {std::pair{12, 10}, {5, 1}, {10, 10}}) {
        steps->questionsSeen.clear();
        engine().session().CurrentQuestion = current;
        layout().LayoutDocument();
        EXPECT_EQ(steps->questionsSeen, std::vector<int>{seen}) << current;
        EXPECT_EQ(engine().session().CurrentQuestion, current) << "put back after the run";
    }
}

TEST_F(LayoutStepsTest, FieldsAndHeadingLinksCarryTheirParagraphsConditionNumber) {
    setTexts({"{_D7NAME}seven {ANSIN12 }john", "<<Heading LINK _D777AB>>", "<<Other LINK PLAIN>>"});
    // One encoded number for each paragraph, two characters apiece and in row order. They are set
    // after setTexts and before the run that reads them.
    engine().document().paragraphs().InstanceCells = EncodeNumber2(1234) + EncodeNumber2(565) + EncodeNumber2(565);
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_EQ(lines.size(), 3u);
    const auto fields = wordRuns(lines[0]);
    ASSERT_EQ(fields.size(), 2u);
    // The condition number of row 1 is 1234. A _D7 name keeps it whole, while any other field gets
    // it with the last digit cleared, 1230.
    EXPECT_EQ(fields[0].format, EncodeNumber2(1234) + "_D7NAME ") << "the instance digit for a _D7 name";
    EXPECT_EQ(fields[1].format, EncodeNumber2(1230) + "ANSIN12 ");
    EXPECT_EQ(wordRuns(lines[1]).front().format, EncodeNumber2(571) + "_D777AB");
    // A plain link name clears the last digit too, so 565 becomes 560. Unlike a field name, it is
    // not padded to eight characters.
    EXPECT_EQ(wordRuns(lines[2]).front().format, EncodeNumber2(560) + "PLAIN");
    // The digit is what was split off the last paragraph's number: 565 leaves 5.
    EXPECT_EQ(layout().InstanceDigit, 5);
}

}  // namespace
}  // namespace torvaline
