// Bar codes drawn by zint: the one drawing routine, the document's bar code and the label
// bar-code settings window's model. Kind 5 is Code 128, kind 19 Code 39.
#pragma once

#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// The bar-code kinds the program asks for, by the kind number it passes.
int BarcodeSymbology(int kind);

// Draws the bar code of `text` (before a ":" the text encoded, after it the text printed
// under the bars) at (x, y) pixels of 15 twips on the print output while printing, else on
// the document view's current page picture. height is the printed text's height, width
// the bars' height in twips, barWidth the narrow bar in thousandths.
void DrawBarcode(Engine& engine, int x, int y, int rotation, int& height, int width, int barWidth,
                 const std::string& text, int unused, int red, const std::string& fontName, int flag1, int flag2);

// A Code 128 symbol of `text` drawn by zint on the print output in the output device's own
// units: its left edge at x, its foot at `bottom`, the bars `barHeight` high and each module
// `module` wide. False, drawing nothing, when the text cannot be encoded.
[[nodiscard]] bool DrawCode128(Engine& engine, double x, double bottom, double barHeight, double module,
                               const std::string& text);

// The document's bar code, from the answers ANSYBCR, ANSYBCC, ANSYBCX, ANSYBCY and ANSYBCO
// (the service's settings in browser-hosted mode).
void PrintDocumentBarcode(Engine& engine);

// The label bar-code settings the label-print command and the window `wqbarcode` share.
struct LabelBarcodeSettings {
    std::string LabelBarcodeFont, LabelBarcodeHeight, LabelBarcodeX, LabelBarcodeY;
};

// The window `wqbarcode` ("Barcode data"): its boxes filled from the settings on load and
// copied back on OK.
class BarcodeWindowModel final : public ModalWindow {
public:
    explicit BarcodeWindowModel(LabelBarcodeSettings& settings) : settings_(settings) {}
    void Load();
    void Ok();
    // Closed without OK: the settings stay as they were.
    void closeBox() override { closed = true; }
    std::string bcfont, bcheight, bcx, bcy;
    bool closed = false;

private:
    LabelBarcodeSettings& settings_;
};

}  // namespace torvaline
