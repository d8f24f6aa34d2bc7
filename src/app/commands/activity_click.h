// The Activity list's product on the main window's commands.
#pragma once

namespace torvaline {

class Engine;

// The person switches are on for a will product, off for any other.
void ShowActivityCommands(Engine& engine);

}  // namespace torvaline
