/*
 * Checks the renumbering of documents whose codes start with a key, two digits and a letter,
 * followed by four number levels. A test sets the company code, puts rows into the tables and
 * calls ResequenceNumbering, which rewrites the levels in column 4 and can mark a row as hidden in
 * column 0. The company code, the product code and a stored answer change the rules, so they are
 * set before the call they should affect.
 */
#include "document/editing/numbering/resequencing.h"

#include <gtest/gtest.h>

#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

class KeyedResequencingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    DocumentTables& tables() { return engine().document().tables(); }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    // Gives the four levels behind the key, so that tests can compare numbers without the key
    // characters. Rows count from 1, and in most sources here row 1 is the title.
    std::vector<int> levels(int row) { return KeyedLevels(tables().Row(row)[4]); }
};

// The 9s are stale numbers that must not survive. The first row with key 11 opens top number 2 and
// is at once its first sub-number, 2.1; the next row with the same key becomes 2.2.
TEST_F(KeyedResequencingTest, SingleWillGroupsGiveTopNumbersAndSubNumbers) {
    engine().session().CompanyCode = "a2";
    rows(R"(WP TITLE | "00L" 0 0 0 0 | | <<HEAD WILL
WP ONE | "10P" 9 9 0 0 | | First.
WP TWO | "11A" 9 9 0 0 | | Second.
WP THREE | "11A" 9 9 0 0 | | Third.)");
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(2), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(levels(3), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(levels(4), (std::vector<int>{2, 2, 0, 0}));
}

TEST_F(KeyedResequencingTest, ARepeatedKeyContinuesTheNumberExceptInProductTq) {
    engine().session().CompanyCode = "a2";
    const std::string source = R"(WP TITLE | "00L" 0 0 0 0 | | <<HEAD WILL
WP ONE | "10P" 0 0 0 0 | | First.
WP MORE | "10P" 0 0 0 0 | | Continued.
WP TWO | "12P" 0 0 0 0 | | Second.)";
    rows(source);
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(3)[0], 1);
    EXPECT_EQ(levels(4)[0], 2);
    engine().session().ProductCode = "tq";
    // The rows are put in again because the first run has rewritten their codes. With "tq" the
    // second 10P row no longer shares number 1 but takes 2, which pushes the row after it to 3.
    rows(source);
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(3)[0], 2);
    EXPECT_EQ(levels(4)[0], 3);
}

TEST_F(KeyedResequencingTest, LayoutRowsStartTopNumbersOnlyInAJointWill) {
    engine().session().CompanyCode = "a2";
    const std::string source = R"(WP TITLE | "00L" 0 0 0 0 | | <<HEAD WILL
WP ONE | "10P" 0 0 0 0 | | First.
WP LINE | "10L" 0 0 0 0 | | A line.
WP TWO | "12P" 0 0 0 0 | | Second.)";
    rows(source);
    ResequenceNumbering(engine());
    // The L row gets no number and uses none up, so the paragraph after it is 2.
    EXPECT_EQ(levels(3)[0], 0);
    EXPECT_EQ(levels(4)[0], 2);
    // With this answer stored, the same L row takes top number 2 itself.
    engine().store().Write("WILLTYPE", "B");
    rows(source);
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(3)[0], 2);
}

// The X row opens a group and uses up top number 4, so the rows inside are 4.1 and 4.2 although
// their keys start at 41. The Y row closes the group, and key 14 goes on with 5.
TEST_F(KeyedResequencingTest, NestedGroupsNumberTheirRowsUnderTheGroupsNumber) {
    engine().session().CompanyCode = "a1";
    rows(R"(WP ONE | "10P" 0 0 0 0 | | One.
WP TWO | "11P" 0 0 0 0 | | Two.
WP THREE | "12P" 0 0 0 0 | | Three.
WP OPEN | "13X" 0 0 0 0 | | .
WP IN1 | "41P" 0 0 0 0 | | In the group.
WP IN2 | "42P" 0 0 0 0 | | Also in it.
WP CLOSE | "43Y" 0 0 0 0 | | .
WP FIVE | "14P" 0 0 0 0 | | After the group.)");
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(3), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(levels(5), (std::vector<int>{4, 1, 0, 0}));
    EXPECT_EQ(levels(6), (std::vector<int>{4, 2, 0, 0}));
    EXPECT_EQ(levels(8), (std::vector<int>{5, 0, 0, 0}));
    // Three key characters and four levels make seven, so nothing is left over at the end of the
    // code.
    EXPECT_EQ(tables().Row(8)[4].size(), 7u);
}

TEST_F(KeyedResequencingTest, ADemotedMainParagraphDemotesItsKeysLaterRows) {
    engine().session().CompanyCode = "a1";
    rows(R"(WP TITLE | "00L" 0 0 0 0 | | <<HEAD WILL
WP ONE | "10P" 0 0 0 0 | | One.
WP MORE | "10P" 0 0 0 0 | | Continues one.
WP SUB | "10A" 0 0 0 0 | | Numbered one level deeper.
WP TWO | "11P" 0 0 0 0 | | Two.)");
    ResequenceNumbering(engine());
    EXPECT_EQ(levels(2), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(levels(3), (std::vector<int>{1, 1, 0, 0})) << "a repeated main paragraph becomes a sub-paragraph";
    EXPECT_EQ(levels(4), (std::vector<int>{1, 1, 1, 0})) << "an A row after it is numbered as a B row";
    EXPECT_EQ(levels(5), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(tables().Row(4)[0], "#HIDE#") << "1.1.1 has no 1.1.2";
}

// Here 1.1 has no 1.2 beside it, so its row is marked in column 0. The top number after it stays
// unmarked.
TEST_F(KeyedResequencingTest, TheOnlySubNumberOfATopNumberIsHiddenInB3) {
    engine().session().CompanyCode = "b3";
    engine().session().ProductCode = "e9";
    rows(R"(WP TITLE | "00L" 0 0 0 0 | | <<HEAD WILL
WP ONE | "10P" 0 0 0 0 | | One.
WP SUB | "10A" 0 0 0 0 | | Its only sub-number.
WP TWO | "11P" 0 0 0 0 | | Two.)");
    ResequenceNumbering(engine());
    EXPECT_EQ(tables().Row(3)[0], "#HIDE#");
    EXPECT_EQ(tables().Row(4)[0], "");
}

TEST_F(KeyedResequencingTest, ACounterPassing255LeavesTheNumbersAsTheyWere) {
    engine().session().CompanyCode = "a2";
    std::string source = "WP TITLE | \"00L\" 0 0 0 0 | | <<HEAD WILL\n";
    // The keys alternate between 10P and 11P, so neighbouring rows never share a key and each
    // clause needs a new top number. The last of the 256 would need 256, which does not fit in the
    // single character a level takes.
    for (int n = 0; n < 256; ++n)
        source += "WP P" + std::to_string(n) + " | \"" + std::to_string(10 + n % 2) + "P\" 7 0 0 0 | | Clause.\n";
    rows(source);
    ResequenceNumbering(engine());
    // The first and the last clause both keep their 7, so numbers counted before the overflow are
    // not left in the table. The user gets one error message.
    EXPECT_EQ(levels(2), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(levels(257), (std::vector<int>{7, 0, 0, 0}));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error");
}

}  // namespace
}  // namespace torvaline::testing
