// Texts built from answers: COMBINE DATA (and its finishing variants 2 to 7), POSTARRAY
// for a line of the activity list's documents, and ADDDELIMITERS.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// How many "$" references, and how many justification calls, one statement may replace
// before it is refused: a value that leads back to its own reference must not loop.
inline constexpr int CombineRoundLimit = 1000;

// "COMBINE DATA" target "," template; the row's value names the finishing mode ("" or "2"
// to "7"). Target "ACCESSK" sets ProductAccessString, "STATUSK" UserStatusKeys; any other
// is written to the store as built.
void CombineData(ScriptContext& context, const std::string& argument);
// "POSTARRAY " row "," template: row 1 to 5 of ActivityDocumentLines.
void PostDocumentListLine(ScriptContext& context, const std::string& argument);
// "ADDDELIMITERS " target "," text "," delimiter: delimiter + text + delimiter.
void AddDelimiters(ScriptContext& context, const std::string& argument);

// The finishing of COMBINE DATA mode 2 to 7 (any other mode leaves the text), for the
// edition `edition`.
std::string FinishCombinedText(const std::string& text, int mode, const std::string& edition);

}  // namespace torvaline
