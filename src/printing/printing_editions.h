// The edition rules of printing that the main window and the question page read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose printers keep their own paper size: it is never set to A4.
inline constexpr CodeList OwnPaperSizeEditions = "a8";
// Editions whose overview lines show and print upright rather than italic.
inline constexpr CodeList UprightLineEditions = "d6 e3";

}  // namespace torvaline
