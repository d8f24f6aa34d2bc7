/*
 * Runs unattended export and import jobs against the sample edition and judges them by the export
 * file, the database settings and the state of the windows. The fixture first saves one interview
 * so that the files table has a record, and run() starts a job for product wq. In the main test
 * the data goes from the table to a text file and, after an edit on disk, back into the table.
 */
#include "exchange/crm/unattended_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window_fixture.h"
#include "database/database_access.h"
#include "engine/session.h"
#include "exchange/crm/crm_test_support.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// The sample edition's files table with one interview's record, exported and imported by
// its scripts EXPOR3 and IMPOR3.
class UnattendedRunTest : public MainWindowTest {
protected:
    // The order matters: report, product and tables are in place and the answer is stored before
    // FLSAVE runs. Clearing the shown boxes last lets a test take a later box as coming from its
    // own run.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        engine().session().ProductCode = "wq";
        engine().sessions().CorporateMode = true;
        engine().kbTables().InitProductTables();
        AskEverySlot(engine());
        engine().store().Write("ANSIN12", ">*Mary Smith");
        engine().scripts().RunScript("FLSAVE", "NO MESSAGE");
        ui().shown.clear();
    }
    std::filesystem::path exportFile() { return home() / "files" / "filesexp.txt"; }
    void run(const std::string& mode, bool browserServer = false) {
        RunUnattendedJob(engine(), {mode, browserServer, "wq"});
    }
};

TEST_F(UnattendedRunTest, TheFilesTableGoesToTheExportFileAndComesBack) {
    run("EXPORT");
    std::string exported = ReadFileBytes(exportFile());
    ASSERT_THAT(exported, HasSubstr("Mary Smith")) << exported.size();
    // The record's status: after the client (60 characters), type (4), saved (20) and
    // branch (8).
    const std::size_t record = exported.rfind('"', exported.find("Mary Smith")) + 1;
    // 60 + 4 + 20 + 8 = 92 characters precede the status. The new text is padded to 8 + 17 = 25,
    // the length it replaces, so what follows keeps its position.
    exported.replace(record + 92, 25, "IMPORTED" + std::string(17, ' '));
    std::ofstream(exportFile(), std::ios::binary) << exported;
    run("IMPORT");
    // Without this the last text check could be met by the edited file itself; now the word can
    // only come from the table.
    std::filesystem::remove(exportFile());
    run("EXPORT");
    EXPECT_THAT(ReadFileBytes(exportFile()), HasSubstr("IMPORTED")) << "the record took the file's status";
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().prompt;
}

TEST_F(UnattendedRunTest, ALaunchLineWithExportAndImportRunsTheImportOnly) {
    session().LaunchLine = "export Import";
    ASSERT_TRUE(form().ReadLaunchLine());
    form().Activate();
    EXPECT_FALSE(std::filesystem::exists(exportFile())) << "EXPOR3 did not run";
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(UnattendedRunTest, TheWindowShowsTheModeAndStandsInTheMiddleOfTheScreen) {
    commands().ScreenWorkWidth = 16000;
    commands().ScreenWorkHeight = 12000;
    UnattendedRunWindow window(engine(), {"EXPORT", false, "wq"});
    window.Load();
    EXPECT_EQ(window.Left, (16000 - window.Width) / 2);
    EXPECT_EQ(window.Top, (12000 - window.Height) / 2);
    std::string shown;
    window.repaint = [&] { shown = window.Label1; };
    window.Activate();
    EXPECT_EQ(shown, "EXPORT") << "the mode is shown before the run starts";
    EXPECT_TRUE(window.Unloaded);
}

TEST_F(UnattendedRunTest, TheBrowserServerFormTakesTheDatabaseSettingsThatAreSet) {
    DatabaseSettings& database = engine().database().settings;
    writeFile("zzprod.ini", Replace(ReadFileBytes(home() / "zzprod.ini"), "[TIIS Settings]\r\n",
                                    "[TIIS Settings]\r\nwqODBCDSN=\r\nwqUserID=batch\r\n"));
    // Both settings are reset before each job, so the second result owes nothing to the first. The
    // wq prefix of the INI keys is the product that run() passes.
    const auto runWith = [&](bool browserServer) {
        database.DbDsn = "Kept";
        database.DbUserId = "before";
        run("IMPORT", browserServer);
    };
    runWith(false);
    EXPECT_EQ(database.DbUserId, "before") << "the INI file is not read";
    runWith(true);
    EXPECT_EQ(database.DbDsn, "Kept") << "an empty ODBCDSN leaves the data source";
    EXPECT_EQ(database.DbUserId, "batch");
}

}  // namespace
}  // namespace torvaline::testing
