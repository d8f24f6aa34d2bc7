/*
 * Checks the connection text built from the database settings in the Ado, Local and Odbc
 * environments, and what connecting and disconnecting do to DbConnected and the script outcome.
 * The string tests assign settings fields directly and never call DB_Connect. The connection tests
 * go through script commands, then read the outcome and the captured boxes. Settings carry over
 * from one assertion to the next within a test, so the order of the assignments matters.
 */
#include "database/connection/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class ConnectionStrings : public CommandTest {
protected:
    DatabaseSettings& s() { return engine().database().settings; }
    std::string text() { return ReferenceConnectionString(engine().database()); }
};

TEST_F(ConnectionStrings, AdoWithoutAServer) {
    s().Environment = DatabaseEnvironment::Ado;
    s().DbDsn = "Sales";
    s().DbUserId = "u";
    s().DbDriverKind = "sqlsrv32";
    EXPECT_EQ(text(), "DSN=Sales;User ID=u;Password=;");
    // DbDsn still holds "Sales", yet the DSN part drops out once the driver kind is empty.
    s().DbDriverKind.clear();
    EXPECT_EQ(text(), "User ID=u;Password=;");
}

TEST_F(ConnectionStrings, AdoWithAServerAndLocalAndOleDb) {
    s().Environment = DatabaseEnvironment::Ado;
    s().DbServer = "SRV1";
    s().DbName = "Clients";
    s().DbDsn = "Sales";
    s().DbUserId = "u";
    s().DbDriverKind = "sqlsrv32";
    EXPECT_EQ(text(),
              "Driver={SQL Server};trusted_connection=yes;Server=SRV1;DATABASE=Clients;DSN=Sales;User ID=u;Password=;");
    // Server SRV1 and DSN Sales are still set, but the Local text names (Local) as its source and
    // takes just the user, password and catalog from the settings.
    s().Environment = DatabaseEnvironment::Local;
    EXPECT_EQ(text(),
              "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=u;Password=;Initial Catalog=Clients;"
              "Data Source=(Local);Network=dbmssocn");
    s().Environment = DatabaseEnvironment::Ado;
    // In this mode the DSN becomes the Data Source, and no Password part is written even though
    // the user is named.
    s().OleDbMode = true;
    s().DbDriverKind = "oracle";
    s().DbDsn = "ORA1";
    EXPECT_EQ(text(), "Provider=MSDAORA.1;Data Source=ORA1;User ID=u;");
}

TEST_F(ConnectionStrings, OdbcPartsAndTheMaskedPassword) {
    s().Environment = DatabaseEnvironment::Odbc;
    s().DbName = "zzdata";
    s().DbUserId = "u";
    s().DbPassword = "pw";
    s().DbDsn = "ZZ";
    s().DbDriverKind = "psqlodbcw";
    EXPECT_EQ(text(), "ODBC;DATABASE=zzdata;UID=u;PWD=pw;DSN=ZZ");
    // The mask keeps the length, one asterisk per character, so "pw" becomes "**" and the DSN part
    // after it is untouched.
    EXPECT_EQ(MaskPasswords(text()), "ODBC;DATABASE=zzdata;UID=u;PWD=**;DSN=ZZ");
}

TEST_F(ConnectionStrings, AMissingJetFileFailsTheConnection) {
    run("SET DATABASE nosuch");
    engine().database().DB_Connect();
    EXPECT_FALSE(engine().database().settings.DbConnected);
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Error: Error in connecting to database in Jet mode"));
}

TEST_F(ConnectionStrings, AnUnknownDsnFailsInOdbcModeAndShowsNoPassword) {
    run("SET ENVIRONMENT ODBC");
    run("SET ODBCDSN NoSuchSource");
    run("SET PASSWORD hidden");
    // Tracing is on so that the check for "hidden" also covers whatever tracing puts in a box.
    engine().database().settings.ShowSqlTrace = 1;
    engine().database().DB_Connect();
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Error in connecting to database in ODBC mode"));
    EXPECT_THAT(boxes(), ::testing::Not(HasSubstr("hidden")));
}

TEST_F(ConnectionStrings, DbDisconnectClosesAndKeepOpenDoesNot) {
    DatabaseAccess& db = engine().database();
    // The flag is set by hand, with no connection opened: DB_Disconnect(0) must leave it true, and
    // the DBDISCONNECT command must clear it.
    db.settings.DbConnected = true;
    db.DB_Disconnect(0);
    EXPECT_TRUE(db.settings.DbConnected);
    run("DBDISCONNECT ");
    EXPECT_FALSE(db.settings.DbConnected);
}

}  // namespace
}  // namespace torvaline::testing
