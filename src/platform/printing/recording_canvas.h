// The canvas of tests and headless runs: draws nothing and keeps every call, with the
// font and pens it was made with, in user units. Pixels set with PSet are kept so that
// Point reads them back; any other pixel is the back colour.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

struct CanvasCall {
    enum class Kind { Text, Line, Box, FilledBox, Pixel, Picture, Clear, LoadPicture, Font, NewPage, EndDoc };
    Kind kind = Kind::Text;
    double x = 0, y = 0;    // the text's top left, a line's start, a picture's target corner
    double x2 = 0, y2 = 0;  // a line's end; a picture's target width and height
    std::string text;       // the text; a picture's source device; a loaded file
    FontSpec font;
    bool underline = false;
    bool strikethru = false;
    bool transparent = true;
    Colour colour = ColourBlack;
    int drawWidth = 1;
    int drawStyle = DrawStyleSolid;
    int fillStyle = FillStyleTransparent;
    CanvasRect source;  // a picture's source rectangle, in the source's pixels
    std::int32_t rasterOperation = 0;
    double scaleWidth = 0, scaleHeight = 0;  // the canvas's scale when the call was made
};

class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas(FontMetrics& fonts, CanvasDevice device) : Canvas(fonts, std::move(device)) {}
    ~RecordingCanvas() override {
        if (keepCalls) *keepCalls = calls;
    }

    std::vector<CanvasCall> calls;
    // The calls of one kind, in order.
    std::vector<CanvasCall> callsOf(CanvasCall::Kind kind) const;
    // The texts printed, in order.
    std::vector<std::string> texts() const;
    int pages() const { return pages_; }
    // A device that fails: every text drawn on page `failOnPage` (1 the first) throws,
    // `failures` times, as a printer that refuses a call.
    int failOnPage = 0;
    int failures = 0;
    // A picture box that is painted again from its calls: a Clear wipes all it had, so the
    // calls before it are dropped and the record does not grow with every redraw.
    bool clearForgetsCalls = false;
    // A surface that is only measured on keeps no calls: it is never painted from them, and
    // a long session sets its fonts countless times.
    bool keepsNoCalls = false;
    // Where the calls are left when the canvas goes (a document that ended).
    std::shared_ptr<std::vector<CanvasCall>> keepCalls;
    // Takes the size of a picture of that many pixels, as a picture box that loaded one.
    void setPictureSize(int widthPixels, int heightPixels) {
        resizeSurface(widthPixels * TwipsPerPixelX(), heightPixels * TwipsPerPixelY());
    }

private:
    void drawText(double x, double y, std::string_view text) override;
    void drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) override;
    void setPixel(double x, double y, Colour colour) override;
    Colour pixel(double x, double y) const override;
    void clear() override;
    void paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                      std::int32_t rasterOperation) override;
    [[nodiscard]] bool loadPicture(const std::filesystem::path& file) override;
    void newPage() override;
    [[nodiscard]] bool endDoc() override;
    void fontChanged() override;

    CanvasCall call(CanvasCall::Kind kind) const;
    void keep(CanvasCall made);
    // The device pixel under a point.
    std::pair<long, long> pixelAt(double x, double y) const;

    std::map<std::pair<long, long>, Colour> pixels_;
    int pages_ = 1;
};

}  // namespace torvaline
