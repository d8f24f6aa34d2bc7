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
// "FJUSTIFIED" + the right and left edges in five digits each.
std::string JustificationPrefix(int right, int left);
[[nodiscard]] std::optional<JustificationRequest> ReadJustificationRequest(std::string_view line);
// The words of the paragraph marker run of a row: "Pn" and the row in three digits.
std::string ParagraphMarkerWords(int row);
// A paragraph marker's words: "Pn" and three digits.
[[nodiscard]] bool IsParagraphMarker(std::string_view words);

class PageLineBuffer {
public:
    PageLineBuffer() : lines_(PageLineSlots + 1) {}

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
    // Slots written or grown so far (the highest usable index).
    int Size() const { return static_cast<int>(lines_.size()) - 1; }

private:
    std::string& slot(int line);
    std::vector<std::string> lines_;
};

}  // namespace torvaline
