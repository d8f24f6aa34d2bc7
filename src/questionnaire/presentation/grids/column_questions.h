// Column questions and box diagrams: two question kinds the strip build hands over whole.
// A column question is a heading strip ("ColumnHeading": colour flags and up to five
// captions) and row strips ("ColumnSelect": a label and one tick box per column). A box
// diagram ("BOXDIAG" C,R) is a rack of C boxes on R shelves drawn in depth, the picked box
// (the answer BOXSHELF, "box,shelf") in red.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace torvaline {

class Engine;

// A column heading's definition: "ColumnHeading", three colour flags before the first of five
// commas, then the captions. Each flag "1" gives 128 for its component (red, green, blue).
struct ColumnHeadingParts {
    int red = 0, green = 0, blue = 0;
    std::array<std::string, 6> captions{};  // 1 to 5
    int columns = 1;                        // up to the last caption before the empty ones
};
// The heading of `text`; nothing with fewer than five commas.
[[nodiscard]] std::optional<ColumnHeadingParts> ReadColumnHeading(const std::string& text);
// The columns of a heading or row: 1 when value 2 is empty, 2 when value 3 is ... 5.
int ColumnCount(const std::array<std::string, 6>& values);

// Draws the heading or row in `text` on strip `strip`; answers the text the build goes on
// with: the label of a row while printing, else "". A row fixes the strip's height and
// places its items in the columns.
std::string LayoutColumnQuestion(Engine& engine, int strip, const std::string& text);

// Draws the box diagram of `definition` ("C,R") on strip `strip`; answers the strip's
// height in twips (500 with the error text for a definition without a comma).
int BuildBoxDiagram(Engine& engine, const std::string& definition, int strip);

}  // namespace torvaline
