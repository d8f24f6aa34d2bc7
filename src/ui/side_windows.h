// The Qt forms of the main window's smaller windows: About, the welcome panel, the
// help-note window, the ATL debug window, and the tool windows of the build information
// and the client view.
#pragma once

namespace torvaline {

class Engine;

void RegisterSideWindows();
void RegisterSideToolWindows(Engine& engine);

}  // namespace torvaline
