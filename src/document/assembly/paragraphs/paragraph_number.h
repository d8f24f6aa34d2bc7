// The paragraph number text of one paragraph's level numbers, in the current numbering style.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Levels come back changed in edition a3 (shifted up) and when a letter level above 26 is
// reduced; "Error" when the levels cannot be written.
std::string FormatParagraphNumber(Engine& engine, int& level1, int& level2, int& level3, int& level4);

}  // namespace torvaline
