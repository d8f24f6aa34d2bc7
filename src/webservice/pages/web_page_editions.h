// The edition rules of the question page's HTML that its controls read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose pages start the page's service object when a strip asks for it, and whose
// templates take their store values through it.
inline constexpr CodeList ServiceObjectEditions = "d8";
// The product whose follow-on pages are the special charity list.
inline constexpr CodeList CharityPageProducts = "qy";

}  // namespace torvaline
