// The state and rules every canvas shares. A text is cut at its CR LF pairs; each line is
// drawn with its top at the position and measured from the font files. The position is kept
// in twips, so that switching a surface to pixels and back leaves it in place.
#include "platform/printing/canvas.h"

#include <algorithm>
#include <cmath>

namespace torvaline {

namespace {

constexpr std::string_view lineBreak = "\r\n";
constexpr double largestFontSize = 2048;

// Calls `each` with every line of a text, the lines parted by CR LF pairs.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
    // Most texts are a word or two with no CR in them at all.
    if (text.size() < 32 && std::ranges::find(text, '\r') == text.end()) {
        each(text);
        return;
    }
    for (;;) {
        const std::size_t end = text.find(lineBreak);
        if (end == std::string_view::npos) break;
        each(text.substr(0, end));
        text.remove_prefix(end + lineBreak.size());
    }
    each(text);
}

}  // namespace

Canvas::Canvas(FontMetrics& fonts, CanvasDevice device) : fonts_(fonts), device_(std::move(device)) { fitScale(); }

const FontFace* Canvas::Face() const {
    if (!faceKnown_) {
        face_ = fonts_.Face(font_);
        faceKnown_ = true;
    }
    return face_;
}

Canvas::~Canvas() = default;

int Canvas::PrintQuality() const { return static_cast<int>(std::lround(1440.0 / device_.twipsPerPixelX)); }

void Canvas::fitScale() {
    switch (scaleMode_) {
        case ScaleMode::Twips:
            scaleWidth_ = device_.widthTwips;
            scaleHeight_ = device_.heightTwips;
            break;
        case ScaleMode::Pixels:
            scaleWidth_ = device_.widthTwips / device_.twipsPerPixelX;
            scaleHeight_ = device_.heightTwips / device_.twipsPerPixelY;
            break;
        case ScaleMode::User: break;
    }
    // A surface without size keeps a scale of one so that conversions stay finite.
    if (scaleWidth_ == 0) scaleWidth_ = 1;
    if (scaleHeight_ == 0) scaleHeight_ = 1;
}

void Canvas::resizeSurface(double widthTwips, double heightTwips) {
    device_.widthTwips = widthTwips;
    device_.heightTwips = heightTwips;
    if (scaleMode_ == ScaleMode::User) scaleMode_ = ScaleMode::Twips;
    fitScale();
}

void Canvas::SetScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    fitScale();
}

void Canvas::SetScaleWidth(double width) {
    if (width == 0) return;
    scaleWidth_ = width;
    scaleMode_ = ScaleMode::User;
}

void Canvas::SetScaleHeight(double height) {
    if (height == 0) return;
    scaleHeight_ = height;
    scaleMode_ = ScaleMode::User;
}

void Canvas::RestoreScale(const ScaleSettings& settings) {
    SetScaleMode(settings.mode);
    if (settings.mode != ScaleMode::User) return;
    SetScaleWidth(settings.width);
    SetScaleHeight(settings.height);
}

bool Canvas::SetFontName(std::string_view name) {
    std::string canonical = fonts_.CanonicalName(name);
    if (canonical.empty()) return false;
    // The face looked up last stays while the font is the same.
    if (canonical != font_.name) faceKnown_ = false;
    font_.name = std::move(canonical);
    fontChanged();
    return true;
}

void Canvas::SetFontSize(double points) {
    if (!(points > 0 && points <= largestFontSize)) return;
    font_.size = points;
    fontChanged();
}

void Canvas::SetFontBold(bool on) {
    if (font_.bold != on) faceKnown_ = false;
    font_.bold = on;
    fontChanged();
}

void Canvas::SetFontItalic(bool on) {
    if (font_.italic != on) faceKnown_ = false;
    font_.italic = on;
    fontChanged();
}

void Canvas::SetFontUnderline(bool on) {
    underline_ = on;
    fontChanged();
}

void Canvas::SetFontStrikethru(bool on) {
    strikethru_ = on;
    fontChanged();
}

double Canvas::TextWidth(std::string_view text) const {
    const FontFace* face = Face();
    if (!face) return 0;
    double widest = 0;
    forEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, FontMetrics::TextWidth(*face, font_.size, line));
    });
    return userX(widest);
}

double Canvas::TextHeight(std::string_view text) const {
    const FontFace* face = Face();
    if (!face) return 0;
    double lines = 0;
    forEachLine(text, [&](std::string_view) { ++lines; });
    return userY(lines * FontMetrics::LineHeight(*face, font_.size));
}

double Canvas::CurrentX() const { return userX(xTwips_); }
double Canvas::CurrentY() const { return userY(yTwips_); }
void Canvas::SetCurrentX(double x) { xTwips_ = twipsX(x); }
void Canvas::SetCurrentY(double y) { yTwips_ = twipsY(y); }

void Canvas::Print(std::string_view text, bool sameLine) {
    const FontFace* face = Face();
    const double lineTwips = face ? FontMetrics::LineHeight(*face, font_.size) : 0;
    bool first = true;
    forEachLine(text, [&](std::string_view line) {
        if (!first) {
            xTwips_ = 0;
            yTwips_ += lineTwips;
        }
        first = false;
        if (!face) return;
        if (!line.empty()) drawText(CurrentX(), CurrentY(), line);
        xTwips_ += FontMetrics::TextWidth(*face, font_.size, line);
    });
    if (sameLine) return;
    xTwips_ = 0;
    yTwips_ += lineTwips;
}

void Canvas::Line(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    drawLine(x1, y1, x2, y2, colour, shape);
    SetCurrentX(x2);
    SetCurrentY(y2);
}

void Canvas::PSet(double x, double y, Colour colour) {
    setPixel(x, y, colour);
    SetCurrentX(x);
    SetCurrentY(y);
}

Colour Canvas::Point(double x, double y) const { return pixel(x, y); }

void Canvas::Cls() {
    clear();
    xTwips_ = 0;
    yTwips_ = 0;
}

void Canvas::PaintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                          std::int32_t rasterOperation) {
    paintPicture(source, target, sourcePixels, rasterOperation);
}

bool Canvas::LoadPicture(const std::filesystem::path& file) { return loadPicture(file); }

void Canvas::NewPage() {
    newPage();
    xTwips_ = 0;
    yTwips_ = 0;
}

bool Canvas::EndDoc() {
    const bool made = endDoc();
    xTwips_ = 0;
    yTwips_ = 0;
    return made;
}

}  // namespace torvaline
