// Paragraph numbering codes and their number texts.
//
// A row's `Numbering` (column 4 of the document table) holds one character a level, its
// code the number at that level (Chr(0) no number). Editions a2, a1 and b3 keep the keyed
// layout: characters 1-2 the group key, 3 the type letter, 4-8 levels 1 to 5. The others
// keep the plain layout: characters 1-3 levels 1 to 3, an optional heading-group number and
// an optional "c".
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Where the keyed layout keeps its type letter and its first level.
inline constexpr int TypeLetterAt = 3;
inline constexpr int FirstLevelAt = 4;

// The character code at a 1-based position; 0 past the end of the text.
int CodeCharAt(std::string_view text, int position);
inline int NumberLevel1(std::string_view text) { return CodeCharAt(text, 1); }
inline int NumberLevel2(std::string_view text) { return CodeCharAt(text, 2); }
inline int NumberLevel3(std::string_view text) { return CodeCharAt(text, 3); }
inline int NumberLevel4(std::string_view text) { return CodeCharAt(text, 4); }
inline int NumberLevel5(std::string_view text) { return CodeCharAt(text, 5); }
inline int NumberLevel6(std::string_view text) { return CodeCharAt(text, 6); }
inline int NumberLevel7(std::string_view text) { return CodeCharAt(text, 7); }

// A level number that cannot be held in one character (above 255 or below 0).
struct NumberingOverflow : std::runtime_error {
    NumberingOverflow() : std::runtime_error("a paragraph number passed 255") {}
};
// The level character of `n`; NumberingOverflow when it does not fit.
char LevelChar(int n);
// Characters of the given codes, each through LevelChar.
std::string LevelChars(std::initializer_list<int> levels);
// The text with the character at a 1-based position set, padded with Chr(0) to reach it.
void SetCodeCharAt(std::string& text, int position, char c);
// The text padded with Chr(0), or cut, to `length` characters.
std::string PadLevels(std::string_view text, std::size_t length);

// The three editions of the keyed layout.
[[nodiscard]] bool UsesKeyedLayout(const Session& session);

// The roman numeral of 1 to 20 in lower case; "" for any other number.
std::string RomanNumeral(int n);

// A row of the document table whose number shows: not deleted, a type letter that is not a
// blank, and a trimmed current text that is neither empty nor "." (nor "_" when `underscore`).
[[nodiscard]] bool IsNumberedRow(Engine& engine, int row, bool underscore);

// The number text of a row in the current numbering style. With `levels` empty, the row's
// own levels (keyed layout), shown relative to the numbered row above unless `plain` is 1
// (editions a1, a2 and b3); with `levels` (at least five characters) those levels, level 1
// first. ">" for a deleted row; "" in edition b3 while the store's ATP1 is "B".
std::string NumberText(Engine& engine, int row, int plain, const std::string& levels);
// Edition a2's number text of a row: a lone first sub-number is not shown.
std::string RowNumberText(Engine& engine, int row, int plain);

}  // namespace torvaline
