// The page-line buffer: every laid-out line of every page as a byte string of positioned
// runs, optionally behind a justification request. Slot 0 belongs to no page. The buffer
// holds 2520 page slots and grows past them for a longer document rather than cutting it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

// One run as decoded from a line.
struct PageRun {
    std::int32_t printerX = 0;
    std::int32_t viewX = 0;
    int bold = 0;
    int italic = 0;  // 10 x italic + enlarged
    int line = 0;    // 10 x strike + underline
    std::string format;
    bool deleted = false;
    std::string words;      // without the closing blank
    std::size_t start = 0;  // where the run's mark stands in the line (0-based)
};

// Where a run stands in its line, as the decoding reads it: the codes, and the places of
// its format and words. The buffer keeps these beside each line, so that the passes after
// the layout and the painters do not decode a line again.
struct RunPlace {
    std::int32_t printerX = 0;
    std::int32_t viewX = 0;
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;
    std::uint8_t line = 0;
    bool deleted = false;
    std::uint32_t start = 0;  // the mark
    std::uint32_t formatAt = 0, formatSize = 0;
    std::uint32_t wordsAt = 0, wordsSize = 0;
    // The widths the layout measured the words in, with their closing blank, and the fonts it
    // measured them in (0: not known).
    std::uint64_t measuredFonts = 0;
    std::int32_t printerWidth = 0;
    std::int32_t viewWidth = 0;
};

// The 20-character request in front of a line closed because the next word did not fit.
struct JustificationRequest {
    int right = 0;
    int left = 0;
};

constexpr int PageLineSlots = 2520;
constexpr std::string_view JustifiedPrefix = "FJUSTIFIED";
constexpr std::string_view DeletedMark = "//Deleted//";

// The run text in the order the painters read it.
std::string EncodePageRun(std::int32_t printerX, std::int32_t viewX, int bold, int italic, int line,
                          std::string_view format, std::string_view words, bool deleted);
// The runs of a line: positions by count, the format closed where the layout's shapes say (a
// field code's two bytes by count), so ">" or "<" there decodes right. Every reader uses this.
std::vector<PageRun> DecodePageRuns(std::string_view line);
// The same decoding as places in the line.
std::vector<RunPlace> DecodeRunPlaces(std::string_view line);
inline std::string_view RunFormat(std::string_view line, const RunPlace& run) {
    return line.substr(run.formatAt, run.formatSize);
}
inline std::string_view RunWords(std::string_view line, const RunPlace& run) {
    return line.substr(run.wordsAt, run.wordsSize);
}
// A run with its format and words taken out of the line; and the runs of a line.
PageRun MakePageRun(std::string_view line, const RunPlace& run);
std::vector<PageRun> MakePageRuns(std::string_view line, const std::vector<RunPlace>& runs);
// "FJUSTIFIED" + the right and left edges in five digits each.
std::string JustificationPrefix(int right, int left);
[[nodiscard]] std::optional<JustificationRequest> ReadJustificationRequest(std::string_view line);
// The words of the paragraph marker run of a row: "Pn" and the row in three digits.
std::string ParagraphMarkerWords(int row);
// A paragraph marker's words: "Pn" and three digits.
[[nodiscard]] bool IsParagraphMarker(std::string_view words);

class PageLineBuffer {
public:
    PageLineBuffer() : lines_(PageLineSlots + 1), runs_(PageLineSlots + 1) {}

    // Writes a run at `line`: mode 0 appends it, any other mode but 999 makes it the whole
    // line, 999 empties every page slot (slot 0 kept). A negative x is stored, and given
    // back, as 0. A negative line does nothing; a line past the end grows the buffer.
    void WritePageLine(int line, int mode, std::int32_t& printerX, std::int32_t& viewX, int bold, int italic,
                       int lineCode, std::string_view format, std::string_view words, int deleted);

    // The line's text; "" for a slot never written.
    const std::string& Line(int line) const;
    void SetLine(int line, std::string text);
    // Puts the justification request in front of the line, once.
    void RequestJustification(int line, int right, int left);
    // Takes the justification request (its 20 characters) off the front of the line.
    void DropJustificationRequest(int line);
    // The runs of the line as DecodeRunPlaces reads its text, kept as the line is written.
    const std::vector<RunPlace>& Runs(int line) const;
    // The widths the layout measured the run just written in (see RunPlace), kept when its
    // words were written as they decode (`wordsSize` of them).
    void NoteLastRunWidths(int line, std::uint64_t fonts, std::size_t wordsSize, std::int32_t printerWidth,
                           std::int32_t viewWidth);
    // Moves a run of the line: its two positions written over in place.
    void SetRunPositions(int line, std::size_t run, std::int32_t printerX, std::int32_t viewX);
    // Slots written or grown so far (the highest usable index).
    int Size() const { return static_cast<int>(lines_.size()) - 1; }

private:
    // The decoded runs of a line; `current` false when they must be decoded again, `plain`
    // while every run of the line was written here as one that decodes as it was written.
    struct LineRuns {
        std::vector<RunPlace> places;
        bool current = true;
        bool plain = true;
    };
    std::string& slot(int line) {
        if (line >= static_cast<int>(lines_.size())) grow(line);
        return lines_[static_cast<std::size_t>(line)];
    }
    void grow(int line);
    // The line's runs decoded again from `from` on, the mark of one of them (npos: all).
    void redecode(std::size_t line, std::size_t from) const;
    std::vector<std::string> lines_;
    mutable std::vector<LineRuns> runs_;
};

}  // namespace torvaline
