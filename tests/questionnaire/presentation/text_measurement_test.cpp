/*
 * Checks how MeasureTextLines wraps a text to a width. It leaves its results in the presentation
 * state: the wrapped text, the widest line and the height. The fixture sets a line height of 200,
 * so a height is the number of lines times 200 plus 60, and one line gives 260. Expected widths
 * are asked of the measuring surface itself, so they do not depend on a particular font.
 */
#include "questionnaire/presentation/text_measurement.h"

#include <gmock/gmock.h>

#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "platform/printing/recording_canvas.h"
#include "presentation_fixture.h"

namespace torvaline::testing {
namespace {

class TextMeasurement : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
        presentation().StripLineHeight = 200;
    }
    Canvas& measurer() { return engine().surfaces().PseudoForm1(); }
    void measure(const std::string& text, int width, int keep = 1) { MeasureTextLines(engine(), text, width, keep); }
};

TEST_F(TextMeasurement, AnEmptyTextIsOneLine) {
    measure("", 3000);
    EXPECT_EQ(presentation().MeasuredHeight, 260);
}

TEST_F(TextMeasurement, TextIsWrappedAtTheLastBlankThatFits) {
    const std::string text = "one two three four five six seven eight nine ten";
    // Wrapping keeps 70 of the width free, so this leaves room for exactly the first three words.
    // Rounding up keeps a fraction from pushing out the third.
    const int width = static_cast<int>(std::ceil(measurer().TextWidth("one two three "))) + 70;
    measure(text, width);
    EXPECT_EQ(Left(presentation().WrappedText, 14), "one two three\r");
    const int lines =
        static_cast<int>(std::count(presentation().WrappedText.begin(), presentation().WrappedText.end(), '\n')) + 1;
    EXPECT_EQ(presentation().MeasuredHeight, lines * 200 + 60);
    EXPECT_LE(presentation().MeasuredWidth, width - 70);
    EXPECT_GT(lines, 2);
}

TEST_F(TextMeasurement, MeasuringKeepsNothingOnTheMeasuringSurface) {
    for (int round = 0; round < 200; ++round) {
        // The font changes in every round, so a surface that recorded its calls would have a
        // growing list by the end.
        measurer().SetFontBold(round % 2 == 0);
        measure("one two three four five six seven eight nine ten", 900);
    }
    EXPECT_TRUE(engine().surfaces().recordedPseudoForm1().calls.empty())
        << "a long session would keep every font change";
    EXPECT_GT(presentation().MeasuredHeight, 260) << "it still measures";
}

TEST_F(TextMeasurement, AWordWiderThanTheWidthIsCutShortOfIt) {
    const std::string word(120, 'W');
    measure(word, 2000);
    const std::string first = presentation().WrappedText.substr(0, presentation().WrappedText.find("\r\n"));
    // The cut falls at the width less 100: the first piece stays under 1900, and one more letter
    // would reach it.
    EXPECT_LT(measurer().TextWidth(first), 1900);
    EXPECT_GE(measurer().TextWidth(first + "W"), 1900);
    EXPECT_GE(presentation().MeasuredWidth, 1900);  // the cut lines count as width - 100
    EXPECT_EQ(RTrim(Replace(presentation().WrappedText, "\r\n", "")), word);
}

TEST_F(TextMeasurement, ATextWithLineBreaksThatFitsCountsItsLines) {
    measure("First\r\nSecond line\r\nThird", 5000);
    EXPECT_EQ(presentation().MeasuredHeight, 3 * 200 + 60);
    EXPECT_EQ(presentation().MeasuredWidth, static_cast<int>(measurer().TextWidth("Second line")));
}

TEST_F(TextMeasurement, ADefinedListIsNotMeasured) {
    measure("short", 5000);
    const int width = presentation().MeasuredWidth;
    measure("DLIST12 anything at all", 100);
    // The width is still that of the text measured before, and the height is that of one line.
    EXPECT_EQ(presentation().MeasuredWidth, width);
    EXPECT_EQ(presentation().MeasuredHeight, 260);
}

TEST_F(TextMeasurement, ATinyWidthStillEnds) {
    measure("a b c", 0);
    EXPECT_GT(presentation().MeasuredHeight, 260);
}

}  // namespace
}  // namespace torvaline::testing
