// Small adaptations of question and item texts: language terms and the service's
// conversions, the second person's name codes, quoted lists read as one line with "and"
// before the last entry, bullets, and the layout codes of grid cells.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Language terms (council installations in the third or later language), the service's
// three "find,replacement" conversions, and edition d8's name overlay.
std::string AdaptQuestionText(Engine& engine, std::string& text);
// Applies the service's question text conversions to `text`.
void ApplyServiceConversions(Engine& engine, std::string& text);
// On the second person's file of a pair: ANSIN12 and the partner codes change places in the
// question text and the items of a question whose variable begins "AQ".
void SwapSecondPersonNames(Engine& engine, const std::string& questionVariable);
// Every `find` in OverlayText becomes `replacement`.
void ReplaceInQuestionText(Engine& engine, const std::string& find, const std::string& replacement);
// Empty places of quoted lists go, "and" comes before the last entry, "BULLET" is drawn.
std::string RenderBullets(Engine& engine, const std::string& text);
// The text without BLD, CTR, ITL, UDL, "~" colour codes and one "(##"/"(UU" mask.
std::string StripLayoutCodes(const std::string& text);
// The text with the line's alignment code repeated where a line break falls after n characters.
std::string CarryAlignmentCode(const std::string& text, int n, int p);
// Position of "Q2", else "Q3", "Q4", "Q5"; 0 when none.
int FindLanguageMarker(const std::string& text);
// Every "*x" n in the items 1 to ItemCount becomes n asterisks (10 without a number).
void ExpandStarRuns(Engine& engine);
std::string ExpandStarRunsIn(const std::string& text);
// -1 when OverlayText holds no carriage return, else 0.
int IsSingleLineOverlay(Engine& engine);
// A text beginning "TAB(" without its code and the blanks after it.
std::string StripTabPrefix(const std::string& text);
// Drops the text's leading blanks and one CR LF that then begins it.
void TidyTextStart(std::string& text);
// "KM " removed with a following "my " or "My ": the first occurrence, or every one.
std::string RemoveKmMy(const std::string& text, bool everyOccurrence);
// A phrase in the questionnaire's screen language.
std::string TranslatedPhrase(Engine& engine, const std::string& phrase);

}  // namespace torvaline
