// The stress-score chart's slices: a page line of chart codes drawn as its part of the two
// bar charts (scale score left, factor scores right, both on a 0 to 100 scale with the band
// from 35 to 50), on the printer while printing, else on the view's page picture.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// "" for a line holding ":STRESS" (its slice drawn at y = row x pitch); any other line comes
// back unchanged and draws nothing.
std::string DrawStressChartLine(Engine& engine, const std::string& text, int row, int pitch, int picture);

}  // namespace torvaline
