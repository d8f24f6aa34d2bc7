/*
 * Runs the commands that work on the current record's values and checks the record column, the
 * answer stores and the boxes they leave. REPEAT WRITE is tested on each backend: the limits go
 * into the record array, the command inserts the combinations, and the rows are read back over the
 * same connection. The other commands need no connection, so their fixture puts field names and
 * values directly into the record array. Error texts are compared in full and in the order they
 * were raised.
 */
#include "database/records/value_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

// The commands on the current record's values, with REPEAT WRITE writing to the local
// database file and to the PostgreSQL data source of the test servers.
class RecordValueCommands : public BackendRecordsTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        openBackend("SLTABL", {"Slots (id serial PRIMARY KEY, level1 integer, level2 integer, label varchar(20))"});
        ASSERT_EQ(boxes(), "");
    }
    // The slots written, in the order written, as "(level1,level2)".
    std::string slots() {
        DbResult result;
        // An empty schema name means the local file, where rowid gives the order of insertion; the
        // server table has its serial id for that. The check on run expects no error, since a
        // returned value is one.
        const std::string order = schema.empty() ? "rowid" : "id";
        EXPECT_FALSE(db().connection->run("SELECT Level1, Level2 FROM Slots ORDER BY " + order, {}, result));
        std::string text;
        for (const auto& row : result.rows) text += "(" + row[0].asText() + "," + row[1].asText() + ")";
        return text;
    }
    // The slot definitions with the counting limits in the current record.
    void limits(const std::string& first, const std::string& second) {
        // The script goes first because it defines the rows; rows 1 and 2 then receive the limits
        // for the first and second level. Limits of 3 and 2 let REPEAT WRITE 2 produce 3 x 2 = 6
        // slots.
        scripts().RunScript("SLDEF");
        RecordArray& r = db().records;
        r.CurrentRecord = FirstRecordColumn;
        (void)r.actionData.set(1, FirstRecordColumn, first);
        (void)r.actionData.set(2, FirstRecordColumn, second);
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, RecordValueCommands, ::testing::Values("sqlite", "postgres"));

TEST_P(RecordValueCommands, RepeatWriteWritesEveryCombinationInnermostFirst) {
    limits("3", "2");
    run("REPEAT WRITE 2");
    // The first level runs fastest: it goes through 1, 2, 3 while the second stays at 1, then
    // repeats for 2.
    EXPECT_EQ(slots(), "(1,1)(2,1)(3,1)(1,2)(2,2)(3,2)") << boxes();
    EXPECT_EQ(boxes(), "");
}

TEST_P(RecordValueCommands, RepeatWriteStartsTheSecondLevelAfterItsOffset) {
    limits("3", "2");
    // The empty parameter leaves the first level without an offset. The 1 makes the second level
    // begin at 2, which is also its limit, so only one round of three slots is written.
    run("REPEAT WRITE 2,,1");
    EXPECT_EQ(slots(), "(1,2)(2,2)(3,2)") << boxes();
}

TEST_P(RecordValueCommands, RepeatWriteRefusesBadCountsAndWritesNothing) {
    limits("3", "2");
    // A refused statement does not stop the next one, so the three boxes appear in the order of
    // this list.
    for (const char* statement : {"REPEAT WRITE 4", "REPEAT WRITE 0", "REPEAT WRITE  "}) run(statement);
    EXPECT_EQ(boxes(),
              "Script Error: Too many count items in repeat in script\n"
              "Script Error: Too few count items in repeat in script\n"
              "Script Error: Missing Repeat Parameters in script\n");
    EXPECT_EQ(slots(), "");
}

// The value commands that need no database.
class RecordValueCommandsOnly : public CommandTest {
protected:
    RecordArray& records() { return engine().database().records; }
    // The name is needed as well as the value, because SET FREE INDEX finds its field by name.
    void field(int row, const std::string& name, const std::string& value) {
        (void)records().actionData.set(row, FieldNameAt, name);
        (void)records().actionData.set(row, FirstRecordColumn, value);
    }
    std::string value(int row) { return records().field(row, FirstRecordColumn); }
};

TEST_F(RecordValueCommandsOnly, SetFreeIndexTakesTheFirstFreeSlot) {
    struct Case {
        const char* flags;
        const char* after;
        const char* slot;
    };
    // Each character is one slot, 0 for free and 1 for taken, counted from 1. In "1101" the third
    // is free, so it is set and TEMPC gets 3; a full "1111" stays as it is and reports 0.
    for (const Case c : {Case{"1101", "1111", ">*3"}, Case{"1111", "1111", ">*0"}, Case{"0", "1", ">*1"}}) {
        field(1, "Slots", c.flags);
        run("SET FREE INDEX Slots,ANY");
        EXPECT_EQ(value(1), c.after) << c.flags;
        EXPECT_EQ(stored("TEMPC"), c.slot) << c.flags;
    }
    // A store in place of ANY names the slot itself: 2 turns "0000" into "0100". Under edition a1
    // the number is expected with two digits, "02".
    store("TMPSTIDX", ">*2");
    field(1, "Slots", "0000");
    engine().session().CompanyCode = "a1";
    run("SET FREE INDEX Slots,TMPSTIDX");
    EXPECT_EQ(value(1), "0100");
    EXPECT_EQ(stored("TEMPC"), ">*02");
    EXPECT_EQ(boxes(), "");
    // A missing second parameter and an unknown field name end in the same message.
    run("SET FREE INDEX Slots");
    run("SET FREE INDEX Nowhere,ANY");
    EXPECT_EQ(boxes(),
              "Script Error: Missing stores or syntax error in script\r\nPlease check definition\n"
              "Script Error: Missing stores or syntax error in script\r\nPlease check definition\n");
}

TEST_F(RecordValueCommandsOnly, SetIndexValueMarksTheSlotOrSaysWhy) {
    field(3, "FIndex", "0000");
    store("TMPSTIDX", ">*4");
    run("SET INDEX VALUE TMPSTIDX");
    EXPECT_EQ(value(3), "0001");
    // Slot 5 lies past the four characters, so the field keeps its value and a box reports the
    // error.
    store("TMPSTIDX", ">*5");
    run("SET INDEX VALUE TMPSTIDX");
    EXPECT_EQ(value(3), "0001");
    EXPECT_EQ(boxes(), "Script Error: Error Setting Index\n");
}

TEST_F(RecordValueCommandsOnly, SetVatRateTakesTheRateValidAtTheDate) {
    // Two rates: 17.5 up to 30/11/2008, 15 from 01/12/2008 to 31/12/2009.
    for (int k = 0; k < 2; ++k) {
        field(2 + k, "Rate", k == 0 ? "17.5" : "15");
        field(10 + k, "From", k == 0 ? "01/04/1991" : "01/12/2008");
        field(18 + k, "To", k == 0 ? "30/11/2008" : "31/12/2009");
    }
    const struct {
        const char* date;
        const char* rate;
    } cases[] = {{"30/11/2008", ">*17.5"}, {"01/12/2008", ">*15"}, {"15/06/2010", ">*"}};
    // The first two dates are the last day of one rate and the first day of the next, so both ends
    // of a period count as inside it. The third date lies after both periods.
    for (const auto& c : cases) {
        // A stale rate is planted before each run, so that an empty result proves the store was
        // overwritten.
        store("TMPSTVRT", ">*99");
        store("TMPSTDTE", std::string(">*") + c.date);
        run("SET VAT RATE TMPSTDTE");
        EXPECT_EQ(stored("TMPSTVRT"), c.rate) << c.date << ": no matching row leaves no old rate";
    }
}

TEST_F(RecordValueCommandsOnly, DefaultFileLocationNamesTheWillFile) {
    engine().session().SourcePath = "C:\\data\\";
    engine().session().ProductCode = "wq";
    run("DEFAULT FILELOC");
    // The folder already ends in a backslash and is used as it is; the extension starts with the
    // product code. The name goes to row 2 of the current record.
    EXPECT_EQ(value(2), "C:\\data\\WILLFILE.wq1");
}

}  // namespace
}  // namespace torvaline::testing
