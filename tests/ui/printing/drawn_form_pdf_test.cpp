// The sample power of attorney drawn into a real PDF, a page on its own and through the
// print run's PDF export: the donor's name lands inside its box, and the bar code of the
// reference reads back from the rendered page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_canvas.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

class DrawnFormPdfTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        engine().session().ProductCode = "pa";
        for (const auto& [name, value] :
             {std::pair{"TMPSTDN", ">*Margaret Jones"}, std::pair{"TMPSTT1", ">*Peter Jones"},
              std::pair{"TMPSTT2", ">*Anne Baker"}, std::pair{"TMPSTRF", ">*POA20260042"}, std::pair{"TMPSTJT", ">*A"}})
            engine().store().Write(name, value);
    }
    // Prints the form's first page into a PDF of its own.
    std::filesystem::path printFirstPage(const std::string& name) {
        const std::filesystem::path pdf = home() / (name + ".pdf");
        PdfCanvas canvas(engine().fonts(), pdf);
        engine().surfaces().SetOutputDevice(&canvas);
        Printing& printing = engine().printing();
        FormPages& pages = printing.formPages();
        pages.FormDefinitionName = "ZZQEF1";
        pages.LookupDocumentId();
        printing.SetPrintingActive(1);
        pages.load_image(1, 0);
        printing.SetPrintingActive(0);
        EXPECT_TRUE(canvas.EndDoc());
        engine().surfaces().SetOutputDevice(nullptr);
        return pdf;
    }
    // What zbarimg reads from the page rendered at 300 dots per inch.
    std::string barcodeText(const std::filesystem::path& pdf) {
        const std::string stem = (pdf.parent_path() / pdf.stem()).string();
        RunTool("pdftoppm", {"-r", "300", "-png", "-singlefile", QString::fromStdString(pdf.string()),
                             QString::fromStdString(stem)});
        std::string read = RunTool("zbarimg", {"--raw", "-q", QString::fromStdString(stem + ".png")});
        while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
        return read;
    }
};

TEST_F(DrawnFormPdfTest, TheDonorSitsInItsBoxAndTheReferenceReadsBackFromTheBarCode) {
    const std::filesystem::path pdf = printFirstPage("poa");
    const auto [pageWidth, pageHeight] = PdfPageSize(pdf);
    const double offsetX = (pageWidth * 20 - 11400) / 2, offsetY = (pageHeight * 20 - 16550) / 2;
    bool found = false;
    for (const PdfWord& word : PdfWords(pdf)) {
        if (word.text != "Margaret") continue;
        found = true;
        // The donor's box: 2 cm and 5 cm from the paper's edge, less the 0.5 cm print offsets.
        const double x = word.xMin * 20 - offsetX, y = word.yMin * 20 - offsetY;
        EXPECT_GT(x, 570 * 1.5);
        EXPECT_LT(word.xMax * 20 - offsetX, 570 * 17.5);
        EXPECT_GT(y, 570 * 4.5);
        EXPECT_LT(word.yMax * 20 - offsetY, 570 * 5.7);
    }
    EXPECT_TRUE(found) << PdfText(pdf);
    EXPECT_EQ(barcodeText(pdf), "POA20260042");
}

TEST_F(DrawnFormPdfTest, AnUnansweredReferenceHasNoBarCode) {
    engine().store().Write("TMPSTRF", "?........?");
    const std::filesystem::path pdf = printFirstPage("unanswered");
    EXPECT_THAT(PdfText(pdf), ::testing::HasSubstr("Margaret Jones"));
    EXPECT_EQ(barcodeText(pdf), "");
}

TEST_F(DrawnFormPdfTest, ThePrintRunExportsTheFormsThreePages) {
    Printing& printing = engine().printing();
    PdfPageWriters writers(engine().fonts());
    printing.SetPageWriters(&writers);
    engine().sessions().QuestionnaireOpen = true;
    engine().sessions().DocumentOpen = true;
    engine().store().Write("PACOPIES", ">*1");
    // A form product: its document is the form's page images.
    engine().documentView().ProductOutputKind = 2;
    printing.SetDocumentViewMode(2);  // the form's copy count: an item of none is removed
    printing.formPages().FormDefinitionName = "ZZQEF1";
    printing.formPages().LookupDocumentId();
    PrintList& list = printing.list();
    list.BuildPrintList();
    bool chosen = false;
    for (int n = 1; n <= list.PrintListCount; ++n)
        if (list.row(n).Code == "ZZQEF1") {
            list.row(n).Status = "1";
            chosen = true;
        }
    ASSERT_TRUE(chosen);
    list.PrintCopies = 1;
    printing.output().PdfExportActive = true;
    printing.PDFPath = "out\\poa.pdf";
    printing.printthelist();
    printing.SetPageWriters(nullptr);
    const std::filesystem::path pdf = home() / "out" / "poa.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_THAT(PdfInfo(pdf), ::testing::ContainsRegex("Pages: +3\n"));
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, ::testing::HasSubstr("Margaret Jones"));
    EXPECT_THAT(text, ::testing::HasSubstr("Instructions to the attorneys"));
    EXPECT_THAT(text, ::testing::HasSubstr("Signature of the witness"));
    EXPECT_EQ(barcodeText(pdf), "POA20260042");
}

}  // namespace
}  // namespace torvaline
