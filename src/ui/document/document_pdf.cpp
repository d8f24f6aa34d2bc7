#include "ui/document/document_pdf.h"

#include <QGuiApplication>

#include <array>
#include <memory>
#include <system_error>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "ui/platform/pdf_canvas.h"

namespace torvaline {

namespace {

// Qt for the painting when nothing has started it: on the offscreen platform without a
// display, ended again when the document is written.
std::unique_ptr<QGuiApplication> startQt() {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "torvaline";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int WriteDocumentPdf(Engine& engine, const std::filesystem::path& file, const std::string& title) {
    const std::unique_ptr<QGuiApplication> qt = startQt();
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    PdfCanvas canvas(engine.fonts(), file, title);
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
