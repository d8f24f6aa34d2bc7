// Script commands of the document assembly.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

// REBUILD DOCUMENT: the document brought up to date with the answers (RedoDocument).
void RebuildDocument(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
