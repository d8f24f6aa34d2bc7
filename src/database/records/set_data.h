// SET DATA: the current record filled from the answers, each field through its data
// source and translation list (or its date rule), then the search values from their
// sources.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

void SetData(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
