// The picture box's canvas over a QImage: drawing begun and ended, pixels read and set, and a
// picture file loaded with its size.
#include "ui/platform/page_picture_canvas.h"

#include <cmath>

namespace torvaline {

namespace {
// The QImage is the surface itself, and a painter exists on it only between beginDrawing and
// endDrawing, so pixels can be read and set directly between drawings. Text is not held back here,
// as holdsText keeps its default of false, so a pixel read sees the text already drawn. Reads and
// writes of single pixels share pixelAt, which maps a point to a column and row.
constexpr double twipsPerScreenPixel = 15;
}

// A box 200 pixels wide becomes a surface of 3000 twips, mapped back at 1/15 pixel per twip. The
// image is at least 1 by 1, because a QImage without area is null and cannot be painted on.
PagePictureCanvas::PagePictureCanvas(FontMetrics& fonts, std::string name, int widthPixels, int heightPixels)
    : QtCanvas(fonts, {std::move(name), widthPixels * twipsPerScreenPixel, heightPixels * twipsPerScreenPixel,
                       twipsPerScreenPixel, twipsPerScreenPixel}),
      image_(std::max(widthPixels, 1), std::max(heightPixels, 1), QImage::Format_RGB32) {
    image_.fill(Qt::white);
    setDeviceMapping(1 / twipsPerScreenPixel, 1 / twipsPerScreenPixel, {0, 0});
}

PagePictureCanvas::~PagePictureCanvas() = default;

QPainter* PagePictureCanvas::beginDrawing() {
    painter_.emplace(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    return &*painter_;
}

void PagePictureCanvas::endDrawing() { painter_.reset(); }

std::optional<QPoint> PagePictureCanvas::pixelAt(double x, double y) const {
    const QPointF at = devicePoint(x, y);
    // Floor, not a plain cast: -0.4 would be cut to column 0 and count as on the image, while
    // floor gives -1.
    const int column = static_cast<int>(std::floor(at.x()));
    const int row = static_cast<int>(std::floor(at.y()));
    if (column < 0 || row < 0 || column >= image_.width() || row >= image_.height()) return std::nullopt;
    return QPoint(column, row);
}

Colour PagePictureCanvas::pixel(double x, double y) const {
    const std::optional<QPoint> at = pixelAt(x, y);
    // A point off the image reads as -1, which no real colour gives.
    if (!at) return -1;
    const QRgb rgb = image_.pixel(*at);
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void PagePictureCanvas::setPixel(double x, double y, Colour colour) {
    const std::optional<QPoint> at = pixelAt(x, y);
    if (at) image_.setPixel(*at, QtColour(colour).rgb());
}

bool PagePictureCanvas::loadPicture(const std::filesystem::path& file) {
    QImage loaded(QString::fromStdString(file.string()));
    if (loaded.isNull()) return false;
    // Replaced only after a good load, so a failed one leaves the old picture and size.
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    resizeSurface(image_.width() * twipsPerScreenPixel, image_.height() * twipsPerScreenPixel);
    return true;
}

std::optional<PixelImage> PagePictureCanvas::Pixels() const {
    PixelImage pixels;
    pixels.width = image_.width();
    pixels.height = image_.height();
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int row = 0; row < pixels.height; ++row)
        for (int column = 0; column < pixels.width; ++column) pixels.argb.push_back(image_.pixel(column, row));
    return pixels;
}

}  // namespace torvaline
