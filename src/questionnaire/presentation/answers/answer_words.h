// The checks of a question's items: Yes/No words in the screen language, no-answer texts,
// fitting a stored answer to the choices, the "BLANK" and system-only items, name and
// address questions, and the prefix part of a mask.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// A Yes/No word ("YES", "NO", "Yes", "No", "N/A", "n/a") in the screen language; any other
// text unchanged. Edition a2 never translates.
std::string TranslateYesNoWord(Engine& engine, const std::string& word);
// Items equal to the translated "YES", "NO" or "n/a" become "Yes", "No" or "N/A".
void NormaliseYesNoItems(Engine& engine);
// 1 when the text says the fact cannot be given ("not known", "to be supplied", ... or
// anything holding "n/a" or "nvt"), compared without case; else 0.
int IsNoAnswerText(const std::string& text);
// The choice letter for a stored answer: a typed text found in a choice's text (every
// letter a choice letter, no "*" item) becomes that choice's letter and is written to the
// question's cell. A letter that matches no choice is kept as it is, never replaced.
std::string MatchChoiceAnswer(Engine& engine, std::string& answer, const std::string& storedText);
// Drops the first item whose text is exactly "BLANK".
void RemoveBlankItems(Engine& engine);
// In the first edition group, while ANSYST holds something other than "SA" or "ACT": the
// record without its first item of letter "S" (ItemCount one less).
std::string DropSystemItem(Engine& engine, const std::string& recordText, int firstItem);
// 1 when the question's answer boxes take the name mask.
int IsNameAddressQuestion(Engine& engine);
// " " and the mask after its "!" when item `item`'s mask holds "!", else "".
std::string GetMaskSuffix(Engine& engine, int item);

}  // namespace torvaline
