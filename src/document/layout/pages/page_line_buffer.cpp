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
    const std::size_t size = fixedFields + 1 + format.size() + 1 + deletedSize + words.size() + 1;
    // A run of a word or two is put together here and appended at once; a longer one is
    // written in place of the room made for it.
    constexpr std::size_t shortRun = 128;
    char local[shortRun];
    std::size_t from = 0;
    if (size > shortRun) {
        from = out.size();
        out.resize(from + size);
    }
    char* const begin = size > shortRun ? out.data() + from : local;
    char* at = begin;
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
    if (begin == local) out.append(local, size);
}

// Room for a line of a dozen words or so, so that a line is seldom moved as it grows.
constexpr std::size_t usualLineSize = 320;
constexpr std::size_t usualLineRuns = 16;

}  // namespace

std::string EncodePageRun(std::int32_t printerX, std::int32_t viewX, int bold, int italic, int line,
                          std::string_view format, std::string_view words, bool deleted) {
    std::string run;
    appendPageRun(run, printerX, viewX, bold, italic, line, format, words, deleted);
    return run;
}

namespace {

// Where the decoding of a line starts: its first mark, behind a justification request.
std::size_t firstMark(std::string_view line) {
    const std::size_t at = line.substr(0, JustifiedPrefix.size()) == JustifiedPrefix && line.size() >= 20 ? 20 : 0;
    return line.find(runMark, at);
}

// The runs of the line from the mark at `at` on, each given to `take` as it is read. Each run
// is read from its own mark alone, so decoding from any run's mark goes on as decoding the
// whole line.
template <typename Take>
void decodePlaces(std::string_view line, std::size_t at, Take take) {
    while (at != std::string_view::npos && at + fixedFields <= line.size()) {
        RunPlace run;
        run.start = static_cast<std::uint32_t>(at);
        // The positions as DecodeNumber2 reads them: the fixed fields are all there.
        const auto byte = [&](std::size_t n) { return static_cast<std::int32_t>(static_cast<unsigned char>(line[n])); };
        run.printerX = byte(at + 3) * 256 + byte(at + 4);
        run.viewX = byte(at + 5) * 256 + byte(at + 6);
        run.bold = static_cast<std::uint8_t>(line[at + 7]);
        run.italic = static_cast<std::uint8_t>(line[at + 8]);
        run.line = static_cast<std::uint8_t>(line[at + 9]);
        std::size_t words = at + fixedFields;
        run.formatAt = static_cast<std::uint32_t>(words);  // an empty format where it would stand
        if (words < line.size() && line[words] == '<') {
            const std::size_t close = formatClose(line, words + 1, run.bold != 0);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            run.formatAt = static_cast<std::uint32_t>(words + 1);
            run.formatSize = static_cast<std::uint32_t>(end > words + 1 ? end - words - 1 : 0);
            words = close == std::string_view::npos ? line.size() : close + 1;
        }
        if (words < line.size() && line[words] == DeletedMark[0] &&
            line.substr(words, DeletedMark.size()) == DeletedMark) {
            run.deleted = true;
            words += DeletedMark.size();
        }
        // The words end at the blank before the next run's mark, or at the line's end.
        const std::size_t next = line.find(" >>>", words);
        const std::size_t end = next == std::string_view::npos ? line.size() : next + 1;
        std::size_t length = end - words;
        if (length > 0 && line[words + length - 1] == ' ') --length;
        run.wordsAt = static_cast<std::uint32_t>(words);
        run.wordsSize = static_cast<std::uint32_t>(length);
        take(run);
        at = next == std::string_view::npos ? std::string_view::npos : next + 1;
    }
}

void decodePlaces(std::string_view line, std::size_t at, std::vector<RunPlace>& runs) {
    decodePlaces(line, at, [&runs](const RunPlace& run) { runs.push_back(run); });
}

}  // namespace

namespace {

void fillPageRun(PageRun& run, std::string_view line, const RunPlace& place) {
    run.printerX = place.printerX;
    run.viewX = place.viewX;
    run.bold = place.bold;
    run.italic = place.italic;
    run.line = place.line;
    // Most runs carry no format at all.
    if (place.formatSize > 0) run.format.assign(RunFormat(line, place));
    run.deleted = place.deleted;
    run.words.assign(RunWords(line, place));
    run.start = place.start;
}

// Room for a line of single words, so that the runs are seldom moved as the list grows.
std::size_t usualRuns(std::string_view line) { return std::min<std::size_t>(line.size() / 12 + 1, 64); }

}  // namespace

PageRun MakePageRun(std::string_view line, const RunPlace& place) {
    PageRun run;
    fillPageRun(run, line, place);
    return run;
}

std::vector<PageRun> MakePageRuns(std::string_view line, const std::vector<RunPlace>& places) {
    std::vector<PageRun> runs(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) fillPageRun(runs[i], line, places[i]);
    return runs;
}

std::vector<RunPlace> DecodeRunPlaces(std::string_view line) {
    std::vector<RunPlace> places;
    const std::size_t at = firstMark(line);
    if (at != std::string_view::npos) places.reserve(usualRuns(line));
    decodePlaces(line, at, places);
    return places;
}

std::vector<PageRun> DecodePageRuns(std::string_view line) {
    std::vector<PageRun> runs;
    const std::size_t at = firstMark(line);
    if (at != std::string_view::npos) runs.reserve(usualRuns(line));
    decodePlaces(line, at, [&](const RunPlace& place) { fillPageRun(runs.emplace_back(), line, place); });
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

namespace {

// A run that the decoding reads back as it was written, wherever it stands: no ">" in its
// format or words for the format's close to be taken from, a format that closes by its own
// ">", and words that do not begin with the deleted mark unless deleted.
bool decodesAsWritten(std::string_view format, std::string_view words, bool deleted) {
    if (format.find('>') != std::string_view::npos || words.find('>') != std::string_view::npos) return false;
    if (format.size() == 1 && !nameByte(format[0])) return false;
    return deleted || !words.starts_with(DeletedMark);
}

}  // namespace

void PageLineBuffer::WritePageLine(int line, int mode, std::int32_t& printerX, std::int32_t& viewX, int bold,
                                   int italic, int lineCode, std::string_view format, std::string_view words,
                                   int deleted) {
    if (line < 0) return;
    if (mode == 999) {
        lines_.resize(PageLineSlots + 1);
        runs_.resize(PageLineSlots + 1);
        for (std::size_t n = 1; n < lines_.size(); ++n) {
            lines_[n].clear();
            runs_[n].places.clear();
            runs_[n].current = runs_[n].plain = true;
        }
        return;
    }
    if (printerX < 0) printerX = 0;
    if (viewX < 0) viewX = 0;
    std::string& text = slot(line);
    const auto within = [&text](std::string_view part) {
        const std::less<const char*> before;
        return !part.empty() && !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
    };
    LineRuns& runs = runs_[static_cast<std::size_t>(line)];
    if (mode != 0) {
        runs.places.clear();
        runs.current = runs.plain = true;
    }
    // Written after plain runs only, or on a line of its own, a plain run is its own record.
    const bool plain = runs.current && runs.plain && decodesAsWritten(format, words, deleted != 0);
    const std::size_t at = mode != 0 ? 0 : text.size();
    if (within(format) || within(words)) {
        // Words taken from this very line: the run is made apart first.
        std::string run;
        run.reserve(usualLineSize);
        if (mode == 0) run = text;
        appendPageRun(run, printerX, viewX, bold, italic, lineCode, format, words, deleted != 0);
        text = std::move(run);
    } else {
        // The line keeps its room from the run before, however it was emptied.
        if (mode != 0) text.clear();
        if (text.capacity() < usualLineSize) text.reserve(usualLineSize);
        appendPageRun(text, printerX, viewX, bold, italic, lineCode, format, words, deleted != 0);
    }
    if (plain) {
        if (runs.places.empty()) runs.places.reserve(usualLineRuns);
        RunPlace& run = runs.places.emplace_back();
        run.start = static_cast<std::uint32_t>(at);
        run.printerX = printerX > 0xFFFF ? 0 : printerX;
        run.viewX = viewX > 0xFFFF ? 0 : viewX;
        run.bold = static_cast<std::uint8_t>(bold & 0xFF);
        run.italic = static_cast<std::uint8_t>(italic & 0xFF);
        run.line = static_cast<std::uint8_t>(lineCode & 0xFF);
        run.formatAt = static_cast<std::uint32_t>(at + fixedFields + 1);
        run.formatSize = static_cast<std::uint32_t>(format.size());
        run.deleted = deleted != 0;
        run.wordsAt =
            static_cast<std::uint32_t>(run.formatAt + format.size() + 1 + (run.deleted ? DeletedMark.size() : 0));
        run.wordsSize = static_cast<std::uint32_t>(words.size());
    } else if (runs.current) {
        runs.plain = false;
        // The last run may read on into the one appended: both are decoded again.
        redecode(static_cast<std::size_t>(line), runs.places.empty() ? std::string::npos : runs.places.back().start);
    }
}

void PageLineBuffer::redecode(std::size_t line, std::size_t from) const {
    LineRuns& runs = runs_[line];
    const std::string& text = lines_[line];
    runs.plain = false;
    if (from == std::string::npos) {
        runs.places.clear();
        decodePlaces(text, firstMark(text), runs.places);
    } else {
        // The widths noted for the run decoded again stay with it when it starts where it did.
        const RunPlace last = runs.places.back();
        runs.places.pop_back();
        const std::size_t kept = runs.places.size();
        decodePlaces(text, from, runs.places);
        if (runs.places.size() > kept && runs.places[kept].start == last.start &&
            runs.places[kept].wordsSize == last.wordsSize) {
            runs.places[kept].measuredFonts = last.measuredFonts;
            runs.places[kept].printerWidth = last.printerWidth;
            runs.places[kept].viewWidth = last.viewWidth;
        }
    }
    runs.current = true;
}

const std::vector<RunPlace>& PageLineBuffer::Runs(int line) const {
    static const std::vector<RunPlace> none;
    if (line < 0 || line >= static_cast<int>(lines_.size())) return none;
    const auto n = static_cast<std::size_t>(line);
    if (!runs_[n].current) redecode(n, std::string::npos);
    return runs_[n].places;
}

void PageLineBuffer::NoteLastRunWidths(int line, std::uint64_t fonts, std::size_t wordsSize, std::int32_t printerWidth,
                                       std::int32_t viewWidth) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    LineRuns& runs = runs_[static_cast<std::size_t>(line)];
    // On a line of plain runs the last is the one just written, as it was written.
    if (!runs.current || !runs.plain || runs.places.empty() || runs.places.back().wordsSize != wordsSize) return;
    RunPlace& last = runs.places.back();
    last.measuredFonts = fonts;
    last.printerWidth = printerWidth;
    last.viewWidth = viewWidth;
}

void PageLineBuffer::SetRunPositions(int line, std::size_t run, std::int32_t printerX, std::int32_t viewX) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    const auto n = static_cast<std::size_t>(line);
    LineRuns& runs = runs_[n];
    if (!runs.current && runs.places.empty()) redecode(n, std::string::npos);
    if (run >= runs.places.size()) return;
    // Written as EncodeNumber2 writes them; what does not fit in two bytes is 0.
    RunPlace& place = runs.places[run];
    if (printerX < 0 || printerX > 0xFFFF) printerX = 0;
    if (viewX < 0 || viewX > 0xFFFF) viewX = 0;
    place.printerX = printerX;
    place.viewX = viewX;
    const std::array<char, 4> bytes = {static_cast<char>(printerX >> 8), static_cast<char>(printerX & 0xFF),
                                       static_cast<char>(viewX >> 8), static_cast<char>(viewX & 0xFF)};
    std::ranges::copy(bytes, lines_[n].begin() + place.start + 3);
    // Positions are read by count. The format and the words of plain runs are found without
    // looking at them; on another line such bytes have the line decoded again when it is next
    // read (the places stand where they did for the moves still to come).
    if (!runs.plain && std::ranges::any_of(bytes, [](char c) { return c == '>' || c == '<' || c == ' '; }))
        runs.current = false;
}

const std::string& PageLineBuffer::Line(int line) const {
    static const std::string empty;
    if (line < 0 || line >= static_cast<int>(lines_.size())) return empty;
    return lines_[static_cast<std::size_t>(line)];
}

void PageLineBuffer::SetLine(int line, std::string text) {
    if (line < 0) return;
    std::string& stored = slot(line);
    stored = std::move(text);
    LineRuns& runs = runs_[static_cast<std::size_t>(line)];
    runs.places.clear();
    // An emptied line has no runs to decode.
    runs.current = runs.plain = stored.empty();
}

// The request moves every run by its 20 characters; they decode the same behind it.
void PageLineBuffer::RequestJustification(int line, int right, int left) {
    if (line < 0) return;
    std::string& text = slot(line);
    if (text.starts_with(JustifiedPrefix)) return;
    const std::string prefix = JustificationPrefix(right, left);
    text.insert(0, prefix);
    LineRuns& runs = runs_[static_cast<std::size_t>(line)];
    const auto shift = static_cast<std::uint32_t>(prefix.size());
    for (RunPlace& run : runs.places) {
        run.start += shift;
        run.formatAt += shift;
        run.wordsAt += shift;
    }
}

void PageLineBuffer::DropJustificationRequest(int line) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    const auto n = static_cast<std::size_t>(line);
    std::string& text = lines_[n];
    if (!text.starts_with(JustifiedPrefix)) return;
    if (text.size() <= 20) {
        SetLine(line, std::string{});
        return;
    }
    text.erase(0, 20);
    LineRuns& runs = runs_[n];
    if (text.starts_with(JustifiedPrefix)) {
        // A second request behind the first: the decoding starts behind it now.
        runs.places.clear();
        runs.current = runs.plain = false;
        return;
    }
    for (RunPlace& run : runs.places) {
        run.start -= 20;
        run.formatAt -= 20;
        run.wordsAt -= 20;
    }
}

void PageLineBuffer::grow(int line) {
    lines_.resize(static_cast<std::size_t>(line) + 1);
    runs_.resize(lines_.size());
}

}  // namespace torvaline
