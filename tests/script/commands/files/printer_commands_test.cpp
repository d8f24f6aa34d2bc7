// Choosing printers, listing printers and bins into the record array, and printing a ready
// PDF file, on the headless printers and on the test print server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "database/database_access.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "platform/clock.h"
#include "platform/printing/page_writers.h"
#include "platform/printing/printers.h"
#include "platform/printing/recording_canvas.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "script/command_test_support.h"
#include "script/commands/files/printer_commands.h"
#include "support/services.h"

namespace torvaline {
namespace {

// A one-page PDF with the text "Label", written out by hand.
std::string OnePagePdf() {
    // The numbering of the objects is fixed by their order in the list: the page refers to 4 0 R
    // for this stream and 5 0 R for the font, so inserting an object means renumbering the
    // references.
    const std::string stream = "BT /F1 24 Tf 72 720 Td (Label) Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
        ">>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        // The offset is noted before the object is added, so it points at the first byte of "n 0
        // obj", as the cross-reference table requires.
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: five objects give "0 6". The trailer's Size uses the same count.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes: ten digits, a space, five digits, a
        // space, the letter n, a space and the newline. The space before the newline is therefore
        // part of the format.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The PDF files the print server has written so far.
std::set<std::filesystem::path> PdfsIn(const std::filesystem::path& out) {
    std::set<std::filesystem::path> found;
    std::error_code error;
    // The error code takes the failure of opening the folder, so a folder that is not there gives
    // an empty set instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out, error))
        if (entry.path().extension() == ".pdf") found.insert(entry.path());
    return found;
}

class ScriptPrinterCommandsTest : public testing::CommandTest {
protected:
    // Gives access to the jobs the headless printers have recorded. The pointer is dereferenced
    // unchecked, so it suits tests in which the engine prints on them.
    HeadlessPrinters& printers() { return *engine().printing().headlessPrinters(); }
};

TEST_F(ScriptPrinterCommandsTest, AMissingPrinterFailsSilentlyAKnownOneIsChosen) {
    // An unknown name sets the failed outcome without a message box, leaving it to the script to
    // react.
    run("SELECT PRINTER No Such Printer");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(boxes(), "");
    run("SELECT PRINTER TorvalineTrays");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalineTrays");
    // Returns from the chosen printer to the default one, which on the headless printers is
    // TorvalinePDF.
    run("SELECT DEFAULT PRINTER");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalinePDF");
}

TEST_F(ScriptPrinterCommandsTest, PrintersAndBinsFillTheRecords) {
    run("SELECT PRINTER TorvalineTrays");
    run("PRINTERBINS2ACTIONDATA");
    const RecordArray& records = engine().database().records;
    EXPECT_EQ(records.ListRowCount, 3);
    // Each bin is a record of its own: the field row stays 1 and the column moves on, so k = 1
    // lands in FirstRecordColumn and k = 3 two columns further.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(records.field(1, FirstRecordColumn - 1 + k), "Tray " + std::to_string(k));
    run("PRINTERS2ACTIONDATA");
    // The new list replaces the count of the bins, from 3 down to 2, instead of adding to it.
    EXPECT_EQ(records.ListRowCount, 2);
    EXPECT_EQ(records.field(1, FirstRecordColumn), "TorvalinePDF");
}

TEST_F(ScriptPrinterCommandsTest, PrintPdfSendsTheFileOrSaysWhyNot) {
    writeFile("files/label.pdf", OnePagePdf());
    run("SELECT PRINTER TorvalinePDF");
    run("PRINTPDF files\\label.pdf");
    EXPECT_EQ(outcome(), "SUCCESS");
    ASSERT_EQ(printers().sent.size(), 1u);
    // The relative path with a backslash in the statement is resolved to the file under the test's
    // home folder.
    EXPECT_EQ(printers().sent[0].file, home() / "files" / "label.pdf");
    EXPECT_EQ(printers().sent[0].lastPage, 1);
    run("PRINTPDF files\\missing.pdf");
    EXPECT_EQ(outcome(), "FAILED");
    // The message gives the full stored path, though the statement named a relative one. Only the
    // beginning is compared, so the wording after the path is left open.
    EXPECT_THAT(boxes(), ::testing::StartsWith("Print: Unable to print C:\\files\\missing.pdf"));
}

TEST_F(ScriptPrinterCommandsTest, LoadAndPrintTakesAReadyPdfAndAWordProcessorFileOnlyThroughItsConversion) {
    writeFile("files/letter.pdf", OnePagePdf());
    run("SELECT PRINTER TorvalinePDF");
    run("LOAD AND PRINT files\\letter.pdf");
    EXPECT_EQ(outcome(), "SUCCESS");
    ASSERT_EQ(printers().sent.size(), 1u);

    // The file has the ending .doc but RTF content. It does exist, so its failure below comes from
    // a later stage than that of the missing file.
    writeFile("files/letter.doc", "{\\rtf1 Dear client\\par}");
    run("LOAD AND PRINT files\\missing.doc");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_THAT(boxes(), ::testing::HasSubstr("File not found-Stage 1: Load and Print Error"));
    // Without the word processor the script is told so and nothing is printed; the
    // conversion itself is tested on the print server, on the system clock.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (home() / "no-programs").c_str(), 1);
    // PATH points to a folder without programs for this one statement and is put back before any
    // check, so the rest of the test process finds its programs again.
    run("LOAD AND PRINT files\\letter.doc");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(outcome(), "FAILED");
    // The one job is still that of letter.pdf; neither .doc file added another.
    EXPECT_EQ(printers().sent.size(), 1u);
    EXPECT_THAT(boxes(), ::testing::HasSubstr("The word processor is not installed-Stage 2"));
}

TEST_F(ScriptPrinterCommandsTest, OnThePrintServerThePdfLandsAsAPdf) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    const std::filesystem::path out = testing::ServiceValue("TORVALINE_PRINT_OUT");
    std::unique_ptr<Printers> cups = MakeCupsPrinters();
    // The engine gets a plain pointer while the test keeps ownership, so the pointer has to be
    // taken back before the printers object goes out of scope.
    engine().printing().SetPrinters(cups.get());
    const auto pdfsIn = [&] { return PdfsIn(out); };
    // The output folder may already hold PDFs from other runs, so the files present now are
    // remembered and only a path not among them counts as new.
    const std::set<std::filesystem::path> before = pdfsIn();
    writeFile("files/label.pdf", OnePagePdf());
    run("SELECT PRINTER " + testing::ServiceValue("TORVALINE_PDF_QUEUE"));
    ASSERT_EQ(outcome(), "SUCCESS");
    run("PRINTPDF files\\label.pdf");
    EXPECT_EQ(outcome(), "SUCCESS") << boxes();
    bool landed = false;
    // The server writes the file some time after the statement has returned. The loop looks every
    // 100 ms, up to 300 times, which is about 30 seconds, and stops at the first new file.
    for (int wait = 0; wait < 300 && !landed; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const std::filesystem::path& file : pdfsIn()) landed = landed || !before.contains(file);
    }
    // Taken back before the final check, while the printers object is still alive; the fixture's
    // engine outlives it.
    engine().printing().SetPrinters(nullptr);
    EXPECT_TRUE(landed) << "no new PDF in " << out;
}

// The text pdftotext reads from a PDF file.
std::string PdfFileText(const std::filesystem::path& pdf) {
    // The dash sends the text to standard output, where the pipe reads it. Error output is
    // dropped, so a file pdftotext cannot read simply gives an empty text.
    const std::string command = "pdftotext '" + pdf.string() + "' - 2>/dev/null";
    // pclose is the deleter, so the pipe is closed and the child process waited for on every way
    // out of the function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    if (!pipe) return text;
    std::array<char, 4096> chunk;
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        text.append(chunk.data(), got);
    return text;
}

// The conversion of a word-processor file waited on the test's manual clock, which let its
// minute pass at once: the word processor was stopped before it wrote anything, and no
// .doc was ever printed. On the system clock it must reach the print server as a PDF.
TEST_F(ScriptPrinterCommandsTest, OnThePrintServerAWordProcessorFileLandsAsAPdfWithItsText) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    const std::filesystem::path out = testing::ServiceValue("TORVALINE_PRINT_OUT");
    // The clock and the options are declared before the engine that uses them, so they are
    // destroyed after it.
    SystemClock systemClock;
    EngineOptions options;
    // The home folder is shared with the fixture, so files written with writeFile are found by
    // this engine too. The settings folder is its own, which keeps it apart from the fixture's
    // engine.
    options.home = home();
    options.configFolder = home().parent_path() / "system-clock-config";
    options.clock = &systemClock;
    Engine timed(options);
    // Declared after the engine and so destroyed before it: the engine must be given a null
    // pointer before the test ends.
    std::unique_ptr<Printers> cups = MakeCupsPrinters();
    timed.printing().SetPrinters(cups.get());
    const auto pdfsIn = [&] { return PdfsIn(out); };
    const std::set<std::filesystem::path> before = pdfsIn();
    writeFile("files/letter.doc", "{\\rtf1 Dear client, your will is ready\\par}");
    // The statements go through RunStatement with this engine, because the fixture's run helper
    // would use the one on the manual clock.
    testing::RunStatement(timed, "SELECT PRINTER " + testing::ServiceValue("TORVALINE_PDF_QUEUE"));
    ASSERT_EQ(timed.scripts().ScriptSuccessFlag, 1);
    testing::RunStatement(timed, "LOAD AND PRINT files\\letter.doc");
    std::string shown;
    // The boxes are collected from this engine's own user interface; the fixture's helper does not
    // see them.
    for (const MessageBoxRequest& box : timed.headlessUi()->shown) shown += box.title + ": " + box.prompt + "\n";
    ASSERT_EQ(timed.scripts().ScriptSuccessFlag, 1) << shown;
    ASSERT_EQ(timed.scripts().ScriptFailedFlag, 0) << shown;
    // Other tests print to the same server at the same time: the letter is the new PDF that
    // holds its text, not merely the first new one.
    const std::string letter = "Dear client, your will is ready";
    std::string printed;
    // Up to 600 rounds of 100 ms, about a minute plus the time spent reading PDFs, and an early
    // end once the letter is found.
    for (int wait = 0; wait < 600 && printed.find(letter) == std::string::npos; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // New files are read again in each round, since a PDF still being written may give no text
        // yet. Once the letter is found the condition stops further reading, so a later file
        // cannot overwrite the text.
        for (const std::filesystem::path& file : pdfsIn())
            if (!before.contains(file) && printed.find(letter) == std::string::npos) printed = PdfFileText(file);
    }
    timed.printing().SetPrinters(nullptr);
    EXPECT_THAT(printed, ::testing::HasSubstr(letter)) << "no new PDF with the letter in " << out;
}

// Adds access to what was drawn, on the current output device as well as in jobs already sent to a
// printer.
class ScriptPrinterOutputTest : public ScriptPrinterCommandsTest {
protected:
    // The cast to a reference throws if the output device is not a recording canvas, so a wrong
    // setup ends the test instead of reading foreign memory.
    RecordingCanvas& device() { return dynamic_cast<RecordingCanvas&>(engine().surfaces().OutputDevice()); }
    std::vector<CanvasCall> texts() { return device().callsOf(CanvasCall::Kind::Text); }
    // The texts of the last job sent to a printer.
    std::vector<CanvasCall> sentTexts() {
        std::vector<CanvasCall> found;
        // back() on an empty list is undefined, so with no job sent the function returns no texts.
        if (printers().sent.empty()) return found;
        // The writers keep the jobs opened so far, and the file name ties a recorded job to the
        // one last sent.
        for (const RecordingPageWriters::Opened& job : engine().printing().recordingWriters()->opened)
            if (job.file == printers().sent.back().file)
                for (const CanvasCall& call : *job.calls)
                    if (call.kind == CanvasCall::Kind::Text) found.push_back(call);
        return found;
    }
};

TEST_F(ScriptPrinterOutputTest, WhatAScriptPrintsOutsideAPrintRunIsSentToThePrinterByPrintEnd) {
    // Ending a print run before anything is drawn must not produce a blank page.
    run("PRINT END");
    EXPECT_TRUE(printers().sent.empty()) << "nothing drawn, nothing sent";
    ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalineTrays"));
    run("PRINTX = 1200");
    run("PRINT Dear Sir");
    run("PRINT Yours faithfully");
    // Both lines are drawn by now, yet no job exists: the page is collected first and handed over
    // as a whole, which is why one job with one page follows.
    EXPECT_TRUE(printers().sent.empty()) << "the page is open until PRINT END";
    run("PRINT END");
    ASSERT_EQ(printers().sent.size(), 1u) << boxes();
    EXPECT_EQ(printers().sent[0].printer, "TorvalineTrays");
    EXPECT_EQ(printers().sent[0].lastPage, 1);
    const std::vector<CanvasCall> printed = sentTexts();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "Dear Sir");
    // PRINTX set the position before the first line, and the page that was sent keeps it.
    EXPECT_EQ(printed[0].x, 1200);
    EXPECT_EQ(printed[1].text, "Yours faithfully");
    run("PRINT HEADER");
    run("PRINT END");
    EXPECT_EQ(printers().sent.size(), 2u) << "a header drawn on the printer itself is a page too";
}

TEST_F(ScriptPrinterOutputTest, PrintWritesAtThePositionAndSplitsOnlyInEditionA9) {
    run("PRINTX = 1200");
    run("PRINTY = 3400");
    // In the sample's own edition && is ordinary text, so one drawing call carries the whole line
    // at the position just set.
    run("PRINT first&&second");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "first&&second");
    EXPECT_EQ(texts()[0].x, 1200);
    EXPECT_EQ(texts()[0].y, 3400);
    engine().session().CompanyCode = "a9";
    run("PRINT first&&second");
    // The list also holds the call made before the edition changed: one unsplit text and then two
    // from the split, so the new ones are at 1 and 2.
    ASSERT_EQ(texts().size(), 3u);
    EXPECT_EQ(texts()[1].text, "first");
    EXPECT_EQ(texts()[2].text, "second");
    run("PRINTER INIT");
    // PRINTER INIT leaves the device with a scale of its own; the values are fractions, hence the
    // comparison within 1e-4.
    EXPECT_NEAR(device().ScaleWidth(), 792.48486, 1e-4);
    EXPECT_NEAR(device().ScaleHeight(), 804.10254, 1e-4);
}

TEST_F(ScriptPrinterOutputTest, AuditLinesListTheRecordsTabledFields) {
    // Rows are the fields of a record and the column picks the record. Rows 1 and 3 have a table
    // name and row 2 has none, so only W123 and Smith may appear in the audit.
    ActionData& data = engine().database().records.actionData;
    (void)data.set(1, TableAt, "Wills");
    (void)data.set(1, FirstRecordColumn, " W123 ");
    (void)data.set(2, FirstRecordColumn, "not tabled");
    (void)data.set(3, TableAt, "Wills");
    (void)data.set(3, FirstRecordColumn, "Smith");
    store("TMPST1", ">*Box 7");
    run("PRINT HEADER");
    run("PRINT AUDIT");
    std::vector<std::string> printed;
    for (const CanvasCall& call : texts()) printed.push_back(call.text);
    // The list must match line for line: two heading lines, the column titles, 21 dashes and one
    // record. " W123 " is trimmed and each value is followed by a space, which gives "W123 Smith "
    // with the space at the end.
    EXPECT_THAT(printed, ::testing::ElementsAre(::testing::HasSubstr("Audit of Box: "), ::testing::StartsWith("Date: "),
                                                "Will No    Name", std::string(21, '-'), "W123 Smith "));
    EXPECT_EQ(texts().back().x, 500);
}

TEST_F(ScriptPrinterOutputTest, AnUnansweredBarcodePrintsNothing) {
    // Both a value still made of question mark and dots and a blank one count as unanswered.
    run("PRINT BARCODE 100,200,?........?,0");
    run("PRINT BARCODE 100,200,  ,0");
    EXPECT_TRUE(device().calls.empty() || texts().empty());
    run("PRINT BARCODE 100,200,W123,0");
    // The same statement with a real value does draw, so the silence before was due to the value
    // and not to the position.
    EXPECT_FALSE(device().calls.empty());
}

TEST_F(ScriptPrinterOutputTest, FontsAreListedInOrder) {
    run("PRINTERFONTS2ACTIONDATA");
    const RecordArray& records = engine().database().records;
    ASSERT_GT(records.ListRowCount, 0);
    std::vector<std::string> fonts;
    // Fonts are laid out like the printers and bins: field row 1, one column for each name.
    for (int k = 1; k <= records.ListRowCount; ++k) fonts.push_back(records.field(1, FirstRecordColumn - 1 + k));
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end()));
    // The count must equal the device's own list, so a row limit that cut the list short would
    // show here.
    EXPECT_EQ(static_cast<int>(fonts.size()), static_cast<int>(device().Fonts().size()));
    EXPECT_EQ(engine().database().action.DbRowLimit, 500);
}

TEST_F(ScriptPrinterOutputTest, ClientTagsAreDrawnLeftOfThePageByFileType) {
    engine().session().CurrentFileName = "smith.wq1";
    store("ANSIN12", ">*John Smith");
    store("ANSIN11", ">*A");
    store("ANSIN13", ">*Mr");
    PrintClientDataTags(engine());
    const std::vector<CanvasCall> drawn = texts();
    ASSERT_FALSE(drawn.empty());
    std::vector<std::string> lines;
    for (const CanvasCall& call : drawn) {
        // x = -5000 puts the tags left of the page edge, so they are in the output without
        // appearing on the paper.
        EXPECT_EQ(call.x, -5000) << call.text;
        lines.push_back(call.text);
    }
    EXPECT_THAT(lines, ::testing::Contains("VKTDATAName:John Smith"));
    EXPECT_THAT(lines, ::testing::Contains("VKTDATATitle:Mr"));
    // ANSIN11 holds the single letter A, and no first name line is drawn for it.
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains(::testing::StartsWith("VKTDATAFirstName:"))));
    // Each tag is a line of its own.
    for (std::size_t k = 1; k < drawn.size(); ++k) EXPECT_GT(drawn[k].y, drawn[k - 1].y);
    // Other file types carry no tags.
    device().calls.clear();
    // The recorded calls were cleared just before, since the list would otherwise still hold the
    // tags of the first file.
    engine().session().CurrentFileName = "smith.xx1";
    PrintClientDataTags(engine());
    EXPECT_TRUE(texts().empty());
}

TEST_F(ScriptPrinterOutputTest, AMarketingCardPrintsItsThreeItemsWhereTheAnswersSay) {
    // ANSYMPN names the printer. The T cells name the cell whose value is printed, and the X and Y
    // cells of the same number give its place: item 2 prints CARDID, which is P42, at 100,400.
    store("ANSYMPN", ">*TorvalineTrays");
    store("ANSYMT1", ">*CARDNAME");
    store("ANSYMX1", ">*100");
    store("ANSYMY1", ">*200");
    store("ANSYMT2", ">*CARDID");
    store("ANSYMX2", ">*100");
    store("ANSYMY2", ">*400");
    store("ANSYMT3", ">*CARDDATE");
    store("ANSYMX3", ">*900");
    store("ANSYMY3", ">*600");
    store("CARDNAME", ">*John Smith");
    store("CARDID", ">*P42");
    store("CARDDATE", ">*01/02/2026");
    run("MARKETING CARD");
    ASSERT_EQ(printers().sent.size(), 1u) << boxes();
    EXPECT_EQ(printers().sent[0].printer, "TorvalineTrays");
    // The texts are read from the job sent, not from the output device, because the card has
    // already left for the printer.
    std::vector<CanvasCall> drawn = sentTexts();
    ASSERT_EQ(drawn.size(), 3u) << boxes();
    EXPECT_EQ(drawn[0].text, "John Smith");
    EXPECT_EQ(drawn[0].font.name, "Arial");
    EXPECT_EQ(drawn[1].text, "P42");
    EXPECT_EQ(drawn[1].y, 400);
    EXPECT_EQ(drawn[2].x, 900);
    // TorvalineTrays was used for the card only; printing on it must not change the printer for
    // what follows.
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalinePDF") << "the default printer again";
}

TEST_F(ScriptPrinterOutputTest, AnAddressLabelPrintsTheSecondAddressOrElseTheFirst) {
    const std::array<const char*, 5> lines = {"ADDA", "ADDB", "ADDC", "ADDD", "ADDE"};
    // Only the first address is filled here, so the label has to fall back on it: five cells give
    // five lines.
    for (const char* line : lines) store(line, std::string(">*first ") + line);
    run("ADDRESS LABEL");
    ASSERT_EQ(printers().sent.size(), 1u) << boxes();
    std::vector<CanvasCall> printed = sentTexts();
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[0].text, "first ADDA");
    EXPECT_EQ(printed[4].text, "first ADDE");
    EXPECT_EQ(printed[0].x, 850.5);
    // Equal x and rising y: the lines stand one below the other.
    EXPECT_GT(printed[1].y, printed[0].y);
    // The second address is kept in cells with a 2 added to the name, such as ADDA2. The first
    // address stays filled, so the next label shows which of the two wins.
    for (const char* line : lines) store(std::string(line) + "2", std::string(">*second ") + line);
    run("ADDRESS LABEL");
    ASSERT_EQ(printers().sent.size(), 2u);
    // Reads the latest job only; the five lines of the first label are not counted again.
    printed = sentTexts();
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[0].text, "second ADDA");
}

}  // namespace
}  // namespace torvaline
