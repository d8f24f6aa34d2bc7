// The answer commit: the one place where an answer given on the questionnaire page is
// written into the answer store. The caller describes the edit in PendingAnswerEdit ("T" a
// typed box, "C" a choice area, "P" a picked value, then the area code as a character).
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Commits PendingAnswerEdit and clears it. `mode` is empty for clicks, Space and list picks,
// "TEXT" from the answer boxes' change, "CheckPtg" from a share box; the follow-up (the
// question list's rebuild and the page's repositioning) runs for the mode "Text" and for
// choices. Nothing is written while PageWritesAllowed refuses, nor for an area code that is
// not in the answer-area list.
void SaveCurrentAnswer(Engine& engine, const std::string& mode);
// The commit with an empty mode, as the document redo calls it.
void SaveCurrentAnswer(Engine& engine);

}  // namespace torvaline
