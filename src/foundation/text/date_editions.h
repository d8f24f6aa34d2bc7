// The edition rules of written dates that the document and the main window read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose dates are written year first, with slashes.
inline constexpr CodeList YearFirstDateEditions = "a4";

}  // namespace torvaline
