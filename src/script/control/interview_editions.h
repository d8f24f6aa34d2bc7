// The edition rules of interview control that the script commands read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose power of attorney has no previous-response mode and opens no interview
// file paths.
inline constexpr CodeList NoPreviousResponseEditions = "a6";

}  // namespace torvaline
