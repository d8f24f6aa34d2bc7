// Answer locks: the lock token of a question text ("LOCK" and a level digit, "*", "0", or
// "$" and a variable whose answer gives the level), the locks some editions force from the
// interview's state, and QuestionLocked, which stays readable after the build so that the
// answer commit and the web host can refuse writes to a locked question.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Takes the lock token out of `text` (also returned) and sets QuestionLocked when the user's
// access level is below the token's level; an open question leaves QuestionLocked as it was.
std::string ApplyAnswerLocks(Engine& engine, std::string& text, const std::string& questionVariable);

}  // namespace torvaline
