#include "script/commands/document_commands.h"

#include "document/assembly/assembly_services.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

void RebuildDocument(ScriptContext& context, const std::string& /*argument*/) { RedoDocument(context.engine); }

}  // namespace torvaline
