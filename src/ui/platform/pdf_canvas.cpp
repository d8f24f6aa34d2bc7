#include "ui/platform/pdf_canvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <zlib.h>

namespace {

// PDF writers open: while one is, the streams the PDF engine compresses at zlib's default
// level are compressed at its fastest. The engine offers no setting of its own, so its call
// to zlib's deflateInit_ comes here; every other caller gets zlib's own behaviour.
int openPdfWriters = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) int deflateInit_(z_streamp stream, int level, const char* version,
                                                                   int streamSize) {
    if (level == Z_DEFAULT_COMPRESSION && openPdfWriters > 0) level = Z_BEST_SPEED;
    // As zlib's own deflateInit_: the default window and memory level, the default strategy.
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}

namespace torvaline {

namespace {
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
    offset_ = QPointF((sheet.width() * twipsPerPoint - Width()) / 2, (sheet.height() * twipsPerPoint - Height()) / 2);
    setDeviceMapping(1, 1, offset_);
    ++openPdfWriters;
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
    ++openPdfWriters;
    open(*writer_);
}

PdfCanvas::~PdfCanvas() {
    close();
    --openPdfWriters;
}

}  // namespace torvaline
