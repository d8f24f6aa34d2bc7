// The sample power of attorney's form pages laid out and printed on the real PDF writer: the
// three pages, their forms and the donor's positioned field come out as text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/sample_will.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_canvas.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using testing::PdfInfo;
using testing::PdfText;

class FormPagesPdfTest : public testing::SampleEditionTest {};

// Runs layout and printing against a PdfCanvas, then reads the finished file back with the PDF
// tools, so the check covers what reaches the paper and not only the engine's own state.
TEST_F(FormPagesPdfTest, TheLaidOutPowerOfAttorneyPrintsItsThreeFormPages) {
    engine().session().ProductCode = "pa";
    engine().kbTables().InitProductTables();
    // LookupDocumentId takes no argument, so FormDefinitionName has to be set before it is called.
    FormPages& pages = engine().printing().formPages();
    pages.FormDefinitionName = "ZZQEF1";
    pages.LookupDocumentId();
    pages.ImageIndex = 1;
    DraftWill(engine(), {{"=TMPSTDN", ">*Margaret Jones"}, {"=TMPSTRF", ">*POA20260042"}});
    engine().productSettings().ProductKind = FormProduct;

    const std::filesystem::path pdf = home() / "form_pages.pdf";
    PdfCanvas canvas(engine().fonts(), pdf);
    // The surfaces are given the address of a local canvas, which is why the device is set back to
    // null before the canvas goes out of scope.
    engine().surfaces().SetOutputDevice(&canvas);
    Printing& printing = engine().printing();
    printing.SetPrintingActive(1);
    DocumentLayout& layout = engine().layout();
    layout.Printing = true;
    layout.LayoutDocument();  // the donor's field is drawn on the first page as it is laid out
    // An assertion and not an expectation, because the loop below prints pages 1 to 3 and relies
    // on that count.
    ASSERT_EQ(layout.FormPages.PageCount, 3);
    PrintOutput output(engine());
    PrintedPage painter(engine(), output);
    for (int page = 1; page <= 3; ++page) {
        // The canvas already stands on its first page, where the layout has drawn the donor's
        // field. NewPage therefore runs only before pages 2 and 3; a call before page 1 would part
        // the form from its field and add a fourth sheet.
        if (page > 1) canvas.NewPage();
        painter.PrintDocumentPage(page);
    }
    printing.SetPrintingActive(0);
    // The document has to be ended before PdfInfo and PdfText open the file.
    ASSERT_TRUE(canvas.EndDoc());
    engine().surfaces().SetOutputDevice(nullptr);

    EXPECT_THAT(PdfInfo(pdf), ContainsRegex("Pages: +3\n"));
    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("LASTING POWER OF ATTORNEY"));
    EXPECT_THAT(text, HasSubstr("Registered donor: Margaret Jones"));
    EXPECT_THAT(text, HasSubstr("Instructions to the attorneys"));
    EXPECT_THAT(text, HasSubstr("Signature of the witness"));
    // Offsets in the extracted text stand for page order. A missing text gives npos, the largest
    // value, which could pass on the right of a less-than; the HasSubstr checks above rule that
    // out.
    const std::size_t donor = text.find("Registered donor"), witness = text.find("Signature of the witness");
    EXPECT_LT(donor, text.find("Instructions to the attorneys")) << "the field stands on the first page";
    EXPECT_LT(text.find("Instructions to the attorneys"), witness);
}

}  // namespace
}  // namespace torvaline
