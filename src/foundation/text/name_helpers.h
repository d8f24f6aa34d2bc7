// Name and text helpers: the parts of a person's full name, names in upper and lower case,
// item codes, apostrophes in database values, and the substitute characters of some data
// files and outside libraries.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

struct Session;

// A part of a full name (given names first, the surname last): "first", "firstnames",
// "middle" or "last"; any other part name gives the name unchanged. "firstnames" gives the
// given names (the name without its surname), or the single word of a one-word name.
std::string SplitFullName(const Session& session, std::string_view name, std::string_view part);
// "Smith, John P ": the surname, ", ", the first given name and the initials of the others,
// each followed by a blank.
std::string FormatSurnameFirst(std::string_view name);
// "John McDonald", "Mary-Jane O'Brien", "Pieter van den Bosch"; unchanged in editions a2, a3.
std::string CapitaliseName(const Session& session, std::string_view text);
// A code whose second character is a blank ("A SMITH 5") becomes its first character, its
// characters 3 to 7 and "00" with its ninth ("ASMITH005"); other codes stay as they are.
std::string NormaliseItemCode(std::string_view code);
// Each apostrophe doubled, or in most editions replaced by character 141, as the stored
// database values expect.
std::string EscapeApostrophes(const Session& session, std::string_view text);
// Characters 191, 192 and 193 back to CR LF, "," and a double quotation mark.
std::string RestoreEscapedText(std::string_view text);
// Character 188 back to ",".
std::string RestoreCommas(std::string_view text);
// The text cut before its first character 0, trimmed of blanks; and the text with one
// character 0 added, for the outside libraries that read C strings.
std::string CutAtNullChar(std::string_view text);
std::string AddNullTerminator(std::string_view text);

}  // namespace torvaline
