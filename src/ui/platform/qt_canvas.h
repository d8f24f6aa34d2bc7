// The Qt forms of the canvas share their drawing: QPainter on the form's device, text as
// glyph runs of the very font files the metrics read (unhinted, one glyph a byte, placed at
// the measured advances), so a drawn word ends where it was measured to.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class QtCanvas : public Canvas {
protected:
    QtCanvas(FontMetrics& fonts, CanvasDevice device) : Canvas(fonts, std::move(device)) {}

    // The painter for one drawing, and its end; null when the device is not open.
    virtual QPainter* beginDrawing() = 0;
    virtual void endDrawing() {}
    // Where the surface lies on the device: device pixels per twip and the corner.
    void setDeviceMapping(double pixelsPerTwipX, double pixelsPerTwipY, QPointF origin);
    QPointF devicePoint(double x, double y) const;
    double pixelsPerTwipX() const { return pixelsPerTwipX_; }
    double pixelsPerTwipY() const { return pixelsPerTwipY_; }

    void drawText(double x, double y, std::string_view text) override;
    void drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) override;
    void setPixel(double x, double y, Colour colour) override;
    void clear() override;
    void paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                      std::int32_t rasterOperation) override;

    // Whether consecutive texts of one font, colour and baseline may be held and drawn as
    // one glyph run (a device nothing is read back from); held text is drawn before any
    // other drawing, page or end of the document.
    virtual bool holdsText() const { return false; }
    void drawHeldText();

private:
    const QRawFont& rawFont(const FontFace& face, double pixelSize);

    // Texts held for one glyph run: positions and rules relative to the first text's
    // baseline point.
    struct HeldText {
        const QRawFont* font = nullptr;
        QColor colour;
        bool slanted = false;
        QPointF origin;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        std::vector<QRectF> rules;
    };

    double pixelsPerTwipX_ = 1;
    double pixelsPerTwipY_ = 1;
    QPointF origin_;
    // The faces at pixel sizes, loaded once for all the pages.
    std::map<std::pair<const FontFace*, double>, QRawFont> rawFonts_;
    HeldText held_;
};

// A canvas over a paged device (the PDF writer, the printer): one painter for the whole
// document, pages started by the device.
class QtDocumentCanvas : public QtCanvas {
public:
    ~QtDocumentCanvas() override = default;
    // Whether the document could be opened.
    bool isOpen() const { return painter_.isActive(); }

protected:
    QtDocumentCanvas(FontMetrics& fonts, CanvasDevice device) : QtCanvas(fonts, std::move(device)) {}
    void open(QPagedPaintDevice& device) { painter_.begin(&device); }
    // Ends a document left open; a form calls it before its device goes.
    void close() {
        drawHeldText();
        if (painter_.isActive()) painter_.end();
    }
    // Starts the device's next page.
    virtual void startPage() = 0;

private:
    QPainter* beginDrawing() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool holdsText() const override { return true; }
    void newPage() override {
        drawHeldText();
        if (painter_.isActive()) startPage();
    }
    bool endDoc() override {
        drawHeldText();
        return painter_.isActive() && painter_.end();
    }

    QPainter painter_;
};

// The face's file at a pixel size, through the font database where it holds that file.
QRawFont LoadRawFont(const FontFace& face, double pixelSize);
// A Windows colour (&H00BBGGRR) as Qt's.
QColor QtColour(Colour colour);
// The picture held by a canvas as an image; a null image when it holds none.
QImage PictureOf(const Canvas& canvas);

}  // namespace torvaline
