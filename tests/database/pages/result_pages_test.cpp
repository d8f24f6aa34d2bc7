/*
 * Fills a local database with clients, runs a paged search and steps through its result, checking
 * which records are loaded and whether the Next50 and Last50 buttons are enabled. The search keeps
 * its records open, and ShowNextResultPage and ShowPreviousResultPage load each page from them
 * into the same columns of the record array. CloseResultRecordset ends this: the page shown stays,
 * but no other can be loaded.
 */
#include "database/pages/result_pages.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "explorer/file_explorer.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// A paged client search over the local database file, pages of 50 and a row limit of 50,
// as the explorer opens in the editions that page.
class ResultPagesTest : public RecordsFixtureTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        openLocal();
        ASSERT_EQ(boxes(), "");
        engine().explorer().PageSize = 50;
        db().action.SearchPagingOn = true;
    }
    // Clients 1 to n, surnames "S001" on so that they sort as their numbers; client
    // `nullAt` has no will number, the first field.
    void clients(int n, int nullAt = 0) {
        DbResult ignored;
        for (int k = 1; k <= n; ++k) {
            char name[16];
            // The zeros keep text order equal to number order up to 999; without them S10 would
            // sort before S2.
            std::snprintf(name, sizeof name, "S%03d", k);
            const DbValue number = k == nullAt ? DbValue::Null() : DbValue::Int(k);
            ASSERT_FALSE(db().connection->run("INSERT INTO Clients (WillNumber, Surname) VALUES (?, ?)",
                                              {number, DbValue::Text(name)}, ignored));
        }
    }
    // The field definitions come from the script CLDEF, so it runs before the sort order is set.
    // The paging request is made just before the action that uses it.
    void search() {
        scripts().RunScript("CLDEF");
        run("SET SORTBY Surname");
        db().action.PagedSearchRequested = true;
        RunRecordAction(db(), "search");
    }
    // The surnames of the first and last record loaded, and the buttons, as one text.
    std::string page() {
        // Row 2 holds the surname, which clients() gives to every record, even the one without a
        // will number. The first empty surname therefore marks the end of the page.
        const RecordArray& r = db().records;
        int last = 0;
        while (!r.field(2, FirstRecordColumn + last).empty()) ++last;
        FileExplorer& explorer = engine().explorer();
        return r.field(2, FirstRecordColumn) + "-" + r.field(2, FirstRecordColumn + last - 1) + " (" +
               std::to_string(last) + ")" + (explorer.control("Next50").enabled ? " Next" : "") +
               (explorer.control("Last50").enabled ? " Last" : "");
    }
};

TEST_F(ResultPagesTest, OneHundredAndTwentyRecordsPageForwardAndBack) {
    clients(120);
    search();
    EXPECT_EQ(db().records.ListRowCount, 120);
    EXPECT_EQ(page(), "S001-S050 (50) Next");
    ShowNextResultPage(db());
    EXPECT_EQ(page(), "S051-S100 (50) Next Last");
    ShowNextResultPage(db());
    EXPECT_EQ(page(), "S101-S120 (20) Last");
    ShowPreviousResultPage(db());
    EXPECT_EQ(page(), "S051-S100 (50) Next Last") << "Last goes back to the page before the short one";
    EXPECT_EQ(db().action.PageStart, 51);
    EXPECT_EQ(db().action.PageEnd, 100);
    EXPECT_EQ(db().records.ListRowCount, 120) << "paging leaves the count alone";
    CloseResultRecordset(db());
    // Closing turns both buttons off and leaves the loaded columns as they were.
    EXPECT_EQ(page(), "S051-S100 (50)");
    ShowNextResultPage(db());
    EXPECT_EQ(page(), "S051-S100 (50)") << "no kept records: nothing loads";
}

TEST_F(ResultPagesTest, ExactlyOnePageLeavesNextOff) {
    clients(50);
    search();
    EXPECT_FALSE(engine().explorer().control("Next50").enabled);
    EXPECT_FALSE(engine().explorer().control("Last50").enabled);
}

TEST_F(ResultPagesTest, ARecordWithANullFirstFieldShiftsNoPage) {
    // 101 records of which one (sorted among the first page) has no will number: 100 count.
    clients(101, 10);
    search();
    EXPECT_EQ(db().records.ListRowCount, 100);
    ShowNextResultPage(db());
    // S010 is the record without a will number and is passed over. The first page therefore runs
    // from S001 to S051 to reach 50 records, and the second starts at S052.
    EXPECT_EQ(page(), "S052-S101 (50) Last");
}

TEST_F(ResultPagesTest, WillNumbersReadAsEightDigitsOnEveryLoadedColumn) {
    engine().explorer().PageSize = 150;
    DbResult ignored;
    for (int k = 1; k <= 300; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "S%03d", k);
        // Record 200 gets a short number and record 201 the word Nil, so that both fall in the
        // middle of the second page of 150.
        const DbValue number = k == 200 ? DbValue::Int(123) : k == 201 ? DbValue::Text("Nil") : DbValue::Int(k);
        ASSERT_FALSE(db().connection->run("INSERT INTO Clients (WillNumber, Surname) VALUES (?, ?)",
                                          {number, DbValue::Text(name)}, ignored));
    }
    search();
    RecordArray& r = db().records;
    r.searchdata[1][FieldNameAt] = "WillNumber";
    r.searchdata[1][SearchValueAt] = "Nil";
    ShowNextResultPage(db());
    EXPECT_EQ(r.field(2, FirstRecordColumn), "S151");
    EXPECT_EQ(r.field(1, FirstRecordColumn), "00000151");
    // The page starts at S151, so S200 lies 49 columns on. Its 123 is filled to eight digits, and
    // Nil in the next column reads as eight zeros.
    EXPECT_EQ(r.field(1, FirstRecordColumn + 49), "00000123") << "S200";
    EXPECT_EQ(r.field(1, FirstRecordColumn + 50), "00000000") << "S201";
    EXPECT_EQ(r.field(1, FirstRecordColumn + 149), "00000300") << "past the fiftieth column too";
    // The search value is brought to the same eight digits as the loaded fields, so Nil becomes
    // zeros here too.
    EXPECT_EQ(r.searchdata[1][SearchValueAt], "00000000");
}

TEST_F(ResultPagesTest, ASearchThatDoesNotPageKeepsNothing) {
    clients(60);
    scripts().RunScript("CLDEF");
    // PagedSearchRequested is not set here, so no records are kept and Next50 stays off although
    // 60 clients exceed a page.
    RunRecordAction(db(), "search");
    EXPECT_FALSE(db().action.SearchRecordset.has_value());
    EXPECT_FALSE(engine().explorer().control("Next50").enabled);
}

}  // namespace
}  // namespace torvaline::testing
