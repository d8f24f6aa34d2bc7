// The document history window offscreen: its list shows the model's columns and rows, and
// its print, exported to PDF, carries a long history onto a second page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

#include "database/database_access.h"
#include "document/editing/libraries/document_history.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "printing/printing.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
#include "ui/document/editing_windows.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using namespace torvaline::testing;

// Fills the engine's action data with made-up history records and checks them in the history form
// and in the PDF printed from it. The ini file written in SetUp decides which columns appear, and
// the records supply a value for each configured field, the hidden one included. The PDF writers
// belong to the fixture and are only lent to the printing code, so they are attached in SetUp and
// detached in TearDown.
class DocumentHistoryFormTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        // An entry reads caption, field name and sample text, parted by bars, and its key ends in
        // the product code. Column 3 has no caption, which keeps it off the list.
        writeFile("zzprod.ini",
                  "[Products]\r\nProduct1=wq Will\r\n[History Dialog]\r\nColumn1wq=Date|DocDate|0000-00-00\r\n"
                  "Column2wq=Document|DocName|Long document name\r\nColumn3wq=|Hidden|x\r\n"
                  "Column4wq=User|UserId|user\r\n");
        writers_ = std::make_unique<PdfPageWriters>(engine().fonts());
        engine().printing().SetPageWriters(writers_.get());
    }
    void TearDown() override {
        // Detached before the base class tears down, while writers_ still exists.
        engine().printing().SetPageWriters(nullptr);
        EngineTest::TearDown();
    }
    void records(int count) {
        ActionData& data = engine().database().records.actionData;
        const std::vector<std::string> names = {"DocDate", "DocName", "Hidden", "UserId"};
        // Fields run down the rows from 1 and records run across the columns from
        // FirstRecordColumn.
        for (std::size_t m = 0; m < names.size(); ++m) (void)data.set(static_cast<int>(m + 1), FieldNameAt, names[m]);
        // The day wraps after 28, so record 27 gets day 28 and record 28 gets day 1 again. Only
        // the first record has an empty user.
        for (int k = 0; k < count; ++k) {
            (void)data.set(1, FirstRecordColumn + k, "2026-01-" + std::to_string(k % 28 + 1));
            (void)data.set(2, FirstRecordColumn + k, "Will" + std::to_string(k + 1));
            (void)data.set(3, FirstRecordColumn + k, "secret");
            (void)data.set(4, FirstRecordColumn + k, k == 0 ? "" : "user" + std::to_string(k + 1));
        }
    }
    std::unique_ptr<PdfPageWriters> writers_;
};

TEST_F(DocumentHistoryFormTest, TheListShowsTheCaptionedColumnsAndThePrintRunsOntoASecondPage) {
    engine().database().action.DbRowLimit = 1000;  // as the History button sets it
    records(120);
    DocumentHistoryWindow window(engine(), "Ann Marie", "Jones");
    DocumentHistoryForm form(window, nullptr);
    // Only the first word of "Ann Marie" is kept, and two blanks stand before the surname.
    EXPECT_EQ(form.windowTitle(), "History of: Ann  Jones");
    QTreeWidget* list = form.historyList();
    ASSERT_EQ(list->columnCount(), 3) << "a column without a caption is not shown";
    // With column 3 left out, the user moves up to index 2. Captions get a blank after them, and
    // values that are not empty get one before them.
    EXPECT_EQ(list->headerItem()->text(2), "User ");
    ASSERT_EQ(list->topLevelItemCount(), 120);
    EXPECT_EQ(list->topLevelItem(0)->text(1), " Will1");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "") << "an empty value leaves its column empty";
    EXPECT_EQ(list->topLevelItem(1)->text(2), " user2");

    // The export flag and the path must be set before the click, which starts the print.
    engine().printing().output().PdfExportActive = true;
    engine().printing().PDFPath = "out\\history.pdf";
    form.printButton()->click();
    engine().printing().output().PdfExportActive = false;
    const std::filesystem::path pdf = home() / "out" / "history.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_THAT(PdfInfo(pdf), ContainsRegex("Pages: +2\n"));
    const std::string text = PdfText(pdf);
    // Finding "Will120" last shows that the print reaches the final record.
    ExpectInOrder(text, {"History of: Ann", "Jones", "Date", "Document", "User", "Will1", "user2", "Will120"});
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
