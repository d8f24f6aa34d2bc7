// The overview report's bands: the section band and a band with a translated text.
#include "printing/pages/colour_bands.h"

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/page_state.h"
#include "questionnaire/presentation/strips/strip_colours.h"

namespace torvaline {

namespace {

// The band's colour: the edition's strip colour of RGB(red, green, blue), taken as the fore
// and fill colour, filled solid.
Colour bandColour(Engine& engine, int red, int green, int blue) {
    const Colour colour = GetStripColour(engine, Rgb(red, green, blue), false);
    Canvas& device = PrintDevice(engine);
    device.SetForeColor(colour);
    device.SetFillColor(colour);
    device.SetFillStyle(FillStyleSolid);
    return colour;
}

// The band's text at (x, y) in 8.25 points, then the questionnaire font size, bold off and
// the pen back at the left edge.
void bandText(Engine& engine, double x, double y, const std::string& text, bool plain) {
    Canvas& device = PrintDevice(engine);
    device.SetDrawWidth(1);
    device.SetFontSize(8.25);
    device.SetFontBold(!plain);
    device.SetFontItalic(false);
    device.SetForeColor(plain ? ColourBlack : ColourWhite);
    PrintAt(engine, x, y, text);
    device.SetForeColor(ColourBlack);
    device.SetFontBold(false);
    device.SetFontSize(engine.systemOptions().QuestionFontSize);
    device.SetCurrentX(0);
}

}  // namespace

void PrintColourHeadingBar(Engine& engine, double top, int red, int green, int blue, const std::string& text) {
    const Colour colour = bandColour(engine, red, green, blue);
    const double right = PrintDevice(engine).ScaleWidth() - 445;
    FillBox(engine, 440, top, right, top + 185, colour);
    FillCircle(engine, 445, top + 90, 90, colour);
    FillBox(engine, 390, top + 145, 435, top + 200, colour);
    FillBox(engine, 390, top + 185, 405, top + 210, colour);
    FillBox(engine, 345, top + 90, 390, top + 250, colour);
    bandText(engine, 480, top + 50, text, false);
}

void PrintColourBandWithText(Engine& engine, double top, int red, int green, int blue, const std::string& text) {
    const bool plain = PagesState(engine).PlainPrint;
    if (!plain) {
        const Colour colour = bandColour(engine, red, green, blue);
        const double right = PrintDevice(engine).ScaleWidth() - 345;
        FillBox(engine, 440, top + 230, right, top + 45, colour);
        FillCircle(engine, 445, top + 140, 100, colour);
        FillBox(engine, 390, top + 85, 435, top + 30, colour);
        FillBox(engine, 390, top + 30, 405, top + 20, colour);
        FillBox(engine, 345, top + 140, 390, top, colour);
    }
    bandText(engine, 480, top + 100, TranslateDocumentPhrase(engine, text), plain);
}

}  // namespace torvaline
