// The coloured bands of the overview report: a section band with its name and a band with
// a translated text ("Continued ...", "End of Questionnaire").
#pragma once

#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

// A section band in the edition's strip colour of RGB(red, green, blue): from X 440 to the
// page width less 445, 185 high, a round end of radius 90 at 445 and the three small boxes
// that join it to the margin, with its text in white bold 8.25 points at X 480, top + 50.
// Leaves the questionnaire font size, bold off and the pen at X 0.
void PrintColourHeadingBar(Engine& engine, double top, int red, int green, int blue, const std::string& text);
// Unless plain printing, a band in the strip colour from X 440 to the page width less 345,
// top + 45 to top + 230, a bullet of radius 100 at 445, top + 140 and its three small boxes;
// the text translated into the document language at X 480, top + 100, in white bold 8.25
// points (black, not bold, and nothing else drawn, under plain printing). Leaves the
// questionnaire font size, bold off and the pen at X 0.
void PrintColourBandWithText(Engine& engine, double top, int red, int green, int blue, const std::string& text);

}  // namespace torvaline
