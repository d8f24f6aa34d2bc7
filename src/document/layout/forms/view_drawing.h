// What the layout draws itself while it lays out positioned fields: the tick of a ticked box
// (on the view's page picture or on the printer) and the rule under a field; with them the
// view's first picture shown, the focus parked on the questionnaire page, and the
// questionnaire page's colour as a script or the page sets it.
#pragma once

#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

inline constexpr Colour ViewMarkColour = Rgb(128, 0, 128);

// The tick whose short stroke ends at (x, y), pen 1 in purple on page picture `picture`.
void DrawTickOnView(Engine& engine, int picture, double x, double y);
// The same tick in black on the printer, shifted by minus the origin, pen 3 then back to 1.
void DrawTickOnPrinter(Engine& engine, double x, double y, double originX, double originY);
// A horizontal rule from (x, y) to (x + length, y) on the page picture; nothing when the
// program is hosted in a browser.
void DrawViewRule(Engine& engine, int picture, double x, double y, double length, Colour colour);
void ShowFirstPagePicture(Engine& engine);
// The keyboard focus on the questionnaire page's "Dead" picture, when the page is shown.
void FocusDeadArea(Engine& engine);
// "default" or six hexadecimal digits (red, green, blue): the page's pictures and strips take
// the colour, and the "fillhere" pointer's pixels of its old colour the new one; a hidden
// page only remembers it. A bad text shows "Error setting questionnaire colour".
void SetQuestionnaireColour(Engine& engine, const std::string& colour);

}  // namespace torvaline
