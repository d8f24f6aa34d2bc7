// The ticks and rules drawn on the view or the printer, the view's first picture shown, the
// focus parked, and the page's colour and pointer recoloured.
#include "document/layout/forms/view_drawing.h"

#include <array>
#include <optional>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// The tick's four strokes as offsets from the point its short stroke ends at.
struct Stroke {
    double x1, y1, x2, y2;
};
// Offsets are in twips with y growing downwards. Taken in the order first, third, fourth, second,
// the strokes join end to end into a closed thin outline: (150,-150), (0,-30), (-75,-75), (0,0)
// and back to (150,-150).
constexpr std::array<Stroke, 4> TickStrokes = {{
    {150, -150, 0, -30},
    {0, 0, 150, -150},
    {0, -30, -75, -75},
    {-75, -75, 0, 0},
}};

constexpr double PixelStep = 15;  // one screen pixel in twips

// Reads the characters at `at` and `at + 1` with no length check, so the caller must make sure
// both exist. "7f" gives 7 * 16 + 15 = 127; a character that is not a hexadecimal digit gives
// nullopt.
std::optional<int> hexByte(const std::string& text, int at) {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        const char c = text[static_cast<std::size_t>(at + i)];
        // Setting bit 0x20 folds capitals onto small letters, so 'A' and 'a' both give 10.
        const int digit = c >= '0' && c <= '9'                     ? c - '0'
                          : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                   : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// The pointer's pixels that carry its old colour (and not the colour it keeps) take the new.
void recolourPointer(Canvas& pointer, Colour replaced, Colour kept, Colour colour) {
    // The loops step in twips, so the scale is switched for the walk and the caller's settings are
    // put back afterwards.
    const Canvas::ScaleSettings scale = pointer.SaveScale();
    pointer.SetScaleMode(ScaleMode::Twips);
    for (double x = 0; x < pointer.ScaleWidth(); x += PixelStep)
        for (double y = 0; y < pointer.ScaleHeight(); y += PixelStep) {
            const Colour here = pointer.Point(x, y);
            // The test against `kept` matters when both sampled colours are equal: then no pixel
            // is changed.
            if (here != kept && here == replaced) pointer.PSet(x, y, colour);
        }
    pointer.RestoreScale(scale);
}

}  // namespace

void DrawTickOnView(Engine& engine, int picture, double x, double y) {
    Canvas* part = engine.surfaces().Part(picture);
    if (!part) return;
    part->SetDrawWidth(1);
    for (const Stroke& s : TickStrokes) part->Line(x + s.x1, y + s.y1, x + s.x2, y + s.y2, ViewMarkColour);
}

void DrawTickOnPrinter(Engine& engine, double x, double y, double originX, double originY) {
    Canvas& device = engine.surfaces().OutputDevice();
    PrintOutput& output = engine.printing().output();
    device.SetDrawWidth(3);
    // Only the start point is shifted; the stroke offsets are relative to it and stay as they are.
    x -= originX;
    y -= originY;
    for (const Stroke& s : TickStrokes) output.PrintLineOut(2, x + s.x1, y + s.y1, x + s.x2, y + s.y2, ColourBlack, "");
    device.SetDrawWidth(1);
}

void DrawViewRule(Engine& engine, int picture, double x, double y, double length, Colour colour) {
    if (engine.layout().Hosted()) return;
    if (Canvas* part = engine.surfaces().Part(picture)) part->Line(x, y, x + length, y, colour);
}

void ShowFirstPagePicture(Engine& engine) {
    if (!engine.layout().Hosted()) engine.documentView().Parts[0].visible = true;
}

void FocusDeadArea(Engine& engine) {
    if (engine.sessions().QuestionnaireOpen) FocusDead(engine);
}

void SetQuestionnaireColour(Engine& engine, const std::string& colour) {
    DocumentLayout& layout = engine.layout();
    const bool shown = engine.sessions().QuestionnaireOpen;
    Canvas& pointer = engine.surfaces().fillhere();
    // Placeholders for a hidden page, which returns before they are used.
    Colour replaced = -1, kept = -1;
    if (shown) {
        const Canvas::ScaleSettings scale = pointer.SaveScale();
        pointer.SetScaleMode(ScaleMode::Twips);
        // The old colour is sampled one pixel in from the top right corner, the colour to keep one
        // pixel in from the top left.
        replaced = pointer.Point(pointer.ScaleWidth() - PixelStep, PixelStep);
        kept = pointer.Point(PixelStep, PixelStep);
        pointer.RestoreScale(scale);
    }
    const std::string text = Trim(colour);
    // "default" skips the parsing, so the colour already held in the layout is the one applied
    // below.
    if (text != "default") {
        // The length test comes first because hexByte indexes the text unchecked.
        const std::optional<int> red = text.size() == 6 ? hexByte(text, 0) : std::nullopt;
        const std::optional<int> green = text.size() == 6 ? hexByte(text, 2) : std::nullopt;
        const std::optional<int> blue = text.size() == 6 ? hexByte(text, 4) : std::nullopt;
        // Nothing is stored until all three parts are read, so a bad text leaves the previous
        // colour in force.
        if (!red || !green || !blue) {
            engine.messages().ShowMessage("Script Error", "Error setting questionnaire colour", 0);
            return;
        }
        // "FF8000" is stored as 255, 128, 0.
        layout.QuestionnaireColour = {*red, *green, *blue};
    }
    if (!shown) return;
    const auto& [r, g, b] = layout.QuestionnaireColour;
    PageModel& page = engine.page();
    page.BackRed = r;
    page.BackGreen = g;
    page.BackBlue = b;
    for (int strip = 0; strip < StripCount; ++strip) page.Quest(strip).canvas().SetBackColor(Rgb(r, g, b));
    recolourPointer(pointer, replaced, kept, Rgb(r, g, b));
}

}  // namespace torvaline
