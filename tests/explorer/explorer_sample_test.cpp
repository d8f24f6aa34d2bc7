/*
 * Runs the explorer over the sample practice with real saved wills and a real database file, from
 * the search through opening, saving and filing. The first fixture inserts its own rows into the
 * files table, so its tests concern listing, searching and opening. The second leaves the rows to
 * SaveQuestionnaire and reads them back over a connection of its own. The third builds on the
 * second and moves a will between two folders, comparing the disk with the database on each side.
 * Session values such as PendingAction, StatusString and SourcePath carry over between steps, so
 * they are set just before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/edition_report.h"
#include "app/sample_interview.h"
#include "database/database_access.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/data/database.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// The sample practice with two saved wills recorded in its database's files table.
class ExplorerSampleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        ASSERT_TRUE(RunSampleInterview(engine()).ok);
        // The second will is saved with the status a new file gets.
        engine().session().StatusString = engine().status().MakeInitialStatus();
        std::string name = "SAVE", path = "files\\Second Will.wq1", option;
        engine().store().AccessStore(name, path, option);
        // The stored path has a backslash and no drive, yet the file lands under home(). Stopping
        // here keeps a failed save from showing up later as a wrong row count.
        ASSERT_TRUE(std::filesystem::exists(home() / "files" / "Second Will.wq1"));
        // Cleared so that the 25 characters checked after opening must come from the opened will
        // and cannot be left over from this save.
        engine().session().StatusString.clear();
        engine().scripts().RunScript("ZZTABL", "NO MESSAGE");
        DbError error;
        // A second connection to the database file the engine itself uses. It closes when SetUp
        // returns, before a test starts its search.
        std::unique_ptr<Database> file = OpenSqliteDatabase(engine().database().JetFilePath(), true, {}, error);
        ASSERT_TRUE(file);
        DbResult result;
        // run gives a value that tests true on failure, so success is asserted with ASSERT_FALSE.
        // IF NOT EXISTS lets the statement pass when a files table is already there.
        ASSERT_FALSE(
            file->run("CREATE TABLE IF NOT EXISTS files (ID INTEGER PRIMARY KEY, fileclient TEXT, filetype TEXT, "
                      "saved TEXT, branch TEXT, status TEXT, path TEXT)",
                      {}, result));
        // The client's name also makes the path: "Second Will" gives files\Second Will.wq1, the
        // file saved above. The six values are bound in the order of the column list.
        for (const char* client : {"Sample Will", "Second Will"})
            ASSERT_FALSE(file->run(
                "INSERT INTO files (fileclient, filetype, saved, branch, status, path) VALUES (?, ?, ?, ?, ?, ?)",
                {DbValue::Text(client), DbValue::Text("wq1"), DbValue::Text("27/12/26"), DbValue::Text("HQ"),
                 DbValue::Text("Idcsqa"), DbValue::Text(std::string("files\\") + client + ".wq1")},
                result));
        engine().sessions().CorporateMode = true;
        engine().systemOptions().ManualFileNaming = false;
    }
};

TEST_F(ExplorerSampleTest, FileOpenListsTheSavedWillsAndOpensOne) {
    FileExplorer& explorer = engine().explorer();
    // Filled in by the window handler below, and still 0 at the end if the Explorer window never
    // came up.
    int listed = 0;
    ui().onWindow("Explorer", [&](ModalWindow&) {
        explorer.SearchButtonClick();
        listed = explorer.Rows.count;
        // Rows are chosen by position: row 1 is clicked at RowHeight + 20, just inside its upper
        // edge. The click has to come before OpenButtonClick, which opens the selected row.
        for (int row = 0; row < explorer.Rows.count; ++row)
            if (explorer.Rows.cells[0][static_cast<std::size_t>(row)].find("Second") != std::string::npos)
                explorer.ListMouseUp(0, 1, 300, FileExplorer::RowHeight * row + 20);
        explorer.OpenButtonClick();
    });
    // The handler runs inside this call, so the session values checked below are those left after
    // the window has closed.
    OpenQuestionnaireFile(engine());
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(engine().session().CurrentFileName, "Second Will.wq1");
    // The row's path is split after its last backslash: the folder keeps the backslash and the
    // name goes to CurrentFileName.
    EXPECT_EQ(engine().session().SourcePath, "files\\");
    EXPECT_EQ(engine().session().StatusString.size(), 25u) << "the opened will has its status";
    // rfind with position 0 tests for a prefix, so the rest of the caption is left open.
    EXPECT_EQ(engine().status().Menu.caption.rfind("&Status: I", 0), 0u) << engine().status().Menu.caption;
    EXPECT_TRUE(engine().status().Menu.shown);
}

TEST_F(ExplorerSampleTest, SearchCriteriaReachTheQueryAsBoundValues) {
    FileExplorer& explorer = engine().explorer();
    // Load takes its mode from PendingAction and then writes an outcome there, so the mode is set
    // immediately before it.
    engine().session().PendingAction = "Open";
    explorer.Load();
    struct Case {
        const char* typed;
        int rows;
    };
    // Bound as a value, the third text matches no client and lists 0 rows. As part of the SQL its
    // OR condition would hold for both records and list 2.
    for (const Case& c : {Case{"Second", 1}, Case{"", 2}, Case{"x' OR 'a'='a", 0}}) {
        explorer.control("search0").text = c.typed;
        explorer.SearchButtonClick();
        EXPECT_EQ(explorer.Rows.count, c.rows) << c.typed;
        // The empty text is left out because find("") returns 0 for any string and could never
        // give npos.
        if (*c.typed) {
            EXPECT_EQ(engine().database().action.SqlText.find(c.typed), std::string::npos) << c.typed;
        }
    }
    explorer.Unload();
}

// The sample's own scripts keep its files table: no record is written by the test.
class ExplorerSampleSaveTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        ASSERT_TRUE(RunSampleInterview(engine()).ok);
        engine().systemOptions().StatusFacility = true;
    }
    // The save command's own save, without its questions.
    void save(const std::string& name) {
        // All three values are set again for each save, so nothing an earlier save or Load left in
        // the session decides where this one goes.
        engine().session().SourcePath = "files\\";
        engine().session().CurrentFileName = name;
        engine().session().PendingAction = "DeviceSave";
        SaveQuestionnaire(engine());
    }
    // Each call opens the database afresh and so sees what the engine has written by then. A
    // failure and an empty table both give an empty result, so callers check the size first. Each
    // row holds client, path and status, in that order.
    std::vector<std::vector<std::string>> files() {
        DbError error;
        std::unique_ptr<Database> file = OpenSqliteDatabase(engine().database().JetFilePath(), true, {}, error);
        DbResult result;
        if (!file || file->run("SELECT fileclient, path, status FROM files ORDER BY path", {}, result)) return {};
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : result.rows) rows.push_back({row[0].text, row[1].text, row[2].text});
        return rows;
    }
};

TEST_F(ExplorerSampleSaveTest, EachSaveRecordsItsFileAndASetKeyReachesTheList) {
    engine().session().StatusString = engine().status().MakeInitialStatus();
    save("Second Will.wq1");
    save("Second Will.wq1");
    const auto rows = files();
    // Turns each message box into a failure with its own text, which explains a missing record
    // better than the counts below.
    for (const auto& m : ui().shown) ADD_FAILURE() << m.title << ": " << m.prompt;
    ASSERT_GE(rows.size(), 1u);
    // Counts the second will alone, so records of other wills do not disturb the result.
    int second = 0;
    for (const auto& row : rows)
        if (row[1] == "files\\Second Will.wq1") ++second;
    EXPECT_EQ(second, 1) << "a second save updates the record";
    // The drafted key is set and the will saved again: the list shows the new status.
    engine().status().ChangeStatus(1);
    // A copy taken before the save and the Load, so the list is compared with the status as
    // ChangeStatus left it.
    const std::string status = engine().session().StatusString;
    EXPECT_EQ(status.substr(0, 2), "ID");
    save("Second Will.wq1");
    FileExplorer& explorer = engine().explorer();
    engine().session().PendingAction = "Open";
    explorer.Load();
    explorer.SearchButtonClick();
    bool shown = false;
    // Cells are indexed by column first, then row: 5 is the path and 4 the status. Both sides are
    // trimmed because the list pads its cells, and shown stays false if the path is not listed.
    for (int row = 0; row < explorer.Rows.count; ++row)
        if (explorer.Rows.cells[5][static_cast<std::size_t>(row)] == "files\\Second Will.wq1")
            shown = Trim(explorer.Rows.cells[4][static_cast<std::size_t>(row)]) == Trim(status.substr(0, 24));
    EXPECT_TRUE(shown) << status;

    explorer.Unload();
}

// Filing between the sample's local and server folders, each with its own database.
class ExplorerSampleFilingTest : public ExplorerSampleSaveTest {
protected:
    // The inherited set-up comes first, since the save needs the finished interview. This one save
    // leaves exactly one row for between() to find.
    void SetUp() override {
        ExplorerSampleSaveTest::SetUp();
        engine().session().StatusString = engine().status().MakeInitialStatus();
        save("Sample Will.wq1");
        ui().cancelWhenUnanswered = true;
    }
    // The explorer from `from` to `to`, listing the source's files with one selected.
    void between(const std::string& from, const std::string& to) {
        FileExplorer& e = engine().explorer();
        engine().session().PendingAction = "Open";
        e.Load();
        // Load leaves FilingMode off unless the INI file asks for it, so it is switched on
        // afterwards.
        e.FilingMode = true;
        // A failed ASSERT here returns from between() alone; the calling test still goes on to its
        // transfer.
        ASSERT_TRUE(e.SetExplorerLocation("Source", from));
        ASSERT_TRUE(e.SetExplorerLocation("Destination", to));
        // Searching after both locations are set makes the list come from the source's database.
        e.SearchButtonClick();
        ASSERT_EQ(e.Rows.count, 1);
        e.Rows.selected[0] = 1;
    }
    // Answers "no table" when the database cannot be opened or queried, so a test expecting an
    // empty list cannot pass by such a failure.
    std::vector<std::string> pathsIn(const std::string& folder) {
        DbError error;
        std::unique_ptr<Database> file = OpenSqliteDatabase(home() / folder / "zzdata.mdb", true, {}, error);
        DbResult result;
        if (!file || file->run("SELECT path FROM files", {}, result)) return {"no table"};
        std::vector<std::string> paths;
        for (const auto& row : result.rows) paths.push_back(row[0].text);
        return paths;
    }
};

TEST_F(ExplorerSampleFilingTest, AnUploadLeavesOnlyTheServerCopyAndADownloadKeepsBoth) {
    between("Local", "Server");
    engine().explorer().FilingTransfer("upload");
    for (const auto& m : ui().shown) ADD_FAILURE() << m.title << ": " << m.prompt;
    EXPECT_TRUE(std::filesystem::exists(home() / "server" / "files" / "Sample Will.wq1"));
    EXPECT_FALSE(std::filesystem::exists(home() / "files" / "Sample Will.wq1"));
    EXPECT_EQ(pathsIn("server/data"), std::vector<std::string>{"server\\files\\Sample Will.wq1"});
    EXPECT_EQ(pathsIn("files"), std::vector<std::string>{}) << "KILLFL takes the local record out";
    // Closes the first session with the explorer, as between() loads it anew with the locations
    // exchanged.
    engine().explorer().Unload();
    between("Server", "Local");
    engine().explorer().FilingTransfer("download");
    EXPECT_TRUE(std::filesystem::exists(home() / "server" / "files" / "Sample Will.wq1"));
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "Sample Will.wq1"));
    EXPECT_EQ(pathsIn("files"), std::vector<std::string>{"files\\Sample Will.wq1"});
    engine().explorer().Unload();
}

TEST_F(ExplorerSampleFilingTest, AFailedSaveStopsTheRowBeforeAnyCopyIsDeleted) {
    // The server holds a folder where the file should go: the save cannot write it.
    std::filesystem::create_directories(home() / "server" / "files" / "Sample Will.wq1");
    between("Local", "Server");
    engine().explorer().FilingTransfer("upload");
    // The local will and its record both survive, so a failed upload loses nothing.
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "Sample Will.wq1"));
    EXPECT_EQ(pathsIn("files").size(), 1u);
    bool fileError = false;
    // One matching title is enough; other boxes may appear before or after it.
    for (const auto& box : ui().shown) fileError = fileError || box.title == "File Error";
    EXPECT_TRUE(fileError);
    engine().explorer().Unload();
}

}  // namespace
}  // namespace torvaline
