/*
 * Tests matrix entries, which are lines made of a two-digit matrix number, a token and
 * comma-separated pairs of a store name and a condition. The engine keeps them in one list:
 * collecting sets the prefix and then adds lines, and later calls read the list back.
 * EvaluateMatrixRow goes from answers to a result, while FindMatrixEntry goes from a value to the
 * stores its pairs name. The list stays filled until mode 9 or a fresh script run empties it. Grid
 * cells, which need no list, are written and checked here as well.
 */
#include "script/commands/records/matrix_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "script/command_test_support.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

class MatrixLists : public CommandTest {
protected:
    // Collects lines under the prefix, as START MATRIX and the unrecognised lines after it do.
    void collect(const std::string& prefix, const std::vector<std::string>& lines) {
        // Mode 0 sets the prefix and mode 1 adds a line with that prefix in front, so the prefix
        // has to come first.
        AccessMatrixList(engine(), prefix, 0);
        for (const std::string& line : lines) AccessMatrixList(engine(), line, 1);
    }
    std::string row(std::int16_t matrix) { return EvaluateMatrixRow(engine(), matrix); }
};

TEST_F(MatrixLists, ListModes) {
    collect("05", {"YES,MARRIED,Yes", "NO,MARRIED,No"});
    // Mode 3 gives the count and mode 2 one entry, numbered from 1; a number outside the list
    // gives an empty text, as does the unknown mode 7. Mode 9 empties the list.
    EXPECT_EQ(AccessMatrixList(engine(), "", 3), "2");
    EXPECT_EQ(AccessMatrixList(engine(), "2", 2), "05NO,MARRIED,No");
    EXPECT_EQ(AccessMatrixList(engine(), "3", 2), "");
    EXPECT_EQ(AccessMatrixList(engine(), "0", 2), "");
    EXPECT_EQ(AccessMatrixList(engine(), "x", 7), "");
    AccessMatrixList(engine(), "", 9);
    EXPECT_EQ(AccessMatrixList(engine(), "", 3), "0");
    EXPECT_EQ(AccessMatrixList(engine(), "1", 2), "");
}

TEST_F(MatrixLists, TokenIsTheResultWhenEveryPairHolds) {
    // A dash accepts any state of its store: CHILDREN is never answered here and the row still
    // holds.
    collect("05", {"YES,MARRIED,Yes,CHILDREN,-"});
    answer("MARRIED", ">*Yes");
    EXPECT_EQ(row(5), "YES");
    answer("MARRIED", ">*No");
    EXPECT_EQ(row(5), "");
}

TEST_F(MatrixLists, StarTokenTakesTheLastAnsweredText) {
    collect("03", {"*,HOMEAD1,-", "*,HOMEAD2,-"});
    EXPECT_EQ(row(3), "");
    answer("HOMEAD1", ">*1 High St");
    EXPECT_EQ(row(3), ">*1 High St");
    answer("HOMEAD2", ">*Flat 2");
    // Both entries hold now and the later one wins, so the evaluation does not stop at the first
    // answer. The status prefix stays in the result.
    EXPECT_EQ(row(3), ">*Flat 2");
}

TEST_F(MatrixLists, AssignmentGivesItsTextNotTheToken) {
    // The pair holds when the letter answer equals the token, S here; the text after the equals
    // sign and the bracket is then the result.
    collect("04", {"S,MARITAL,=>Single"});
    answer("MARITAL", ">AS");
    EXPECT_EQ(row(4), "Single");
    answer("MARITAL", ">AM");
    EXPECT_EQ(row(4), "");
}

TEST_F(MatrixLists, OtherTokens) {
    // This token gives the answer without its status prefix, where the star token keeps it.
    collect("06", {">,NAME,-"});
    answer("NAME", ">*Ann");
    EXPECT_EQ(row(6), "Ann");

    AccessMatrixList(engine(), "", 9);
    // A dollar token gives the content of the store it names, prefix included.
    collect("07", {"$RAWNAME,X,-"});
    store("RAWNAME", ">*raw");
    EXPECT_EQ(row(7), ">*raw");

    AccessMatrixList(engine(), "", 9);
    collect("08", {"FIRST,A,x", "08NOCOMMA", "SECOND,A,x"});
    answer("A", ">*x");
    EXPECT_EQ(row(8), "FIRST");  // the entry without a comma ends the evaluation
}

TEST_F(MatrixLists, PairsReadTheCurrentInstance) {
    collect("09", {"*,GIFT,-"});
    answer("GIFT", ">*Ring", 3);
    // The instance is the sum of both numbers, 1 + 2 = 3, the one answered above.
    scripts().ScriptOffset = 1;
    engine().database().NextNumber = 2;
    EXPECT_EQ(row(9), ">*Ring");
}

TEST_F(MatrixLists, OneDigitPrefixIsNeverFound) {
    // The row number is looked up as two digits, 05 for 5, so a prefix with a blank does not
    // match.
    collect(" 5", {"YES,MARRIED,-"});
    EXPECT_EQ(row(5), "");
}

TEST_F(MatrixLists, FindEntryWritesThePairsOfTheMatchingToken) {
    collect("05", {"YES,MARRIED,>A,SPOUSE,>*", "NO,MARRIED,>B"});
    std::string value = "YES";
    // The value picks the entry by its token, and the texts go into the stores as they stand. The
    // entry for NO leaves MARRIED alone.
    EXPECT_EQ(FindMatrixEntry(engine(), 5, value), "");
    EXPECT_EQ(stored("MARRIED"), ">A");
    EXPECT_EQ(stored("SPOUSE"), ">*");
}

TEST_F(MatrixLists, FindEntryAssignmentReplacesTheValue) {
    collect("04", {"S,MARITAL,=>Single"});
    // Passed by reference: the search text goes in and the assigned text comes out, and the store
    // receives it as a letter answer.
    std::string value = "S";
    FindMatrixEntry(engine(), 4, value);
    EXPECT_EQ(value, "Single");
    EXPECT_EQ(stored("MARITAL"), ">ASingle");
}

TEST_F(MatrixLists, FindEntryStarTokenWritesTheValueAsALetterAnswer) {
    collect("02", {"*,CODE,-"});
    std::string value = "X7";
    FindMatrixEntry(engine(), 2, value);
    EXPECT_EQ(stored("CODE"), ">AX7");
}

TEST_F(MatrixLists, WriteMatrixCellSetsOneGridCell) {
    // The first digit after the dot is the row and the last two are the column, so 105 is cell 1,5
    // and 111 is cell 1,11. Writing a cell again replaces its text in place.
    WriteMatrixCell(engine(), "GRID.105", "x");
    EXPECT_EQ(answerOf("GRID"), "*>[1,5=x]");
    WriteMatrixCell(engine(), "GRID.203", "y");
    WriteMatrixCell(engine(), "GRID.105", "z");
    EXPECT_EQ(answerOf("GRID"), "*>[1,5=z][2,3=y]");

    engine().database().NextNumber = 2;
    scripts().ScriptOffset = 5;  // not added for grid cells
    WriteMatrixCell(engine(), "_GRD.111", "q");
    EXPECT_EQ(answerOf("_GRD", 2), "*>[1,11=q]");
}

TEST(SetCellInList, KeysAreWholeCells) {
    std::string list = ">*[1,1=A]";
    SetCellInList(list, 2, 1, "x");
    EXPECT_EQ(list, ">*[1,1=A][2,1=x]");
    // An empty text keeps the cell with nothing in it; it does not remove the cell.
    SetCellInList(list, 1, 1, "");
    EXPECT_EQ(list, ">*[1,1=][2,1=x]");
    // Looking for 1,1 without its opening bracket would hit the end of 11,1 and change the wrong
    // cell.
    std::string other = "*>[11,1=A]";
    SetCellInList(other, 1, 1, "B");
    EXPECT_EQ(other, "*>[11,1=A][1,1=B]");
}

class MatrixScripts : public ScriptTest {};

TEST_F(MatrixScripts, LinesCollectedByAScriptAreReadUntilTheNextFreshRun) {
    // START MATRIX is given a single digit and row 5 is still found, so the statement itself makes
    // the number two digits long.
    writeScripts({{"MATRIX", "START MATRIX 5><YES,MARRIED,Yes><NO,MARRIED,No><END MATRIX"}, {"OTHER", "ZERO COUNTER"}});
    store(StoreCellName("MARRIED", 0), ">*No");
    run("MATRIX");
    EXPECT_EQ(AccessMatrixList(engine(), "", 3), "2");
    EXPECT_EQ(EvaluateMatrixRow(engine(), 5), "NO");
    EXPECT_TRUE(ui().shown.empty());
    // This script has no matrix statement; starting it is enough to empty the list.
    run("OTHER");
    EXPECT_EQ(AccessMatrixList(engine(), "", 3), "0");
    EXPECT_EQ(EvaluateMatrixRow(engine(), 5), "");
}

}  // namespace
}  // namespace torvaline::testing
