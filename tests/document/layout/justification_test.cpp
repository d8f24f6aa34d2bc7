/*
 * Checks the pass that spreads the words of finished page lines out to the right edge. A line asks
 * for it by a prefix holding the right edge R and the left limit L, written straight into the
 * buffer or left there by a layout run; JustifyPageLine then works through the page, moves the
 * runs and replaces the prefix with ">>>". The tests decode the lines again and compare the
 * positions with widths measured on the same canvases. Those canvases are shared state, so a test
 * that changes their font must put it back before it measures anything else.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "document/layout/layout_fixture.h"
#include "foundation/text/number_codes.h"
#include "platform/printing/canvas.h"
#include "platform/printing/font_metrics.h"

namespace torvaline {
namespace {

// Printer and view carry different font sizes, 12 and 8.25, so each run has two positions that are
// worked out apart. Full justification is switched on here because the base fixture switches it
// off.
class JustificationTest : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        setTexts({"x"});  // a document whose row 1 is not styled
        layout().LastPageLine() = 61;
        engine().systemOptions().FullJustification = true;
        printer().SetFontSize(12);
        view().SetScaleWidth(11900);
        view().SetScaleHeight(17050);
        view().SetFontSize(12 * 0.6875);
    }
    Canvas& printer() { return engine().surfaces().OutputDevice(); }
    Canvas& view() { return *engine().surfaces().Part(0); }
    // A line of runs at the given x, each word "w" and its number.
    void writeLine(int line, const std::vector<std::int32_t>& xs, const std::string& prefix) {
        std::string text = prefix;
        int k = 0;
        // Both positions of a run start out equal, so a later difference between printerX and
        // viewX comes from the pass.
        for (std::int32_t x : xs) text += EncodePageRun(x, x, 0, 0, 0, "", "w" + std::to_string(++k), false);
        buffer().SetLine(line, text);
    }
    int width(Canvas& canvas, const std::string& text) {
        // Rounds a half to the even number, as the expected positions in these tests do; another
        // rounding could put a comparison off by one.
        return static_cast<int>(std::nearbyint(canvas.TextWidth(text)));
    }
};

TEST_F(JustificationTest, TheLastCountedRunEndsAtTheRightEdgeInBothMetrics) {
    // All three runs start at or right of L = 825, so all are counted. The room left after "w3 "
    // is split over the two gaps: w1 moves by none, w2 by one share and w3 by two, which brings
    // its end to 10700.
    writeLine(10, {825, 2000, 4000}, JustificationPrefix(10700, 825));
    layout().JustifyPageLine();
    const auto runs = DecodePageRuns(buffer().Line(10));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(buffer().Line(10).substr(0, 3), ">>>") << "the request is gone";
    EXPECT_EQ(runs[0].printerX, 826) << "825 + 0.5 rounds to the even 826";
    EXPECT_EQ(runs[0].viewX, 826);
    // The width includes the blank after the word, so it is the blank that ends at the edge and
    // the letters stop a little before it.
    EXPECT_EQ(runs[2].printerX + width(printer(), "w3 "), 10700);
    EXPECT_EQ(runs[2].viewX + width(view(), "w3 "), 10700);
    const double printerGap = (10700.0 - (4000 + width(printer(), "w3 "))) / 2;
    EXPECT_EQ(runs[1].printerX, static_cast<int>(std::nearbyint(2000 + printerGap + 0.5)));
}

TEST_F(JustificationTest, RoundingRunsLeftOfTheEdgeMarkersAndSingleRuns) {
    // Zero shift: 101 becomes 102 (101.5 to even), 100 stays 100.
    buffer().SetLine(11, JustificationPrefix(10700, 50) + EncodePageRun(101, 101, 0, 0, 0, "", "a", false) +
                             EncodePageRun(100, 100, 0, 0, 0, "", "b", false) +
                             EncodePageRun(9000, 9000, 0, 0, 0, "", "c", false));
    // A request is used up by the pass, so the lines handled earlier in this test are left alone
    // by the later calls.
    layout().JustifyPageLine();
    auto runs = DecodePageRuns(buffer().Line(11));
    EXPECT_EQ(runs[0].printerX, 102);
    // A paragraph number left of L and the marker of row 312 keep their place; one counted run
    // is set flush against R.
    buffer().SetLine(12, JustificationPrefix(10700, 1480) + EncodePageRun(0, 0, 1, 0, 0, "", "Pn312", false) +
                             EncodePageRun(1000, 1000, 0, 0, 0, "", "1.", false) +
                             EncodePageRun(1480, 1480, 0, 0, 0, "", "only", false));
    layout().JustifyPageLine();
    runs = DecodePageRuns(buffer().Line(12));
    EXPECT_EQ(runs[0].printerX, 0);
    EXPECT_EQ(runs[1].printerX, 1000);
    // With one counted run there is no gap to share the room over, so the run takes the whole
    // shift.
    EXPECT_EQ(runs[2].printerX, 10700 - width(printer(), "only "));
    // A deleted run is measured without its mark.
    buffer().SetLine(13, JustificationPrefix(10700, 1480) + EncodePageRun(1480, 1480, 0, 0, 0, "", "gone", true));
    layout().JustifyPageLine();
    EXPECT_EQ(DecodePageRuns(buffer().Line(13))[0].printerX, 10700 - width(printer(), "gone "));
    // The edges 100 stays 100 with no shift: the first counted run of a line.
    buffer().SetLine(14, JustificationPrefix(10700, 50) + EncodePageRun(100, 100, 0, 0, 0, "", "a", false) +
                             EncodePageRun(200, 200, 0, 0, 0, "", "b", false));
    layout().JustifyPageLine();
    // 100 + 0.5 is halfway and goes to the even 100, whereas 101 + 0.5 above goes up to 102.
    EXPECT_EQ(DecodePageRuns(buffer().Line(14))[0].printerX, 100);
}

TEST_F(JustificationTest, JaggedRightOnlyDropsTheRequests) {
    engine().systemOptions().FullJustification = false;
    writeLine(10, {825, 2000, 4000}, JustificationPrefix(10700, 825));
    writeLine(11, {825}, "");
    const std::string untouched = buffer().Line(11);
    layout().JustifyPageLine();
    const auto runs = DecodePageRuns(buffer().Line(10));
    EXPECT_EQ(buffer().Line(10).substr(0, 3), ">>>");
    // The position stays 825 and not 826: without justification not even the rounding step touches
    // a run.
    EXPECT_EQ(runs[0].printerX, 825);
    EXPECT_EQ(runs[1].printerX, 2000);
    EXPECT_EQ(runs[2].printerX, 4000);
    EXPECT_EQ(buffer().Line(11), untouched);
    // SETJUSTIFICATION=full asks for this document alone.
    writeLine(10, {825, 2000, 4000}, JustificationPrefix(10700, 825));
    // The document's own flag is enough, though the system option is still off.
    layout().JustifyFull = true;
    layout().JustifyPageLine();
    EXPECT_EQ(DecodePageRuns(buffer().Line(10))[2].printerX + width(printer(), "w3 "), 10700);
}

TEST_F(JustificationTest, AFontChangeLastsThePassAndTheDocumentFontComesBack) {
    buffer().SetLine(10, JustificationPrefix(10700, 825) +
                             EncodePageRun(825, 825, 0, 0, 0, "", "NEWFONTSIZE=14,\"Times_New_Roman\"", false) +
                             EncodePageRun(2000, 2000, 0, 0, 0, "", "a", false));
    writeLine(11, {825, 2000}, JustificationPrefix(10700, 825));
    layout().JustifyPageLine();
    const auto runs = DecodePageRuns(buffer().Line(11));
    const FontFace* times = engine().fonts().Face("Times New Roman", false, false);
    ASSERT_NE(times, nullptr);
    // Measured straight from the font face, because the printer is already back in Arial 12 when
    // the pass returns.
    const int timesWidth = static_cast<int>(std::nearbyint(FontMetrics::TextWidth(*times, 14, "w2 ")));
    EXPECT_EQ(runs[1].printerX + timesWidth, 10700) << "measured in 14-point Times New Roman";
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 12);
    EXPECT_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Arial");
    EXPECT_FALSE(layout().FontOverride);
}

TEST_F(JustificationTest, TheSettingLineFromALayoutRun) {
    // The setting stands at the head of the paragraph's own text and must be taken out before the
    // words are placed. Twenty words follow so that the paragraph breaks and its first line is a
    // full one.
    setTexts(
        {"SETJUSTIFICATION=FULL one two three four five six seven eight nine ten eleven twelve thirteen "
         "fourteen fifteen sixteen seventeen eighteen nineteen twenty"});
    // Turns off what SetUp turned on, so that the setting in the text is all that can justify the
    // line.
    engine().systemOptions().FullJustification = false;
    layout().LayoutDocument();
    EXPECT_TRUE(layout().JustifyFull);
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 2u);
    const auto runs = wordRuns(lines[0]);
    ASSERT_FALSE(runs.empty());
    EXPECT_NE(runs.front().words, "SETJUSTIFICATION=FULL");
    EXPECT_EQ(runs.back().printerX + width(printer(), runs.back().words + " "), 10700);
}

TEST_F(JustificationTest, WidthsTheLayoutMeasuredServeOnlyInTheFontsTheyWereMeasuredIn) {
    struct Case {
        const char* what;
        int bold;          // the run's bold code
        bool notedInBold;  // the fonts the widths were noted in
        double notedSize;  // and their size
        std::string words;
        bool noted;  // the noted width sets the run
    };
    const Case cases[] = {
        {"the same fonts", 0, false, 12, "word", true},
        {"bold run, widths of the plain font", 1, false, 12, "word", false},
        {"plain run, widths of the bold font", 0, true, 12, "word", false},
        {"another size", 0, false, 14, "word", false},
        {"an underscore is measured as a blank", 0, false, 12, "a_b", false},
    };
    // Shows which width was used: a run set by the noted one starts at 10700 - 1234 = 9466.
    constexpr int notedWidth = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t first = 825, last = 4000;
        buffer().WritePageLine(10, 1, first, first, 0, 0, 0, "", "w1", 0);
        buffer().WritePageLine(10, 0, last, last, c.bold, 0, 0, "", c.words, 0);
        // MeasuringFonts() reads the fonts from the canvases, so they must stand in the noted
        // state when the widths are noted, and go back to plain 12 before the pass.
        printer().SetFontBold(c.notedInBold);
        view().SetFontBold(c.notedInBold);
        printer().SetFontSize(c.notedSize);
        buffer().NoteLastRunWidths(10, layout().MeasuringFonts(), c.words.size(), notedWidth, notedWidth);
        printer().SetFontBold(false);
        view().SetFontBold(false);
        printer().SetFontSize(12);
        buffer().RequestJustification(10, 10700, 825);
        layout().JustifyPageLine();
        // The expected width is measured in the run's own weight, not in the one the widths were
        // noted in.
        printer().SetFontBold(c.bold != 0);
        const int measured = width(printer(), Replace(c.words, "_", " ") + " ");
        printer().SetFontBold(false);
        const auto runs = DecodePageRuns(buffer().Line(10));
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].printerX, 10700 - (c.noted ? notedWidth : measured));
    }
}

TEST_F(JustificationTest, LaidOutLinesEndAtTheRightEdgeInTheirRunsFonts) {
    engine().systemOptions().FullJustification = true;
    std::string text;
    for (int k = 0; k < 12; ++k)
        text += "plain words BLDbold ITLslanted UDLunderlined DBLgreat with_joined and{x} more text ";
    setTexts({text + "end"});
    layout().LayoutDocument();
    const auto lines = textLines();
    ASSERT_GE(lines.size(), 4u);
    int checked = 0;
    // Leaves out the last line, which ends the paragraph and need not reach the edge.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto runs = wordRuns(lines[i]);
        ASSERT_FALSE(runs.empty());
        const PageRun& run = runs.back();
        // The units digit of italic marks enlarged words and the tens mark slanted ones: 10 is
        // slanted at normal size, 1 is enlarged and upright.
        if (run.italic % 10 == 1) continue;  // enlarged: measured at the size the pass has
        SCOPED_TRACE(run.words);
        printer().SetFontBold(run.bold != 0);
        printer().SetFontItalic(run.italic > 9);
        printer().SetFontUnderline(run.line % 10 != 0);
        const int measured = width(printer(), Replace(run.words, "_", " ") + " ");
        // Reset in each round, or the next line's last word would be measured in this one's style.
        printer().SetFontBold(false);
        printer().SetFontItalic(false);
        printer().SetFontUnderline(false);
        EXPECT_EQ(run.printerX + measured, 10700);
        ++checked;
    }
    // Enlarged runs are skipped, so without this count the test could pass having compared
    // nothing.
    EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace torvaline
