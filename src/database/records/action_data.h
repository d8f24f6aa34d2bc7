// The record array: `ActionData`, field definitions (columns 0 to 4) beside the values of
// the records read or to be written (column 4 + k for record k), and `Searchdata`, up to 15
// search conditions; with the counters and names the definition commands keep.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

// A field row: database 0, table 1, field name 2, type 3, data source 4, record values
// from FirstRecordColumn, the fixed-layout start position in StartPositionColumn.
inline constexpr int FieldRowCount = 120;
inline constexpr int SearchRowCount = 15;
inline constexpr int DbNameAt = 0, TableAt = 1, FieldNameAt = 2, FieldTypeAt = 3, DataSourceAt = 4;
inline constexpr int FirstRecordColumn = 5;
inline constexpr int StartPositionColumn = 2056;
// A search row: database 0, table 1, field 2, value source 3, value 4, type 5, extra 6.
inline constexpr int SearchSourceAt = 3, SearchValueAt = 4, SearchTypeAt = 5, SearchExtraAt = 6;

// A table of text cells, rows 0 to 120, columns 0 to lastColumn; a cell never written
// reads empty, so an empty table costs nothing.
class ActionData {
public:
    explicit ActionData(int lastColumn = StartPositionColumn) : lastColumn_(lastColumn) {}
    int lastColumn() const { return lastColumn_; }
    // The cell, "" outside the table or never written.
    const std::string& cell(int row, int column) const;
    // Writes a cell; a cell outside the table is not written (false).
    [[nodiscard]] bool set(int row, int column, std::string value);
    void clearRow(int row);
    void clearColumns(int row, int firstColumn, int lastColumn);

private:
    int lastColumn_;
    std::array<std::vector<std::string>, FieldRowCount + 1> rows_{};
};

using SearchRow = std::array<std::string, 7>;
using Searchdata = std::array<SearchRow, SearchRowCount + 1>;

struct RecordArray {
    ActionData actionData;
    Searchdata searchdata{};
    int CurrentRecord = FirstRecordColumn;
    int TableCount = 0;
    int BaseRow = 1;
    int ListRowCount = 0;
    int SearchCount = 0;
    int RedimColumns = 0;  // the n of the last REDIM ACTIONDATA, 0 before any
    std::string CurrentTable, SortFields, SortOrder, IndexFieldName, IndexFieldType, SelectPrefix;
    bool PrimaryKeyUpdate = true;

    // The field names holding "<SQL>" that SET FIELD took from the script's own text (not
    // from an answer put into the statement): only these are written as SQL.
    std::array<std::string, FieldRowCount + 1> DefinedSqlNames{};
    [[nodiscard]] bool isDefinedSqlName(int row) const {
        return row >= 1 && row <= FieldRowCount && !DefinedSqlNames[static_cast<std::size_t>(row)].empty() &&
               DefinedSqlNames[static_cast<std::size_t>(row)] == field(row, FieldNameAt);
    }

    const std::string& field(int row, int column) const { return actionData.cell(row, column); }
    // The value of field row `row` in the current record.
    const std::string& value(int row) const { return actionData.cell(row, CurrentRecord); }
};

}  // namespace torvaline
