// A grid question on the question page: the table the question presentation laid out
// (its opening, heading row, cell rows and closing), its inputs' terms of the page's
// TableSet function and its column totals.
#pragma once

namespace torvaline {

class Engine;

void WriteGridTable(Engine& engine);

}  // namespace torvaline
