// The text helpers that act only outside the answer marks: words measured, texts replaced and
// found, line breaks spaced.
#include "document/layout/answer_marks.h"

#include <algorithm>

namespace torvaline {

std::string MeasuredWords(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == AnswerStart || c == AnswerEnd || c == TokenGuard; });
    return out;
}

std::string ReplaceOutsideAnswers(std::string_view text, std::string_view find, std::string_view with) {
    // Most rows hold none of the words a row's rewrites look for: they come back as they are.
    if (find.empty() || text.find(find) == std::string_view::npos) return std::string(text);
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == AnswerStart) inside = true;
        if (text[i] == AnswerEnd) inside = false;
        if (!inside && text.substr(i, find.size()) == find) {
            out += with;
            i += find.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

int FindOutsideAnswers(std::string_view text, std::string_view find, int start) {
    // Each occurrence from `start` is outside when the last answer mark at or before it
    // (its own first character included) is not an opening one.
    bool inside = false;
    std::size_t scanned = 0;
    for (std::size_t from = static_cast<std::size_t>(std::max(start, 1) - 1);;) {
        const std::size_t at = text.find(find, from);
        if (at == std::string_view::npos || at >= text.size()) return 0;
        for (; scanned <= at; ++scanned) {
            if (text[scanned] == AnswerStart) inside = true;
            if (text[scanned] == AnswerEnd) inside = false;
        }
        if (!inside) return static_cast<int>(at) + 1;
        from = at + 1;
    }
}

std::string SpaceLineBreaks(std::string_view text) {
    // A row without a line break comes back as it is.
    if (text.find("&&") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "&&") {
            if (!out.empty() && out.back() != ' ') out += ' ';
            out += "&&";
            i += 2;
            if (i < text.size() && text[i] != ' ' && text.substr(i, 2) != "&&")
                out += ' ';
            else if (i < text.size() && text.substr(i, 2) == "&&")
                out += ' ';
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace torvaline
