// A picture box's canvas over a QImage: screen pixels of 15 twips; a user scale over its
// pixel size scales x and y apart. Pixels read back with Point, and a loaded picture file
// gives the canvas its size.
#pragma once

#include <QImage>

#include <optional>

#include "ui/platform/qt_canvas.h"

namespace torvaline {

class PagePictureCanvas final : public QtCanvas {
public:
    PagePictureCanvas(FontMetrics& fonts, std::string name, int widthPixels, int heightPixels);
    ~PagePictureCanvas() override;

    const QImage& image() const { return image_; }
    std::optional<PixelImage> Pixels() const override;

private:
    QPainter* beginDrawing() override;
    void endDrawing() override;
    Colour pixel(double x, double y) const override;
    void setPixel(double x, double y, Colour colour) override;
    bool loadPicture(const std::filesystem::path& file) override;
    void newPage() override {}
    bool endDoc() override { return true; }
    // The image pixel under a point, if it lies on the image.
    std::optional<QPoint> pixelAt(double x, double y) const;

    QImage image_;
    std::optional<QPainter> painter_;
};

}  // namespace torvaline
