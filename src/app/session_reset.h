// Clears the session of the open questionnaire before another is started, opened or served.
#pragma once

namespace torvaline {

class Engine;

// The help topics, the answer store (its "INIT"), the question positions (first 0, current
// and page top 1, the page to be redrawn), the file details ("Version=" 4), the file's
// edits and notes, the gift stores and the question table's near-capacity warning.
void ResetQuestionnaireSession(Engine& engine);

}  // namespace torvaline
