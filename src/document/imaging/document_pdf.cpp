// WriteDocumentPdf: the document laid out on the PDF canvas and printed page by page, and on
// request the drawn texts put back into pages and lines.
#include "document/imaging/document_pdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "platform/printing/pdf_file_canvas.h"

namespace torvaline {

namespace {

// The texts drawn, page by page and line by line: the texts of one line (one top, within a
// rounding) in order from the left, a space between two words apart, four between columns.
std::string LaidOutText(std::vector<DrawnText> texts) {
    constexpr double sameLine = 20;  // twips
    constexpr double wordGap = 15;
    constexpr double columnGap = 500;
    std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) {
        if (a.page != b.page) return a.page < b.page;
        if (std::abs(a.y - b.y) >= sameLine) return a.y < b.y;
        return a.x < b.x;
    });
    std::string out;
    const DrawnText* previous = nullptr;
    for (const DrawnText& text : texts) {
        if (previous && previous->page != text.page) {
            out += "\n\n";
        } else if (previous && std::abs(previous->y - text.y) >= sameLine) {
            out += "\n";
        } else if (previous) {
            const double gap = text.x - (previous->x + previous->width);
            if (gap >= columnGap)
                out += "    ";
            else if (gap >= wordGap)
                out += " ";
        }
        out += text.text;
        previous = &text;
    }
    if (!out.empty()) out += "\n";
    return out;
}

}  // namespace

int WriteDocumentPdf(Engine& engine, const std::filesystem::path& file, const std::string& title,
                     std::string* pagesText) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    PdfFileCanvas canvas(engine.fonts(), file, title);
    if (!canvas.isOpen()) return -1;
    std::vector<DrawnText> drawn;
    if (pagesText) canvas.drawnTexts = &drawn;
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
    if (pagesText) *pagesText = LaidOutText(std::move(drawn));
    return pages;
}

}  // namespace torvaline
