// The line commands that both painters of a page line read the same way: a picture placed
// by "BITMAP(" or "LOGO(" and the rule of "RULEOFF". A parser finds its command in the line
// and reads its values; what the command paints, and whether it ends the line, is the
// painter's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace torvaline {

// A 3-character base-256 number that ends `before` characters ahead of `at` (1-based); 0
// when the line does not reach back that far.
[[nodiscard]] std::int32_t NumberBefore(const std::string& line, int at, int before);

// "BITMAP(" x "," y "," file ")" or "LOGO(" x "," y ")". `complete` when the closing
// parenthesis follows the values; only then are x, y (twips) and the file read.
struct PictureCommand {
    bool complete = false;
    int x = 0;
    int y = 0;
    std::string file;  // BITMAP( only: the picture's name as written
};
[[nodiscard]] std::optional<PictureCommand> FindBitmapCommand(const std::string& line);
[[nodiscard]] std::optional<PictureCommand> FindLogoCommand(const std::string& line);

// "RULEOFF" after the rule's two x values, written as 3-character numbers ahead of it.
struct RuleOffCommand {
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
};
[[nodiscard]] std::optional<RuleOffCommand> FindRuleOffCommand(const std::string& line);

}  // namespace torvaline
