// The PDF writer's canvas: QPdfWriter at 1440 dots per inch, so one unit of the printed
// page is one twip, with the 11400 by 16550 page centred on A4. It tells the pixel rules it
// has 600 dots per inch, as a printer would, so pens are as wide on paper as in the PDF.
#pragma once

#include <QPdfWriter>

#include <memory>

#include "ui/platform/qt_canvas.h"

namespace torvaline {

class PdfCanvas final : public QtDocumentCanvas {
public:
    // Opens the PDF file (the caller chose and checked the path); isOpen tells whether it
    // could be.
    PdfCanvas(FontMetrics& fonts, const std::filesystem::path& file, const std::string& title = {});
    // A document of sheets of that size, each sheet the whole surface.
    PdfCanvas(FontMetrics& fonts, const std::filesystem::path& file, double widthTwips, double heightTwips);
    ~PdfCanvas() override;
    // Where the page's corner lies on the A4 sheet, in twips.
    QPointF pageOffsetTwips() const { return offset_; }

private:
    void startPage() override { writer_->newPage(); }

    std::unique_ptr<QPdfWriter> writer_;
    QPointF offset_;
};

}  // namespace torvaline
