// Escaping of values for where they go in a generated page. Knowledge-base texts are the
// authors' mark-up and go in as written; answers, record values and session values go in
// through these, so that a value is always shown as text and never runs as mark-up or script.
#pragma once

#include <string>
#include <string_view>

// HTML text and attribute values: EscapeHtml, which writes "&", "<", ">" and both quotes
// as entities.
#include "foundation/text/html_escape.h"

namespace torvaline {

// Inside a script string of either quote: backslash, both quotes, "<" and line ends as
// escapes, so "</script" and a quote cannot end the string or the block.
std::string EscapeScriptString(std::string_view value);
// A part of a page address: every byte but letters, digits and "-_.~" percent-encoded.
std::string PercentEncode(std::string_view value);

}  // namespace torvaline
