// Multi-line text as one line and back, for the one-record-per-line paragraph files, and
// removing a set of characters from a text.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

// Every character of `characters` taken out of the text.
std::string RemoveCharacters(std::string_view text, std::string_view characters);
// Each CR LF becomes " && " and runs of blanks become one blank; `text` keeps that, and
// the result is it trimmed of blanks at both ends.
std::string JoinLinesWithAmpersands(std::string& text);
// Each " && " becomes a blank and CR LF (the blank stays at the end of the line) and runs
// of blanks become one blank; `text` and the result are that, untrimmed.
std::string SplitAmpersandLines(std::string& text);

}  // namespace torvaline
