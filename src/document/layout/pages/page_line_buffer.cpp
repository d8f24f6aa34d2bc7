// Runs are built by concatenation and decoded from their marks: a mark is ">>>" at the
// start of the line's run area or right after the blank that closes a run's words.
#include "document/layout/pages/page_line_buffer.h"

#include <cstdio>

#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::string_view runMark = ">>>";
constexpr std::size_t fixedFields = 10;  // mark, two positions and three codes

std::string fiveDigits(int value) {
    if (value < 0) value = 0;
    if (value > 99999) value = 99999;
    char text[8];
    std::snprintf(text, sizeof text, "%05d", value);
    return text;
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string EncodePageRun(std::int32_t printerX, std::int32_t viewX, int bold, int italic, int line,
                          std::string_view format, std::string_view words, bool deleted) {
    std::string run(runMark);
    run += EncodeNumber2(printerX < 0 ? 0 : printerX);
    run += EncodeNumber2(viewX < 0 ? 0 : viewX);
    run += static_cast<char>(static_cast<unsigned char>(bold & 0xFF));
    run += static_cast<char>(static_cast<unsigned char>(italic & 0xFF));
    run += static_cast<char>(static_cast<unsigned char>(line & 0xFF));
    run += '<';
    run += format;
    run += '>';
    if (deleted) run += DeletedMark;
    run += words;
    run += ' ';
    return run;
}

std::vector<PageRun> DecodePageRuns(std::string_view line) {
    std::vector<PageRun> runs;
    std::size_t at = line.substr(0, JustifiedPrefix.size()) == JustifiedPrefix && line.size() >= 20 ? 20 : 0;
    at = line.find(runMark, at);
    while (at != std::string_view::npos && at + fixedFields <= line.size()) {
        PageRun run;
        run.start = at;
        run.printerX = DecodeNumber2(line.substr(at + 3, 2));
        run.viewX = DecodeNumber2(line.substr(at + 5, 2));
        run.bold = static_cast<unsigned char>(line[at + 7]);
        run.italic = static_cast<unsigned char>(line[at + 8]);
        run.line = static_cast<unsigned char>(line[at + 9]);
        std::size_t words = at + fixedFields;
        if (words < line.size() && line[words] == '<') {
            const std::size_t close = line.find('>', words + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            run.format = std::string(line.substr(words + 1, end - words - 1));
            words = close == std::string_view::npos ? line.size() : close + 1;
        }
        if (line.substr(words, DeletedMark.size()) == DeletedMark) {
            run.deleted = true;
            words += DeletedMark.size();
        }
        // The words end at the blank before the next run's mark, or at the line's end.
        std::size_t next = line.find(" >>>", words);
        const std::size_t end = next == std::string_view::npos ? line.size() : next + 1;
        run.words = std::string(line.substr(words, end - words));
        if (!run.words.empty() && run.words.back() == ' ') run.words.pop_back();
        runs.push_back(std::move(run));
        at = next == std::string_view::npos ? std::string_view::npos : next + 1;
    }
    return runs;
}

std::string JustificationPrefix(int right, int left) {
    return std::string(JustifiedPrefix) + fiveDigits(right) + fiveDigits(left);
}

std::optional<JustificationRequest> ReadJustificationRequest(std::string_view line) {
    if (line.substr(0, JustifiedPrefix.size()) != JustifiedPrefix || line.size() < 20) return std::nullopt;
    const std::string_view right = line.substr(10, 5), left = line.substr(15, 5);
    if (!allDigits(right) || !allDigits(left)) return std::nullopt;
    return JustificationRequest{static_cast<int>(Val(right)), static_cast<int>(Val(left))};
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
    std::string run = EncodePageRun(printerX, viewX, bold, italic, lineCode, format, words, deleted != 0);
    std::string& text = slot(line);
    if (mode != 0)
        text = std::move(run);
    else
        text += run;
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
    if (text.substr(0, JustifiedPrefix.size()) == JustifiedPrefix) return;
    text = JustificationPrefix(right, left) + text;
}

std::string& PageLineBuffer::slot(int line) {
    if (line >= static_cast<int>(lines_.size())) lines_.resize(static_cast<std::size_t>(line) + 1);
    return lines_[static_cast<std::size_t>(line)];
}

}  // namespace torvaline
