// Strip buttons and the Yes/No/N-A pictures: the table of a strip's buttons with their
// first and pressed drawing, the Yes/No boxes of an answer cell, the copy of the off-screen
// drawing area into a strip. Pictures are copied cell by cell from the page's hidden
// pictures (strip_pictures.h).
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Enters the button at box code `boxCode` (position, picture cell, button number, question,
// caption) in StripButtonTable and draws it. A code off the page is ignored.
void AddStripButton(Engine& engine, int boxCode, double x, double y, int imageCell, const std::string& buttonNumber,
                    int question, const std::string& caption);
// The first drawing of a button; nothing while the questionnaire is made as browser pages.
// A caption forces the empty button (cell 28); the pressed button draws its second column.
void DrawStripButton(Engine& engine, int boxCode, double y, int imageCell, const std::string& caption);
// Redraws a button of the table in `state` (2 x button number for the normal look); a
// caption forces the pressed empty button (state 29).
void DrawAnswerButton(Engine& engine, int boxCode, int state, const std::string& caption);
// The Yes/No/N-A boxes of one answer cell: kind "YN", "YNA" or "NA"; active strips draw
// red, and focus 1 or 2 frames the first or second box.
void DrawYesNoButtons(Engine& engine, int strip, double left, double top, double width, const std::string& kind,
                      const std::string& answer, bool active, int focus);
// Copies the whole off-screen drawing area into the strip with its corner at (x, y).
void CopyDrawingToStrip(Engine& engine, int strip, double x, double y);

}  // namespace torvaline
