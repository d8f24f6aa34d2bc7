#include "script/document_commands.h"

#include "document/assembly/assembly_services.h"
#include "script/script_run.h"

namespace torvaline {

void RebuildDocument(ScriptContext& context, const std::string& /*argument*/) { RedoDocument(context.engine); }

}  // namespace torvaline
