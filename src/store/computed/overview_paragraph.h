// The interview's overview (its sections and answered questions) as one text in the markup
// of a web page, a document or a plain file; the computed names "OVLPARA" followed by the
// mode character read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;

// Rebuilds the overview lines and joins them in the markup of `mode`: "1" HTML (answer text
// escaped), "2" document text, "3" lines ended by CR LF, anything else plain document text.
// A line beginning "+" is a section heading. No answered question gives "".
std::string FormatOverviewParagraph(Engine& engine, std::string_view mode);
// The same for overview lines already built.
std::string OverviewParagraph(const std::vector<std::string>& lines, std::string_view mode);

}  // namespace torvaline
