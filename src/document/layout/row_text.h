// Small clean-ups of a row text, a word or a field text before it is laid out or measured.
#pragma once

#include <string>
#include <string_view>

#include "foundation/config/editions.h"

namespace torvaline {

class DocumentLayout;
struct Session;

// Every braced group ("{" to the next "}") removed; an unclosed "{" and what follows stay.
std::string WithoutBracedGroups(std::string text);
// The layout's row preparation: a stress-chart command writes its chart and leaves no text;
// then, in the editions that trim them, carriage-return/line-feed pairs go from the end of
// the text while it is longer than 2 characters.
std::string PrepareChartAndBreaks(DocumentLayout& layout, std::string& text);
// Removes ";" outside the editions that keep it; then " ," -> ",", " )" -> ")", "_)" -> ")".
std::string TidyPunctuation(const Session& session, std::string& text);
// A positioned field's text: " ," -> ",", "\xD3" -> ")", "&&" -> a line break.
std::string FixFieldText(std::string& text);
// The text as it is measured: "_" as blanks, the BLD, UPR, ITL and UDL codes, braced
// groups and the blank after "(" removed.
std::string StripMarkupCodes(std::string_view text);
// The three characters from position p (1-based) removed.
std::string RemoveCodeAt(std::string_view text, int p);
// A "{" before the first "(", and the text without braced groups, "&" and blanks begins "(".
[[nodiscard]] bool StartsWithBracketAfterCodes(std::string_view text);
// Editions whose list items (texts that pass the test above) set their label at 1200 and
// their text at the tab after it.
inline constexpr CodeList TabbedListLabelEditions = "d3 d4 c8 b7";
// Position of the character in "A".."Z0".."9", 0 when it is not there.
int CharacterRank(char c);
std::string EightBlanks();

}  // namespace torvaline
