// The one escaper: the entity of each character for each mark-up mode, written out in one pass.
#include "foundation/text/html_escape.h"

namespace torvaline {

namespace {

// The entity of a character in `mode`, or nullptr when it stays as it is.
const char* entityOf(char c, HtmlEscape mode) {
    const bool quotes = mode != HtmlEscape::RichText;
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return quotes ? "&quot;" : nullptr;
        case '\'': return !quotes ? nullptr : mode == HtmlEscape::Xml ? "&apos;" : "&#39;";
        default: return nullptr;
    }
}

}  // namespace

std::string EscapeHtml(std::string_view text, HtmlEscape mode) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (mode == HtmlEscape::PageText && c == '&' && k + 1 < text.size() && text[k + 1] == '&') {
            out += "&&";
            ++k;
        } else if (mode == HtmlEscape::RichText && (c == '\n' || c == '\r')) {
            if (c == '\n') out += "<br>";
        } else if (const char* entity = entityOf(c, mode)) {
            out += entity;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace torvaline
