// The print run's PDF documents and paper-job sheets opened on the PDF file canvas.
#include "ui/platform/pdf_page_writers.h"

#include "platform/printing/pdf_file_canvas.h"

namespace torvaline {

std::unique_ptr<Canvas> PdfPageWriters::openPdf(const std::filesystem::path& file, const std::string& title) {
    auto canvas = std::make_unique<PdfFileCanvas>(fonts_, file, title);
    if (!canvas->isOpen()) return nullptr;
    return canvas;
}

std::unique_ptr<Canvas> PdfPageWriters::openPdfSheet(const std::filesystem::path& file, double widthTwips,
                                                     double heightTwips) {
    auto canvas = std::make_unique<PdfFileCanvas>(fonts_, file, widthTwips, heightTwips);
    if (!canvas->isOpen()) return nullptr;
    return canvas;
}

}  // namespace torvaline
