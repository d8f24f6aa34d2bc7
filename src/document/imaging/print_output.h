// The output layer every printed page is drawn through: text, lines, boxes and pictures on
// the printer (target 0) or the current output device (target 2), page breaks and the end
// of the document. The PDF writer is a canvas of its own placed as the output device, so
// both routes draw on a canvas in the 11400 by 16550 logical page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

// Where a print run sends what the layer draws: the PDF writer or the paper job. Without a
// route the layer draws straight on the output device (a page painted outside a run).
class PrintRoute {
public:
    virtual ~PrintRoute() = default;
    // The PDF writer takes the drawing (PDF export on while the run prints).
    [[nodiscard]] virtual bool pdfRoute() = 0;
    // Called before anything is drawn on the target: starts a page that is due.
    virtual void beforeDrawing(int mode) = 0;
    virtual void newPage(int mode) = 0;
    [[nodiscard]] virtual bool endDocument(int mode) = 0;
    // The number of the page being drawn on.
    virtual int pageNumber(int mode) = 0;
    // Duplex with the back-of-sheet shift asked for.
    [[nodiscard]] virtual bool backOfSheetShift() = 0;
};

class PrintOutput {
public:
    explicit PrintOutput(Engine& engine, PrintRoute* route = nullptr) : engine_(engine), route_(route) {}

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
    // Starts a new page on the target; false when it has none (a caller that placed the
    // output has one, so the result may be passed by).
    bool NewPrintPage(int mode);
    // Ends the document on the target; false when the file or job could not be made.
    [[nodiscard]] bool EndPrintDocument(int mode);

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
    PrintRoute* route_ = nullptr;
};

}  // namespace torvaline
