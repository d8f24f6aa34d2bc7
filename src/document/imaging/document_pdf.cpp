#include "document/imaging/document_pdf.h"

#include <array>
#include <system_error>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "platform/printing/pdf_file_canvas.h"

namespace torvaline {

int WriteDocumentPdf(Engine& engine, const std::filesystem::path& file, const std::string& title) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    PdfFileCanvas canvas(engine.fonts(), file, title);
    if (!canvas.isOpen()) return -1;
    // The document is laid out on the writer, as a print run lays it out on its printer, and
    // once: the view, which nobody looks at for a file, is not drawn again.
    DrawingSurfaces& surfaces = engine.surfaces();
    DocumentLayout& layout = engine.layout();
    surfaces.SetOutputDevice(&canvas);
    // Nothing is drawn on the view's pictures for a file: where they are the recording ones,
    // the fonts the layout sets on them while it measures are not kept either.
    std::array<bool, 2> keptNoCalls{};
    for (int part = 0; part < 2; ++part) {
        keptNoCalls[part] = surfaces.recordedPart(part).keepsNoCalls;
        surfaces.recordedPart(part).keepsNoCalls = true;
    }
    layout.ViewRedrawSkipped = true;
    layout.LayoutDocument();
    layout.ViewRedrawSkipped = false;
    for (int part = 0; part < 2; ++part) surfaces.recordedPart(part).keepsNoCalls = keptNoCalls[part];
    const int pages = PrintLaidOutDocument(engine, canvas);
    surfaces.SetOutputDevice(nullptr);
    return pages;
}

}  // namespace torvaline
