// The shaping of paragraph number texts: their clean-up, bracketed sub-clause labels by
// numbering style, numbers in words with "FINALLY" for the last clause, the removal of a
// row from the numbering, the letter labels of the all-numbers style, the list indents of
// the "ep" documents and the number text of every numbered row.
#pragma once

#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class DocumentLayout;
struct Session;

// Editions whose numbered rows carry the number text of the numbering, and the edition whose
// trusts ("te") do.
inline constexpr CodeList NumberTextEditions = "a2 a1";
inline constexpr CodeList TrustNumberTextEditions = "b3";
inline constexpr CodeList TrustNumberTextProducts = "te";
// The edition whose estate plan ("ep") is laid out as a register: list indents by rule,
// rows from the page's second line.
inline constexpr CodeList RegisterEditions = "a3";
inline constexpr CodeList RegisterProducts = "ep";

// Whether the open document's rows carry number texts (the editions above).
[[nodiscard]] bool UsesNumberTexts(const Session& session);
// Whether the open document is laid out as a register.
[[nodiscard]] bool IsRegisterLayout(const Session& session);

// The first ".." reduced to "."; in the editions that hide a main number, "99." removed
// (a text holding "99" without it becomes empty); edition d5 drops a final "." of a longer
// text. The result is kept as the layout's last number text.
std::string NumberTextFix(DocumentLayout& layout, std::string& text);
// A text beginning "0" loses that character.
std::string DropLeadingZero(std::string& text);
// Edition d5: a text longer than one character loses a final ".".
std::string DropFinalDot(DocumentLayout& layout, std::string& text);
// "(" + the label of the letter at that level in the numbering style + ")"; "()" in the
// styles without sub-clause labels and for levels above 5.
std::string SubClauseLabel(DocumentLayout& layout, int level, const std::string& letter);
// The number word of 1 to 99 as the two padded cells of the number-word tables ("TWENTY"
// and "ONE" each padded to ten characters); "" for other numbers.
std::string NumberWordCells(int n);
// The label of a row in words (or, for a sub-level, as a bracketed label at 3200 or 3600),
// "FINALLY" on the first row of the last clause; sets the indents and clears the extra left
// offset.
void WordParagraphNumber(DocumentLayout& layout, std::string& text, const std::string& currentNumberText,
                         int keepIndent);
// The current row leaves the numbering: later sub-paragraphs of its clause move up one, a
// lone remaining one loses its sub-number.
void RemoveRowFromNumbering(DocumentLayout& layout);
// Style 6: "````" labels give the current letter number and their "(" part.
std::string AllNumbersLetterLabel(DocumentLayout& layout, const std::string& text);
// Edition a3's "ep" documents: bullets, "¾" items and "a)" / "1)" labels set the indents.
void ListIndentRule(DocumentLayout& layout, const std::string& words, int first);
void ClearRowNumberTexts(DocumentLayout& layout);
// Rows outside the list are not kept.
void SetRowNumberText(DocumentLayout& layout, int row, const std::string& text);
std::string RowNumberTextOf(const DocumentLayout& layout, int row);

}  // namespace torvaline
