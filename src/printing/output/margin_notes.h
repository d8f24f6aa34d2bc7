// Margin notes: a note for each page of the composed document (the layout keeps the page's
// form image name there) and, in edition d7, a note for each page line, drawn as wrapped
// text in the left margin with its inline codes (FS=, BLD, ITL, UDL, a strike-through
// code, "&&" and the "*" bullet).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

class MarginNotes {
public:
    explicit MarginNotes(Engine& engine);

    // Makes both tables anew with empty texts.
    void InitMarginNotes();
    // A page outside 1 to 30, or a page line outside the 2,000 cells, is refused: nothing
    // comes back and nothing is written.
    [[nodiscard]] std::optional<std::string> GetMarginNote(int page) const;
    // Stores the text at the page and its continuation form (the 6th character "1") at the
    // next four pages, up to page 30; false for a page outside the table.
    [[nodiscard]] bool SetMarginNote(int page, const std::string& text);
    // The note of a page line in edition d7, at cell (page - 1) x 66 + line + 1; "" in
    // every other edition.
    [[nodiscard]] std::optional<std::string> GetPageMarginNote(int page, int line) const;
    [[nodiscard]] bool SetPageMarginNote(int page, int line, const std::string& text);
    // Draws the text in the left margin from y + 30 on target 0 or 1 (the document view's
    // page pictures) or 2 (the printer); the lines drawn, 0 for an empty text.
    int PrintMarginText(double y, const std::string& text, int target);

    static constexpr int PageCount = 30;
    static constexpr int LineCellCount = 2000;
    static constexpr int CellsPerPage = 66;
    std::array<std::string, PageCount + 1> PageNotes;  // pages 1 to 30
    std::vector<std::string> PageLineNotes;            // cells 1 to 2000

private:
    int lineCell(int page, int line) const;
    Engine& engine_;
};

}  // namespace torvaline
