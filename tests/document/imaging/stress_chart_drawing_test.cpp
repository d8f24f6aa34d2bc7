// The stress-score chart's slices on the recording canvases: the bars by score, the codes
// that draw nothing, and the same slice on the printer and on the view.
#include "document/imaging/stress_chart_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/pages/page_line_buffer.h"
#include "printing/printing.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

constexpr Colour Band = Rgb(255, 192, 64);
constexpr Colour Orange = Rgb(255, 128, 0);
constexpr int Pitch = 263;

// Both canvases log their draw calls, and a log keeps growing until a test clears it. The tests
// therefore judge the chart by reading back coordinates, colours and texts.
class StressChartDrawingTest : public testing::EngineTest {
protected:
    RecordingCanvas& view() { return engine().surfaces().recordedPart(0); }
    RecordingCanvas& printer() { return engine().surfaces().recordedOutputDevice(); }
    // All arguments except the words stay fixed, so results differ only through the codes. A colon
    // in the words parts the scale chart's code on the left from the factor chart's on the right.
    static std::string chartLine(const std::string& words) { return EncodePageRun(20, 20, 1, 0, 0, "", words, false); }
    // The boxes drawn from the scale chart's centre line (x 2950) in one call, with their
    // far end and colour.
    struct Bar {
        CanvasCall::Kind kind;
        double x2;
        Colour colour;
        bool operator==(const Bar&) const = default;
    };
    // Keeps the draw order, so comparing the result also checks that a bar is filled before it is
    // outlined. The band ends at 2950 but starts at 2575, so the test on x already passes it by,
    // and the colour test rules out a band-coloured box starting at the centre.
    std::vector<Bar> barsFromCentre(const RecordingCanvas& canvas) {
        std::vector<Bar> bars;
        for (const CanvasCall& call : canvas.calls)
            if ((call.kind == CanvasCall::Kind::FilledBox || call.kind == CanvasCall::Kind::Box) && call.x == 2950 &&
                call.colour != Band)
                bars.push_back({call.kind, call.x2, call.colour});
        return bars;
    }
};

// The expected ends follow 2950 + (score - 50) * 25: 70 gives 2950 + 500 = 3450, and 35 gives 2950
// - 375 = 2575. A score of 120 runs on to 4700, so the bar is not cut off at 100. In these cases
// scores up to 50 give one black box, while higher ones give an orange box with a black outline.
TEST_F(StressChartDrawingTest, TheScaleBarFollowsItsScore) {
    struct Case {
        const char* score;
        std::vector<Bar> bars;
    };
    const Case cases[] = {
        {"50", {{CanvasCall::Kind::FilledBox, 2950, ColourBlack}}},  // zero width
        {"35", {{CanvasCall::Kind::FilledBox, 2575, ColourBlack}}},  // over the band exactly
        {"70", {{CanvasCall::Kind::FilledBox, 3450, Orange}, {CanvasCall::Kind::Box, 3450, ColourBlack}}},
        {"120", {{CanvasCall::Kind::FilledBox, 4700, Orange}, {CanvasCall::Kind::Box, 4700, ColourBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Without this, the bars of the previous score would still be in the log and the exact
        // comparison below would fail.
        view().calls.clear();
        // An empty result means the line was taken as a chart line and leaves no words to print.
        EXPECT_EQ(DrawStressChartLine(engine(), chartLine(std::string("STRESS4=") + c.score + ":STRESS0"), 3, Pitch, 0),
                  "");
        EXPECT_EQ(barsFromCentre(view()), c.bars);
        bool band = false;
        for (const CanvasCall& call : view().calls)
            band |= call.kind == CanvasCall::Kind::FilledBox && call.colour == Band && call.x == 2575 &&
                    call.x2 == 2950 && call.y == 3 * Pitch && call.y2 == 4 * Pitch;
        EXPECT_TRUE(band) << "the band runs over the whole line";
    }
}

// The two cases differ in what comes back: words without a code return unchanged for normal
// printing, while a code with an unknown digit is swallowed. The log is not cleared in between, so
// the last check covers both calls.
TEST_F(StressChartDrawingTest, OtherLinesAndOtherDigitsDrawNothing) {
    EXPECT_EQ(DrawStressChartLine(engine(), chartLine("plain words"), 3, Pitch, 0), chartLine("plain words"));
    EXPECT_EQ(DrawStressChartLine(engine(), chartLine("STRESS9:STRESS7"), 3, Pitch, 0), "");
    EXPECT_THAT(view().calls, IsEmpty());
}

TEST_F(StressChartDrawingTest, TitlesHeadingsAndLabelsAreWrittenAsTheCodesSay) {
    DrawStressChartLine(engine(), chartLine("STRESS0:STRESS0Your scores"), 1, Pitch, 1);
    DrawStressChartLine(engine(), chartLine("STRESS1:STRESS1"), 2, Pitch, 1);
    DrawStressChartLine(engine(), chartLine(":STRESS4=\"Work\",72"), 6, Pitch, 1);
    DrawStressChartLine(engine(), chartLine("STRESS5:STRESS5"), 7, Pitch, 1);
    // All four lines went to part 1, so the texts are gathered once and may appear in any order.
    // The title was passed as "Your scores" and is expected in capitals.
    const auto texts = engine().surfaces().recordedPart(1).texts();
    EXPECT_THAT(texts, Contains("YOUR SCORES"));
    EXPECT_THAT(texts, Contains("SCALE SCORE"));
    EXPECT_THAT(texts, Contains("FACTOR SCORE"));
    EXPECT_THAT(texts, Contains("Work")) << "the label without its quotes";
    EXPECT_THAT(texts, Contains("90"));
    // The loop checks nothing if the label is absent, which is why the text check above has to
    // come first.
    for (const CanvasCall& call : engine().surfaces().recordedPart(1).callsOf(CanvasCall::Kind::Text))
        if (call.text == "Work") {
            // The recorded x is the left edge of the text, so right alignment shows only as a
            // start somewhat before 6520. The lower bound of 6000 allows for font widths without
            // fixing one.
            EXPECT_LT(call.x, 6520) << "right-aligned to end at 6520";
            EXPECT_GT(call.x, 6000);
            EXPECT_EQ(call.font.size, 6);
        }
}

// The same line is drawn twice with identical arguments, and only the printing flag changes, which
// sends the second drawing to the printer's canvas.
TEST_F(StressChartDrawingTest, ThePrinterAndTheViewGetTheSameShapes) {
    const std::string line = chartLine("STRESS4=64:STRESS4=Home,81");
    DrawStressChartLine(engine(), line, 5, Pitch, 0);
    engine().printing().SetPrintingActive(1);
    DrawStressChartLine(engine(), line, 5, Pitch, 0);
    engine().printing().SetPrintingActive(0);
    // Reduces a log to its lines and boxes, in draw order, with exact coordinates and colours.
    // Texts are left out here and compared by wording alone at the end.
    const auto shapes = [](const RecordingCanvas& canvas) {
        std::vector<std::tuple<int, double, double, double, double, Colour>> out;
        for (const CanvasCall& call : canvas.calls)
            if (call.kind == CanvasCall::Kind::Line || call.kind == CanvasCall::Kind::Box ||
                call.kind == CanvasCall::Kind::FilledBox)
                out.emplace_back(static_cast<int>(call.kind), call.x, call.y, call.x2, call.y2, call.colour);
        return out;
    };
    // Two empty lists would compare equal, so the view must have drawn something before the
    // comparison means anything.
    ASSERT_FALSE(shapes(view()).empty());
    EXPECT_EQ(shapes(printer()), shapes(view()));
    EXPECT_EQ(printer().texts(), view().texts());
}

}  // namespace
}  // namespace torvaline
