// "$NAME" references in a statement, replaced by stored answers before the statement runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
class ScriptInterpreter;

struct SubstitutionResult {
    std::string text;                    // the statement with every reference replaced
    std::string traced;                  // the same with the values of password names masked, for traces
    std::vector<SubstitutedSpan> spans;  // where values were pasted into `text`
    bool runaway = false;                // values kept producing references: substitution stopped
};

// The value of a reference name without its status prefix.
using ReferenceLookup = std::function<std::string(const std::string& name)>;

// Replaces the references left to right: a name runs from the "$" to a blank, ",", ":",
// a double quote, "|" or "'" (the quote does not end a name in a statement holding "$!");
// "$\" stays; "$NAME:start:length " takes part of the value ("ERROR" for a length below 1).
// The search goes on one character after each replaced "$", so references inside a value
// are replaced in turn, up to a bounded number of such rounds.
SubstitutionResult SubstituteReferences(const std::string& statement, const ReferenceLookup& lookup);
// The same into `result`, whose texts and spans keep their buffers from one statement to the next.
void SubstituteReferences(const std::string& statement, const ReferenceLookup& lookup, SubstitutionResult& result);

// The stored value a reference names, read as the statement loop reads it: instanced names
// ("_" or "@_" first, or a repeating-group variable) from one cell of their group, the
// instance written "CODE(n)" or else ScriptOffset + NextNumber; the option "ANY" except
// in company b3; the status prefix (">" and one character) dropped.
std::string ReferenceValue(Engine& engine, ScriptInterpreter& scripts, const std::string& name);

// The most references a value may produce inside inserted values in one statement.
inline constexpr int MaxNestedReferences = 100;

}  // namespace torvaline
