// A window centred on the main window inside the work area, a measuring canvas, and a bitmap
// file's pixel size from its header.
#include "app/windows/window_centring.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/engine.h"
#include "platform/printing/recording_canvas.h"

namespace torvaline {

// A window 7245 wide on a main window at 1000, 12000 wide, starts at 1000 + 4755 / 2 = 3377. With
// a work width of 10000 it would end at 10622, so it moves to 10000 - 7245 - 300 = 2455. A work
// size of 0 skips that check.
WindowPlace CentreOnMainWindow(Engine& engine, int width, int height) {
    const MainCommands& commands = engine.commands();
    const WindowPlace& main = commands.MainWindow;
    WindowPlace place{main.left + (main.width - width) / 2, main.top + (main.height - height) / 2, width, height};
    if (commands.ScreenWorkWidth > 0 && place.left + width > commands.ScreenWorkWidth)
        place.left = commands.ScreenWorkWidth - width - 300;
    if (commands.ScreenWorkHeight > 0 && place.top + height > commands.ScreenWorkHeight)
        place.top = commands.ScreenWorkHeight - height - 300;
    return place;
}

std::unique_ptr<RecordingCanvas> MeasuringCanvas(Engine& engine, double widthTwips, double heightTwips) {
    auto canvas =
        std::make_unique<RecordingCanvas>(engine.fonts(), CanvasDevice{"Measure", widthTwips, heightTwips, 15, 15});
    canvas->keepsNoCalls = true;
    return canvas;
}

bool ReadBitmapSize(const std::string& hostPath, PixelSize& size) {
    std::ifstream in(hostPath, std::ios::binary);
    std::array<unsigned char, 26> header{};
    // The size fields end at byte 26, so a shorter file is refused here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    if (header[0] != 'B' || header[1] != 'M') return false;
    // Joins four bytes, lowest first. The top byte is shifted as unsigned because it may reach the
    // sign bit.
    const auto number = [&](int at) {
        return static_cast<std::int32_t>(header[at] | (header[at + 1] << 8) | (header[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(header[at + 3]) << 24));
    };
    size.width = number(18);
    // A bitmap stored from the top row down has a negative height, and its size is the positive
    // value.
    size.height = number(22) < 0 ? -number(22) : number(22);
    return size.width > 0 && size.height > 0;
}

}  // namespace torvaline
