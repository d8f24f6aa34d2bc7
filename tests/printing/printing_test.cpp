// The printer object, bins and routes on the headless printers and the recording PDF
// documents: which pages go to which tray, when a job ends, what the PDF route sends.
#include "printing/printing.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "questionnaire/flow/cross_reference.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline {
namespace {

class PrintingTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        testing::AskEverySlot(engine());
        // The bins the sample edition names for its paper kinds.
        writeFile("comp.ini",
                  "[System Parameters]\r\n<0,0>Letterhead Paper=Tray 1\r\n<0,0>Copy Paper=3\r\n"
                  "<0,0>Engrossing Paper=2\r\n<0,0>Continuation Paper=Tray 9\r\n<0,0>Envelope=N/A\r\n");
        // Reads the file just written, so the paper kinds are known before a test asks for a bin.
        // Names, plain numbers, a missing tray and "N/A" are all among them.
        engine().crossReference().AccessCrossReference(2, "comp.ini");
        ASSERT_TRUE(printing().ChoosePrinter("TorvalineTrays"));
        printing().SetPrintingActive(1);
        // Comes last, once the printer is chosen and printing is active. A test that wants the PDF
        // route has to release this output, set the route and place it again.
        printing().PlaceOutput();
    }
    void TearDown() override {
        // Released before the base class takes its own things down, in the reverse order of SetUp.
        // Tests that release the output themselves therefore end with it placed again.
        printing().ReleaseOutput();
        EngineTest::TearDown();
    }
    Printing& printing() { return engine().printing(); }
    HeadlessPrinters& printers() { return *printing().headlessPrinters(); }
    PrintOutput& output() { return printing().output(); }
    // One page of text, the paper chosen for its position first.
    void page(std::string& pattern, int position) {
        printing().SelectPaperForDocument(pattern, position);
        output().PrintTextOut(2, "page " + std::to_string(position), false);
    }
    // Writes each part sent as tray, first page and last page, so a part with pages 2 to 3 from
    // the third tray reads "Tray3:2-3".
    std::vector<std::string> slots() {
        std::vector<std::string> result;
        for (const PaperJobPart& part : printers().sent)
            result.push_back(part.inputSlot + ":" + std::to_string(part.firstPage) + "-" +
                             std::to_string(part.lastPage));
        return result;
    }
};

TEST_F(PrintingTest, ASheetJobSaysWhetherThePrinterTookIt) {
    printing().ReleaseOutput();  // the sheet job places its own output
    struct Case {
        std::string refusal;
        bool made;
        std::size_t boxes;
    };
    // The same sheet job is tried with a willing printer and then with a refusing one; the return
    // value and the number of boxes have to agree on what happened.
    for (const Case& c : {Case{"", true, 0}, Case{"printer offline", false, 1}}) {
        printers().refusal = c.refusal;
        ui().shown.clear();
        const bool made = printing().PrintSheetJob("3", 2, [&](Canvas&) { output().PrintTextOut(0, "a note", false); });
        EXPECT_EQ(made, c.made) << c.refusal;
        ASSERT_EQ(ui().shown.size(), c.boxes) << c.refusal;
        if (c.boxes > 0) {
            EXPECT_EQ(ui().shown[0].title, "Printer Error");
        }
    }
    // Counted over both rounds: the accepted job left one entry and the refused one none.
    EXPECT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(printing().PrintingActive(), 0);
    // Restores the state SetUp made, because TearDown releases the output once more.
    printing().SetPrintingActive(1);
    printing().PlaceOutput();
}

TEST_F(PrintingTest, BinsAreTheTraysOfTheCurrentPrinterInOrder) {
    EXPECT_EQ(printing().BinNames[1], "Tray 1");
    EXPECT_EQ(printing().BinNames[3], "Tray 3");
    // Bins are counted from 1, and an empty name follows the last tray.
    EXPECT_EQ(printing().BinNames[4], "");
    EXPECT_EQ(printing().BinNumbers[2], 2);
    EXPECT_EQ(printing().PrinterCount, 2);
    // An unknown name answers false and leaves the current printer as it was, as the next line
    // checks.
    EXPECT_FALSE(printing().ChoosePrinter("Nowhere"));
    EXPECT_EQ(printing().printer().DeviceName, "TorvalineTrays");
}

TEST_F(PrintingTest, APatternChoosesTheBinOfEachPagePosition) {
    struct Case {
        std::string pattern;
        int position;
        int bin;
    };
    // The character at the page's position picks the paper kind, and comp.ini turns that into a
    // bin. In "24", page 1 takes "2", Letterhead Paper, "Tray 1", bin 1; page 2 takes "4", Copy
    // Paper, bin 3; page 5 lies past the end and uses the "4" again.
    const std::vector<Case> cases = {
        {"24", 1, 1},  // letterhead by the tray's name
        {"24", 2, 3},  // copy paper by number
        {"24", 5, 3},  // past the pattern: its last character
        {"1", 4, 2},   // engrossing paper on every page
        {"5", 1, 0},   // "N/A": the bin stays
    };
    for (const Case& c : cases) {
        // Starts each case from 0, a value none of the named trays has here, so the "N/A" case
        // shows that the bin was left alone.
        printing().printer().PaperBin = 0;
        // A copy, because the call takes a pattern it may rewrite, as it does with "AUTO".
        std::string pattern = c.pattern;
        printing().SetPaperBinForKind(pattern, c.position, true);
        EXPECT_EQ(printing().printer().PaperBin, c.bin) << c.pattern << " " << c.position;
    }
}

TEST_F(PrintingTest, AutoBecomesLetterheadThenCopyOnlyForTheDraftAnswer) {
    std::string pattern = "AUTO";
    printing().SetPaperBinForKind(pattern, 1, false);
    EXPECT_EQ(pattern, "4");
    engine().store().Write("TMPSTMAI", "D");
    // The first call has already replaced the text with "4", so "AUTO" must be set again for the
    // answer "D" to have any effect.
    pattern = "AUTO";
    printing().SetPaperBinForKind(pattern, 1, false);
    EXPECT_EQ(pattern, "24");
}

TEST_F(PrintingTest, ATrayChangeInsideAJobSplitsItIntoJobsSentInOrder) {
    std::string pattern = "24";
    page(pattern, 1);
    page(pattern, 2);
    page(pattern, 3);
    EXPECT_TRUE(printers().sent.empty()) << "nothing is sent before the job ends";
    // Ending the document sends both parts. Page 1 came from tray 1 and pages 2 and 3 from tray 3,
    // and the page numbers run on across the split instead of starting again at 1.
    EXPECT_TRUE(output().EndPrintDocument(2));
    EXPECT_THAT(slots(), ::testing::ElementsAre("Tray1:1-1", "Tray3:2-3"));
    EXPECT_FALSE(printers().sent[0].twoSided);
}

TEST_F(PrintingTest, DuplexRunsStayOneJobAndAreSentTwoSided) {
    // Duplex is switched on by the word in the text handed over, here a document's description.
    printing().SetPrinterDuplex("Will (duplex)");
    std::string pattern = "4";
    page(pattern, 1);
    EXPECT_TRUE(output().EndPrintDocument(2));  // a duplex run only starts a new page
    page(pattern, 2);
    EXPECT_TRUE(printers().sent.empty());
    // Turning the flag off lets the next end of document close the job. The pages gathered so far
    // are still sent two-sided, as the last check shows.
    printing().DuplexPrinting = false;
    EXPECT_TRUE(output().EndPrintDocument(2));
    ASSERT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(printers().sent[0].lastPage, 2);
    EXPECT_TRUE(printers().sent[0].twoSided);
}

TEST_F(PrintingTest, ABinThePrinterLacksWarnsOncePerJobAndKeepsTheTray) {
    std::string pattern = "3";  // "Tray 9"
    // Tray 2 is set beforehand, so the check can tell that the tray was kept and not reset to some
    // default.
    printing().printer().PaperBin = 2;
    printing().SetPaperBinForKind(pattern, 1, true);
    // The second call meets the same missing tray in the same job and adds no further box.
    printing().SetPaperBinForKind(pattern, 2, true);
    EXPECT_EQ(printing().printer().PaperBin, 2);
    HeadlessUi& ui = *engine().headlessUi();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error");
    EXPECT_EQ(ui.shown[0].prompt,
              "Printer Bin selection not valid\r\nInvalid Printer Bin: Tray 9\r\nDefault Paper Bin Selected");
    EXPECT_TRUE(output().EndPrintDocument(2));  // a new job warns again
    printing().SetPaperBinForKind(pattern, 1, true);
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(PrintingTest, ThePdfRouteChangesNoTrayAndSendsNoPaperJob) {
    // The route is changed with the output released: release, set the export flag and path, then
    // place the output anew.
    printing().ReleaseOutput();
    output().PdfExportActive = true;
    printing().PDFPath = "out\\export.pdf";
    printing().PlaceOutput();
    std::string pattern = "24";
    // On paper the pattern "24" would move the bin to 1 and then to 3. On the PDF route it has to
    // stay at 2.
    printing().printer().PaperBin = 2;
    for (int position = 1; position <= 3; ++position) {
        page(pattern, position);
        // Asks for a new page after each of the three, the last included. The document still ends
        // with 3 pages and not 4, as a page asked for is added only once something is drawn.
        output().NewPrintPage(2);
    }
    EXPECT_EQ(printing().printer().PaperBin, 2);
    const RecordingPageWriters& writers = *printing().recordingWriters();
    const RecordingCanvas& pdf = *writers.opened.back().canvas;
    EXPECT_EQ(pdf.pages(), 3) << "a page is added only for what is drawn on it";
    EXPECT_TRUE(output().EndPrintDocument(2));
    EXPECT_TRUE(printers().sent.empty());
}

TEST_F(PrintingTest, TheBackOfATwoSidedSheetIsShiftedLeftWhenTheAnswersAskForIt) {
    printing().SetPrinterDuplex("duplex");
    engine().store().Write("ANSY92F", "A");
    Canvas& device = engine().surfaces().OutputDevice();
    const auto xOfPage = [&](int number) {
        // Both pages start from the same position, so any difference in the recorded x comes from
        // the shift alone.
        device.SetCurrentX(2000);
        output().PrintTextOut(2, "page " + std::to_string(number), false);
        output().NewPrintPage(2);
    };
    xOfPage(1);
    xOfPage(2);
    const RecordingPageWriters& writers = *printing().recordingWriters();
    const std::vector<CanvasCall> texts = writers.opened.back().canvas->callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].x, 2000);
    // The shift is 375 pixels in the device's own measure. At 2 twips to the pixel, the text on
    // the back would land at 2000 - 750 = 1250.
    EXPECT_DOUBLE_EQ(texts[1].x, 2000 - 375 * device.TwipsPerPixelX());
}

TEST_F(PrintingTest, TargetOneDrawsNothingOnEitherRoute) {
    // Fetched anew at each use, since placing the output on the PDF route changes which canvas is
    // the output device.
    const auto device = [&]() -> RecordingCanvas& {
        return dynamic_cast<RecordingCanvas&>(engine().surfaces().OutputDevice());
    };
    RecordingCanvas picture(engine().fonts(), CanvasDevice{"Picture", 1500, 750, 15, 15});
    for (const bool pdf : {false, true}) {
        if (pdf) {
            printing().ReleaseOutput();
            output().PdfExportActive = true;
            printing().PDFPath = "out\\target.pdf";
            printing().PlaceOutput();
        }
        const std::size_t before = device().calls.size();
        // Both flags are set by hand first, so the checks below can see that the page steps clear
        // them even though nothing is drawn.
        output().PdfPageHasContent = true;
        output().BinWarningShown = true;
        output().PrintTextOut(1, "nowhere", false);
        output().PrintLineOut(1, 0, 0, 1000, 1000, ColourBlack, "b");
        output().PaintPrinterPicture(1, picture, 0, 0, 1000, 500, 0, 0, 100, 50, 0xCC0020);
        EXPECT_FALSE(output().NewPrintPage(1));
        EXPECT_FALSE(output().EndPrintDocument(1));
        EXPECT_EQ(device().calls.size(), before) << (pdf ? "pdf" : "paper");
        EXPECT_EQ(device().pages(), 1);
        EXPECT_FALSE(output().PdfPageHasContent) << "cleared as the page steps say";
        EXPECT_FALSE(output().BinWarningShown);
    }
    // Target 2 on the same output still ends the document, which shows that the refusals above
    // belong to target 1 and not to the route.
    EXPECT_TRUE(output().EndPrintDocument(2));
    EXPECT_TRUE(printers().sent.empty());
}

TEST_F(PrintingTest, APictureLandsInOnePlaceOnPaperAndInThePdf) {
    RecordingCanvas picture(engine().fonts(), CanvasDevice{"Picture", 1500, 750, 15, 15});
    // Paints on whichever device is current and returns the last picture recorded there, so the
    // same arguments can be compared between the two routes.
    const auto paint = [&]() {
        output().PaintPrinterPicture(2, picture, 1234, 5678, 3000, 1500, 0, 0, 100, 50, 0xCC0020);
        const auto& device = dynamic_cast<RecordingCanvas&>(engine().surfaces().OutputDevice());
        return device.callsOf(CanvasCall::Kind::Picture).back();
    };
    const CanvasCall paper = paint();
    printing().ReleaseOutput();
    output().PdfExportActive = true;
    printing().PDFPath = "out\\picture.pdf";
    printing().PlaceOutput();
    const CanvasCall pdf = paint();
    // All four edges may differ by up to 1 between the routes, which leaves room for rounding to
    // each device's units.
    EXPECT_NEAR(pdf.x, paper.x, 1);
    EXPECT_NEAR(pdf.y, paper.y, 1);
    EXPECT_NEAR(pdf.x2, paper.x2, 1);
    EXPECT_NEAR(pdf.y2, paper.y2, 1);
    EXPECT_NEAR(paper.x, 1234, 1);
}

TEST_F(PrintingTest, UnderlinedTextGetsADrawnUnderlineOnlyWhenAskedFor) {
    auto& device = dynamic_cast<RecordingCanvas&>(engine().surfaces().OutputDevice());
    struct Case {
        bool byHand, underlined;
        std::size_t lines;
    };
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        output().UnderlineByHand = c.byHand;
        device.SetFontUnderline(c.underlined);
        device.SetCurrentX(1000);
        device.SetCurrentY(2000);
        // Earlier rounds have left their boxes in the recording, so only the growth in their
        // number counts.
        const std::size_t before = device.callsOf(CanvasCall::Kind::Box).size();
        const double width = std::nearbyint(device.TextWidth("Underlined"));
        // The line lies at 92 percent of the text height below the top of the text. A height of
        // 200 gives 184, so with the text at 2000 the line is drawn at 2184.
        const double height = std::nearbyint(device.TextHeight("H") * 0.92);
        output().PrintTextOut(2, "Underlined", true);
        const double afterX = device.CurrentX(), afterY = device.CurrentY();
        const std::vector<CanvasCall> boxes = device.callsOf(CanvasCall::Kind::Box);
        ASSERT_EQ(boxes.size() - before, c.lines) << c.byHand << c.underlined;
        if (c.lines == 0) continue;
        const CanvasCall& line = boxes.back();
        // A horizontal line is recorded as a box with equal top and bottom; it runs from the start
        // of the text over its measured width.
        EXPECT_DOUBLE_EQ(line.x, 1000);
        EXPECT_DOUBLE_EQ(line.y, 2000 + height);
        EXPECT_DOUBLE_EQ(line.x2, 1000 + width);
        EXPECT_DOUBLE_EQ(line.y2, 2000 + height);
        EXPECT_EQ(line.drawWidth, static_cast<int>(std::nearbyint(3 * device.TwipsPerPixelY())));
        EXPECT_DOUBLE_EQ(device.CurrentX(), afterX) << "the position after the text is kept";
        EXPECT_DOUBLE_EQ(device.CurrentY(), afterY);
    }
}

TEST_F(PrintingTest, LinesPerPageFollowTheEditionAndTheAnswers) {
    struct Case {
        std::string edition, product;
        std::vector<std::pair<std::string, std::string>> answers;
        bool unnumbered;
        int lines;
    };
    // Editions differ by product, answers and layout. In "a1" the number in DP7 counts only while
    // DP6 is "A": "T*50" then gives 50, with DP6 "B" it stays 48, and "T*47" gives 48 as well.
    const std::vector<Case> cases = {
        {"zz", "wq", {}, false, 61},
        {"c1", "wq", {}, false, 61},
        {"a8", "wq", {}, false, 55},
        {"a1", "wq", {}, true, 67},
        {"a1", "wq", {}, false, 48},
        {"a1", "wq", {{"DP6", "A"}, {"DP7", "T*47"}}, false, 48},
        {"a1", "wq", {{"DP6", "A"}, {"DP7", "T*50"}}, false, 50},
        {"a1", "wq", {{"DP6", "B"}, {"DP7", "T*50"}}, false, 48},
        {"a6", "wq", {}, false, 65},
        {"b2", "wq", {}, false, 65},
        {"b2", "pa", {}, false, 70},
        {"c2", "pa", {{"ANSYST", "T*SA"}, {"AAY1", "B"}}, false, 48},
        {"c2", "pa", {{"ANSYST", "T*SA"}, {"AAY1", "A"}}, false, 65},
        {"c2", "wq", {{"ANSYST", "T*SA"}, {"AAY1", "B"}}, false, 65},
        {"a4", "wq", {}, false, 65},
        {"a2", "wq", {}, true, 65},
        {"a2", "wq", {{"ANSIN7A", "A"}}, false, 52},
        {"a2", "wq", {}, false, 48},
        {"d7", "wq", {}, false, 65},
        {"a3", "cm", {}, false, 66},
        {"e2", "pa", {}, false, 60},
        {"a3", "wq", {}, false, 55},
        {"b3", "wq", {}, false, 66},
        {"c7", "wq", {}, false, 61},
    };
    DocumentLayout& layout = engine().layout();
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        // Empties every answer the cases use, so one case's answers cannot reach the next.
        for (const char* name : {"DP6", "DP7", "ANSYST", "AAY1", "ANSIN7A"}) engine().store().Write(name, "");
        for (const auto& [name, value] : c.answers) engine().store().Write(name, value);
        layout.UnnumberedLayout = c.unnumbered;
        // Works the figure out from the edition, product, answers and layout flag set just above,
        // so it has to come after all of them.
        layout.SetLinesPerPage();
        EXPECT_EQ(layout.LinesPerPage(), c.lines) << c.edition << " " << c.product << " " << c.answers.size();
        EXPECT_FALSE(layout.AlternativeSpacing);
    }
    layout.UnnumberedLayout = false;
}

}  // namespace
}  // namespace torvaline
