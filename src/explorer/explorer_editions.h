// The edition rules of the file explorer and its referrals that the main window reads too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions where the status letter D refers the file on to another user (through REFER3).
inline constexpr CodeList ReferDEditions = "a1";

}  // namespace torvaline
