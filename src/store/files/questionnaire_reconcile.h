// Reconciling a names text read from a file with the questionnaire now in use. Repeating
// group answers sit in cells whose instance numbers are items `InstanceStep` apart (10 or
// 20 by edition); a file may have been written with the other step, or hold more items
// than the step leaves room for. Every names text read from a file passes through here.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The reconciled names: blank cells freed, `InstanceStep` set from the file's own group
// instances (a warning when a group holds more items than the step allows), and in
// edition e6 a file of step 20 moved to step 10 when every group cell fits.
std::string ReconcileQuestionnaire(Engine& engine, std::string names);

}  // namespace torvaline
