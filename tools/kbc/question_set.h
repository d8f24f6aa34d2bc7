// The question set: one readable source (`<cc>.qst`) describing a product's questions in
// location order, from which kbc makes every member that addresses questions by number or
// by byte offset, consistently: the question records (answer), the location index (index1),
// the question index (index2), the default gotos (index3), the relationship marks (index4),
// the relationship-check flags (index5), the print flags (PRTQST) and the condition texts
// (cond). See README.md for the source's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbc/kb_builder.h"
#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

// The extension of a question-set source.
inline constexpr std::string_view QuestionSetExtension = ".qst";

// Packs the question set `source` (the content of the file named `file`) into its eight
// members, appended to `members` and named `prefix` followed by "answer", "index1" ...
// `prefix` is the source's file name without its extension: the edition code ("zz").
[[nodiscard]] std::optional<KbcFailure> PackQuestionSet(std::string_view source, const std::string& file,
                                                        const std::string& prefix, std::vector<KbMember>& members);

}  // namespace torvaline::kbc
