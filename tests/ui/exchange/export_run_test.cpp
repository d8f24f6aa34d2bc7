// The Export to PDF run on the sample will: the interview saved as a wq1 file, listed in the
// export database, loaded and printed through the PDF writer into "<name>_dot_wq1.PDF",
// with the client added to ClientData.XML.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/sample_will.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "exchange/export/export_window.h"
#include "platform/database.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

class ExportRunPdfTest : public testing::SampleEditionTest {
protected:
    void TearDown() override {
        engine().printing().SetPageWriters(nullptr);
        EngineTest::TearDown();
    }
    void sql(const std::string& statement, const std::vector<DbValue>& values = {}) {
        DbError error;
        auto database = OpenSqliteDatabase(home() / "db/zzexport.mdb", true, DbTimeouts{}, error);
        ASSERT_TRUE(database) << error.text;
        DbResult ignored;
        const auto failed = database->run(statement, values, ignored);
        ASSERT_FALSE(failed) << failed->text;
    }
    std::string column(const std::string& name) {
        DbError error;
        auto database = OpenSqliteDatabase(home() / "db/zzexport.mdb", false, DbTimeouts{}, error);
        DbResult result;
        if (database->run("SELECT " + name + " FROM files", {}, result) || result.rows.empty()) return "<none>";
        return result.rows.front().front().asText();
    }
};

TEST_F(ExportRunPdfTest, AWillFileBecomesItsDotPdfWithTheClientsNameAndItsClientInTheXmlFile) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    Session& session = engine().session();
    session.SourcePath = "data\\";
    session.DatabasePath = "db\\";
    std::filesystem::create_directories(home() / "data");
    std::filesystem::create_directories(home() / "db");
    std::string name = "SAVE", path = "data\\SMITH.wq1", option;
    engine().store().AccessStore(name, path, option);
    ASSERT_TRUE(std::filesystem::exists(home() / "data/SMITH.wq1"));

    // The save's scripts leave the practice's database named; the export's is another.
    engine().database().settings.DbName = "zzexport";
    Export2PDF window(engine());
    window.RefreshData();
    ASSERT_TRUE(std::filesystem::exists(home() / "db/zzexport.mdb"));
    sql("INSERT INTO files (filename, filetype, filepath, fileclient) VALUES ('SMITH', 'wq1', 'data\\SMITH.wq1', "
        "'John Smith')");
    sql("CREATE TABLE common (fileclient TEXT, filename TEXT, person TEXT, gender TEXT, dob TEXT, address1 TEXT, "
        "address2 TEXT, address3 TEXT, address4 TEXT, address5 TEXT, postcode TEXT, HomeTelNum TEXT, WorkTelNum TEXT, "
        "PreviousReferedNames TEXT, PreviousReferedAddresses TEXT)");
    sql("INSERT INTO common (fileclient, filename, person, dob, postcode) VALUES ('John Smith', 'SMITH', '1', "
        "'01/02/1950', 'AB1 2CD')");
    window.RefreshData();
    window.OutputFolder = "data\\Exported PDF Files\\";
    PdfPageWriters writers(engine().fonts());
    engine().printing().SetPageWriters(&writers);
    window.GridMouseUp({1});
    window.ExportButton_Click();

    const std::filesystem::path pdf = home() / "data/Exported PDF Files/SMITH_dot_wq1.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << column("pdfError");
    EXPECT_EQ(column("pdfexportfile"), "data\\Exported PDF Files\\SMITH_dot_wq1.PDF");
    EXPECT_EQ(column("pdfError"), " ");
    EXPECT_THAT(testing::PdfText(pdf), HasSubstr("John Smith"));
    EXPECT_THAT(testing::PdfInfo(pdf), ContainsRegex("Pages: +[1-9]"));
    EXPECT_EQ(column("xmlError"), " ");
    std::ifstream xml(home() / "data/Exported PDF Files/ClientData.XML");
    std::stringstream text;
    text << xml.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("<FirstName>John</FirstName><MiddleNames></MiddleNames><LastName>Smith</LastName>"));
    EXPECT_FALSE(engine().interviewFiles().neighbours.ScriptAbort);
    EXPECT_EQ(session.SourcePath, "data\\");
}

}  // namespace
}  // namespace torvaline
