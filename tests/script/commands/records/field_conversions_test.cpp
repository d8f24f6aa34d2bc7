// The per-field conversions over the record array and the search rows: which rows and
// records each walk visits, and what each conversion makes of a value.
#include "script/commands/records/field_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

// Puts values straight into the record array and the search rows, runs statements by their text
// and reads the same cells back, so a test sees the walk and the conversion together.
class FieldConversionsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("");
        AskEverySlot(engine());
    }
    RecordArray& records() { return engine().database().records; }
    // Field row `row` named `name` with the values of records 1, 2, ...
    void field(int row, const std::string& name, const std::vector<std::string>& values, const std::string& type = {}) {
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, FieldTypeAt, type);
        // Record 1 sits in FirstRecordColumn, so values[k] belongs to record k + 1. Columns beyond
        // the list are not touched: filling a row again with fewer values keeps its old later
        // records.
        for (std::size_t k = 0; k < values.size(); ++k)
            (void)records().actionData.set(row, FirstRecordColumn + static_cast<int>(k), values[k]);
    }
    std::string value(int row, int record = 1) { return records().field(row, FirstRecordColumn - 1 + record); }
    void search(int row, const std::string& name, const std::string& value) {
        records().searchdata[static_cast<std::size_t>(row)][FieldNameAt] = name;
        records().searchdata[static_cast<std::size_t>(row)][SearchValueAt] = value;
    }
    std::string searchValue(int row) { return records().searchdata[static_cast<std::size_t>(row)][SearchValueAt]; }
};

TEST_F(FieldConversionsTest, PadUpLeftSkipsEmptyValuesAndReadsNilAsZero) {
    field(1, "ACCNO", {"42", "", "Nil", "7"});
    search(1, "ACCNO", "5");
    // Width 6 and fill character 0, so 42 gets four zeros in front. The one statement converts the
    // field row and the search row of the same name.
    run("PADUPLEFT ACCNO,6,0");
    EXPECT_EQ(value(1, 1), "000042");
    EXPECT_EQ(value(1, 2), "");
    EXPECT_EQ(value(1, 3), "000000");
    EXPECT_EQ(value(1, 4), "000007") << "records after an empty one are still visited";
    EXPECT_EQ(searchValue(1), "000005");
}

TEST_F(FieldConversionsTest, PadUpRightPadsWithBlankAndCuts) {
    field(1, "NAME", {"Ann", "Christopher", " Bo "});
    // The underscore stands for a blank as the fill character: Ann gets two blanks to reach 5. The
    // width is also a limit, so Christopher is cut after its fifth letter.
    run("PADUPRIGHT NAME,5,_");
    EXPECT_EQ(value(1, 1), "Ann  ");
    EXPECT_EQ(value(1, 2), "Chris");
    EXPECT_EQ(value(1, 3), "Bo   ") << "record values are trimmed first";
}

TEST_F(FieldConversionsTest, StopWalksEndAtTheFirstEmptyValueAndTheFirstUnnamedRow) {
    field(1, "PHONE", {"01 23", "", "45 6"});
    field(3, "PHONE", {"7 8"});  // after the unnamed row 2: never reached
    // The blank after the comma is the argument, the character to remove, so the trailing space in
    // the statement must stay. It is taken out inside the value too: 01 23 becomes 0123.
    run("PADDOWN PHONE, ");
    EXPECT_EQ(value(1, 1), "0123");
    EXPECT_EQ(value(1, 3), "45 6") << "the walk stopped at record 2";
    EXPECT_EQ(value(3, 1), "7 8") << "the walk stopped at row 2";
}

TEST_F(FieldConversionsTest, StoreFormsKeepTheStatusPrefix) {
    // The first two characters are the status prefix and the conversion works on what follows.
    // PADDOWNLEFT strips the leading zeros of 000123, while PADDOWN with a blank, below, keeps the
    // leading 0 of its value and removes the blanks.
    store("ACCNO", ">*000123");
    run("PADDOWNLEFT STORE ACCNO,0");
    EXPECT_EQ(stored("ACCNO"), ">*123");
    store("PHONE", ">*0 1 2");
    run("PADDOWN STORE PHONE, ");
    EXPECT_EQ(stored("PHONE"), ">*012");
}

TEST_F(FieldConversionsTest, MissingCommasAreReportedAndChangeNothing) {
    field(1, "ACCNO", {"42"});
    // PADUPLEFT needs two commas, so one is still an error; the other three statements have none.
    for (const char* statement : {"PADDOWN ACCNO", "PADDOWNLEFT ACCNO", "PADUPLEFT ACCNO,6", "PADUPRIGHT ACCNO"}) {
        // Boxes pile up from one statement to the next, so the count of one below needs an empty
        // list here.
        ui().shown.clear();
        run(statement);
        ASSERT_EQ(ui().shown.size(), 1u) << statement;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        EXPECT_NE(ui().shown[0].prompt.find("There is an error in "), std::string::npos);
    }
    ui().shown.clear();
    // LEFTTRIM refuses a missing comma too, but under another box title.
    run("LEFTTRIM ACCNO");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error in Script");
    EXPECT_EQ(value(1), "42");
}

// A search row without a name at row 3 hides the rows after it from the stopping walks.
TEST_F(FieldConversionsTest, SearchRowGapHidesLaterRowsFromStoppingWalksOnly) {
    struct Case {
        const char* statement;
        const char* before;
        const char* after;  // row 4's value afterwards, when the walk reaches it
        // True for the walks that go on past an unnamed row; for the others row 4 must keep its
        // old value.
        bool reaches;
    };
    // The first six statements stop at the gap and the last four pass it. LEFTTRIM F,2 keeps the
    // left two characters, PADDOWNSEARCH F,0 strips leading zeros, and PADUPSEARCH puts a percent
    // sign in place of the blank.
    const std::vector<Case> cases = {
        {"PADUPSEARCH F", "a b", "a%b", false},
        {"LEFTTRIM F,2", "abcd", "ab", false},
        {"REMOVE SPACES F", "a b", "ab", false},
        {"PADDOWNSEARCH F,0", "007", "7", false},
        {"PADUPLEFT F,4,0", "7", "0007", false},
        {"PADUPRIGHT F,4,0", "7", "7000", false},
        {"PADDOWNDATE F", "25/12/2020", "25122020", true},
        {"CHECK DELIMITERS F", "25.12-2020", "25/12/2020", true},
        {"SET UPPERCASE F", "abc", "ABC", true},
        {"SET LOWERCASE F", "ABC", "abc", true},
    };
    for (const Case& c : cases) {
        // Emptying the rows first leaves those between 1 and 4 without a name and drops the values
        // of the case before.
        records().searchdata = {};
        search(1, "F", c.before);
        search(4, "F", c.before);
        run(c.statement);
        EXPECT_EQ(searchValue(1), c.after) << c.statement;
        EXPECT_EQ(searchValue(4), c.reaches ? c.after : c.before) << c.statement;
    }
}

TEST_F(FieldConversionsTest, SearchPaddingDoesNothingInEditionA2) {
    engine().session().CompanyCode = "a2";
    search(1, "F", "a b");
    // In the editions without this exception the first statement would give a%b, and the second
    // names the value's leading a as the character to strip, so an unchanged value shows that
    // neither acted.
    run("PADUPSEARCH F");
    run("PADDOWNSEARCH F,a");
    EXPECT_EQ(searchValue(1), "a b");
}

TEST_F(FieldConversionsTest, ValueConversionsOfTheFieldWalks) {
    struct Case {
        const char* statement;
        const char* before;
        const char* after;
    };
    // A capital follows a blank but not an apostrophe, hence O'neil. MANIPULATE RECORD swaps the
    // parts around a comma and leaves a value without one. PADUPTIME turns 0 into an empty value
    // and keeps a time that already has a colon.
    const std::vector<Case> cases = {
        {"SET FIRST2CAPS F", "JOHN o'NEIL smith", "John O'neil Smith"},
        {"MANIPULATE RECORD F", "Smith,John", "John Smith"},
        {"MANIPULATE RECORD F", "Smith", "Smith"},
        {"PADUPTIME F", "093000", "09:30:00"},
        {"PADUPTIME F", "0", ""},
        {"PADUPTIME F", "09:30", "09:30"},
        {"PADUPDATE F", "25122020", "25/12/2020"},
        {"REMOVE SPACES F", "a b c", "abc"},
    };
    for (const Case& c : cases) {
        field(1, "F", {c.before});
        run(c.statement);
        EXPECT_EQ(value(1), c.after) << c.statement << " on " << c.before;
    }
}

TEST_F(FieldConversionsTest, CaseChangesLeaveStatusKeyFieldsAlone) {
    // Mixed case, so a change in either direction would show.
    field(1, "STATUS", {"AbcD"});
    (void)records().actionData.set(1, DataSourceAt, "STATUS,");
    field(2, "NAME", {"smith"});
    // No field is named, so the walk covers both rows; SMITH in row 2 shows that it goes on after
    // passing over row 1.
    run("SET UPPERCASE");
    EXPECT_EQ(value(1), "AbcD");
    EXPECT_EQ(value(2), "SMITH");
}

TEST_F(FieldConversionsTest, CodecRoundTripsTheValues) {
    field(1, "F", {"Secret text", "Other"});
    run("ENCRYPT F");
    // Checks that the value changed, not what it became, so the encoded form is not fixed by this
    // test.
    EXPECT_NE(value(1), "Secret text");
    run("DECRYPT F");
    EXPECT_EQ(value(1), "Secret text");
    EXPECT_EQ(value(1, 2), "Other");
}

TEST_F(FieldConversionsTest, SetNotNullFillsEmptyValuesByType) {
    field(1, "A", {""}, "INTEGER");
    field(2, "B", {""}, "DATE/TIME");
    field(3, "C", {""}, "10");
    field(4, "D", {"x"}, "10");
    field(5, "E", {""}, "MEMO");
    // The type column decides the filler: INTEGER gives 0 and a plain number gives that many
    // blanks, ten for 10. DATE/TIME and MEMO values stay empty, and a value that is present is
    // kept even when it is shorter than its width.
    run("SET NOT NULL");
    EXPECT_EQ(value(1), "0");
    EXPECT_EQ(value(2), "");
    EXPECT_EQ(value(3), std::string(10, ' '));
    EXPECT_EQ(value(4), "x");
    EXPECT_EQ(value(5), "");
}

}  // namespace
}  // namespace torvaline::testing
