#include "script/commands/outside/outside_services.h"

#include "script/interpreter/command_table.h"

namespace torvaline {

void ServiceNotBuilt(ScriptContext& context, const std::string& argument, std::string_view service) {
    CommandRow row = context.row;
    row.service = service;
    ScriptContext inner{context.engine, context.scripts, context.run, row, context.statement};
    MissingService(inner, argument);
}

}  // namespace torvaline
