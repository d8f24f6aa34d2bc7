// The edition rules of paragraph editing and numbering that its rooms share.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose level 7 users only view paragraphs.
inline constexpr CodeList LevelSevenViewerEditions = "a2";
// Editions whose keyed numbering hides only children from the first level.
inline constexpr CodeList SingleLevelEditions = "b3";
// Editions with a fourth placement level and headings of their own.
inline constexpr CodeList SubSubSubEditions = "a4";
// Editions whose paragraphs are numbered by their keys.
inline constexpr CodeList KeyedNumberingEditions = "a2 a1 b3";

}  // namespace torvaline
