// The script commands of the address finders: ADDRESS ENGINE, GET AFD ADDRESS, QAS ENGINE
// and SET QASSUFFIX (GET ADDRESS is the interpreter's, in inline_setters.cpp).
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

void AddressEngineCommand(ScriptContext& context, const std::string& argument);
void GetAfdAddressCommand(ScriptContext& context, const std::string& argument);
void QasEngineCommand(ScriptContext& context, const std::string& argument);
void SetQasSuffixCommand(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
