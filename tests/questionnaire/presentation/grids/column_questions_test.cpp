/*
 * Lays out column headings, column rows and box diagrams on one strip and checks the recorded
 * drawing calls and the options left behind. LayoutColumnQuestion reads its kind from the first
 * word of the text, and BuildBoxDiagram returns a height. The tests share one canvas, so they
 * clear its calls before a step whose boxes or texts they count. Printing and stored answers
 * change the results, and are set just before the call they concern.
 */
#include "questionnaire/presentation/grids/column_questions.h"

#include <gmock/gmock.h>

#include "platform/printing/recording_canvas.h"
#include "printing/printing.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

const char* const OneQuestion = R"(
question IN2
    variable DOCS
    text    "Documents?"
    item    A "Yes" END
    goto    END
    default ?
)";

class ColumnAndBoxTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(OneQuestion);
        canvas().calls.clear();
    }
    // This must be the strip whose number the tests pass to the layout calls, 2. The cast relies
    // on the fixture having put a recording canvas behind it.
    RecordingCanvas& canvas() { return static_cast<RecordingCanvas&>(page().Quest(2).canvas()); }
    std::vector<CanvasCall> filled() { return canvas().callsOf(CanvasCall::Kind::FilledBox); }
    // Fills the definition directly instead of building a question. Items start at slot 1.
    void items(const std::vector<std::string>& texts) {
        definition().ItemCount = static_cast<int>(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) definition().AnswerChoices[k + 1] = texts[k];
    }
};

TEST_F(ColumnAndBoxTest, HeadingsTakeTheirColourFromTheFlags) {
    struct Case {
        std::string text;
        Colour colour;
        int columns;
    };
    const Case cases[] = {
        {"ColumnHeading011,Original,Copy,Not held,,", Rgb(0, 128, 128), 3},
        {"ColumnHeading100,A,B,C,D,E", Rgb(128, 0, 0), 5},
    };
    for (const Case& c : cases) {
        canvas().calls.clear();
        EXPECT_EQ(LayoutColumnQuestion(engine(), 2, c.text), "");
        ASSERT_EQ(filled().size(), 1U) << c.text;
        EXPECT_EQ(filled()[0].colour, c.colour) << c.text;
        EXPECT_EQ(filled()[0].x2, 3400 + 1200 * c.columns) << c.text;
        EXPECT_EQ(canvas().texts().size(), static_cast<std::size_t>(c.columns)) << c.text;
    }
    canvas().calls.clear();
    LayoutColumnQuestion(engine(), 2, "ColumnHeading011,A,B,C,D");
    EXPECT_TRUE(canvas().texts().empty()) << "four commas draw nothing";
    EXPECT_TRUE(filled().empty());
    EXPECT_EQ(presentation().Options.LoseLine, 1);
}

TEST_F(ColumnAndBoxTest, RowsDrawTheirLabelAndColumns) {
    // The count is 3, but the empty second item ends the columns: the third is not reached, and
    // the strip ends at 3400 + 1200 = 4600.
    items({"Yes", "", "x"});
    EXPECT_EQ(LayoutColumnQuestion(engine(), 2, "ColumnSelect Birth certificate"), "");
    ASSERT_FALSE(filled().empty());
    EXPECT_EQ(filled()[0].x2, 4600) << "one item: one column";
    EXPECT_EQ(filled()[0].colour, Rgb(235, 235, 235));
    EXPECT_EQ(presentation().Options.StripHeightOverride, 630);
    EXPECT_EQ(presentation().Options.FixedPositions, 1);
    EXPECT_THAT(canvas().texts(), ::testing::Contains("Birth certificate"));

    engine().printing().SetPrintingActive(1);
    EXPECT_EQ(LayoutColumnQuestion(engine(), 2, "ColumnSelect Deeds"), "Deeds") << "printing returns the label";
    // Set back so that the layout below draws again instead of returning its label.
    engine().printing().SetPrintingActive(0);

    canvas().calls.clear();
    // A single word of 60 wide letters can't share the first line. The label moves down as a
    // whole, and the strip grows from 630 to 660.
    const std::string word(60, 'W');
    LayoutColumnQuestion(engine(), 2, "ColumnSelect " + word + " of the house");
    EXPECT_EQ(presentation().Options.StripHeightOverride, 660);
    EXPECT_THAT(canvas().texts(), ::testing::Contains(word + " of the house")) << "the whole label on the second line";
}

TEST_F(ColumnAndBoxTest, BoxDiagramsShowTheirRackAndThePickedBox) {
    auto reds = [&] {
        int n = 0;
        for (const CanvasCall& call : filled()) n += call.colour == Rgb(255, 0, 0) ? 1 : 0;
        return n;
    };
    // 4,3 makes a rack of 4 * 3 = 12 boxes, drawn in dark grey, and the strip needs a height of
    // 930.
    EXPECT_EQ(BuildBoxDiagram(engine(), "4,3", 2), 930);
    EXPECT_EQ(reds(), 0) << "unanswered";
    int boxes = 0;
    for (const CanvasCall& call : filled()) boxes += call.colour == Rgb(64, 64, 64) ? 1 : 0;
    EXPECT_EQ(boxes, 12);

    // The picked box is read from BOXSHELF when the diagram is built, so each new answer needs
    // another build. The calls are cleared in between, or an earlier red box would be counted
    // again.
    engine().store().Write("BOXSHELF", ">*2,3");
    canvas().calls.clear();
    BuildBoxDiagram(engine(), "4,3", 2);
    ASSERT_EQ(reds(), 1);
    for (const CanvasCall& call : filled())
        if (call.colour == Rgb(255, 0, 0)) {
            EXPECT_EQ(std::make_pair(call.x, call.y), std::make_pair(700.0, 620.0));
        }

    // 5 is beyond the 4 of the rack, so the answer is passed over and no box turns red.
    engine().store().Write("BOXSHELF", ">*5,1");
    canvas().calls.clear();
    BuildBoxDiagram(engine(), "4,3", 2);
    EXPECT_EQ(reds(), 0) << "a box outside the rack";

    canvas().calls.clear();
    // Without a comma the size can't be split, so a message takes the rack's place at a height of
    // 500. A strip that is off the page gives 0.
    EXPECT_EQ(BuildBoxDiagram(engine(), "43", 2), 500);
    EXPECT_THAT(canvas().texts(), ::testing::ElementsAre("BAD BOXDIAG DEFINITION"));
    EXPECT_EQ(BuildBoxDiagram(engine(), "4,3", 15), 0) << "a strip off the page";
}

}  // namespace
}  // namespace torvaline::testing
