// Command words that hand their statement to an operation of another subsystem as it
// stands.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

// "SET DEFAULT " code "," value: the answer's default, unless the user gave one.
void SetDefault(ScriptContext& context, const std::string& argument);

// The answer store's routines: "LOAD COMMON", "DO SPECIAL MIRROR POPULATE",
// "MIRROR WILL SWITCH", "CLEAR BEN ARRAY " list, "SET BEN ARRAY " list "," index "," value,
// and "BEGIN PREVIOUS RESPONSE MODE" (which opens the interview files of the previous
// responses and enables their command; edition a6's power of attorney has none).
void LoadCommon(ScriptContext& context, const std::string& argument);
void DoSpecialMirrorPopulate(ScriptContext& context, const std::string& argument);
void MirrorWillSwitch(ScriptContext& context, const std::string& argument);
void ClearBenArray(ScriptContext& context, const std::string& argument);
void SetBenArray(ScriptContext& context, const std::string& argument);
void BeginPreviousResponseMode(ScriptContext& context, const std::string& argument);

// "GOTO QUESTION " target: on the desktop page (open, and not engine-hosted) the page's top
// question becomes question n, maximum - n for "-n", or the last question labelled name for
// "REF" name, when it lies within the scroll range; in the web service the page's item
// becomes n (a step back for n of 0 or less) or the first question labelled name.
void GotoQuestion(ScriptContext& context, const std::string& target);

}  // namespace torvaline
