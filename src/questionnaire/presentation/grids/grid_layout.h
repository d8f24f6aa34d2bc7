// Grid questions: a small table of answers defined line by line in the question's text
// ("Style =", "MainHeading =", "Heading" n, "Column" n), kept as one cell list answer
// (strip_cells.h). On the page the grid is measured, drawn into its strip with its focus
// stops and list buttons, or sent as engine records; for the browser its cells become HTML
// table cells with the fragments that post them back.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The definition lines of a grid text: cut at each CR LF, trimmed, at most 80.
std::vector<std::string> GridDefinitionLines(const std::string& text);

// The column written straight after "Heading" or "Column" (up to two digits); 0 when the
// line names none.
int GridLineColumn(const std::string& line);

// Lays out the grid of the strip being built (page, print or engine records) and answers
// "1", the strip build then finishing the strip. `current`: the strip shows the page's
// current question.
std::string LayoutGridQuestion(Engine& engine, int current);

// The browser form of a grid: cells [column][row] 1 to 10.
struct GridHtml {
    std::array<std::array<std::string, 11>, 11> Cells{};
    std::array<std::array<std::string, 11>, 11> PostFragments{};
    std::string MainHeadingCell;
    std::array<std::string, 11> ColumnTotals{};
    int HighestColumn = 0, HighestRow = 0;
    std::string TableOpen, TableClose;
    // Every post fragment of the grid, column by column and row by row.
    std::string AllPostFragments;
    std::string TableFlag;  // "TABLE" once a grid was laid out
};

// Builds the browser form of the grid in the current question definition for the question
// at place `place` (1 to 12) of the browser page, into engine.presentation().Grid.
void LayoutGridHtml(Engine& engine, int place);

}  // namespace torvaline
