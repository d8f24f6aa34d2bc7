// The client short list: the records of the last database search as rows of text, repeats
// dropped, shown in the selection dialog (or sent to the questionnaire-engine control when
// the program hosts it), or accepted at once when only one row stands.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The rows of the records found, in record order, each field followed by character 129
// ("---" for an empty one); a group field's values joined to its width.
std::vector<std::string> ClientShortListRows(Engine& engine);

// Fills PendingAction with the selection's specification ("LtLfa|DShort List…|S…") and
// shows it; DialogResult "OK" when a single row is accepted unseen. Gives the number of
// rows in the specification.
int ShowClientShortList(Engine& engine);

}  // namespace torvaline
