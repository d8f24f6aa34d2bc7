// Grid answers as cell lists: the working copy of each strip's grid, the two scratch lists
// (the script's matrix-cell command and the browser's posted cells), reading and writing one
// cell, and storing the cells a browser page posts back after "TableData=".
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

// StripCellList entries beyond the fifteen strips.
inline constexpr int MatrixCellList = 15;
inline constexpr int PostedCellList = 16;
inline constexpr int CellListCount = 17;
// Grid columns and rows count 1 to 10.
inline constexpr int GridSize = 10;

// The value of cell (column, row) of list `list` (0 to 16): "" when absent or unclosed.
std::string GetStripCellValue(Engine& engine, int list, int column, int row);
// Sets cell (column, row) of list `list`; an empty list first becomes "*>".
void SetStripCellValue(Engine& engine, int list, int column, int row, const std::string& value);

// The posted text after "TableData=": entries of the question's place on the page, the
// column and the row (two digits each), the value and "|". Each cell goes into its grid
// question's stored value ("true" is "Yes", "false" is "", in edition a3 "No"). Entries for
// a place that is no grid question of the page, a locked question, or a column or row
// outside 1 to 10 are refused, with a line in `refused` when it is given.
void StorePostedGridCells(Engine& engine, const std::string& cells, std::vector<std::string>* refused);

}  // namespace torvaline
