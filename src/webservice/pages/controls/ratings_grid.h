// The ratings grid: the knowledge base's template with one cover-heading row and one
// criterion row as patterns, repeated for the cover groups and criteria of the session's
// quote tables, with each insurer column's score, coloured ratings and product name; the
// columns of no insurer lose their cells.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Fills the ratings-grid template `text` (the whole page or its body); `popupArguments`
// replaces the first "URLADDRESS". False when a cell, link or pattern row that the grid
// looks for is missing: `text` is then as far as it was filled.
[[nodiscard]] bool FillRatingsGrid(Engine& engine, std::string& text, const std::string& popupArguments);

}  // namespace torvaline
