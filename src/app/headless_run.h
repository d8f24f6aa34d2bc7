// The program's headless run on an edition's folder, for machines without a display and for
// checks: the edition report, the sample will interview and the sample client's drafted will.
#pragma once

#include <string>

namespace torvaline {

class Engine;

struct HeadlessRunReport {
    bool ok = false;
    std::string text;  // what the run prints, in UTF-8
};

// Runs the whole headless sample on the engine's home (edition `edition`, or the one its
// folder names when empty), stopping after the first step that fails.
HeadlessRunReport RunHeadlessSample(Engine& engine, const std::string& edition);

}  // namespace torvaline
