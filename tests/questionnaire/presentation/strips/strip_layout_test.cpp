/*
 * Checks where a question's items, boxes and buttons land on its strip. The StripArrangement tests
 * fill in the measured sizes by hand, so ArrangeStripItems can be checked as plain arithmetic
 * through its layout letter and the item positions. The StripLayout tests build whole questions
 * from the script below and read the outcome from the recording canvas, the page's boxes and focus
 * stops, the print tables or the engine messages. Item positions leave out the heading offset,
 * which is added when the fields are placed on the strip.
 */
#include "questionnaire/presentation/strips/strip_layout.h"

#include <gmock/gmock.h>

#include <array>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "printing/printing.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/presentation_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;

// The layout rules over measures set by the test: a strip whose answer area is 8000 wide.
class StripArrangement : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
        // The answer area is what remains of the line without the right column, 9600 - 1600 =
        // 8000. The expected positions below are worked out from these numbers, so a change here
        // moves nearly all of them.
        presentation().StripLineWidth = 9600;
        presentation().RightColumnWidth = 1600;
        presentation().StripLineHeight = 210;
        // Items beside a text of this width start at 2400, which is 400 past it. Tests that want
        // the items under the text raise the width to 7000.
        measures().TextWidth = 2000;
        measures().TextHeight = 300;
        definition().OverlayText = "Which fruit?";
    }
    StripMeasures& measures() { return presentation().Measures; }
    // Choice items of the given widths, each one line high.
    void choices(std::initializer_list<int> widths) {
        // Items count from 1, as the definition's tables do, so item 1 gets the letter A.
        int k = 0;
        for (int width : widths) {
            ++k;
            definition().AnswerChoices[k] = "Fruit " + std::to_string(k);
            definition().ChoiceList[k] = std::string(1, static_cast<char>('A' + k - 1));
            definition().ItemWidth[k] = width;
            definition().ItemHeight[k] = 240;
        }
        definition().ItemCount = k;
    }
    // Left and top together, so that one comparison checks both.
    std::pair<int, int> place(int k) { return {definition().ItemLeft[k], definition().ItemTop[k]}; }
};

TEST_F(StripArrangement, ItemsBesideAOneLineTextGoInOneRow) {
    choices({1000, 1000});
    EXPECT_EQ(ArrangeStripItems(engine()), 'A');
    EXPECT_EQ(place(1).first, 2400);
    // The second item follows the first after a gap of 30: 2400 + 1000 + 30.
    EXPECT_EQ(place(2).first, 3430);
    EXPECT_EQ(place(1).second, place(2).second);
}

TEST_F(StripArrangement, ATextEndingInAnUnderscoreStartsItsFieldsAt400) {
    choices({1000, 1000});
    // The measured text width is still 2000, so only the underscore can move the start from 2400
    // to 400.
    definition().OverlayText = "Your name_";
    EXPECT_EQ(ArrangeStripItems(engine()), 'A');
    EXPECT_EQ(place(1).first, 400);
}

TEST_F(StripArrangement, VAlignStacksTheFieldsBesideANarrowTextAndUnderAWideOne) {
    choices({1000, 1000});
    presentation().Options.VAlign = -1;
    EXPECT_EQ(ArrangeStripItems(engine()), 'E');
    EXPECT_EQ(place(1), std::make_pair(2400, 90));
    // Beside the text the stacked fields are 30 apart, which puts the second at 360.
    EXPECT_EQ(place(2), std::make_pair(2400, 90 + 240 + 30));

    measures().TextWidth = 7000;
    EXPECT_EQ(ArrangeStripItems(engine()), 'D');
    // Under the text the first field starts 120 below the text's height of 300, and the gap
    // between fields grows to 45, so the second stands at 705.
    EXPECT_EQ(place(1), std::make_pair(400, 300 + 120));
    EXPECT_EQ(place(2), std::make_pair(400, 420 + 240 + 45));
}

TEST_F(StripArrangement, TwoColumnsBesideTheTextPairTheItemsOnRows) {
    // In one row with gaps of 30 these four would end at 2400 + 4 * 1500 + 3 * 30 = 8490, past the
    // 8000 of the answer area, so they pair up instead.
    choices({1500, 1500, 1500, 1500});
    EXPECT_EQ(ArrangeStripItems(engine()), 'B');
    EXPECT_EQ(place(1), std::make_pair(2400, 90));
    // The second column starts at 4500 and the second row at 390. Items fill a row before they go
    // down, so item 3 is back under item 1.
    EXPECT_EQ(place(2), std::make_pair(2400 + 1800 + 300, 90));
    EXPECT_EQ(place(3), std::make_pair(2400, 90 + 240 + 60));
    EXPECT_EQ(place(4), std::make_pair(2400 + 1800 + 300, 90 + 240 + 60));
}

TEST_F(StripArrangement, ATextWithALineBreakPutsTheRowUnderIt) {
    choices({1000, 1000});
    definition().OverlayText = "First line\r\nSecond line";
    EXPECT_EQ(ArrangeStripItems(engine()), 'F');
    // Two items of 4500 need 9000 and no longer fit one row of 8000, so they are stacked under the
    // text.
    definition().ItemWidth[1] = definition().ItemWidth[2] = 4500;
    EXPECT_EQ(ArrangeStripItems(engine()), 'D');
}

// Labelled fields beside the text once started 100 further left than others, inside the
// text's last word (drawn from x 300 with a blank before each word); under the text the
// label column still starts at the text's left edge.
TEST_F(StripArrangement, LabelledFieldsBesideTheTextStartClearOfItsLastWord) {
    struct Case {
        const char* what;
        std::initializer_list<int> widths;
        bool valign;
        int textWidth;
        char layout;
        int plainLeft, labelledLeft;
    };
    // Label mode may change the left edge only in the last case, where the fields lie under the
    // text: 300 instead of 400. In the other cases both columns hold the same number.
    const Case cases[] = {
        {"one row", {1000, 1000}, false, 2000, 'A', 2400, 2400},
        {"two columns", {1500, 1500, 1500, 1500}, false, 2000, 'B', 2400, 2400},
        {"stacked beside", {1000, 1000}, true, 2000, 'E', 2400, 2400},
        {"stacked under", {1000, 1000}, true, 7000, 'D', 400, 300},
    };
    for (const Case& c : cases) {
        for (const bool labelled : {false, true}) {
            // The rounds share one engine, so the items, the VAlign option, the text width and the
            // label mode are all set again each time and nothing carries over from the round
            // before.
            choices(c.widths);
            presentation().Options.VAlign = c.valign ? -1 : 0;
            measures().TextWidth = c.textWidth;
            measures().LabelMode = labelled;
            EXPECT_EQ(ArrangeStripItems(engine()), c.layout) << c.what << (labelled ? ", labelled" : "");
            EXPECT_EQ(place(1).first, labelled ? c.labelledLeft : c.plainLeft)
                << c.what << (labelled ? ", labelled" : "");
        }
    }
}

TEST_F(StripArrangement, YesNoWordsAndButtonsKeepTheirOwnColumns) {
    choices({1000, 1000, 1000});
    definition().AnswerChoices[1] = "YES";
    definition().AnswerChoices[2] = "NO";
    definition().AnswerChoices[3] = "LIST01NAMES";
    ArrangeStripItems(engine());
    // These columns count from the right part of the strip, not from the text: YES and NO start
    // 480 and 1180 past the answer area's 8000, and the list button at 9600 - 800 + 310 = 9110.
    EXPECT_EQ(place(1), std::make_pair(8000 + 480, 90));
    EXPECT_EQ(place(2), std::make_pair(8000 + 1180, 90));
    EXPECT_EQ(place(3), std::make_pair(9600 - 800 + 310, 90));
}

TEST_F(StripArrangement, TwoButtonsAtOnePlaceStand700Apart) {
    definition().ItemCount = 2;
    for (int k = 1; k <= 2; ++k) {
        definition().AnswerChoices[k] = "LIST01NAMES";
        definition().ChoiceList[k] = "N";
        // Both items get the same spot on purpose, so that the second button has to give way.
        definition().ItemLeft[k] = 5000;
        definition().ItemTop[k] = 90;
    }
    presentation().Build.question = 10000;  // a defined question: no stored answer to read
    // With the counter at 9 the two buttons take entries 10 and 11 of the button table.
    presentation().ButtonCounter = 9;
    PlaceStripFields(engine(), 1);
    EXPECT_EQ(page().StripButtonTable[10].Left, 5000);
    // The first button keeps its place and the second moves left, 5000 - 700 = 4300.
    EXPECT_EQ(page().StripButtonTable[11].Left, 4300);
    EXPECT_EQ(page().StripButtonTable[11].Present, -1);
    EXPECT_EQ(page().StripButtonTable[11].Number, 1);
    EXPECT_EQ(page().StripButtonTable[11].ListCode, "NAMES");
}

// Each question has one shape that the tests need: IN2 a label too wide for a box beside it, CH1 a
// choice with line breaks written as &&, FD1 a mix of text field, choice and list button, LB1
// labels with a double colon, and PF1 a prefix in front of the answer. The tests look up drawn
// words by their exact text and rely on these widths, so rewording an item can break them.
const char* const Questions = R"qst(
question IN2
    variable PETS
    text    "Who will look after your pets?"
    item    * "Please give the full name of the person who is to look after your pets if you die first *x20" CH1
    goto    CH1
    default ?
question CH1
    variable CHOICE
    text    "Which plan?"
    item    A "The first plan&&runs over&&three lines" FD1
    item    B "No plan" FD1
    goto    FD1
    default ?
question FD1
    variable FUNERAL
    text    "Any funeral wishes?"
    item    * "Wishes *x20 (or none)" END
    item    A "Burial" END
    item    N "LIST01NAMES" LB1
    goto    LB1
    default ?
question LB1
    variable LABELS
    text    "Where?"
    item    * "Town:: of birth *x20" END
    item    * "Country:: *x20" PF1
    goto    PF1
    default ?
question PF1
    variable GREETING
    text    "How should the letter begin?"
    item    * "(!Dear Madam) *x10" END
    goto    END
    default ?
)qst";

class StripLayout : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
    }
    RecordingCanvas& strip(int s = 1) { return *page().Quest(s).picture; }
    // The first text drawn with `text`.
    const CanvasCall* textCall(const std::string& text, int s = 1) {
        for (const CanvasCall& call : strip(s).calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == text) return &call;
        return nullptr;
    }
};

TEST_F(StripLayout, AWideLabelPutsItsBoxUnderneath) {
    buildDrawn(questionNumber("IN2"));
    const AnswerBox& box = page().Qtxt(10);
    EXPECT_TRUE(box.Visible);
    EXPECT_EQ(box.Left, definition().ItemLeft[1]);
    // The box sits one strip line and 60 below the top of its item, at the item's own left edge,
    // where a box beside its label would stand further right.
    EXPECT_EQ(box.Top, definition().ItemTop[1] + presentation().StripLineHeight + 60 + presentation().HeadingOffset);
    // The length limit comes from the string that the definition holds for the item, one character
    // of input for each of its characters.
    EXPECT_EQ(box.MaxLength, static_cast<int>(definition().AnswerChoices[1].size()));
}

TEST_F(StripLayout, AThreeLineChoiceSpacesItsLines215Apart) {
    buildDrawn(questionNumber("CH1"));
    const int top = definition().ItemTop[1] + presentation().HeadingOffset;
    const CanvasCall* first = textCall("The first plan");
    const CanvasCall* second = textCall("runs over");
    const CanvasCall* third = textCall("three lines");
    ASSERT_TRUE(first && second && third);
    EXPECT_NEAR(first->y, top + 30, 15);  // the answer value stands on the 15-twip grid
    // The lines stand at 30, 245 and 460 below the item's top, each 215 after the one before. Only
    // the first has a tolerance.
    EXPECT_EQ(second->y, top + 245);
    EXPECT_EQ(third->y, top + 460);
    EXPECT_EQ(second->x, definition().ItemLeft[1] + 245);
}

TEST_F(StripLayout, TheTextIsPrintedAndTheStripHoldsItsFields) {
    // The focused question has to be set before the strip is built, because the build fills the
    // page's focus stops for that question alone.
    page().FocusedQuestion = questionNumber("FD1");
    buildDrawn(questionNumber("FD1"));
    // Words of the question text are drawn with a blank in front, so the search text needs it too.
    // Item labels are drawn without one.
    ASSERT_NE(textCall(" Any"), nullptr);
    EXPECT_EQ(textCall(" Any")->x, 300);
    // The field code is taken out of the label, and the words on either side of it are drawn as
    // two separate texts.
    EXPECT_NE(textCall("Wishes"), nullptr);
    EXPECT_NE(textCall("(or none)"), nullptr);
    EXPECT_NE(textCall("Burial"), nullptr);
    EXPECT_GE(page().Quest(1).Height, page().Qtxt(10).Top + page().Qtxt(10).Height);
    // The text box and the choice are the strip's focus stops, in item order.
    EXPECT_EQ(page().FocusStopList[0], 910);
    EXPECT_EQ(page().FocusStopList[1], 10);
}

// The page's focus stops are the focused question's: a strip built for another question
// (a redraw of the page, a measure, a printed copy) leaves them as they were.
TEST_F(StripLayout, AStripOfAnotherQuestionLeavesTheFocusedQuestionsStops) {
    const int focused = questionNumber("FD1");
    page().FocusedQuestion = focused;
    buildDrawn(focused);
    // A copy, not a reference: the builds below work on the same page, and the whole array is
    // compared with its state before them.
    const std::array<int, FocusStopCapacity> stops = page().FocusStopList;
    const int count = page().FocusStopCount;
    ASSERT_EQ(count, 2);
    struct Case {
        const char* what;
        int question, strip, recordLayout;
    };
    // The last case builds the focused question itself. Its stops must still stay as they are,
    // because a layout recorded for print is not the strip the user moves through.
    for (const Case& c : {Case{"another question drawn", questionNumber("IN2"), 2, 0},
                          Case{"another question measured", questionNumber("CH1"), 3, 1},
                          Case{"the focused question laid out for print", focused, 4, 1}}) {
        buildDrawn(c.question, c.strip, c.recordLayout);
        EXPECT_EQ(page().FocusStopCount, count) << c.what;
        EXPECT_EQ(page().FocusStopList, stops) << c.what;
    }
    // Built again, the focused question's strip gives the page its stops anew.
    page().FocusedQuestion = questionNumber("IN2");
    buildDrawn(questionNumber("IN2"), 2);
    EXPECT_EQ(page().FocusStopCount, 1);
    // Strip 2 numbers its boxes from 20, so its first text box gives 920 where strip 1 gave 910.
    EXPECT_EQ(page().FocusStopList[0], 920);
}

// A prefix group's text is measured in front of the answer and, once more, behind it: the
// box is made tall enough for both.
TEST_F(StripLayout, APrefixFieldsBoxIsMeasuredWithItsSuffix) {
    buildDrawn(questionNumber("PF1"));
    // The mask keeps the exclamation mark and loses the brackets. The suffix made from it has a
    // blank in place of the mark, so that it stands clear of the answer.
    ASSERT_EQ(definition().ItemMasks[1], "!Dear Madam");
    EXPECT_EQ(GetMaskSuffix(engine(), 1), " Dear Madam");
    // One line for the prefix and one for the suffix, plus 60, is the least height that holds
    // both.
    EXPECT_GE(definition().ItemHeight[1], 2 * presentation().StripLineHeight + 60)
        << "prefix and suffix do not fit the field's one line";
}

TEST_F(StripLayout, TheStoredChoiceShowsCrossed) {
    // A stored choice is its bare letter. The rebuild has to come between storing the answer and
    // drawing the strip.
    answer(instanced("CHOICE", 0), "B");
    rebuild();
    buildDrawn(questionNumber("CH1"));
    // B is the second choice, so its mark is in entry 11, and entry 10 for A stays at 0.
    EXPECT_EQ(page().AnswerPositionTable[11].Field[5], 1);
    EXPECT_EQ(page().AnswerPositionTable[10].Field[5], 0);
}

TEST_F(StripLayout, LabelColumnsLineTheBoxesUpAndSplitALabelAtItsColon) {
    buildDrawn(questionNumber("LB1"));
    EXPECT_TRUE(presentation().Measures.LabelMode);
    EXPECT_EQ(presentation().Measures.LabelColumnWidth, 1600);
    ASSERT_NE(textCall("Town:"), nullptr);
    ASSERT_NE(textCall("of birth"), nullptr);
    const int left = definition().ItemLeft[1];
    EXPECT_EQ(textCall("Town:")->x, left);
    // The part after the colon is aligned to the right: its end, not its start, is fixed at 30
    // before the box. The width comes from the strip's own canvas, so the check holds for whatever
    // font it draws with.
    EXPECT_DOUBLE_EQ(textCall("of birth")->x + strip().TextWidth("of birth"), left + 1600 - 30);
    EXPECT_EQ(page().Qtxt(10).Left, left + 1600);
    // The second label is shorter, yet its box has the same distance from its item, which is what
    // lines the column up.
    EXPECT_EQ(page().Qtxt(11).Left, definition().ItemLeft[2] + 1600);
}

TEST_F(StripLayout, AWordWiderThanTheTextIsCutAndCarriesItsTabCode) {
    // Three ways for an overlong word to arrive: after a complete TAB code, joined to a CTR code,
    // and after a TAB code that is never closed, with an underscore inside the word.
    for (const std::string& text : {"TAB(2000) " + std::string(300, 'W') + " end", "CTR" + std::string(200, 'M'),
                                    "TAB(5 " + std::string(250, 'x') + "_" + std::string(50, 'y')}) {
        definition().OverlayText = text;
        presentation().Measures.TextWidth = 1500;
        // Cleared in each round, so the count below covers this text alone. More than three drawn
        // pieces show that the word was cut up.
        strip().calls.clear();
        PrintQuestionText(engine(), 1);
        EXPECT_GT(strip().callsOf(CanvasCall::Kind::Text).size(), 3u) << text;
    }
}

TEST_F(StripLayout, APrintRecordedChoiceQuestionFillsThePrintTables) {
    engine().printing().SetPrintingActive(1);
    answer(instanced("FUNERAL", 0), ">*Quiet");
    rebuild();
    // The last argument asks for the layout to be recorded, and the print tables read below are
    // filled from that.
    buildDrawn(questionNumber("FD1"), 1, 1);
    const int top = definition().ItemTop[2] + presentation().HeadingOffset;
    bool burial = false;
    for (const PrintedWord& word : presentation().PrintedWordTable)
        if (word.Text == "Burial") {
            burial = true;
            // Burial is item 2 and has the same inset of 245 and 30 as a choice drawn on screen.
            EXPECT_EQ(word.X, definition().ItemLeft[2] + 245);
            EXPECT_EQ(word.Y, top + 30);
        }
    EXPECT_TRUE(burial);
    ASSERT_EQ(presentation().PrintedBoxTable.size(), 1u);
    // The stored answer's >* prefix is not printed.
    EXPECT_EQ(presentation().PrintedBoxTable[0].Text, "Quiet");
    ASSERT_EQ(presentation().PrintedChoices.size(), 1u);
    // The answer is typed text and not the letter A, so the one recorded choice is not chosen.
    EXPECT_EQ(presentation().PrintedChoices[0].Chosen, 0);
}

TEST_F(StripLayout, EngineModeSendsRecordsAndDrawsNoText) {
    session().ServiceLaunchMode = EngineHostLaunchMode;
    // Emptied just before the build, so the commands found below can only come from this strip.
    engine().engineMessages().ClearEngineMessage();
    buildDrawn(questionNumber("FD1"));
    const std::vector<std::string> commands = engineCommands();
    EXPECT_THAT(commands, ::testing::Contains("Q"));
    EXPECT_THAT(commands, ::testing::Contains("C"));
    EXPECT_THAT(commands, ::testing::Contains("P"));
    EXPECT_TRUE(strip().callsOf(CanvasCall::Kind::Text).empty());
}

}  // namespace
}  // namespace torvaline::testing
