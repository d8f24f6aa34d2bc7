// The coloured bands of the overview report: a section band with its name and a band with
// a translated text ("Continued ...", "End of Questionnaire").
#pragma once

#include <string>

#include "platform/canvas.h"

namespace torvaline {

class Engine;

// A section band from X 440 to the page width less 445, 185 high, with a round end at 445,
// and its text in white bold 8.25 points at X 480, top + 50. Leaves the questionnaire font
// size.
void PrintColourHeadingBar(Engine& engine, double top, int red, int green, int blue, const std::string& text);
// Unless plain printing, a band from X 440 to the page width less 345, top + 45 to top + 230,
// round end at 445; the text translated into the document language at X 480, top + 100, in
// white bold 8.25 points (black, not bold, under plain printing). Leaves the questionnaire
// font size.
void PrintColourBandWithText(Engine& engine, double top, int red, int green, int blue, const std::string& text);

}  // namespace torvaline
