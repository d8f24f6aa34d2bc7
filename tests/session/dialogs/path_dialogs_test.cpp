/*
 * Exercises the two path windows through scripted user actions and then checks three places a
 * folder can end up: the session's paths, PendingAction and the product INI file. The drive picker
 * runs modally through ShowDrivePathWindow, so its handler is registered beforehand, while most
 * tests of ProductPathWindow construct it and call it directly. The last test goes through a whole
 * start with a missing folder, where the window is opened by the start itself.
 */
#include "session/dialogs/path_dialogs.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

class PathDialogsTest : public testing::SessionTest {
protected:
    // Builds a new IniFile for each call, with the stored path mapped to a host path first, so a
    // key is looked up after the window has acted.
    std::string productIni(const std::string& key) {
        return IniFile(engine().paths().toHost(engine().company().ProductIniPath)).read("Default Paths", key);
    }
};

TEST_F(PathDialogsTest, ThePickerStoresTheFolderWithASeparatorAndAnswersItWithout) {
    std::filesystem::create_directories(home() / "clients" / "2024");
    const std::string chosen = (home() / "clients" / "2024").string();
    ui().onWindow("drivepath", [&](ModalWindow& window) {
        auto& picker = static_cast<DrivePathWindow&>(window);
        EXPECT_EQ(picker.caption, "File Source");
        EXPECT_EQ(picker.label, "Select source drive and directory");
        picker.changeFolder(chosen);
        picker.ok();
    });
    writeFile("clients/2024/a.wq1", "x");
    writeFile("clients/2024/a.wq2", "x");
    writeFile("clients/2024/notes.txt", "x");
    ShowDrivePathWindow(engine(), "source");
    EXPECT_EQ(session().SourcePath, chosen + "/");
    EXPECT_EQ(session().PendingAction, chosen);
    EXPECT_EQ(productIni("Source Path"), "files\\") << "OK writes no INI key";
}

// The .wq1 and .pa2 files count and the .txt file doesn't, giving 2.
TEST_F(PathDialogsTest, ThePickerCountsQuestionnaireFilesAndCancels) {
    writeFile("files/a.wq1", "x");
    writeFile("files/b.pa2", "x");
    writeFile("files/c.txt", "x");
    const std::string before = session().CharityPath;
    ui().onWindow("drivepath", [&](ModalWindow& window) {
        auto& picker = static_cast<DrivePathWindow&>(window);
        picker.changeFolder((home() / "files").string());
        EXPECT_EQ(picker.documentsFound, 2);
        picker.setAsDefault();
    });
    ShowDrivePathWindow(engine(), "charity");
    EXPECT_EQ(session().CharityPath, before) << "Set As Default on the charity picker stores nothing";
    // With no handler left, the window is closed by its close box, which must answer Cancel.
    ui().windowHandlers.clear();
    ShowDrivePathWindow(engine(), "charity");
    EXPECT_EQ(session().PendingAction, "Cancel") << "closed by its close box";
}

// In contrast to OK, this button writes the INI key, again with the trailing separator, and leaves
// PendingAction empty instead of answering with the folder.
TEST_F(PathDialogsTest, SetAsDefaultWritesTheSourceKey) {
    ui().onWindow("drivepath", [&](ModalWindow& window) {
        auto& picker = static_cast<DrivePathWindow&>(window);
        picker.changeFolder((home() / "data").string());
        picker.setAsDefault();
    });
    ShowDrivePathWindow(engine(), "source");
    EXPECT_EQ(productIni("Source Path"), (home() / "data").string() + "/");
    EXPECT_EQ(session().PendingAction, "");
}

// The document path is typed without a trailing backslash and stored with one. One typed path
// fills both the source and destination keys; the database folder has a key of its own.
TEST_F(PathDialogsTest, OkInStandAloneModeWritesTheFoldersAndTheProductKeys) {
    std::filesystem::create_directories(home() / "clients");
    ProductPathWindow window(engine());
    EXPECT_EQ(window.productNote,
              "Note: The following paths are specific to this WQ actvity,\r\n           and will override the above "
              "settings");
    window.typeDocumentPath("clients");
    window.productDatabasePath = "clients\\db\\";
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(productIni("Source Path"), "clients\\");
    EXPECT_EQ(productIni("Destination Path"), "clients\\") << "the destination follows the source";
    EXPECT_EQ(productIni("Database Pathwq"), "clients\\db\\");
    EXPECT_TRUE(window.saved);
}

// A tracker launch hides the database row for both products, while the charity row disappears for
// pa and stays for wq.
TEST_F(PathDialogsTest, TheRowsShownFollowTheTrackerLaunchAndTheProduct) {
    struct Case {
        bool tracker;
        const char* product;
        bool databaseRow, charityRow;
    };
    for (const Case& c :
         {Case{false, "wq", true, true}, Case{true, "wq", false, true}, Case{true, "pa", false, false}}) {
        sessions().TrackerMode = c.tracker;
        session().ProductCode = c.product;
        // Mode and product are set before the window is constructed, because the rows are read
        // straight after construction.
        const ProductPathWindow window(engine());
        EXPECT_EQ(window.databaseRowVisible, c.databaseRow) << c.tracker << c.product;
        EXPECT_EQ(window.charityRowVisible, c.charityRow) << c.tracker << c.product;
    }
}

// Typing changes the session at once, before OK, so cancel has to restore the earlier path. The
// INI key keeps its value throughout.
TEST_F(PathDialogsTest, CancelPutsBackWhatTypingChanged) {
    const std::string before = session().SourcePath;
    ProductPathWindow window(engine());
    window.typeDocumentPath("elsewhere\\");
    EXPECT_EQ(session().SourcePath, "elsewhere\\");
    window.cancel();
    EXPECT_EQ(session().SourcePath, before);
    EXPECT_EQ(productIni("Source Path"), "files\\");
}

// OK checks the folder first: a missing one brings up a File Error message, returns false and
// leaves the window open for another try.
TEST_F(PathDialogsTest, AnUnreadableFolderKeepsTheWindowOpen) {
    ProductPathWindow window(engine());
    window.typeDocumentPath("missing\\");
    EXPECT_FALSE(window.ok());
    EXPECT_FALSE(window.closed);
    EXPECT_TRUE(shownTitle("File Error"));
}

// The key works in either case and flips the switch each time, with one message per press.
TEST_F(PathDialogsTest, CtrlKeysFlipTheDeveloperSwitches) {
    ProductPathWindow window(engine());
    window.ctrlKey('T');
    EXPECT_TRUE(engine().session().TestingMode);
    window.ctrlKey('t');
    EXPECT_FALSE(engine().session().TestingMode);
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[0].prompt, "TESTING is ON");
    EXPECT_EQ(ui().shown[1].prompt, "TESTING is OFF");
    EXPECT_EQ(ui().shown[1].title, "Note");
}

// Separate from PathDialogsTest because this test loads its own fixture and removes the files
// folder before the start runs.
class StartWithMissingFolderTest : public testing::EngineTest {};

TEST_F(StartWithMissingFolderTest, PathErrorYesAndAValidFolderLetTheStartGoOn) {
    useFixture("kb:zz");
    std::filesystem::remove_all(home() / "files");
    std::filesystem::create_directories(home() / "clients");
    // Both answers are prepared in advance, since the start asks within one call: Yes to the Path
    // Error question, then the path window, where both folders are pointed at the existing clients
    // folder.
    ui().queueReply(ButtonYes);
    ui().onWindow("ProductPath", [](ModalWindow& window) {
        auto& paths = static_cast<ProductPathWindow&>(window);
        paths.typeDocumentPath("clients\\");
        paths.typeDatabasePath("clients\\");
        (void)paths.ok();
    });
    ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.front().title, "Path Error");
    EXPECT_EQ(engine().session().SourcePath, "clients\\");
    // A folder accepted in the window lets the start finish, so no end of the program may have
    // been requested on the way.
    EXPECT_FALSE(engine().endRequested());
}

}  // namespace
}  // namespace torvaline
