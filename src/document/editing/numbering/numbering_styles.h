// The six numbering styles of the main menu: each command makes its style current, ticks
// its own menu entry and no other, names the style in the "Set &Numbering Format" caption
// and builds the document again when its view is open. Other subsystems call them to fix a
// style for an edition or product.
#pragma once

#include <optional>
#include <string_view>

namespace torvaline {

class Engine;
class MainCommands;

// The style of a format name ("NNR", "NNA", "NAR", "WNA", "NNN", "NNNN"); nothing for any
// other text.
[[nodiscard]] std::optional<int> NumberingStyleOfFormat(std::string_view format);
// Ticks the style's menu entry, unticks the other five and names its format in the caption
// of "Set &Numbering Format"; the style itself is left as it is.
void ShowNumberingStyle(MainCommands& commands, int style);

void SelectNumberingNNR(Engine& engine);
// Finishes the running command first, as a toolbar action does.
void SelectNumberingNNA(Engine& engine);
void SelectNumberingNAR(Engine& engine);
void SelectNumberingWNA(Engine& engine);
void SelectNumberingNNN(Engine& engine);
void SelectNumberingNNNN(Engine& engine);

}  // namespace torvaline
