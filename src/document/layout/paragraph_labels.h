// The paragraph number label of a row: built from its numbering code (or, in editions a2,
// a1 and b3 "te", from its number text), written bold at the left of the row's first line,
// with the indent at which the row's text starts; and the row that starts the signing
// section.
#pragma once

#include <string>

namespace torvaline {

class DocumentLayout;

// The numbering controls at the start of a row text ("^\", then "^" or "\") are removed; a
// "^" before more text makes the row's new main number one lower at level 2.
void TakeNumberingControls(DocumentLayout& layout, std::string& text);
// Lays the row's label out before its words and leaves PrinterX, ViewX, the indents, the
// numbering offset and the extra left offset where the text starts; the text loses what
// only steered the numbering ("+", the IFSSP label's place, the "/RBTCP/" codes).
void LayParagraphNumber(DocumentLayout& layout, int row, std::string& text);
// Editions a2, a1 and b3 "te": the label from the row's number text, whose leading ">"
// give its level (">" 900, ">>" 1700 ... from the margin) and whose bracketed pieces stand
// at the list levels.
void LayNumberTextLabel(DocumentLayout& layout, int row, std::string label, std::string& text);

}  // namespace torvaline
