// What the files of the printed page share: the page's size, the retry box's codes, the row
// being painted, and the small text tests of the line commands and runs.
#pragma once

#include <string>
#include <string_view>

#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace printed_page_parts {

inline constexpr double pageWidth = 11400;
inline constexpr double pageHeight = 16550;
inline constexpr int buttonYes = 6;
inline constexpr int yesNoWarning = 4 + 48;
inline constexpr char typedAnswerFill = '\x7f';

[[nodiscard]] inline bool holds(const std::string& text, std::string_view what) {
    return text.find(what) != std::string::npos;
}

// The text without its leading and trailing blanks, and where its trailing blanks start.
inline std::size_t trimmedEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}
inline std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first, trimmedEnd(text) - first);
}

// Where "qef" first stands in the words, in any case; npos when nowhere.
inline std::size_t findQef(std::string_view words) {
    const auto is = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
    for (std::size_t at = 0; at + 3 <= words.size(); ++at)
        if (is(words[at], 'q') && is(words[at + 1], 'e') && is(words[at + 2], 'f')) return at;
    return std::string_view::npos;
}

inline std::string answerText(Engine& engine, const std::string& name, const std::string& option = "") {
    return Mid(engine.store().Look(name, option), 3);
}

}  // namespace printed_page_parts

struct PrintedPage::Row {
    int row = 0;
    int bufferLine = 0;
    double y = 300;
    std::string text;
    bool deleted = false;
    bool enlarged = false;
};

}  // namespace torvaline
