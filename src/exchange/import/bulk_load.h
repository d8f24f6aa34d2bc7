// Bulk loading into the store: while many answers are written into a new interview no
// question script runs and the question list is not rebuilt; at the end the list is
// rebuilt once, with the print run's flag held at 0, and the outstanding questions, the
// current-file caption and the toolbar follow. Used by the launch-file read and the
// application-form import.
#pragma once

namespace torvaline {

class Engine;

// Marks the interview unchanged, holds scripts and rebuilds off and clears the route.
void BeginBulkLoad(Engine& engine);
// Lets scripts and rebuilds run again (also after an error).
void EndBulkLoad(Engine& engine);
// EndBulkLoad, then the one rebuild and what follows it.
void FinishBulkLoad(Engine& engine);

}  // namespace torvaline
