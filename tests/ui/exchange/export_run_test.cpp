// The Export to PDF run on the sample will: the interview saved as a wq1 file, listed in the
// export database, loaded and printed through the PDF writer into "<name>_dot_wq1.PDF",
// with the client added to ClientData.XML; and a lasting power of attorney of the test
// product "lp" (tests/fixtures/lpa) with a one-page form: its questionnaire, then the form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/sample_will.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/export/export_window.h"
#include "foundation/kb/kb_tables.h"
#include "platform/data/database.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/lpa_product.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

class ExportRunPdfTest : public testing::SampleEditionTest {
protected:
    // The page writers are a local object of exportFirstRow and the engine is given just their
    // address, so the pointer is cleared here before the engine is taken down.
    void TearDown() override {
        engine().printing().SetPageWriters(nullptr);
        EngineTest::TearDown();
    }
    // Runs one statement on a connection of its own, which closes on return. The ASSERT macros
    // need a function returning void, and a failure leaves this helper but not the calling test. A
    // result from run that tests true is an error.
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
    // The open interview saved as the stored path `file` of the folder "data\".
    void saveInData(const std::string& file) {
        // The session's folders are set and both directories made before the save. The store gets
        // the path in its Windows form, "data\SMITH.wq1" for instance, and the last check looks
        // for the same file under the test's home folder.
        Session& session = engine().session();
        session.SourcePath = "data\\";
        session.DatabasePath = "db\\";
        std::filesystem::create_directories(home() / "data");
        std::filesystem::create_directories(home() / "db");
        std::string name = "SAVE", path = "data\\" + file, option;
        engine().store().AccessStore(name, path, option);
        ASSERT_TRUE(std::filesystem::exists(home() / "data" / file));
    }
    // The export database's first row, after `statements` have filled it, exported through
    // the PDF writer into "data\Exported PDF Files\".
    void exportFirstRow(const std::vector<std::string>& statements) {
        // The save's scripts leave the practice's database named; the export's is another.
        engine().database().settings.DbName = "zzexport";
        Export2PDF window(engine());
        // The database file has to exist after this first refresh, because the statements below
        // are run against it. They go past the window, so a second refresh is needed before it can
        // show the new row.
        window.RefreshData();
        ASSERT_TRUE(std::filesystem::exists(home() / "db/zzexport.mdb"));
        for (const std::string& statement : statements) sql(statement);
        window.RefreshData();
        window.OutputFolder = "data\\Exported PDF Files\\";
        std::filesystem::create_directories(home() / "data/Exported PDF Files");
        PdfPageWriters writers(engine().fonts());
        // The writers must be in place before the export button is pressed, and are taken out
        // again before this function ends and destroys them.
        engine().printing().SetPageWriters(&writers);
        // Rows count from 1, so this picks the first row, the one the statements inserted.
        window.GridMouseUp({1});
        window.ExportButton_Click();
        engine().printing().SetPageWriters(nullptr);
    }
};

TEST_F(ExportRunPdfTest, AWillFileBecomesItsDotPdfWithTheClientsNameAndItsClientInTheXmlFile) {
    // The will is drafted first because the save writes whatever interview is open at that moment.
    DraftWill(engine(), SampleWillAnswers(engine()));
    Session& session = engine().session();
    saveInData("SMITH.wq1");
    // The files row points at the saved interview. The common table gives the client's details
    // under the same fileclient and filename; the columns left out of its insert stay null.
    exportFirstRow(
        {"INSERT INTO files (filename, filetype, filepath, fileclient) VALUES ('SMITH', 'wq1', "
         "'data\\SMITH.wq1', 'John Smith')",
         "CREATE TABLE common (fileclient TEXT, filename TEXT, person TEXT, gender TEXT, dob TEXT, "
         "address1 TEXT, address2 TEXT, address3 TEXT, address4 TEXT, address5 TEXT, postcode TEXT, "
         "HomeTelNum TEXT, WorkTelNum TEXT, PreviousReferedNames TEXT, PreviousReferedAddresses TEXT)",
         "INSERT INTO common (fileclient, filename, person, dob, postcode) VALUES ('John Smith', 'SMITH', "
         "'1', '01/02/1950', 'AB1 2CD')"});

    // The dot of the stored name is spelt out, so SMITH of type wq1 becomes SMITH_dot_wq1.PDF and
    // can't collide with the export of a SMITH of another type.
    const std::filesystem::path pdf = home() / "data/Exported PDF Files/SMITH_dot_wq1.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << column("pdfError");
    EXPECT_EQ(column("pdfexportfile"), "data\\Exported PDF Files\\SMITH_dot_wq1.PDF");
    // A row exported without an error holds a single blank here, not an empty string; the same
    // goes for xmlError below.
    EXPECT_EQ(column("pdfError"), " ");
    EXPECT_THAT(testing::PdfText(pdf), HasSubstr("John Smith"));
    EXPECT_THAT(testing::PdfInfo(pdf), ContainsRegex("Pages: +[1-9]"));
    EXPECT_EQ(column("xmlError"), " ");
    std::ifstream xml(home() / "data/Exported PDF Files/ClientData.XML");
    std::stringstream text;
    text << xml.rdbuf();
    // The name is split into its parts, and the middle names element is written even though it's
    // empty.
    EXPECT_THAT(text.str(),
                HasSubstr("<FirstName>John</FirstName><MiddleNames></MiddleNames><LastName>Smith</LastName>"));
    EXPECT_FALSE(engine().scripts().ScriptAbort);
    EXPECT_EQ(session.SourcePath, "data\\");
}

// The test product "lp" with a one-page form of its own: the sample's executors leaflet as
// the form, with one field defined on it.
class ExportRunLpaTest : public ExportRunPdfTest {
protected:
    void SetUp() override {
        ExportRunPdfTest::SetUp();
        testing::AddLpaTestProduct(engine(), home());
        // Overwriting lets the copy succeed even if a form of that name is already in the folder.
        std::filesystem::copy_file(testing::KbDir() / "zz/data/zzexecutors.pdf", home() / "data/zz_LPA_PA.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        // The field's box is in twips, 1440 to the inch: 1400 to 10400 across is 9000 twips or
        // 6.25 inches, and 2600 to 3200 down is 600 twips, a little over 0.4 inch.
        writeFile("data/zz_LPA_PA.xml",
                  "<MUQOverlayDefinitions>\r\n  <Page Number=\"1\">\r\n    <Field ID=\"DONOR\" Type=\"Text\" "
                  "LeftTwips=\"1400\" RightTwips=\"10400\" TopTwips=\"2600\" BottomTwips=\"3200\"/>\r\n  </Page>\r\n"
                  "</MUQOverlayDefinitions>\r\n");
    }
};

TEST_F(ExportRunLpaTest, ALastingPowerOfAttorneyIsItsQuestionnairePagesThenTheFormsPage) {
    Session& session = engine().session();
    // The product code is switched before the product tables are set up, and the question list is
    // rebuilt after the two answers are written, so that the save finds all of it in place.
    session.ProductCode = "lp";
    engine().kbTables().InitProductTables();
    // Answers are written in their stored form, with ">*" in front of the text.
    engine().store().Write("FNAME", ">*Ann");
    engine().store().Write("LNAME", ">*Lee");
    RebuildQuestionList(engine(), "FULL");
    saveInData("LEE.lp1");
    exportFirstRow(
        {"INSERT INTO files (filename, filetype, filepath, fileclient) VALUES ('LEE', 'lp1', "
         "'data\\LEE.lp1', 'Ann Lee')"});

    const std::filesystem::path pdf = home() / "data/Exported PDF Files/LEE_dot_lp1.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << column("pdfError");
    EXPECT_EQ(column("pdfError"), " ");
    // The questionnaire is also left as a PDF of its own, which gives the page count that the
    // finished document is measured against.
    const std::filesystem::path quest = home() / "data/temp/LPAquest.pdf";
    ASSERT_TRUE(std::filesystem::exists(quest));
    // Reads the number after "Pages:", a label of six characters; stoi skips the blanks, so
    // "Pages:   3" gives 3. Without the label the result is 0, which fails the check below.
    const auto pages = [](const std::filesystem::path& file) {
        const std::string info = testing::PdfInfo(file);
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    };
    const int questPages = pages(quest);
    ASSERT_GE(questPages, 1);
    // The form has one page, so a questionnaire of two pages, say, must give a document of three.
    EXPECT_EQ(pages(pdf), questPages + 1);
    // Giving the same number as first and last page limits pdftotext to that page, and the closing
    // "-" sends the text to standard output.
    const auto pageText = [&](int page) {
        const QString number = QString::number(page);
        return testing::RunTool("pdftotext", {"-f", number, "-l", number, QString::fromStdString(pdf.string()), "-"});
    };
    EXPECT_THAT(pageText(1), HasSubstr("Questionnaire for"));
    EXPECT_THAT(pageText(1), HasSubstr("Sex of the donor?"));
    EXPECT_THAT(pageText(1), HasSubstr("Ann"));
    EXPECT_THAT(pageText(questPages + 1), HasSubstr("Your executors deal with your estate"));
    // The last questionnaire page must hold none of the form's text, so the form starts on a fresh
    // page and isn't printed over the questions.
    EXPECT_THAT(pageText(questPages), ::testing::Not(HasSubstr("Your executors")));
}

}  // namespace
}  // namespace torvaline
