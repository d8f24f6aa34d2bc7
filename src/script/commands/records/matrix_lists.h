// Matrix lists: the mapping tables between answers and outside codes that a script
// collects between START MATRIX and END MATRIX, read forward as the computed store names
// "MATRIX" + code and backward when record data fill the store; and the write of one
// cell of a grid answer.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

// Mode 9 empties the list, 0 sets the line prefix to `text`, 1 appends the prefix and
// `text` as a new entry, 2 gives entry number `text` (empty for one never written), 3 the
// count as decimal text; the other modes and the changing ones give "".
std::string AccessMatrixList(Engine& engine, const std::string& text, std::int16_t mode);

// The value of the computed name "MATRIX" followed by the two-digit code of `matrix`.
std::string EvaluateMatrixRow(Engine& engine, std::int16_t matrix);

// Spreads a record value back over the store variables that the entries of `matrix` name;
// `value` may be replaced by an entry's "=>" assignment. Always gives "".
std::string FindMatrixEntry(Engine& engine, std::int16_t matrix, std::string& value);

// Sets one cell of a grid answer: `name` is a 4-character store code, a separator, the
// column digit and two row digits ("GRID.105" is column 1, row 5 of GRID).
void WriteMatrixCell(Engine& engine, const std::string& name, const std::string& value);

// A grid answer's cell list: a two-character prefix, then cells "[column,row=value]".
// A cell is found only where a cell starts (the first "[" after the prefix, or after a
// "]"), so a value that holds a cell's key is never taken for that cell. FindCellInList
// gives the 1-based place of the cell's "[" (0 when absent); GetCellInList its value (""
// when absent or unclosed).
int FindCellInList(const std::string& list, int column, int row);
std::string GetCellInList(const std::string& list, int column, int row);
// Sets the cell (column, row): a cell already there keeps its place, a new one is
// appended, and an empty list first becomes "*>". A "]" or "[" in the value is kept as
// ")" or "(", so the value stays whole.
void SetCellInList(std::string& list, int column, int row, const std::string& value);

}  // namespace torvaline
