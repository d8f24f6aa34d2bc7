/*
 * Checks the SET commands that fill the database settings: which words, lengths and ranges they
 * accept, and whether a refused value clears the setting, keeps it or falls back to a default.
 * Tests run command lines as a script would, then read the settings and the boxes shown. Several
 * commands also depend on the session's edition and test mode or on files in the data folders, so
 * those are put in place before the command runs. The last tests cover the source of the next
 * number and the local database DSN.
 */
#include "database/connection/database_settings_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "database/connection/connection.h"
#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "script/command_test_support.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

class DatabaseSettingsCommands : public CommandTest {
protected:
    DatabaseSettings& settings() { return engine().database().settings; }
};

TEST_F(DatabaseSettingsCommands, DbVersionAcceptsOneToFour) {
    // Blanks around the number are ignored.
    run("SET DBVERSION  3 ");
    EXPECT_EQ(settings().DbVersion, 3);
    // 7 is outside 1 to 4, so a box is shown and the version becomes 2; it does not stay at the 3
    // set before.
    run("SET DBVERSION 7");
    EXPECT_EQ(settings().DbVersion, 2);
    // Text that is no number counts as 0, which is why the second message quotes ' 0' and not the
    // word typed.
    run("SET DBVERSION abc");
    EXPECT_EQ(boxes(),
              "Script Error: Database version ' 7' is invalid\r\nDefaulting to Version 2\n"
              "Script Error: Database version ' 0' is invalid\r\nDefaulting to Version 2\n");
}

TEST_F(DatabaseSettingsCommands, ProgramAndSystemNamesAreChecked) {
    run("SET PROGRAM ABCDE");
    EXPECT_EQ(settings().DbProgramName, "ABCDE");
    // Five characters pass and six do not, and the refusal clears the earlier "ABCDE".
    run("SET PROGRAM ABCDEF");
    EXPECT_EQ(settings().DbProgramName, "");
    run("SET SYSTEM AB CD");
    // A blank inside the name and a length of nine are both refused. With the program name above
    // that makes three boxes.
    run("SET SYSTEM ABCDEFGHI");
    EXPECT_EQ(settings().DbSystemName, "");
    EXPECT_EQ(ui().shown.size(), 3u);
}

TEST_F(DatabaseSettingsCommands, DescriptionSplitsCodeAndText) {
    run("SET DESCRIPTION A Approved");
    EXPECT_EQ(settings().LogonStatusCode, "A");
    EXPECT_EQ(settings().LogonStatusText, "Approved");
    // Unlike a refused program name, a description of 33 characters leaves the earlier code in
    // place and shows one box.
    run("SET DESCRIPTION " + std::string(33, 'x'));
    EXPECT_EQ(settings().LogonStatusCode, "A");
    EXPECT_EQ(ui().shown.size(), 1u);
}

TEST_F(DatabaseSettingsCommands, DriverWordsAreExact) {
    run("SET ODBCDRIVER ORACLE");
    EXPECT_EQ(settings().DbDriverKind, "oracle");
    // The lower-case word is not recognised and empties the driver kind, although "oracle" is the
    // very value the upper-case word stores.
    run("SET ODBCDRIVER oracle");
    EXPECT_EQ(settings().DbDriverKind, "");
}

TEST_F(DatabaseSettingsCommands, EnvironmentWords) {
    run("SET ENVIRONMENT  ado ");
    EXPECT_EQ(settings().Environment, DatabaseEnvironment::Ado);
    // This neither changes the environment nor shows a box: the messages compared below hold the
    // SPACE error alone.
    run("SET DBACCESS ODBC");
    EXPECT_EQ(settings().Environment, DatabaseEnvironment::Ado);
    run("SET ENVIRONMENT SPACE");
    EXPECT_EQ(boxes(),
              "Script Error: Database Enviroment 'SPACE' is invalid\r\nPlease correct definition for this line.\n");
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the command runs. With both present, the word JET still ends in Odbc.
    std::ofstream(engine().paths().toHostForWriting("ADO")) << "H";
    std::ofstream(engine().paths().toHostForWriting("ODBC")) << "H";
    run("SET ENVIRONMENT JET");
    EXPECT_EQ(settings().Environment, DatabaseEnvironment::Odbc);
}

TEST_F(DatabaseSettingsCommands, TestModePrefixesTheDatabaseOfEditionA3AndEveryDsn) {
    engine().session().CompanyCode = "a3";
    // The test mode text itself is the prefix: "t" and "zzdata" give "tzzdata", after the blanks
    // around the name are trimmed.
    engine().session().TestMode = "t";
    run("SET DATABASE  zzdata ");
    run("SET ODBCDSN Sales");
    EXPECT_EQ(settings().DbName, "tzzdata");
    EXPECT_EQ(settings().DbDsn, "tSales");
    EXPECT_EQ(settings().DbDriverKind, "sqlsrv32");
}

TEST_F(DatabaseSettingsCommands, TheEditionNamesTheDriverOfEveryDsn) {
    for (const auto& [edition, driver] : {std::pair{"a2", "oracle"}, std::pair{"b2", "oracle"},
                                          std::pair{"c9", "sqlsrv32"}, std::pair{"e9", "odbcjt32"}}) {
        engine().session().CompanyCode = edition;
        // Cleared on each round so that a driver left by the previous edition cannot satisfy the
        // check.
        settings().DbDriverKind.clear();
        run("SET ODBCDSN Sales");
        EXPECT_EQ(settings().DbDriverKind, driver) << edition;
    }
}

TEST_F(DatabaseSettingsCommands, ADsnWithoutARegisteredDriverIsOracle) {
    run("SET ODBCDSN NoSuchSource");
    EXPECT_EQ(settings().DbDriverKind, "oracle");
    // The folder and the extension are dropped, for either kind of slash, and a name such as
    // SQORA32 maps to the "oracle" kind.
    EXPECT_EQ(DriverKindOf("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"), "psqlodbcw");
    EXPECT_EQ(DriverKindOf("C:\\WINDOWS\\System32\\SQORA32.DLL"), "oracle");
}

TEST_F(DatabaseSettingsCommands, PasswordsAreKeptButNeverShown) {
    run("SET PASSWORD  s3cret ");
    EXPECT_EQ(settings().DbPassword, "s3cret");
    EXPECT_EQ(MaskPasswords("ODBC;UID=u;PWD=s3cret;DSN=x"), "ODBC;UID=u;PWD=******;DSN=x");
    // Within braces a semicolon belongs to the value and a doubled brace does not end it. The
    // value {a;b}};c} is therefore masked whole, nine characters with its outer braces.
    EXPECT_EQ(MaskPasswords("User ID=u;password={a;b}};c};"), "User ID=u;password=*********;");
}

TEST_F(DatabaseSettingsCommands, AdoAlternativesRememberTheConnectionSettings) {
    settings().Environment = DatabaseEnvironment::Ado;
    run("SET ODBCDSN Sales");
    run("SET USERID u1");
    // This saves the DSN and user as they stand now under the name First. The later Other and u2
    // do not alter the saved pair, and SET DATABASE First brings Sales and u1 back.
    run("SET ADO1 First");
    run("SET ODBCDSN Other");
    run("SET USERID u2");
    run("SET DATABASE First");
    EXPECT_EQ(settings().DbDsn, "Sales");
    EXPECT_EQ(settings().DbUserId, "u1");
    EXPECT_EQ(settings().CurrentAlternativeName, "First");
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

class ScountId : public CommandTest {};

TEST_F(ScountId, TakesTheDocumentNumberTheWebPageInstanceOrAStoredInstance) {
    // The document's number is the count id the walk gives the question being entered (the
    // third child of a group of 20 here).
    engine().flow().CurrentCountId = 6802;
    run("SET SCOUNTID SEQUENCE");
    EXPECT_EQ(engine().database().NextNumber, 6802);
    run("SET SCOUNTID LOCAL");
    EXPECT_EQ(engine().database().NextNumber, 0);  // no web page has reported one yet
    // The web page's last question holds instance 7.
    engine().service().WebItemCount = 3;
    // Entries have a fixed width. With three items the last one starts after two whole entries,
    // and its instance number is stored in encoded form at offset 12 from there.
    SetMid(engine().flow().QuestionEntries, 2 * QuestionFlow::EntryWidth + 12, EncodeNumber2(7));
    engine().database().settings.BrowserPageMode = 1;
    run("SET SCOUNTID LOCAL");
    EXPECT_EQ(engine().database().NextNumber, 7);
    engine().database().settings.BrowserPageMode = 0;
    engine().service().WebItemCount = 0;
    // No answer exists yet for instance 3, so the command fails; it succeeds below once WILLNO has
    // one.
    run("SET SCOUNTID 3");
    EXPECT_EQ(outcome(), "FAILED");
    run("SET SCOUNTID LOCAL");
    EXPECT_EQ(engine().database().NextNumber, 7);  // the number the web page reported last
    answer("WILLNO", ">*1", 3);
    run("SET SCOUNTID 3");
    EXPECT_EQ(outcome(), "SUCCESS");
}

TEST_F(ScountId, LocalConnectsToTheProductsLocalDatabaseDsn) {
    // The DSN comes from this file, whose name starts with the company code, so it must be written
    // before DB_Connect runs.
    writeFile(engine().session().CompanyCode + "prod.ini", "[Default Paths]\r\nLocal Database DSN=NoSuchLocal\r\n");
    run("SET ENVIRONMENT LOCAL");
    engine().database().DB_Connect();
    EXPECT_EQ(engine().database().settings.LocalDatabaseDsn, "NoSuchLocal");
    EXPECT_FALSE(engine().database().settings.DbConnected);
    EXPECT_EQ(outcome(), "FAILED");
}

}  // namespace
}  // namespace torvaline::testing
