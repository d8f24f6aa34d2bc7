// The sample power of attorney's first page drawn into a real PDF: the donor's name lands
// inside its box, and the bar code of the reference reads back from the rendered page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_canvas.h"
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

}  // namespace
}  // namespace torvaline
