// The rebuild walk of the question table: from label to label through the knowledge base's
// question script, each location's condition line deciding whether its question is asked,
// jumped over or passed by, each asked question becoming the next table entry.
//
// One call walks at most one window of positions beyond SectionStartQuestion (15 by
// default) and leaves SectionStartQuestion at the position reached, or 0 when the walk has
// ended; a full rebuild calls again until it is 0. A walk on an empty table only fills the
// table's texts.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// One rebuild call of AccessQuestionTable under `mode` (100 empties the table without
// walking, 99 empties it and walks, any other walks one window). "OK" when the walk reached
// its end, else "".
std::string RunRebuildCall(Engine& engine, int mode);

// The number of positions one call may walk beyond its base, by edition and mode.
int RebuildWindowSize(Engine& engine);

// The question count as a step start at `position` leaves it: the count follows the
// position when it lags more than eight behind or nears the table's capacity.
int CountAtStepStart(int count, int position, int capacity);
// Whether a step start with this count (as left by CountAtStepStart) shows the near-capacity
// warning or stops the walk at capacity.
[[nodiscard]] bool CapacityActsAt(int count, int capacity, bool warningShown);

// The name of the loop log written when a chain of GOTOs never reaches a question:
// "loopLog" and the date and time ("loopLog12-31-2026 09-05-07").
std::string LoopLogName(Engine& engine);

}  // namespace torvaline
