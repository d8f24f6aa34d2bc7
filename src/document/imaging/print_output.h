// The output layer every printed page is drawn through: text, lines, boxes and pictures on
// the printer (target 0) or the current output device (target 2), page breaks and the end
// of the document. The PDF writer is a canvas of its own placed as the output device, so
// both routes draw on a canvas in the 11400 by 16550 logical page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace torvaline {

class Engine;

class PrintOutput {
public:
    explicit PrintOutput(Engine& engine) : engine_(engine) {}

    // The surface of a target: the printer and the output device are the output device of
    // the print run; any other target is null and draws nothing.
    Canvas* Target(int mode);

    // Prints the text at the target's position; stayOnLine keeps the position after it.
    void PrintTextOut(int mode, std::string_view text, bool stayOnLine);
    // A line, a box ("b") or a filled box ("bf"), the style in any case; any other style
    // draws nothing. The fore colour is black again afterwards.
    void PrintLineOut(int mode, double x1, double y1, double x2, double y2, Colour colour, std::string_view style);
    // Paints the source rectangle of the picture into the target rectangle. The picture
    // path and scale are what the PDF writer of old took; the canvas needs only the picture.
    void PaintPrinterPicture(int mode, const Canvas& picture, double x, double y, double width, double height,
                             double sourceX, double sourceY, double sourceWidth, double sourceHeight,
                             std::int32_t rasterOperation, const std::string& picturePath = {}, double scale = 1,
                             int keepCoordinates = 0);
    void SetPrinterTransparent();
    // Starts a new page on the target; false when it has none.
    bool NewPrintPage(int mode);
    // Ends the document on the target; false when the file or job could not be made.
    bool EndPrintDocument(int mode);

    bool PdfPageHasContent = false;
    bool BinWarningShown = false;
    bool PdfExportActive = false;
    int PrintingActive = 0;
    bool PrintTrace = false;
    bool UnderlineByHand = false;

private:
    struct TextExtent {
        double x = 0, y = 0, width = 0, underlineHeight = 0;
        bool underline = false;
    };
    TextExtent rememberTextExtent(Canvas& surface, std::string_view text) const;
    void drawManualUnderline(Canvas& surface, const TextExtent& extent) const;

    Engine& engine_;
};

}  // namespace torvaline
