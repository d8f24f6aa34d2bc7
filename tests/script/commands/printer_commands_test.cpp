// Choosing printers, listing printers and bins into the record array, and printing a ready
// PDF file, on the headless printers and on the test print server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "database/database_access.h"
#include "platform/printers.h"
#include "printing/printing.h"
#include "script/command_test_support.h"
#include "script/commands/printer_commands.h"
#include "support/services.h"

namespace torvaline {
namespace {

// A one-page PDF with the text "Label", written out by hand.
std::string OnePagePdf() {
    // The page's drawing instructions; object 4 takes its /Length from this string, so the text
    // can change without a wrong length.
    const std::string stream = "BT /F1 24 Tf 72 720 Td (Label) Tj ET";
    // The position in this list fixes the object number: index 0 becomes object 1. References such
    // as "4 0 R" depend on it, so a new object belongs at the end.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        // The offset is taken before the object is appended, as the cross-reference table needs
        // the byte where "n 0 obj" begins. The first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, six for five, because entry 0 is the
    // head of the free list and must come first.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes: ten digits, a space, five digits, a
        // space, n, a space and the line feed. That fits the 32-byte buffer with its terminator.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    // The number after startxref is the byte offset of the word xref, from which a reader finds
    // all the objects.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

class ScriptPrinterCommandsTest : public testing::CommandTest {
protected:
    HeadlessPrinters& printers() { return *engine().printing().headlessPrinters(); }
};

TEST_F(ScriptPrinterCommandsTest, AMissingPrinterFailsSilentlyAKnownOneIsChosen) {
    run("SELECT PRINTER No Such Printer");
    EXPECT_EQ(outcome(), "FAILED");
    // The failure shows in the outcome only; no message box may appear.
    EXPECT_EQ(boxes(), "");
    run("SELECT PRINTER TorvalineTrays");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalineTrays");
    run("SELECT DEFAULT PRINTER");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalinePDF");
}

TEST_F(ScriptPrinterCommandsTest, PrintersAndBinsFillTheRecords) {
    // The printer is chosen first because the bins listed are those of the current printer.
    run("SELECT PRINTER TorvalineTrays");
    run("PRINTERBINS2ACTIONDATA");
    const RecordArray& records = engine().database().records;
    EXPECT_EQ(records.ListRowCount, 3);
    // Record k lies in column FirstRecordColumn - 1 + k, so tray 1 is in FirstRecordColumn itself.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(records.field(1, FirstRecordColumn - 1 + k), "Tray " + std::to_string(k));
    run("PRINTERS2ACTIONDATA");
    // The count drops from 3 to 2: a new list replaces the previous one and is not added to it.
    EXPECT_EQ(records.ListRowCount, 2);
    EXPECT_EQ(records.field(1, FirstRecordColumn), "TorvalinePDF");
}

TEST_F(ScriptPrinterCommandsTest, PrintPdfSendsTheFileOrSaysWhyNot) {
    writeFile("files/label.pdf", OnePagePdf());
    run("SELECT PRINTER TorvalinePDF");
    run("PRINTPDF files\\label.pdf");
    EXPECT_EQ(outcome(), "SUCCESS");
    // An ASSERT, because the next lines read sent[0] and must not run on an empty list.
    ASSERT_EQ(printers().sent.size(), 1u);
    // The backslash path of the statement is resolved below the home folder, which the scripts see
    // as C:\, as the message for the missing file shows.
    EXPECT_EQ(printers().sent[0].file, home() / "files" / "label.pdf");
    EXPECT_EQ(printers().sent[0].lastPage, 1);
    run("PRINTPDF files\\missing.pdf");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), ::testing::StartsWith("Print: Unable to print C:\\files\\missing.pdf"));
}

TEST_F(ScriptPrinterCommandsTest, OnThePrintServerThePdfLandsAsAPdf) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    const std::filesystem::path out = testing::ServiceValue("TORVALINE_PRINT_OUT");
    std::unique_ptr<Printers> cups = MakeCupsPrinters();
    // SetPrinters is given a plain pointer; the test's unique_ptr stays the owner, so cups has to
    // outlive its use by the engine.
    engine().printing().SetPrinters(cups.get());
    // Collects the PDF files at any depth below the output folder. The error code makes a folder
    // that cannot be opened give an empty set instead of an exception.
    const auto pdfsIn = [&] {
        std::set<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out, error))
            if (entry.path().extension() == ".pdf") found.insert(entry.path());
        return found;
    };
    // The folder may hold PDFs from earlier runs, so this set is taken before printing and only a
    // file absent from it counts as landed.
    const std::set<std::filesystem::path> before = pdfsIn();
    writeFile("files/label.pdf", OnePagePdf());
    run("SELECT PRINTER " + testing::ServiceValue("TORVALINE_PDF_QUEUE"));
    ASSERT_EQ(outcome(), "SUCCESS");
    run("PRINTPDF files\\label.pdf");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    bool landed = false;
    // The server writes the file in its own time, so the folder is polled up to 300 times at 100
    // ms, about 30 seconds, ending as soon as a new PDF is seen.
    for (int wait = 0; wait < 300 && !landed; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const std::filesystem::path& file : pdfsIn()) landed = landed || !before.contains(file);
    }
    // Takes the pointer back out of the engine before cups is destroyed at the end of the test,
    // and before the check below.
    engine().printing().SetPrinters(nullptr);
    EXPECT_TRUE(landed) << "no new PDF in " << out;
}

}  // namespace
}  // namespace torvaline
