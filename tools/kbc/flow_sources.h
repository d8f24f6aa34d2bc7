// Members of the questionnaire flow from readable sources, checked as the program reads
// them:
//   .sec  the section table: one line "CODE FLAGS HEADING" per section (see README.md)
//   .xrf  cross-reference lines "TARGET,KEY,A1,B1,A2,B2..." as they stand
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

[[nodiscard]] std::optional<KbcFailure> PackSectionSource(std::string_view source, const std::string& file,
                                                          std::string& bytes);
[[nodiscard]] std::optional<KbcFailure> PackCrossReferenceSource(std::string_view source, const std::string& file,
                                                                 std::string& bytes);

}  // namespace torvaline::kbc
