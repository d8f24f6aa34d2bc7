/*
 * Lays rows with Word output switched on and checks what reaches the word processor. Most tests
 * attach a recorder that keeps each call as a string of its name and arguments, in the order sent;
 * one goes through the engine's own document builder instead and reads the finished paragraphs.
 * Words sent this way do not appear on the page lines, where only the paragraph markers still
 * arrive.
 */
#include "document/layout/word_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "document/layout/layout_fixture.h"
#include "document/layout/paragraph_labels.h"
#include "engine/session.h"
#include "exchange/word/word_exchange.h"
#include "platform/ui.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

class WordOutputTest : public testing::LayoutTest {
protected:
    // The layout takes ownership of the recorder, so the tests reach it again through
    // WordProcessor.
    void SetUp() override {
        LayoutTest::SetUp();
        layout().WordOutput = true;
        AttachWordProcessor(layout(), std::make_unique<RecordingWordOperations>());
    }
    // The cast to a reference throws std::bad_cast if some other word processor is attached, so
    // this serves only tests that keep the recorder.
    std::vector<std::string>& calls() { return dynamic_cast<RecordingWordOperations&>(WordProcessor(layout())).calls; }
    std::vector<std::string> typed() {
        std::vector<std::string> out;
        for (const std::string& call : calls())
            if (call.starts_with("TypeWordText:")) out.push_back(call);
        return out;
    }
};

TEST_F(WordOutputTest, ANumberedParagraphSendsItsTabStopNumberAndIndent) {
    engine().session().CompanyCode = "a2";
    setTexts({"first", "second"});
    std::string text = "the clause";
    LayNumberTextLabel(layout(), 2, ">3.", text);
    // The order matters: the tab stop is set before the number is typed, and the indent follows
    // it. The label ">3." is sent without its angle bracket and with a blank added.
    EXPECT_THAT(calls(), ElementsAre("TypeWordText:olecatchup,0,0,0,1|1", "ResetWordTabStop:940,0",
                                     "TypeWordText:3. ,0,0,0,1|1", "IndentWordSelection"));
    EXPECT_TRUE(buffer().Line(layout().CurrentPageLine).empty()) << "the label reaches the word processor only";
}

// Through the engine's word output (the document builder): the text after a number label
// hangs at 100 points, other indented text at 50; with the marker "oletest" the gathered
// texts and the session's steps show their trace boxes.
TEST_F(WordOutputTest, TheTextAfterANumberLabelHangsWiderAndOletestTracesTheSteps) {
    engine().session().CompanyCode = "a2";
    // The marker file must exist before InitWordForPrint, because the boxes of that first step are
    // among those expected.
    writeFile("oletest", "");
    WordExchange& word = engine().word();
    word.InitWordForPrint();
    setTexts({"first", "second"});
    std::string text = "the clause";
    LayNumberTextLabel(layout(), 2, ">3.", text);
    SendWordText(layout(), "the clause ", 0, 0, 0);
    SendWordText(layout(), "in bold", -1, 0, 0);
    SendWordParagraphs(layout(), 2);
    // The indent reads this flag, so clearing it makes the next row a plain indented one at 50
    // points instead of 100.
    layout().Labels.NumberedIndent = false;
    SendWordIndent(layout());
    SendWordText(layout(), "an indented row", 0, 0, 0);
    SendWordParagraphs(layout(), 2);
    ASSERT_TRUE(word.CloseWordDocument());
    std::vector<std::pair<int, int>> indents;
    // The builder is still readable after the document is closed. Paragraphs without runs are
    // passed over, since the blank ones carry no text to place.
    for (const WordParagraph& paragraph : word.builder().paragraphs())
        if (!paragraph.runs.empty()) indents.emplace_back(paragraph.leftIndent, paragraph.firstLineIndent);
    // The negative first-line indent cancels the left one, so the first line starts at the margin
    // and the lines after it hang at 100.
    EXPECT_THAT(indents, ::testing::Contains(std::pair{100, -100})) << "the numbered clause";
    EXPECT_THAT(indents, ::testing::Contains(std::pair{50, -50})) << "the plain indented row";
    std::vector<std::string> boxes;
    for (const MessageBoxRequest& box : ui().shown) boxes.push_back(box.prompt);
    // Other boxes may be shown as well, and the order is not checked.
    EXPECT_THAT(boxes,
                ::testing::IsSupersetOf({std::string("Initialising Word"), std::string("Initialising Word....done"),
                                         std::string("the clause AddText"), std::string("All done closing Word object"),
                                         std::string("Word Object dismissed")}));
}

TEST_F(WordOutputTest, PersistentBoldWordsAreSentBoldUntilItEnds) {
    setTexts(
        {"plain \xA2"
         "ABbold words \xA2"
         "SBafter"});
    layout().LayoutDocument();
    // Text goes out word by word, each with its trailing blank. The first figure after the words
    // is bold, -1 from \xA2AB until \xA2SB puts it back to 0.
    EXPECT_THAT(typed(), ElementsAre("TypeWordText:plain ,0,0,0,1|0", "TypeWordText:bold ,-1,0,0,1|0",
                                     "TypeWordText:words ,-1,0,0,1|0", "TypeWordText:after,0,0,0,1|0"));
}

TEST_F(WordOutputTest, EveryRowEndsWithTwoParagraphMarksAndTheProgressFollowsTheRows) {
    setTexts({"one", "two"});
    layout().LayoutDocument();
    // Two marks for each of the two rows, counted apart from the six sent at the top.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "TypeWordParagraphs:2"), 2);
    EXPECT_EQ(calls().front(), "TypeWordParagraphs:6") << "the top blank lines";
    EXPECT_EQ(calls()[1],
              "SetWordLeftMargin:" + std::to_string(static_cast<int>(std::lround(layout().LeftMargin / 18.8))));
    // Progress stands at 66 after the second and last row, not at 100, and was refreshed once for
    // each row.
    EXPECT_EQ(layout().Word.ExportProgress, 66);
    EXPECT_EQ(layout().Word.ProgressRefreshes, 2);
    // Only the paragraph markers reach the page lines.
    for (const int line : textLines()) ADD_FAILURE() << "words on line " << line;
}

TEST_F(WordOutputTest, LineBreaksTabsAndRowTypesHaveTheirOwnCalls) {
    setTexts({"TAB(1070) tabbed && next"});
    layout().LayoutDocument();
    // TAB(1070) becomes a tab stop at that position, and the && inside the row sends one paragraph
    // mark, where the end of a row sends two.
    EXPECT_NE(std::find(calls().begin(), calls().end(), "AddWordTabStop:1070"), calls().end());
    EXPECT_NE(std::find(calls().begin(), calls().end(), "TypeWordParagraphs:1"), calls().end());
    // Without this the search below would also run over the calls of the first layout.
    calls().clear();
    setTexts({"a narrow row"});
    engine().document().tables().Row(1)[6] = "F";
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte and be empty.
    engine().document().tables().Row(1)[4] = std::string("\x00\x00\x00", 3);
    layout().LayoutDocument();
    EXPECT_NE(std::find(calls().begin(), calls().end(), "ResetWordParagraphFormat:250"), calls().end());
}

TEST_F(WordOutputTest, NothingIsSentWithoutTheWordProcessor) {
    // The recorder stays attached, so an empty list shows that the switch alone holds the calls
    // back.
    layout().WordOutput = false;
    setTexts({"one"});
    layout().LayoutDocument();
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace torvaline
