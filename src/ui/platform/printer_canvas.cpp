// The printer canvas: QPrinter opened on its CUPS queue (a missing queue refused), A4, the page
// mapped onto the printable area.
#include "ui/platform/printer_canvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

namespace torvaline {

namespace {

constexpr double pageWidth = 11400;
constexpr double pageHeight = 16550;

std::unique_ptr<QPrinter> openPrinter(const PrinterTarget& target) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (target.pdfFile.empty()) {
        printer->setPrinterName(QString::fromStdString(target.queue));
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(target.pdfFile.string()));
    }
    printer->setDocName(QString::fromStdString(target.jobName));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(false);
    return printer;
}

CanvasDevice printerDevice(const QPrinter& printer, const std::string& name) {
    const double twipsPerPixel = 1440.0 / std::max(printer.resolution(), 1);
    return {name, pageWidth, pageHeight, twipsPerPixel, twipsPerPixel};
}

}  // namespace

PrinterCanvas::PrinterCanvas(FontMetrics& fonts, const PrinterTarget& target)
    : PrinterCanvas(fonts, openPrinter(target)) {
    // A queue that is not there must not send the job to another printer.
    const QString queue = QString::fromStdString(target.queue);
    const bool known =
        !target.pdfFile.empty() || (!QPrinterInfo::printerInfo(queue).isNull() && printer_->printerName() == queue);
    if (known && printer_->isValid()) open(*printer_);
}

PrinterCanvas::PrinterCanvas(FontMetrics& fonts, std::unique_ptr<QPrinter> printer)
    : QtDocumentCanvas(fonts, printerDevice(*printer, printer->printerName().toStdString())),
      printer_(std::move(printer)) {
    // With full page off the painter's origin is the printable area's corner.
    const QRect printable = printer_->pageLayout().paintRectPixels(printer_->resolution());
    setDeviceMapping(printable.width() / pageWidth, printable.height() / pageHeight, {0, 0});
}

PrinterCanvas::~PrinterCanvas() { close(); }

}  // namespace torvaline
