/*
 * Runs the LOCK, UNLOCK and REMOVE DATABASE commands and the email lock on real files, and checks
 * the exact text left in them: the holder padded with blanks, or NO ONE when free. The user form
 * holds ten characters of the user id. The terminal form, used here with company codes a1, a2 and
 * a4, holds user and terminal in a wider text and waits in a window that can be cancelled. The
 * hook lockWaitTurn runs on each turn of a wait, which lets a test free the lock or cancel from
 * inside the command. The last test leaves the commands aside and has two processes compete
 * through TakeLockFile and ReleaseLockFile.
 */
#include "database/locks/lock_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline::testing {
namespace {

// Lock files in the data folder "data\" of the test's working folder.
class LockFilesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        std::filesystem::create_directories(home() / "data");
        engine().session().SourcePath = "data\\";
        engine().session().UserId = "ALICE";
        engine().sessions().Logon.TerminalId = "PC7";
    }
    // The lock name becomes part of the file name: CLIENTS gives LOCKCLIENTS.tmp in the folder
    // that SourcePath names.
    std::filesystem::path lockFile(const std::string& name = "CLIENTS") {
        return home() / "data" / ("LOCK" + name + ".tmp");
    }
    void write(const std::string& text, const std::string& name = "CLIENTS") {
        std::ofstream(lockFile(name), std::ios::binary) << text;
    }
    std::string content(const std::string& name = "CLIENTS") { return ReadLockFile(lockFile(name)); }
    // The file last changed `minutes` before the engine clock's present moment.
    void age(int minutes) {
        // Counted from LockClockNow and not from the system time, because the age of a lock is
        // judged by the engine's clock, which the waits move on.
        std::filesystem::last_write_time(lockFile(), LockClockNow(engine()) - std::chrono::minutes(minutes));
    }
    DatabaseAccess& db() { return engine().database(); }
};

TEST_F(LockFilesTest, TheUserFormTakesAMissingOrFreeLockAndUnlocksOnlyItsOwn) {
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "ALICE     ");
    run("LOCK DATABASE CLIENTS");  // held already
    EXPECT_EQ(content(), "ALICE     ");
    run("UNLOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "NO ONE    ");
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "ALICE     ");
    write("BOB       ");
    run("UNLOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "BOB       ") << "another user's lock is left alone";
    EXPECT_EQ(boxes(), "");
}

TEST_F(LockFilesTest, UserIdsSharingTenCharactersShareTheLock) {
    // Both ids are cut to ADMINISTRA, so the second user finds what looks like their own lock and
    // does not wait.
    engine().session().UserId = "ADMINISTRATOR1";
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "ADMINISTRA");
    engine().session().UserId = "ADMINISTRATOR2";
    run("LOCK DATABASE CLIENTS");  // returns at once: it is "held"
    EXPECT_EQ(content(), "ADMINISTRA");
}

TEST_F(LockFilesTest, TheUserFormWaitsWithItsPanelTextUntilTheHolderLetsGo) {
    write("BOB       ");
    int turns = 0;
    // The holder lets go on the third turn. The command must notice this by itself, take the lock
    // without a fourth turn and clear its panel text.
    db().lockWaitTurn = [&] {
        EXPECT_EQ(engine().commands().status.InfoText, " Waiting for Database access!");
        if (++turns == 3) write("NO ONE    ");
    };
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(content(), "ALICE     ");
    EXPECT_EQ(engine().commands().status.InfoText, "");
}

TEST_F(LockFilesTest, TheUserFormTakesOverALockUntouchedForMoreThanTenMinutes) {
    write("BOB       ");
    age(9);
    int turns = 0;
    db().lockWaitTurn = [&] { ++turns; };
    run("LOCK DATABASE CLIENTS");  // the clock moves on with each wait
    EXPECT_EQ(content(), "ALICE     ");
    // The lock starts 9 minutes old and has to pass 10, so at least 60 seconds must go by on the
    // engine's clock. The two bounds thus allow waits of roughly a fifth of a second to one second
    // a turn.
    EXPECT_GT(turns, 60) << "more than a minute of waits";
    EXPECT_LT(turns, 300);
}

TEST_F(LockFilesTest, TheTerminalFormWaitsInItsWindowAndCancelLeavesTheFile) {
    engine().session().CompanyCode = "a4";
    write("BOB-PC2                       ");
    LockWaitingWindow& window = db().WQFASWaiting;
    ManualTimers& timers = *engine().manualTimers();
    std::vector<bool> bars;
    db().lockWaitTurn = [&] {
        EXPECT_TRUE(window.Visible);
        EXPECT_TRUE(ui().toolWindows["WQFASWaiting"]) << "the window is shown while it waits";
        EXPECT_TRUE(timers.pending("WQFASWaiting"));
        bars.push_back(window.BarShown);
        // The timer fires after every second turn, so the bar is seen twice in each state: true,
        // true, false, false, true, true. On the sixth turn the blink comes first and the cancel
        // after it.
        if (bars.size() % 2 == 0) timers.fireAll();  // the blink's time has come
        if (bars.size() == 6) window.Cancel();
    };
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_FALSE(ui().toolWindows["WQFASWaiting"]);
    // The two lines come from the holder text, split at its hyphen: BOB-PC2 gives user BOB and
    // terminal PC2.
    EXPECT_EQ(window.UserLine, "User: BOB");
    EXPECT_EQ(window.TerminalLine, "Terminal: PC2");
    EXPECT_FALSE(window.Visible);
    EXPECT_EQ(content(), "BOB-PC2                       ");
    EXPECT_EQ(bars, (std::vector<bool>{true, true, false, false, true, true})) << "the bar turns with each blink";
    EXPECT_EQ(timers.started.front().millis, 400);
    const bool lastBar = window.BarShown;
    // One blink was still pending when the wait was cancelled. It does fire, but must find the
    // wait over and neither turn the bar nor start another timer.
    EXPECT_EQ(timers.fireAll(), 1);
    EXPECT_EQ(window.BarShown, lastBar) << "a blink after the wait changes nothing";
    EXPECT_FALSE(timers.pending("WQFASWaiting")) << "and starts no other";
}

TEST_F(LockFilesTest, TheTerminalFormHoldsUserAndTerminalAndReleasesThem) {
    engine().session().CompanyCode = "a2";
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(content(), "ALICE-PC7                     ");
    run("UNLOCK DATABASE CLIENTS");
    EXPECT_EQ(content(), "NO ONE                        ");
}

TEST_F(LockFilesTest, EditionA1TakesALockUntouchedForElevenMinutesAndWaitsForOneOfTen) {
    engine().session().CompanyCode = "a1";
    write("BOB-PC2");
    age(11);
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(content(), "ALICE-PC7                     ");
    write("BOB-PC2");
    age(10);
    int turns = 0;
    // Cancels on the first turn, before the waits can move the clock far enough to make this lock
    // old enough to take. The unpadded "BOB-PC2" still in the file shows that nothing was written.
    db().lockWaitTurn = [&] {
        if (++turns == 1) db().WQFASWaiting.Cancel();
    };
    run("LOCK DATABASE CLIENTS");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(content(), "BOB-PC2");
}

TEST_F(LockFilesTest, RemoveDeletesTheLockAndAMissingOneIsNothing) {
    write("BOB       ");
    run("REMOVE DATABASE LOCK CLIENTS");
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
    run("REMOVE DATABASE LOCK CLIENTS");
    EXPECT_EQ(boxes(), "");
}

TEST_F(LockFilesTest, ALockNameOutsideLettersDigitsAndUnderscoreIsRefused) {
    // This is LOCKx.tmp, which neither refused name may touch.
    write("keep", "x");
    run("REMOVE DATABASE LOCK ../LOCKx");
    run("LOCK DATABASE ../x");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(content("x"), "keep");
    // Only the LOCK shows a box; the refused REMOVE changes nothing and says nothing.
    EXPECT_EQ(boxes(),
              "Script Error: The lock name '../x' may hold only letters, digits and \"_\"\r\nScript Line: LOCK "
              "DATABASE ../x\n");
}

TEST_F(LockFilesTest, TheEmailLockIsAUserFormLockOfItsOwnFile) {
    LockEmail(engine());
    EXPECT_EQ(ReadLockFile(home() / "data" / "EMAIL_LOCK.tmp"), "ALICE     ");
    UnlockEmail(engine());
    EXPECT_EQ(ReadLockFile(home() / "data" / "EMAIL_LOCK.tmp"), "NO ONE    ");
}

// Two processes take and release one lock many times, each counting in a shared file while
// it holds the lock: a count read and written back by both at once would lose a turn.
TEST_F(LockFilesTest, TwoProcessesNeverHoldTheLockTogether) {
    const std::filesystem::path file = lockFile();
    const std::filesystem::path counter = home() / "data" / "counter";
    std::ofstream(counter) << 0;
    constexpr int rounds = 200;
    const auto contend = [&](const std::string& own) {
        // Each round takes the lock, retrying until it is held, adds one to the counter and
        // releases. Exit code 2 means that the file named someone else while the lock was held, 3
        // that the release failed.
        for (int k = 0; k < rounds; ++k) {
            while (!TakeLockFile(file, own).held) ::usleep(50);
            if (Left(ReadLockFile(file), 10) != own) ::_exit(2);
            int n = 0;
            std::ifstream(counter) >> n;
            // The temporary stream closes at the end of the statement, so the new count is written
            // out before the lock is released. Otherwise the other process could read the old one.
            std::ofstream(counter) << n + 1;
            if (!ReleaseLockFile(file, own)) ::_exit(3);
        }
        ::_exit(0);
    };
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child never returns from contend: it leaves by _exit, which skips the exit handlers
        // and buffered output inherited from the test program. The holder text is padded to
        // UserLockWidth, so that it equals the ten characters read back from the file.
        if (children[c] == 0) contend(LockHolderText(c == 0 ? "ONE" : "TWO", UserLockWidth));
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    int n = 0;
    std::ifstream(counter) >> n;
    EXPECT_EQ(n, 2 * rounds);
}

}  // namespace
}  // namespace torvaline::testing
