#include <gtest/gtest.h>

#include <cmath>

#include "document/layout/layout_fixture.h"
#include "foundation/text/number_codes.h"
#include "platform/printing/canvas.h"
#include "platform/printing/font_metrics.h"

namespace torvaline {
namespace {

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
        for (std::int32_t x : xs) text += EncodePageRun(x, x, 0, 0, 0, "", "w" + std::to_string(++k), false);
        buffer().SetLine(line, text);
    }
    int width(Canvas& canvas, const std::string& text) {
        return static_cast<int>(std::nearbyint(canvas.TextWidth(text)));
    }
};

TEST_F(JustificationTest, TheLastCountedRunEndsAtTheRightEdgeInBothMetrics) {
    writeLine(10, {825, 2000, 4000}, JustificationPrefix(10700, 825));
    layout().JustifyPageLine();
    const auto runs = DecodePageRuns(buffer().Line(10));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(buffer().Line(10).substr(0, 3), ">>>") << "the request is gone";
    EXPECT_EQ(runs[0].printerX, 826) << "825 + 0.5 rounds to the even 826";
    EXPECT_EQ(runs[0].viewX, 826);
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
    EXPECT_EQ(runs[2].printerX, 10700 - width(printer(), "only "));
    // A deleted run is measured without its mark.
    buffer().SetLine(13, JustificationPrefix(10700, 1480) + EncodePageRun(1480, 1480, 0, 0, 0, "", "gone", true));
    layout().JustifyPageLine();
    EXPECT_EQ(DecodePageRuns(buffer().Line(13))[0].printerX, 10700 - width(printer(), "gone "));
    // The edges 100 stays 100 with no shift: the first counted run of a line.
    buffer().SetLine(14, JustificationPrefix(10700, 50) + EncodePageRun(100, 100, 0, 0, 0, "", "a", false) +
                             EncodePageRun(200, 200, 0, 0, 0, "", "b", false));
    layout().JustifyPageLine();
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
    EXPECT_EQ(runs[0].printerX, 825);
    EXPECT_EQ(runs[1].printerX, 2000);
    EXPECT_EQ(runs[2].printerX, 4000);
    EXPECT_EQ(buffer().Line(11), untouched);
    // SETJUSTIFICATION=full asks for this document alone.
    writeLine(10, {825, 2000, 4000}, JustificationPrefix(10700, 825));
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
    const int timesWidth = static_cast<int>(std::nearbyint(FontMetrics::TextWidth(*times, 14, "w2 ")));
    EXPECT_EQ(runs[1].printerX + timesWidth, 10700) << "measured in 14-point Times New Roman";
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 12);
    EXPECT_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Arial");
    EXPECT_FALSE(layout().FontOverride);
}

TEST_F(JustificationTest, TheSettingLineFromALayoutRun) {
    setTexts(
        {"SETJUSTIFICATION=FULL one two three four five six seven eight nine ten eleven twelve thirteen "
         "fourteen fifteen sixteen seventeen eighteen nineteen twenty"});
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

}  // namespace
}  // namespace torvaline
