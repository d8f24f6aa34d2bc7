// The plug-in commands over dlopen and the C interface of plugin_abi.h. A plug-in is loaded
// only from the plug-in folder ("Plugin Folder" of [Safety] in the company's product INI
// file, default "plugins\") and only when its name is on the allow-list ("Allowed Plugins"
// of [Safety], names separated by commas; none by default). A name is a bare file name:
// no folder, no "..".
#pragma once

#include <memory>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// One loaded plug-in library, unloaded when the last holder lets it go.
class LoadedPlugin;

// The library of the allowed plug-in `name`, loaded and initialised; nothing with the reason
// in `fault`.
std::shared_ptr<LoadedPlugin> LoadPlugin(Engine& engine, const std::string& name, std::string& fault);

void InitialisePlugin(ScriptContext& context, const std::string& argument);
void LoadPluginCommand(ScriptContext& context, const std::string& argument);
void AddPluginParameter(ScriptContext& context, const std::string& argument);
void ClearPluginParameters(ScriptContext& context, const std::string& argument);
void DoPluginFunction(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
