#include "printing/pages/colour_bands.h"

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/page_state.h"

namespace torvaline {

namespace {

void bandText(Engine& engine, double x, double y, const std::string& text, bool plain) {
    Canvas& device = PrintDevice(engine);
    device.SetFontSize(8.25);
    device.SetFontBold(!plain);
    device.SetForeColor(plain ? ColourBlack : ColourWhite);
    PrintAt(engine, x, y, text);
    device.SetForeColor(ColourBlack);
    device.SetFontBold(false);
    device.SetFontSize(engine.systemOptions().QuestionFontSize);
}

}  // namespace

void PrintColourHeadingBar(Engine& engine, double top, int red, int green, int blue, const std::string& text) {
    Canvas& device = PrintDevice(engine);
    const Colour colour = Rgb(red, green, blue);
    FillBox(engine, 440, top, device.ScaleWidth() - 445, top + 185, colour);
    FillCircle(engine, 445, top + 92.5, 92.5, colour);
    bandText(engine, 480, top + 50, text, false);
}

void PrintColourBandWithText(Engine& engine, double top, int red, int green, int blue, const std::string& text) {
    const bool plain = PagesState(engine).PlainPrint;
    if (!plain) {
        Canvas& device = PrintDevice(engine);
        const Colour colour = Rgb(red, green, blue);
        FillBox(engine, 440, top + 45, device.ScaleWidth() - 345, top + 230, colour);
        FillCircle(engine, 445, top + 137.5, 92.5, colour);
    }
    bandText(engine, 480, top + 100, TranslateDocumentPhrase(engine, text), plain);
}

}  // namespace torvaline
