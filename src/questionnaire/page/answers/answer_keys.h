// The keys typed into the page's answer boxes `Qtxt` (box code = strip * 10 + k): whether a
// key is taken as typed, re-cased, refused (code 0 and a beep) or applied by the handler
// itself under the box's input mask; password values kept out of the box; inline
// "[INSERT" and "[CHOOSE:" fields; F12's special characters.
//
// Each handler works on the box's model (text, caret, selection, mask) and the key; the
// Qt box only shows the model. TypeAnswerKey runs one whole key as the box receives it.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct Session;

// The three handlers, as the box calls them; a handler that takes the key sets it to 0.
// KeyAscii 400 (from a double click) opens the inline field under the caret.
void AnswerKeyDown(Engine& engine, int index, int& keyCode, int shift);
void AnswerKeyPress(Engine& engine, int index, int& keyAscii);
void AnswerKeyUp(Engine& engine, int index, int& keyCode, int shift);

// One key into box `index`: the page's key preview, key-down, the control's own Delete,
// key-press, the control's own typing and Backspace, the change handling when the text
// changed, and key-up. `character` is 0 for a key that types nothing.
void TypeAnswerKey(Engine& engine, int index, int keyCode, int shift, int character);

// -1 when the current key-format class allows the key, else 0.
int uvra_FormatKeyTest(Engine& engine, int keyAscii);
int FormatKeyTest(const std::string& keyClass, int keyAscii);

// The mask engine for one key: the box text, caret and selection are changed in place.
struct MaskKey {
    std::string text;
    int caret = 0;
    int length = 0;
    int key = 0;  // 0 when consumed or refused
    bool refused = false;
};
MaskKey ApplyMaskKey(const Session& session, const std::string& mask, const std::string& text, int caret, int length,
                     int maxLength, int key, int boxIndex);

// The character sets of the mask engine for an edition, product and company type.
std::string MaskDigitSet(const Session& session);
std::string MaskLetterSet(const Session& session, char slot);
// The literals the caret steps over: " ./-+:", empty in editions j1 and e8 when the mask
// holds ".".
std::string MaskSeparatorSet(const Session& session, const std::string& mask);

// Whether a date pair or month name fits its table (blanks are positions not typed yet).
[[nodiscard]] bool IsDayPair(const std::string& pair);
[[nodiscard]] bool IsMonthPair(const std::string& pair, int maskLength);
[[nodiscard]] bool IsMonthName(const std::string& name);

// The mask's skeleton: a blank for each character, the literals " ./-+:" in their places.
std::string MaskSkeleton(const std::string& mask);

}  // namespace torvaline
