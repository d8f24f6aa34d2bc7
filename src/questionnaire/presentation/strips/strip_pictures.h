// The questionnaire page's hidden pictures, drawn by our own code when the page first needs
// them: the strip buttons `PowerButs` (2 columns x 20 rows of 42 x 19 pixels: column 0
// normal, 1 pressed; row 14 an empty button for a written caption), the Yes/No/N-A boxes
// `YesNoNa` and `JaNeeNVT` (3 columns x 6 rows of 38 x 15), the voice bubble `Bubble`
// (21 x 17, transparent around the bubble, so one copy paints it over any background) and
// the off-screen drawing area `Dummydraw`. Strips copy from them cell by cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printing/canvas.h"

namespace torvaline {

class RecordingCanvas;

// A picture held as pixels (0xAARRGGBB), 15 twips a pixel. Only pixels are drawn on it:
// lines and boxes fill the pixels they cover, text is not drawn.
class PixelPicture final : public Canvas {
public:
    PixelPicture(FontMetrics& fonts, std::string name, int widthPixels, int heightPixels);

    [[nodiscard]] std::optional<PixelImage> Pixels() const override { return image_; }
    int widthPixels() const { return image_.width; }
    int heightPixels() const { return image_.height; }
    // The pixel at (x, y); 0 (transparent) off the picture.
    std::uint32_t at(int x, int y) const;
    void set(int x, int y, std::uint32_t argb);
    void fill(int x, int y, int width, int height, std::uint32_t argb);

private:
    void drawText(double, double, std::string_view) override {}
    void drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) override;
    void setPixel(double x, double y, Colour colour) override;
    Colour pixel(double x, double y) const override;
    void clear() override;
    void paintPicture(const Canvas&, CanvasRect, CanvasRect, std::int32_t) override {}
    void newPage() override {}
    [[nodiscard]] bool endDoc() override { return true; }

    PixelImage image_;
};

// The grids of the pictures.
inline constexpr int ButtonCellWidth = 42, ButtonCellHeight = 19;
inline constexpr int YesNoCellWidth = 38, YesNoCellHeight = 15;
inline constexpr int BubbleWidth = 21, BubbleHeight = 17;
inline constexpr double TwipsPerPicturePixel = 15;

class StripPictures {
public:
    explicit StripPictures(FontMetrics& fonts);
    ~StripPictures();

    const PixelPicture& PowerButs() const { return *powerButs_; }
    const PixelPicture& YesNoNa() const { return *yesNoNa_; }
    const PixelPicture& JaNeeNVT() const { return *jaNeeNvt_; }
    const PixelPicture& Bubble() const { return *bubble_; }
    // The off-screen drawing area: white, "MS Sans Serif" 8.25. A recording canvas unless
    // a form puts an image canvas in its place (null puts the recording one back).
    Canvas& Dummydraw() { return *dummydraw_; }
    void SetDummydraw(Canvas* canvas);
    RecordingCanvas& recordedDummydraw() { return *recordedDummydraw_; }
    // The picture of that device name, for painting a strip's recording; null when none.
    const Canvas* Named(std::string_view name) const;

private:
    std::unique_ptr<PixelPicture> powerButs_, yesNoNa_, jaNeeNvt_, bubble_;
    std::unique_ptr<RecordingCanvas> recordedDummydraw_;
    Canvas* dummydraw_ = nullptr;
};

}  // namespace torvaline
