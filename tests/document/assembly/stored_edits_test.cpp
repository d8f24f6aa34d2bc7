/*
 * Checks how MergeStoredEdits combines a stored document with a new build. The tables hold both:
 * Row() gives the document and BuildRow() the build, and the merge leaves its result in the
 * document rows. A test fills them with stored() and built(), calls keep() if edits are to
 * survive, merges, and reads the rows back. Rows are matched by the label inside the key in cell
 * 1, whose first two characters give the status and whose last one marks a row for review.
 */
#include "document/assembly/stored_edits.h"

#include <gtest/gtest.h>

#include "document/assembly/document_assembly.h"
#include "document/editing/edit_state.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

const std::string Zero(2, '\0');

class StoredEditsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        // The overflow test relies on this size: 60 stored and 60 new rows do not fit into 100.
        tables().Reset(100);
    }
    DocumentTables& tables() { return engine().document().tables(); }
    static std::string key(const std::string& status, const std::string& label, char mark = ' ') {
        // The key is 2 characters of status, 6 of label, 2 zeros and the mark, which puts the mark
        // at index 10. A label longer than 6 would make the count of blanks wrap.
        return status + label + std::string(6 - label.size(), ' ') + Zero + mark;
    }
    // The new build: one row per label with its text.
    void built(const std::vector<std::pair<std::string, std::string>>& rows) {
        ParagraphList& list = engine().document().paragraphs();
        list.ListParagraphCount = static_cast<int>(rows.size());
        list.InstanceCells.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto& row = tables().BuildRow(static_cast<int>(i + 1));
            // Clears cells left by an earlier build, as the fixture may be filled more than once
            // within a test.
            row = {};
            row[1] = key("WP", rows[i].first);
            row[2] = rows[i].second;
            // Numbers the build rows from 1, while stored() starts at 50, so a row shows whether
            // its number was renewed.
            row[4] = std::string{static_cast<char>(i + 1), '\0', '\0'};
            // A text of "-" stands for a paragraph left out of the build.
            row[6] = rows[i].second == "-" ? "-" : "^";
            // One instance cell of two characters for each row, kept in step with
            // ListParagraphCount.
            list.InstanceCells += Zero;
        }
    }
    // The stored document: key, original text, current text.
    void stored(const std::vector<std::array<std::string, 3>>& rows) {
        tables().ClearDocument();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto& row = tables().Row(static_cast<int>(i + 1));
            row[1] = rows[i][0];
            row[2] = rows[i][1];
            row[4] = std::string{static_cast<char>(50 + i), '\0', '\0'};
            row[7] = rows[i][2];
        }
        // ParagraphCount is one more than the last used row, so loops over the document run while
        // r is below it.
        tables().ParagraphCount = static_cast<int>(rows.size()) + 1;
    }
    std::string text(int row) { return tables().Row(row)[7]; }
    std::string status(int row) { return Left(tables().Row(row)[1], 2); }
    // A key without a mark gives '?', which matches none of the expected marks.
    char mark(int row) { return tables().Row(row)[1].size() > 10 ? tables().Row(row)[1][10] : '?'; }
    void keep() { engine().session().PendingAction = "CreateandKeep"; }
};

TEST_F(StoredEditsTest, WithoutKeepModeTheNewBuildIsTheDocument) {
    stored({{key("UE", "2"), "old", "edited"}});
    built({{"1", "One."}, {"2", "-"}, {"3", "Three."}});
    MergeStoredEdits(engine());
    // The left-out row still takes up its place: three build rows give a count of 4.
    EXPECT_EQ(tables().ParagraphCount, 4);
    EXPECT_EQ(text(1), "One.");
    EXPECT_EQ(tables().Row(1)[2], "One.");
    EXPECT_EQ(tables().Row(2)[1], "") << "a left-out row stays empty";
    // Cells 8 and 9 link to the rows before and after, with "Start" and "End" at the ends. Row 3
    // names the key of row 2 although that row was left empty.
    EXPECT_EQ(tables().Row(1)[8], "Start");
    EXPECT_EQ(tables().Row(3)[9], "End");
    EXPECT_EQ(tables().Row(3)[8], key("WP", "2"));
}

TEST_F(StoredEditsTest, KeepModeCarriesEditsDeletionsAndCreatedRows) {
    stored({
        {key("WP", "1"), "One.", "One."},
        {key("UE", "2"), "Two.", "Two as edited."},       // still built, wording unchanged
        {key("UE", "3"), "Three.", "Three as edited."},   // still built, wording changed
        {key("UC", "4"), "", "Created after three."},     // its neighbour above stays
        {key("DE", "5"), "Five.", "Five."},               // deleted, still built
        {key("UE", "8"), "Eight.", "Eight as edited."},   // no longer built
        {key("UE", "9"), "Nine.", "Nine as edited."},     // no longer built
        {key("WP", "7"), "Seven.", "Seven."},             // no longer built: dropped
        {key("UC", "X"), "", "Created beside nothing."},  // both its neighbours are gone
        {key("WP", "Z"), "Zed.", "Zed."},
    });
    built({{"1", "One."}, {"2", "Two."}, {"3", "Three, changed."}, {"5", "Five."}, {"6", "Six."}});
    keep();
    MergeStoredEdits(engine());
    std::vector<std::string> order;
    for (int r = 1; r < tables().ParagraphCount; ++r) order.push_back(tables().Row(r)[7]);
    // Edited or created rows that have lost their place gather after the first paragraph in stored
    // order. Seven and Zed are unedited and no longer built, so they go; Six is new and comes from
    // the build.
    EXPECT_EQ(order, (std::vector<std::string>{"One.", "Eight as edited.", "Nine as edited.", "Created beside nothing.",
                                               "Two as edited.", "Three as edited.", "Created after three.", "Five.",
                                               "Six."}));
    EXPECT_EQ(mark(2), 'U');
    EXPECT_EQ(mark(3), 'U');
    EXPECT_EQ(mark(4), 'R');
    EXPECT_EQ(mark(5), ' ') << "the wording did not change";
    EXPECT_EQ(mark(6), 'C') << "the knowledge base's wording changed under the edit";
    EXPECT_EQ(status(8), "DE") << "a deleted row stays deleted";
    // Numbered again after the merge: the rows flagged for review lose their numbers and the
    // edited row follows the first paragraph.
    EXPECT_EQ(tables().Row(2)[4].substr(0, 3), std::string(3, '\0'));
    // Row 5 is "Two as edited.", stored with number 51. Rows 2 to 4 carry no number, so it follows
    // row 1 and gets 2.
    EXPECT_EQ(tables().Row(5)[4][0], static_cast<char>(2));
    int edited = 0, created = 0, changed = 0;
    EXPECT_TRUE(CountReviewItems(engine(), edited, created, changed));
    // The counts follow the marks: two rows with U, one with R and one with C.
    EXPECT_EQ(edited, 2);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(StoredEditsTest, AMergeThatWouldOverflowKeepsThePreviousDocument) {
    std::vector<std::array<std::string, 3>> rows;
    // No stored label appears in the build, so all 60 edited rows would have to be carried beside
    // the 60 new ones, 120 in all.
    for (int i = 0; i < 60; ++i)
        rows.push_back({key("UE", "E" + std::to_string(i)), "x", "edited " + std::to_string(i)});
    stored(rows);
    std::vector<std::pair<std::string, std::string>> fresh;
    for (int i = 0; i < 60; ++i) fresh.push_back({"N" + std::to_string(i), "new"});
    built(fresh);
    keep();
    MergeStoredEdits(engine());
    EXPECT_EQ(text(1), "edited 0") << "the previous document and its edits are kept";
    // The 60 stored rows plus one, so nothing was partly merged.
    EXPECT_EQ(tables().ParagraphCount, 61);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_NE(ui().shown[0].prompt.find("previous document and its edits are kept"), std::string::npos);
}

// Edition a2 keeps a user's "XXX" numbering of an edited row only where its levels still
// follow the row before; the rows after it are renumbered from it either way.
TEST_F(StoredEditsTest, EditionA2RenumbersKeptRowsThatNoLongerFollowTheRowBefore) {
    const auto levels = [](int l1, int l2) {
        // A seven-character code with the first two levels at index 3 and 4. The brace form keeps
        // the zero characters, at which a literal would end.
        return std::string{'\x01', '\0', 'A', static_cast<char>(l1), static_cast<char>(l2), '\0', '\0'};
    };
    for (const char* edition : {"a2", "zz"}) {
        engine().session().CompanyCode = edition;
        stored({{key("WP", "1"), "One.", "One."},
                {key("UE", "2"), "Two.", "Two as edited."},
                {key("WP", "3"), "Three.", "Three."},
                {key("UE", "4"), "Four.", "Four as edited."},
                {key("WP", "5"), "Five.", "Five."}});
        // Set after stored(), which has just written its own numbers into cell 4; the build's
        // numbers are likewise replaced after built().
        tables().Row(2)[4] = "XXX";
        tables().Row(4)[4] = "XXX";
        built({{"1", "One."}, {"2", "Two."}, {"3", "Three."}, {"4", "Four."}, {"5", "Five."}});
        // Row 4 is the one out of step: its 4 cannot follow the 2.1 of row 3, while row 2 goes on
        // properly from 1.
        const int numbers[][2] = {{1, 0}, {2, 0}, {2, 1}, {4, 0}, {5, 0}};
        for (int r = 1; r <= 5; ++r) tables().BuildRow(r)[4] = levels(numbers[r - 1][0], numbers[r - 1][1]);
        keep();
        MergeStoredEdits(engine());
        if (std::string(edition) == "zz") {
            EXPECT_FALSE(tables().Row(2)[4].starts_with("XXX")) << "other editions resequence every row";
            continue;
        }
        // Row 2 (level 2 after 1) follows and keeps its code; row 4 (level 4 after 2.1) does
        // not, and is numbered after the nearest numbered row above it.
        ASSERT_TRUE(tables().Row(2)[4].starts_with("XXX")) << "the edited row keeps its numbering";
        // The character after "XXX" is the first level. It is now 2, taken from the 2.1 above, and
        // no longer the 4 of the build.
        EXPECT_EQ(tables().Row(4)[4].substr(0, 4), std::string("XXX\x02"));
        EXPECT_EQ(text(4), "Four as edited.") << "a new number, the same text";
    }
}

}  // namespace
}  // namespace torvaline::testing
