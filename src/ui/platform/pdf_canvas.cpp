// The PDF writer's canvas made on a QPdfWriter at 1440 dpi, the page centred on A4.
#include "ui/platform/pdf_canvas.h"

#include <QPageLayout>
#include <QPageSize>

namespace torvaline {

namespace {
// Both constructors set the resolution and page layout before open, because beginning the painter
// starts the document with the layout it then has. At this resolution a device pixel is a twip, so
// the mapping is 1 and only the offset differs between the two kinds of document.
constexpr int pdfResolution = 1440;
constexpr double twipsPerPoint = 20;
}  // namespace

PdfCanvas::PdfCanvas(FontMetrics& fonts, const std::filesystem::path& file, const std::string& title)
    : QtDocumentCanvas(fonts, {"PDF", 11400, 16550, 1440.0 / 600, 1440.0 / 600}),
      writer_(std::make_unique<QPdfWriter>(QString::fromStdString(file.string()))) {
    writer_->setResolution(pdfResolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer_->setCreator("Torvaline");
    if (!title.empty()) writer_->setTitle(QString::fromStdString(title));
    const QRectF sheet = writer_->pageLayout().fullRect(QPageLayout::Point);
    // A4 is 595 by 842 points, or 11900 by 16840 twips, so the 11400 by 16550 page starts 250
    // twips in and 145 down.
    offset_ = QPointF((sheet.width() * twipsPerPoint - Width()) / 2, (sheet.height() * twipsPerPoint - Height()) / 2);
    setDeviceMapping(1, 1, offset_);
    open(*writer_);
}

PdfCanvas::PdfCanvas(FontMetrics& fonts, const std::filesystem::path& file, double widthTwips, double heightTwips)
    : QtDocumentCanvas(fonts, {"PDF", widthTwips, heightTwips, 1440.0 / 600, 1440.0 / 600}),
      writer_(std::make_unique<QPdfWriter>(QString::fromStdString(file.string()))) {
    writer_->setResolution(pdfResolution);
    const QPageSize sheet(QSizeF(widthTwips / twipsPerPoint, heightTwips / twipsPerPoint), QPageSize::Point);
    writer_->setPageLayout(QPageLayout(sheet, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer_->setCreator("Torvaline");
    setDeviceMapping(1, 1, QPointF(0, 0));
    open(*writer_);
}

// The painter belongs to the base class and would outlive writer_, so the document is ended here
// while its device still exists.
PdfCanvas::~PdfCanvas() { close(); }

}  // namespace torvaline
