// What the rooms of the file explorer share: the editions whose status and own-user rules
// both the layout and the search follow, a count as a signed text and the date columns' format.
#pragma once

#include <string>

#include "foundation/config/editions.h"
#include "foundation/text/text.h"

namespace torvaline {

// Editions whose tracker searches by no status.
inline constexpr CodeList noTrackerStatusEditions = "a8";
// Editions that always search by status.
inline constexpr CodeList statusSearchEditions = "a9";
// Editions whose F10 and F11 give the user id and branch.
inline constexpr CodeList ownUserBranchEditions = "a8";
// Editions whose F10 gives the user id in the third box.
inline constexpr CodeList ownUserIdEditions = "a1";

inline constexpr const char* dateFormat = " dd/mm/yy";

// A number as a signed number text: a leading space before a positive one.
inline std::string signedText(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

[[nodiscard]] inline bool isDateFormat(const std::string& format) { return LCase(Left(format, 9)) == dateFormat; }

}  // namespace torvaline
