// The stored-text codec and the answer scrambler.
//
// EncodeStoredText makes free text safe for the comma- and line-separated files (line
// breaks and commas become single substitute characters) and passes it through the
// edition's substitution alphabet. It guards the text fields of the interview file's edits
// and edit-history sections, the record fields of some script commands and the database
// passwords in the INI files. The round trip is exact except for the characters 164, 168
// and 174, which come back as a line feed, 167 and 162: files already written rely on the
// substitutes as they are.
//
// ScrambleStoredAnswer is the keyed, position-dependent substitution of edition e8's
// interview files: a scrambled text starts with its key character.
//
// The alphabets and the scrambler table are fixed: every stored file and INI value written
// with them must load again, so they never change.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

struct Session;

// direction 1 encodes, any other value decodes; a non-zero shift turns on the shift by the
// character's position. The result has the length of the text.
std::string EncodeStoredText(const Session& session, std::string_view text, int direction, int shift);

// mode 0 scrambles with a key drawn from the system's random source (the result is one
// character longer, the key first); any other mode unscrambles (one character shorter).
std::string ScrambleStoredAnswer(std::string_view text, int mode);
// Scrambling with a given key code (0 to 255).
std::string ScrambleStoredAnswerWithKey(std::string_view text, unsigned char key);

}  // namespace torvaline
