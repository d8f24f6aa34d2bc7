/*
 * Checks the two codes printed on reports. For edition c7, MakeReportNumberCode marks rows of the
 * history table, runs the REPORT script and stores the padded number and a five-character code as
 * answers; this runs once on SQLite and once on PostgreSQL. MakeDateReferenceCode derives eight
 * characters from the clock. The fixture has to select the product and build its scripts before it
 * connects, and connect before it creates the table.
 */
#include "document/assembly/paragraphs/report_codes.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "document/assembly/document_assembly.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

// The REPORT script of edition c7 leaves the report number in TMPSTNR; PGCONN connects to
// the PostgreSQL data source of the test servers.
const std::string C7Scripts =
    "SCRIPT REPORT\n    POP STORE TMPSTNR,42\n"
    "SCRIPT PGCONN\n    SET ODBCINIPATH odbc\n    SET ENVIRONMENT ODBC\n    SET ODBCDSN TorvalinePG\n"
    "    SET DATABASE torvaline_test\n";

// The history table on each backend: a fresh SQLite file, or a schema of its own on the
// PostgreSQL database (the tests run side by side).
class ReportNumberCodes : public KbProductTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        UseProduct(engine(), "c7", "wq");
        build("c7DATA.wqB", {{"c7Action.scr", C7Scripts}});
        engine().sessions().CorporateMode = true;  // a corporate installation: scripts run
        if (postgres()) {
            TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
            // The process id keeps test processes running at the same time out of each other's
            // schema. The leading letter is needed because an unquoted SQL name cannot start with
            // a digit.
            schema = "r" + std::to_string(::getpid());
            // Written first, because PGCONN sets ODBCINIPATH and DB_Connect then opens the data
            // source.
            WriteSchemaOdbcIni(engine(), schema);
            engine().scripts().RunScript("PGCONN");
        } else {
            db().settings.Environment = DatabaseEnvironment::Jet;
            db().settings.DbName = "reports";
            db().JetDatabaseFile = engine().session().DatabasePath + "reports.mdb";
            // An output stream creates no directories, so the parent comes first. The empty file
            // it then leaves is a valid, empty SQLite database.
            std::filesystem::create_directories(db().JetFilePath().parent_path());
            std::ofstream(db().JetFilePath(), std::ios::binary).flush();
        }
        db().DB_Connect();
        // A failed connection ends the set-up here, and the test body is not run. The first box
        // shown, if there is one, explains the failure.
        ASSERT_TRUE(db().connection) << (ui().shown.empty() ? std::string("no box") : ui().shown.front().prompt);
        if (postgres()) {
            // A schema left behind by an interrupted run with the same process id would make
            // CREATE SCHEMA fail.
            sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
            sql("CREATE SCHEMA " + schema);
        }
        // One row from before 2012, one later and unmarked, and one already marked. Only the
        // second may change, so marks() goes from "--Y" to "-NY".
        sql("CREATE TABLE history (id integer, WillLP date, WillLR varchar(1))");
        sql("INSERT INTO history VALUES (1, '2011-06-01', NULL)");
        sql("INSERT INTO history VALUES (2, '2013-03-04', NULL)");
        sql("INSERT INTO history VALUES (3, '2014-01-01', 'Y')");
    }
    void TearDown() override {
        // The connection may be missing when set-up failed. The result of the drop is ignored so
        // that the base class still gets to tear down.
        if (postgres() && db().connection && !schema.empty()) {
            DbResult ignored;
            (void)db().connection->run("DROP SCHEMA IF EXISTS " + schema + " CASCADE", {}, ignored);
        }
        KbProductTest::TearDown();
    }
    bool postgres() const { return GetParam() == "postgres"; }
    DatabaseAccess& db() { return engine().database(); }
    void sql(const std::string& text) {
        DbResult ignored;
        // run() returns a value only on failure. The fatal check leaves just this helper, so the
        // calling test or set-up goes on to its next statement.
        ASSERT_FALSE(db().connection->run(text, {}, ignored).has_value()) << text;
    }
    std::string marks() {
        DbResult result;
        // A fatal gtest check needs a function returning void, so this one, which returns text,
        // uses the non-fatal form.
        EXPECT_FALSE(db().connection->run("SELECT id, WillLR FROM history ORDER BY id", {}, result).has_value());
        std::string out;
        for (const auto& row : result.rows) out += row[1].isNull() ? "-" : row[1].text;
        return out;
    }
    std::string schema;
};

INSTANTIATE_TEST_SUITE_P(Backends, ReportNumberCodes, ::testing::Values("sqlite", "postgres"));

TEST_P(ReportNumberCodes, EditionC7MarksTheHistoryRunsReportAndCodesItsNumber) {
    MakeReportNumberCode(engine());
    EXPECT_EQ(marks(), "-NY") << "only the unmarked records printed since 2012";
    const ReportCodes& codes = engine().document().reportCodes();
    // The number is padded with zeros to five digits, 42 becoming "00042", and the same text is
    // stored as the answer WILSPRTD.
    EXPECT_EQ(codes.ReportNumber, "00042") << "REPORT left 42";
    ASSERT_EQ(codes.ReportCode.size(), 5u);
    EXPECT_EQ(engine().store().Look("WILSPRTD"), "00042");
    EXPECT_EQ(engine().store().Look("WILSPRCD"), codes.ReportCode);
}

using ReportCodesTest = KbProductTest;

TEST_F(ReportCodesTest, OtherEditionsTouchNoDatabase) {
    MakeReportNumberCode(engine());
    // The edition has to be checked before any connection is made, so the connection is still
    // empty here.
    EXPECT_FALSE(engine().database().connection);
    EXPECT_EQ(engine().document().reportCodes().ReportNumber, "");
}

TEST_F(ReportCodesTest, DateReferencesFollowTheSecond) {
    // The code comes from the clock, so the clock is fixed to make repeated calls comparable.
    clock().set({2026, 3, 5, 14, 27, 31, 0});
    const std::string first = MakeDateReferenceCode(engine());
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(MakeDateReferenceCode(engine()), first) << "the same second";
    const ReportCodes& codes = engine().document().reportCodes();
    EXPECT_EQ(std::string(codes.DateReferenceCells.begin(), codes.DateReferenceCells.end()), first);
    // Going from 31 to 33 seconds changes only the units digit, and with it only the last of the
    // eight characters.
    clock().set({2026, 3, 5, 14, 27, 33, 0});
    const std::string later = MakeDateReferenceCode(engine());
    EXPECT_EQ(later.substr(0, 7), first.substr(0, 7));
    EXPECT_NE(later[7], first[7]) << "only the units of the seconds differ";
    // The highest month, day, hour, minute and second, to show that even these stay within capital
    // letters and digits.
    clock().set({2026, 12, 31, 23, 59, 59, 0});
    const std::string last = MakeDateReferenceCode(engine());
    EXPECT_EQ(last.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << last;
}

}  // namespace
}  // namespace torvaline::testing
