// The edit history of editions a5 and a1: which document rows the user edited, what they
// held and when. It travels in the interview file as a block after the edits section:
// "EDITHISTORY", the row count as a 3-character base-256 code, then for each row its eleven
// columns, each a 3-character length and the text (columns 2 and 7 through the stored-text
// codec, their length that of the coded text).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

// The tag the edit history block begins with.
inline constexpr std::string_view EditHistoryTag = "EDITHISTORY";

class Engine;
struct Session;

class EditHistory {
public:
    static constexpr int MaxRows = 200;
    static constexpr int Columns = 11;
    using Row = std::array<std::string, Columns>;

    EditHistory() { Clear(); }

    // Appends document row `row` as the next history row: columns 0 to 9 as the row holds
    // them ("O" in column 0 for a row recorded as the document first stood) and the time
    // stamp "YYYY-MM-DD HH:MM" in column 10. A full record records nothing and says so
    // once.
    void RecordHistoricEdit(Engine& engine, int row, int firstState);

    // The block as the interview file holds it; nothing when a text is too long for its
    // 3-character length.
    [[nodiscard]] std::optional<std::string> WriteEditHistoryBlock(const Session& session) const;
    // Reads the block at `position` of the file's content. Anything but a block there
    // leaves an empty history; a block cut short keeps the rows read before the cut.
    void ReadEditHistoryBlock(const Session& session, std::string_view file, std::size_t& position);
    // Reads the two closing numbers of the interview file at `position`, then the block
    // behind them; `position` comes back as the place of the block. Numbers missing there
    // are reported in a box.
    void ReadHistoricEditsAt(Engine& engine, std::string_view file, std::size_t& position);

    // Every row empty, the count 0.
    void Clear();

    // Rows 1 to 200 (EditHistory[0] is unused).
    std::vector<Row> Rows;
    int EditHistoryCount = 0;
    bool EditHistoryFullWarned = false;
};

// The sequential reader's number field at `position`: leading blanks and line ends are
// passed over, the field ends at a blank, a comma or a line end, and its closing comma or
// line end is taken with it. Nothing, and `position` unchanged, at the end of the file.
[[nodiscard]] std::optional<double> ReadNumberField(std::string_view file, std::size_t& position);

}  // namespace torvaline
