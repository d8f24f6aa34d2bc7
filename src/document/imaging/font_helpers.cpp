// The screen-font fallbacks are a fixed list walked by the failure counter; the format-code
// test walks back from the code through the chain of codes written directly before it.
#include "document/imaging/font_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

namespace {

constexpr int warningStyle = 48;

// The fonts tried after the screen font, each with the line its warning ends with; the
// last line is the one shown when even the last font fails.
struct Fallback {
    std::string_view font;
    std::string_view warning;
};
constexpr std::array<Fallback, 3> screenFontFallbacks = {{
    {"Arial", "Not found, switching to Arial"},
    {"Times New Roman", "Not found, switching to Times New Roman"},
    {"Courier New", "Not found, switching to Courier New"},
}};
constexpr std::string_view shutdownWarning = "Not found, System Shutting Down";

// Format codes that may stand, unparted, before the code asked about. "\xA2" is the cent
// sign that begins the size and style codes.
constexpr std::array<std::string_view, 14> chainCodes = {
    "\xA2"
    "AB",
    "\xA2"
    "SB",
    "\xA2"
    "AS",
    "\xA2"
    "SS",
    "\xA2"
    "AI",
    "\xA2"
    "SI",
    "\xA2"
    "ST",
    "RGT",
    "UDL",
    "ITL",
    "ABD",
    "BLD",
    "DBL",
    "CTR",
};
static_assert(std::ranges::all_of(chainCodes, [](std::string_view code) { return code.size() == 3; }));

}  // namespace

void FontHelpers::SelectAvailableFont() {
    for (;;) {
        if (engine_.surfaces().PseudoForm1().SetFontName(ScreenFontName)) return;
        ++FontFailures;
        const bool lastFailed = FontFailures > static_cast<int>(screenFontFallbacks.size());
        const std::string_view warning = lastFailed ? shutdownWarning : screenFontFallbacks[FontFailures - 1].warning;
        engine_.messages().ShowMessage("Error", "Font: " + ScreenFontName + "\r\n" + std::string(warning),
                                       warningStyle);
        if (lastFailed) {
            engine_.EndProgram();
            return;
        }
        ScreenFontName = std::string(screenFontFallbacks[FontFailures - 1].font);
    }
}

std::string FontHelpers::ResolveDocumentFont(const std::string& fontName) const {
    return TrueTypeEnabled == 1 ? fontName : std::string("Courier");
}

void FontHelpers::SetPrinterFontSize(double size) {
    Canvas& device = engine_.surfaces().OutputDevice();
    if (!PendingFontName.empty()) {
        TrySetFontName(device, PendingFontName);
        PendingFontName.clear();
    }
    if (PreviewPainting) {
        device.SetFontSize(size * PreviewFontScale);
        return;
    }
    const float wanted = static_cast<float>(size);
    if (wanted != PrinterFontSize || size != std::floor(device.FontSize())) {
        device.SetFontSize(size);
        PrinterFontSize = wanted;
    }
}

float FontHelpers::MeasurePrinterLineHeight() {
    LineAdjustment = static_cast<float>(engine_.surfaces().OutputDevice().TextHeight("H")) * PrinterLineAdjustment;
    return LineAdjustment;
}

void TrySetFontName(Canvas& object, const std::string& fontName) {
    if (!object.SetFontName(fontName)) return;
}

int HasFormatCode(const std::string& text, std::string& code) {
    // Most words hold no code at all.
    if (text.find(code) == std::string::npos) return 0;
    const std::string w = Left(text, 2) == "<<" ? Mid(text, 3) : text;
    int result = 0;
    for (;;) {
        result = InStr(w, code) == 1 ? 1 : 0;
        if ((code == "ABD" && Left(w, 4) == "ABDU") || (code == "UPR" && Left(w, 5) == "UPRIG")) result = 0;
        const int at = InStr(w, code);
        if (at <= 3) break;
        // Each step takes an earlier code, so the walk ends.
        const std::string before = Mid(w, at - 3, 3);
        if (std::ranges::find(chainCodes, before) == chainCodes.end()) break;
        code = before;
    }
    if (InStr(w, " " + code) > 0) result = 1;
    return result;
}

void SelectAvailableFont(Engine& engine) { engine.fontHelpers().SelectAvailableFont(); }

std::string ResolveDocumentFont(Engine& engine, const std::string& fontName) {
    return engine.fontHelpers().ResolveDocumentFont(fontName);
}

}  // namespace torvaline
