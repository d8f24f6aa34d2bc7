// Conditions of the scripts: the COMPARE family, VERSION COMPARE and CHECK VALID
// REFERENCE. A condition sets the two outcome flags, which a later IF statement tests.
#pragma once

#include <string>
#include <string_view>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// Tests a condition "left,right[,range]". `lookupOption` goes to the store reads ("ANY"
// reads answers off the route too); `mode` is "1" (numbers), "C" (the right operand runs to
// the end of the text), "instring" or empty (text); `op` is ">", "<" or empty; with
// `lowerCase` both values are compared in lower case. True for SUCCESS, false for FAILED.
// The current question is what it was before.
[[nodiscard]] bool EvaluateCompare(Engine& engine, const std::string& text, std::string_view lookupOption,
                                   std::string_view mode, std::string_view op, bool lowerCase);

// "LESSTHAN", "GREATERTHAN", "EQUALS" or "ERROR" for two version texts separated by a blank.
std::string CompareVersions(std::string_view text);

// "NAME[,length]": true when the stored number is 1 to 99999999; a number shorter than
// `length` is first stored back padded with zeros on the left.
[[nodiscard]] bool CheckValidReference(Engine& engine, const std::string& argument);

// The COMPARE words, their look-up option, mode, operator and lower-case flag given by the
// row's values in that order.
void CmdCompare(ScriptContext& context, const std::string& argument);
// VERSION COMPARE: the result goes to the session value "-vResult".
void CmdVersionCompare(ScriptContext& context, const std::string& argument);
void CmdCheckValidReference(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
