// Question text preparation: the record's text becomes the display text OverlayText and
// the option flags, in a fixed order, before the items are prepared.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Prepares OverlayText of the question being built on `strip` (its section is already cut).
void PrepareQuestionText(Engine& engine, int strip);
// The spouse wording of will products: "your wife" / "your husband" by the client's
// marriage answers. Only the phrase itself is replaced; what follows it stays.
std::string ApplySpouseWording(Engine& engine, const std::string& text);

}  // namespace torvaline
