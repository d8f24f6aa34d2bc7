// The date commands on a set clock: day counts, dates moved from today, the age test, day
// and month exchanged, the formats, and the year-first form of the database commands.
#include "script/commands/date_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "platform/clock.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

// Fixture whose clock stands still at 10:00 on 31 March 2026. The tests that count from today take
// their expected dates from that day, so another setting here would change those literals.
class DateCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        clock().set({2026, 3, 31, 10, 0, 0, 0});
    }
    RecordArray& records() { return engine().database().records; }
};

TEST_F(DateCommandsTest, DateUk2SaForms) {
    // Two-digit day, month and year fields are turned round and a time behind them is kept. A date
    // that is already year-first comes back as it was, and none of the three calls shows a
    // message.
    EXPECT_EQ(Date_UK2SA(engine(), "05/04/2021 14:30"), "2021-04-05 14:30");
    EXPECT_EQ(Date_UK2SA(engine(), "05/04/2021"), "2021-04-05");
    EXPECT_EQ(Date_UK2SA(engine(), "2021-04-05"), "2021-04-05");
    EXPECT_TRUE(ui().shown.empty());
    // A one-digit day or month is not padded: the result is empty and the message quotes the text
    // as it was given.
    EXPECT_EQ(Date_UK2SA(engine(), "5/4/2021"), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Unexpected date format: 5/4/2021\r\nencountered in Date_UK2SA");
}

TEST_F(DateCommandsTest, DateFromTodayAndResolveEvent) {
    EXPECT_EQ(DateFromToday(engine(), 7), "07/04/2026");
    // 31 days back from 31 March is the last day of February, the 28th because 2026 is no leap
    // year.
    EXPECT_EQ(DateFromToday(engine(), -31), "28/02/2026");
    store("EVENT", ">*Review +7");
    // Only the plus sign and its number are replaced, with today moved by that many days. The text
    // before them stays, and an event without a plus is stored back unchanged.
    run("RESOLVEEVENT EVENT");
    EXPECT_EQ(stored("EVENT"), ">*Review 07/04/2026");
    store("EVENT", ">*+0");
    run("RESOLVEEVENT EVENT");
    EXPECT_EQ(stored("EVENT"), ">*31/03/2026");
    store("EVENT", ">*no plus");
    run("RESOLVEEVENT EVENT");
    EXPECT_EQ(stored("EVENT"), ">*no plus");
}

TEST_F(DateCommandsTest, TestAgeAtTwentyNineAndThirtyDays) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"02/03/2026", "FAILED"},   // 29 days ago
        {"01/03/2026", "SUCCESS"},  // 30 days ago
        {"01/01/2000", "SUCCESS"},
        {"30/04/2026", "FAILED"},
    };
    for (const auto& [date, result] : cases) {
        store("SEEN", std::string(">*") + date);
        // The age must reach 30 days to succeed, and a date still to come fails. The field after
        // the comma has no part in the expected result.
        run("TESTAGE SEEN,ignored");
        EXPECT_EQ(outcome(), result) << date;
    }
}

TEST_F(DateCommandsTest, SwopTwiceGivesTheDateBack) {
    store("D1", ">*25/12/2020");
    run("SWOP DFORMAT D1,D2");
    EXPECT_EQ(outcome(), "SUCCESS");
    // The name is padded to eight characters for the look-up, while the next statement reaches the
    // same value as plain D2. That second swop also has to accept 25 in the month's place.
    EXPECT_EQ(stored("D2      "), ">*12/25/2020");
    run("SWOP DFORMAT D2,D3");
    EXPECT_EQ(stored("D3      "), ">*25/12/2020");
}

TEST_F(DateCommandsTest, ForwardDateFromAStoreOrToday) {
    store("START", ">*25/12/2020");
    // The trailing comma leaves the day count empty, so 14 is used: 25 December plus 14 days runs
    // past the 31st to 8 January.
    run("FORWARD DATE DUE,START,");
    EXPECT_EQ(stored("DUE"), "08/01/2021") << "14 days when none are given";
    run("FORWARD DATE DUE,START,3");
    EXPECT_EQ(stored("DUE"), "28/12/2020");
    run("FORWARD DATE DUE,EMPTY,1");
    EXPECT_EQ(stored("DUE"), "01/04/2026") << "an empty source is today";
}

TEST_F(DateCommandsTest, CalculateDaysOfPastFutureAndNoDates) {
    // 21 March is 10 days before the set clock. A date ahead of it gives 0 and not a negative
    // count, as does text that is no date.
    for (const auto& [date, days] : std::vector<std::pair<const char*, const char*>>{
             {"21/03/2026", ">*10"}, {"01/05/2026", ">*0"}, {"no date", ">*0"}}) {
        run(std::string("CALCULATE DAYS ") + date);
        EXPECT_EQ(stored("-REMDAYS"), days) << date;
    }
}

TEST_F(DateCommandsTest, DayCountsOfAField) {
    (void)records().actionData.set(1, FieldNameAt, "D");
    (void)records().actionData.set(1, FirstRecordColumn, "02/01/2000");
    (void)records().actionData.set(1, FirstRecordColumn + 1, "03/01/2000");
    // The base date itself counts as 0, so 2 January gives 1 and 3 January gives 2. Every record
    // column of the field is converted in place, which lets LONG2DATE turn the same cells back.
    run("DATE2LONG D,\"01/01/2000\"");
    EXPECT_EQ(records().field(1, FirstRecordColumn), "1");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 1), "2");
    run("LONG2DATE D,01/01/2000");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 1), "03/01/2000");
    // Without a base date the statement stops with one message that quotes the script line.
    run("DATE2LONG D");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Error in Script DATE2LONG\r\nScript Line: DATE2LONG D\r\nMissing parameter...D");
}

TEST_F(DateCommandsTest, ChangeAndCheckDateFormat) {
    store("WHEN", ">*25/12/2020 10:15:00");
    // Only the date part is rewritten; the time behind it stays, and the result is stored without
    // the leading mark.
    run("CHANGE DATE FORMAT WHEN,YYYY-MM-DD");
    EXPECT_EQ(stored("WHEN"), "2020-12-25 10:15:00");
    store("WHEN", ">*25/12/2020");
    run("CHANGE DATE FORMAT WHEN,MM-DD-YY");
    EXPECT_EQ(stored("WHEN"), "12-25-20");
    // Both checks run before SET DATE FORMAT changes the setting, so they meet the format the
    // engine started with.
    run("CHECK DATE FORMAT DD/MM/YYYY");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("CHECK DATE FORMAT MM/DD/YYYY");
    EXPECT_EQ(outcome(), "FAILED");
    run("SET DATE FORMAT YYYY/MM/DD");
    EXPECT_EQ(engine().database().settings.DateFormat, "YYYY/MM/DD");
}

}  // namespace
}  // namespace torvaline::testing
