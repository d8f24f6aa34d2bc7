// Strip layout: the measures of a question's text and items, the choice of one of six
// layouts (A one row beside the text, B two columns beside it, C one row under it, D stacked
// under it, E stacked beside it, F two columns under it), the question text printed line by
// line, and the fields placed: text boxes with labels and suffixes, choices, yes/no words
// and buttons. Geometry is in twips on the strip, x from its left edge, y from its top.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The stored value of the question being built, status characters included ("" for a
// defined question, which has no cell in the question table).
std::string StoredQuestionValue(Engine& engine);
// Measures every item of the question being built (drawing builds): label column, widths
// and heights; "MULTI5" gives the item measured when it is found a height of 1038.
void MeasureStripItems(Engine& engine, int strip);
// Measures the question text: TextWidth and TextHeight (both 0 for a blank text).
void MeasureQuestionText(Engine& engine, int strip);
// Sums the answer items, chooses the layout ('A' to 'F', also kept in the measures) and
// sets every item's ItemLeft and ItemTop from the measures as they stand.
char ArrangeStripItems(Engine& engine);
// Measures the text and arranges the items; the build does this before the yes/no words
// are put back in display case.
void ArrangeStripFields(Engine& engine, int strip);
// Prints the question text line by line from the top of the strip (under a heading band)
// and sets TextHeight and StripContentHeight from the lines printed.
void PrintQuestionText(Engine& engine, int strip);
// Places every item at its arranged position: text boxes, labels, suffixes, choices and
// buttons, the print tables while recording and the engine records in engine mode; raises
// StripContentHeight to every field's bottom.
void PlaceStripFields(Engine& engine, int strip);
// The question text and the fields, once arranged: PrintQuestionText and PlaceStripFields.
void LayoutStripFields(Engine& engine, int strip);

}  // namespace torvaline
