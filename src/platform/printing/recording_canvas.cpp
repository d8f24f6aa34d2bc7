// The recording canvas: every drawing call kept with the font and pens of the moment, and the
// pixels set by PSet kept so that Point reads them back.
#include "platform/printing/recording_canvas.h"

#include <cmath>
#include <stdexcept>

namespace torvaline {

// Turns drawing calls into a list of records instead of output. Each drawing method takes a
// snapshot of the canvas's current state from call(), adds its own geometry or text, and hands the
// record to keep(), which drops it when keepsNoCalls is set. Pixels are also stored in pixels_ by
// device position, so they can be read back even when no calls are kept. The page count that
// newPage() advances decides when drawText() throws.
CanvasCall RecordingCanvas::call(CanvasCall::Kind kind) const {
    CanvasCall made;
    made.kind = kind;
    made.scaleWidth = ScaleWidth();
    made.scaleHeight = ScaleHeight();
    made.font = Font();
    made.underline = FontUnderline();
    made.strikethru = FontStrikethru();
    made.transparent = FontTransparent();
    made.colour = ForeColor();
    made.drawWidth = DrawWidth();
    made.drawStyle = DrawStyle();
    made.fillStyle = FillStyle();
    return made;
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> found;
    for (const CanvasCall& made : calls)
        if (made.kind == kind) found.push_back(made);
    return found;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> found;
    for (const CanvasCall& made : calls)
        if (made.kind == CanvasCall::Kind::Text) found.push_back(made.text);
    return found;
}

void RecordingCanvas::drawText(double x, double y, std::string_view text) {
    // The throw comes before the record is made, so a refused text leaves no trace in calls. With
    // failOnPage 2 and failures 1, the first text on page 2 throws and the next one is kept.
    if (failOnPage > 0 && failures > 0 && pages_ == failOnPage) {
        --failures;
        throw std::runtime_error("the printer refused the text");
    }
    CanvasCall made = call(CanvasCall::Kind::Text);
    made.x = x;
    made.y = y;
    made.text = std::string(text);
    keep(std::move(made));
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    const CanvasCall::Kind kind = shape == LineShape::Box         ? CanvasCall::Kind::Box
                                  : shape == LineShape::FilledBox ? CanvasCall::Kind::FilledBox
                                                                  : CanvasCall::Kind::Line;
    CanvasCall made = call(kind);
    made.x = x1;
    made.y = y1;
    made.x2 = x2;
    made.y2 = y2;
    // Replaces the ForeColor that call() filled in, since a line carries its own colour.
    made.colour = colour;
    keep(std::move(made));
}

std::pair<long, long> RecordingCanvas::pixelAt(double x, double y) const {
    // The floor picks the pixel and lround only converts it to a whole number. At 15 twips a
    // pixel, 29 twips falls in pixel 1 and -1 twips in pixel -1, not 0.
    return {std::lround(std::floor(twipsX(x) / TwipsPerPixelX())),
            std::lround(std::floor(twipsY(y) / TwipsPerPixelY()))};
}

void RecordingCanvas::setPixel(double x, double y, Colour colour) {
    CanvasCall made = call(CanvasCall::Kind::Pixel);
    made.x = x;
    made.y = y;
    made.colour = colour;
    keep(std::move(made));
    pixels_[pixelAt(x, y)] = colour;
}

Colour RecordingCanvas::pixel(double x, double y) const {
    const double xTwips = twipsX(x);
    const double yTwips = twipsY(y);
    // The right and bottom edges lie outside: on a surface 1500 twips wide, 1499 is read and 1500
    // gives -1.
    if (xTwips < 0 || yTwips < 0 || xTwips >= Width() || yTwips >= Height()) return -1;
    const auto found = pixels_.find(pixelAt(x, y));
    return found == pixels_.end() ? BackColor() : found->second;
}

void RecordingCanvas::clear() {
    // Dropping the old calls must come first, so that the Clear itself stays as the first record.
    if (clearForgetsCalls) calls.clear();
    keep(call(CanvasCall::Kind::Clear));
    pixels_.clear();
}

void RecordingCanvas::paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                                   std::int32_t rasterOperation) {
    CanvasCall made = call(CanvasCall::Kind::Picture);
    made.x = target.x;
    made.y = target.y;
    made.x2 = target.width;
    made.y2 = target.height;
    made.text = source.DeviceName();
    made.source = sourcePixels;
    made.rasterOperation = rasterOperation;
    keep(std::move(made));
}

bool RecordingCanvas::loadPicture(const std::filesystem::path& file) {
    CanvasCall made = call(CanvasCall::Kind::LoadPicture);
    made.text = file.string();
    keep(std::move(made));
    return false;
}

void RecordingCanvas::newPage() {
    keep(call(CanvasCall::Kind::NewPage));
    ++pages_;
}

bool RecordingCanvas::endDoc() {
    keep(call(CanvasCall::Kind::EndDoc));
    return true;
}

void RecordingCanvas::fontChanged() { keep(call(CanvasCall::Kind::Font)); }

void RecordingCanvas::keep(CanvasCall made) {
    if (!keepsNoCalls) calls.push_back(std::move(made));
}

}  // namespace torvaline
