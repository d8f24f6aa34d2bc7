// Fonts and word-level format codes for the layout, the painters and start-up: the screen
// font check with its fallbacks, the document font when TrueType is off, the printer font
// size without needless changes, the printer's line adjustment and the format-code test.
#pragma once

#include <string>

namespace torvaline {

class Canvas;
class Engine;

class FontHelpers {
public:
    explicit FontHelpers(Engine& engine) : engine_(engine) {}

    // Sets the screen font on `PseudoForm1`; when it cannot be set, warns and falls back to
    // Arial, Times New Roman and Courier New in turn; ends the program when the last fails.
    void SelectAvailableFont();
    // The name itself while TrueType fonts are on, else "Courier".
    std::string ResolveDocumentFont(const std::string& fontName) const;
    // Applies `PendingFontName` and the size to the output device; the size is multiplied by
    // the preview's factor while the preview paints, and otherwise set only when it differs
    // from the remembered size or the whole points of the present one.
    void SetPrinterFontSize(double size);
    // The output device's height of "H" times `PrinterLineAdjustment`, kept as the line
    // adjustment.
    float MeasurePrinterLineHeight();

    std::string ScreenFontName = "Ms Sans Serif";
    int FontFailures = 0;
    int TrueTypeEnabled = 1;          // always on here: the font table is TrueType
    std::string PendingFontName;      // a font for the next SetPrinterFontSize, set by the view
    float PrinterFontSize = 0;        // the size last set on the printer
    float PrinterLineAdjustment = 0;  // 0.16 or 0, set at start-up
    float LineAdjustment = 0;         // the last MeasurePrinterLineHeight
    // The print preview's painting flag and font scale factor, set while it paints a page.
    bool PreviewPainting = false;
    double PreviewFontScale = 1;

private:
    Engine& engine_;
};

// Sets the object's font name; a name that cannot be set is ignored.
void TrySetFontName(Canvas& object, const std::string& fontName);

// 1 when the word-level format code stands at the start of the text (after a leading
// "<<"), at the end of a chain of other codes written before it (the code then becomes the
// chain's first), or after a blank; else 0. "ABDU" and "UPRIG" are codes of their own.
int HasFormatCode(const std::string& text, std::string& code);

// The screen-font check and the document font, for callers that hold the engine.
void SelectAvailableFont(Engine& engine);
std::string ResolveDocumentFont(Engine& engine, const std::string& fontName);

}  // namespace torvaline
