// The precedent source: one readable file (`<cc>.prc`) describing a product's precedents in
// index order, from which kbc makes the four members of the paragraph chain with every
// offset computed: the precedent index (pidx1, pidx2), the paragraph records (pdat) and the
// precedent tests (pcond). See README.md for the source's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbc/kb_builder.h"
#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

inline constexpr std::string_view PrecedentSourceExtension = ".prc";

// Packs the precedent source `source` (the content of the file named `file`) into the
// members `prefix` followed by "pidx1", "pidx2", "pdat" and "pcond", appended to `members`.
[[nodiscard]] std::optional<KbcFailure> PackPrecedentSource(std::string_view source, const std::string& file,
                                                            const std::string& prefix, std::vector<KbMember>& members);

}  // namespace torvaline::kbc
