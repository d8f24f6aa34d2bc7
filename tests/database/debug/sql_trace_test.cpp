/*
 * Checks the debugging aids around a database search: the statement window, the record viewer, the
 * SQL log and the performance log. The fixture opens a local database with two clients and
 * prepares a search for Adams, which the tests then run with one of the aids switched on. The
 * windows open inside the search call, so their handlers and any button replies are registered
 * beforehand. Timing uses a manual clock, which makes the logged durations exact.
 */
#include "database/debug/sql_trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// The debugging aids over client searches and writes of the local database file.
class SqlTraceTest : public RecordsFixtureTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        openLocal();
        DbResult ignored;
        ASSERT_FALSE(db().connection->run("INSERT INTO Clients (WillNumber, Surname) VALUES (1, 'Adams'), (2, 'Brown')",
                                          {}, ignored));
        // The answer must exist before CLFIND runs, because it supplies the value the search is
        // bound to.
        answer("SURNAME", ">*Adams");
        scripts().RunScript("CLFIND");
    }
    std::string file(const std::string& name) {
        std::ifstream in(home() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The debugger's hand: `work` is done on the window, which is then continued.
    void onDebugger(std::function<void(SqlDebuggerWindow&)> work) {
        // The lambda holds its own copy of `work`, since it runs after this helper has returned.
        // The cast to a reference throws if another kind of window opens under this name.
        ui().onWindow("SQLdebug", [work](ModalWindow& window) { work(dynamic_cast<SqlDebuggerWindow&>(window)); });
    }
};

TEST_F(SqlTraceTest, ContinueWithTheStatementUnchangedAsksNothing) {
    db().settings.ShowSqlTrace = 1;
    std::string shown;
    onDebugger([&](SqlDebuggerWindow& w) {
        shown = w.Text1;
        // Stop is hidden here because the home folder has no file called "testing"; the Stop test
        // creates one.
        EXPECT_FALSE(w.StopVisible);
        EXPECT_EQ(w.Height, 4230);
        w.Continue();
    });
    RunRecordAction(db(), "search");
    EXPECT_EQ(db().records.ListRowCount, 1);
    EXPECT_THAT(shown, ::testing::HasSubstr("?")) << "values stay bound";
    EXPECT_EQ(boxes(), "");
    // The log holds the statement as the window showed it, placeholder included, followed by three
    // line breaks.
    EXPECT_EQ(file("SQL.Log"), shown + "\r\n\r\n\r\n");
}

TEST_F(SqlTraceTest, AChangedStatementAnsweredYesRunsWithTheSameBoundValues) {
    db().settings.ShowSqlTrace = 1;
    onDebugger([&](SqlDebuggerWindow& w) {
        // The new text keeps exactly one "?", so the bound Adams still fits. With <> in place of
        // the original comparison the search now finds Brown.
        w.Text1Change("SELECT WillNumber, Surname FROM Clients WHERE Surname <> ? ORDER BY Surname");
        w.Continue();
    });
    ui().queueReply(ButtonYes);
    RunRecordAction(db(), "search");
    EXPECT_EQ(boxes(),
              "SQL Debug Update: You appear to have changed the SQL statement, do you want to use this "
              "modified statement?\n");
    EXPECT_EQ(db().records.ListRowCount, 1);
    EXPECT_EQ(db().records.field(2, FirstRecordColumn), "Brown");
    // The same handler edits the statement again in the second search; the No reply discards that
    // edit and Adams is found.
    ui().queueReply(ButtonNo);
    RunRecordAction(db(), "search");
    EXPECT_EQ(db().records.field(2, FirstRecordColumn), "Adams") << "No runs the generated statement";
}

TEST_F(SqlTraceTest, StopEndsTheRunningScriptNotTheProgram) {
    // The mere presence of this empty file makes the Stop button visible.
    std::ofstream(home() / "testing") << "";
    db().settings.ShowSqlTrace = 1;
    onDebugger([&](SqlDebuggerWindow& w) {
        EXPECT_TRUE(w.StopVisible);
        w.Stop();
    });
    run("DO SEARCH");
    EXPECT_TRUE(scripts().DatabaseErrorFlag);
}

TEST_F(SqlTraceTest, TheViewerShowsTheRecordsAndSearchRowsAfterARead) {
    engine().sessions().ShowSnapTrace = true;
    // Without this the search would still be limited to Adams and the viewer would have one
    // record, not two.
    run("KILL SEARCH");
    std::vector<std::string> seen;
    ui().onWindow("ActiondataViewer", [&](ModalWindow& window) {
        auto& v = dynamic_cast<ActionDataViewer&>(window);
        EXPECT_EQ(v.RecordMax, 2);
        // Record 2 and column 2 select Brown's Surname, as the label confirms.
        v.VScroll1Change(2);
        v.HScroll1Change(2);
        seen.push_back(v.Label5 + " " + v.Text1[0] + " " + v.Text1[3]);
        // Row 60 lies beyond both records: the cells come up empty and Text2 reads 50.
        v.VScroll1Change(60);
        v.HScroll1Change(2);
        seen.push_back(v.Text2 + "|" + v.Text1[0] + "|" + v.Text1[3]);
        v.CloseButtonClick();
    });
    RunRecordAction(db(), "search");
    EXPECT_EQ(seen, (std::vector<std::string>{"Actiondata ( 2, 2) Surname Brown", " 50||"}));
}

TEST_F(SqlTraceTest, ThePerformanceLogTimesEachStatementByTheClock) {
    engine().sessions().LogTimes = true;
    auto& clock = dynamic_cast<ManualClock&>(engine().clock());
    RunRecordAction(db(), "search");  // the clock stands still: no time passes
    const std::string log = file("DataBase Performance Log.txt");
    EXPECT_THAT(log, ::testing::StartsWith("->search    :SELECT "));
    EXPECT_THAT(log, ::testing::EndsWith("\r\n-> 0\r\n-> 0\r\n"));
    // The start time is set by hand and the clock moved on 250 ms, so the logged time is exactly
    // 0.25 seconds.
    db().QueryStartTime = clock.secondsSinceMidnight();
    clock.advanceMillis(250);
    LogQueryTime(db());
    EXPECT_THAT(file("DataBase Performance Log.txt"), ::testing::EndsWith("-> 0.25\r\n"));
    // The action name fills ten characters: "averylongaction" is cut to "averylonga", while
    // "search" above is padded with four blanks.
    LogQueryStart(db(), "averylongaction", "X");
    EXPECT_THAT(file("DataBase Performance Log.txt"), ::testing::EndsWith("->averylonga:X\r\n"));
}

}  // namespace
}  // namespace torvaline::testing
