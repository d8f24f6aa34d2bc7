/*
 * Runs the SET, KILL, CLEAR and POP statements that define fields and searches, and checks the
 * record array they fill. Each accepted SET FIELD writes the row after TableCount and copies the
 * current database and table into it, so those two must be set first. SET SEARCH fills a list of
 * its own, counted by SearchCount. A refused statement shows a Script Error and adds no row or
 * search.
 */
#include "database/records/definition_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class DefinitionCommands : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        run("SET DATABASE zzdata");
        run("SET TABLE Clients");
    }
    RecordArray& records() { return engine().database().records; }
    std::string cell(int row, int column) { return records().field(row, column); }
};

TEST_F(DefinitionCommands, AFieldWithAStartPositionFillsOneRow) {
    // The parts in order are the field name, the start position after the comma, the type in
    // brackets and, after the "=", the data source, which is kept whole with its commas.
    run("SET FIELD Surname,31 (40) = SURNAME,A,*");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(records().TableCount, 1);
    EXPECT_EQ(cell(1, DbNameAt), "zzdata");
    EXPECT_EQ(cell(1, TableAt), "Clients");
    EXPECT_EQ(cell(1, FieldNameAt), "Surname");
    EXPECT_EQ(cell(1, FieldTypeAt), "40");
    EXPECT_EQ(cell(1, DataSourceAt), "SURNAME,A,*");
    EXPECT_EQ(cell(1, StartPositionColumn), "31");
}

TEST_F(DefinitionCommands, IndexFieldsCarryTheirMarkerAndDatesKeepTheirData) {
    // The index marker becomes part of the stored name, INDEXRef. With no position given, the
    // start position is stored as "0".
    run("SET INDEX FIELD Ref (LONG) = WILLNO,A,*");
    // A DATE/TIME field may leave its data source empty. The same gap after a TIMESTAMP is
    // refused, as the table of bad fields below shows.
    run("SET FIELD filedate (DATE/TIME) = ");
    run("SET FIELD Flag (YES/NO) = FLAG");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(cell(1, FieldNameAt), "INDEXRef");
    EXPECT_EQ(cell(1, StartPositionColumn), "0");
    EXPECT_EQ(cell(2, DataSourceAt), "");
    EXPECT_EQ(cell(3, DataSourceAt), "FLAG");
}

struct BadField {
    const char* statement;
    const char* message;
};

// Joins the fixture, with its database and table set, to one statement and message at a time. A
// further bad statement needs only another row in the list below.
class BadFieldDefinitions : public DefinitionCommands, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldDefinitions, AreRefusedWithTheirMessageAndWriteNothing) {
    run(GetParam().statement);
    EXPECT_EQ(records().TableCount, 0);
    EXPECT_EQ(cell(1, FieldNameAt), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_EQ(ui().shown[0].prompt, GetParam().message);
}

// The messages are compared whole, line ends included: the one for a missing type in brackets has
// a bare \r after the table name and \r\n before the statement.
INSTANTIATE_TEST_SUITE_P(
    Messages, BadFieldDefinitions,
    ::testing::Values(BadField{"SET FIELD Surname", "Missing Field Type in \r\nSET FIELD Surname"},
                      BadField{"SET FIELD Surname 40 = SURNAME,A,*",
                               "Table: Clients\rBad or Missing Field Type in \r\nSET FIELD Surname 40 = SURNAME,A,*"},
                      BadField{"SET FIELD Surname (0) = SURNAME,A,*",
                               "Invalid Field Type '0' in \r\nSET FIELD Surname (0) = SURNAME,A,*"},
                      BadField{"SET FIELD Surname (40) SURNAME,A,*",
                               "Missing Field/Data Separator in \r\nSET FIELD Surname (40) SURNAME,A,*"},
                      BadField{"SET FIELD Surname (40) = SURNAME",
                               "Missing Torvaline Translation Definition in \r\nSET FIELD Surname (40) = SURNAME"},
                      BadField{"SET FIELD Surname (40) = SURNAMES1,A,*",
                               "Bad Torvaline Store Name in \r\nSET FIELD Surname (40) = SURNAMES1,A,*"},
                      BadField{"SET FIELD Stamp (TIMESTAMP) = ",
                               "Missing Torvaline Translation Definition in \r\nSET FIELD Stamp (TIMESTAMP) = "}));

TEST_F(DefinitionCommands, AFieldNeedsATableAndADatabase) {
    // The table is missing first, with the database still set. Then the table is put back and the
    // database cleared, so that each message is caused by one gap alone.
    engine().database().records.CurrentTable.clear();
    run("SET FIELD Surname (40) = SURNAME,A,*");
    engine().database().records.CurrentTable = "Clients";
    engine().database().settings.DbName.clear();
    run("SET FIELD Surname (40) = SURNAME,A,*");
    EXPECT_EQ(boxes(),
              "Script Error: No Table Set for field in \r\nSET FIELD Surname (40) = SURNAME,A,*\n"
              "Script Error: No Database Set for field in \r\nSET FIELD Surname (40) = SURNAME,A,*\n");
    EXPECT_EQ(records().TableCount, 0);
}

TEST_F(DefinitionCommands, AQuotedLiteralStoreMayBeLong) {
    // The unquoted store name SURNAMES1 is refused above, yet this longer text passes because it
    // is a quoted literal.
    run("SET FIELD Kind (10) = \"A long literal\",A,*");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(records().TableCount, 1);
}

TEST_F(DefinitionCommands, The121stFieldIsRefused) {
    for (int i = 1; i <= 120; ++i) run("SET FIELD F" + std::to_string(i) + " (10) = NAME,A,*");
    EXPECT_EQ(boxes(), "");
    run("SET FIELD F121 (10) = NAME,A,*");
    // The count stays at 120 and row 120 keeps its own field, so the refused statement has neither
    // moved the count nor written over the last row.
    EXPECT_EQ(records().TableCount, 120);
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Subscript out of range"));
    EXPECT_EQ(cell(120, FieldNameAt), "F120");
}

TEST_F(DefinitionCommands, AKeptBlockSurvivesClear) {
    for (int i = 1; i <= 20; ++i) run("SET FIELD K" + std::to_string(i) + " (10) = NAME,A,*");
    (void)records().actionData.set(3, FirstRecordColumn, "kept value");
    // Marks row 21 as the first that CLEAR may empty, which keeps rows 1 to 20. The table count of
    // 20 then makes the next field land in row 21.
    run("SET BASE 21");
    run("SET TABLECOUNT 20");
    run("SET FIELD Extra (10) = NAME,A,*");
    EXPECT_EQ(cell(21, FieldNameAt), "Extra");
    run("SET PROGRAM WILLS");
    run("CLEAR");
    EXPECT_EQ(engine().database().settings.DbProgramName, "");
    EXPECT_EQ(cell(21, FieldNameAt), "");
    EXPECT_EQ(cell(20, FieldNameAt), "K20");
    EXPECT_EQ(cell(3, FirstRecordColumn), "kept value");
    EXPECT_EQ(engine().database().settings.DbName, "");
    // The next definition goes straight after the kept block, where the statements begin.
    EXPECT_EQ(records().TableCount, 20);
    // CLEAR has emptied the database name, so database and table are set again before a field can
    // be defined.
    run("SET DATABASE zzdata");
    run("SET TABLE T");
    run("SET FIELD Again (10) = NAME,A,*");
    EXPECT_EQ(cell(21, FieldNameAt), "Again");
}

TEST_F(DefinitionCommands, BaseAndTableCountReadTheLeadingNumberRounded) {
    run("SET BASE abc");
    // Text without a leading number counts as 0 and is accepted without a box.
    EXPECT_EQ(records().BaseRow, 0);
    run("SET BASE 3.6");
    EXPECT_EQ(records().BaseRow, 4);
    run("SET BASE 40000");
    // 40000 is refused and leaves the 4 reached by rounding 3.6.
    EXPECT_EQ(records().BaseRow, 4);
    run("SET TABLECOUNT 99999");
    EXPECT_EQ(boxes(), "Script Error: Could not set BASE\nScript Error: Could not set TABLECOUNT\n");
}

TEST_F(DefinitionCommands, KillDefinitionsKeepsRecordValues) {
    run("SET FIELD Surname (40) = SURNAME,A,*");
    (void)records().actionData.set(1, FirstRecordColumn, "Smith");
    run("KILL DEFINITIONS");
    run("SET FIELD Forename (40) = FORENAME,A,*");
    EXPECT_EQ(cell(1, FieldNameAt), "Forename");
    // The new field takes over row 1, whose record value outlives the definition: Smith, loaded as
    // a surname, now stands under Forename.
    EXPECT_EQ(cell(1, FirstRecordColumn), "Smith");
}

TEST_F(DefinitionCommands, SearchTypesTurnNotAndGtrIntoOperators) {
    run("SET SEARCH Ref,WILLNO,NOT");
    run("SET SEARCH Ref,WILLNO,NOTAND,x");
    run("SET SEARCH Ref,WILLNO,GTRAND");
    const Searchdata& s = records().searchdata;
    // NOT becomes "<>" and GTR becomes ">", while a joining AND stays on the end: NOTAND gives
    // "<>AND". When no fourth part is given, the extra value is "0".
    EXPECT_EQ(s[1][SearchTypeAt], "<>");
    EXPECT_EQ(s[2][SearchTypeAt], "<>AND");
    EXPECT_EQ(s[2][SearchExtraAt], "x");
    EXPECT_EQ(s[3][SearchTypeAt], ">AND");
    EXPECT_EQ(s[3][SearchExtraAt], "0");
    EXPECT_EQ(records().SearchCount, 3);
}

TEST_F(DefinitionCommands, BadSearchesAreRefused) {
    // The space in "Client Ref" is enough for the field name to be refused as missing.
    run("SET SEARCH Client Ref,WILLNO,=");
    run("SET SEARCH Ref");
    run("SET SORT asc");
    EXPECT_EQ(boxes(),
              "Script Error: Missing 'Search Field Name' in Script\r\nScript Line: SET SEARCH Client "
              "Ref,WILLNO,=\r\nPlease check definition\n"
              "Script Error: Missing 'Search Source Variable' in Script\r\nScript Line: SET SEARCH Ref\r\nPlease check "
              "definition\n"
              "Script Error: Unknown Sort type:asc\r\nSort Type MUST be ASC or DESC\n");
    EXPECT_EQ(records().SearchCount, 0);
}

// POP SEARCH fills the search value from the loaded record by looking up the field name. Rows 1
// and 2 are both called Ref, and the value of row 2 is the one used.
TEST_F(DefinitionCommands, PopSearchTakesTheLaterOfTwoFieldsOfTheName) {
    run("SET FIELD Ref (10) = A,A,*");
    run("SET FIELD Ref (10) = B,A,*");
    (void)records().actionData.set(1, FirstRecordColumn, "first");
    (void)records().actionData.set(2, FirstRecordColumn, "second");
    run("SET SEARCH Ref,A,=");
    run("POP SEARCH");
    EXPECT_EQ(records().searchdata[1][SearchValueAt], "second");
}

}  // namespace
}  // namespace torvaline::testing
