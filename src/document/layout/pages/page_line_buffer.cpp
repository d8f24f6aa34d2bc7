// Runs are built by concatenation and decoded from their marks: a mark is ">>>" at the
// start of the line's run area or right after the blank that closes a run's words.
#include "document/layout/pages/page_line_buffer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace torvaline {

namespace {

constexpr std::string_view runMark = ">>>";
constexpr std::size_t fixedFields = 10;  // mark, two positions and three codes

// A value as five digits with leading zeros, clamped to 0 to 99999.
void appendFiveDigits(std::string& out, int value) {
    value = std::clamp(value, 0, 99999);
    char text[5];
    for (int digit = 4; digit >= 0; --digit, value /= 10) text[digit] = static_cast<char>('0' + value % 10);
    out.append(text, sizeof text);
}

// The format text is not searched blindly for its ">": the field codes the layout puts in
// it are two base-256 bytes that may themselves be ">". What the layout writes there is
// one of: nothing; "0" (table cells); a field key, the code and a store name padded to
// 8 bytes; a link key, the code and a name; a table heading's link, a name and the code.
// Names hold printable bytes other than blanks, "<" and ">", and a run's words never
// begin with ">", so the code's fixed width tells where the format really closes.
constexpr std::size_t codeWidth = 2;
constexpr std::size_t fieldKeyWidth = codeWidth + 8;

bool nameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u < 127 && c != '<' && c != '>';
}

// A store name padded with blanks: name bytes, then blanks only.
bool paddedName(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && nameByte(text[n])) ++n;
    if (n == 0) return false;
    for (; n < text.size(); ++n)
        if (text[n] != ' ') return false;
    return true;
}

// A ">" at `at` that closes a format text: not the start of the next run's mark.
bool closesAt(std::string_view line, std::size_t at) {
    return at < line.size() && line[at] == '>' && line.substr(at, runMark.size()) != runMark;
}

// A link key's name from `at` up to a ">" that closes the format: its close, or npos.
std::size_t linkNameClose(std::string_view line, std::size_t at) {
    const std::size_t close = line.find('>', at);
    if (close == std::string_view::npos || close == at || !closesAt(line, close)) return std::string_view::npos;
    for (std::size_t i = at; i < close; ++i)
        if (!nameByte(line[i])) return std::string_view::npos;
    return close;
}

// Where the format text that starts at `from` (just after its "<") closes; npos when the
// line ends first. `bold` is the run's bold code: link keys stand only on bold headings.
std::size_t formatClose(std::string_view line, std::size_t from, bool bold) {
    if (from >= line.size()) return std::string_view::npos;
    // A field key has a fixed width, whatever its code's bytes are.
    if (closesAt(line, from + fieldKeyWidth) && paddedName(line.substr(from + codeWidth, fieldKeyWidth - codeWidth)))
        return from + fieldKeyWidth;
    const char first = line[from];
    const std::size_t link = bold ? linkNameClose(line, from + codeWidth) : std::string_view::npos;
    // Empty, unless a heading's link key whose code opens with ">" stands here.
    if (first == '>') return link != std::string_view::npos ? link : from;
    if (nameByte(first)) {
        if (bold) {
            // A table heading's link: the name, then the code, whose bytes may be ">".
            std::size_t end = from;
            while (end < line.size() && nameByte(line[end])) ++end;
            if (end + codeWidth < line.size() && (line[end] == '>' || line[end + 1] == '>') &&
                closesAt(line, end + codeWidth))
                return end + codeWidth;
        }
        // A one-byte format such as a table cell's "0", unless a link key's code ends in ">".
        if (from + 1 < line.size() && line[from + 1] == '>') return link != std::string_view::npos ? link : from + 1;
        return line.find('>', from + 1);
    }
    // No name opens with this byte: it is a key's code, taken by count.
    return line.find('>', from + codeWidth);
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A run appended to `out` in place: a line grows by a run for every word laid out. A
// position is written as EncodeNumber2 writes it.
void appendPageRun(std::string& out, std::int32_t printerX, std::int32_t viewX, int bold, int italic, int line,
                   std::string_view format, std::string_view words, bool deleted) {
    const std::size_t deletedSize = deleted ? DeletedMark.size() : 0;
    const std::size_t from = out.size();
    // The whole run made room for at once and written in place.
    out.resize(from + fixedFields + 1 + format.size() + 1 + deletedSize + words.size() + 1);
    char* at = out.data() + from;
    *at++ = '>';
    *at++ = '>';
    *at++ = '>';
    for (std::int32_t position : {printerX, viewX}) {
        if (position < 0 || position > 0xFFFF) position = 0;
        *at++ = static_cast<char>(position >> 8);
        *at++ = static_cast<char>(position & 0xFF);
    }
    for (const int code : {bold, italic, line}) *at++ = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    *at++ = '<';
    at = std::copy(format.begin(), format.end(), at);
    *at++ = '>';
    if (deleted) at = std::copy(DeletedMark.begin(), DeletedMark.end(), at);
    at = std::copy(words.begin(), words.end(), at);
    *at = ' ';
}

// Room for a line of a dozen words or so, so that a line is seldom moved as it grows.
constexpr std::size_t usualLineSize = 320;

}  // namespace

std::string EncodePageRun(std::int32_t printerX, std::int32_t viewX, int bold, int italic, int line,
                          std::string_view format, std::string_view words, bool deleted) {
    std::string run;
    appendPageRun(run, printerX, viewX, bold, italic, line, format, words, deleted);
    return run;
}

std::vector<PageRun> DecodePageRuns(std::string_view line) {
    std::vector<PageRun> runs;
    std::size_t at = line.substr(0, JustifiedPrefix.size()) == JustifiedPrefix && line.size() >= 20 ? 20 : 0;
    at = line.find(runMark, at);
    // Room for a line of single words, so that the runs are seldom moved as the list grows.
    if (at != std::string_view::npos) runs.reserve(std::min<std::size_t>(line.size() / 12 + 1, 64));
    while (at != std::string_view::npos && at + fixedFields <= line.size()) {
        PageRun& run = runs.emplace_back();
        run.start = at;
        // The positions as DecodeNumber2 reads them: the fixed fields are all there.
        const auto byte = [&](std::size_t n) { return static_cast<std::int32_t>(static_cast<unsigned char>(line[n])); };
        run.printerX = byte(at + 3) * 256 + byte(at + 4);
        run.viewX = byte(at + 5) * 256 + byte(at + 6);
        run.bold = static_cast<unsigned char>(line[at + 7]);
        run.italic = static_cast<unsigned char>(line[at + 8]);
        run.line = static_cast<unsigned char>(line[at + 9]);
        std::size_t words = at + fixedFields;
        if (words < line.size() && line[words] == '<') {
            const std::size_t close = formatClose(line, words + 1, run.bold != 0);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            // Most runs carry no format at all.
            if (end > words + 1) run.format.assign(line.substr(words + 1, end - words - 1));
            words = close == std::string_view::npos ? line.size() : close + 1;
        }
        if (words < line.size() && line[words] == DeletedMark[0] &&
            line.substr(words, DeletedMark.size()) == DeletedMark) {
            run.deleted = true;
            words += DeletedMark.size();
        }
        // The words end at the blank before the next run's mark, or at the line's end.
        std::size_t next = line.find(" >>>", words);
        const std::size_t end = next == std::string_view::npos ? line.size() : next + 1;
        std::size_t length = end - words;
        if (length > 0 && line[words + length - 1] == ' ') --length;
        run.words.assign(line.substr(words, length));
        at = next == std::string_view::npos ? std::string_view::npos : next + 1;
    }
    return runs;
}

std::string JustificationPrefix(int right, int left) {
    std::string prefix(JustifiedPrefix);
    appendFiveDigits(prefix, right);
    appendFiveDigits(prefix, left);
    return prefix;
}

std::optional<JustificationRequest> ReadJustificationRequest(std::string_view line) {
    if (line.substr(0, JustifiedPrefix.size()) != JustifiedPrefix || line.size() < 20) return std::nullopt;
    const std::string_view right = line.substr(10, 5), left = line.substr(15, 5);
    if (!allDigits(right) || !allDigits(left)) return std::nullopt;
    const auto number = [](std::string_view digits) {
        int value = 0;
        for (const char digit : digits) value = value * 10 + (digit - '0');
        return value;
    };
    return JustificationRequest{number(right), number(left)};
}

std::string ParagraphMarkerWords(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "Pn%03d", row < 0 ? 0 : row % 1000);
    return text;
}

bool IsParagraphMarker(std::string_view words) {
    return words.size() >= 5 && words.substr(0, 2) == "Pn" && allDigits(words.substr(2, 3));
}

void PageLineBuffer::WritePageLine(int line, int mode, std::int32_t& printerX, std::int32_t& viewX, int bold,
                                   int italic, int lineCode, std::string_view format, std::string_view words,
                                   int deleted) {
    if (line < 0) return;
    if (mode == 999) {
        lines_.resize(PageLineSlots + 1);
        for (std::size_t n = 1; n < lines_.size(); ++n) lines_[n].clear();
        return;
    }
    if (printerX < 0) printerX = 0;
    if (viewX < 0) viewX = 0;
    std::string& text = slot(line);
    const auto within = [&text](std::string_view part) {
        const std::less<const char*> before;
        return !part.empty() && !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
    };
    if (mode != 0 || within(format) || within(words)) {
        // A new line, or words taken from this very line: the run is made apart first.
        std::string run;
        run.reserve(usualLineSize);
        if (mode == 0) run = text;
        appendPageRun(run, printerX, viewX, bold, italic, lineCode, format, words, deleted != 0);
        text = std::move(run);
        return;
    }
    appendPageRun(text, printerX, viewX, bold, italic, lineCode, format, words, deleted != 0);
}

const std::string& PageLineBuffer::Line(int line) const {
    static const std::string empty;
    if (line < 0 || line >= static_cast<int>(lines_.size())) return empty;
    return lines_[static_cast<std::size_t>(line)];
}

void PageLineBuffer::SetLine(int line, std::string text) {
    if (line < 0) return;
    slot(line) = std::move(text);
}

void PageLineBuffer::RequestJustification(int line, int right, int left) {
    if (line < 0) return;
    std::string& text = slot(line);
    if (text.starts_with(JustifiedPrefix)) return;
    text.insert(0, JustificationPrefix(right, left));
}

std::string& PageLineBuffer::slot(int line) {
    if (line >= static_cast<int>(lines_.size())) lines_.resize(static_cast<std::size_t>(line) + 1);
    return lines_[static_cast<std::size_t>(line)];
}

}  // namespace torvaline
