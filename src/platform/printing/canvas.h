// The one drawing surface: what the program draws on a printer, in a PDF, in a page picture
// of the document view or on the questionnaire's pictures. It keeps the printer object's
// state and rules (a user scale over the surface, the font, the current position with the
// print rules, the pens) and hands each drawing to its form as one primitive in user
// units. Text is measured from the font files (FontMetrics), never by a device, so every
// form measures alike.
//
// Forms: RecordingCanvas (platform/printing/recording_canvas.h; keeps every call, for tests and
// headless runs), PdfFileCanvas (platform/printing/pdf_file_canvas.h; the PDF files) and the
// Qt forms in ui/platform/ (printer, page picture, and the Qt PDF writer).
//
// Coordinates are in user units of the current scale; sizes of fonts in points; DrawWidth
// in device pixels, a pixel being TwipsPerPixelX twips wide. Colours are Windows colour
// values, &H00BBGGRR.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/font_metrics.h"

namespace torvaline {

using Colour = std::int32_t;
constexpr Colour Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr Colour ColourBlack = 0;
constexpr Colour ColourWhite = 0xFFFFFF;

enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };

// DrawStyle values: solid, dash, dot, dash-dot, dash-dot-dot, no pen, inside solid.
constexpr int DrawStyleSolid = 0;
constexpr int DrawStyleDash = 1;
constexpr int DrawStyleInvisible = 5;
constexpr int DrawStyleInsideSolid = 6;
// DrawMode: copy pen, the mode every drawing of the program uses.
constexpr int DrawModeCopyPen = 13;
// FillStyle: solid, transparent (boxes drawn as frames).
constexpr int FillStyleSolid = 0;
constexpr int FillStyleTransparent = 1;
// The raster operation of a plain copy.
constexpr std::int32_t RasterSourceCopy = 13369376;

// What Line draws between its two points: a line, a frame ("B") or a filled box ("BF").
enum class LineShape { Line, Box, FilledBox };

struct CanvasRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// A picture's pixels as 0xAARRGGBB, row by row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The device under a canvas, as its form describes it.
struct CanvasDevice {
    std::string name;           // the printer queue, "PDF", or the picture's name
    double widthTwips = 11400;  // the drawing surface
    double heightTwips = 16550;
    double twipsPerPixelX = 2.4;  // the device pixel that DrawWidth, PSet and pixel scales use
    double twipsPerPixelY = 2.4;
};

class Canvas {
public:
    Canvas(FontMetrics& fonts, CanvasDevice device);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The device.
    const std::string& DeviceName() const { return device_.name; }
    double TwipsPerPixelX() const { return device_.twipsPerPixelX; }
    double TwipsPerPixelY() const { return device_.twipsPerPixelY; }
    // The device's resolution in dots per inch.
    int PrintQuality() const;
    // The surface's size in twips (a picture's Width and Height).
    double Width() const { return device_.widthTwips; }
    double Height() const { return device_.heightTwips; }
    // The fonts that can be set.
    std::vector<std::string> Fonts() const { return fonts_.FontNames(); }

    // The user scale. Twips and Pixels fit the scale to the surface; setting a width or
    // height makes the mode User. A zero width or height is refused.
    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode);
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    void SetScaleWidth(double width);
    void SetScaleHeight(double height);
    struct ScaleSettings {
        ScaleMode mode = ScaleMode::Twips;
        double width = 0, height = 0;
    };
    ScaleSettings SaveScale() const { return {scaleMode_, scaleWidth_, scaleHeight_}; }
    void RestoreScale(const ScaleSettings& settings);

    // The font. A name the font table cannot set is refused (false) and the font stays.
    [[nodiscard]] bool SetFontName(std::string_view name);
    const std::string& FontName() const { return font_.name; }
    // A size of zero or less, or above 2048 points, is refused.
    void SetFontSize(double points);
    double FontSize() const { return font_.size; }
    void SetFontBold(bool on);
    [[nodiscard]] bool FontBold() const { return font_.bold; }
    void SetFontItalic(bool on);
    [[nodiscard]] bool FontItalic() const { return font_.italic; }
    void SetFontUnderline(bool on);
    [[nodiscard]] bool FontUnderline() const { return underline_; }
    void SetFontStrikethru(bool on);
    [[nodiscard]] bool FontStrikethru() const { return strikethru_; }
    // Transparent text leaves what is under it; opaque text fills its box with BackColor.
    void SetFontTransparent(bool on) { transparent_ = on; }
    [[nodiscard]] bool FontTransparent() const { return transparent_; }
    const FontSpec& Font() const { return font_; }
    // The face of the present font, or null when none can be set.
    const FontFace* Face() const;

    // Text metrics in user units: the widest line's width; the height of its lines (CR LF
    // pairs part them); an empty text is one line high.
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // The print position, in user units: where the next text's top left goes.
    double CurrentX() const;
    double CurrentY() const;
    void SetCurrentX(double x);
    void SetCurrentY(double y);
    // Prints the text with its top at CurrentY. With sameLine the position stays after the
    // text; otherwise it moves to the start of the next line. A CR LF inside the text
    // moves to the start of the next line too.
    void Print(std::string_view text, bool sameLine = false);

    // Pens and colours.
    Colour ForeColor() const { return foreColor_; }
    void SetForeColor(Colour colour) { foreColor_ = colour; }
    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour colour) { backColor_ = colour; }
    Colour FillColor() const { return fillColor_; }
    void SetFillColor(Colour colour) { fillColor_ = colour; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int style) { drawStyle_ = style; }
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode) { drawMode_ = mode; }
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style) { fillStyle_ = style; }

    // Draws from (x1, y1) to (x2, y2) in the colour with the pen; the position moves to the
    // end point.
    void Line(double x1, double y1, double x2, double y2, Colour colour, LineShape shape = LineShape::Line);
    // One device pixel in the colour; the position moves there.
    void PSet(double x, double y, Colour colour);
    // The colour of the pixel under (x, y); -1 outside the surface or on a device that
    // cannot be read back.
    Colour Point(double x, double y) const;
    // Fills the surface with BackColor and puts the position at (0, 0).
    void Cls();

    // Paints the part of source's picture from `sourcePixels` (in the source's pixels)
    // scaled into `target` (in user units). Only the plain copy is drawn.
    void PaintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                      std::int32_t rasterOperation = RasterSourceCopy);
    // Loads a picture file the caller has checked into a picture canvas, which takes its
    // size; false when it cannot be read or the canvas holds no picture.
    [[nodiscard]] bool LoadPicture(const std::filesystem::path& file);
    // The canvas's picture as pixels; nothing for a canvas that holds none.
    [[nodiscard]] virtual std::optional<PixelImage> Pixels() const { return std::nullopt; }

    // Ends the page and starts the next; the position goes to (0, 0).
    void NewPage();
    // Ends the document (the PDF file or the print job); false when it could not be made.
    [[nodiscard]] bool EndDoc();

    // Conversions between user units and twips of the surface.
    double twipsX(double userX) const { return userX * device_.widthTwips / scaleWidth_; }
    double twipsY(double userY) const { return userY * device_.heightTwips / scaleHeight_; }
    double userX(double twips) const { return twips * scaleWidth_ / device_.widthTwips; }
    double userY(double twips) const { return twips * scaleHeight_ / device_.heightTwips; }

protected:
    // A form may resize its surface (a picture taking a loaded file's size); the scale
    // follows as after SetScaleMode.
    void resizeSurface(double widthTwips, double heightTwips);
    FontMetrics& fontMetrics() const { return fonts_; }

    // The primitives of a form, in user units. drawText gets one line of text with its top
    // at y in the present font; the others read the pens from the canvas.
    virtual void drawText(double x, double y, std::string_view text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) = 0;
    virtual void setPixel(double x, double y, Colour colour) = 0;
    virtual Colour pixel(double /*x*/, double /*y*/) const { return -1; }
    virtual void clear() = 0;
    virtual void paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                              std::int32_t rasterOperation) = 0;
    [[nodiscard]] virtual bool loadPicture(const std::filesystem::path& /*file*/) { return false; }
    virtual void newPage() = 0;
    [[nodiscard]] virtual bool endDoc() = 0;
    // Told after every change of the font.
    virtual void fontChanged() {}

private:
    void fitScale();

    FontMetrics& fonts_;
    CanvasDevice device_;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    double scaleWidth_ = 0;
    double scaleHeight_ = 0;
    FontSpec font_;
    // The present font's face, looked up on first use after a change of the font.
    mutable const FontFace* face_ = nullptr;
    mutable bool faceKnown_ = false;
    bool underline_ = false;
    bool strikethru_ = false;
    bool transparent_ = true;
    double xTwips_ = 0;  // the position, kept in twips so that a change of scale keeps it
    double yTwips_ = 0;
    Colour foreColor_ = ColourBlack;
    Colour backColor_ = ColourWhite;
    Colour fillColor_ = ColourBlack;
    int drawWidth_ = 1;
    int drawStyle_ = DrawStyleSolid;
    int drawMode_ = DrawModeCopyPen;
    int fillStyle_ = FillStyleTransparent;
};

}  // namespace torvaline
