/*
 * Checks the renumbering of documents whose codes are plain levels without a key.
 * ResequenceNumbering walks the rows in order, rewrites the code in column 4 and links numbered
 * rows through columns 3 and 5. Deleted and layout rows keep their codes, and review-flagged rows
 * lose theirs. The company code, the company type and the switch for new numbering select other
 * rules, so they are set before the call. The rows must be back in their places afterwards, also
 * when the run fails.
 */
#include "document/editing/numbering/resequencing.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "foundation/system/messages.h"

namespace torvaline::testing {
namespace {

class PlainResequencingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
    }
    DocumentTables& tables() { return engine().document().tables(); }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    std::vector<int> codes(int row) { return CodesOf(tables().Row(row)[4]); }
    // ParagraphCount is one past the last row, and rows start at 1, so the loop covers the rows in
    // use.
    std::vector<std::vector<int>> allCodes() {
        std::vector<std::vector<int>> all;
        for (int row = 1; row < tables().ParagraphCount; ++row) all.push_back(codes(row));
        return all;
    }
};

TEST_F(PlainResequencingTest, TheFixtureDocumentIsNumberedAgainWithEveryRowInItsPlace) {
    // The rows come from a fixture file; the expected list below has one entry for each of its
    // twelve rows, in table order.
    PutDocumentRows(engine(), ReadDocumentRows("plain_document.rows"));
    const std::string deletedText = tables().Row(6)[7];
    ResequenceNumbering(engine());
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0},                                   // heading without a code: out of sequence
        {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0},  // the new main paragraph takes the next number
        {3, 0, 0},                                   // the deleted row keeps its code
        {4, 0, 0},                                   // the next row raised by one, then numbered
        {4, 0, 0},                                   // a layout row "." keeps its code
        {0, 0, 0},                                   // the review-flagged row loses its number
        {5, 0, 0}, {6, 0, 0}, {7, 0, 0},
    };
    EXPECT_EQ(allCodes(), expected);
    EXPECT_EQ(tables().Row(6)[7], deletedText);
    // Column 3 holds the code of the numbered row before this one, here 2.1 from row 4. The first
    // numbered row has "START" there, and the last has "END" in column 5.
    EXPECT_EQ(tables().Row(5)[3], std::string("\x02\x01\x00", 3)) << "the marker of the numbered row above";
    EXPECT_EQ(tables().Row(2)[3], "START");
    EXPECT_EQ(tables().Row(12)[5], "END");
}

TEST_F(PlainResequencingTest, NumberingColumnsBeforeAndAfter) {
    struct Case {
        std::string what;
        std::string before;
        std::vector<std::vector<int>> after;
    };
    // In the heading case "<<Gifts" turns 1.1 into top number 2. "^ <<Residue" opens top number 3
    // and takes its first sub-number at once, giving 3.1. The "<<notes" row is not treated as a
    // heading and simply follows as 3.2. In the gap case 4 becomes 2, and its sub-numbers 4.1 and
    // 4.2 must follow to 2.1 and 2.2.
    const std::vector<Case> cases = {
        {"a sub placeholder after 2.1",
         "WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nWP C | 2 1 0 | | Two one.\nUC D | 2 P 0 | | New sub.",
         {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}},
        {"a lone first sub-number loses its level",
         "WP A | 1 0 0 | | One.\nWP B | 2 1 0 | | Two one.\nWP C | 3 0 0 | | Three.",
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"a gap is closed and a changed top number carried to its sub-numbers",
         "WP A | 1 0 0 | | One.\nWP B | 4 0 0 | | Four.\nWP C | 4 1 0 | | Four one.\nWP D | 4 2 0 | | Four two.",
         {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}},
        {"a heading mark starts a new top number, with ^ its first sub-number",
         "WP A | 1 0 0 | | One.\nWP B | 1 1 0 | | <<Gifts\nWP C | 1 2 0 | | ^ <<Residue\nWP D | 1 3 0 | | <<notes stay",
         {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {3, 2, 0}}},
        {"a review flag R also loses the number",
         "WP A | 1 0 0 | | One.\nUE B R | 2 0 0 | | Flagged.\nWP C | 3 0 0 | | Three.",
         {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
        {"unused rows keep nothing",
         "WP A | 2 0 0 | | One.\n- | | |\nWP C | 5 0 0 | | Two.",
         {{1, 0, 0}, {}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts in a fresh table for each case, so no numbers carry over from the case before.
        rows(c.before);
        ResequenceNumbering(engine());
        EXPECT_EQ(allCodes(), c.after);
    }
}

TEST_F(PlainResequencingTest, TheRowCapacityComesBackAlsoAfterAnError) {
    rows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.");
    // An unusual capacity, so that a default value put back by mistake would be noticed.
    tables().DocumentRowLimit = 100;
    ResequenceNumbering(engine());
    EXPECT_EQ(tables().DocumentRowLimit, 100);
    EXPECT_TRUE(ui().shown.empty());

    // The 256th sub-number cannot be written: the rows go back to their places, and the
    // error is told.
    std::string source = "DP GONE | 1 0 0 | | A deleted row first.\nWP MAIN | 1 0 0 | | Main.\n";
    // A level is one character and holds at most 255, so the 256 rows below the main paragraph run
    // out at the last one.
    for (int n = 1; n <= 256; ++n) source += "WP R" + std::to_string(n) + " | 1 1 0 | | Sub-clause.\n";
    rows(source);
    tables().DocumentRowLimit = 100;
    ResequenceNumbering(engine());
    EXPECT_EQ(tables().DocumentRowLimit, 100);
    // The deleted row stands first, so a run that moved it aside and failed before putting it back
    // would show here. Row 258 is the last: two rows plus 256 sub-clauses.
    EXPECT_EQ(tables().Row(1)[1].substr(0, 7), "DPGONE ");
    EXPECT_EQ(tables().Row(2)[1].substr(0, 7), "WPMAIN ");
    EXPECT_EQ(tables().Row(258)[1].substr(0, 7), "WPR256 ");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "An error was encountered in resequencing the paragraph numbering");
}

// The first four characters move one place to the left and the first goes to the fourth place:
// "ABCDE" becomes "BCDAE", and E does not move. A code shorter than four rotates over its own
// length, so "AB" becomes "BA".
TEST_F(PlainResequencingTest, CouncilRuleRotatesTheFirstFourCharacters) {
    engine().session().CompanyType = "council";
    rows(R"(WP A | "ABCDE" | | One.
WP B | "AB" | | Short.)");
    ResequenceNumbering(engine());
    EXPECT_EQ(tables().Row(1)[4], "BCDAE");
    EXPECT_EQ(tables().Row(2)[4], "BA");
    ResequenceNumbering(engine());
    EXPECT_EQ(tables().Row(1)[4], "CDABE") << "again at every resequencing";
}

// A fourth character is added to the code: the number of the heading group the row belongs to. Top
// numbers count from 1 within each group, so the old 2 and 3 in the second group become 1 and 2.
TEST_F(PlainResequencingTest, HeadingGroupsNumberEachGroupAndCloseIt) {
    engine().session().CompanyCode = "b6";
    engine().editing().NewNumberingOn = true;
    rows(R"(WP T | 0 0 0 | | Title
WP H1 | 0 0 0 | | <<HEAD PART ONE
WP A | 1 0 0 | | One.
WP A2 | 1 1 0 | | One one.
WP H2 | 0 0 0 | | <<HEAD PART TWO
WP C | 2 0 0 | | Two.
WP D | 3 0 0 | | Three.)");
    ResequenceNumbering(engine());
    // The first group holds one top number: its rows are closed with "c".
    EXPECT_EQ(tables().Row(2)[4], std::string("\x00\x00\x00\x01", 4) + "c");
    EXPECT_EQ(tables().Row(3)[4], std::string("\x01\x00\x00\x01", 4) + "c");
    EXPECT_EQ(tables().Row(4)[4], std::string("\x01\x01\x00\x01", 4) + "c");
    // The second starts again from 1.
    EXPECT_EQ(tables().Row(6)[4], std::string("\x01\x00\x00\x02", 4));
    EXPECT_EQ(tables().Row(7)[4], std::string("\x02\x00\x00\x02", 4));
    // The link to the numbered row before uses the finished code, group number included.
    EXPECT_EQ(tables().Row(7)[3], tables().Row(6)[4]);
}

TEST_F(PlainResequencingTest, EditionB1ClosesItsLastHeadingGroupWithTheSubNumbersMarked) {
    engine().session().CompanyCode = "b1";
    engine().editing().NewNumberingOn = true;
    rows(R"(WP T | 0 0 0 | | Title
WP H1 | 0 0 0 | | <<HEAD PART ONE
WP A | 1 0 0 | | One.
WP B | 2 0 0 | | Two.
WP H2 | 0 0 0 | | <<HEAD PART TWO
WP C | 3 0 0 | | Three.
WP C2 | 3 1 0 | | Three one.
WP D | 4 0 0 | | Four.)");
    ResequenceNumbering(engine());
    // This group has two top numbers and its rows get no "c".
    EXPECT_EQ(tables().Row(4)[4], std::string("\x02\x00\x00\x01", 4));
    EXPECT_EQ(tables().Row(6)[4], std::string("\x01\x00\x00\x02", 4));
    // The sub-number row keeps the top number 3 of the running count, while its main paragraph in
    // row 6 starts again at 1 for the group.
    EXPECT_EQ(tables().Row(7)[4], std::string("\x03\x01\x00\x02", 4) + "c");
    EXPECT_EQ(tables().Row(8)[4], std::string("\x02\x00\x00\x02", 4));
    // Column 0 keeps the number from the running count, 3, which column 4 no longer shows after
    // the group count has replaced it.
    EXPECT_EQ(tables().Row(6)[0], std::string("\x03\x00\x00", 3)) << "the numbers as renumbered, kept";
}

TEST_F(PlainResequencingTest, SimpleRulesOfEditionsD2AndB1) {
    engine().session().CompanyCode = "d2";
    rows(
        "WP A | 1 0 0 | | One.\nWP B | 3 0 0 | | Three.\nWP C | 3 2 0 | | Three two.\nDP D | 9 0 0 | | Gone.\nWP E | 7 "
        "0 0 | | Seven.");
    ResequenceNumbering(engine());
    // The gaps close, so 3 becomes 2 and 7 becomes 3. The sub-number 3.2 becomes 2.1 and keeps its
    // level although it has no sibling, unlike under the plain rules above. The deleted row keeps
    // 9 and is not counted.
    EXPECT_EQ(allCodes(), (std::vector<std::vector<int>>{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {9, 0, 0}, {3, 0, 0}}));
}

}  // namespace
}  // namespace torvaline::testing
