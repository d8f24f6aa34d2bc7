#include "script/interpreter/script_neighbours.h"

#include "engine/engine.h"
#include "store/cells/instances.h"

namespace torvaline {

bool ScriptNeighbours::IsInstancedVariable(const std::string& name) {
    return torvaline::IsInstancedVariable(engine_.session(), name);
}

}  // namespace torvaline
