// Where the main window's smaller windows stand: centred on the main window, kept inside
// the screen's work area less 300 twips, and measuring their texts as their labels would.
#pragma once

#include <memory>
#include <string>

#include "foundation/system/main_commands.h"

namespace torvaline {

class Engine;
class RecordingCanvas;

// The place of a window of that size centred on the main window; its right and bottom
// edges kept within the work area less 300 twips.
WindowPlace CentreOnMainWindow(Engine& engine, int width, int height);

// A canvas that only measures, in twips, with the engine's fonts.
std::unique_ptr<RecordingCanvas> MeasuringCanvas(Engine& engine, double widthTwips = 11400, double heightTwips = 16550);

// The pixel size of a Windows bitmap file from its header; nothing for any other file.
struct PixelSize {
    int width = 0, height = 0;
};
[[nodiscard]] bool ReadBitmapSize(const std::string& hostPath, PixelSize& size);

}  // namespace torvaline
