// The Export to PDF window's model on an SQLite export database made by the test: the
// tracking table's build, the long-path search, the grid's ranges and the run's outcomes.
// (The PDFs themselves need the page writers of the Qt build: tests/ui/exchange.)
#include "exchange/export/export_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/export/pdf_join.h"
#include "foundation/system/messages.h"
#include "platform/data/database.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/export_database.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pairs the window's model with direct access to the database file it works on: tests put rows in
// by SQL, drive the window's methods, then compare its fields and the columns read back from disk.
class PdfExportWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::UseExportFolders(engine(), home());
        window_ = std::make_unique<Export2PDF>(engine());
    }
    std::filesystem::path databaseFile() { return home() / "db/zzexport.mdb"; }
    // Hands out a fresh connection per call. The callers use it as a temporary, so it is closed at
    // the end of the statement and the test holds none open while the window works.
    std::unique_ptr<Database> open() {
        DbError error;
        return OpenSqliteDatabase(databaseFile(), true, DbTimeouts{}, error);
    }
    void sql(const std::string& statement, const std::vector<DbValue>& values = {}) {
        DbResult ignored;
        const auto failed = open()->run(statement, values, ignored);
        ASSERT_FALSE(failed) << failed->text << "\n" << statement;
    }
    // A row of `files` as the save script leaves it.
    void addFile(const std::string& name, const std::string& type, const std::string& path,
                 const std::string& client = "A Client") {
        sql("INSERT INTO files (filename, filetype, filepath, fileclient) VALUES (?, ?, ?, ?)",
            {DbValue::Text(name), DbValue::Text(type), DbValue::Text(path), DbValue::Text(client)});
    }
    // A missing row or a failed query gives a marker text, so neither can pass for an empty
    // column. The column name is joined into the SQL because a placeholder can stand only for a
    // value.
    std::string column(const std::string& name, const std::string& column) {
        DbResult result;
        const auto failed =
            open()->run("SELECT " + column + " FROM files WHERE filename = ?", {DbValue::Text(name)}, result);
        if (failed || result.rows.empty()) return "<none>";
        return result.rows.front().front().asText();
    }
    // A refreshed window over the rows added so far (the table made first when it is not there).
    void refresh() { window().RefreshData(); }
    void makeTable() { window().RefreshData(); }

    Export2PDF& window() { return *window_; }
    std::unique_ptr<Export2PDF> window_;
};

TEST_F(PdfExportWindowTest, TheRefreshBuildsFilesInANewFileAndAddsMissingColumnsToAnOldOne) {
    makeTable();
    ASSERT_TRUE(std::filesystem::exists(databaseFile()));
    DbResult columns;
    ASSERT_FALSE(open()->run("SELECT name FROM pragma_table_info('files')", {}, columns));
    std::vector<std::string> names;
    for (const auto& row : columns.rows) names.push_back(row[0].asText());
    EXPECT_THAT(names, ElementsAre("ID", "filename", "filetype", "filedate", "filestatus", "fileuserid", "fileclient",
                                   "filepath", "fileproperty", "pdfexportfile", "pdfError", "xmlexportfile", "xmlError",
                                   "longfilepath"));

    // The second half starts from a narrower table, without longfilepath among others, which the
    // refresh has to widen.
    std::filesystem::remove(databaseFile());
    sql("CREATE TABLE files (ID INTEGER PRIMARY KEY AUTOINCREMENT, filename TEXT, filetype TEXT, filepath TEXT, "
        "fileclient TEXT)");
    // Nine types go in and seven are listed: ew1 and cs1 are left out. LP1 is accepted in
    // capitals, and the result comes sorted, not in the order of insertion.
    for (const char* type : {"wq1", "wi1", "LP1", "pw1", "sj2", "lw1", "pa1", "ew1", "cs1"})
        addFile(std::string("F_") + type, type, "data\\F." + std::string(type));
    refresh();
    ASSERT_EQ(window().tracking.RecordCount(), 7);
    std::vector<std::string> types;
    for (int row = 1; row <= 7; ++row) types.push_back(window().tracking.value(row, TrackFileType));
    EXPECT_THAT(types, ElementsAre("LP1", "lw1", "pa1", "pw1", "sj2", "wi1", "wq1"));
    EXPECT_EQ(window().RecordsFound, "7");
    EXPECT_EQ(window().ProgressMax, 7);
    EXPECT_EQ(column("F_ew1", "longfilepath"), "") << "the old table has the column now, and ew is not listed";
}

TEST_F(PdfExportWindowTest, TheLongPathIsTheFullPathsFolderOrTheOneFileFoundBelowACutPath) {
    makeTable();
    writeFile("files/clients/deep/JONES.wq1", "x");
    writeFile("files/clients/a/BROWN.wq1", "x");
    writeFile("files/clients/b/BROWN.wq1", "x");
    writeFile("files/clients/loose.txt", "x");
    writeFile("elsewhere/JONES.wq1", "x");
    // A path ending in the file's own name is taken at its word: its folder is kept although the
    // test writes no such file.
    addFile("SMITH", "wq1", "C:\\Torvaline\\data\\SMITH.wq1");
    addFile("JONES", "wq1", "files\\clients\\dee");
    addFile("JONES2", "wq2", "files\\clients\\de");
    // The cut path would fit folder b, yet the search finds BROWN.wq1 in both a and b. Two matches
    // decide nothing, so the row is marked as not found and the log names both.
    addFile("BROWN", "wq1", "files\\clients\\b");
    addFile("NOBODY", "wq1", "files\\clients\\x", " ");
    addFile("EMPTY", "wq1", "", "");
    refresh();
    EXPECT_EQ(column("SMITH", "longfilepath"), "C:\\Torvaline\\data\\");
    EXPECT_EQ(column("JONES", "longfilepath"), "files\\clients\\deep\\");
    EXPECT_EQ(column("BROWN", "longfilepath"), "File not found");
    EXPECT_EQ(column("NOBODY", "longfilepath"), "File not found");
    EXPECT_EQ(column("EMPTY", "longfilepath"), "File not found");
    EXPECT_EQ(column("NOBODY", "fileclient"), "(no name)");
    EXPECT_EQ(column("EMPTY", "fileclient"), "(no name)");
    // Row 5 is NOBODY: the sorted names are BROWN, EMPTY, JONES, JONES2, NOBODY, SMITH.
    EXPECT_EQ(window().tracking.value(5, TrackClient), "(no name)");
    // The four cut rows share the folder files\clients\: it and its three sub-folders are listed once each.
    EXPECT_EQ(window().found.listings, 4);
    const std::string log = readAll(home() / "Torvaline.log");
    EXPECT_THAT(log, HasSubstr("files\\clients\\a\\BROWN.wq1"));
    EXPECT_THAT(log, HasSubstr("files\\clients\\b\\BROWN.wq1"));
}

TEST_F(PdfExportWindowTest, ACtrlClickMakesARangeAndAPlainClickStartsANewOne) {
    makeTable();
    // The names run from F11 to F20, so name order equals number order and row 7 is F17. With F1
    // to F10, F10 would sort before F2.
    for (int n = 1; n <= 10; ++n) addFile("F" + std::to_string(10 + n), "wq1", "data\\F.wq1");
    refresh();
    window().GridMouseDown(false);
    window().GridMouseUp({7});
    EXPECT_EQ(window().RangeStart, 7);
    window().GridMouseDown(true);
    // The rows arrive as 7 then 3. The range is filled from the smaller to the larger, while the
    // current record is still 7.
    window().GridMouseUp({7, 3});
    EXPECT_THAT(window().selected, ElementsAre(3, 4, 5, 6, 7));
    EXPECT_EQ(window().tracking.current, 7);
    EXPECT_EQ(window().RangeStart, 3);
    EXPECT_EQ(window().RangeEnd, 7);
    window().GridMouseDown(false);
    window().GridMouseUp({9});
    EXPECT_EQ(window().RangeStart, 9);
    EXPECT_EQ(window().RangeEnd, 0);
    EXPECT_EQ(window().tracking.current, 9);
    window().GridMouseUp({2, 4});
    // Two rows are already selected, so this Ctrl press drops the selection and its start instead
    // of extending it.
    window().GridMouseDown(true);
    EXPECT_TRUE(window().selected.empty());
    EXPECT_EQ(window().RangeStart, 0);
}

TEST_F(PdfExportWindowTest, NoAtTheQuestionWritesNothingAndARangeExportsExactlyItsRows) {
    makeTable();
    for (int n = 1; n <= 8; ++n) addFile("F" + std::to_string(n), "wq1", "data\\F" + std::to_string(n) + ".wq1");
    refresh();
    // With no range chosen the export covers the whole list and asks first; No ends it before a
    // row is touched.
    ui().queueReply(ButtonNo);
    window().ExportButton_Click();
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Export");
    EXPECT_EQ(ui().shown.back().prompt, "You are about to export 8 files\r\nDo you want to continue?");
    EXPECT_EQ(column("F1", "pdfError"), "");

    window().GridMouseUp({2});
    window().GridMouseDown(true);
    window().GridMouseUp({2, 6});
    const std::size_t boxes = ui().shown.size();
    window().ExportButton_Click();
    // The range holds 6 - 2 + 1 = 5 rows, and the progress reaches its maximum although none of
    // them could be exported.
    EXPECT_EQ(window().ProgressMax, 5);
    EXPECT_EQ(window().ProgressValue, 5);
    EXPECT_EQ(ui().shown.size(), boxes + 1) << "no question, only the closing message";
    EXPECT_EQ(ui().shown.back().prompt, "Export now complete...");
    // None of these files exists on disk, so a visited row gets File not found and an untouched
    // one stays empty: the column shows which rows the run went through.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(column("F" + std::to_string(n), "pdfError"), n >= 2 && n <= 6 ? "File not found" : "") << n;
}

TEST_F(PdfExportWindowTest, AFileMarkedNotFoundStaysSkippedAndAFailedPrintIsNoExport) {
    makeTable();
    addFile("LATE", "wq1", "data\\sub\\cut");
    writeFile("data/READY.wq1", "");
    addFile("READY", "wq1", "data\\READY.wq1");
    refresh();
    // Written only after the refresh, which had already marked LATE as not found. The export goes
    // by that mark and does not search again.
    writeFile("data/sub/LATE.wq1", "");
    Session& session = engine().session();
    // Known values to compare with afterwards: the current file name and product must be the same
    // again once READY has been tried.
    session.CurrentFileName = "Before.wq1";
    session.ProductCode = "wq";
    // A reference to the live flag, not a copy, so the check at the end sees what the export left
    // in it.
    bool& migration = engine().scripts().ScriptAbort;
    window().GridMouseUp({1});
    window().ExportButton_Click();
    EXPECT_EQ(column("LATE", "pdfError"), "File not found");
    window().GridMouseUp({2});
    window().ExportButton_Click();
    EXPECT_EQ(column("READY", "pdfError"), "File cannot be exported");
    EXPECT_EQ(column("READY", "pdfexportfile"), "");
    EXPECT_EQ(column("READY", "xmlError"), "");
    EXPECT_FALSE(migration);
    EXPECT_EQ(session.SourcePath, "data\\");
    EXPECT_EQ(session.CurrentFileName, "Before.wq1");
    EXPECT_EQ(session.ProductCode, "wq");
}

TEST_F(PdfExportWindowTest, AnUnreadableDatabaseGivesItsMessage) {
    // An SQLite file begins with a fixed header, which this text lacks, so the rows cannot be read
    // and the record set stays empty.
    writeFile("db/zzexport.mdb", "this is not a database at all, but it is long enough to be read as one....");
    ui().cancelWhenUnanswered = true;
    refresh();
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().prompt, "An error occured reading the database");
    EXPECT_EQ(window().tracking.RecordCount(), 0);
}

TEST_F(PdfExportWindowTest, OpeningShowsTheRowsAndClosingLeavesExportUtilityMode) {
    std::vector<bool> modes;
    // The handler runs while the modal window is up, so its fields are checked here; closing the
    // box lets ShowExport2PDF return.
    ui().onWindow("Export2PDF", [&](ModalWindow& shown) {
        auto& model = static_cast<Export2PDF&>(shown);
        EXPECT_TRUE(model.GridVisible);
        EXPECT_TRUE(model.MigrateEnabled);
        EXPECT_EQ(model.OutputFolder, "data\\Exported PDF Files\\");
        shown.closeBox();
    });
    ShowExport2PDF(engine(), [&](bool on) { modes.push_back(on); });
    EXPECT_THAT(modes, ElementsAre(true, false));
    EXPECT_TRUE(std::filesystem::is_directory(home() / "data/Exported PDF Files"));
}

// The editions with an export database of their own read their tracking table from it.
TEST_F(PdfExportWindowTest, TheRefreshReadsTheEditionsOwnExportDatabase) {
    const struct {
        const char* edition;
        const char* file;
    } cases[] = {{"c7", "Tremvel.mdb"}, {"b8", "Kindrel.mdb"}, {"zz", "zzexport.mdb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // Set again in every round, so nothing left by the edition before carries over. c7 and b8
        // use a file of their own in spite of this name; zz takes the name with .mdb added.
        engine().database().settings.DbName = "zzexport";
        engine().session().CompanyCode = c.edition;
        refresh();
        // A refresh creates a missing database, and the three file names differ, so the new file
        // shows which one was chosen.
        EXPECT_TRUE(std::filesystem::exists(home() / "db" / c.file));
    }
}

// The folder list counts the interview files of the folder it is pointed at; a drive that
// cannot be read is asked about, and Cancel keeps the drive of the opening.
TEST_F(PdfExportWindowTest, TheDriveAndFolderListsCountTheFolderTheyShow) {
    writeFile("data/one.wq1", "");
    writeFile("data/two.lp2", "");
    writeFile("data/notes.txt", "");
    writeFile("data/older/three.wq1", "");
    window().Form_Load();
    EXPECT_EQ(window().Drive, 'C');
    EXPECT_THAT(window().SubFolders(), Contains("older"));
    window().FolderChange("data\\");
    // one.wq1 and two.lp2 count; notes.txt is no interview file, and three.wq1 lies a level
    // deeper.
    EXPECT_EQ(window().RecordsFound, "2");
    window().FolderChange("data\\older\\");
    EXPECT_EQ(window().RecordsFound, "1");

    // A folder named drive-D below the test's home appears to the window as drive D.
    std::filesystem::create_directories(home() / "drive-D" / "wills");
    EXPECT_THAT(window().Drives(), ElementsAre('C', 'D'));
    window().DriveChange('d');
    EXPECT_EQ(window().Drive, 'D');
    EXPECT_THAT(window().SubFolders(), ElementsAre("wills"));

    ui().replies.push_back(ButtonCancel);
    window().DriveChange('Q');
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().prompt, "q: is not accessible");
    EXPECT_EQ(window().Drive, 'C');
}

TEST(ExportPdfName, EveryDotBecomesDotWordBeforeThePdfExtension) {
    // The folder is dropped but the extension stays in the name, so SMITH.wq1 and SMITH.lp1 would
    // get different PDFs.
    EXPECT_EQ(ExportPdfName("C:\\data\\SMITH.wq1"), "SMITH_dot_wq1.PDF");
    EXPECT_EQ(ExportPdfName("J.R. Ewing.lp1"), "J_dot_R_dot_ Ewing_dot_lp1.PDF");
}

TEST(JoinPdfFiles, GivesThePagesOfTheFirstThenOfTheSecond) {
    testing::TempFolder temp;
    const std::filesystem::path one = testing::KbDir() / "zz/data/zzexecutors.pdf";
    std::string error;
    ASSERT_TRUE(JoinPdfFiles(one, one, temp.path() / "two.pdf", error)) << error;
    // Needs pdfinfo and grep on the machine. The shell returns the status of grep, which is 0 only
    // when the page count is exactly 2, the one-page file joined with itself.
    const std::string command = "pdfinfo '" + (temp.path() / "two.pdf").string() + "' | grep -q '^Pages: *2$'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(JoinPdfFiles(one, temp.path() / "missing.pdf", temp.path() / "x.pdf", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace torvaline
