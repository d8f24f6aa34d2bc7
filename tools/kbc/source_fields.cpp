#include "kbc/source_fields.h"

#include <charconv>

#include "foundation/text/codepage.h"
#include "kbc/member_sources.h"

namespace torvaline::kbc {

namespace {

// Escapes of a quoted text besides \xNN.
struct Escape {
    char letter;
    char byte;
};
constexpr Escape Escapes[] = {{'"', '"'}, {'\\', '\\'}, {'r', '\r'}, {'n', '\n'}, {'t', '\t'}};

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::vector<std::string_view> SourceLines(std::string_view source) {
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string ShownWord(std::string_view word) {
    return word.empty() ? std::string("the end of the line") : "\"" + std::string(word) + "\"";
}

void FieldReader::skipBlanks() {
    while (rest_.starts_with(' ') || rest_.starts_with('\t')) rest_.remove_prefix(1);
}

bool FieldReader::atEnd() {
    skipBlanks();
    return rest_.empty() || rest_.front() == '#';
}

bool FieldReader::atQuote() {
    skipBlanks();
    return rest_.starts_with('"');
}

std::string_view FieldReader::word() {
    if (atEnd()) return {};
    const std::string_view found = rest_.substr(0, rest_.find_first_of(" \t"));
    rest_.remove_prefix(found.size());
    return found;
}

std::optional<std::string> FieldReader::quoted(std::string& error) {
    if (!atQuote()) {
        error = "expected a quoted text, found " + ShownWord(word());
        return std::nullopt;
    }
    rest_.remove_prefix(1);
    std::string text;
    std::string literal;  // UTF-8 waiting to be converted; escapes are bytes as they stand
    while (!rest_.empty()) {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == '"') return text + Utf8ToCp1252(literal);
        if (c != '\\') {
            literal += c;
            continue;
        }
        if (rest_.empty()) break;
        text += Utf8ToCp1252(literal);
        literal.clear();
        if (!escapeInto(text, error)) return std::nullopt;
    }
    error = "a quoted text is not closed on its line";
    return std::nullopt;
}

std::optional<std::string> FieldReader::text(std::string& error) {
    if (atQuote()) return quoted(error);
    const std::string_view found = word();
    if (found.empty()) {
        error = "expected a word or a quoted text, found the end of the line";
        return std::nullopt;
    }
    return Utf8ToCp1252(found);
}

std::optional<std::int64_t> FieldReader::number(std::int64_t limit, std::string& error) {
    const std::string_view found = word();
    std::uint64_t parsed = 0;
    const char* last = found.data() + found.size();
    const auto [end, status] = std::from_chars(found.data(), last, parsed);
    if (found.empty() || status == std::errc::invalid_argument || end != last) {
        error = "expected a decimal number, found " + ShownWord(found);
        return std::nullopt;
    }
    if (status == std::errc::result_out_of_range || parsed > static_cast<std::uint64_t>(limit)) {
        error = std::string(found) + " is out of range (0 to " + std::to_string(limit) + ")";
        return std::nullopt;
    }
    return static_cast<std::int64_t>(parsed);
}

bool FieldReader::escapeInto(std::string& text, std::string& error) {
    const char letter = rest_.front();
    rest_.remove_prefix(1);
    if (letter == 'x') {
        const int high = rest_.size() >= 2 ? HexDigitValue(rest_[0]) : -1;
        const int low = rest_.size() >= 2 ? HexDigitValue(rest_[1]) : -1;
        if (high < 0 || low < 0) {
            error = "\\x needs two hexadecimal digits";
            return false;
        }
        text += static_cast<char>(high * 16 + low);
        rest_.remove_prefix(2);
        return true;
    }
    for (const Escape& escape : Escapes) {
        if (escape.letter != letter) continue;
        text += escape.byte;
        return true;
    }
    error = "unknown escape \\" + std::string(1, letter) + "; the escapes are \\\" \\\\ \\r \\n \\t and \\xNN";
    return false;
}

std::string shownText(const std::string& text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

std::optional<std::string> checkWidth(const std::string& what, const std::string& text, int width, bool exact) {
    const auto size = static_cast<int>(text.size());
    if (exact && size != width)
        return what + " " + shownText(text) + " must be " + std::to_string(width) +
               (width == 1 ? " character" : " characters");
    if (size > width)
        return what + " " + shownText(text) + " has " + std::to_string(size) + " characters; at most " +
               std::to_string(width);
    return std::nullopt;
}

std::string padded(const std::string& text, int width) {
    std::string out = text;
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

std::optional<std::string> readText(FieldReader& reader, const std::string& what, int width, std::string& out,
                                    bool exact) {
    std::string error;
    const std::optional<std::string> text = reader.text(error);
    if (!text) return what + ": " + error;
    if (auto fault = checkWidth(what, *text, width, exact)) return fault;
    out = *text;
    return std::nullopt;
}

std::optional<std::string> appendOffset(std::string& out, std::size_t offset, const std::string& what) {
    const std::optional<std::string> code = NumberCode(static_cast<std::int64_t>(offset), 3);
    if (!code) return what + " would pass byte " + std::to_string(MaxCode3) + ", the last that a 3-byte offset reaches";
    out += *code;
    return std::nullopt;
}

}  // namespace torvaline::kbc
