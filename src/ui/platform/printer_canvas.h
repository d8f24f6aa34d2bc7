// The printer's canvas: QPrinter on a CUPS queue, A4, the 11400 by 16550 page mapped onto
// the printable area, so a page breaks as it does in the PDF. Pens are in the printer's
// pixels and PrintQuality is its resolution.
#pragma once

#include <QPrinter>

#include <memory>

#include "ui/platform/qt_canvas.h"

namespace torvaline {

struct PrinterTarget {
    std::string queue;  // the CUPS queue
    std::string jobName = "Torvaline";
    std::filesystem::path pdfFile;  // when set, the job is written here as PDF instead
};

class PrinterCanvas final : public QtDocumentCanvas {
public:
    PrinterCanvas(FontMetrics& fonts, const PrinterTarget& target);
    ~PrinterCanvas() override;

private:
    PrinterCanvas(FontMetrics& fonts, std::unique_ptr<QPrinter> printer);
    void startPage() override { printer_->newPage(); }

    std::unique_ptr<QPrinter> printer_;
};

}  // namespace torvaline
