// The lists member from a readable source (`.lst`): each list is a header line
// ("list NAME KIND TITLE") followed by its items, one per indented line. kbc writes the
// member's pairs of lines: the header in its fixed columns (name in characters 1-7, the
// kind digit in character 8, the title from character 10) and the items line, each item
// followed by "><". See README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

[[nodiscard]] std::optional<KbcFailure> PackListSource(std::string_view source, const std::string& file,
                                                       std::string& bytes);

}  // namespace torvaline::kbc
