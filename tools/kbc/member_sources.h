// Turning one member's readable source into the member's bytes. The kind of a source is
// given by its file's extension:
//   .txt  text lines, written as Windows-1252 lines each ended by CR LF
//   .rec  a structured member: lines of fields (numbers packed into base-256 codes, texts,
//         padded texts, raw bytes), see README.md
//   .bin  raw bytes, copied as they stand
//   .lst  the lists: list headers and their items (list_source.h)
//   .scr  a script section: scripts and their statements (script_sources.h)
// A question set (.qst, question_set.h) is the source of several members and is packed by
// the folder reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

// Packs `source` (the content of the file named `file`) as a member of the kind its
// extension names (".txt", ".rec", ".bin", ".lst" or ".scr", in any case). Nothing is
// returned when the member's bytes are in `bytes`; otherwise the failure says where the
// source is at fault.
[[nodiscard]] std::optional<KbcFailure> PackMemberSource(std::string_view extension, std::string_view source,
                                                         const std::string& file, std::string& bytes);

// True when the extension names a member kind.
bool IsMemberExtension(std::string_view extension);

// The kinds one by one.
[[nodiscard]] std::optional<KbcFailure> PackTextSource(std::string_view source, const std::string& file,
                                                       std::string& bytes);
[[nodiscard]] std::optional<KbcFailure> PackRecordSource(std::string_view source, const std::string& file,
                                                         std::string& bytes);

// The largest value of a 3-byte code: the limit of member offsets and lengths.
inline constexpr std::int64_t MaxCode3 = 16'777'215;

// The 2- or 3-byte base-256 code of `value`; nothing when it does not fit that width.
std::optional<std::string> NumberCode(std::int64_t value, int width);

}  // namespace torvaline::kbc
