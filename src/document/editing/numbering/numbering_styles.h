// The six numbering styles of the main menu: each command makes its style current, ticks
// its own menu entry and no other, names the style in the "Set &Numbering Format" caption
// and builds the document again when its view is open. Other subsystems call them to fix a
// style for an edition or product.
#pragma once

namespace torvaline {

class Engine;

void SelectNumberingNNR(Engine& engine);
// Finishes the running command first, as a toolbar action does.
void SelectNumberingNNA(Engine& engine);
void SelectNumberingNAR(Engine& engine);
void SelectNumberingWNA(Engine& engine);
void SelectNumberingNNN(Engine& engine);
void SelectNumberingNNNN(Engine& engine);

}  // namespace torvaline
