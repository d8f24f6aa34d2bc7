// The question a window asks before it closes: may the program end with unsaved changes.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// "yes" or "no": whether a window may close. Only a session end (unload mode 2) with
// unsaved changes asks, and "yes" then ends the program.
std::string ConfirmShutdown(Engine& engine, int unloadMode);

}  // namespace torvaline
