// Inline codes that refer to numbered clauses, resolved once the document is numbered: a
// clause range ("FRWP"), the paragraph's own number ("THPN"), the number laid out last
// ("/RBTCP/", LASTNO) and the lettered sub-number before " TAB(300)".
#pragma once

#include <string>

namespace torvaline {

class DocumentLayout;

// The clause number of a row as a range counts it: its number text in editions a2, a1 and
// b3 "te", else its main (or level-4) number with "."; "" for a row outside the table.
std::string ClauseNumberOf(DocumentLayout& layout, int row);
// Every "FRWP" + from + "," + to becomes "clause N" or "clauses N to M", the clauses between
// the two named paragraphs. A name that no row carries gives "[clause NAME]" (and a line in
// "Build Info.Log" with build logging on), never an invented number.
void ExpandClauseRanges(DocumentLayout& layout, std::string& text);
// The trimmed reference is the name, or the reference from its third character with "UE"
// after it is.
[[nodiscard]] bool MatchParagraphName(const std::string& name, const std::string& reference);
// 8; or, for "NAME:n", 10 with the reference rewritten to the padded name and the 2-character
// instance number.
int ParagraphKeyLength(std::string& reference);
// Editions d3, c8 and b7: the number in upper-case words; the text unchanged elsewhere.
std::string ClauseNumberWords(DocumentLayout& layout, const std::string& numberText);
// Every "THPN" + one character becomes "." and the row's main (or level-4) number.
std::string InsertThisParagraphNumber(DocumentLayout& layout, const std::string& text, int row);
// "/RBTCP/" at the start (also after "BLD") becomes the last number text; "[x] TAB(300)" at
// the start writes the bold sub-number (recorded number, ".", the letter's place) at the
// margin and leaves the text after it.
void ExpandRbtcpCode(DocumentLayout& layout, std::string& text);
void RecordNumberText(DocumentLayout& layout, const std::string& numberText);
// " " + the number text recorded before the last one.
std::string PreviousNumberTextRun(const DocumentLayout& layout);

}  // namespace torvaline
