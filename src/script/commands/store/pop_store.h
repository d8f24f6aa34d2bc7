// POP STORE: the scripts' general assignment of a value expression to a store variable,
// with its small expression language (lists joined with "and", translated phrases, copies of
// other answers or of a word of them, name parts, XML and cross-reference values, status-key
// letters, substrings), also used by other commands that write the store by the same rules.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// "target,expression": writes the expression's value to the target. False (nothing written)
// for a text without a comma.
[[nodiscard]] bool PopStore(Engine& engine, const std::string& text);

// After an interview file is loaded in edition a4: fills the status answers ANSIN24 and
// ANSIN24A when both are empty.
void FillMissingStatusAnswers(Engine& engine);

// The statement "POP STORE ".
void CmdPopStore(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
