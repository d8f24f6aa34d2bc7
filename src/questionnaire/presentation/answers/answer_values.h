// Answer values drawn straight onto a strip (choices, ticks, computed values): each live
// value is kept in AnswerPositionTable so that the page can hit-test it, redraw it with a
// new tick state and frame it as selected. In engine mode a value is a "C" record instead.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Draws one value on the strip of `boxCode` (x -1 redraws the table's entry). A value in
// the page's focus stops gets a tick box, crossed when its tick state is set; with voice
// commands on an active value gets a numbered bubble. Values beginning "Blan" are neither
// written nor framed. Empty texts and codes off the page draw nothing.
void DrawAnswerValue(Engine& engine, int boxCode, double x, double y, const std::string& text, int colourCode,
                     bool selected, bool live, int itemNumber);
// Stores the tick state and redraws the value from the table.
void ShowAnswerValue(Engine& engine, int boxCode, int tickState, int itemNumber);
// The choice drawing of the layout: a "C" record in engine mode, else the value drawn in
// the locked (128), active (192) or ordinary (0) colour.
void PlaceAnswerValue(Engine& engine, int boxCode, double x, double y, bool live, const std::string& value, bool active,
                      int tickState, const std::string& letter, int itemNumber);

}  // namespace torvaline
