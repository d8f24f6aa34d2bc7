// The sample power of attorney laid out as form pages: its GETFORM rows place the three
// forms and the signing section, its positioned field writes the donor's name, and the
// pages draw on the recording printer and on the view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Drafts the sample document as a form product before each test but does not lay it out, so each
// test sets its printing state first and then calls LayoutDocument itself.
class SampleFormPagesTest : public testing::SampleEditionTest {
protected:
    // The product code is in place before the product tables are initialised, and the form
    // definition is chosen before the draft. The name TMPSTDN answered here is the one the hotspot
    // lookup returns later.
    void SetUp() override {
        SampleEditionTest::SetUp();
        engine().session().ProductCode = "pa";
        engine().kbTables().InitProductTables();
        FormPages& pages = engine().printing().formPages();
        pages.FormDefinitionName = "ZZQEF1";
        pages.LookupDocumentId();
        pages.ImageIndex = 1;
        DraftWill(engine(), {{"=TMPSTDN", ">*Margaret Jones"}, {"=TMPSTRF", ">*POA20260042"}});
        engine().productSettings().ProductKind = FormProduct;  // the product's type "Form"
    }
    DocumentLayout& layout() { return engine().layout(); }
    // Rows count from 1 and ParagraphCount is one past the last, so four texts mean a count of 5,
    // and texts[1] is row 2. Column 7 holds the row's text.
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        DocumentTables& tables = engine().document().tables();
        for (int row = 1; row < tables.ParagraphCount; ++row) texts.push_back(tables.Row(row)[7]);
        return texts;
    }
};

TEST_F(SampleFormPagesTest, TheGetFormRowsPlaceThreeFormPagesAndTheSigningSection) {
    const auto texts = rows();
    ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
    EXPECT_THAT(texts[1], HasSubstr("Margaret"));
    layout().LayoutDocument();
    const FormPageTable& table = layout().FormPages;
    // The second index of Cell is the page. Pages 1 and 2 each have a form file of their own,
    // while page 3 takes just a part, whose top must have been measured to be above 0.
    ASSERT_EQ(table.PageCount, 3);
    EXPECT_EQ(table.Cell(1, 1).file, "ZZQEF001.paf");
    EXPECT_EQ(table.Cell(1, 1).sizeMode, "WHOLE");
    EXPECT_EQ(table.Cell(1, 2).file, "ZZQEF002.paf");
    EXPECT_EQ(table.Cell(1, 3).part, "<SIGNING");
    EXPECT_GT(table.Cell(1, 3).partTop, 0) << "the signing section is measured";
    // The last line is that of three full pages, even though the document has only four rows.
    EXPECT_EQ(layout().LastPageLine(), 3 * layout().LinesPerPage());
    // The rows are read again after the layout, so this would fail if the layout replaced the
    // positioned field in the document itself.
    EXPECT_THAT(rows()[1], HasSubstr("@(1,")) << "the document keeps its field; the layout drew it";
}

TEST_F(SampleFormPagesTest, ThePagesDrawOnThePrinterWithTheDonorInItsBox) {
    Printing& printing = engine().printing();
    RecordingCanvas& device = engine().surfaces().recordedOutputDevice();
    // Both switches are set before the layout, because the positioned field is drawn on the device
    // during LayoutDocument and not when the pages are printed below.
    printing.SetPrintingActive(1);
    layout().Printing = true;
    layout().LayoutDocument();
    // Points into the device's recorded calls, so every check on it has to come before the loop
    // below clears them.
    const CanvasCall* donor = nullptr;
    for (const CanvasCall& call : device.calls)
        if (call.kind == CanvasCall::Kind::Text && call.text.find("Margaret") != std::string::npos && !donor)
            donor = &call;
    ASSERT_NE(donor, nullptr) << "the positioned field is drawn on the printer while laying out";

    // Within the form's frame, 2.2 cm across and 16 cm down, less the 0.5 cm print offsets.
    EXPECT_THAT(donor->text, HasSubstr("Registered donor: Margaret Jones"));
    // At 570 units to the centimetre, 2.2 less 0.5 gives 1.7 cm, so x must lie within 30 of 969.
    EXPECT_NEAR(donor->x, 570 * 1.7, 30);
    // The frame's 16 cm less 0.5 gives 15.5 cm, or 8835, and the text must start below that but
    // less than a centimetre further down, at 9405.
    EXPECT_GT(donor->y, 570 * 15.5);
    EXPECT_LT(donor->y, 570 * 16.5);

    PrintOutput output(engine());
    PrintedPage painter(engine(), output);
    std::vector<std::string> pages;
    for (int page = 1; page <= 3; ++page) {
        // Emptied before each page, so each entry of pages holds the texts of that page alone.
        device.calls.clear();
        painter.PrintDocumentPage(page);
        std::string drawn;
        // Pieces are joined without a separator, so a phrase drawn in several runs is still found.
        for (const std::string& text : device.texts()) drawn += text;
        pages.push_back(drawn);
    }
    printing.SetPrintingActive(0);
    EXPECT_THAT(pages[0], HasSubstr("LASTING POWER OF ATTORNEY"));
    EXPECT_THAT(pages[1], HasSubstr("Instructions to the attorneys"));
    EXPECT_THAT(pages[2], HasSubstr("Signature of the witness"));
    EXPECT_THAT(pages[2], Not(HasSubstr("Signing"))) << "only the signing section of the third form";
}

TEST_F(SampleFormPagesTest, TheViewDrawsTheDonorAndKnowsItsHotspot) {
    layout().LayoutDocument();
    // Pictures count from 0. The lookup further down adds 100 to each scaled coordinate, asking at
    // about 1350 across and 9471 down, so the point falls inside the box and not on its corner.
    const int picture = 0;  // page 1's picture
    std::string drawn;
    for (const CanvasCall& call : engine().surfaces().recordedPart(picture).calls)
        if (call.kind == CanvasCall::Kind::Text) drawn += call.text;
    EXPECT_THAT(drawn, HasSubstr("Margaret Jones"));
    // The donor's box, as the view's page picture holds it.
    EXPECT_THAT(layout().Hotspots.Find(247 * 5.06 + 100, 1927 * 4.863 + 100, picture), HasSubstr("TMPSTDN"));
}

}  // namespace
}  // namespace torvaline
