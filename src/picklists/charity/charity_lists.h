// The charity lists: the charity button of a gift question offers the charities of the
// charity files (grouped by the title list) or of the knowledge base's database search
// CHSEAR, and writes the pick into the question and the two after it; the reader of one
// charity file fills the maintenance window's list, a selection request or a browser
// page's options.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ItemAction;

// The charity button (list code 10).
void RunCharityAction(const ItemAction& action);

// Appends each titled group ("A" to "Y" of the title list) and its charities to the
// request in PendingAction.
void LoadCharityTitleLists(Engine& engine);
// Writes the search values, runs CHSEAR and appends the rows it found to the request;
// "Cancel" in PendingAction when the editions that need a name have none.
void SearchCharityDatabase(Engine& engine);

// Reads the file of the current charity letter by the route: the maintenance window's
// list (the selection route lowered, on the desktop), else the request in PendingAction.
void ReadCharityFile(Engine& engine);
// The browser route: the charities of `letter` as "<OPTION>name|address|number</OPTION>"
// entries, stopping once the text reaches 180000 characters.
std::string ReadCharityFile(Engine& engine, char letter);

// A group title with blanks put after its commas, from the first, up to the first comma
// that has one already.
std::string SpaceTitleCommas(const std::string& title);

}  // namespace torvaline
