/*
 * Runs the record actions against real databases, an SQLite file and a PostgreSQL data source, and
 * expects the same results from both. A test prepares an action with answers and with fixture
 * scripts or SET commands, runs it, and judges it by the outcome flag, the collected message boxes
 * and plain SQL sent over the action's own connection. db().records is shared by both directions:
 * it holds the search values going in and the records coming back, so old searches are cleared
 * before new ones are set. Further tests cover the row limits and the lines written to a file
 * without any database, and a record of 120 fields.
 */
#include "database/actions/record_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// The record scripts of tests/fixtures/records, run on each backend: a fresh SQLite file
// built by BUILD DATABASE, or the PostgreSQL data source of the test servers, whose
// sessions each test points at a schema of its own (the tests run side by side on one
// database).
class RecordActions : public CommandTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("records");
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());
        engine().sessions().CorporateMode = true;  // a corporate installation: scripts run
        // Short timeouts, so that a test whose server or file does not answer ends within seconds.
        db().settings.timeouts = {3, 2};
        if (postgres()) {
            TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
            ASSERT_EQ(ServiceValue("TORVALINE_PG_DSN"), "TorvalinePG");  // as the fixture names them
            ASSERT_EQ(ServiceValue("TORVALINE_PG_DATABASE"), "torvaline_test");
            // The process id keeps tests that run at the same time in separate schemas. Ids are
            // used again, so a schema left behind under this name is dropped before the new one is
            // created.
            schema = "t" + std::to_string(::getpid());
            WriteSchemaOdbcIni(engine(), schema);
            answer("DBKIND", ">*PG");
            script("CONNEC");
            ASSERT_EQ(db().settings.Environment, DatabaseEnvironment::Odbc) << boxes();
            db().DB_Connect();
            ASSERT_TRUE(db().settings.DbConnected) << boxes();
            sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
            sql("CREATE SCHEMA " + schema);
            // current_schema() gives the first schema of the search path that exists, so it can be
            // asked only after CREATE SCHEMA. Without this check the Clients table could land in a
            // schema that other tests use.
            ASSERT_EQ(rows("SELECT current_schema()")[0][0].text, schema);
            sql("CREATE TABLE Clients (id serial PRIMARY KEY, willnumber integer, surname varchar(40), "
                "forenames varchar(60), dob date, notes text, fee double precision)");
            script("CLDEF");
        } else {
            script("CLTABL");
        }
        // Tests compare or search the collected boxes later on, so the preparation must not leave
        // any message of its own.
        ASSERT_EQ(boxes(), "");
    }
    bool postgres() const { return GetParam() == "postgres"; }
    DatabaseAccess& db() { return engine().database(); }
    void script(const std::string& id) { scripts().RunScript(id); }
    // A script of the fixture, then the record action on what it prepared.
    void scriptAction(const std::string& id, const std::string& what) {
        script(id);
        // Set after the script, so that the action works on the first record wherever the script
        // left the position.
        db().records.CurrentRecord = FirstRecordColumn;
        action(what);
    }
    void TearDown() override {
        // Set-up may have been skipped or may have stopped before there was a connection or a
        // schema name, so both are checked. The drop comes before the base tear-down, while the
        // connection is still there, and its result does not count towards the test.
        if (postgres() && db().connection && !schema.empty()) {
            DbResult ignored;
            (void)db().connection->run("DROP SCHEMA IF EXISTS " + schema + " CASCADE", {}, ignored);
        }
        CommandTest::TearDown();
    }
    void sql(const std::string& text) {
        DbResult ignored;
        // ASSERT leaves only this helper: after a failed statement the test is marked as failed,
        // but its caller runs on.
        ASSERT_FALSE(db().connection->run(text, {}, ignored).has_value()) << text;
    }
    std::vector<std::vector<DbValue>> rows(const std::string& text) {
        DbResult result;
        const std::optional<DbError> error = db().connection->run(text, {}, result);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        EXPECT_FALSE(error.has_value()) << (error ? error->text : "");
        return result.rows;
    }
    // COUNT(*) gives one row even for an empty table, so the first cell can be read without a
    // check.
    std::int64_t count() { return rows("SELECT COUNT(*) FROM " + table)[0][0].integer; }
    void action(const std::string& what, int toFile = 0, const std::string& path = {}) {
        RunRecordAction(db(), what, toFile, path);
    }
    // A client written with the answers given; its search row is then removed, as the next
    // script run would.
    void writeClient(int willNumber, const std::string& surname, const std::string& dob = "25/12/1960") {
        // The answers have to be in place before CLKEY runs, since the action writes what the
        // script prepares from them. Forename, notes and fee are the same for each client; tests
        // tell clients apart by will number, surname or date of birth.
        answer("WILLNO", ">*" + std::to_string(willNumber));
        answer("SURNAME", ">*" + surname);
        answer("FORENAME", ">*Ann");
        answer("DOB", ">*" + dob);
        answer("NOTES", ">*notes");
        answer("FEE", ">*12.5");
        scriptAction("CLKEY", "write");
        run("KILL SEARCH");
    }
    std::string cell(int row, int column) { return db().records.field(row, column); }

    // Stays empty on SQLite.
    std::string schema;
    std::string table = "Clients";
};

INSTANTIATE_TEST_SUITE_P(Backends, RecordActions, ::testing::Values("sqlite", "postgres"));

TEST_P(RecordActions, WriteRecordInsertsANewWillNumberOnceThenUpdatesIt) {
    writeClient(1001, "Smith");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    EXPECT_EQ(count(), 1);
    // The same will number again: the key finds the first record, so the write becomes an update
    // and the count stays at 1.
    writeClient(1001, "Jones");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(rows("SELECT Surname FROM " + table)[0][0].text, "Jones");
    EXPECT_EQ(boxes(), "");
}

TEST_P(RecordActions, ASearchOverMoreRecordsThanTheLimitCountsThemAll) {
    for (int i = 1; i <= 150; ++i) writeClient(2000 + i, "Name" + std::to_string(i));
    ASSERT_EQ(count(), 150);
    answer("SURNAME", ">*name");  // case-blind
    scriptAction("CLHOLD", "search");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    EXPECT_EQ(db().action.DbRowLimit, 50);
    EXPECT_EQ(db().records.ListRowCount, 150);
    // The limit cuts what is kept, not what is counted: of the 150 records found, the first 50 are
    // in the record array, in columns FirstRecordColumn to FirstRecordColumn + 49, and the next
    // column is empty.
    EXPECT_NE(cell(2, FirstRecordColumn + 49), "");
    EXPECT_EQ(cell(2, FirstRecordColumn + 50), "");
}

TEST_P(RecordActions, SearchFormsAgreeOnBothBackends) {
    writeClient(1, "Smith", "01/02/1950");
    writeClient(2, "Smithson", "03/04/1960");
    writeClient(3, "Jones", "05/06/1970");
    struct Search {
        std::string field, type, value;
    };
    auto found = [&](const std::vector<Search>& searches) {
        // Without this the criteria of the previous call would still be in their slots and narrow
        // the new search.
        run("KILL SEARCH");
        for (std::size_t i = 0; i < searches.size(); ++i) {
            run("SET SEARCH " + searches[i].field + ",X," + searches[i].type);
            // The value goes straight into the slot after SET SEARCH has named its field and type,
            // so no answer is needed for it. Slots are counted from 1, hence i + 1.
            db().records.searchdata[i + 1][SearchValueAt] = searches[i].value;
        }
        action("search");
        return db().records.ListRowCount;
    };
    // The fragment "mith" is found inside both Smith and Smithson.
    EXPECT_EQ(found({{"Surname", "?", "mith"}}), 2);
    EXPECT_EQ(found({{"Surname", "%", "Smith"}}), 2);
    // "=" compares the whole value without regard to case: "smith" finds Smith but not Smithson.
    EXPECT_EQ(found({{"Surname", "=", "smith"}}), 1);
    // "=OR" ties its criterion to the following one by OR; tied by AND, no record could be both
    // Jones and Smith.
    EXPECT_EQ(found({{"Surname", "=OR", "Jones"}, {"Surname", "=", "Smith"}}), 2);
    EXPECT_EQ(found({{"DOB", "=", "03/04/1960"}}), 1);
    // Of the three dates of birth, those of 1960 and 1970 lie after the one given.
    EXPECT_EQ(found({{"DOB", ">", "02/01/1955"}}), 2);
    run("KILL SEARCH");
    // Neither SQLite nor PostgreSQL knows TOP, yet the prefix holds the result to two of the three
    // records on both, so it cannot reach the database as it stands.
    db().records.SelectPrefix = "TOP 2 ";
    action("search");
    EXPECT_EQ(db().records.ListRowCount, 2);
    db().records.SelectPrefix.clear();
    // Field 4 is the date of birth: the fields count from the will number as 1, and the table's id
    // is not among them.
    EXPECT_EQ(cell(4, FirstRecordColumn), "01/02/1950");
}

TEST_P(RecordActions, HostileAnswersStayText) {
    // Each text holds something with a meaning of its own in SQL, in a search pattern or in a
    // script, or bytes outside ASCII. It has to be stored and found again as plain text.
    const std::vector<std::string> answers = {"O'Brien", "\xE9 \xA3", "<SQL>(SELECT 1)</SQL>", "!1=1", "5 OR 1=1",
                                              "50%",     "a_b"};
    for (std::size_t i = 0; i < answers.size(); ++i) writeClient(static_cast<int>(100 + i), answers[i]);
    EXPECT_EQ(boxes(), "");
    ASSERT_EQ(count(), static_cast<std::int64_t>(answers.size()));
    for (const std::string& text : answers) {
        answer("SURNAME", ">*" + text);
        scriptAction("CLFIND", "search");
        // One match for each text: if "5 OR 1=1" became part of the condition, all seven records
        // would be found.
        EXPECT_EQ(db().records.ListRowCount, 1) << text;
        // As the answer store gives the answer back (it shows "_" as a blank).
        EXPECT_EQ(cell(2, FirstRecordColumn), WithoutStatusPrefix(answerOf("SURNAME"))) << text;
    }
    // A key answer that is not a number matches nothing and inserts no second record.
    answer("WILLNO", ">*5 OR 1=1");
    scriptAction("CLKEY", "read");
    EXPECT_EQ(db().records.ListRowCount, 0);
}

TEST_P(RecordActions, UpdateAndDeleteWithoutAUsableKeyAreRefused) {
    writeClient(7, "Smith");
    writeClient(8, "Jones");
    // The key is left without a value. An UPDATE or DELETE that went ahead with no condition would
    // reach both records, so both actions have to end as FAILED before they change anything.
    answer("WILLNO", ">*");
    run("SET SEARCH WillNumber,WILLNO,=");
    run("SET DATA");
    action("update");
    EXPECT_EQ(outcome(), "FAILED");
    action("delete");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Write Error: Error in Saving."));
    EXPECT_EQ(count(), 2);
    // The order by will number puts client 7 first, so the row compared is the same on both
    // backends.
    EXPECT_EQ(rows("SELECT Surname FROM " + table + " ORDER BY WillNumber")[0][0].text, "Smith");
}

TEST_P(RecordActions, AnUpdateReachingTwoRecordsIsRolledBack) {
    writeClient(9, "Smith");
    writeClient(10, "Smith");
    // The search goes by surname instead of the unique will number, which makes the update match
    // both clients.
    run("SET SEARCH Surname,SURNAME,=");
    answer("SURNAME", ">*Smith");
    // SET DATA fills the action data from the answers, so the new forename is put into field 3
    // only afterwards. "Changed" does not occur in the records written above, so counting it at
    // the end shows whether the update was undone.
    run("SET DATA");
    (void)db().records.actionData.set(3, FirstRecordColumn, "Changed");
    action("update");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("SQL Error: There appears to be an error with the SQL:"));
    EXPECT_THAT(boxes(), HasSubstr(" 2 rows of records have been read, only one was expected"));
    // Zero, not one: the surplus is known only once the statement has run, so the whole
    // transaction is taken back and neither record keeps the new forename.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM " + table + " WHERE Forenames = 'Changed'")[0][0].integer, 0);
}

TEST_P(RecordActions, DeleteIsJudgedByTheRecordsItRemoved) {
    writeClient(11, "Smith");
    // This read finds no record. The delete of client 11 still ends as SUCCESS, so it is not
    // judged by the result the read left behind.
    answer("WILLNO", ">*99");
    scriptAction("CLKEY", "read");
    answer("WILLNO", ">*11");
    scriptAction("CLKEY", "delete");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(count(), 0);
}

TEST_P(RecordActions, ADateAnswerIsReadBackDayFirst) {
    writeClient(21, "Smith", "5/1/2020");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    answer("WILLNO", ">*21");
    scriptAction("CLKEY", "read");
    EXPECT_EQ(db().records.ListRowCount, 1);
    // Day and month are padded and keep their places: 5/1/2020 comes back as 05/01/2020, where a
    // mix-up of the two would give 01/05/2020.
    EXPECT_EQ(cell(4, FirstRecordColumn), "05/01/2020");
}

TEST_P(RecordActions, SearchToFileWritesFixedLines) {
    writeClient(12, "Smith");
    writeClient(13, "O'Brien");
    run("SET SEARCH Surname,SURNAME,*");
    // Neither surname contains an "x", yet both records are found: under "*" the value does not
    // narrow the search.
    db().records.searchdata[1][SearchValueAt] = "x";
    // The sort fixes the order of the lines, which the comparison of the whole file depends on.
    run("SET SORTBY WillNumber");
    run("SET SORT ASC");
    engine().session().OutputFolder = "out\\";
    int toFile = 1;
    DB_Action(db(), "search", toFile, "out\\clients.txt");
    EXPECT_EQ(db().records.ListRowCount, 2);
    // Opened in binary, so that the carriage returns at the line ends are compared as they were
    // written.
    std::ifstream in(engine().paths().toHost("out\\clients.txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The will number is right-aligned in eight places, the names follow each other without
    // padding, and the date is cut to its first eight characters: 25/12/1960 becomes 25/12/19.
    EXPECT_EQ(text.str(),
              "      12SmithAnn25/12/19notes        12.5\r\n"
              "      13O'BrienAnn25/12/19notes        12.5\r\n");
    // The first path lies in the output folder set above; this one lies outside it, and the action
    // ends as FAILED.
    DB_Action(db(), "search", toFile, "/tmp/elsewhere.txt");
    EXPECT_EQ(outcome(), "FAILED");
}

TEST_P(RecordActions, AMissingColumnIsReportedWithTheStatementAndWritesNothing) {
    run("SET FIELD NoSuchColumn (10) = SURNAME,A,*");
    answer("WILLNO", ">*14");
    answer("SURNAME", ">*Smith");
    run("SET DATA");
    // The replies are queued before the action starts, because its boxes take them while it runs.
    ui().queueReply(1);
    ui().queueReply(1);
    ui().queueReply(2);  // Cancel
    action("insert");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr(": Error in DB_Action\r\n"));
    EXPECT_THAT(boxes(), HasSubstr("\r\nINSERT INTO " + table + " (WillNumber,Surname,"));
    // Compared in lower case, because PostgreSQL folds unquoted names to lower case in its
    // messages while SQLite repeats them as written.
    EXPECT_THAT(LCase(boxes()), HasSubstr("nosuchcolumn"));
    EXPECT_EQ(count(), 0);
}

TEST_P(RecordActions, AKilledSessionOffersReconnectionAndRetryFinishesOnce) {
    if (!postgres()) GTEST_SKIP() << "an SQLite file has no session to end";
    // Asked over the first connection, since the function gives the process of the session that
    // calls it.
    const std::int64_t pid = rows("SELECT pg_backend_pid()")[0][0].integer;
    // A second connection of the same data source ends the first one's session.
    DatabaseAccess other(engine());
    other.settings = db().settings;
    // The copied settings carry over the connected flag of the first object, but this one has no
    // connection of its own yet.
    other.settings.DbConnected = false;
    other.DB_Connect();
    ASSERT_TRUE(other.connection);
    DbResult ignored;
    // run() gives back an error or nothing, so false means that the statement went through.
    ASSERT_FALSE(other.connection->run("SELECT pg_terminate_backend(" + std::to_string(pid) + ")", {}, ignored));
    ui().queueReply(1);
    ui().queueReply(4);  // Retry in the reconnection box
    for (int i = 0; i < 6; ++i) ui().queueReply(2);
    writeClient(15, "Smith");
    EXPECT_THAT(boxes(), HasSubstr("Database Error: Database connection error."));
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    // The retry finishes the write over a new connection, and the attempt on the ended session
    // leaves no second record.
    EXPECT_EQ(count(), 1);
}

TEST_P(RecordActions, ALockedFileIsWrittenOnceAfterRetryAndNotAtAllAfterCancel) {
    if (postgres()) GTEST_SKIP() << "the lock test is for the SQLite file";
    DbError error;
    std::unique_ptr<Database> writer = OpenSqliteDatabase(db().JetFilePath(), false, {1, 1}, error);
    ASSERT_TRUE(writer);
    // The transaction left open on this second connection keeps the file locked, which is what
    // makes the first write below fail.
    ASSERT_FALSE(writer->begin());
    // The connection is dropped so that the next write has to open a new one, now with the shorter
    // timeouts.
    db().settings.DbConnected = false;
    db().connection.reset();
    db().settings.timeouts = {1, 1};
    for (int i = 0; i < 3; ++i) ui().queueReply(i < 2 ? 1 : 2);  // Cancel
    writeClient(16, "Smith");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Database Errors were encountered"));
    for (int i = 0; i < 3; ++i) ui().queueReply(i < 2 ? 1 : 4);  // Retry once the other writer is done
    // The lock is released while the debugger window is open, that is after the first attempt has
    // failed and before the retry, so the retry meets a free file.
    ui().onWindow("SQLdebug", [&](ModalWindow& window) {
        writer->rollback();
        dynamic_cast<SqlDebuggerWindow&>(window).Continue();
    });
    // The flag belongs to the script engine and outlasts a single write; it is put down so that
    // the second write starts without the first one's error.
    engine().scripts().DatabaseErrorFlag = false;
    writeClient(16, "Smith");
    // The handler refers to the local writer and must be gone before that object is.
    ui().windowHandlers.erase("SQLdebug");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    EXPECT_EQ(count(), 1);
}

TEST_F(CommandTest, ADataSourceWhoseServerDoesNotAnswerFailsInOdbcMode) {
    const std::filesystem::path driver = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";
    if (!std::filesystem::exists(driver)) GTEST_SKIP() << "the PostgreSQL ODBC driver is not installed";
    // Only the parent folder of this path is used; the "x" serves to have the folder's place
    // worked out and does not become a file.
    const std::filesystem::path folder = engine().paths().toHostForWriting("odbc\\x");
    std::filesystem::create_directories(folder.parent_path());
    // The stream is a temporary object, closed at the end of the statement, so the file is
    // complete before the settings below point to it.
    std::ofstream(folder.parent_path() / "odbc.ini")
        << "[Nobody]\nDriver=" << driver.string() << "\nServername=127.0.0.1\nPort=9\nDatabase=x\n";
    run("SET ODBCINIPATH odbc");
    run("SET ENVIRONMENT ODBC");
    run("SET ODBCDSN Nobody");
    run("SET DATABASE x");
    engine().database().settings.timeouts = {2, 2};
    RunRecordAction(engine().database(), "read");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), HasSubstr("Error: Error in connecting to database in ODBC mode"));
    // A failed connection must leave the flag down, or later actions would count on a connection
    // that is not there.
    EXPECT_FALSE(engine().database().settings.DbConnected);
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

struct RowLimitCase {
    const char* edition;
    const char* script;
    bool paged;
    int limit;
    // The last two members have defaults, so a row names them only where the product or the launch
    // line decides.
    const char* product = "wq";
    const char* launchLine = "";
};

class SearchRowLimits : public CommandTest, public ::testing::WithParamInterface<RowLimitCase> {};

TEST_P(SearchRowLimits, FollowTheEditionTheScriptAndPaging) {
    engine().session().CompanyCode = GetParam().edition;
    engine().scripts().ScriptName = GetParam().script;
    engine().database().action.SearchPagingOn = GetParam().paged;
    engine().session().ProductCode = GetParam().product;
    engine().session().LaunchLine = GetParam().launchLine;
    // The limit is worked out from these five settings alone, so no table or connection is
    // prepared.
    SetSearchRowLimit(engine().database());
    EXPECT_EQ(engine().database().action.DbRowLimit, GetParam().limit);
}

// Rows that differ in one value show what decides. "zz" has 50, but 1000 under the script GETCOM;
// "a4" has 1000, but 150 when paged; "b1" has 1000 with product "d8" and 50 with "sw". The launch
// line with /CitrixHost outweighs paging: "a3" then has 500 either way, where it otherwise has 150
// paged and 2000 unpaged.
INSTANTIATE_TEST_SUITE_P(Cases, SearchRowLimits,
                         ::testing::Values(RowLimitCase{"zz", "GETCOM", false, 1000}, RowLimitCase{"a4", "", true, 150},
                                           RowLimitCase{"a4", "", false, 1000}, RowLimitCase{"c4", "", false, 150},
                                           RowLimitCase{"e9", "", false, 100}, RowLimitCase{"a9", "", true, 150},
                                           RowLimitCase{"a3", "", false, 2000}, RowLimitCase{"zz", "", false, 50},
                                           RowLimitCase{"a3", "", false, 500, "wq", "torvaline /CitrixHost"},
                                           RowLimitCase{"a3", "", true, 500, "wq", "torvaline /CitrixHost"},
                                           RowLimitCase{"a3", "", true, 150}, RowLimitCase{"b1", "", false, 1000, "d8"},
                                           RowLimitCase{"b1", "", true, 150, "d8"},
                                           RowLimitCase{"b1", "", false, 50, "sw"}));

// The inbox script of these editions writes the filing location in its first 12 places, in
// the ADO search's lines only.
TEST_F(CommandTest, TheInboxLineCutsTheFilingLocation) {
    run("SET DATABASE zzdata");
    run("SET TABLE T");
    run("SET FIELD FilingLocation (20) = F,A,*");
    run("SET FIELD Name (6) = N,A,*");
    engine().session().CompanyCode = "a4";
    scripts().ScriptName = "INBOX";
    // The result is built by hand, since RecordLine needs only the field definitions and a row,
    // not a database.
    DbResult result;
    result.columns = {"FilingLocation", "Name"};
    result.rows = {{DbValue::Text("Cabinet 4, drawer 2"), DbValue::Text("Ann")}};
    DatabaseAccess& db = engine().database();
    // The first 12 characters end with the "d" of "drawer", and the name follows at once.
    EXPECT_EQ(RecordLine(db, result, 0, true), "Cabinet 4, dAnn");
    EXPECT_EQ(RecordLine(db, result, 0, false), "Cabinet 4, drawer 2Ann");
    scripts().ScriptName = "EXPOR3";
    // The script name decides too: with the same flag but under EXPOR3 the location stays whole,
    // and blanks set the values apart.
    EXPECT_EQ(RecordLine(db, result, 0, true), " Cabinet 4, drawer 2   Ann");
}

TEST_F(CommandTest, AnEmptySearchValueIsFoundOnlyForANamedField) {
    DatabaseAccess& db = engine().database();
    EXPECT_EQ(HasEmptySearchValue(db), 0);
    // Slot 1 stays unnamed: it is not counted as an empty value, nor does it keep slot 2 from
    // being looked at.
    db.records.searchdata[2][FieldNameAt] = "Ref";
    // Blanks alone count as empty.
    db.records.searchdata[2][SearchValueAt] = "  ";
    EXPECT_EQ(HasEmptySearchValue(db), 1);
    db.records.searchdata[2][SearchValueAt] = "7";
    EXPECT_EQ(HasEmptySearchValue(db), 0);
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

// The client file of the records fixture: a client of 120 fields written by its script with
// WRITE RECORD and read back by READ RECORD into the record array.
class ClientFile : public BackendRecordsTest {
protected:
    void SetUp() override {
        BackendRecordsTest::SetUp();
        std::string notes;
        // Five columns are named outright and these add 115, from Note006 to Note120, which makes
        // 120 besides the id.
        for (int n = 6; n <= 120; ++n) notes += ", Note" + Three(n) + " varchar(20)";
        openBackend("CFTABL", {"ClientFile (id serial PRIMARY KEY, WillNumber integer, Surname varchar(40), "
                               "Forenames varchar(60), Fee numeric(12,2), Married boolean" +
                               notes + ")"});
        ASSERT_EQ(boxes(), "");
    }
    static std::string Three(int n) {
        // Pads to three digits: 6 becomes "006", 42 becomes "042" and 120 stays as it is.
        return std::string(n < 100 ? "0" : "") + (n < 10 ? "0" : "") + std::to_string(n);
    }
};

TEST_P(ClientFile, AClientOfOneHundredAndTwentyFieldsIsReadBackAsWritten) {
    answer("WILLNO", ">*501");
    answer("SURNAME", ">*?........?");  // asked, not answered
    answer("FORENAME", ">*Mary Ann");
    answer("FEE", ">*1,250.5");
    answer("MARRIED", "A");  // a choice answer is its bare letter: "A" yes
    for (int n = 6; n <= 120; ++n) answer("CF" + Three(n), ">*note " + std::to_string(n));
    scripts().RunScript("CFSAVE");
    ASSERT_EQ(outcome(), "SUCCESS") << boxes();
    ASSERT_EQ(boxes(), "");
    RecordArray& r = db().records;
    ASSERT_EQ(r.TableCount, 120);
    // Nothing of the write is left in the record array for the read to find.
    run("CLEAR");
    scripts().RunScript("CFREAD");
    ASSERT_EQ(outcome(), "SUCCESS") << boxes();
    ASSERT_EQ(r.ListRowCount, 1);
    EXPECT_EQ(r.field(1, FirstRecordColumn), "501");
    // The unanswered surname is stored as one blank and read back as an empty text; the table
    // itself is checked for the blank at the end.
    EXPECT_EQ(r.field(2, FirstRecordColumn), "");
    EXPECT_EQ(r.field(3, FirstRecordColumn), "Mary Ann");
    // The thousands comma is dropped on writing and the amount comes back with two decimals:
    // "1,250.5" becomes "1250.50".
    EXPECT_EQ(r.field(4, FirstRecordColumn), "1250.50");
    EXPECT_EQ(r.field(5, FirstRecordColumn), "Yes");
    for (int n = 6; n <= 120; ++n) EXPECT_EQ(r.field(n, FirstRecordColumn), "note " + std::to_string(n)) << n;
    // A second record would stand in the next column, so it has to be empty in all 120 fields.
    for (int n = 1; n <= 120; ++n) EXPECT_EQ(r.field(n, FirstRecordColumn + 1), "") << n;
    // The table holds the one record, its surname the empty text (one blank) the table keeps.
    const auto stored = rows("SELECT COUNT(*), MAX(Surname), MAX(Note120) FROM ClientFile");
    // Without GROUP BY the query gives exactly one row, and with a single record in the table MAX
    // simply gives that record's value.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].asText(), "1");
    EXPECT_EQ(stored[0][1].asText(), " ");
    EXPECT_EQ(stored[0][2].asText(), "note 120");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClientFile, ::testing::Values("sqlite", "postgres"));

}  // namespace
}  // namespace torvaline::testing
