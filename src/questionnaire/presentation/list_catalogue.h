// The list-name catalogue: readable list captions of item texts ("List of KIN", "Defined
// List of" and a list name, "Defined Action " and an action) turned into the list codes
// the strip, the pick-list window and the browser page act on.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The item's list code; any other text without its leading blanks. In will products with
// the edition rule set active, a fixed list also locks the question.
std::string ListNameCatalogue(Engine& engine, const std::string& itemText);

}  // namespace torvaline
