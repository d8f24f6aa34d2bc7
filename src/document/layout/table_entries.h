// Tables written into a paragraph as TABLEENTRY rows (up to five columns over 8470 twips,
// each cell word-wrapped, money and percentages formatted), heading lines written between
// "<<" and ">>", and the notes of where a heading starts, which the page end keeps with
// what follows it.
#pragma once

#include <array>
#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class DocumentLayout;
struct Session;

// What the table layout keeps between rows: each column's width (a percentage of the table
// width, -1 for the rest of it), whether a table is open, the heading hold set before a
// "<<" heading, and the FSI heading flag.
struct TableState {
    std::array<int, 5> ColumnWidths{};
    bool TableOpen = false;
    bool HeadingHold = false;
    bool FsiHeading = false;
};

constexpr int TableWidth = 8470;

// Editions whose paragraphs may hold TABLEENTRY rows, and the edition whose powers of
// attorney ("pa") and estate plans ("ep") may.
inline constexpr CodeList TableEditions = "b2 a7";
inline constexpr CodeList TableProductEditions = "a3";
inline constexpr CodeList TableProducts = "pa ep";

// Whether the open document may hold TABLEENTRY rows (the editions and products above).
[[nodiscard]] bool TableEntriesInUse(const Session& session);

// Lays out every TABLEENTRY row of the text (editions b2, a7, and a3 "pa" and "ep"); true
// when it did, and the row is then done. A heading "<H1>" without entries notes its line.
[[nodiscard]] bool LayTableEntries(DocumentLayout& layout, std::string& text);
// KeepStartLine for the row being laid out (a table row only when it is a heading).
void NoteHeadingLine(DocumentLayout& layout, const std::string& text);
// KeepStartLine for rows of types "L" and "P" that carry "FSI".
void NoteFsiHeadingLine(DocumentLayout& layout, const std::string& text, char rowType);
// The current line becomes one empty run.
void StartEmptyLine(DocumentLayout& layout);
// "*" -> -1, else the text's number.
int ParseColumnWidth(const std::string& text);
// Editions a9 and c2 "wq": the "<<...>>" heading as one bold line (a link when " LINK "
// names one), consumed from the text; `first` says the paragraph marker is still to come.
void WriteHeadingLine(DocumentLayout& layout, std::string& text, int& first);
// The combined emphasis codes removed from a heading part (editions a8, b2 and a7).
void CleanHeadingCodes(DocumentLayout& layout, std::string& text);

}  // namespace torvaline
