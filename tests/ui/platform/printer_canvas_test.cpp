/*
 * Prints through PrinterCanvas into a PDF file, to a queue name that does not exist, and to a CUPS
 * queue, and checks the results by reading the PDFs back with poppler's tools. Positions are set
 * in twips and read back in points, so the checks convert between them. The CUPS test finds its
 * output by polling the queue's output folder.
 */
#include "ui/platform/printer_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <set>

#include "support/engine_fixture.h"
#include "support/services.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
using namespace torvaline::testing;

// A twip is 1/1440 inch and a point 1/72 inch, so a box edge at 50 points is at 1000 twips.
constexpr double twipsPerPoint = 20;

TEST(PrinterCanvas, ThePageIsMappedOntoThePrintableAreaOfA4) {
    TempFolder temp;
    FontMetrics fonts;
    const std::filesystem::path pdf = temp.path() / "printed.pdf";
    PrinterCanvas printer(fonts, {"", "Test job", pdf});
    ASSERT_TRUE(printer.isOpen());
    EXPECT_GE(printer.PrintQuality(), 300);
    // Twips per inch over dots per inch: at 600 dots a pixel is 2.4 twips.
    EXPECT_DOUBLE_EQ(printer.TwipsPerPixelX(), 1440.0 / printer.PrintQuality());
    EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 11400);
    ASSERT_TRUE(printer.SetFontName("Courier New"));
    printer.SetFontSize(10);
    printer.SetCurrentX(0);
    printer.SetCurrentY(0);
    printer.Print("Corner");
    // The text's own size is taken off the page's 11400 by 16550 twips, so that "Far" ends at the
    // far corner instead of starting there.
    printer.SetCurrentX(11400 - printer.TextWidth("Far"));
    printer.SetCurrentY(16550 - printer.TextHeight("Far"));
    printer.Print("Far");
    printer.NewPage();
    printer.Print("Second");
    ASSERT_TRUE(printer.EndDoc());

    EXPECT_THAT(PdfInfo(pdf), HasSubstr("(A4)"));
    const std::vector<PdfWord> words = PdfWords(pdf);
    // Each Print call is a single word, so the boxes are "Corner", "Far" and "Second", in that
    // order.
    ASSERT_THAT(words, SizeIs(3));
    // The corner of the page is the corner of the printable area, inside the sheet, and
    // the far corner of the page is within the sheet.
    const auto [sheetWidth, sheetHeight] = PdfPageSize(pdf);
    EXPECT_GT(words[0].xMin, 0);
    EXPECT_LT(words[0].xMin * twipsPerPoint, 1000);
    EXPECT_EQ(words[1].text, "Far");
    EXPECT_LT(words[1].xMax, sheetWidth);
    EXPECT_GT(words[1].xMax * twipsPerPoint, sheetWidth * twipsPerPoint - 1000);
    EXPECT_LT(words[1].yMax, sheetHeight);
    EXPECT_EQ(words[2].page, 2);
}

TEST(PrinterCanvas, AQueueThatDoesNotExistOpensNoJob) {
    FontMetrics fonts;
    PrinterCanvas printer(fonts, {"Torvaline No Such Queue", "Test job", {}});
    EXPECT_FALSE(printer.isOpen());
    // Printing without a job must do no harm; the failure is reported by EndDoc.
    printer.Print("nothing");
    EXPECT_FALSE(printer.EndDoc());
}

TEST(PrinterCanvas, APagePrintedOnThePdfQueueGivesItsTextBack) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    const std::string queue = ServiceValue("TORVALINE_PDF_QUEUE");
    const std::filesystem::path out = ServiceValue("TORVALINE_PRINT_OUT");
    ASSERT_FALSE(queue.empty());
    ASSERT_FALSE(out.empty());
    // Taken before printing, so that files from earlier jobs can be skipped below.
    const std::set<std::filesystem::path> before = PdfsIn(out);

    // The time in milliseconds tells this page from those of other runs in the same folder.
    const std::string text = "Torvaline test page " + std::to_string(QDateTime::currentMSecsSinceEpoch());
    FontMetrics fonts;
    {
        PrinterCanvas printer(fonts, {queue, "Torvaline test", {}});
        ASSERT_TRUE(printer.isOpen()) << "queue " << queue;
        ASSERT_TRUE(printer.SetFontName("Times New Roman"));
        printer.SetFontSize(12);
        printer.SetCurrentX(1440);
        printer.SetCurrentY(1440);
        printer.Print(text);
        ASSERT_TRUE(printer.EndDoc());
    }

    std::string printed;
    // Up to 600 waits of 100 ms, a minute plus the time spent reading files; finding the text ends
    // the loop early.
    for (int wait = 0; wait < 600 && printed.find(text) == std::string::npos; ++wait) {
        QThread::msleep(100);
        // Other tests print on the same queue at the same time: look for this page's text in
        // every new file.
        for (const std::filesystem::path& pdf : PdfsIn(out)) {
            if (before.contains(pdf)) continue;
            const std::string candidate = PdfText(pdf);
            // A file without the text is read again on the next round, so one still being written
            // is not missed.
            if (candidate.find(text) != std::string::npos) printed = candidate;
        }
    }
    EXPECT_THAT(printed, HasSubstr(text));
}

}  // namespace
}  // namespace torvaline
