// The edition rules of the company settings that other rooms read too: where a branch keeps
// its settings and what "User Mode" does.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// The edition that keeps one company INI file per branch, holding the branch's own settings
// (thermal printing, exports).
inline constexpr CodeList BranchIniEditions = "a1";
// Editions where "User Mode" 3 fixes the access level and switches on their own rules.
inline constexpr CodeList UserModeEditions = "b1 d2";

}  // namespace torvaline
