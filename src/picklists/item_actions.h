// What a list button of a question strip does (`RunItemAction`): the list code chooses
// the action. Most codes show a list: its entries are loaded by kind, written as a
// selection request, the selection dialog is shown and the pick becomes the question's
// answer. The other codes run the button commands that show no list (button_commands.h).
//
// Run modes: on the desktop windows are shown and the pick saved; while question pages are
// built for the browser presentation layer (BrowserMode 1) nothing is shown and the result
// is left in PendingAction; the browser-hosted shell (HostMode 2) gets the list in
// PendingAction and what to do with it in HostActionResult.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// `RunItemAction`: the list button at `boxCode` (strip × 10 + box) of the strip showing
// `question` (its index in the question table). The box code moves to the next strip when
// the pending command moved the question list under the strip.
void RunItemAction(Engine& engine, int& boxCode, int& question);

// The `CurrentListDefinition` of a button: the list code as two characters, then the
// definition as the list kind reads it.
std::string MakeListDefinition(int listCode, const std::string& definition);

// The selection request of the list just loaded (ListArray, ListTitle): an ordinary list,
// a tree for a title holding "?" (with the library and custom groups but in edition a6) or
// "(tree)".
std::string BuildListRequest(Engine& engine);

}  // namespace torvaline
