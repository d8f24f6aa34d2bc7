/*
 * Drives the explorer as a user would, through its click, leave and open handlers, and checks what
 * each leaves behind in control states, session fields, files on disk, the ini text and shown
 * message boxes. The fixtures share a base that supplies the engine, a temporary home folder and
 * scripts whose runs are recorded in a log. A typical test loads a mode, perhaps with an edition
 * code, fills the list, marks rows, calls a handler, then compares the log text or the run counts.
 * The log keeps growing within a test, so some tests empty TMPSTLOG first to see just the step
 * they examine. The last fixture also prepares a PostgreSQL schema and a local database file, and
 * needs a configured server.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/database_access.h"
#include "engine/session.h"
#include "explorer_scripts_fixture.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "platform/data/database.h"
#include "session/dialogs/path_dialogs.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

class ExplorerLocationsTest : public testing::ExplorerScriptsTest {
protected:
    void SetUp() override {
        ExplorerScriptsTest::SetUp();
        load("Open");
    }
};

TEST_F(ExplorerLocationsTest, TheOtherSideLeavesTheLocationTakenAndTheDeviceIsWritten) {
    FileExplorer& e = explorer();
    // The destination starts on the very location the source is about to take. That conflict is
    // what pushes the destination over to Local in the checks below.
    e.control("D_Server").pressed = true;
    ASSERT_TRUE(e.SetExplorerLocation("Source", "Server"));
    EXPECT_EQ(engine().session().SourcePath, "server\\files\\");
    EXPECT_EQ(engine().session().DatabasePath, "server\\db\\");
    EXPECT_TRUE(e.control("S_Server").pressed);
    EXPECT_TRUE(e.control("D_Local").pressed);
    EXPECT_FALSE(e.control("D_Server").pressed);
    EXPECT_EQ(e.DestinationPathText, "local\\files\\") << "a folder without its backslash gains it";
    EXPECT_EQ(e.DestinationDatabasePath, "local\\db\\");
    // One call changes both sides, the source to Server and the destination to Local, and TESTDB
    // runs twice for it.
    EXPECT_EQ(runs("TESTDB"), 2);
    EXPECT_EQ(e.DefaultDevice, "Server");
    const std::string ini = readIni();
    // The CRLF in the searched text pins the end of the value, so a longer device name starting
    // with Server would not match.
    EXPECT_NE(ini.find("Default Device=Server\r\n"), std::string::npos);
    EXPECT_NE(ini.find("Server Files=server\\files\\\r\n"), std::string::npos) << "the other lines are kept";
    // The location is called Disk in the call but is stored as Diskette. The device written is the
    // one named in the call: here it replaces Server even though the source stays there.
    ASSERT_TRUE(e.SetExplorerLocation("Destination", "Disk"));
    EXPECT_EQ(e.DestinationPathText, "A:\\");
    EXPECT_NE(readIni().find("Default Device=Diskette\r\n"), std::string::npos);
    EXPECT_EQ(e.DefaultDevice, "Diskette");
}

TEST_F(ExplorerLocationsTest, ALocationThatCannotBeReachedIsNotTaken) {
    FileExplorer& e = explorer();
    ASSERT_TRUE(e.SetExplorerLocation("Source", "Local"));
    // Taken after Local has been accepted, so the later comparison proves that the refused call
    // put nothing new into the session.
    const std::string source = engine().session().SourcePath;
    // Just the database folder goes. One missing folder of the location is enough for the whole
    // location to be refused.
    fs::remove_all(home() / "server" / "db");
    EXPECT_FALSE(e.SetExplorerLocation("Source", "Server"));
    EXPECT_EQ(engine().session().SourcePath, source);
    EXPECT_TRUE(e.control("S_Local").pressed) << "the location in effect shows pressed again";
    EXPECT_FALSE(e.control("S_Server").pressed);
    // The removable folder is not mounted: asked once, answered No, not taken.
    fs::remove_all(home() / "removable");
    // Counting the boxes beforehand lets the test prove that exactly one question was asked,
    // whatever earlier steps showed. The ASSERT on the count also guarantees that back() below has
    // an element to return.
    const std::size_t boxes = ui().shown.size();
    EXPECT_FALSE(e.SetExplorerLocation("Destination", "Disk"));
    ASSERT_EQ(ui().shown.size(), boxes + 1);
    EXPECT_EQ(ui().shown.back().title, "Path Error");
    EXPECT_EQ(ui().shown.back().prompt, "Path A:\\ not found\r\nTry again?");
    EXPECT_NE(e.DestinationPathText, "A:\\");
}

// A path box takes effect when it is left: the handler compares the control's text with the stored
// path, and a new source that exists is stored and searched.
TEST_F(ExplorerLocationsTest, ThePathBoxes) {
    FileExplorer& e = explorer();
    e.control("DestinationPath").text = "server\\files";
    e.DestinationPathLeave();
    EXPECT_EQ(e.DestinationPathText, "server\\files\\");
    // The stored path ends in a backslash and the typed one does not. They must still count as
    // equal, otherwise merely passing through the box would run SEARCH.
    e.SourcePathText = "local\\files\\";
    e.control("SourcePath").text = "local\\files";
    e.SourcePathLeave();
    EXPECT_EQ(runs("SEARCH"), 0) << "an unchanged source does not search";
    e.control("SourcePath").text = "server\\files\\";
    e.SourcePathLeave();
    EXPECT_EQ(runs("SEARCH"), 1);
    EXPECT_EQ(e.SourcePathText, "server\\files\\");
    e.control("SourcePath").text = "nowhere\\";
    e.SourcePathLeave();
    EXPECT_EQ(e.SourcePathText, "server\\files\\") << "a folder that is not there is refused";
}

// In Archive mode browsing changes the explorer's own source text, while the session's SourcePath
// keeps pointing at the data folder.
TEST_F(ExplorerLocationsTest, BrowsingTheArchiversSourceLeavesTheDataFolder) {
    load("Archive");
    engine().session().SourcePath = "data\\";
    // The callback plays the user inside the chooser, so it has to be registered before the click
    // that opens the window. The cast relies on the name "drivepath" belonging to a
    // DrivePathWindow.
    ui().onWindow("drivepath", [&](ModalWindow& window) {
        auto& chooser = static_cast<DrivePathWindow&>(window);
        chooser.changeFolder((home() / "server" / "files").string());
        chooser.ok();
    });
    explorer().SourceBrowseClick();
    EXPECT_EQ(engine().session().SourcePath, "data\\");
    // The chosen folder is a host path, so the separator added at its end is a forward slash:
    // ".../server/files" becomes ".../server/files/".
    EXPECT_EQ(explorer().SourcePathText, (home() / "server" / "files").string() + "/");
    EXPECT_EQ(runs("SEARCH"), 1);
}

// Gives each archive test four rows: three files in the source folder with differing extensions,
// one of them with none, and one file that lies outside the local and server folders.
class ExplorerArchiveTest : public testing::ExplorerScriptsTest {
protected:
    void SetUp() override {
        ExplorerScriptsTest::SetUp();
        load("Archive");
        for (const char* name : {"A.wq1", "B.wq2", "NODOT"})
            std::ofstream(home() / "local" / "files" / name) << "HD " << name;
        fs::create_directories(home() / "outside");
        std::ofstream(home() / "outside" / "X.wq1") << "HD outside";
        engine().session().SourcePath = "local\\files\\";
        explorer().SourcePathText = "local\\files\\";
        explorer().DestinationPathText = "server\\files\\";
        // These rows fill the first column alone; the paths are written into column 5 afterwards.
        // Cells are addressed column first, then row, so cells[5][3] is the path of " X". The
        // order here must match the row numbers below.
        rows({{" A"}, {" B"}, {" NODOT"}, {" X"}});
        for (const auto& [row, path] : std::vector<std::pair<int, std::string>>{{0, "local\\files\\A.wq1"},
                                                                                {1, "local\\files\\B.wq2"},
                                                                                {2, "local\\files\\NODOT"},
                                                                                {3, "outside\\X.wq1"}})
            explorer().Rows.cells[5][static_cast<std::size_t>(row)] = path;
    }
};

TEST_F(ExplorerArchiveTest, CopyNeedsTwoFoldersAndLeavesTheList) {
    select({0, 1});
    // Source and destination are made equal to provoke the refusal, which has to come before any
    // file or script is touched.
    explorer().DestinationPathText = "local\\files\\";
    explorer().ArchiveFiles("Copy");
    EXPECT_EQ(ui().shown.back().title, "Copy Error");
    EXPECT_EQ(explorer().control("infopan").caption,
              " Error copying files...Source and Destination paths are the same");
    EXPECT_EQ(runs("COPYTO"), 0);
    explorer().DestinationPathText = "server\\files\\";
    explorer().ArchiveFiles("Copy");
    EXPECT_TRUE(exists("server/files/A.wq1"));
    EXPECT_TRUE(exists("server/files/B.wq2"));
    EXPECT_TRUE(exists("local/files/A.wq1"));
    // An entry is the script's name, then the file's name, extension and target, each closed by a
    // bar, with a space between entries. Row 0, A.wq1, gives "COPYTO|A|wq1|server\files\A.wq1|".
    EXPECT_EQ(log(), "COPYTO|A|wq1|server\\files\\A.wq1| COPYTO|B|wq2|server\\files\\B.wq2|") << "in row order";
    EXPECT_EQ(explorer().control("infopan").caption, " Copy complete");
    EXPECT_EQ(explorer().Rows.count, 4) << "the list stays as it was";
    EXPECT_EQ(explorer().Rows.selected[0], 1);
}

TEST_F(ExplorerArchiveTest, MoveCopiesThenDeletesAndSearchesAgain) {
    select({0, 2});
    explorer().ArchiveFiles("Move");
    EXPECT_TRUE(exists("server/files/A.wq1"));
    EXPECT_FALSE(exists("local/files/A.wq1"));
    EXPECT_TRUE(exists("server/files/NODOT"));
    // Each file is copied and deleted before the next one starts, and a single SEARCH follows the
    // last. NODOT has no extension, so its second field is empty and two bars meet.
    EXPECT_EQ(log(),
              "COPYTO|A|wq1|server\\files\\A.wq1| DELETE|A|wq1|server\\files\\A.wq1| "
              "COPYTO|NODOT||server\\files\\NODOT| DELETE|NODOT||server\\files\\NODOT| SEARCH");
}

TEST_F(ExplorerArchiveTest, DeleteHasNoTargetAndRefusesAFileOutsideTheFolders) {
    select({0});
    // This copy leaves a target path behind, so the Delete further down can show that it does not
    // reuse it.
    explorer().ArchiveFiles("Copy");
    // Empties the log, so that the comparison below sees the deletion alone.
    engine().store().Write("TMPSTLOG", "");
    // Copy keeps the marks, so row 0 has to be unmarked by hand or A.wq1 would be deleted as well.
    explorer().Rows.selected[0] = 0;
    // One row inside the folders and one outside: the refusal of X must not stop B from being
    // deleted or the list from being searched again.
    select({1, 3});
    explorer().ArchiveFiles("Delete");
    EXPECT_FALSE(exists("local/files/B.wq2"));
    EXPECT_TRUE(exists("outside/X.wq1")) << "outside the configured folders nothing is deleted";
    EXPECT_EQ(log(), "DELETE|B|wq2|| SEARCH") << "no stale target";
    EXPECT_NE(ui().shown.back().prompt.find("outside the configured folders"), std::string::npos);
    // A path climbing out of the folders is refused too.
    explorer().Rows.cells[5][3] = "local\\files\\..\\..\\outside\\X.wq1";
    // The deletion ended with a SEARCH, so the row count and the marks are put back by hand
    // instead of relying on what that search left.
    explorer().Rows.count = 4;
    explorer().Rows.selected.assign(explorer().Rows.selected.size(), 0);
    select({3});
    // The path begins with local\files\, yet its two ".." steps climb back to the home folder and
    // on into outside. Comparing the beginning of the text alone would accept it, so the path has
    // to be resolved before it is judged.
    explorer().ArchiveFiles("Move");
    EXPECT_TRUE(exists("outside/X.wq1"));
    EXPECT_FALSE(exists("server/files/X.wq1"));
}

class ExplorerHubTest : public testing::ExplorerScriptsTest {};

// While LocalButton is disabled a click on the hub button presses it and does nothing more: no
// search, no change of environment. Once it is enabled the same click switches the database over
// and searches.
TEST_F(ExplorerHubTest, TheHubViewWaitsForTheLocalView) {
    load("Open", "a3");
    FileExplorer& e = explorer();
    e.control("LocalButton").enabled = false;
    const auto environment = engine().database().settings.Environment;
    e.HubButtonClick(true);
    EXPECT_TRUE(e.control("HubButton").pressed);
    EXPECT_EQ(runs("SEARCH"), 0);
    EXPECT_EQ(engine().database().settings.Environment, environment);
    e.control("LocalButton").enabled = true;
    e.HubButtonClick(true);
    EXPECT_EQ(runs("SEARCH"), 1);
    EXPECT_EQ(engine().database().settings.Environment, DatabaseEnvironment::Ado);
    // Environment and JetOnly change together. The hub view needs Ado with JetOnly off, the local
    // view Jet with JetOnly on.
    EXPECT_FALSE(engine().database().settings.JetOnly);
    e.LocalButtonClick(true);
    EXPECT_EQ(engine().database().settings.Environment, DatabaseEnvironment::Jet);
    EXPECT_TRUE(engine().database().settings.JetOnly);
}

TEST_F(ExplorerHubTest, TheHostSendsANoticePerFileReferenceInEachPass) {
    // The company code and the pending action are in place before Load runs, and the captions
    // checked below show that the host's form of the window results.
    engine().session().CompanyCode = "a3";
    engine().session().PendingAction = "HOST";
    useEdition("a3");
    explorer().Load();
    EXPECT_EQ(explorer().control("Explorer").caption, "File Transfer Explorer");
    EXPECT_EQ(explorer().control("OpenButton").caption, "Upload Files");
    EXPECT_TRUE(explorer().control("LocalButton").pressed);
    EXPECT_TRUE(explorer().control("RemoveHub").visible);
    engine().store().Write("TMPSTLOG", "");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"-TXGN1", ">*John"}, {"-TXSN1", ">*Smith"}, {"-TXGN2", ">*Jane"}, {"-TXSN2", ">*Smith"}})
        engine().store().Write(name, value);
    // Each reference is padded to 16 characters, so the client digit that follows always falls in
    // the same column. The digit 1 yields John Smith and 3 yields both clients.
    const std::string ref1 = " REF0001        ", ref2 = " REF0002        ";
    rows({{ref1 + " 1 WILL0001 Will"}, {ref1 + " 3 LPA00001 Power"}, {ref2 + " 1 WILL0003 Will"}});
    select({0, 1, 2});
    explorer().OpenButtonClick();
    // Three rows give three TXFILE and three TXFIL2 runs, but notices go by reference: 2 + 1 + 2 =
    // 5.
    EXPECT_EQ(runs("TXFILE"), 3) << log();
    EXPECT_EQ(runs("TXFIL2"), 3);
    EXPECT_EQ(runs("TXN"), 5) << "two references in passes 1 and 3, one in pass 2";
    // Passes 1 and 2 send no closing text; pass 3 keeps it, for several clients when both are named.
    const std::string target = "|" + WithoutStatusPrefix(engine().store().Look("RELEMAIL", "ANY")) + "|";
    // Matching at position 0 fixes the order from the start of the log: rows 0 and 2 are handled
    // before row 1, whose digit 3 produces "John & Jane Smith" with the shared surname written
    // once.
    EXPECT_EQ(log().find("TXFILE TXN||has||John Smith" + target + "| TXFILE TXN||has||John Smith" + target +
                         "| TXFILE TXN||has|s|John & Jane Smith"),
              0u)
        << log();
    // Both rows of REF0001 run TXFIL2 before their one notice. Two files give "s" and "have", two
    // clients give the second "s"; REF0002 has one of each and gets "||has||".
    EXPECT_NE(log().find("TXFIL2 TXFIL2 TXN|s|have|s|John & Jane Smith|"), std::string::npos) << log();
    // The closing text ends the notice for REF0001, and the run for REF0002 follows it directly.
    EXPECT_NE(
        log().find("|The relivent department has been notified. Please ensure VEZI records exists for these clients "
                   "and update the Torvaline Client Managment details| TXFIL2 TXN||has||John Smith|"),
        std::string::npos)
        << log();
    EXPECT_FALSE(explorer().CloseRequested) << "the host stays open";
}

TEST_F(ExplorerHubTest, RemoveFromHubRunsTxnotPerRowThenShowsTheLocalView) {
    load("Open", "a3");
    rows({{" REF0001         1 WILL0001 Will"}, {" REF0002         2 WILL0002 Will"}});
    select({0, 1});
    // The button is set directly instead of clicked, so no SEARCH enters the log before the
    // removal.
    explorer().control("HubButton").pressed = true;
    explorer().RemoveHubClick(true);
    EXPECT_EQ(log(), "TXNOT TXNOT SEARCH");
    EXPECT_TRUE(explorer().control("LocalButton").pressed);
    EXPECT_FALSE(explorer().control("HubButton").pressed);
    EXPECT_EQ(engine().database().settings.Environment, DatabaseEnvironment::Jet);
}

// One button serves both views: with LocalButton pressed it runs A_MOVE, with HubButton pressed
// A_COPY. The reference REF9 is the second word of the row, after the mark.
TEST_F(ExplorerHubTest, TheLaptopMovesOrCopiesTheSelectedFile) {
    load("Open", "b2");
    rows({{" x REF9 1 WILL"}});
    select({0});
    explorer().control("LocalButton").pressed = true;
    explorer().SBrowseButtonClick();
    EXPECT_EQ(runs("A_MOVE"), 1);
    EXPECT_EQ(WithoutStatusPrefix(engine().store().Look("-TXREF")), "REF9");
    EXPECT_EQ(ui().shown.back().title, "Move File to Network");
    explorer().control("LocalButton").pressed = false;
    explorer().control("HubButton").pressed = true;
    explorer().SBrowseButtonClick();
    EXPECT_EQ(runs("A_COPY"), 1);
    EXPECT_EQ(ui().shown.back().prompt, "The Selected file has been copied");
}

class ExplorerOpenTest : public testing::ExplorerScriptsTest {};

// The editions' own rows: a2's marks choose the product and its activity, a9 builds the
// path from the row's reference, a3 leaves its row's fixed fields for the scripts.
TEST_F(ExplorerOpenTest, TheEditionsReadTheirRowsWhenAFileIsOpened) {
    load("Open", "a2");
    ProductCatalogue& catalogue = engine().catalogue();
    // A product row holds a two-letter code followed by an activity's name. Here the list row
    // leads to "cq Modify Codicil", which sets the product to cq.
    catalogue.ProductRows[1] = "fp Create/Modify Forms";
    catalogue.ProductRows[2] = "cq Modify Codicil";
    ActivityList& activity = engine().activity();
    activity.entries = {"Create/Modify Forms", "Amend the will: Modify Codicil"};
    rows({{" SMITH JOHN       C", " ", " ", " ", " Idkq1", "local\\files\\SMITH.wq1"}});
    select({0});
    explorer().OpenSelectedFile();
    EXPECT_EQ(engine().session().ProductCode, "cq");
    // The index counts from zero, so 1 is the second entry. It matches although "Amend the will: "
    // stands before the activity's name.
    EXPECT_EQ(activity.ListIndex, 1);
    EXPECT_EQ(engine().session().SourcePath, "local\\files\\");
    EXPECT_EQ(engine().sessions().ClientReference, "SMITH");

    load("Open", "a9");
    // For this edition column 5 holds a folder without a file name or closing backslash. The file
    // name ABC123.wq1 is built from the reference in the row.
    rows({{" ABC123 Smith wq", " ", " ", " ", " Idkq1", "local\\files"}});
    select({0});
    explorer().OpenSelectedFile();
    EXPECT_EQ(engine().session().CurrentFileName, "ABC123.wq1");
    EXPECT_EQ(engine().session().SourcePath, "local\\files\\");
    EXPECT_EQ(engine().session().ExplorerPath, "local\\files\\");
    // The SMITH set in the a2 part must not survive into this edition.
    EXPECT_EQ(engine().sessions().ClientReference, "");

    load("Open", "a3");
    rows({{" REF0001         2 WILL0001 Last will", " ", " ", " ", " Idkq1", "local\\files\\REF0001.wq2"}});
    select({0});
    explorer().OpenSelectedFile();
    // The values are read raw here, so the ">*" status prefix is part of what is expected. The
    // digit 2 in the row becomes both -SELDOCP and the current person.
    EXPECT_EQ(engine().store().Look("-CLNTREF"), ">*REF0001");
    EXPECT_EQ(engine().store().Look("-SELDOCC"), ">*WILL0001");
    EXPECT_EQ(engine().store().Look("-SELDOCP"), ">*2");
    EXPECT_EQ(engine().sessions().CurrentPerson, 2);
}

// The hub view reads the hub's server (the PostgreSQL data source of the test servers, in a
// schema of this test's own), the local view the local database file.
class ExplorerHubDatabaseTest : public testing::ExplorerScriptsTest {
protected:
    void SetUp() override {
        ExplorerScriptsTest::SetUp();
        TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
        // Assigned after the service check, so an empty schema tells TearDown that nothing was
        // created on the server. The process number keeps test processes running side by side out
        // of each other's tables.
        schema = "hub" + std::to_string(::getpid());
        testing::WriteSchemaOdbcIni(engine(), schema);
        useEdition("a3");
        // The search names the data source; the explorer's view chooses the server or the file.
        testing::BuildKbDataFile(
            home() / "data", "a3DATA.wqB",
            {{"a3Action.scr", "SCRIPT SEARCH\n    SET ODBCINIPATH odbc\n    SET ODBCDSN " +
                                  testing::ServiceValue("TORVALINE_PG_DSN") + "\n    SET DATABASE " +
                                  testing::ServiceValue("TORVALINE_PG_DATABASE") +
                                  "\n    KILL DEFINITIONS\n    KILL SEARCH\n    SET TABLE files\n"
                                  "    SET FIELD filename (60) = TMPSTFN,A,*\n    SET FIELD path (200) = TMPSTFP,A,*\n"
                                  "    SET DATA\n    DO SEARCH\n"}});
        DatabaseAccess& db = engine().database();
        db.settings.OdbcIniFolder = engine().paths().toHost("odbc").string();
        db.settings.DbDsn = testing::ServiceValue("TORVALINE_PG_DSN");
        db.settings.DbName = testing::ServiceValue("TORVALINE_PG_DATABASE");
        db.settings.Environment = DatabaseEnvironment::Ado;
        db.DB_Connect();
        ASSERT_TRUE(db.settings.DbConnected);
        // Process numbers get reused, so a schema left by an interrupted run may bear the same
        // name and has to go first.
        sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        sql("CREATE SCHEMA " + schema);
        // The tables below are created without a schema name. This check proves that they will
        // land in the test's own schema; it comes after CREATE SCHEMA because PostgreSQL skips a
        // schema in the search path that does not exist.
        ASSERT_EQ(currentSchema(), schema);
        sql("CREATE TABLE files (id serial PRIMARY KEY, filename varchar(60), path varchar(200))");
        sql("INSERT INTO files (filename, path) VALUES ('HUB FILE', 'server\\files\\H.wq1')");
        // Closes the setup's connection, so the explorer has to make its own when a view is
        // chosen.
        db.DB_Disconnect(1);
        engine().session().DatabasePath = "local\\db\\";
        DbError error;
        // The local file bears the .mdb extension but is opened through SQLite. Its folder and
        // name must agree with DatabasePath and DbName, from which the local view finds it.
        auto file = OpenSqliteDatabase(home() / "local" / "db" / (db.settings.DbName + ".mdb"), true, {}, error);
        ASSERT_TRUE(file);
        DbResult ignored;
        // run returns an error when there is one, so ASSERT_FALSE here means that the statement
        // succeeded.
        ASSERT_FALSE(file->run("CREATE TABLE files (ID INTEGER PRIMARY KEY, filename TEXT, path TEXT)", {}, ignored));
        ASSERT_FALSE(
            file->run("INSERT INTO files (filename, path) VALUES ('LOCAL FILE', 'local\\files\\L.wq1')", {}, ignored));
    }
    // googletest calls this even when SetUp stopped early, hence the tests on schema and
    // connection.
    void TearDown() override {
        DatabaseAccess& db = engine().database();
        if (!schema.empty()) {
            // The test ends in the local view with Jet in force, so the settings are turned back
            // to the server before reconnecting; otherwise the DROP would go to the local file.
            db.settings.JetOnly = false;
            db.settings.Environment = DatabaseEnvironment::Ado;
            db.DB_Disconnect(1);
            db.DB_Connect();
            if (db.connection) sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        }
        ExplorerScriptsTest::TearDown();
    }
    // A failed ASSERT returns from this helper alone; the caller carries on with its next line.
    void sql(const std::string& text) {
        DbResult ignored;
        const auto error = engine().database().connection->run(text, {}, ignored);
        ASSERT_FALSE(error.has_value()) << text << ": " << error->text;
    }
    // An error or an empty result gives an empty string, which cannot equal the schema's name and
    // so fails the caller's comparison.
    std::string currentSchema() {
        DbResult result;
        if (engine().database().connection->run("SELECT current_schema()", {}, result) || result.rows.empty())
            return {};
        return result.rows[0][0].text;
    }
    std::string firstRow() { return Trim(explorer().Rows.cells[0][0]); }
    std::string schema;
};

TEST_F(ExplorerHubDatabaseTest, TheHubViewReadsTheServerAndTheLocalViewTheFile) {
    load("Open", "a3");
    explorer().HubButtonClick(true);
    // The count is asserted before any cell is read, and the message shows the last box, if there
    // was one, because a failed connection would explain an empty list.
    ASSERT_EQ(explorer().Rows.count, 1) << (ui().shown.empty() ? "" : ui().shown.back().prompt);
    EXPECT_EQ(firstRow(), "HUB FILE");
    EXPECT_EQ(explorer().Rows.cells[5][0], "server\\files\\H.wq1");
    explorer().LocalButtonClick(true);
    ASSERT_EQ(explorer().Rows.count, 1) << (ui().shown.empty() ? "" : ui().shown.back().prompt);
    // Each source holds one row with its own text, so the text alone tells which database was
    // read.
    EXPECT_EQ(firstRow(), "LOCAL FILE");
}

}  // namespace
}  // namespace torvaline
