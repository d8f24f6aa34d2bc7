// The document view painter: the pictures' backgrounds and drawn forms, then every page line
// of the pages painted, then the markers, with the fonts put back at the end. Painting reads
// the page-line buffer and never changes it.
#include "document/imaging/document_view.h"

#include "document/editing/edit_markers.h"

#include <cmath>
#include <exception>

#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/printed_page.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/layout_seam.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_calls.h"
#include "printing/printing.h"
#include "questionnaire/presentation/answers/answer_formatting.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose default product shows tram-line borders when the border style asks for them.
constexpr CodeList tramLineEditions = "d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6";
// Editions whose power of attorney shows a white page (with councils), and the company
// product's ("co") first-page design on screen.
constexpr CodeList plainAttorneyPageEditions = "a3";
// An edition here counts only together with a product from the list below; page image 990 is then
// loaded for the first page alone, and later pages get no image.
constexpr CodeList companyViewDesignEditions = "c5 b9";
constexpr CodeList companyViewDesignProducts = "co";
// Editions whose edited documents carry no edited stamp, and those whose documents that
// match the previous rows carry the historical stamp.
constexpr CodeList unstampedEditEditions = "d6 e3";
constexpr CodeList historicalStampEditions = "a1 a5";

}  // namespace

void DocumentView::PositionDocumentParts(int scrollValue) {
    DocumentLayout& layout = engine_.layout();
    // A layout without lines yet counts as one line a page, which keeps the division and the
    // remainder below from dividing by zero.
    const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
    int upper = (scrollValue / lines) % 2;
    // The remainder of a negative number is negative in C++, so a scroll value of -70 with 60
    // lines gives -1; it must not reach the array index.
    if (upper < 0) upper = 0;
    const double offset = std::floor((scrollValue % lines) * layout.LinePitch * DocumentZoom * 0.74 / 15 + 0.5) * 15;
    Parts[static_cast<std::size_t>(upper)].top = -offset;
    Parts[static_cast<std::size_t>(1 - upper)].top = Parts[static_cast<std::size_t>(upper)].height - offset;
}

// The two markers are independent: the document's follows DocumentInView and the PDF form's
// follows PdfFormOpen, so one call may show both, one or neither. Refreshes counts only the
// document's.
void DocumentView::ShowUpdateRequired() {
    if (DocumentInView) {
        UpdateRequired = {30, 30, true};
        ++Refreshes;
    }
    if (PdfFormOpen) PdfFormUpdateRequired = {30, 30, true};
}

void DocumentView::HideUpdateRequired() {
    if (DocumentInView) UpdateRequired.visible = false;
    if (PdfFormOpen) PdfFormUpdateRequired.visible = false;
}

// Prepares the pictures before any text goes on them. firstPage counts from 0 and its parity names
// the picture: even pages use picture 0, odd pages picture 1. Step 0 prepares both, while a
// single-page step prepares only the one holding firstPage, so page 3 touches picture 1 and leaves
// picture 0 as it stands. With keep 1 nothing is cleared and only the acting attorney image at the
// end may be drawn.
void DocumentView::paintBackgrounds(int keep, int step, int firstPage) {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const std::string& product = session.ProductCode;
    DrawingSurfaces& surfaces = engine_.surfaces();
    const DocumentLayout& layout = engine_.layout();
    const bool defaultProduct = product == GetDefaultProductCode(session);
    // All three conditions must hold. Another product of the same edition therefore falls through
    // to the design branches further down, which are tried in order with the first match winning.
    const bool tramLines = defaultProduct &&
                           (CodeIsOneOf(edition, tramLineEditions) || IsSecondGroupEdition(session)) &&
                           engine_.systemOptions().DocumentBorderStyle == 1;
    // A headless picture forgets what it recorded before it is painted afresh, so that
    // repeated layouts never pile up drawings nobody sees.
    const auto forgetRecording = [&](int index) {
        if (surfaces.Part(index) == &surfaces.recordedPart(index)) surfaces.recordedPart(index).calls.clear();
    };
    // Empties one picture and hides it until CreateDocImage shows both again at its end.
    const auto clearPicture = [&](int index) {
        Parts[static_cast<std::size_t>(index)].visible = false;
        forgetRecording(index);
        // The marker and stamp records go together with the pixels they describe, or a repaint
        // would list them twice. Records of the other picture stay, since a single-page step does
        // not repaint it.
        std::erase_if(EditMarkers, [&](const EditMarker& m) { return m.picture == index; });
        std::erase_if(SideMarkers, [&](const SideMarker& m) { return m.picture == index; });
        std::erase_if(Stamps, [&](const Stamp& m) { return m.picture == index; });
        surfaces.Part(index)->Cls();
        ColumnParity = index;
    };
    if (keep == 0) {
        if (step == 0 || firstPage % 2 == 0) {
            if (session.CompanyType == "council" ||
                (CodeIsOneOf(edition, plainAttorneyPageEditions) && CodeIsOneOf(product, AttorneyProducts))) {
                forgetRecording(0);
                Canvas& part = *surfaces.Part(0);
                part.Line(0, 0, part.ScaleWidth(), part.ScaleHeight(), ColourWhite, LineShape::FilledBox);
                if (firstPage == 0 && CodeIsOneOf(product, CouncilLetterProducts))
                    (void)part.LoadPicture(session.NewDataPath + edition + "lc.bmp");
            } else {
                clearPicture(0);
                if (tramLines) {
                    // Picture 0 can hold the document's first page, which has its own image 999;
                    // later even pages take 996.
                    LoadPageImage(engine_, TopPageIndex == 0 ? 999 : 996, 0);
                } else if (CodeIsOneOf(edition, LastingDesignEditions) && CodeIsOneOf(product, LastingDesignProducts)) {
                    if (TopPageIndex == 0) {
                        LoadPageImage(engine_, 990, 0);
                    } else {
                        ColumnParity = 1;
                        LoadPageImage(engine_, 991, 0);
                    }
                } else if (CodeIsOneOf(edition, companyViewDesignEditions) &&
                           CodeIsOneOf(product, companyViewDesignProducts)) {
                    if (TopPageIndex == 0)
                        LoadPageImage(engine_, 990, 0);
                    else
                        ColumnParity = 1;
                } else if (CodeIsOneOf(edition, AdvanceDirectiveDesignEditions) &&
                           CodeIsOneOf(product, AdvanceDirectiveDesignProducts)) {
                    // The profile is compared whole, so its trailing spaces count: it must be
                    // exactly these eight characters. The attorney test further down cuts the
                    // profile to eight first and so also accepts longer ones.
                    if (TopPageIndex == 0 && layout.PrinterProfile == "WP9000  ") LoadPageImage(engine_, 990, 0);
                    if (CodeIsOneOf(edition, OwnDirectiveDesignEditions) && TopPageIndex == 0 &&
                        layout.PrinterProfile == "WP100  ")
                        LoadPageImage(engine_, 900, 0);
                }
            }
        }
        // These images come before picture 1 is cleared, because clearPicture(1) moves
        // ColumnParity to 1.
        if (CodeIsOneOf(edition, AttorneyProfileDesignEditions) && CodeIsOneOf(product, AttorneyProducts) &&
            TopPageIndex == 0) {
            const std::string profile = Left(layout.PrinterProfile, 8);
            if (profile == "WP201   ") LoadPageImage(engine_, 901, 0);
            if (profile == "WP201B  ") LoadPageImage(engine_, 902, 0);
        }
        if (step == 0 || firstPage % 2 == 1) {
            clearPicture(1);
            // Odd pages counted from 0 are never the first page, so the first-page image 999 is
            // not considered here.
            if (tramLines) LoadPageImage(engine_, 996, 0);
        }
    }
    // Stands outside the keep test, so it is drawn again when painting over existing pictures. Mid
    // counts from 1: the answer must carry ACT as its third to fifth characters, as in "01ACT".
    if (CodeIsOneOf(edition, ActingAttorneyDesignEditions) && CodeIsOneOf(product, AttorneyProducts) &&
        Mid(engine_.store().Look("ANSYST"), 3, 3) == "ACT") {
        ColumnParity = firstPage % 2;
        LoadPageImage(engine_, 910, 0);
        // A full repaint shows two pages, so the picture of opposite parity gets the image as
        // well.
        if (step == 0) {
            ColumnParity = (firstPage + 1) % 2;
            LoadPageImage(engine_, 910, 0);
        }
        FormOffsetX = FormOffsetY = 0;
    }
}

// Draws the form items of the two pages in view, whatever step was asked for. FormPageItems
// numbers its pages from 1 while TopPageIndex counts from 0, hence the + 1 and + 2.
void DocumentView::paintFormItems() {
    // The first slot of the upper page decides for both pages: if it names no file, nothing is
    // drawn and the hot spots stay as they were.
    const auto first = FormPageItems.find(TopPageIndex + 1);
    if (first == FormPageItems.end() || first->second[0].file.empty()) return;
    DocumentLayout& layout = engine_.layout();
    const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
    for (const int page : {TopPageIndex + 1, TopPageIndex + 2}) {
        FormPageNumber = page;
        // Page numbers start at 1 here, so page 1 gives parity 0 and page 2 parity 1, matching the
        // pictures.
        ColumnParity = (page + 1) % 2;
        // Cleared before the test for items, so a page without forms does not keep the clickable
        // areas of the page shown there earlier.
        engine_.printing().forms().FormHotSpots[static_cast<std::size_t>(ColumnParity)].fill({});
        // The page count is a rounded real quotient: 170 lines at 60 a page give 2.83, so 3, where
        // whole-number division would give 2.
        FormatPageNumber(engine_, page,
                         static_cast<int>(std::lround(layout.LastPageLine() / static_cast<double>(lines))));
        const auto items = FormPageItems.find(page);
        if (items == FormPageItems.end()) continue;
        const bool upper = page == TopPageIndex + 1;
        for (std::size_t i = 0; i < items->second.size(); ++i) {
            const FormPageItem& item = items->second[i];
            if (item.file.empty()) continue;
            FormOffsetX = FormOffsetY = 0;
            // The offsets restart at zero for each item; the last of the 50 slots keeps zero.
            if (i < 49) FormItemOffsets(items->second, i, FormOffsetX, FormOffsetY);
            // Earlier items of the same section number the instances on by tens.
            int before = 0;
            for (const auto& [other, otherItems] : FormPageItems) {
                // The map runs in ascending page order, so the count can stop here instead of
                // skipping the remaining pages.
                if (other > page || (other == page && !upper)) break;
                for (std::size_t j = 0; j < otherItems.size(); ++j) {
                    if (j == i || otherItems[j].file.empty()) continue;
                    if (other == page && j > i) continue;
                    if (otherItems[j].sectionKey == item.sectionKey) ++before;
                }
            }
            // With two items counted before it the instance becomes 20; with none the item keeps
            // the instance the layout gave it.
            FormInstance = before > 0 ? 10 * before : item.instance;
            DrawFormFile(engine_, item.file, item.sectionKey);
        }
    }
}

// Paints in layers, and the order matters: backgrounds clear the pictures, then come the drawn
// forms, the margin images or will heading, and last the page lines on top. Shared font options
// and the redraw flag are changed on the way, so both the normal end and the catch block must run
// putBack; a new early return inside the try would have to do so too.
void DocumentView::CreateDocImage(int keep, int step) {
    if (engine_.productSettings().ProductKind != DocumentProduct) return;
    SystemOptions& options = engine_.systemOptions();
    DocumentLayout& layout = engine_.layout();
    DrawingSurfaces& surfaces = engine_.surfaces();
    const Session& session = engine_.session();
    // Copies, not references: the options themselves may change while the pages are painted.
    const double keptSize = options.FontSize;
    const std::string keptFont = options.DocumentFontName;
    const auto putBack = [&] {
        for (Picture& picture : Parts) picture.visible = true;
        options.FontSize = keptSize;
        options.DocumentFontName = keptFont;
        FontSizeFromLine = false;
        AutoRedraw = true;
    };
    try {
        AutoRedraw = false;
        // The run painter remembers these between runs; zeroing them keeps a value from the
        // previous call out of this one.
        lastSizeSet_ = 0;
        lastY_ = 0;
        engine_.fontHelpers().PendingFontName.clear();
        FontSizeFromLine = false;

        const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
        for (int index = 0; index < 2; ++index) {
            // Only the height on screen follows the zoom. The drawing scale set below is fixed, so
            // painting coordinates are the same at any zoom.
            Parts[static_cast<std::size_t>(index)].height = ViewPictureHeight * DocumentZoom;
            // The page images set the width when they load; a page without one keeps it too.
            surfaces.Part(index)->SetScaleWidth(ViewPageWidth);
            surfaces.Part(index)->SetScaleHeight(ViewPageHeight);
        }
        TopPageIndex = ScrollValue / lines;
        layout.LargePrintAnswer = engine_.store().Look("BIGPRINT");

        // With scroll value 130 and 60 lines the top page is 2: step 0 paints pages 2 and 3, step
        // 1 only page 3, step -1 only page 2.
        const int firstPage = step == 1 ? TopPageIndex + 1 : TopPageIndex;
        const int pageCount = step == 0 ? 2 : 1;
        paintBackgrounds(keep, step, firstPage);
        // While a print run paints, the drawn forms go to the paper's pages only.
        if (!engine_.surfaces().ToPrinter()) paintFormItems();

        if (CodeIsOneOf(session.CompanyCode, MarginNoteEditions)) {
            for (int page = firstPage; page < firstPage + pageCount; ++page) {
                ColumnParity = page % 2;
                FormPageNumber = page + 1;
                Parts[static_cast<std::size_t>(ColumnParity)].visible = false;
                // This clear also removes what the background and form steps drew on the picture.
                surfaces.Part(ColumnParity)->Cls();
                const std::string note = GetMarginNote(layout, page + 1);
                // The image number is read from characters 6 to 8 of the note, so "ABCDE012" loads
                // image 12.
                LoadPageImage(engine_, static_cast<int>(Val(Mid(note, 6, 3))), 0);
                surfaces.Part(ColumnParity)->SetFontSize(options.FontSize);
            }
            // Both pictures get the text size, even when one page is painted; a big-print size of
            // 16 becomes 11.
            for (int index = 0; index < 2; ++index)
                surfaces.Part(index)->SetFontSize(0.6875 * layout.ApplyBigPrintFontSize());
        }

        if (GetCommentaryMode(engine_) != 2 && options.DocumentBorderStyle != 1 && IsWillProduct(session) &&
            (CodeIsOneOf(session.CompanyCode, WillHeadingEditions) || IsSecondGroupEdition(session)) &&
            TopPageIndex == 0 && !engine_.surfaces().ToPrinter()) {
            // The heading call takes these two by name, but the page lines below do not start from
            // them.
            double y = 0;
            int columns = 1;
            DrawWillHeading(engine_, engine_.printing().output(), y, columns);
        }

        // One state serves all lines of this call, so it has to be declared outside the loop; a
        // new call starts from the defaults.
        LineState state;
        for (int line = 1 + lines * firstPage; line <= lines * (firstPage + pageCount) - 1; ++line)
            paintPageLine(line, state);

        PositionDocumentParts(ScrollValue);
        // Set only once painting has succeeded; after an exception it still holds the earlier
        // scroll value.
        LastDrawnScrollValue = ScrollValue;
        if (DocumentEditState(engine_) == 2 && !CodeIsOneOf(session.CompanyCode, unstampedEditEditions))
            StampEditedMarker(engine_);
        // Tested separately from the edited stamp, so a document can carry both.
        if (MatchPreviousRows(engine_) && CodeIsOneOf(session.CompanyCode, historicalStampEditions))
            StampHistoricalMarker(engine_);
        putBack();
    } catch (const std::exception& error) {
        // Shown once; the next call paints afresh. The pictures are shown and the fonts put
        // back, so a failing page never leaves the view blank or the document font changed.
        engine_.messages().ShowMessage("Error - Create_Doc_Image",
                                       std::string("Error rendering document\r\nError: 5 ") + error.what(), 0);
        putBack();
    }
}

// The calls of the assembly, the editing and the layout into the view.
void CreateDocImage(Engine& engine, int keep, int step) { engine.documentView().CreateDocImage(keep, step); }
void PositionDocumentParts(Engine& engine, int scrollValue) {
    engine.documentView().PositionDocumentParts(scrollValue);
}
void HideUpdateRequired(Engine& engine) { engine.documentView().HideUpdateRequired(); }
// A layout asks for the full repaint: keep 0 clears the pictures and step 0 paints both pages in
// view.
void LayoutExtensions::CreateDocImage(DocumentLayout& layout) { layout.engine().documentView().CreateDocImage(0, 0); }

}  // namespace torvaline
