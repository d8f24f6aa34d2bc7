/*
 * Checks how a database error is logged, shown and turned into a result code. Each test passes an
 * error to the handler with the current action's statement and values in place, after queueing the
 * button replies, because the boxes open inside the call. Edition a3 writes to a log file and
 * shows nothing, a lost connection brings the reconnection box, and other errors list the
 * statement with its values.
 */
#include "database/connection/database_errors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class DatabaseErrors : public CommandTest {
protected:
    DatabaseAccess& db() { return engine().database(); }
    std::string logText(const std::string& name) {
        // Binary mode leaves the \r\n pairs as written, and a file that cannot be opened reads as
        // an empty string.
        std::ifstream in(engine().paths().toHost(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DatabaseErrors, EditionA3LogsEachEntryOverThePreviousLineBreakAndShowsNothing) {
    engine().session().CompanyCode = "a3";
    db().action.SqlText = "SELECT Name FROM T WHERE Name = ?";
    db().action.SqlValues = {DbValue::Text("secret answer")};
    EXPECT_EQ(HandleDatabaseError(db(), {"42S22", "no such column: Name", 1, false, false}), 0);
    // An entry ends in two line breaks and the next one overwrites the second, so one break
    // separates the entries and two close the file.
    EXPECT_EQ(HandleDatabaseError(db(), {"42S22", "second", 1, false, false}), 0);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(logText("Torvaline_Database_log.tmp"),
              "Error :no such column: Name\r\nSELECT Name FROM T WHERE Name = ?\r\n"
              "Error :second\r\nSELECT Name FROM T WHERE Name = ?\r\n\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(engine().paths().toHost("Torvaline_Database_log.tmp").c_str(), &info), 0);
    // The mask keeps the nine permission bits: the owner may read and write, nobody else. The
    // bound text "secret answer" is absent from the log too, since the statement keeps its "?".
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DatabaseErrors, CancelInTheReconnectionBoxMarksTheConnectionClosed) {
    db().settings.DbConnected = true;
    ui().queueReply(2);
    // The queued reply 2 (Cancel) comes back as the result.
    EXPECT_EQ(HandleDatabaseError(db(), {"08S01", "connection gone", 0, true, false}), 2);
    EXPECT_EQ(boxes(), "Database Error: Database connection error.\rPress Retry to attempt reconnection.\n");
    EXPECT_FALSE(db().settings.DbConnected);
}

TEST_F(DatabaseErrors, TheJetCodesAndSql0000nMarkALostConnection) {
    db().settings.DbConnected = true;
    // The state below is HY000, not 08S01, so it is SQL0000N in the message that brings up the
    // reconnection box.
    ui().queueReply(2);
    (void)LogDatabaseError(db(), {"HY000", "[IBM] SQL0000N lost", 0, false, false});
    EXPECT_EQ(boxes(), "Database Error: Database connection error.\rPress Retry to attempt reconnection.\n");
}

TEST_F(DatabaseErrors, OtherErrorsListTheValuesInTheBoxAndCancelStopsTheScript) {
    db().action.SqlText = "INSERT INTO T (Name) VALUES (?)";
    db().action.SqlValues = {DbValue::Text("O'Brien")};
    // Replies are used in order: 1 answers the first box, 2 the next, and that 2 is returned.
    ui().queueReply(1);
    ui().queueReply(2);
    EXPECT_EQ(HandleDatabaseError(db(), {"42S22", "no such column", 1, false, false}), 2);
    EXPECT_TRUE(engine().scripts().DatabaseErrorFlag);
    EXPECT_EQ(
        ui().shown.back().prompt,
        "Database Errors were encountered\r\nno such column\r\nINSERT INTO T (Name) VALUES (?)\r\nValues: 'O'Brien'");
}

}  // namespace
}  // namespace torvaline::testing
