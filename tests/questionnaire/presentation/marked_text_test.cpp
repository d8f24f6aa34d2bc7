/*
 * Checks how a line with markup codes is drawn word by word: bold, colours, tabs, centring and
 * symbol characters. Each test draws on strip 1 and looks up the recorded text calls by their
 * words. Some state outlives a line, namely the pen's position and colour, the carried colour and
 * the tab continuation, so tests that draw several cases reset what they depend on. Two helpers
 * that only strip characters from a text are checked at the end.
 */
#include "questionnaire/presentation/marked_text.h"

#include <gmock/gmock.h>

#include "foundation/config/system_options.h"
#include "platform/printing/recording_canvas.h"
#include "presentation_fixture.h"
#include "printing/printing.h"
#include "questionnaire/presentation/strips/strip_colours.h"

namespace torvaline::testing {
namespace {

constexpr Colour Red = Rgb(255, 0, 0);

class MarkedText : public PresentationTest {
protected:
    // Gives the tests a known line width and starting point, which the expected positions are
    // worked out from.
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
        presentation().StripLineWidth = 10530;
        canvas().SetCurrentX(300);
        canvas().SetCurrentY(120);
    }
    RecordingCanvas& canvas() { return *page().Quest(1).picture; }
    // Taken by value, so the drawing call works on a copy and the caller's text stays as it was.
    void line(std::string text) { DrawMarkedUpLine(engine(), 1, text); }
    std::vector<CanvasCall> texts() { return canvas().callsOf(CanvasCall::Kind::Text); }
    // Finds the first call with exactly this text; words of a line are recorded with a blank in
    // front, as in " Name". The result points into the recorded calls, so it must not be used
    // after they are cleared. A missing word fails the test but still gives an empty call to read.
    const CanvasCall& drawn(const std::string& text) {
        for (const CanvasCall& call : canvas().calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == text) return call;
        ADD_FAILURE() << "not drawn: " << text;
        static const CanvasCall none;
        return none;
    }
};

TEST_F(MarkedText, ACodeActsOnItsOwnWordOnly) {
    line("BLDName is");
    EXPECT_TRUE(drawn(" Name").font.bold);
    EXPECT_FALSE(drawn(" is").font.bold);
    // The canvas font itself must be back to normal, or the next line would start in bold.
    EXPECT_FALSE(canvas().FontBold());
}

TEST_F(MarkedText, ALowColourCodeColoursOneWordAndAHighOneIsCarried) {
    struct Case {
        std::vector<std::string> lines;
        std::string word;
        Colour colour;
    };
    // Both ~200 and ~400 give red, but only the second lasts beyond its word and into the next
    // line.
    const std::vector<Case> cases{
        {{"~200Red word"}, " Red", Red},
        {{"~200Red word"}, " word", ColourBlack},
        {{"~400Warning text"}, " Warning", Red},
        {{"~400Warning text", "on the next line"}, " next", Red},
        {{"~400Warning ~020stop", "plain"}, " stop", Rgb(0, 255, 0)},
        // The line leaves its last colour set: the next line keeps it.
        {{"~400Warning ~020stop", "plain"}, " plain", Rgb(0, 255, 0)},
    };
    for (const Case& c : cases) {
        canvas().calls.clear();
        // Colours survive from line to line, so each case starts again from black with nothing
        // carried.
        canvas().SetForeColor(ColourBlack);
        presentation().CarriedTextColour = 0;
        for (const std::string& text : c.lines) line(text);
        EXPECT_EQ(drawn(c.word).colour, c.colour) << c.lines.front() << " / " << c.word;
    }
}

TEST_F(MarkedText, ATabCodeMovesToItsScaledPositionAndIsPulledLeftAtTheRightEdge) {
    line("TAB(3000) Amount");
    EXPECT_DOUBLE_EQ(drawn(" Amount").x, 3000);
    EXPECT_DOUBLE_EQ(presentation().TabContinuationX, 3000);

    canvas().calls.clear();
    presentation().TabContinuationX = 0;
    engine().systemOptions().QuestionFontSize = 10;
    line("TAB(3000) Amount");
    // Positions scale with the font size over 8.25: 3000 * 10 / 8.25 = 3636.36.
    EXPECT_NEAR(drawn(" Amount").x, 3636.36, 0.01);

    canvas().calls.clear();
    presentation().TabContinuationX = 0;
    // At 8.25 the scale is 1 again. The text would pass the limit of 5000 - 1500 = 3500, so it is
    // moved left until its end falls there.
    engine().systemOptions().QuestionFontSize = 8.25;
    presentation().StripLineWidth = 5000;
    line("TAB(3000) Amount of the whole estate");
    const double rest = canvas().TextWidth("Amount of the whole estate");
    EXPECT_DOUBLE_EQ(drawn(" Amount").x, 5000 - 1500 - rest);
}

// A tab position behind the words already drawn (a short one, or one pulled left on a
// narrow strip) goes on after them instead of writing over them.
TEST_F(MarkedText, ATabBehindTheWordsDrawnGoesOnAfterThem) {
    const struct {
        const char* text;
        double lineWidth;
    } cases[] = {{"Your wishes for the executors TAB(260)kept with the will", 10530},
                 {"Your wishes for the executors TAB(3000) kept with the will", 6000}};
    for (const auto& c : cases) {
        canvas().calls.clear();
        canvas().SetCurrentX(300);
        presentation().TabContinuationX = 0;
        presentation().StripLineWidth = c.lineWidth;
        line(c.text);
        const CanvasCall& before = drawn(" executors");
        // The end of the last word drawn is its x plus its width; a gap after it is allowed, an
        // overlap is not.
        EXPECT_GE(drawn(" kept").x, before.x + canvas().TextWidth(" executors")) << c.text;
    }
}

TEST_F(MarkedText, ALineAfterATabLineStartsAtItsPosition) {
    line("TAB(3000) Amount");
    // The pen is put back to 300, so the 3000 below can only come from the kept tab position.
    canvas().SetCurrentX(300);
    line("more");
    EXPECT_DOUBLE_EQ(drawn(" more").x, 3000);
}

TEST_F(MarkedText, ACentredWordInPrintCentresOnTheWiderLine) {
    engine().printing().SetPrintingActive(1);
    line("CTRTitle");
    // In print the line counts as 1200 wider, so its centre is 11730 / 2 = 5865. The word is
    // measured without its leading blank.
    EXPECT_DOUBLE_EQ(drawn(" Title").x, (10530 + 1200) / 2.0 - canvas().TextWidth("Title") / 2);
}

TEST_F(MarkedText, TheBulletAndTheTickAreWingdingsCharacters) {
    line("\xF4 First");
    EXPECT_EQ(drawn("l").font.name, "Wingdings");
    EXPECT_EQ(drawn(" First").font.name, "Arial");

    canvas().SetCurrentY(500);
    std::string tick = "TICK";
    DrawMarkedWord(engine(), tick, 1, 0);
    const CanvasCall& mark = drawn("\xFC");
    EXPECT_EQ(mark.font.name, "Wingdings");
    EXPECT_EQ(mark.font.size, 14);
    // The tick is raised by 30 from the pen's 500, and the font is put back afterwards. TICK
    // counts only as a whole word: TICKET is drawn as text.
    EXPECT_DOUBLE_EQ(mark.y, 470);
    EXPECT_EQ(canvas().FontName(), "Arial");

    std::string longer = "TICKET";
    DrawMarkedWord(engine(), longer, 1, 0);
    EXPECT_EQ(drawn("TICKET").font.name, "Arial");
}

TEST_F(MarkedText, AMarkedWordTakesItsCodesAndColour) {
    std::string word = "BLD~200Total";
    DrawMarkedWord(engine(), word, 1, 0);
    EXPECT_TRUE(drawn("Total").font.bold);
    EXPECT_EQ(drawn("Total").colour, Rgb(255, 0, 0));
    std::string white = "Heading";
    // With -1 as the last argument the word is drawn white, while the 0 above leaves the word's
    // own code to choose.
    DrawMarkedWord(engine(), white, 1, -1);
    EXPECT_EQ(drawn("Heading").colour, ColourWhite);
}

TEST_F(MarkedText, WordsAreRecordedForThePrintedQuestionnaire) {
    presentation().Build.recordLayout = 1;
    line("BLDName is");
    // The record holds the words without their codes and leading blanks, unlike the canvas calls.
    ASSERT_EQ(presentation().PrintedWordTable.size(), 2u);
    EXPECT_EQ(presentation().PrintedWordTable[0].Text, "Name");
    EXPECT_DOUBLE_EQ(presentation().PrintedWordTable[0].X, 300);
}

TEST_F(MarkedText, BadCodesAreDrawnAsTextOrSkipped) {
    // An unclosed tab, a colour code without its digits, a word wider than the line and a bare TAB
    // must all be got through; only the bad colour code is checked to appear as text.
    line("TAB(12 open ~2x short");
    line(std::string(400, 'W'));
    line("TAB");
    EXPECT_FALSE(texts().empty());
    EXPECT_THAT(canvas().texts(), ::testing::Contains(" ~2x"));
}

TEST_F(MarkedText, MarkupIsRemovedForTheWordTable) {
    EXPECT_EQ(RemoveStripMarkup("BLDName\r\n ~200is UDLhere"), "Name is here");
    EXPECT_EQ(RemoveStripMarkup("XBLDY"), "XBLDY");  // not a code inside a word
    // An enclosing pair loses both ends, while a lone opening quote is dropped without costing the
    // text its last character.
    EXPECT_EQ(StripEnclosingCharacters("\"quoted\""), "quoted");
    EXPECT_EQ(StripEnclosingCharacters("\"a"), "a");
    EXPECT_EQ(StripEnclosingCharacters(""), "");
}

}  // namespace
}  // namespace torvaline::testing
