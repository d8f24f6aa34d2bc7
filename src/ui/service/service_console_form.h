// The service console window "VeltoServer" of the desktop program's service launch: the
// tool window's form starts the service run (webservice/host/service_run.h) for the launch
// line and shows its console; closing the window ends the run.
#pragma once

namespace torvaline {

class Engine;

void RegisterServiceConsoleWindow(Engine& engine);

}  // namespace torvaline
