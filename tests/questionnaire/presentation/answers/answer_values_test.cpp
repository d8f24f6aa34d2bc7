/*
 * Draws answer values on a recording canvas and checks both the recorded calls and the entry each
 * live value leaves in the page's AnswerPositionTable. Later redraws, ticks and clears take their
 * place from that entry, so a value has to be drawn live with real coordinates before it can be
 * shown again. Tests clear the recorded calls between steps to look at one step alone. The last
 * test covers engine mode, where a message record replaces the drawing.
 */
#include "questionnaire/presentation/answers/answer_values.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/presentation_fixture.h"

namespace torvaline::testing {
namespace {

class AnswerValues : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
    }
    RecordingCanvas& canvas() { return *page().Quest(1).picture; }
    std::vector<CanvasCall> calls(CanvasCall::Kind kind) { return canvas().callsOf(kind); }
    // Returns the first text call with exactly this value, or null. The pointer refers into the
    // canvas's own list, so it must not be kept across a clear or further drawing.
    const CanvasCall* text(const std::string& value) {
        for (const CanvasCall& call : canvas().calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == value) return &call;
        return nullptr;
    }
};

// 407 is moved to 405 and 96 to 90, then both are shifted by 30, so the entry holds 435 and 120.
// The text starts 245 to the right of that edge, at 680. Field[0] takes the last argument, and
// Field[3] is the right edge, worked out from the text width.
TEST_F(AnswerValues, ALiveValueIsDrawnOnThePixelGridAndEntered) {
    DrawAnswerValue(engine(), 12, 407, 96, "Mary Smith", 0, false, true, 3);
    const AnswerPosition& entry = page().AnswerPositionTable[12];
    EXPECT_EQ(entry.Field[1], 405 + 30);
    EXPECT_EQ(entry.Field[2], 90 + 30);
    EXPECT_EQ(entry.Field[0], 3);
    EXPECT_EQ(entry.Text, "Mary Smith");
    ASSERT_NE(text("Mary Smith"), nullptr);
    EXPECT_DOUBLE_EQ(text("Mary Smith")->x, 435 + 245);
    EXPECT_DOUBLE_EQ(entry.Field[3], 435 + canvas().TextWidth("Mary Smith") + 250);
}

TEST_F(AnswerValues, RedrawingABoxNeverWrittenDrawsNothing) {
    // An x of -1 with the value Display asks for a redraw from the table. Slots 13 and 14 have no
    // entry, so there is no place or text to draw.
    DrawAnswerValue(engine(), 13, -1, 0, "Display", 0, false, true, 0);
    ShowAnswerValue(engine(), 14, 1, 0);
    EXPECT_TRUE(canvas().calls.empty());
    DrawAnswerValue(engine(), 181, 0, 0, "Far", 0, false, true, 0);
    DrawAnswerValue(engine(), 12, 0, 0, "", 0, false, true, 0);
    EXPECT_TRUE(canvas().calls.empty());
}

TEST_F(AnswerValues, ShowingATickDrawsTheCrossAndClearingItCoversIt) {
    page().AddFocusStop(12);
    DrawAnswerValue(engine(), 12, 300, 90, "Yes", 0, false, true, 1);
    // Drops the calls of the first drawing, so the counts below belong to the tick alone.
    canvas().calls.clear();
    ShowAnswerValue(engine(), 12, 1, 1);
    const std::vector<CanvasCall> filled = calls(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[1].colour, Rgb(128, 128, 128));  // the grey centre under the cross
    // Clearing the tick leaves six lines, so six belong to the box and the other six to the cross.
    EXPECT_EQ(calls(CanvasCall::Kind::Line).size(), 6u + 6u);

    canvas().calls.clear();
    ShowAnswerValue(engine(), 12, 0, 1);
    const std::vector<CanvasCall> cleared = calls(CanvasCall::Kind::FilledBox);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].colour, ColourWhite);
    // The white square reaches over every line of the cross.
    EXPECT_LE(cleared[0].x, 330 + 35);
    // The box's left edge is 300 + 30 = 330, and the square must span at least 365 to 475; a
    // narrower one would leave ends of the cross visible.
    EXPECT_GE(cleared[0].x2, 330 + 145);
    EXPECT_EQ(calls(CanvasCall::Kind::Line).size(), 6u);
}

TEST_F(AnswerValues, VoiceCommandsMoveTheValueAndWriteYesOnlyInTheBubble) {
    presentation().VoiceCommandsOn = true;
    DrawAnswerValue(engine(), 12, 300, 90, "Mary", 192, false, true, 3);
    ASSERT_NE(text("Mary"), nullptr);
    // The value starts 360 further right than usual, at 935 instead of 575, which makes room for
    // the numbered bubble.
    EXPECT_DOUBLE_EQ(text("Mary")->x, 330 + 245 + 360);
    EXPECT_NE(text("3"), nullptr);  // the numbered bubble
    EXPECT_EQ(presentation().VoiceAnswerTexts[3], "Mary");

    canvas().calls.clear();
    DrawAnswerValue(engine(), 13, 300, 600, "Yes", 192, false, true, 4);
    const std::vector<std::string> written = canvas().texts();
    // The count matters as much as the presence: a second Yes would mean the value was also
    // written beside its bubble.
    ASSERT_EQ(std::count(written.begin(), written.end(), "Yes"), 1);
    EXPECT_DOUBLE_EQ(text("Yes")->font.size, 6.5);
    EXPECT_EQ(calls(CanvasCall::Kind::Picture).size(), 5u);  // the widened bubble's slices
}

// The selected flag is true here, and with Mary the same flag draws a red frame, so it is the
// value that holds back both text and frame.
TEST_F(AnswerValues, AValueBeginningBlanIsNeitherWrittenNorFramed) {
    DrawAnswerValue(engine(), 12, 300, 90, "Blank", 0, true, true, 1);
    EXPECT_TRUE(canvas().texts().empty());
    EXPECT_TRUE(calls(CanvasCall::Kind::Box).empty());
}

// A column row's tick box is drawn with the value "Blank": it had no place in the table, so
// a click on it found nothing.
TEST_F(AnswerValues, ABlankValueKeepsItsPlaceInTheTable) {
    DrawAnswerValue(engine(), 12, 3900, 90, "Blank", 0, false, true, 2);
    const AnswerPosition& entry = page().AnswerPositionTable[12];
    EXPECT_EQ(entry.Text, "Blank");
    EXPECT_DOUBLE_EQ(entry.Field[1], 3930);
    EXPECT_DOUBLE_EQ(entry.Field[2], 120);
    // No text is drawn to fix the far edges, so the test asks just for an area larger than
    // nothing, which a click needs in order to hit the box.
    EXPECT_GT(entry.Field[3], entry.Field[1]);
    EXPECT_GT(entry.Field[4], entry.Field[2]);
    EXPECT_DOUBLE_EQ(entry.Field[0], 2);
}

// Deselecting paints the frame again in the background colour. Both frames must share their left
// and right edges, or part of the red one would stay on the page.
TEST_F(AnswerValues, SelectingAndDeselectingLeavesNoFrame) {
    DrawAnswerValue(engine(), 12, 300, 90, "Mary", 0, true, true, 1);
    EXPECT_EQ(calls(CanvasCall::Kind::Box).back().colour, Rgb(192, 0, 0));
    DrawAnswerValue(engine(), 12, -1, 0, "Display", 0, false, true, 1);
    EXPECT_EQ(calls(CanvasCall::Kind::Box).back().colour, page().BackColour());
    const std::vector<CanvasCall> frames = calls(CanvasCall::Kind::Box);
    EXPECT_DOUBLE_EQ(frames[0].x, frames[1].x);
    EXPECT_DOUBLE_EQ(frames[0].x2, frames[1].x2);
}

// Code 128 gives grey and 192 gives red. The last flag before the item number is false in both
// calls, so the values are drawn without entering the table.
TEST_F(AnswerValues, TheColourCodeGivesTheTextColour) {
    DrawAnswerValue(engine(), 12, 300, 90, "Locked", 128, false, false, 1);
    DrawAnswerValue(engine(), 13, 300, 400, "Active", 192, false, false, 1);
    EXPECT_EQ(text("Locked")->colour, Rgb(128, 128, 128));
    EXPECT_EQ(text("Active")->colour, Rgb(192, 0, 0));
    EXPECT_TRUE(page().AnswerPositionTable[12].Text.empty());  // not live: not entered
}

TEST_F(AnswerValues, EngineModeSendsAChoiceRecordAndDrawsNothing) {
    session().ServiceLaunchMode = EngineHostLaunchMode;
    engine().engineMessages().ClearEngineMessage();
    // The record carries the position as passed in, 300 and 90, without the shift of 30 that
    // drawing adds. The message is cleared beforehand because the check is on how it starts;
    // fields after the letter are left open.
    PlaceAnswerValue(engine(), 12, 300, 90, true, "Married", true, 1, "B", 1);
    EXPECT_TRUE(canvas().calls.empty());
    const std::string expected = std::string("C300") + EngineFieldSeparator + "90" + EngineFieldSeparator + "1" +
                                 EngineFieldSeparator + "Married" + EngineFieldSeparator + "B";
    EXPECT_THAT(engine().engineMessages().message(), ::testing::StartsWith(expected));
}

}  // namespace
}  // namespace torvaline::testing
