// The record array's cells read and set by row and column, and rows and columns cleared.
#include "database/records/action_data.h"

namespace torvaline {

namespace {
// Cells are handed out by reference, so the empty answer has to be an object that outlives the
// call.
const std::string emptyCell;
}

const std::string& ActionData::cell(int row, int column) const {
    if (row < 0 || row > FieldRowCount || column < 0) return emptyCell;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : emptyCell;
}

bool ActionData::set(int row, int column, std::string value) {
    if (row < 0 || row > FieldRowCount || column < 0 || column > lastColumn_) return false;
    auto& cells = rows_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size()) {
        // A row is only as long as its highest written column, and an empty value past its end
        // would read the same anyway, so the row is not lengthened for it.
        if (value.empty()) return true;
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[static_cast<std::size_t>(column)] = std::move(value);
    return true;
}

void ActionData::clearRow(int row) {
    if (row >= 0 && row <= FieldRowCount) rows_[static_cast<std::size_t>(row)].clear();
}

void ActionData::clearColumns(int row, int firstColumn, int lastColumn) {
    // Going through set keeps the row's length and skips columns outside the table.
    for (int c = firstColumn; c <= lastColumn; ++c) (void)set(row, c, {});
}

}  // namespace torvaline
