// The sample edition's client register and search on the practice's database: the client
// of an interview written through CONVERT VALUES, PADUPLEFT and WRITE RECORD, read back
// (through SQLite itself, or the PostgreSQL data source of the test servers), and found
// again by surname from a new interview, whose answers POPULATE fills.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

// Every test runs once for each backend named at the end. The set-up leaves an empty Clients table
// in either database, and from there the tests use the same scripts and read the rows back through
// clients(), so their expectations are written once for both.
class ClientRecordsTest : public CommandTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().sessions().CorporateMode = true;  // the sample is a corporate installation: scripts run
        engine().kbTables().InitProductTables();
        // The base set-up already did this, but before the product was chosen and its tables were
        // loaded. Answers stored for this product's questions have to be on the route as well.
        AskEverySlot(engine());
        engine().session().DatabasePath = "files\\";
        if (postgres()) {
            TORVALINE_NEED_SERVICE("TORVALINE_PG_DSN");
            // The process number in the schema name keeps test runs that share a server at the
            // same time out of each other's tables.
            schema = "c" + std::to_string(::getpid());
            WriteSchemaOdbcIni(engine(), schema);
            store("-ZZDSN", ">*" + ServiceValue("TORVALINE_PG_DSN"));
            store("-ZZDB", ">*" + ServiceValue("TORVALINE_PG_DATABASE"));
            script("CLDEF");
            // Connecting comes last, once the ini file, the two session values and the CLDEF
            // script are in place.
            engine().database().DB_Connect();
            ASSERT_TRUE(engine().database().settings.DbConnected) << boxes();
            // Tests in one process share the schema name, so anything an earlier one left is
            // dropped before the schema is created.
            sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
            sql("CREATE SCHEMA " + schema);
            sql("CREATE TABLE Clients (Ref serial PRIMARY KEY, WillNumber integer, Surname varchar(40), "
                "Forenames varchar(60), DOB date, Notes text, Fee double precision, Sex varchar(1))");
        } else {
            script("ZZTABL");
        }
        // Script errors appear as boxes, so a set-up that went wrong stops here and not in the
        // middle of a test.
        ASSERT_EQ(boxes(), "");
    }
    void TearDown() override {
        DatabaseAccess& db = engine().database();
        // This also runs when the set-up stopped early, so the connection and the schema name may
        // both be missing.
        if (postgres() && db.connection && !schema.empty()) {
            DbResult ignored;
            (void)db.connection->run("DROP SCHEMA IF EXISTS " + schema + " CASCADE", {}, ignored);
        }
        CommandTest::TearDown();
    }
    bool postgres() const { return GetParam() == "postgres"; }
    void sql(const std::string& text) {
        DbResult ignored;
        // A failed assertion leaves only this helper. The caller goes on with its next statement.
        ASSERT_FALSE(engine().database().connection->run(text, {}, ignored).has_value()) << text;
    }
    std::string schema;
    void script(const std::string& id) { scripts().RunScript(id); }
    // Only stores the answers of an interview; the CLREG script then writes the record. The given
    // names and the birth date are the same for every client, so tests tell clients apart by
    // surname, sex and will number.
    void client(const std::string& surname, const std::string& sexLetter, const std::string& willNumber) {
        answer("SURNAME", ">*" + surname);
        answer("GNAMES", ">*Mary Ann");
        answer("ANSIN11", sexLetter);  // a choice answer is its bare letter
        answer("DOB1", ">*01/02/1960");
        answer("WILLNO", ">*" + willNumber);
    }
    // The rows of the Clients table, as SQLite itself or the data source reads them.
    std::vector<std::vector<std::string>> clients() {
        const char* query = "SELECT WillNumber, Surname, Forenames, Sex FROM Clients ORDER BY WillNumber";
        std::vector<std::vector<std::string>> rows;
        if (postgres()) {
            DbResult result;
            const auto error = engine().database().connection->run(query, {}, result);
            EXPECT_FALSE(error.has_value()) << (error ? error->text : "");
            for (const auto& found : result.rows) {
                std::vector<std::string> row;
                // PostgreSQL returns the will number as an integer and SQLite's column is read as
                // text, so integers are turned into text and both backends give equal rows.
                for (const DbValue& value : found)
                    row.push_back(value.kind == DbValue::Kind::Integer ? std::to_string(value.integer) : value.text);
                rows.push_back(row);
            }
            return rows;
        }
        sqlite3* db = nullptr;
        const std::string file = engine().database().JetFilePath().string();
        // The engine lets go of the database before the file is opened a second time. The path is
        // read first, while the engine is still connected.
        engine().database().DB_Disconnect(1);
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, query, -1, &statement, nullptr);
        // If the query cannot be prepared, the statement stays null: the loop is skipped, and
        // finalizing a null statement does nothing.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            // The 4 is the number of columns in the query above and has to change with it.
            for (int c = 0; c < 4; ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
};

TEST_P(ClientRecordsTest, TheRegisterWritesTheClientAsTyped) {
    // The surname holds a quote, a semicolon and SQL words, and must come back letter for letter
    // as data. The choice B is stored as F.
    client("O'Brien; DROP TABLE Clients", "B", "42");
    // Emptied first, so that the letters checked below were put there by this run.
    engine().session().StatusString.clear();
    script("CLREG");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(engine().session().StatusString.substr(0, 6), "Idcsqa") << "the instructions are taken";
    const auto rows = clients();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"42", "O'Brien; DROP TABLE Clients", "Mary Ann", "F"}));

    // Only the sex changes. Will number 42 is still stored, so the second run must update that
    // row, from F to M, and not add another.
    answer("ANSIN11", "A");
    script("CLREG");
    EXPECT_EQ(boxes(), "");
    const auto again = clients();
    ASSERT_EQ(again.size(), 1u) << "the same will number brings the record up to date";
    EXPECT_EQ(again[0][3], "M");
}

TEST_P(ClientRecordsTest, ANewInterviewFindsTheClientBySurnameAndStartsFromTheRecord) {
    client("O'Brien; \"Jr\"", "B", "42");
    script("CLREG");
    client("Jones", "A", "43");
    script("CLREG");
    ASSERT_EQ(clients().size(), 2u);

    // Takes back the answers of the last client, so that the values found below can only come from
    // the record. The surname is not in the list because the next line sets it as the search key.
    for (const char* code : {"GNAMES", "ANSIN11", "DOB1", "WILLNO"}) answer(code, "?........?");
    answer("SURNAME", ">*O'Brien; \"Jr\"");
    script("CLFIND");
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(engine().database().records.ListRowCount, 1);
    EXPECT_EQ(answerOf("GNAMES"), ">*Mary Ann");
    // The record holds F, and the search turns it back into the choice letter B.
    EXPECT_EQ(answerOf("ANSIN11"), "B");
    EXPECT_EQ(answerOf("WILLNO"), ">*42");
    EXPECT_EQ(engine().session().CurrentQuestion, 1) << "the question list was rebuilt";
    EXPECT_GT(engine().session().QuestionCount, 0);
}

TEST_P(ClientRecordsTest, SeveralMatchesShowTheShortListAndItsCancelEndsTheRun) {
    client("Smith", "A", "50");
    script("CLREG");
    // The will number differs, so this adds a second Smith where the same number would have
    // updated the first.
    client("Smith", "B", "51");
    script("CLREG");
    // Without this the given names of the last client would still be there, and the check at the
    // end could not show that nothing was taken.
    answer("GNAMES", "?........?");
    // The handler has to be in place before the script runs, since the window opens and is closed
    // inside that run.
    ui().onWindow("SelectDlg", [](ModalWindow& window) { window.closeBox(); });
    script("CLFIND");
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"SelectDlg"});
    EXPECT_EQ(answerOf("GNAMES"), "?........?") << "a cancelled list takes nothing";
}

TEST_P(ClientRecordsTest, TheTopClauseLimitsASearchToAFileInsideTheDataFolders) {
    for (int n = 0; n < 3; ++n) {
        client("Smith", "A", std::to_string(60 + n));
        script("CLREG");
    }
    const std::filesystem::path found = engine().paths().toHost("files\\found.txt");
    for (const auto& [statement, file] : std::vector<std::pair<std::string, bool>>{
             {"DO SEARCH TOP 20 TO FILE files\\found.txt", true}, {"DO SEARCH TOP 20 TO FILE ..\\found.txt", false}}) {
        // Both rounds share one engine and one folder, so the boxes and the file of the first must
        // not count for the second.
        ui().shown.clear();
        std::filesystem::remove(found);
        script("CLSDEF");
        RunStatement(engine(), "SET SEARCH Surname,SURNAME,=");
        RunStatement(engine(), "SET DATA");
        RunStatement(engine(), statement);
        // The TOP clause reaches the SQL as a LIMIT in both rounds, even where the file is then
        // refused.
        EXPECT_NE(engine().database().action.SqlText.find("LIMIT 20"), std::string::npos)
            << engine().database().action.SqlText;
        EXPECT_EQ(std::filesystem::exists(found), file) << statement;
        if (!file) {
            // Searching backwards from position 0 can only match at the very start, so this checks
            // how the message begins.
            EXPECT_EQ(boxes().rfind("Script Error: The file ..\\found.txt is outside", 0), 0u) << boxes();
        }
    }
}

TEST_P(ClientRecordsTest, MaxRecordsLimitsTheRecordsASearchTakes) {
    for (int n = 0; n < 3; ++n) {
        client("Smith", "A", std::to_string(70 + n));
        script("CLREG");
    }
    script("CLSDEF");
    // Three clients match. A limit of 2 cuts them to two, and 0 means no limit, so all three are
    // found.
    for (const auto& [limit, found] : std::vector<std::pair<const char*, int>>{{"2", 2}, {"0", 3}}) {
        RunStatement(engine(), std::string("SET MAXRECORDS ") + limit);
        RunStatement(engine(), "SET SEARCH Surname,SURNAME,=");
        RunStatement(engine(), "SET DATA");
        RunStatement(engine(), "DO SEARCH");
        EXPECT_EQ(engine().database().records.ListRowCount, found) << limit;
        // Ends this search before the next round sets its own limit and condition.
        RunStatement(engine(), "KILL SEARCH");
    }
}

// The fixture compares the name with "postgres" and treats any other value as SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, ClientRecordsTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
}  // namespace torvaline::testing
