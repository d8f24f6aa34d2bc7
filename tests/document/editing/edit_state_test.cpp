/*
 * Checks what the edit-state calls read from the document table and the edit history. Rows written
 * as text go through ParseDocumentRows and PutDocumentRows into the engine's table; single cells
 * are then changed in place and the call is repeated on the same table. In a key, characters 0 and
 * 1 are the status and character 10 is the flag, so the tests change just those positions.
 */
#include "document/editing/edit_state.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

class EditStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    DocumentTables& tables() { return engine().document().tables(); }
};

TEST_F(EditStateTest, TheDocumentIsEditedUntilItsOnlyChangeIsRemoved) {
    EXPECT_EQ(DocumentEditState(engine()), 0);
    PutDocumentRows(engine(), ParseDocumentRows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two."));
    EXPECT_EQ(DocumentEditState(engine()), 1);
    // Only the two status letters are replaced; the reference and flag behind them stay. One
    // deleted row is enough to raise the state from 1 to 2.
    tables().Row(2)[1].replace(0, 2, DeletedOriginal);
    EXPECT_TRUE(IsDeletedStatus(tables().Row(2)[1]));
    EXPECT_EQ(DocumentEditState(engine()), 2);
    tables().Row(2)[1].replace(0, 2, OriginalParagraph);  // "Remove Changes"
    EXPECT_EQ(DocumentEditState(engine()), 1);
}

TEST_F(EditStateTest, ReviewItemsAreCountedOnEveryRowWithAText) {
    std::string source;
    for (int row = 1; row <= 150; ++row) source += "WP R" + std::to_string(row) + " | 1 0 0 | | Text.\n";
    PutDocumentRows(engine(), ParseDocumentRows(source));
    int edited = 0, created = 0, changed = 0;
    EXPECT_FALSE(CountReviewItems(engine(), edited, created, changed));
    tables().Row(3)[1][10] = 'U';
    tables().Row(120)[1][10] = 'R';
    tables().Row(140)[1][10] = 'C';
    // Without the clearing below, row 141 would make the changed count 2.
    tables().Row(141)[1][10] = 'C';
    tables().Row(141)[7].clear();  // no text: not counted
    EXPECT_TRUE(CountReviewItems(engine(), edited, created, changed));
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(engine().editing().ReviewOriginalChanged, 1);
}

TEST_F(EditStateTest, ClearingTheTableKeepsColumnZero) {
    PutDocumentRows(engine(), ParseDocumentRows("WP A | 1 0 0 | | One."));
    tables().Row(1)[0] = "#HIDE#";
    ClearDocumentTable(engine());
    EXPECT_EQ(tables().Row(1)[0], "#HIDE#");
    EXPECT_TRUE(tables().Row(1)[1].empty());
    EXPECT_TRUE(tables().Row(1)[7].empty());
}

TEST_F(EditStateTest, HistoryMatchesWhenARowWasRecordedAfterTheFirstBuild) {
    EditHistory& history = engine().interviewFiles().History;
    EXPECT_FALSE(MatchPreviousRows(engine()));
    history.EditHistoryCount = 1;
    history.Rows[1][0] = "O";
    EXPECT_FALSE(MatchPreviousRows(engine()));
    // A count of 1 is not enough even with a filled row; the second recorded row, whose column 0
    // is empty, makes the match.
    history.EditHistoryCount = 2;
    history.Rows[2][0] = "";
    EXPECT_TRUE(MatchPreviousRows(engine()));
}

}  // namespace
}  // namespace torvaline::testing
