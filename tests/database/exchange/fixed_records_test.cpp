/*
 * Checks the fixed-width record files exchanged with the client table: export, import and the
 * comparison that fills the Exception table. A first test covers the splitting of delimited text
 * into items; the others run on both the SQLite and the PostgreSQL backend. The fixture creates
 * the tables and one client, Smith, and each test loads a script definition or search before its
 * file command, which works on those fields. Results are read back from the files or through
 * queries.
 */
#include "database/exchange/fixed_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/database_fixture.h"
#include "support/kb_fixture.h"
#include "support/schema_odbc_ini.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

TEST(DelimitedItems, QuotedItemsAreWholeAndUnquotedOnesEndAtACommaOrTheLine) {
    // The comma in "a, b" stays because the item is quoted, while the blanks before the unquoted
    // "plain" are dropped.
    EXPECT_EQ(ReadDelimitedItems("\"a, b\"\r\n  plain,next\r\n\"x\",\"y\"\r\nlast"),
              (std::vector<std::string>{"a, b", "plain", "next", "x", "y", "last"}));
    // A quote that is never closed takes everything to the end of the text.
    EXPECT_EQ(ReadDelimitedItems("\"unclosed"), (std::vector<std::string>{"unclosed"}));
    EXPECT_TRUE(ReadDelimitedItems("\r\n\r\n").empty());
}

// The client table of the records fixture on each backend, its files in the output folder.
class FixedRecordFiles : public BackendRecordsTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        openBackend("CLTABL", {"Clients (id serial PRIMARY KEY, willnumber integer, surname varchar(40), "
                               "forenames varchar(60), dob date, notes text, fee double precision)"});
        // Commands write this folder with a backslash, while the tests read the same files through
        // home() with a forward slash.
        engine().session().OutputFolder = "exchange\\";
        sql("CREATE TABLE Exception (ErrorDate varchar(20), WillNumber integer, BranchAccntingAcnt1 varchar(20), "
            "ErrorDetails varchar(200))");
        client(1001, "Smith", "Ann", "1960-12-25", "12.5");
        ASSERT_EQ(boxes(), "");
    }
    // A number of 0 stores Null in WillNumber. With a schema in use, the date of birth is bound as
    // text and cast to a date by the statement; otherwise the text is stored as it is.
    void client(int number, const std::string& surname, const std::string& forenames, const std::string& dob,
                const std::string& fee) {
        DbResult ignored;
        ASSERT_FALSE(
            db().connection->run("INSERT INTO Clients (WillNumber, Surname, Forenames, DOB, Fee) VALUES (?, ?, ?, " +
                                     std::string(schema.empty() ? "?" : "CAST(? AS date)") + ", ?)",
                                 {number ? DbValue::Int(number) : DbValue::Null(), DbValue::Text(surname),
                                  DbValue::Text(forenames), DbValue::Text(dob), DbValue::Real(std::stod(fee))},
                                 ignored));
    }
    std::string file(const std::string& name) {
        std::ifstream in(home() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Expected file line: the text padded with blanks to 1500 characters, in quotes, then a line
    // break, 1504 bytes in all. The text must not exceed 1500, as the subtraction is unsigned.
    static std::string record(const std::string& text) {
        return "\"" + text + std::string(1500 - text.size(), ' ') + "\"\r\n";
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, FixedRecordFiles, ::testing::Values("sqlite", "postgres"));

TEST_P(FixedRecordFiles, TheExportHoldsTheHeaderADataRecordPerClientAndTheTrailer) {
    client(0, "Null", "Number", "1970-01-02", "1");
    const std::string date = WithoutStatusPrefix(stored("SYSDATE"));
    scripts().RunScript("CLDEF");
    // Sorting by surname puts Null before Smith, although Smith was inserted first.
    run("SET SORTBY Surname");
    run("OPEN EXPORT exchange\\export.txt");
    run("EXPORT DATA");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    run("CLOSE EXPORT");
    // WillNumber (LONG), Surname (40), Forenames (60), DOB (DATE/TIME), Notes (MEMO, Null: 8
    // blanks), Fee (DOUBLE).
    const std::string notes(8, ' ');
    // Numbers and texts are right-aligned in their widths: 1001 in 8, Smith in 40 (35 blanks and 5
    // letters), Ann in 60 (57 and 3). The date 1960-12-25 turns into 25121960, and the fee takes 8
    // characters.
    const std::string smith =
        "    1001" + std::string(35, ' ') + "Smith" + std::string(57, ' ') + "Ann" + "25121960" + notes + "    12.5";
    // The Null client number comes out as eight blanks, not as 0.
    const std::string null = std::string(8, ' ') + std::string(36, ' ') + "Null" + std::string(54, ' ') + "Number" +
                             "02011970" + notes + "       1";
    // The header is eight zeros and the date, the trailer eight nines and a 0.
    EXPECT_EQ(file("exchange/export.txt"),
              record("00000000" + date) + record(null) + record(smith) + record("999999990"));
    EXPECT_EQ(boxes(), "");
}

TEST_P(FixedRecordFiles, AnExportThatFindsNothingFailsAndAFileOutsideTheFoldersIsRefused) {
    answer("SURNAME", ">*Nobody");
    scripts().RunScript("CLFIND");
    run("OPEN EXPORT exchange\\none.txt");
    run("EXPORT DATA");
    EXPECT_EQ(outcome(), "FAILED");
    run("CLOSE EXPORT");
    // A search that finds nothing fails the command, but the file still gets its header and
    // trailer.
    EXPECT_EQ(file("exchange/none.txt"),
              record("00000000" + WithoutStatusPrefix(stored("SYSDATE"))) + record("999999990"));
    // This file sits in the home folder itself, not under exchange. Its unchanged text shows that
    // the refused OPEN did not truncate it.
    std::ofstream(home() / "keep.txt") << "keep";
    run("OPEN EXPORT keep.txt");
    EXPECT_EQ(file("keep.txt"), "keep");
    EXPECT_THAT(boxes(), ::testing::HasSubstr("is outside the data, database and output folders"));
}

TEST_P(FixedRecordFiles, ImportUpdatesMatchedClientsAndListsTheOthers) {
    scripts().RunScript("CLKEY");
    run("IMPORT FROM exchange\\import.txt");
    // The command reports FAILED because some records were rejected, even though client 1001 was
    // updated as checked below.
    EXPECT_EQ(outcome(), "FAILED") << boxes();
    const auto found = rows("SELECT Surname, Forenames, Fee FROM Clients WHERE WillNumber = 1001");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0].text, "Jones");
    EXPECT_EQ(found[0][1].text, "Anne");
    EXPECT_EQ(found[0][2].asText(), "20.5");
    // Still one client: the unmatched 1002 was not inserted but went to errorlog.txt.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Clients")[0][0].integer, 1);
    const std::string errors = file("errorlog.txt");
    EXPECT_THAT(errors, ::testing::StartsWith("\"    1002"));
    EXPECT_THAT(errors, ::testing::HasSubstr("\r\n\"    1001 short\"\r\n")) << "the malformed record too";
    // The trailer record is not mistaken for an unmatched client.
    EXPECT_THAT(errors, ::testing::Not(::testing::HasSubstr("99999999")));
    EXPECT_EQ(boxes(), "");
}

TEST_P(FixedRecordFiles, ErrorLogRecordsEachDifferenceInAnExceptionRow) {
    scripts().RunScript("CLKEY");
    // A reference to the live record array, so the start positions set here are the ones ERRORLOG
    // uses. WillNumber takes characters 1 to 8, which is why Surname starts at 9.
    RecordArray& r = db().records;
    (void)r.actionData.set(1, StartPositionColumn, "1");  // WillNumber from character 1
    (void)r.actionData.set(2, StartPositionColumn, "9");  // Surname from character 9
    for (int row = 3; row <= 6; ++row) (void)r.actionData.set(row, StartPositionColumn, "200");  // past the line: blank
    run("ERRORLOG FROM exchange\\errors.txt");
    const auto exceptions = rows("SELECT ErrorDate, WillNumber, BranchAccntingAcnt1, ErrorDetails FROM Exception");
    ASSERT_EQ(exceptions.size(), 2u) << boxes();
    EXPECT_EQ(exceptions[0][0].text, WithoutStatusPrefix(stored("SYSDATEB")));
    EXPECT_EQ(exceptions[0][1].integer, 1001);
    // The stored value follows "Oracle=" on either backend, and the value from the file follows
    // "CIF=".
    EXPECT_EQ(exceptions[0][3].text, "Surname Oracle=Smith CIF=O'Brien") << "the apostrophe as typed";
    // A matching line still adds a row, with empty details, which is why two rows are expected for
    // a single difference.
    EXPECT_EQ(exceptions[1][3].text, "") << "a line equal to the database";
    EXPECT_EQ(boxes(), "");
}

}  // namespace
}  // namespace torvaline::testing
