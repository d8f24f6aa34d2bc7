/*
 * Runs BUILD DATABASE and CHECK DATABASE as script commands, then opens the resulting SQLite file
 * over a separate connection and compares its CREATE TABLE text. One fixture defines two tables
 * under the JET environment, and its tests judge by that text, the boxes and the script flags. A
 * second fixture loads a sample knowledge base and lets its own table script make the database
 * file. Definitions have to be in place before a build, because the tables are made from them.
 */
#include "database/records/jet_build.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class JetBuild : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        run("SET ENVIRONMENT JET");
        run("SET DATABASE zzdata");
        run("SET TABLE Clients");
        run("SET FIELD WillNumber (LONG) = WILLNO,A,*");
        run("SET FIELD Surname (40) = SURNAME,A,*");
        run("SET TABLE Offices");
        run("SET FIELD Town (30) = TOWN,A,*");
    }
    DatabaseAccess& db() { return engine().database(); }
    // The OutsideJet test relies on the open failing for a missing file, which gives "no file".
    // ORDER BY name fixes the order as Clients, Offices, sqlite_sequence; the last is SQLite's own
    // table, made because of AUTOINCREMENT.
    std::string schema() {
        DbError error;
        std::unique_ptr<Database> file = OpenSqliteDatabase(db().JetFilePath(), false, {}, error);
        if (!file) return "no file";
        DbResult result;
        (void)file->run("SELECT sql FROM sqlite_master ORDER BY name", {}, result);
        std::string text;
        for (const auto& row : result.rows) text += row[0].asText() + "\n";
        return text;
    }
};

TEST_F(JetBuild, BuildMakesTheFileAndEveryTableOnceAndCheckPassesUntilADefinitionIsAdded) {
    run("CHECK DATABASE");
    EXPECT_EQ(outcome(), "FAILED");
    run("BUILD DATABASE");
    EXPECT_EQ(boxes(), "");
    const std::string built = schema();
    EXPECT_EQ(built,
              "CREATE TABLE \"Clients\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"WillNumber\" INTEGER, \"Surname\" "
              "TEXT COLLATE NOCASE)\n"
              "CREATE TABLE \"Offices\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Town\" TEXT COLLATE NOCASE)\n"
              "CREATE TABLE sqlite_sequence(name,seq)\n");
    struct stat info {};
    ASSERT_EQ(::stat(db().JetFilePath().c_str(), &info), 0);
    // The mask drops the file type bits, leaving 0600: the owner may read and write, nobody else
    // may do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    run("BUILD DATABASE");
    EXPECT_EQ(schema(), built);
    run("CHECK DATABASE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0);
    run("SET FIELD Postcode (10) = ADDF,A,*");
    run("CHECK DATABASE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

TEST_F(JetBuild, OutsideJetBothDoNothing) {
    run("SET ENVIRONMENT ODBC");
    // Cleared after the environment change, so that a 1 at the end could come only from the two
    // commands below.
    engine().scripts().ScriptFailedFlag = 0;
    run("BUILD DATABASE");
    run("CHECK DATABASE");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0);
    EXPECT_EQ(schema(), "no file");
}

TEST_F(JetBuild, AnIndexFieldBecomesTheKey) {
    run("SET INDEX Ref (LONG)");
    run("BUILD DATABASE");
    // A find from position 0 that returns 0 is a prefix test. Unlike the default ID column, the
    // named key has no AUTOINCREMENT, and it lands in Clients although Offices was set last.
    EXPECT_EQ(schema().rfind("CREATE TABLE \"Clients\" (\"Ref\" INTEGER PRIMARY KEY, \"WillNumber\"", 0), 0u);
    EXPECT_EQ(db().records.IndexFieldName, "");
}

class SampleRecordScripts : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().sessions().CorporateMode = true;  // the sample is a corporate installation: scripts run
        engine().kbTables().InitProductTables();
    }
};

TEST_F(SampleRecordScripts, TheTableScriptGivesAFreshHomeItsDatabase) {
    engine().session().DatabasePath = "files\\";
    engine().scripts().RunScript("ZZTABL");
    EXPECT_EQ(boxes(), "");
    // JetDatabaseFile keeps the backslash form of the script, while JetFilePath gives the path
    // that std::filesystem can look up.
    EXPECT_EQ(engine().database().JetDatabaseFile, "files\\zzdata.mdb");
    EXPECT_TRUE(std::filesystem::is_regular_file(engine().database().JetFilePath()));
}

}  // namespace
}  // namespace torvaline::testing
