// A picture holder for the painters' tests that takes any file it is given, as a picture
// box that loaded a 100-pixel square picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline::testing {

class TakingPictureHolder final : public Canvas {
public:
    explicit TakingPictureHolder(FontMetrics& fonts) : Canvas(fonts, {"PrintBMP", 1500, 1500, 15, 15}) {}
    std::vector<std::string> loaded;  // the file names taken

private:
    void drawText(double, double, std::string_view) override {}
    void drawLine(double, double, double, double, Colour, LineShape) override {}
    void setPixel(double, double, Colour) override {}
    void clear() override {}
    void paintPicture(const Canvas&, CanvasRect, CanvasRect, std::int32_t) override {}
    bool loadPicture(const std::filesystem::path& file) override {
        loaded.push_back(file.filename().string());
        return true;
    }
    void newPage() override {}
    bool endDoc() override { return true; }
};

}  // namespace torvaline::testing
