// Entering an asked question: the walk has located a question to ask, and it becomes the
// table entry at CurrentQuestion. The count id it is asked under is chosen (a further
// child or gift reuses the same variable codes under another count id), its store cell is
// found or made and given the question's default or preset value, and the entry records the
// cell's slot, the label, the count id and the answer's status letter. An entry already
// holding this label and count id is refreshed instead of made anew.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

// Enters the question of `label` (located last, its location number in
// CurrentLocationNumber) at CurrentQuestion. True when the walk goes on by the answer
// class of the entry (its status came from a stored answer, or the entry was refreshed);
// false when it takes the question's default goto.
[[nodiscard]] bool EnterAskedQuestion(Engine& engine, const std::string& label);

// The count id a question whose answer variable is `variable` is asked under, from the
// current one (the rules of the repeating sets, sections and layers).
std::int32_t AskedCountId(Engine& engine, const std::string& variable, std::int32_t countId);

}  // namespace torvaline
