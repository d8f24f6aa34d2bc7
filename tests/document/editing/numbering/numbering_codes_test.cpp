/*
 * Checks how number levels become the text printed beside a paragraph. The text depends on the
 * numbering style, the company code and, for rows of the document, on the row above and on whether
 * a sibling follows. NumberText works either on a row of the tables or on levels handed in with
 * row 0, and its third argument chooses between the full number (1) and the form relative to the
 * row above (0). The small helpers that read and write single levels are checked at the end.
 */
#include "document/editing/numbering/numbering_codes.h"

#include <gtest/gtest.h>

#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"
#include "support/route_fixture.h"

namespace torvaline::testing {
namespace {

class NumberTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    void edition(const std::string& code) { engine().session().CompanyCode = code; }
    void style(int value) { engine().systemOptions().NumberingStyle = value; }
    void rows(const std::string& source) { PutDocumentRows(engine(), ParseDocumentRows(source)); }
    // Builds a level string of five characters, one per level, with zeros behind the given levels.
    // The levels are raw character values, not digits: 3 is stored as '\x03'.
    std::string levels(std::initializer_list<int> n) {
        std::string text;
        for (const int level : n) text += static_cast<char>(level);
        text.resize(5, '\0');
        return text;
    }
    std::string text(int row, int plain = 0) { return NumberText(engine(), row, plain, {}); }
};

TEST_F(NumberTextTest, LevelsPrintByStyle) {
    struct Case {
        int style;
        std::vector<int> levels;
        std::string text;
    };
    // A zero between two set levels prints as "()", while zeros at the end print nothing. Values
    // past the end of a notation are not refused: 21 has no roman numeral here and leaves just its
    // dot, and 27 as a letter gives "{", the character after "z". Styles 0 and 6 print no number
    // at all.
    const std::vector<Case> cases = {
        {1, {1, 2, 3}, "1.2.iii."}, {2, {1, 2, 3}, "1.2.c."},      {3, {1, 2, 3}, "1.b.iii."},
        {5, {1, 2, 3}, "1.b.iii."}, {4, {1, 2, 3}, "1.2.3."},      {0, {1, 2, 3}, ""},
        {6, {1, 2, 3}, ""},         {1, {1, 0, 2}, "1.()ii."},     {1, {1, 2, 21}, "1.2.."},
        {2, {1, 2, 27}, "1.2.{."},  {4, {1, 0, 0, 4}, "1.()()4."}, {1, {3}, "3."},
        {4, {0, 0, 0}, ""},
    };
    edition("zz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style(c.style);
        std::string given;
        for (const int n : c.levels) given += static_cast<char>(n);
        given.resize(5, '\0');
        EXPECT_EQ(NumberText(engine(), 0, 1, given), c.text);
        EXPECT_EQ(NumberText(engine(), 0, 0, given), c.text) << "no relative form outside the keyed editions";
    }
}

TEST_F(NumberTextTest, BracketedEditionShowsTheFullNumberThenTheRelativeOne) {
    edition("a2");
    style(1);
    rows(R"(WP ONE | "10P" 1 2 3 | | First.
WP TWO | "10A" 1 2 4 | | Second.)");
    EXPECT_EQ(text(1, 1), "1(2)(iii)");
    // Each level shared with the row above, here 1 and 2, is replaced by one chevron, and just the
    // changed level is printed.
    EXPECT_EQ(text(2, 0), ">>(iv)");
    EXPECT_EQ(NumberText(engine(), 0, 1, levels({1, 2, 3})), "1(2)(iii)");
}

TEST_F(NumberTextTest, DeletedRowsAndHiddenEditionNumbers) {
    edition("b3");
    style(4);
    rows(R"(DP ONE | "10P" 1 0 0 | | Gone.
WP TWO | "10P" 2 0 0 | | Kept.)");
    EXPECT_EQ(text(1), ">");
    EXPECT_EQ(RowNumberText(engine(), 1, 1), ">");
    EXPECT_EQ(text(2, 1), "2.");
    // An answer of the route.
    AskSlots(engine(), {DecodeNumber3(engine().store().Write("ATP1", "B"))});
    // With that answer the numbers disappear, and so does the chevron of the deleted row.
    EXPECT_EQ(text(2, 1), "");
    EXPECT_EQ(text(1, 1), "");
}

// Rows 2 and 3 carry equal codes but print differently, because the text of a repeat depends on
// what the row above it shows.
TEST_F(NumberTextTest, ARowRepeatingTheNumberAboveShowsRunsOfChevronsOrOneBlank) {
    edition("a2");
    style(1);
    rows(R"(WP ONE | "10P" 1 2 0 0 0 | | First.
WP TWO | "10A" 1 2 0 0 0 | | Same number.
WP THREE | "10A" 1 2 0 0 0 | | Same again.)");
    // Row 1 shows "1(2)": no chevron and one bracket pair beyond the first, so one blank.
    EXPECT_EQ(text(2), " ");
    // Row 2 is itself a repeat, shown as five chevrons when looked at from below.
    EXPECT_EQ(text(3), ">>>>>");
}

TEST_F(NumberTextTest, UnknownLevelsPrintQuestionMarks) {
    edition("zz");
    style(1);
    // The run 5, 6, 7 stands for an unknown number and is recognised from the first level or from
    // the second. Printed as ordinary levels in style 1 it would be "5.6.vii.".
    EXPECT_EQ(NumberText(engine(), 0, 1, levels({5, 6, 7})), "??.??");
    EXPECT_EQ(NumberText(engine(), 0, 1, levels({1, 5, 6, 7})), "??.??");
}

TEST_F(NumberTextTest, BracketedEditionHidesAFirstSubNumberWithoutASecond) {
    edition("a2");
    style(1);
    rows(R"(WP ONE | "10P" 1 1 0 0 | | Only sub-number.
WP TWO | "10P" 2 1 0 0 | | First of two.
WP THREE | "10A" 2 2 0 0 | | Second of two.)");
    // There is no 1(2), so 1(1) prints as plain "1". The 2(1) below keeps its sub-number because
    // 2(2) follows.
    EXPECT_EQ(RowNumberText(engine(), 1, 1), "1");
    EXPECT_EQ(RowNumberText(engine(), 2, 1), "2(1)");
    EXPECT_EQ(RowNumberText(engine(), 3, 0), ">(2)");
}

TEST_F(NumberTextTest, LevelAccessorsReadZeroPastTheEnd) {
    EXPECT_EQ(NumberLevel1(std::string("\x03", 1)), 3);
    EXPECT_EQ(NumberLevel2(std::string("\x03", 1)), 0);
    EXPECT_EQ(NumberLevel7(""), 0);
    // Positions count from 1, and the character is read as unsigned, so \xFF gives 255 and not -1.
    EXPECT_EQ(CodeCharAt("\xFF", 1), 255);
    EXPECT_EQ(RomanNumeral(18), "xviii");
    EXPECT_EQ(RomanNumeral(21), "");
    // 255 is the highest level one character can hold, so 256 throws instead of wrapping round to
    // 0.
    EXPECT_THROW(LevelChar(256), NumberingOverflow);
}

}  // namespace
}  // namespace torvaline::testing
