// CONVERT VALUES: one answer turned into the value a database field takes, through a code
// table of (key, replacement) pairs, a divisor, the numeric part of money answers and the
// share fraction of percentages.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// The digits and points of the text read as a number, cut to its whole part, as decimal
// text; a minus sign before the first digit is kept. "0" when there is nothing to read.
std::string NumericPart(const std::string& text);
// The numerator (part 0) or denominator (part 1) of the share a percentage stands for:
// "25" gives 1 and 4, "33 1/3" 1 and 3, "66 2/3" 10 and 15, "3/8" 3 and 8. "0" on a
// division by zero.
std::string PercentAsShare(const std::string& text, int part);

// CONVERT VALUES target,key,replacement,...
void ConvertValues(Engine& engine, const std::string& argument);
void ConvertValuesCommand(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
