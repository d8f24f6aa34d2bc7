/*
 * Exports tracked interviews as client elements of one XML file and checks the text, the recorded
 * reason of a failure and the splitting of separated lists. The fixture makes an SQLite database
 * with the tables files and common; person() fills common, and exportRow() adds a row to files,
 * opens it as a tracking record and passes it to the exporter. One exporter serves the calls of a
 * test, and its document grows from client to client until a client numbered 1 starts a new one.
 */
#include "exchange/export/client_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "exchange/export/tracking_table.h"
#include "platform/data/database.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The empty elements a client without partner, telephones or previous referrals has.
constexpr const char* EmptyTail =
    "<Mobile></Mobile><Email></Email><PartnerFirstName></PartnerFirstName><PartnerMiddleNames></PartnerMiddleNames>"
    "<PartnerLastName></PartnerLastName><PartnerGender></PartnerGender><PartnerDOB></PartnerDOB>";

class ClientDataXmlTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(home() / "db");
        sql("CREATE TABLE files (ID INTEGER PRIMARY KEY AUTOINCREMENT, fileclient TEXT, longfilepath TEXT, filename "
            "TEXT, filetype TEXT, pdfexportfile TEXT, pdfError TEXT, xmlexportfile TEXT, xmlError TEXT, filepath "
            "TEXT)");
        sql("CREATE TABLE common (ID INTEGER PRIMARY KEY AUTOINCREMENT, fileclient TEXT, filename TEXT, person TEXT, "
            "gender TEXT, dob TEXT, address1 TEXT, address2 TEXT, address3 TEXT, address4 TEXT, address5 TEXT, "
            "postcode TEXT, HomeTelNum TEXT, WorkTelNum TEXT, PreviousReferedNames TEXT, PreviousReferedAddresses "
            "TEXT)");
    }
    // Opens a connection of its own for each statement and drops it on return, so the test holds
    // none open while the exporter works on the same file.
    void sql(const std::string& statement, const std::vector<DbValue>& values = {}) {
        DbError error;
        auto database = OpenSqliteDatabase(home() / "db/export.mdb", true, DbTimeouts{}, error);
        DbResult ignored;
        const auto failed = database->run(statement, values, ignored);
        ASSERT_FALSE(failed) << failed->text;
    }
    // The number is the person within the interview and is stored as text; a partner is a second
    // row with the same file name. The blanks around Town are trimmed in the exported Address2.
    void person(const std::string& file, int number, const std::string& name, const std::string& postcode = "AB1 2CD",
                const std::string& names = "", const std::string& addresses = "") {
        sql("INSERT INTO common (fileclient, filename, person, gender, dob, address1, address2, postcode, HomeTelNum, "
            "PreviousReferedNames, PreviousReferedAddresses) VALUES (?, ?, ?, 'M', '01/02/1950', '1 High St', ' Town "
            "', "
            "?, '0123', ?, ?)",
            {DbValue::Text(name), DbValue::Text(file), DbValue::Text(std::to_string(number)), DbValue::Text(postcode),
             DbValue::Text(names), DbValue::Text(addresses)});
    }
    static std::string quoted(std::string text) {
        // The search resumes two characters on, past the inserted quote and the one found, or the
        // loop would keep meeting the same quote and never end. O'NEIL becomes O''NEIL, which SQL
        // reads as one quote.
        for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
            text.insert(at, 1, '\'');
        return text;
    }
    // Exports the row of `file` with `type` as client `number`; gives its xmlError.
    std::string exportRow(const std::string& file, const std::string& type, int number) {
        sql("INSERT INTO files (filename, filetype, longfilepath) VALUES (?, ?, 'data\\')",
            {DbValue::Text(file), DbValue::Text(type)});
        TrackingRecordSet tracking;
        std::string error;
        bool missing = false;
        EXPECT_TRUE(tracking.open(home() / "db/export.mdb", "filename = '" + quoted(file) + "'", error, missing))
            << error;
        // Rows of earlier calls stay, so exporting FIRST a second time finds two rows; the last
        // one is exported and read back.
        tracking.current = tracking.RecordCount();
        if (!xml_) xml_ = std::make_unique<ClientXmlExport>(engine());
        xml_->ExportClient2XML(tracking, number, "db\\export.mdb", "out\\");
        lastXmlFile = tracking.value(tracking.current, TrackXmlFile);
        // A successful export leaves a single blank here, not an empty string.
        return tracking.value(tracking.current, TrackXmlError);
    }
    std::string saved() {
        std::ifstream in(home() / "out/ClientData.XML", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<ClientXmlExport> xml_;
    std::string lastXmlFile;
};

TEST_F(ClientDataXmlTest, AClientsElementsComeInTheirOrderUnindentedWithThePartner) {
    // The literals are split after \xA7 because a hex escape swallows the hex digits that follow
    // it, as it would the A of Ann, the B of Bo or the 2 of 2 Low Rd. Both lists keep only what
    // lies between their first and last separator, so x and y do not reach the output.
    person("SMITH", 1, "John Paul Smith", "AB1 2CD",
           "\xA7"
           "Ann Lee\xA7"
           "Bo Ray\xA7",
           "x\xA7"
           "2 Low Rd\xA7"
           "y");
    // Person 2 of the same file supplies the partner elements of person 1.
    person("SMITH", 2, "Mary Smith");
    EXPECT_EQ(exportRow("SMITH", "wq1", 1), " ");
    EXPECT_EQ(lastXmlFile, "out\\ClientData.XML");
    EXPECT_EQ(saved(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><Client><FirstName>John</FirstName>"
              "<MiddleNames>Paul</MiddleNames><LastName>Smith</LastName><Gender>M</Gender><DOB>01/02/1950</DOB>"
              "<Address1>1 High St</Address1><Address2>Town</Address2><Address3></Address3><Address4></Address4>"
              "<Address5></Address5><Postcode>AB1 2CD</Postcode><HomeTel>0123</HomeTel><WorkTel></WorkTel>"
              "<Mobile></Mobile><Email></Email><PartnerFirstName>Mary</PartnerFirstName>"
              "<PartnerMiddleNames></PartnerMiddleNames><PartnerLastName>Smith</PartnerLastName>"
              "<PartnerGender>M</PartnerGender><PartnerDOB>01/02/1950</PartnerDOB><PreviousReferred><Person>"
              "<FirstName>Ann</FirstName><MiddleNames></MiddleNames><LastName>Lee</LastName></Person><Person>"
              "<FirstName>Bo</FirstName><MiddleNames></MiddleNames><LastName>Ray</LastName></Person><Address>"
              "<Address>2 Low Rd</Address></Address></PreviousReferred></Client></ROOT>");
}

TEST_F(ClientDataXmlTest, FailingClientsAreLeftOutWithTheirReasonAndTheFirstFileStartsANewDocument) {
    // This row has a date of birth, so the missing postcode alone is enough for its refusal. BLANK
    // has both and fails on its name.
    person("NOPOST", 1, "Al Black", "");
    person("BLANK", 1, " ");
    person("O'NEIL", 2, "Kate O'Neil");
    person("FIRST", 1, "Ann First");
    EXPECT_EQ(exportRow("FIRST", "wq1", 1), " ");
    EXPECT_EQ(exportRow("NOPOST", "wq1", 2), "No DOB and/or postcode");
    EXPECT_EQ(exportRow("BLANK", "wq1", 2), "No Name");
    EXPECT_EQ(exportRow("MISSING", "wq1", 2), "File not found");
    // The wq2 row is exported from person 2, the only one this file has. The quote in the name
    // reaches the element unchanged.
    EXPECT_EQ(exportRow("O'NEIL", "wq2", 2), " ");
    std::string text = saved();
    EXPECT_THAT(text, HasSubstr("<FirstName>Ann</FirstName>"));
    EXPECT_THAT(text, HasSubstr("<LastName>O'Neil</LastName>"
                                "<Gender>M</Gender>"));
    EXPECT_THAT(text, HasSubstr(EmptyTail)) << "person 2 without a person-1 row has empty partner elements";
    EXPECT_THAT(text, HasSubstr("<PreviousReferred></PreviousReferred>"));
    EXPECT_THAT(text, Not(HasSubstr("Black")));
    EXPECT_EQ(exportRow("FIRST", "wq1", 1), " ");
    text = saved();
    EXPECT_THAT(text, Not(HasSubstr("O'Neil"))) << "client 1 of a new run starts the document afresh";
}

TEST_F(ClientDataXmlTest, ADatabaseErrorIsToldApartFromAMissingFile) {
    sql("DROP TABLE common");
    // The table is there but lacks columns such as dob and postcode, so reading the client fails
    // in the database. A file name that merely has no row gives File not found instead.
    sql("CREATE TABLE common (fileclient TEXT, filename TEXT, person TEXT)");
    const std::string error = exportRow("SMITH", "wq1", 1);
    EXPECT_THAT(error, ::testing::StartsWith("Database error: "));
    EXPECT_FALSE(std::filesystem::exists(home() / "out/ClientData.XML"));
}

// A piece needs a separator on both sides: of before, one and after only the middle one counts,
// and a text with a single separator or none gives an empty list.
TEST(SeparatedListEntries, AreThePiecesBetweenTheFirstAndTheLastSeparator) {
    EXPECT_THAT(SeparatedListEntries("\xA7"
                                     "Ann Lee\xA7"
                                     "Bo Ray\xA7"),
                ElementsAre("Ann Lee", "Bo Ray"));
    EXPECT_THAT(SeparatedListEntries("before\xA7"
                                     "one\xA7"
                                     "after"),
                ElementsAre("one"));
    EXPECT_TRUE(SeparatedListEntries("Ann Lee").empty());
    EXPECT_TRUE(SeparatedListEntries("\xA7"
                                     "Ann Lee")
                    .empty());
    EXPECT_TRUE(SeparatedListEntries("").empty());
}

}  // namespace
}  // namespace torvaline
