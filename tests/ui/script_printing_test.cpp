// What scripts print outside a print run, sent for real to the services' PDF queue and read
// back from the PDFs it lands as: a page of PRINT lines, a marketing card, an address label
// and a Datamax label whose Code 128 field is read back by a bar-code scanner.
// The command fixture comes before Qt's headers, whose "slots" macro its code would meet.
#include "script/command_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThread>

#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/session.h"
#include "platform/printing/printers.h"
#include "printing/printing.h"
#include "support/services.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;
using namespace torvaline::testing;

// Sends what the script commands print to a real CUPS queue and finds each result by comparing the
// output folder with the PDFs already known.
class ScriptPrintingTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // With no server named, the members stay empty and nothing is attached to printing; the
        // tests each start with TORVALINE_NEED_SERVICE for that case.
        if (ServiceValue("CUPS_SERVER").empty()) return;
        cups_ = MakeCupsPrinters();
        writers_ = std::make_unique<PdfPageWriters>(engine().fonts());
        engine().printing().SetPrinters(cups_.get());
        engine().printing().SetPageWriters(writers_.get());
        queue_ = ServiceValue("TORVALINE_PDF_QUEUE");
        out_ = ServiceValue("TORVALINE_PRINT_OUT");
        // Taken before anything is sent, so PDFs left by earlier jobs are not mistaken for this
        // test's.
        before_ = PdfsIn(out_);
    }
    void TearDown() override {
        // Printing holds plain pointers to objects this fixture owns, so they are taken away
        // before those objects are destroyed.
        engine().printing().SetPageWriters(nullptr);
        engine().printing().SetPrinters(nullptr);
        CommandTest::TearDown();
    }
    // The PDF the queue wrote for the job just sent, waited for; empty when none came.
    std::filesystem::path landed() {
        // Up to 300 rounds with a pause of 100 ms, so about 30 seconds at least before giving up.
        for (int wait = 0; wait < 300; ++wait) {
            // A new file that PdfInfo cannot yet read gives an empty answer and is tried again in
            // the next round, so a PDF still being written is not returned.
            for (const std::filesystem::path& pdf : PdfsIn(out_))
                if (!before_.contains(pdf) && !PdfInfo(pdf).empty()) {
                    // Marked as known, so that a second call in the same test waits for the next
                    // job's file.
                    before_.insert(pdf);
                    return pdf;
                }
            QThread::msleep(100);
        }
        return {};
    }
    std::unique_ptr<Printers> cups_;
    std::unique_ptr<PdfPageWriters> writers_;
    std::string queue_;
    std::filesystem::path out_;
    std::set<std::filesystem::path> before_;
};

TEST_F(ScriptPrintingTest, PrintLinesLandAsAPageOnThePrintQueue) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    run("SELECT PRINTER " + queue_);
    ASSERT_EQ(outcome(), "SUCCESS");
    run("PRINTX = 1440");
    run("PRINTY = 1440");
    run("PRINT Audit of the deeds box");
    run("PRINT END");
    // A command that fails with a message would show up here, before the long wait for a PDF
    // begins.
    EXPECT_EQ(boxes(), "");
    const std::filesystem::path pdf = landed();
    ASSERT_FALSE(pdf.empty()) << "no page reached " << out_;
    EXPECT_THAT(PdfText(pdf), HasSubstr("Audit of the deeds box"));
}

TEST_F(ScriptPrintingTest, AMarketingCardAndAnAddressLabelLandOnTheirPrinter) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    // Names the printer for the card; ANSYP3N does the same for the address label further down.
    store("ANSYMPN", ">*" + queue_);
    // Each row gives the cells for one item on the card: the text cell, the name of the cell to
    // print, and the x and y cells. The text cell holds a name, not the words themselves, so "John
    // Smith" is reached through CARDNAME.
    const char* items[][4] = {{"ANSYMT1", "CARDNAME", "ANSYMX1", "ANSYMY1"},
                              {"ANSYMT2", "CARDID", "ANSYMX2", "ANSYMY2"},
                              {"ANSYMT3", "CARDDATE", "ANSYMX3", "ANSYMY3"}};
    int y = 1000;
    for (const auto& item : items) {
        store(item[0], std::string(">*") + item[1]);
        store(item[2], ">*1000");
        // y grows before it is stored, so the three items stand at 1600, 2200 and 2800, all at x
        // 1000, and do not overprint each other.
        store(item[3], ">*" + std::to_string(y += 600));
    }
    store("CARDNAME", ">*John Smith");
    store("CARDID", ">*P42");
    store("CARDDATE", ">*01/02/2026");
    run("MARKETING CARD");
    EXPECT_EQ(boxes(), "");
    std::filesystem::path pdf = landed();
    ASSERT_FALSE(pdf.empty());
    EXPECT_THAT(PdfText(pdf), HasSubstr("John Smith"));

    store("ANSYP3N", ">*" + queue_);
    store("ADDA", ">*1 High Street");
    store("ADDB", ">*Leeds");
    run("ADDRESS LABEL");
    EXPECT_EQ(boxes(), "");
    // Returns the label and not the card again, because the first call added the card's file to
    // the known ones.
    pdf = landed();
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("1 High Street"));
    EXPECT_THAT(text, HasSubstr("Leeds"));
}

TEST_F(ScriptPrintingTest, ACode128LabelFieldIsABarCodeAScannerReads) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    // The label's printer comes from the company's ini file, which is named after the company code
    // and has to be written before the label is started.
    writeFile(engine().session().CompanyCode + "comp.ini",
              "[System Parameters]\r\n<0,0>Thermal Printer=" + queue_ + "\r\n");
    store("WILLNO", ">*W2026-0042");
    run("START LABEL");
    run("LABEL PRINT 1,2,11,10,200,100 Will of John Smith");
    // $WILLNO stands for the cell's value, so the bar code must carry W2026-0042. The line above
    // prints plain text, which the scanner passes over.
    run("LABEL PRINT 1,e,11,100,100,100 $WILLNO");
    run("END LABEL");
    EXPECT_EQ(boxes(), "");
    const std::filesystem::path pdf = landed();
    ASSERT_FALSE(pdf.empty());
    const std::filesystem::path png = home() / "label";
    // With -singlefile, pdftoppm adds only ".png" to the name it is given and no page number; that
    // is why the path has no extension here and gets one for zbarimg. The 300 dpi keeps the narrow
    // bars distinct.
    RunTool("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(pdf.string()),
                         QString::fromStdString(png.string())});
    // --raw leaves out the code type that zbarimg normally puts before the data, so the output is
    // the value and a line end. Comparing the whole output also shows that no second code was
    // read.
    const std::string read = RunTool("zbarimg", {"-q", "--raw", QString::fromStdString(png.string() + ".png")});
    EXPECT_EQ(read, "W2026-0042\n");
}

}  // namespace
}  // namespace torvaline
