// The print run over the sample will's print list on the headless printers and recording
// documents: copies, extra copies, jobs, the refused job and what the run puts back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/edition_report.h"
#include "app/sample_will.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

class PrintRunTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        engine().layout().LayoutDocument();
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
        ASSERT_TRUE(printing().ChoosePrinter("TorvalinePDF"));
    }
    Printing& printing() { return engine().printing(); }
    HeadlessPrinters& printers() { return *printing().headlessPrinters(); }
    int pages() {
        DocumentLayout& layout = engine().layout();
        return (layout.LastPageLine() + layout.LinesPerPage() - 1) / layout.LinesPerPage();
    }
    PrintListRow& choose(const std::string& code) {
        PrintList& list = printing().list();
        for (int n = 1; n <= list.PrintListCount; ++n)
            if (list.row(n).Code == code) {
                list.row(n).Status = "1";
                return list.row(n);
            }
        ADD_FAILURE() << code;
        return list.row(0);
    }
    void build() {
        printing().list().BuildPrintList();
        printing().list().PrintCopies = 1;
    }
};

TEST_F(PrintRunTest, TwoCopiesPrintCollatedEachItemItsOwnJob) {
    build();
    choose("WILL");
    choose("WILL-C");
    printing().list().PrintCopies = 2;
    printing().printthelist();
    ASSERT_EQ(printers().sent.size(), 4u);
    for (const PaperJobPart& part : printers().sent) {
        EXPECT_EQ(part.firstPage, 1);
        EXPECT_EQ(part.lastPage, pages());
        EXPECT_EQ(part.printer, "TorvalinePDF");
    }
    EXPECT_EQ(printing().PrintingActive(), 0);
    EXPECT_FALSE(printing().IsPrintRunActive());
}

TEST_F(PrintRunTest, AnOffCountPrintsTheItemThatManyTimesInOneJob) {
    build();
    choose("WILL").Description = "Will Document (3 Off)";
    printing().printthelist();
    ASSERT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(printers().sent[0].lastPage, 3 * pages());
}

TEST_F(PrintRunTest, ThePageRangeOfAComposedDocumentBecomesTheLayoutsPageCount) {
    build();
    PrintListRow& row = choose("WILL");
    row.ToPage = "99";
    printing().printthelist();
    EXPECT_EQ(row.ToPage, std::to_string(pages()));
}

TEST_F(PrintRunTest, ARefusedJobAsksPrinterErrorYesSendsAgainNoStops) {
    build();
    choose("WILL");
    choose("WILL-C");
    printers().refusal = "printer offline";
    HeadlessUi& ui = *engine().headlessUi();
    ui.queueReply(ButtonYes);  // once more: refused again, then nobody answers: No
    const std::string font = engine().systemOptions().DocumentFontName;
    printing().printthelist();
    std::vector<std::string> titles;
    for (const MessageBoxRequest& box : ui.shown) titles.push_back(box.title);
    EXPECT_THAT(titles, ::testing::ElementsAre("Printer Error", "Printer Error"));
    EXPECT_EQ(ui.shown[0].prompt,
              "There was a problem printing this document.\r\nError:482\r\nin printthelist\r\nTry to print again?");
    EXPECT_TRUE(printing().PrintAborted());
    EXPECT_TRUE(printers().sent.empty());
    // Stopped, yet put back as before the run.
    EXPECT_EQ(printing().PrintingActive(), 0);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, font);
    EXPECT_EQ(&engine().surfaces().OutputDevice(), &engine().surfaces().recordedOutputDevice());
}

TEST_F(PrintRunTest, APdfExportWritesOneDocumentAndSendsNoJob) {
    build();
    choose("WILL");
    choose("WILL-C");
    printing().output().PdfExportActive = true;
    printing().PDFPath = "out\\smith_wq1.pdf";
    printing().printthelist();
    EXPECT_TRUE(printers().sent.empty());
    const RecordingPageWriters& writers = *printing().recordingWriters();
    ASSERT_EQ(writers.opened.size(), 1u);
    EXPECT_EQ(writers.opened[0].file.filename(), "smith_wq1.pdf.part");
}

}  // namespace
}  // namespace torvaline
