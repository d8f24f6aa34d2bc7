// Numbers kept inside text as fixed-width codes, one byte per character, high byte first:
// member offsets and lengths, question numbers, store slots, instance numbers, block
// lengths in saved files. The codes may hold any byte, NUL and CR included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

// 0 to 65,535 as two characters; a value outside that range gives NUL NUL.
std::string EncodeNumber2(std::int32_t value);
// 0 to 16,777,215 as three characters; a value outside that range gives nothing, and the
// caller handles the failure.
[[nodiscard]] std::optional<std::string> EncodeNumber3(std::int32_t value);
// The value of the first two (three) characters; 0 for a shorter text.
std::int32_t DecodeNumber2(std::string_view text);
std::int32_t DecodeNumber3(std::string_view text);
// As DecodeNumber3; with blanksAsZero -1 a blank in character 1 or 2 counts as 0.
std::int32_t DecodeNumber3Padded(std::string_view text, int blanksAsZero);
// Removes the leading "0" characters of `text` itself, and returns it without trailing blanks.
std::string StripLeadingZeros(std::string& text);

}  // namespace torvaline
