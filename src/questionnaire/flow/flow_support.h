// Small helpers the flow engine's rooms share: the answer store's calls in the forms the
// walk makes them, and the padding of labels and names to their 8-character fields.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// A label or variable code blank-padded (or cut) to 8 characters.
std::string Pad8(std::string_view text);

// Whether `text` is `label`; two 8-character labels are compared as one word, in place (the
// walk compares labels at every step).
[[nodiscard]] inline bool IsLabel(std::string_view text, std::string_view label) {
    if (text.size() == 8 && label.size() == 8) return std::memcmp(text.data(), label.data(), 8) == 0;
    return text == label;
}

// A whole number as Str writes it: a leading blank before a number that is not negative.
std::string WholeNumberText(long number);

// AccessStore with fixed texts.
std::string StoreCall(Engine& engine, std::string name, std::string op, std::string option);
// The 8-character variable code of the cell at a slot ("" for a slot below 1).
std::string StoreNameOfSlot(Engine& engine, const std::string& slotCode);
// The 10-character cell name at a slot: NUL characters for a free slot, "ERROR" below 1.
std::string CellNameOfSlot(Engine& engine, const std::string& slotCode);
// The answer of a 10-character cell name, whatever the route ("ANY").
std::string LookAny(Engine& engine, const std::string& cellName);
// Whether a value is a letter answer: it sorts from "A" to "Z" inclusive (a single letter,
// "Z", or a text beginning "A" to "Y"), or it is "-".
[[nodiscard]] bool IsLetterAnswer(std::string_view value);

}  // namespace torvaline
