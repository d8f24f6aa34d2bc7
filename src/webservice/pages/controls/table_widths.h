// Fixed table widths for browser kind "NS": full widths become the page width of 570 pixels
// and each row's flexible ("*") cell gets what the row's other cells leave of it.
#pragma once

#include <string>

namespace torvaline {

inline constexpr int FittedPageWidth = 570;

std::string FitTableWidths(const std::string& html);

}  // namespace torvaline
