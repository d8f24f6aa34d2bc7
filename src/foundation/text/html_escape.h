// Escaping of text for HTML, Qt rich text and XML: the one escaper of the program. A value
// put into mark-up always goes through it, so that it shows as text and never runs as
// mark-up or script. Every form writes "&" again, also in text that is escaped already:
// escaping is done once, where a value meets its mark-up.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

enum class HtmlEscape {
    // Text and attribute values of either quote: "&", "<", ">", '"' and "'" (as "&#39;").
    Attribute,
    // As Attribute, but each "&&" stays as written: the line-break marker of stored answers,
    // which the web pages turn into breaks after the value is in.
    PageText,
    // Qt rich text between tags: "&", "<" and ">", each line feed a "<br>", carriage returns
    // dropped (rich text ignores line ends); quotes are plain text there.
    RichText,
    // XML text and attribute values: as Attribute, with "'" as XML's own "&apos;", which the
    // documents sent to peers have always carried.
    Xml,
};

// `text` with the characters of `mode` written as entities; every other byte as it is. Most
// values go into the web pages, hence the default.
std::string EscapeHtml(std::string_view text, HtmlEscape mode = HtmlEscape::PageText);

}  // namespace torvaline
