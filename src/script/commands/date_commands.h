// Script commands over dates.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

// CALCULATE DAYS date: "-REMDAYS" receives ">*" and the number of days from the date to
// today (0 for a date in the future, and for a text that is no date or lies too far back
// for the 16-bit count).
void CalculateDays(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
