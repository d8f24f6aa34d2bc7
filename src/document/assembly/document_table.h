// The composed document in memory: the document table (ten text columns a row, what the
// layout lays out and the interview file keeps as its edits section) and the build table
// the document build fills and the stored-edits merge turns into the document table.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

struct Session;

// Rows of the document table in the session's edition (the company type "council" last).
int DocumentRowLimitFor(const Session& session);

struct DocumentTables {
    // Rows from 1; entry 0 unused. Grown to the row limit by Reset.
    std::vector<std::array<std::string, 10>> Document;
    // Build table rows: column 1 key, 2 built text, 3-5 numbering codes, 6 row type,
    // 7 current text, 8 previous key (the merge's working columns).
    std::vector<std::array<std::string, 9>> Build;
    int DocumentRowLimit = 100;
    // One more than the number of rows the document table holds.
    int ParagraphCount = 0;

    // Sizes both tables for `rowLimit` rows, keeping what they hold.
    void Reset(int rowLimit);
    // Columns 1 to 9 of rows 1 to the row limit emptied; column 0 kept.
    void ClearDocument();
    std::array<std::string, 10>& Row(int row) { return Document.at(static_cast<std::size_t>(row)); }
    std::array<std::string, 9>& BuildRow(int row) { return Build.at(static_cast<std::size_t>(row)); }
    // Row 1's key empty: no document.
    [[nodiscard]] bool Empty() const { return Document.size() < 2 || Document[1][1].empty(); }
};

}  // namespace torvaline
