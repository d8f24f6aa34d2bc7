/*
 * Moves through a snapshot of search results and copies its fields into stores, session values and
 * the status text. The set-up inserts three clients, loads their definitions, sets the sort order
 * and runs DO SEARCH TO SNAP, so a test starts on Adams, with Brown and Cole after it. The cursor
 * and the success and failure flags persist between commands, so each step depends on the ones
 * before it. Tests read the result from the target, the flags and the boxes.
 */
#include "database/snap/snap_commands.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// A snap search over three clients of the local database file, sorted by surname.
class SnapCommandsTest : public RecordsFixtureTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        openLocal();
        DbResult ignored;
        for (const auto& [number, surname, notes] :
             {std::tuple{1, "Adams", "said \"yes\""}, {2, "Brown", ""}, {3, "Cole", "x"}})
            ASSERT_FALSE(db().connection->run(
                "INSERT INTO Clients (WillNumber, Surname, Notes) VALUES (?, ?, ?)",
                {DbValue::Int(number), DbValue::Text(surname), *notes ? DbValue::Text(notes) : DbValue::Null()},
                ignored));
        scripts().RunScript("CLDEF");
        // The sort order has to be set before the search, since the snapshot is walked in the
        // order in which it was filled.
        run("SET SORTBY Surname");
        run("DO SEARCH TO SNAP");
        ASSERT_EQ(outcome(), "SUCCESS") << boxes();
        ASSERT_EQ(boxes(), "");
    }
    SessionValues& sessionTable() { return engine().store().sessionValues(); }
};

TEST_F(SnapCommandsTest, TheCursorWalksTheRecordsAndFailsPastTheLast) {
    run("SNAP2STORE Surname,SURNAME");
    EXPECT_EQ(answerOf("SURNAME"), ">*Adams");
    run("NEXT SNAP RECORD");
    EXPECT_EQ(outcome(), "SUCCESS");
    // The number is a distance from the current record and not a position. From Brown, 0 stays on
    // Brown, so the next move reaches Cole; after FIRST, a distance of 1 leads from Adams to
    // Brown.
    run("SET SNAP RECORD 0");
    EXPECT_EQ(outcome(), "SUCCESS") << "the current record stays";
    run("NEXT SNAP RECORD");
    run("SNAP2STORE Surname,SURNAME");
    EXPECT_EQ(answerOf("SURNAME"), ">*Cole");
    run("NEXT SNAP RECORD");
    EXPECT_EQ(outcome(), "FAILED") << "past the last record";
    run("FIRST SNAP RECORD");
    run("SET SNAP RECORD 1");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("SNAP2STORE Surname,SURNAME");
    EXPECT_EQ(answerOf("SURNAME"), ">*Brown");
    // The counter is 3 while the second record is current, so it does not follow the cursor.
    EXPECT_EQ(db().action.SnapshotRecordCounter, 3);
    EXPECT_EQ(boxes(), "");
}

TEST_F(SnapCommandsTest, WithoutASnapSetFailsAndNextLeavesTheFlags) {
    run("CLOSE SNAP");
    run("CLOSE SNAP");  // nothing open is no fault
    // The flags are set to success by hand, so that the NEXT below can be seen to leave them
    // alone, while SET SNAP RECORD turns them to failure.
    scripts().ScriptFailedFlag = 0;
    scripts().ScriptSuccessFlag = 1;
    run("NEXT SNAP RECORD");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("SET SNAP RECORD 1");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(), "");
}

TEST_F(SnapCommandsTest, ValuesGoToStoresSessionValuesSlotsAndTheStatus) {
    run("NEXT SNAP RECORD");  // Brown, whose notes are Null
    run("SNAP2STORE Notes,LONGSTORENAME");
    // The name LONGSTORENAME is cut to its first eight characters, LONGSTOR.
    EXPECT_EQ(stored("LONGSTOR"), ">*") << "a Null writes the prefix alone, under 8 characters";
    run("FIRST SNAP RECORD");
    run("SNAP2STORE Notes,NOTES");
    EXPECT_EQ(answerOf("NOTES"), ">*said \"yes\"") << "an ordinary store keeps the quotes";
    // A session value needs a row with its name before it can be written; -NOROW below is given
    // none and so receives nothing.
    ASSERT_TRUE(sessionTable().DefineStoreName("-NOTES"));
    run("SNAP2STORE Notes,-NOTES");
    EXPECT_EQ(sessionValue("-NOTES"), "said yes") << "a session value loses them";
    run("SNAP2STORE Notes,-NOROW");
    EXPECT_EQ(sessionValue("-NOROW"), "") << "a name without a row stores nothing";
    run("SNAP2STORE Surname,KSTORE07");
    // The two digits at the end of KSTORE07 pick entry 7 of the session table directly, without a
    // search by name.
    EXPECT_EQ(sessionTable().SessionTable()[7].value, "Adams");
    run("SNAP2STORE Surname,STATUS");
    EXPECT_EQ(engine().session().StatusString, "Adams");
    // The script offset and the next number are added to find the copy of the store: 2 + 3 = 5.
    scripts().ScriptOffset = 2;
    engine().database().NextNumber = 3;
    run("SNAP2STORE Surname,_CHILD");
    EXPECT_EQ(answerOf("_CHILD", 5), ">*Adams");
    EXPECT_EQ(boxes(), "");
}

TEST_F(SnapCommandsTest, EditionA3MakesASessionValueForANewName) {
    // Under this edition an undefined name gets a row of its own, where the test above expects the
    // value to be dropped.
    engine().session().CompanyCode = "a3";
    sessionTable().BuildDirectoryBuffer();
    run("SNAP2STORE Surname,-NEWONE");
    EXPECT_EQ(sessionValue("-NEWONE"), "Adams");
}

TEST_F(SnapCommandsTest, AMissingFieldOrCommaIsReportedAndTheCommandGoesOn) {
    run("SNAP2STORE Nowhere,SURNAME");
    // The store is still written, with the prefix alone, so no value from an earlier record can
    // remain in it.
    EXPECT_EQ(answerOf("SURNAME"), ">*");
    run("SNAP2STORE Surname");
    EXPECT_EQ(boxes(),
              "Error: Error in SNAP2STORE with SNAP2STORE Nowhere,SURNAME\r\nItem not found in this collection.\n"
              "Error: Error in SNAP2STORE with SNAP2STORE Surname\r\nThe field and the store must be separated by a "
              "comma.\n");
}

TEST_F(SnapCommandsTest, TheDllEnvironmentRefusesTheMoves) {
    db().settings.Environment = DatabaseEnvironment::Dll;
    // Set to failure beforehand, so that the check below shows that a refused move does not report
    // success. The snapshot of the set-up is still open, so the environment alone causes the
    // refusal.
    scripts().ScriptFailedFlag = 1;
    scripts().ScriptSuccessFlag = 0;
    run("NEXT SNAP RECORD");
    run("FIRST SNAP RECORD");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(),
              "Improper Command: Unable to use NEXT_SNAP_RECORD with DLL\n"
              "Improper Command: Unable to use FIRST_SNAP_RECORD with DLL\n");
}

}  // namespace
}  // namespace torvaline::testing
