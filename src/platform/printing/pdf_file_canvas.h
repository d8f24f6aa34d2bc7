// The PDF file form of the canvas, written by the program itself in twips: a page is the
// 11400 by 16550 surface centred on an A4 sheet (or a sheet of the surface's own size), one
// twip a unit of its drawing. Text is drawn in simple TrueType fonts of the very files the
// metrics read, each file embedded once a document and cut to the glyphs it drew, each byte
// of the Windows-1252 text a character of the font's encoding with the measured advance as
// its width, so a drawn text ends where it was measured to and reads back as the same text. Pens are 600 dots per inch,
// as a printer's.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

// A text as the canvas drew it: its page (1 the first), its top left and its width, in
// user units.
struct DrawnText {
    int page = 1;
    double x = 0, y = 0, width = 0;
    std::string text;
};

class PdfFileCanvas final : public Canvas {
public:
    // Opens the PDF file (the caller chose and checked the path); isOpen tells whether it
    // could be.
    PdfFileCanvas(FontMetrics& fonts, const std::filesystem::path& file, const std::string& title = {});
    // A document of sheets of that size, each sheet the whole surface.
    PdfFileCanvas(FontMetrics& fonts, const std::filesystem::path& file, double widthTwips, double heightTwips);
    // Finishes a document left open.
    ~PdfFileCanvas() override;

    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }
    // Where each text drawn is also kept, when set: the words of the pages as laid out.
    std::vector<DrawnText>* drawnTexts = nullptr;
    // Where the page's corner lies on the sheet, in twips.
    double pageOffsetX() const { return offsetX_; }
    double pageOffsetY() const { return offsetY_; }

private:
    struct UsedFont {
        const FontFace* face;
        int object;
        std::array<bool, 256> drawn{};  // the bytes drawn in it: the glyphs its subset keeps
    };

    void drawText(double x, double y, std::string_view text) override;
    void drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) override;
    void setPixel(double x, double y, Colour colour) override;
    void clear() override;
    void paintPicture(const Canvas& source, CanvasRect target, CanvasRect sourcePixels,
                      std::int32_t rasterOperation) override;
    void newPage() override;
    [[nodiscard]] bool endDoc() override;

    void open(const std::filesystem::path& file, double sheetWidthTwips, double sheetHeightTwips);
    void startPage();
    void finishPage();
    [[nodiscard]] bool finishDocument();
    void writeFonts();
    int newObject();
    void beginObject(int object);
    // A stream object of the data, packed where it packs.
    void writeStream(int object, const std::string& dictionary, const std::string& data);
    // A stream object of the bytes as they go into the file, packed or as they are.
    void writeStreamBody(int object, const std::string& dictionary, std::string_view body, bool packed);

    // The page's drawing: the device point of a user point, a filled box, the text object
    // and the colours, kept so that each is said only when it changes.
    double deviceX(double x) const { return offsetX_ + twipsX(x); }
    double deviceY(double y) const { return offsetY_ + twipsY(y); }
    void fillBox(double x, double y, double width, double height, Colour colour);
    void endText();
    void setFillColour(Colour colour);
    void setStrokeColour(Colour colour);
    int fontNumber(const FontFace& face);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
    std::string title_;
    double sheetWidthPoints_ = 0;
    double sheetHeightPoints_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;

    std::string out_;  // the file as far as it is written
    std::vector<std::size_t> offsets_;
    std::vector<int> pages_;
    std::vector<UsedFont> fonts_;
    std::vector<int> images_;

    std::string page_;
    bool inText_ = false;
    bool inLine_ = false;  // the text object's matrix is set: where the last text started
    double lineX_ = 0;
    double lineY_ = 0;
    double lineSlant_ = 0;
    int pageFont_ = -1;
    double pageFontSize_ = 0;
    Colour fillColour_ = -1;
    Colour strokeColour_ = -1;
};

}  // namespace torvaline
