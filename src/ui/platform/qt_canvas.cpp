// The Qt canvases' drawing: the device mapping, text drawn as glyph runs of the metrics' own
// font files at the measured advances, lines, pixels and pictures.
#include "ui/platform/qt_canvas.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPen>
#include <QtEndian>

#include <cmath>
#include <functional>

#include "ui/platform/page_picture_canvas.h"

namespace torvaline {

namespace {

// Drawing calls arrive in the canvas's coordinates, go through devicePoint to device pixels and
// are painted within a Drawing, which pairs beginDrawing with endDrawing. Text takes a longer way:
// drawText gathers glyphs in held_, and drawHeldText paints them as one run, at once or, on a
// device that holds text, when something else must be drawn or the run can no longer grow. The
// other drawing methods therefore call drawHeldText first, which keeps the painting in the order
// of the calls.
constexpr double twipsPerPoint = 20;
// The slant of an italic drawn from an upright file.
constexpr double syntheticSlant = -0.2;

// Ends the drawing when it goes out of scope.
class Drawing {
public:
    Drawing(QPainter* painter, std::function<void()> end) : painter_(painter), end_(std::move(end)) {}
    ~Drawing() {
        // With no painter nothing was begun, so there is nothing to end. Copying is forbidden
        // because each copy would end the same drawing again.
        if (painter_) end_();
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    QPainter* operator->() const { return painter_; }
    explicit operator bool() const { return painter_ != nullptr; }

private:
    QPainter* painter_;
    std::function<void()> end_;
};

Qt::PenStyle penStyleOf(int drawStyle) {
    switch (drawStyle) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case DrawStyleInvisible: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

// The face through the font database by its family and style, when the database's pick is
// that very file (its checksum tells); an invalid font otherwise.
QRawFont rawFontThroughDatabase(const QString& family, const FontFace& face) {
    QFont font(family);
    font.setStyleName(QString::fromStdString(face.style));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // This size serves only for the lookup; LoadRawFont sets the wanted one on the result.
    font.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    // The checksum is the big-endian number in bytes 8 to 11 of the head table, so a shorter
    // table, or the empty one of an invalid font, cannot match.
    const bool sameFile = head.size() >= 12 && qFromBigEndian<quint32>(head.constData() + 8) == face.headChecksum;
    return raw.isValid() && sameFile ? raw : QRawFont();
}

}  // namespace

QColor QtColour(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QImage PictureOf(const Canvas& canvas) {
    if (const auto* picture = dynamic_cast<const PagePictureCanvas*>(&canvas)) return picture->image();
    const std::optional<PixelImage> pixels = canvas.Pixels();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    for (int row = 0; row < pixels->height; ++row)
        for (int column = 0; column < pixels->width; ++column)
            image.setPixel(column, row, pixels->argb[static_cast<std::size_t>(row) * pixels->width + column]);
    return image;
}

void QtCanvas::setDeviceMapping(double pixelsPerTwipX, double pixelsPerTwipY, QPointF origin) {
    pixelsPerTwipX_ = pixelsPerTwipX;
    pixelsPerTwipY_ = pixelsPerTwipY;
    origin_ = origin;
}

QPointF QtCanvas::devicePoint(double x, double y) const {
    return {origin_.x() + twipsX(x) * pixelsPerTwipX_, origin_.y() + twipsY(y) * pixelsPerTwipY_};
}

const QRawFont& QtCanvas::rawFont(const FontFace& face, double pixelSize) {
    // The key is the face's address and the exact size, so a face must stay at its address while
    // the canvas uses it. Map entries do not move when others are added, which lets held_ keep a
    // pointer to a font and compare it to tell both face and size.
    const auto key = std::make_pair(&face, pixelSize);
    auto found = rawFonts_.find(key);
    if (found == rawFonts_.end()) found = rawFonts_.emplace(key, LoadRawFont(face, pixelSize)).first;
    return found->second;
}

QRawFont LoadRawFont(const FontFace& face, double pixelSize) {
    // A font loaded from its data can only be drawn as outlines in a PDF; one found through
    // the font database is embedded as text. The metrics found the file through fontconfig,
    // so the database mostly knows it already; only when its pick is another file is the
    // file added as an application font (a costly read of the whole file) and asked again.
    static std::map<std::string, QString> familyOfFile;
    const std::string file = face.file.string();
    QRawFont raw;
    if (const auto known = familyOfFile.find(file); known != familyOfFile.end()) {
        raw = rawFontThroughDatabase(known->second, face);
    } else {
        raw = rawFontThroughDatabase(QString::fromStdString(face.family), face);
        if (raw.isValid()) {
            familyOfFile[file] = QString::fromStdString(face.family);
        } else {
            const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            // If the file could not be added, the face's own family name is remembered instead, so
            // that later calls do not try to add the file again.
            familyOfFile[file] = families.isEmpty() ? QString::fromStdString(face.family) : families.front();
            raw = rawFontThroughDatabase(familyOfFile[file], face);
        }
    }
    if (!raw.isValid()) return QRawFont(QString::fromStdString(file), pixelSize, QFont::PreferNoHinting);
    raw.setPixelSize(pixelSize);
    return raw;
}

void QtCanvas::drawText(double x, double y, std::string_view text) {
    const FontFace* face = Face();
    if (!face) return;
    const double sizeTwips = FontSize() * twipsPerPoint;
    // The glyph size follows the vertical scale, while the advances below use the horizontal one.
    // Where the two differ, the spacing is stretched but the glyph shapes are not.
    const QRawFont& font = rawFont(*face, sizeTwips * pixelsPerTwipY_);
    if (!font.isValid()) return;

    // At 10 points the size is 200 twips; with 2048 units per em and one pixel per twip, an
    // advance of 1024 units is 100 pixels.
    const double pixelsPerUnitX = sizeTwips * pixelsPerTwipX_ / face->unitsPerEm;
    const double pixelsPerUnitY = sizeTwips * pixelsPerTwipY_ / face->unitsPerEm;
    const QPointF topLeft = devicePoint(x, y);
    // The caller's y is the top of the text, but glyphs are placed from the baseline, which lies
    // the ascent below it.
    const QPointF baseline(topLeft.x(), topLeft.y() + face->winAscent * pixelsPerUnitY);
    const QColor colour = QtColour(ForeColor());
    // Opaque text fills its box first, so it is drawn at once and in order.
    const bool hold = holdsText() && FontTransparent();
    // One run has one font, colour, slant and baseline, so a change in any of them paints what is
    // held before this text is added. The text's x is not compared, since each glyph carries its
    // own position.
    if (!hold || held_.font != &font || held_.colour != colour || held_.slanted != face->slanted ||
        held_.origin.y() != baseline.y())
        drawHeldText();
    if (held_.glyphs.isEmpty() && held_.rules.empty()) {
        held_.font = &font;
        held_.colour = colour;
        held_.slanted = face->slanted;
        held_.origin = baseline;
    }
    // Positions count from the first held text: with the origin at 1000, a text at 1500 starts at
    // 500.
    const double start = baseline.x() - held_.origin.x();
    double advance = 0;
    for (const char c : text) {
        // Bytes above 127 would be negative where char is signed and would index before the
        // tables.
        const auto byte = static_cast<unsigned char>(c);
        held_.glyphs.push_back(face->glyphs[byte]);
        held_.positions.push_back({start + advance, 0});
        advance += face->advances[byte] * pixelsPerUnitX;
    }
    if (FontUnderline())
        held_.rules.emplace_back(start, face->underlinePosition * pixelsPerUnitY, advance,
                                 std::max(face->underlineThickness * pixelsPerUnitY, 1.0));
    // Device y grows downwards, so the strikeout position, measured up from the baseline, is
    // negated. Both rules are at least one pixel thick, or they could vanish at small sizes.
    if (FontStrikethru())
        held_.rules.emplace_back(start, -face->strikeoutPosition * pixelsPerUnitY, advance,
                                 std::max(face->strikeoutThickness * pixelsPerUnitY, 1.0));
    if (!FontTransparent()) {
        // The background goes down before the glyphs, and this painter is ended by its scope
        // before drawHeldText begins its own.
        const Drawing painter(beginDrawing(), [this] { endDrawing(); });
        if (painter)
            painter->fillRect(
                QRectF(topLeft.x(), topLeft.y(), advance, (face->winAscent + face->winDescent) * pixelsPerUnitY),
                QtColour(BackColor()));
    }
    if (!hold) drawHeldText();
}

void QtCanvas::drawHeldText() {
    if (held_.glyphs.isEmpty() && held_.rules.empty()) return;
    {
        const Drawing painter(beginDrawing(), [this] { endDrawing(); });
        if (painter) {
            painter->save();
            // The origin moves to the baseline before the shear, so the baseline stays in place
            // and a point 100 pixels above it shifts 20 to the right. The rules are drawn under
            // the same transform.
            painter->translate(held_.origin);
            if (held_.slanted) painter->shear(syntheticSlant, 0);
            QGlyphRun run;
            run.setRawFont(*held_.font);
            run.setGlyphIndexes(held_.glyphs);
            run.setPositions(held_.positions);
            painter->setPen(held_.colour);
            painter->drawGlyphRun(QPointF(0, 0), run);
            for (const QRectF& rule : held_.rules) painter->fillRect(rule, held_.colour);
            painter->restore();
        }
    }
    // Emptied in place, so that the next run reuses the lists.
    held_.font = nullptr;
    held_.glyphs.clear();
    held_.positions.clear();
    held_.rules.clear();
}

void QtCanvas::drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    drawHeldText();
    const Drawing painter(beginDrawing(), [this] { endDrawing(); });
    if (!painter) return;
    const QPointF from = devicePoint(x1, y1);
    const QPointF to = devicePoint(x2, y2);
    // The width is in the pixels the canvas reports, not the device's. On the PDF, width 1 is 1440
    // / 600 = 2.4 twips and so 2.4 device pixels; on a picture box it is 15 / 15 = 1.
    const double penWidth = DrawWidth() * TwipsPerPixelX() * pixelsPerTwipX_;
    QPen pen(QtColour(colour));
    pen.setWidthF(penWidth);
    pen.setStyle(penStyleOf(DrawStyle()));
    painter->save();
    switch (shape) {
        case LineShape::Line:
            painter->setPen(pen);
            painter->drawLine(from, to);
            break;
        case LineShape::FilledBox: painter->fillRect(QRectF(from, to).normalized(), QtColour(colour)); break;
        case LineShape::Box: {
            QRectF box = QRectF(from, to).normalized();
            // The pen straddles the rectangle's edge, so the box shrinks by half its width: with a
            // pen of 4, a box from 0 to 100 is drawn from 2 to 98 and its outer edge stays at 0
            // and 100.
            if (DrawStyle() == DrawStyleInsideSolid)
                box.adjust(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(FillStyle() == FillStyleSolid ? QBrush(QtColour(FillColor())) : QBrush(Qt::NoBrush));
            painter->drawRect(box);
            break;
        }
    }
    painter->restore();
}

void QtCanvas::setPixel(double x, double y, Colour colour) {
    drawHeldText();
    const Drawing painter(beginDrawing(), [this] { endDrawing(); });
    if (!painter) return;
    const QPointF at = devicePoint(x, y);
    // A pixel is one of the canvas's reported pixels, so on the PDF it is a square of 2.4 device
    // pixels.
    painter->fillRect(QRectF(at.x(), at.y(), TwipsPerPixelX() * pixelsPerTwipX_, TwipsPerPixelY() * pixelsPerTwipY_),
                      QtColour(colour));
}

void QtCanvas::clear() {
    drawHeldText();
    const Drawing painter(beginDrawing(), [this] { endDrawing(); });
    if (!painter) return;
    // Only the surface is filled, from its corner on the device; the margin around a centred page
    // keeps its content.
    painter->fillRect(QRectF(origin_, QSizeF(Width() * pixelsPerTwipX_, Height() * pixelsPerTwipY_)),
                      QtColour(BackColor()));
}

void QtCanvas::paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                            std::int32_t /*rasterOperation*/) {
    drawHeldText();
    const QImage picture = PictureOf(source);
    if (picture.isNull()) return;
    const Drawing painter(beginDrawing(), [this] { endDrawing(); });
    if (!painter) return;
    const QPointF corner = devicePoint(target.x, target.y);
    // Both corners are mapped, so the target follows the canvas's scale and the picture is
    // stretched to fit, whereas the source rectangle is already in picture pixels.
    const QPointF far = devicePoint(target.x + target.width, target.y + target.height);
    painter->drawImage(QRectF(corner, far), picture,
                       QRectF(sourcePixels.x, sourcePixels.y, sourcePixels.width, sourcePixels.height));
}

}  // namespace torvaline
