// The route diagram of the "DB" request: the questions of the current interview in table
// order down a column of small image cells, a new column where a variable comes back at
// another location, a loop mark where the route returns to a question at the same
// location, and the end marks.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The diagram page. CurrentQuestion is the same afterwards. A table longer than the grid
// (600 rows) stops at row 600 with the mark "D".
std::string BuildQuestionRouteDiagram(Engine& engine);

}  // namespace torvaline
