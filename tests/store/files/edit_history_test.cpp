/*
 * Records edits into a history of fixed size, writes it as a block of text, and reads it back from
 * whole, cut and foreign data. Rows and their count are used together, with rows counted from 1.
 * The readers take the file and a position that they move forward, so the tests check both the
 * rows and where reading stopped. The closing numbers that stand before the block in a file are
 * read through ReadNumberField, which is tested on its own at the end.
 */
#include "store/files/edit_history.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class EditHistoryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Recording, writing and reading are all handed the engine or its session, so the edition
        // is in place before any of them runs.
        engine().session().CompanyCode = "a5";
    }
    EditHistory history;
};

TEST_F(EditHistoryTest, TwoHundredEditsAreRecordedAndTheNextIsRefusedWithOneMessage) {
    for (int edit = 1; edit <= 200; ++edit) history.RecordHistoricEdit(engine(), 1, 0);
    EXPECT_EQ(history.EditHistoryCount, 200);
    EXPECT_TRUE(ui().shown.empty());
    // Two edits past the limit, but one message: the history remembers that it has warned, and the
    // count stays at 200.
    history.RecordHistoricEdit(engine(), 1, 0);
    history.RecordHistoricEdit(engine(), 1, 0);
    EXPECT_EQ(history.EditHistoryCount, 200);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Historical Edits");
    EXPECT_EQ(ui().shown[0].prompt,
              "Historical edits record is now full. No more edits will be recorded.\r\n"
              "Please create a new version of this document");
}

TEST_F(EditHistoryTest, RowRecordedAsTheDocumentFirstStoodIsMarkedOAndTimeStamped) {
    // The 59 seconds are dropped, not rounded up, so the stamp reads 14:05.
    clock().set({2026, 3, 7, 14, 5, 59, 0});
    history.RecordHistoricEdit(engine(), 4, 1);
    history.RecordHistoricEdit(engine(), 4, 0);
    EXPECT_EQ(history.Rows[1][0], "O");
    EXPECT_EQ(history.Rows[2][0], "");
    EXPECT_EQ(history.Rows[1][10], "2026-03-07 14:05");
}

TEST_F(EditHistoryTest, BlockWrittenAndReadKeepsTextsWithCommasAndLineBreaks) {
    history.EditHistoryCount = 2;
    // All eleven columns are set except two left empty in the middle, and the second row has only
    // column 7. A reader that skipped empty columns would shift the later ones.
    history.Rows[1] = {"O",     "WP12345678 ", "First, original\r\ntext", "", "1.", "", "P", "Current, text\r\n",
                       "Start", "End",         "2026-01-01 09:00"};
    history.Rows[2][7] = "only the current text";
    const auto block = history.WriteEditHistoryBlock(engine().session());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->substr(0, 11), "EDITHISTORY");
    // The block opens with an 11-character word and a 3-character count, so the rows begin at
    // character 14.
    EXPECT_EQ(DecodeNumber3(block->substr(11, 3)), 2);
    EXPECT_EQ(block->find("First, original"), std::string::npos);  // columns 2 and 7 go through the codec

    EditHistory read;
    // Set beforehand to show that reading resets it; otherwise a newly read history that fills up
    // would give no warning.
    read.EditHistoryFullWarned = true;
    const std::string file = *block;
    std::size_t position = 0;
    read.ReadEditHistoryBlock(engine().session(), file, position);
    EXPECT_EQ(read.EditHistoryCount, 2);
    EXPECT_FALSE(read.EditHistoryFullWarned);
    EXPECT_EQ(read.Rows[1], history.Rows[1]);
    EXPECT_EQ(read.Rows[2][7], "only the current text");
    EXPECT_EQ(position, file.size());
}

TEST_F(EditHistoryTest, OtherDataThanABlockLeavesAnEmptyHistory) {
    // The first text is long enough but has another word, the second is shorter than the word
    // itself. Both must also wipe the rows held before, or one interview's edits would pass to the
    // next.
    for (const char* file : {"NOTHISTORYxx and more", "x"}) {
        history.EditHistoryCount = 3;
        history.Rows[1][1] = "a row of the interview open before";
        std::size_t position = 0;
        history.ReadEditHistoryBlock(engine().session(), file, position);
        EXPECT_EQ(history.EditHistoryCount, 0);
        EXPECT_EQ(history.Rows[1][1], "");
    }
}

TEST_F(EditHistoryTest, BlockCutShortKeepsTheRowsReadBeforeTheCut) {
    history.EditHistoryCount = 2;
    history.Rows[1][1] = "first";
    history.Rows[2][1] = "second";
    history.Rows[2][9] = "the end of the second row";
    std::string file = *history.WriteEditHistoryBlock(engine().session());
    // The cut falls in the second row, and that row is dropped whole: its column 1 lies before the
    // cut and still reads empty.
    file.resize(file.size() - 5);
    EditHistory read;
    std::size_t position = 0;
    read.ReadEditHistoryBlock(engine().session(), file, position);
    EXPECT_EQ(read.Rows[1][1], "first");
    EXPECT_EQ(read.Rows[2][1], "");
}

TEST_F(EditHistoryTest, HistoryIsFoundBehindTheTwoClosingNumbers) {
    history.EditHistoryCount = 1;
    history.Rows[1][1] = "row";
    const std::string block = *history.WriteEditHistoryBlock(engine().session());
    // The two numbers may be closed by blanks or by line ends. Position starts at 5, after
    // "EDITS", and ends at 11 for the first form and 12 for the second: at the start of the block,
    // although the history has been read.
    for (const std::string trailer : {" 5  0 ", "5\r\n-1\r\n"}) {
        const std::string file = "EDITS" + trailer + block;
        EditHistory read;
        std::size_t position = 5;
        read.ReadHistoricEditsAt(engine(), file, position);
        EXPECT_EQ(position, 5 + trailer.size()) << trailer;
        EXPECT_EQ(read.Rows[1][1], "row");
    }
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(EditHistoryTest, MissingClosingNumbersAreReported) {
    std::size_t position = 0;
    history.ReadHistoricEditsAt(engine(), " 5 ", position);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Notice");
}

TEST(NumberField, ReadsOneNumberAndItsClosingSeparator) {
    struct Case {
        std::string text;
        double value;
        std::size_t next;
    };
    for (const Case& c :
         std::vector<Case>{{" 12  0 ", 12, 5}, {"-1 ", -1, 3}, {"7\r\nx", 7, 3}, {"7,8", 7, 2}, {"\r\n 9", 9, 4}}) {
        // For " 12  0 " the blank in front is skipped, and both blanks after 12 are used up, which
        // leaves position 5 on the next number. CR LF counts as one separator, so "7\r\nx" goes on
        // at 3.
        std::size_t position = 0;
        const auto value = ReadNumberField(c.text, position);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        EXPECT_EQ(position, c.next) << c.text;
    }
    std::size_t position = 0;
    // Without a number the position stays put, so the caller can still see where reading failed.
    EXPECT_FALSE(ReadNumberField("  \r\n", position));
    EXPECT_EQ(position, 0u);
}

}  // namespace
}  // namespace torvaline
