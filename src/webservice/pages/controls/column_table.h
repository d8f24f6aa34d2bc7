// A column question on the question page: the heading question's captions as a coloured
// heading row, and each row question as its label and one radio under each column, so that
// the run of questions reads as one table.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct StripWork;

// Writes `work`'s question as a column heading or row when its text is one; false when it
// is neither (the body goes on as an ordinary question).
[[nodiscard]] bool WriteColumnQuestion(Engine& engine, StripWork& work, const std::string& text);

}  // namespace torvaline
