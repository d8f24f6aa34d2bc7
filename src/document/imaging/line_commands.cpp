// The line-command parsers: a BITMAP(, LOGO( or RULEOFF command found and its numbers read.
#include "document/imaging/line_commands.h"

#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"

namespace torvaline {

// The parsers find a command by its word in the line and cut its values out by 1-based position;
// they keep no state and look only at the first occurrence. The picture parsers walk forward from
// the word, one separator at a time, while the rule's parser reads backward through NumberBefore.
std::int32_t NumberBefore(const std::string& line, int at, int before) {
    return at - before < 1 ? 0 : DecodeNumber3(Mid(line, at - before, 3));
}

namespace {

// The whole number written from `start` (1-based) for `length` characters.
int wholeNumber(const std::string& line, int start, int length) {
    return CInt(Val(Mid(line, start, length))).value_or(0);
}

}  // namespace

std::optional<PictureCommand> FindBitmapCommand(const std::string& line) {
    const int at = InStr(line, "BITMAP(");
    if (at == 0) return std::nullopt;
    // A miss carries 0 forward, so close is nonzero only when two commas and a parenthesis follow
    // in that order.
    const int c1 = InStr(line, ",", at), c2 = c1 ? InStr(line, ",", c1 + 1) : 0,
              close = c2 ? InStr(line, ")", c2 + 1) : 0;
    PictureCommand command;
    if (!close) return command;
    command.complete = true;
    // In "BITMAP(100,20,a)" the first comma is character 11, so x takes 11 - 1 - 7 = 3 characters
    // from character 8.
    command.x = wholeNumber(line, at + 7, c1 - at - 7);
    command.y = wholeNumber(line, c1 + 1, c2 - c1 - 1);
    command.file = Mid(line, c2 + 1, close - c2 - 1);
    return command;
}

std::optional<PictureCommand> FindLogoCommand(const std::string& line) {
    const int at = InStr(line, "LOGO(");
    if (at == 0) return std::nullopt;
    const int comma = InStr(line, ",", at), close = comma ? InStr(line, ")", comma + 1) : 0;
    PictureCommand command;
    if (!close) return command;
    command.complete = true;
    command.x = wholeNumber(line, at + 5, comma - at - 5);
    command.y = wholeNumber(line, comma + 1, close - comma - 1);
    return command;
}

std::optional<RuleOffCommand> FindRuleOffCommand(const std::string& line) {
    const int at = InStr(line, "RULEOFF");
    if (at == 0) return std::nullopt;
    return RuleOffCommand{NumberBefore(line, at, 6), NumberBefore(line, at, 3)};
}

}  // namespace torvaline
