// Answers stay in the store when later answers take the interview round the questions that
// asked them. The purge frees the cells of every answer whose question is not on the
// current route, so an interview is saved without stale answers and the store does not
// fill up. The last ten slots (the interview file's housekeeping values) are never purged.
#pragma once

namespace torvaline {

class Engine;

void PurgeUnaskedAnswers(Engine& engine);

}  // namespace torvaline
