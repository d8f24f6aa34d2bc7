// The two forms of an answer: the one-line stored form and the form shown in an answer box.
// The stored form cannot hold line breaks or "$" (the scripts' mark of a variable), so a
// line break is stored as " && " and "$" as character 167 ("§").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torvaline {

struct Session;

// `boxIndex` is the answer box on the page (strip number × 10 + box), or -1 for text that
// is in no box; `stripMasks` are the input masks recorded for the page's strips, by strip
// number. A strip whose mask is "9999999999" holds a number, shown with thousands
// separators in the editions that group amounts.

// The stored answer as the box shows it.
std::string FormatAnswerText(const Session& session, std::string_view stored, int boxIndex,
                             std::span<const std::string> stripMasks = {});
// The box's text back in the stored form.
std::string FormatAnswerNumber(const Session& session, std::string_view shown, std::int16_t boxIndex,
                               std::span<const std::string> stripMasks = {});

}  // namespace torvaline
