#include "script/commands/outside_state.h"

#include "engine/engine.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

OutsideCommandState& OutsideStateOf(Engine& engine) { return *engine.scripts().Outside; }

}  // namespace torvaline
