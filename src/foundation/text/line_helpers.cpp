// Lines joined with "&" for the one-line paragraph records and split back, and characters
// removed from a text.
#include "foundation/text/line_helpers.h"

#include "foundation/text/text.h"

namespace torvaline {

namespace {

std::string collapseDoubleBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ' || result.empty() || result.back() != ' ') result += c;
    return result;
}

}  // namespace

std::string RemoveCharacters(std::string_view text, std::string_view characters) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (characters.find(c) == std::string_view::npos) result += c;
    return result;
}

std::string JoinLinesWithAmpersands(std::string& text) {
    text = collapseDoubleBlanks(Replace(text, "\r\n", " && "));
    return Trim(text);
}

std::string SplitAmpersandLines(std::string& text) {
    text = collapseDoubleBlanks(Replace(text, " && ", " \r\n"));
    return text;
}

}  // namespace torvaline
