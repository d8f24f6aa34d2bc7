// The edition rules of the document build that its paragraph and wording rooms share.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions with the "e9" product: its own heading and directives, paragraphs that are whole
// cells opening with a heading cell.
inline constexpr CodeList E9ProductEditions = "b3";
inline constexpr CodeList E9Products = "e9";
// Editions whose instances count from the database's record number.
inline constexpr CodeList RecordNumberBaseEditions = "e1";

}  // namespace torvaline
