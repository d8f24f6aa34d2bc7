// The record-array commands: the walk, the sort, the named copies, the field values carried
// into the store and the session values, the joined continuation fields and the mapping
// the answer store reads.
#include "script/commands/records/actiondata_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "explorer/explorer_state.h"
#include "explorer/file_explorer.h"
#include "foundation/config/file_details.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"

namespace torvaline::testing {
namespace {

class ActionDataCommandsTest : public CommandTest {
protected:
    RecordArray& records() { return engine().database().records; }
    // A field row with its table, name and the values of records 1, 2, ...
    void field(int row, const std::string& name, const std::vector<std::string>& values = {},
               const std::string& mapping = {}) {
        (void)records().actionData.set(row, TableAt, "T");
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, DataSourceAt, mapping);
        // Index 0 goes into FirstRecordColumn, which is record 1; an empty string in the list
        // still uses up a record.
        for (std::size_t k = 0; k < values.size(); ++k)
            (void)records().actionData.set(row, FirstRecordColumn + static_cast<int>(k), values[k]);
        // The count only grows: after a field with three values, one with a single value leaves it
        // at 3, and a field without values does not touch it. A test that needs a lower count must
        // clear the array first.
        records().ListRowCount = std::max<int>(records().ListRowCount, static_cast<int>(values.size()));
    }
    // Records are numbered from 1, so record 1 is FirstRecordColumn.
    std::string value(int row, int record) { return records().field(row, FirstRecordColumn - 1 + record); }
    // The values of a field row in records 1 to the record count, joined by "|".
    std::string column(int row) {
        std::string joined;
        // The loop follows ListRowCount and not the filled cells, so an empty record shows up as
        // an empty piece between two bars.
        for (int k = 1; k <= records().ListRowCount; ++k) joined += (k > 1 ? "|" : "") + value(row, k);
        return joined;
    }
};

TEST_F(ActionDataCommandsTest, TheWalkStopsOneBeyondTheLastFilledRecord) {
    field(1, "NAME", {"Smith", "Jones"});
    run("FIRST ACTIONDATA RECORD");
    run("NEXT ACTIONDATA RECORD");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(records().CurrentRecord, FirstRecordColumn + 1);
    // There is no third record, so the step reports FAILED, yet the position has still moved on to
    // the empty column after Jones.
    run("NEXT ACTIONDATA RECORD");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(records().CurrentRecord, FirstRecordColumn + 2);
    run("FIRST ACTIONDATA RECORD");
    EXPECT_EQ(records().CurrentRecord, FirstRecordColumn);
    // The number is stored as given, in the same terms as FirstRecordColumn: it is a column and
    // not a record number.
    run("SET ACTIONDATA RECORD 7");
    EXPECT_EQ(records().CurrentRecord, 7);
    run("SET NUMREAD 12");
    EXPECT_EQ(records().ListRowCount, 12);
    // 99999 is above 32767, and the result is 0, not the earlier 12 and not a cut-off number.
    run("SET NUMREAD 99999");
    EXPECT_EQ(records().ListRowCount, 0) << "out of the 16-bit range";
}

TEST_F(ActionDataCommandsTest, SortOrdersByKeyThenRecordNumberAsText) {
    struct Case {
        std::vector<std::string> keys;
        std::string statement;
        std::string order;  // the original record numbers, in their new order
    };
    // Only ASC in capitals sorts upwards; "asc" gives the same order as DESC. VALUE puts 9 before
    // 10, while TEXT puts "10" before "9". The dates are compared as dates: 01/02/2019 is record 2
    // and comes first, although as text 01/01/2020 would.
    const std::vector<Case> cases = {
        {{"b", "A", "a"}, "SORT ACTIONDATA 2,TEXT,ASC", "2|3|1"},
        {{"b", "A", "a"}, "SORT ACTIONDATA 2,TEXT,DESC", "1|3|2"},
        {{"b", "A", "a"}, "SORT ACTIONDATA 2,TEXT,asc", "1|3|2"},
        {{"10", "9"}, "SORT ACTIONDATA 2,VALUE,ASC", "2|1"},
        {{"10", "9"}, "SORT ACTIONDATA 2,TEXT,ASC", "1|2"},
        {{"ab", "a"}, "SORT ACTIONDATA 2,TEXT,ASC", "2|1"},
        {{"02/01/2020 10:00:00", "01/02/2019 09:00:00", "01/01/2020 11:00:00"},
         "SORT ACTIONDATA 2,DD/MM/YYYY HH:MM:SS,ASC",
         "2|3|1"},
    };
    for (const Case& c : cases) {
        // field() never lowers the record count, so without clearing, the third record of one case
        // would still be there in the two-key cases.
        engine().database().ClearActionData();
        std::vector<std::string> numbers;
        for (std::size_t k = 1; k <= c.keys.size(); ++k) numbers.push_back(std::to_string(k));
        // Row 1 holds each record's number. Sorting moves whole records, so afterwards this row
        // spells out the new order.
        field(1, "N", numbers);
        field(2, "KEY", c.keys);
        run(c.statement);
        EXPECT_EQ(column(1), c.order) << c.statement;
    }
    // Equal keys go by the record numbers compared as texts: 10 before 2.
    engine().database().ClearActionData();
    // All ten keys are equal, which leaves the order to the tie rule alone; ten records are the
    // fewest where text and number order differ.
    std::vector<std::string> numbers, keys(10, "x");
    for (int k = 1; k <= 10; ++k) numbers.push_back(std::to_string(k));
    field(1, "N", numbers);
    field(2, "KEY", keys);
    run("SORT ACTIONDATA 2,TEXT,ASC");
    EXPECT_EQ(column(1), "1|10|2|3|4|5|6|7|8|9");
}

TEST_F(ActionDataCommandsTest, SortErrorsLeaveTheRecords) {
    field(1, "KEY", {"b", "a"});
    for (const auto& [statement, message] : std::vector<std::pair<std::string, std::string>>{
             {"SORT ACTIONDATA 1", "Missing type parameter in SORT ACTIONDATA"},
             {"SORT ACTIONDATA 1,TEXT", "Missing direction parameter in SORT ACTIONDATA"},
             {"SORT ACTIONDATA 1,NUMBER,ASC", "Unknown sort type in SORT ACTIONDATA"}}) {
        // Boxes pile up in shown, so it is emptied to compare the message of this statement alone.
        ui().shown.clear();
        run(statement);
        EXPECT_EQ(boxes(), "Script Error: " + message + "\n") << statement;
        EXPECT_EQ(column(1), "b|a");
    }
}

TEST_F(ActionDataCommandsTest, CachedCopiesComeBackWholeAndAnUnknownNameEmpties) {
    field(1, "NAME", {"Smith", "Jones", "Brown"});
    (void)records().actionData.set(1, StartPositionColumn, "12");
    run("CACHE ACTIONDATA first");
    // The array is cleared and given another value, so the first copy can only come back from the
    // cache.
    engine().database().ClearActionData();
    field(1, "NAME", {"Other"});
    run("CACHE ACTIONDATA second");
    run("UNCACHE ACTIONDATA first");
    EXPECT_EQ(column(1), "Smith|Jones|Brown");
    EXPECT_EQ(records().ListRowCount, 3) << "the number of records, not the last column";
    EXPECT_EQ(records().field(1, StartPositionColumn), "12") << "column 2056 too";
    EXPECT_EQ(records().TableCount, 1);
    // This reads the named copy directly, one entry for each record.
    EXPECT_EQ(ReadCachedRecordField(engine(), "first", "NAME"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
    run("UNCACHE ACTIONDATA second");
    EXPECT_EQ(column(1), "Other");
    // A name that was never cached does not leave the current records standing: both the field
    // rows and the count are emptied.
    run("UNCACHE ACTIONDATA never");
    EXPECT_EQ(records().field(1, FieldNameAt), "");
    EXPECT_EQ(records().ListRowCount, 0);
}

TEST_F(ActionDataCommandsTest, ClearEmptiesAnEnlargedArray) {
    // The array is widened so that column 2500 exists; CLEAR has to reach the added columns as
    // well.
    engine().database().RedimActionData(3000);
    (void)records().actionData.set(1, 2500, "kept?");
    run("CLEAR");
    EXPECT_EQ(records().field(1, 2500), "");
}

TEST_F(ActionDataCommandsTest, ActionDataToStoreInEitherOrderAndIntoSessionValues) {
    field(1, "SURNAME", {"Smith"});
    field(2, "FORENAME", {"John"});
    field(3, "QUOTED", {"say \"hi\""});
    run("ACTIONDATA2STORE SURNAME,CLSURN");
    EXPECT_EQ(answerOf("CLSURN"), ">*Smith");
    // The store key may stand first: the side that names a field of the array is taken as the
    // source.
    run("ACTIONDATA2STORE CLFORE,FORENAME");
    EXPECT_EQ(answerOf("CLFORE"), ">*John") << "the swapped order";
    // Fields joined with + are written in the order given, with one space between them: John, then
    // Smith.
    run("ACTIONDATA2STORE FORENAME+SURNAME,CLFULL");
    EXPECT_EQ(answerOf("CLFULL"), ">*John Smith");
    // From here on the answers go to instance 2 of the store key, while the value still comes from
    // record 1 in the session value statements below.
    scripts().ScriptOffset = 2;
    run("ACTIONDATA2STORE SURNAME,CLSURN");
    EXPECT_EQ(answerOf("CLSURN", 2), ">*Smith") << "the script's instance";
    // Session values lose the double quotes and carry no >* prefix, unlike the answers above.
    run("ACTIONDATA2STORE QUOTED,-SAID");
    EXPECT_EQ(sessionValue("-SAID"), "say hi");
    // The digits of KSTORE07 select the row of the session table directly, here row 7.
    run("ACTIONDATA2STORE QUOTED,KSTORE07");
    EXPECT_EQ(engine().store().sessionValues().SessionTable()[7].value, "say hi");
    run("ACTIONDATA2STORE SURNAME,Originator");
    EXPECT_EQ(engine().sessions().Originator, "Smith");
    // The user id is turned into capitals, John to JOHN; the originator before it keeps its case.
    run("ACTIONDATA2STORE FORENAME,UserID");
    EXPECT_EQ(engine().session().UserId, "JOHN");
}

TEST_F(ActionDataCommandsTest, ActionDataToStoreWhereFindsTheRecordOrTakesAnOutstandingKey) {
    field(1, "ID", {"A1", "B2"});
    field(2, "NAME", {"Smith", "Jones"});
    // B2 is found in record 2 of ID, so NAME is taken from record 2 as well.
    run("ACTIONDATA2STORE NAME,CLNAME WHERE ID = B2");
    EXPECT_EQ(answerOf("CLNAME"), ">*Jones");
    // A key in this outstanding form is not looked up among the records; it is itself written as
    // the answer.
    run("ACTIONDATA2STORE NAME,CLNAME WHERE ID = ?.......?");
    EXPECT_EQ(answerOf("CLNAME"), ">*?.......?");
    // When no record matches, the answer is overwritten with the bare prefix, so Jones from the
    // first statement does not survive.
    run("ACTIONDATA2STORE NAME,CLNAME WHERE ID = C3");
    EXPECT_EQ(answerOf("CLNAME"), ">*");
}

TEST_F(ActionDataCommandsTest, AFullSessionTableWritesNothingAndFails) {
    field(1, "NAME", {"Smith"});
    // A reference, so that the names below go into the live table; a copy would leave it with free
    // rows.
    auto& table = engine().store().sessionValues().EditSessionTable();
    // Every named row gets a name of its own, none equal to -NEWNAME, so the statement finds
    // neither its value nor a free row.
    for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
        table[static_cast<std::size_t>(row)].name = "-F" + std::to_string(row);
    run("ACTIONDATA2STORE NAME,-NEWNAME");
    EXPECT_EQ(boxes(), "Error: Interview store limit exceeded\n");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(sessionValue("-NEWNAME"), "");
}

TEST_F(ActionDataCommandsTest, PopActionDataTakesALiteralOrAStoreValue) {
    // Only the field's name is set up; the statement has to fill record 1 itself.
    field(1, "CODE");
    answer("CLCODE", ">*X9");
    run("POP ACTIONDATA CODE,\"ABC\"");
    EXPECT_EQ(value(1, 1), "ABC");
    run("POP ACTIONDATA CODE,CLCODE");
    EXPECT_EQ(value(1, 1), ">*X9") << "with its status prefix";
}

TEST_F(ActionDataCommandsTest, ConcatNextJoinsTheContinuationRows) {
    field(1, "ID", {"7"});
    // NEXT3 makes the three rows after this one its continuation. They are joined into the first
    // of them, row 3, each trimmed and followed by a space: "12 ", "High Street ", "Leeds ".
    field(2, "ADDRESS", {""}, "NEXT3");
    field(3, "HOUSE", {" 12 "});
    field(4, "STREET", {"High Street"});
    field(5, "TOWN", {"Leeds"});
    // NEXT1 covers row 7 alone. The value "kept" in this row is not part of the join, and x still
    // gets its trailing space.
    field(6, "AFTER", {"kept"}, "NEXT1");
    field(7, "NEXTROW", {"x"});
    run("CONCAT_NEXT");
    EXPECT_EQ(value(3, 1), "12 High Street Leeds ");
    EXPECT_EQ(records().field(4, DataSourceAt), "");
    EXPECT_EQ(records().field(5, DataSourceAt), "");
    EXPECT_EQ(value(7, 1), "x ");
}

TEST_F(ActionDataCommandsTest, FileSuffixKeepsTheNameLength) {
    // The suffix is written over the characters after the dot without changing the length: pdf
    // over docx leaves the x, and html is cut to htm. A name without a dot stays as it is.
    for (const auto& [name, suffix, result] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"will.doc", "pdf", "will.pdf"},
                                                                        {"will.docx", "pdf", "will.pdfx"},
                                                                        {"will.doc", "html", "will.htm"},
                                                                        {"noname", "pdf", "noname"}}) {
        (void)records().actionData.set(2, FirstRecordColumn, name);
        run("SET FILE SUFFIX " + suffix);
        EXPECT_EQ(value(2, 1), result) << name << " " << suffix;
    }
}

TEST_F(ActionDataCommandsTest, AddToAndRotateAndTheTracker) {
    field(1, "KEY", {"K1"});
    // ADDTO finds this row through the first item of its mapping, CLCNT, not through its name
    // COUNT; 4 plus 3 gives 7.
    field(2, "COUNT", {"4"}, "CLCNT,1,a");
    field(3, "ACTION", {"Call back"});
    field(4, "NOTE", {"Tuesday"});
    run("ADDTO CLCNT,3");
    EXPECT_EQ(value(2, 1), "7");
    // The first field's value is also put into the search data, so the changed record can be found
    // by its key.
    EXPECT_EQ(records().searchdata[1][SearchValueAt], "K1");
    run("POP TRACKER INFO");
    EXPECT_EQ(engine().explorer().State.TrackerAction, "Call back");
    EXPECT_EQ(engine().explorer().State.TrackerComments, "Tuesday");
    EXPECT_EQ(engine().explorer().control("Action").text, "Call back") << "the tracker's boxes show the record";
    EXPECT_EQ(engine().explorer().control("Comments").text, "Tuesday");
    // Rows 1 and 2 each move down by one and row 1 is left empty. Row 3 receives the 7 and loses
    // "Call back"; row 4 is outside the move.
    run("ROTATE 2");
    EXPECT_EQ(value(2, 1), "K1");
    EXPECT_EQ(value(3, 1), "7");
    EXPECT_EQ(value(4, 1), "Tuesday") << "rows beyond n + 1 stay";
    EXPECT_EQ(value(1, 1), "");
    run("ROTATE 120");
    EXPECT_EQ(outcome(), "FAILED");
}

TEST_F(ActionDataCommandsTest, LiveDataGoesIntoTheRecordOfTheInstance) {
    field(1, "CLIENT");
    // The file details are lines of the form name=value. The status prefix >* and the trailing
    // blank of ClientName are removed on the way to the record.
    engine().fileDetails().NextFileDetails = "FileType=wq\r\nClientName=>*Smith \r\n";
    run("LIVEDATA2ACTIONDATA ClientName,CLIENT");
    EXPECT_EQ(value(1, 1), "Smith");
    EXPECT_EQ(records().field(1, DataSourceAt), "") << "instance 0 never writes the mapping column";
    // Instance 3 writes record 3, whereas instance 0 above wrote record 1.
    scripts().ScriptOffset = 3;
    run("LIVEDATA2ACTIONDATA FileType,CLIENT");
    EXPECT_EQ(value(1, 3), "wq");
}

TEST_F(ActionDataCommandsTest, PopulateUsersSkipsInactiveRecordsAndBlanksUnsetPasswords) {
    field(1, "LOGIN", {"ann", "bob", "cy"});
    field(2, "LEVEL", {"9", "5", "1"});
    // A password starting with ? counts as not set and becomes empty in the user table.
    field(3, "PASSWORD", {"?none", "secret", "x"});
    // The flag is read from row 5, so row 4 is left out here. Record 3 has 0 and is skipped
    // without leaving a gap: the third entry goes to the next record.
    field(5, "ACTIVE", {"1", "1", "0"});
    run("POPULATE USERS");
    // The first index is the column, 0 for the login and 2 for the password, and the second is the
    // user, counted from 0.
    const auto& table = engine().sessions().UserTable;
    EXPECT_EQ(table[0][0], "ann");
    EXPECT_EQ(table[2][0], "");
    EXPECT_EQ(table[0][1], "bob");
    EXPECT_EQ(table[2][1], "secret");
    EXPECT_EQ(table[0][2], "") << "the next entry is record 4, empty";
    EXPECT_TRUE(scripts().RecordCache.PasswordsPresent);
}

TEST_F(ActionDataCommandsTest, MappedFieldValuesTranslateThroughTheirPairs) {
    field(1, "NAME", {"Smith"}, "CLNAME");
    // After the store key come pairs of answer and record value: A for M, B for F. The record
    // holds M, so the answer read is A.
    field(2, "SEX", {"M"}, "CLSEX,A,M,B,F");
    // An empty value whose mapping has an N/A pair is read as >B, not as the pair's y.
    field(3, "NOTE", {""}, "CLNOTE,x,*,y,N/A");
    // The * pair accepts any text and passes the value itself on with the >* prefix, so neither x
    // nor z appears.
    field(4, "PLAIN", {"text"}, "CLPLAIN,x,*,y,z");
    // The trailing blank in the requested key is ignored.
    EXPECT_EQ(ReadMappedFieldValue(engine(), "CLNAME "), ">*Smith");
    EXPECT_EQ(ReadMappedFieldValue(engine(), "CLSEX"), "A");
    EXPECT_EQ(ReadMappedFieldValue(engine(), "CLNOTE"), ">B");
    EXPECT_EQ(ReadMappedFieldValue(engine(), "CLPLAIN"), ">*text");
    EXPECT_EQ(ReadMappedFieldValue(engine(), "UNKNOWN"), "");
}

TEST_F(ActionDataCommandsTest, DatesAndFieldsByName) {
    // Record 3 is empty on purpose: records 1 and 2 before it are converted to year-month-day, and
    // record 4 after it is not reached.
    field(1, "DOB", {"25/12/2020", "01/02/2003", "", "05/05/2005"});
    (void)records().actionData.set(1, FieldTypeAt, "DATE/TIME");
    ConvertActionDataDates(engine());
    EXPECT_EQ(value(1, 1), "2020-12-25");
    EXPECT_EQ(value(1, 2), "2003-02-01");
    EXPECT_EQ(value(1, 4), "05/05/2005") << "the conversion stops at the first empty value";
    SetActionDataFieldByName(engine(), 2, "DOB", "x");
    // No field is called NONE, so this call has no row to write to, and record 2 of DOB keeps the
    // x.
    SetActionDataFieldByName(engine(), 2, "NONE", "y");
    EXPECT_EQ(value(1, 2), "x");
}

}  // namespace
}  // namespace torvaline::testing
