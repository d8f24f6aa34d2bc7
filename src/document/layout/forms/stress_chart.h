// The stress-score chart command: a line holding "STRESSCHART" becomes the page lines of a
// two-part bar chart (the scale score on the left, up to ten factor scores on the right),
// each line carrying only chart codes that the painters draw.
#pragma once

#include <string>

namespace torvaline {

class DocumentLayout;

// The text unchanged when it holds no "STRESSCHART"; otherwise the chart's lines written
// from the line after CurrentPageLine (KeepStartLine on the first) and "" back.
std::string LayoutStressChart(DocumentLayout& layout, const std::string& text);

}  // namespace torvaline
