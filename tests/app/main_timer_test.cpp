/*
 * Drives the main form's timer tick and its closing path by hand. A test sets session fields,
 * moves the manual clock forward, calls Timer1Timer or QueryUnload, and then looks at message
 * boxes, the script name, the end request and files in the home folder. The timed tests make one
 * tick before they move the clock, because that tick sets the time from which a period is counted.
 * A reply to a message box has to be queued before the call that shows the box.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "main_window_fixture.h"
#include "printing/forms/form_pages.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class MainTimerTest : public testing::MainWindowTest {
protected:
    // The LL suffix makes the multiplication 64 bits wide, so a long wait cannot overflow int; 301
    // seconds become 301000 milliseconds.
    void secondsPass(int seconds) { clock().advanceMillis(seconds * 1000LL); }
    // Counts the boxes shown since the test began, answered ones included, so expectations are
    // running totals: 1 after the first reminder, 2 after the second.
    int autoSaveBoxes() {
        int count = 0;
        for (const MessageBoxRequest& shown : ui().shown) count += shown.title == "Auto Save";
        return count;
    }
    // Binary mode keeps \r\n pairs as written. A file that cannot be opened reads as an empty
    // string, so a search for text in it fails the expectation instead of throwing.
    std::string read(const std::string& relative) {
        std::ifstream in(home() / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(MainTimerTest, TheReminderComes300SecondsAfterTheFirstChange) {
    session().CompanyCode = "c9";
    session().ProductCode = "wq";
    session().CurrentFileName = "Unnamed.wq1";
    form().Timer1Timer();  // nothing changed: the clock keeps restarting
    secondsPass(1000);
    form().Timer1Timer();
    commands().UnsavedChanges = true;
    // The period runs from the last tick without changes, not from the start of the test. At
    // exactly 300 seconds nothing is shown; the box needs 301.
    secondsPass(300);
    form().Timer1Timer();
    EXPECT_EQ(autoSaveBoxes(), 0);
    secondsPass(1);
    ui().queueReply(ButtonNo);
    form().Timer1Timer();
    ASSERT_EQ(autoSaveBoxes(), 1);
    EXPECT_EQ(box("Auto Save")->prompt, "You have not saved in the last five minutes\r\nSave Now?");
    EXPECT_EQ(box("Auto Save")->buttons, 36);
    // The next one comes 300 seconds after the answer, never stacked.
    secondsPass(300);
    form().Timer1Timer();
    EXPECT_EQ(autoSaveBoxes(), 1);
    secondsPass(1);
    // No file name is queued for this Yes, since the test goes no further than seeing that a save
    // dialog was opened.
    ui().queueReply(ButtonYes);
    form().Timer1Timer();
    EXPECT_EQ(autoSaveBoxes(), 2);
    ASSERT_EQ(ui().fileDialogs.size(), 1u) << "an unnamed file is saved under a new name";
    EXPECT_TRUE(ui().fileDialogs[0].save);
}

TEST_F(MainTimerTest, B9SavesWithoutAskingOnceAutoSaveIsOn) {
    session().CompanyCode = "b9";
    session().ProductCode = "wq";
    std::filesystem::create_directories(home() / "files");
    session().SourcePath = (home() / "files").string() + "/";
    session().CurrentFileName = "smith.wq1";
    engine().store().Write("SURNAME", ">*Smith");
    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    form().Timer1Timer();
    secondsPass(301);
    // This is the one reply the test queues. The save further down has to work without another.
    ui().queueReply(ButtonYes);
    form().Timer1Timer();
    EXPECT_TRUE(form().timer.autoSaveOn);
    EXPECT_NE(box("Auto Save")->prompt.find("Start Auto Save Now?"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "smith.wq1"));
    EXPECT_FALSE(commands().UnsavedChanges);
    // With the file gone, finding "Smythe" in it later proves that it was written a second time.
    std::filesystem::remove(home() / "files" / "smith.wq1");
    engine().store().Write("SURNAME", ">*Smythe");
    commands().SetCommandEnabled("save", true);
    secondsPass(301);
    form().Timer1Timer();
    EXPECT_EQ(autoSaveBoxes(), 1);
    EXPECT_NE(read("files/smith.wq1").find("Smythe"), std::string::npos) << "saved again, unasked";
}

// The first 1000 seconds run under the fixture's edition zz, which gets no reminder. The second
// 1000 run under c9, which does get one elsewhere in these tests, so there it is TestingMode alone
// that holds the box back.
TEST_F(MainTimerTest, NoReminderOutsideItsEditionsOrWhileTesting) {
    commands().UnsavedChanges = true;
    form().Timer1Timer();
    secondsPass(1000);
    form().Timer1Timer();
    session().CompanyCode = "c9";
    session().TestingMode = true;
    secondsPass(1000);
    form().Timer1Timer();
    EXPECT_EQ(autoSaveBoxes(), 0);
}

// Checks both sides of the limit: a2 is still running at 1680 seconds and ends at 1681, a4 at 900
// and 901.
TEST_F(MainTimerTest, IdleUsersAreLoggedOffAfterTheirEditionsLimit) {
    struct Case {
        const char* edition;
        int limit;
    };
    for (const Case c : {Case{"a2", 1680}, Case{"a4", 900}}) {
        useFixture("kb:zz");
        // Each edition needs a form with new timer state, built after the fixture is loaded again;
        // otherwise the end request of a2 would spoil the first expectation for a4. The assignment
        // constructs the new form before it destroys the old one.
        form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
        session().CompanyCode = c.edition;
        form().Timer1Timer();
        secondsPass(c.limit);
        form().Timer1Timer();
        EXPECT_FALSE(engine().endRequested()) << c.edition;
        secondsPass(1);
        form().Timer1Timer();
        EXPECT_TRUE(engine().endRequested()) << c.edition;
        EXPECT_EQ(engine().scripts().ScriptName, "USROFF");
    }
}

// The two waits add up to 2000 seconds, more than a2's limit of 1680, but the command between them
// leaves only 1000 to count. The 5000 seconds afterwards would be enough by themselves, so there
// TestingMode is what prevents the log off.
TEST_F(MainTimerTest, AnyCommandRestartsTheIdlePeriodAndTestingDisablesTheLogOff) {
    session().CompanyCode = "a2";
    form().Timer1Timer();
    secondsPass(1000);
    commands().SetCommandEnabled("new", 1);
    form().Timer1Timer();
    secondsPass(1000);
    form().Timer1Timer();
    EXPECT_FALSE(engine().endRequested());
    session().TestingMode = true;
    secondsPass(5000);
    form().Timer1Timer();
    EXPECT_FALSE(engine().endRequested());
}

// The user's file must keep its old content. The unsaved answers go to a file beside it with
// .recovery added to the full name, and the log mentions that copy.
TEST_F(MainTimerTest, AnIdleLogOffKeepsUnsavedChangesInARecoveryCopy) {
    session().CompanyCode = "a2";
    session().SourcePath = "files\\";
    session().CurrentFileName = "smith.wq1";
    writeFile("files/smith.wq1", "as saved before");
    engine().store().Write("ANSIN12", ">*John Smith");
    commands().UnsavedChanges = true;
    form().Timer1Timer();
    // One second past the 1680 that edition a2 allows.
    secondsPass(1681);
    form().Timer1Timer();
    ASSERT_TRUE(engine().endRequested());
    EXPECT_EQ(read("files/smith.wq1"), "as saved before");
    const std::string copy = read("files/smith.wq1.recovery");
    EXPECT_NE(copy.find("John Smith"), std::string::npos);
    EXPECT_NE(read("Torvaline.log").find("smith.wq1.recovery"), std::string::npos);
}

TEST_F(MainTimerTest, ACouncilClientSearchStoresTheIdAndRunsOnce) {
    session().CompanyType = "council";
    form().values.ClientSearchId = "C1234";
    // A value other than 0 is set first, so that the 0 expected below shows that the tick changed
    // it.
    form().timer.StartupDone = -1;
    form().Timer1Timer();
    EXPECT_EQ(engine().store().Look("TMPSTFNM"), "C1234");
    EXPECT_EQ(engine().scripts().ScriptName, "CLSEAR");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_TRUE(form().values.ClientSearchId.empty());
    EXPECT_EQ(form().timer.StartupDone, 0);
    // Cleared so that a second run of CLSEAR would be noticed. The tick has already emptied
    // ClientSearchId, which leaves nothing to search for.
    engine().scripts().ScriptName.clear();
    form().Timer1Timer();
    EXPECT_EQ(engine().scripts().ScriptName, "");
}

// CompanyType is left alone here, so the edition code a5 is enough to start the search.
TEST_F(MainTimerTest, A5SearchesWithoutACouncil) {
    session().CompanyCode = "a5";
    form().values.ClientSearchId = "77";
    form().Timer1Timer();
    EXPECT_EQ(form().timer.searchedClientId, "77");
    EXPECT_EQ(engine().scripts().ScriptName, "CLSEAR");
}

// The second argument of QueryUnload is the reason for closing and picks the title: 2 asks under
// "Shutdown", 0 under "Exit". The first is an output: 1 keeps the program open.
TEST_F(MainTimerTest, ASessionEndAsksUnderShutdown) {
    commands().UnsavedChanges = true;
    ui().queueReply(ButtonCancel);
    int cancel = 0;
    form().QueryUnload(cancel, 2);
    ASSERT_NE(box("Shutdown"), nullptr);
    EXPECT_EQ(box("Shutdown")->prompt,
              "Questionnaire currently open in Torvaline has changes!\r\nOk to Shutdown without save?");
    EXPECT_EQ(box("Shutdown")->buttons, 305);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(engine().endRequested());

    ui().queueReply(ButtonOk);
    // Reset because the refused attempt left it at 1. The single disconnect expected below also
    // shows that the refused attempt did not touch the database connection.
    cancel = 0;
    form().QueryUnload(cancel, 0);
    EXPECT_NE(box("Exit"), nullptr);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(engine().endRequested());
    EXPECT_EQ(engine().database().disconnectCalls, 1);
}

TEST_F(MainTimerTest, SaveQuestionEditionsAskAgainWhileTheSaveIsCancelled) {
    session().CompanyCode = "f8";
    session().ProductCode = "wq";
    session().CurrentFileName = "Unnamed.wq1";
    std::filesystem::create_directories(home() / "files");
    engine().store().Write("SURNAME", ">*Smith");
    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    // Yes, then a cancelled Save As dialog; asked again, Yes and a name.
    ui().queueReply(ButtonYes);
    ui().queueFileChoice("");
    ui().queueReply(ButtonYes);
    ui().queueFileChoice((home() / "files" / "saved.wq1").string());
    int cancel = 0;
    form().QueryUnload(cancel, 0);
    EXPECT_EQ(ui().fileDialogs.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "saved.wq1"));
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(MainTimerTest, ClosingTheWindowLetsGoOfTheKnowledgeBaseDataFile) {
    writeFile("data/zzDATA.wqB", std::string(1000, ' '));
    KbOpenFile& data = engine().kbFile().DataFile();
    ASSERT_TRUE(data.open(home() / "data" / "zzDATA.wqB"));
    form().CloseMe();  // the web service console's way out
    EXPECT_TRUE(engine().endRequested());
    EXPECT_FALSE(data.isOpen());
}

// The close is refused with cancel 1, but the questionnaire is closed and the window minimised.
// The case system learns of it from the text in KESP.FIN.
TEST_F(MainTimerTest, CaseSystemEditionsHandBackMinimisedAndKeepRunning) {
    session().CompanyCode = "a6";
    form().values.CaseSystemLink = 1;
    engine().sessions().QuestionnaireOpen = true;
    makeCaseFolder();
    int cancel = 0;
    form().QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(form().minimised);
    EXPECT_EQ(session().PendingAction, "Minimised");
    EXPECT_EQ(caseFile("KESP.FIN"), "Minimised\r\n");
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
    EXPECT_FALSE(engine().endRequested());
}

// No reply is queued because reason 3 must not show a box. Even a file that has no name of its own
// yet gets a recovery copy.
TEST_F(MainTimerTest, AnEndBySignalAsksNothingButKeepsTheChanges) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "Unnamed.wq1";
    commands().UnsavedChanges = true;
    int cancel = 0;
    form().QueryUnload(cancel, 3);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_TRUE(engine().endRequested());
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "Unnamed.wq1.recovery"));
}

TEST_F(MainTimerTest, TheLogOffRecordOfItsEditions) {
    session().CompanyCode = "a3";
    session().UserId = "ANN";
    int cancel = 0;
    form().QueryUnload(cancel, 0);
    EXPECT_EQ(form().values.LogonStatusText, "Logged off");
    EXPECT_EQ(engine().scripts().ScriptName, "USRLOG");
}

TEST_F(MainTimerTest, TheFormTestFileSetsTheProfile) {
    EXPECT_EQ(DetectFormTestFile(engine()), 0);
    // The file is empty, so its presence alone switches the result from 0 to 1.
    writeFile("BFTest", "");
    EXPECT_EQ(DetectFormTestFile(engine()), 1);
}

}  // namespace
}  // namespace torvaline
