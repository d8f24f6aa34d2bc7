// Question text measurement: how many lines a text needs at a width, its widest line and
// its height, measured in the question font on the main window's hidden picture
// `PseudoForm1`; on request the text wrapped into lines.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Measures and word-wraps `text` for `width` twips (each line stays 70 inside it); leaves
// the widest line in MeasuredWidth and lines x StripLineHeight + 60 in MeasuredHeight (an
// empty text is one line), and with keepText the lines joined by CR LF in WrappedText. A
// text beginning "DLIST" is not measured: the previous results stand.
void MeasureTextLines(Engine& engine, const std::string& text, int width, int keepText);

}  // namespace torvaline
