// The character-width table of drawn forms, "stabcalc.dat" in the working folder (written by
// tools/stabcalc): for character codes 1 to 255, eight widths in twips at 12 points (Arial
// regular, bold, italic, bold italic, then Times New Roman alike). The start-up checks it is
// there; drawn forms measure their text by it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>

namespace torvaline {

// Row k holds character code k's eight widths; row 0 stays zero.
using CharWidths = std::array<std::array<double, 8>, 256>;

// The table read from "stabcalc.dat" in `homeFolder` (its name in any case): the numbers are
// separated by commas or line ends, blank fields skipped, and taken in order, eight to a row.
// Nothing when the file is missing or holds fewer than 255 x 8 numbers; numbers past those are
// ignored.
[[nodiscard]] std::optional<CharWidths> ReadCharWidthTable(const std::filesystem::path& homeFolder);

}  // namespace torvaline
