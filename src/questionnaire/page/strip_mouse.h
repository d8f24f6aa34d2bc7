// The left mouse button on a question strip (x and y in twips within the strip): list
// buttons drawn pressed and run, the box-shelf diagram's cells, choices committed, grid
// cells ticked or opened for typing; and the Space key on the current answer field.
#pragma once

namespace torvaline {

class Engine;

inline constexpr int LeftButton = 1;

void StripMouseDown(Engine& engine, int strip, int button, int shift, double x, double y);
void StripMouseUp(Engine& engine, int strip, int button, int shift, double x, double y);
// Space on the current answer field (the active control is not a text box).
void ActivateCurrentField(Engine& engine);

// The box-shelf cell under (x, y): column and row from 1; false outside the diagram's
// columns and rows as the store names "àAMTB" and "àAMTS" give them.
struct ShelfCell {
    int column = 0, row = 0;
};
ShelfCell BoxShelfCellAt(double x, double y);

}  // namespace torvaline
