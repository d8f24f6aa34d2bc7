// Values carried between the store and the current record, record tests, the key/value
// list and the texts collected for the exception record, the short list and PDF overlays.
#include "script/commands/records/record_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_access.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

// Fills one or two records of a field row, runs statements that move values between them and the
// store, and checks both sides.
class RecordExchangeTest : public CommandTest {
protected:
    RecordArray& records() { return engine().database().records; }
    // Writes both record columns, so leaving out record2 empties that record.
    void field(int row, const std::string& name, const std::string& record1, const std::string& record2 = {}) {
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, FirstRecordColumn, record1);
        (void)records().actionData.set(row, FirstRecordColumn + 1, record2);
    }
    std::string value(int row, int column = FirstRecordColumn) { return records().field(row, column); }
};

TEST_F(RecordExchangeTest, StoreToActionDataWritesTheCurrentOrTheOffsetRecord) {
    field(1, "SURNAME", "");
    answer("SURNAME", ">*Smith ");
    // CurrentRecord holds a column, not a record number: this is record 2. The prefix and the
    // trailing blank of the answer are dropped on the way.
    records().CurrentRecord = FirstRecordColumn + 1;
    run("STORE2ACTIONDATA SURNAME,SURNAME");
    EXPECT_EQ(value(1, FirstRecordColumn + 1), "Smith");
    // Offset 3 chooses both sides: instance 3 of the store is read and record 3, at
    // FirstRecordColumn + 2, is written.
    scripts().ScriptOffset = 3;
    answer("SURNAME", ">*Jones", 3);
    run("STORE2ACTIONDATA OFFSET SURNAME,SURNAME");
    EXPECT_EQ(value(1, FirstRecordColumn + 2), "Jones") << "record ScriptOffset, not the current one";
}

TEST_F(RecordExchangeTest, CompareActionDataWithStoresAndLiterals) {
    field(1, "NAME", "Smith");
    field(2, "EMPTY", "");
    answer("NAME", ">*Smith");
    answer("OTHER", ">*Jones");
    answer("BLANK", "?........?");
    // The part after the comma is a store name unless it is quoted, so "NAME" in quotes is
    // compared as a word and fails. The question-mark text in BLANK counts as equal to an empty
    // field, and a missing comma fails.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"COMPARE ACTIONDATA NAME,NAME", "SUCCESS"},      {"COMPARE ACTIONDATA NAME,OTHER", "FAILED"},
        {"COMPARE ACTIONDATA NAME,\"Smith\"", "SUCCESS"}, {"COMPARE ACTIONDATA NAME,\"NAME\"", "FAILED"},
        {"COMPARE ACTIONDATA EMPTY,BLANK", "SUCCESS"},    {"COMPARE ACTIONDATA NAME", "FAILED"},
    };
    for (const auto& [statement, result] : cases) {
        run(statement);
        EXPECT_EQ(outcome(), result) << statement;
    }
}

TEST_F(RecordExchangeTest, ProveDataPopSwitchAndRelease) {
    field(1, "A", "x", "x");
    field(2, "B", "0");
    field(3, "C", "");
    field(4, "D", "12", "13");
    // Passes when the two records of the field agree, as x and x do, and fails for 12 and 13.
    run("PROVE DATA A");
    EXPECT_EQ(scripts().ScriptFailedFlag, 0);
    run("PROVE DATA D");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);

    run("POP SWITCH SW");
    EXPECT_EQ(stored("SW"), "A");
    (void)records().actionData.set(4, FirstRecordColumn, "0");
    // With D at 0 nothing is popped, and the store keeps its old text and is not emptied.
    store("SW2", ">*kept");
    run("POP SWITCH SW2");
    EXPECT_EQ(stored("SW2"), ">*kept");

    field(5, "IDX", "1111");
    // Sets the second character to 0. Position 9 lies beyond the four characters and changes
    // nothing, without a box; the one box counted below comes from the unknown field.
    run("RELEASE IDX,2");
    EXPECT_EQ(value(5), "1011");
    run("RELEASE IDX,9");
    EXPECT_EQ(value(5), "1011");
    run("RELEASE NONE,2");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
}

TEST_F(RecordExchangeTest, VanSplitWritesSurnameAndGivenNames) {
    field(1, "NAMES", "Smith/ John Paul");
    // Splits at the slash and trims the given names. Without a slash GNAMES is still written, as a
    // bare prefix, so the names of the record before do not linger.
    run("VANSPLIT NAMES");
    EXPECT_EQ(answerOf("SURNAME"), ">*Smith");
    EXPECT_EQ(answerOf("GNAMES"), ">*John Paul");
    (void)records().actionData.set(1, FirstRecordColumn, "Smith");
    run("VANSPLIT NAMES");
    EXPECT_EQ(answerOf("GNAMES"), ">*");
}

TEST_F(RecordExchangeTest, RecArrayFindsTheFirstPairOfAKey) {
    store("K", ">*key");
    store("V", ">*first");
    run("PUSH REC ARRAY K,V");
    store("V", ">*second");
    // The second push does not replace the first pair, and the search returns the earlier one.
    // Values are kept with their prefix.
    run("PUSH REC ARRAY K,V");
    run("TEST REC ARRAY K,OUT");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(stored("OUT"), ">*first");
    store("K", ">*other");
    run("TEST REC ARRAY K,OUT");
    EXPECT_EQ(outcome(), "FAILED");
    run("CLEAR REC ARRAY");
    // Goes back to the key that was found before, so the failure below comes from clearing and not
    // from an unknown key.
    store("K", ">*key");
    run("TEST REC ARRAY K,OUT");
    EXPECT_EQ(outcome(), "FAILED");
}

TEST_F(RecordExchangeTest, CollectedTexts) {
    run("CLEAR EXCEPTION");
    // Later texts are joined to the earlier ones with one blank.
    run("ADD2EXCEPTION A");
    run("ADD2EXCEPTION B");
    EXPECT_EQ(scripts().Settings.ExceptionText, "A B");
    // Replacing the name again and again in the inserted text would never end here.
    store("WHO", ">*$WHO");  // a value naming itself is inserted once
    run("CLEAR EXCEPTION");
    run("ADD2EXCEPTION by $WHO today");
    EXPECT_EQ(scripts().Settings.ExceptionText, "by $WHO today");

    run("SET SHORTLIST TITLES Name,Born");
    run("SET SHORTLIST WIDTHS 20,10");
    // The commas become the byte 0x81. The literals are split because a hex escape takes in every
    // hex digit that follows, and both the B of Born and the 1 of 10 are hex digits.
    EXPECT_EQ(scripts().Records.ShortlistTitles,
              "Name\x81"
              "Born");
    EXPECT_EQ(scripts().Records.ShortlistWidths,
              "20\x81"
              "10");

    // The name, the pair of positions and the last word go into three parallel tables, where the
    // second index is the entry; the comma between the positions is kept.
    run("POP ARRAY F12,100,200,OFFSET");
    run("POP ARRAY F13");
    const auto& tables = scripts().PdfFiles.PdfPageTables;
    EXPECT_EQ(tables[0][0], "F12");
    EXPECT_EQ(tables[1][0], "100,200");
    EXPECT_EQ(tables[2][0], "OFFSET");
    EXPECT_EQ(tables[0][1], "") << "fewer than two commas add nothing";

    run("SET MAXRECORDS 25");
    EXPECT_EQ(engine().database().action.AdoMaxRecords, 25);
}

}  // namespace
}  // namespace torvaline::testing
