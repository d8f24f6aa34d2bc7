// The boxes that a few store routines show themselves rather than through ShowMessage, so
// that they appear even while messages are silenced. Where nobody can answer a box (the web
// service, an engine-hosted run) it never blocks: it is logged and taken as answered with
// its default button, so the one-threaded service never stalls on it.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Shows the box (`style` as ShowMessage's buttons argument) and gives the button pressed.
int ShowBoxDirectly(Engine& engine, const std::string& title, const std::string& prompt, int style);

}  // namespace torvaline
