// Typed answers arrive in a row's text enclosed in the bytes 1 and 2: inside them no
// command or code acts, only " && " still breaks the line, and byte 127 (written after a
// painter token's first character) is dropped. The layout's text helpers that respect them;
// WithoutAnswerMarks gives the text the buffer receives.
#pragma once

#include <string>
#include <string_view>

#include "document/assembly/document_build.h"

namespace torvaline {

inline constexpr char TokenGuard = '\x7f';

// The text as it is measured: without the marks and the painter-token guards.
[[nodiscard]] std::string MeasuredWords(std::string_view text);
// Replaces `find` by `with` outside the typed answers.
[[nodiscard]] std::string ReplaceOutsideAnswers(std::string_view text, std::string_view find, std::string_view with);
// The 1-based position of `find` outside the typed answers, from `start`; 0 when none.
[[nodiscard]] int FindOutsideAnswers(std::string_view text, std::string_view find, int start = 1);
// A blank before and after every "&&" that lacks one.
[[nodiscard]] std::string SpaceLineBreaks(std::string_view text);

}  // namespace torvaline
