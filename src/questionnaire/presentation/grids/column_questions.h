// Column questions and box diagrams: two question kinds the strip build hands over whole.
// A column question is a heading strip ("ColumnHeading": colour flags and up to five
// captions) and row strips ("ColumnSelect": a label and one tick box per column). A box
// diagram ("BOXDIAG" C,R) is a rack of C boxes on R shelves drawn in depth, the picked box
// (the answer BOXSHELF, "box,shelf") in red.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Draws the heading or row in `text` on strip `strip`; answers the text the build goes on
// with: the label of a row while printing, else "". A row fixes the strip's height and
// places its items in the columns.
std::string LayoutColumnQuestion(Engine& engine, int strip, const std::string& text);

// Draws the box diagram of `definition` ("C,R") on strip `strip`; answers the strip's
// height in twips (500 with the error text for a definition without a comma).
int BuildBoxDiagram(Engine& engine, const std::string& definition, int strip);

}  // namespace torvaline
