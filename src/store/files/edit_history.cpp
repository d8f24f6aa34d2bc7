// The edit history kept per row, written as its block of coded and free-text columns, and
// read back (an interview without one leaves it empty).
#include "store/files/edit_history.h"

#include <algorithm>

#include "document/assembly/assembly_services.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "store/files/value_blocks.h"

namespace torvaline {

namespace {

constexpr std::string_view historyTag = EditHistoryTag;
constexpr int okButton = 0;

// Columns 2 and 7 hold free text (the original and the current paragraph text).
bool isCodedColumn(int column) { return column == 2 || column == 7; }

std::string timeStamp(const DateTime& now) {
    return Format(now.year, "0000") + "-" + Format(now.month, "00") + "-" + Format(now.day, "00") + " " +
           Format(now.hour, "00") + ":" + Format(now.minute, "00");
}

bool isBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void EditHistory::Clear() {
    Rows.assign(MaxRows + 1, Row{});
    EditHistoryCount = 0;
}

void EditHistory::RecordHistoricEdit(Engine& engine, int row, int firstState) {
    if (EditHistoryCount + 1 > MaxRows) {
        EditHistoryCount = MaxRows;
        if (!EditHistoryFullWarned) {
            ShowBoxDirectly(engine, "Historical Edits",
                            "Historical edits record is now full. No more edits will be recorded.\r\n"
                            "Please create a new version of this document",
                            okButton);
            EditHistoryFullWarned = true;
        }
        return;
    }
    ++EditHistoryCount;
    Row& entry = Rows[static_cast<std::size_t>(EditHistoryCount)];
    const std::array<std::string, 10> columns = DocumentRowColumns(engine, row);
    std::copy(columns.begin(), columns.end(), entry.begin());
    if (firstState != 0) entry[0] = "O";
    entry[10] = timeStamp(engine.clock().now());
}

std::optional<std::string> EditHistory::WriteEditHistoryBlock(const Session& session) const {
    const auto count = EncodeNumber3(EditHistoryCount);
    if (!count) return std::nullopt;
    std::string block = std::string(historyTag) + *count;
    for (int row = 1; row <= EditHistoryCount; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const std::string& held = Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const auto field = LengthPrefixed(isCodedColumn(column) ? EncodeStoredText(session, held, 1, 0) : held);
            if (!field) return std::nullopt;
            block += *field;
        }
    }
    return block;
}

// A file loaded without a block leaves an empty history: the history belongs to the
// interview, so none may pass from the interview open before.
void EditHistory::ReadEditHistoryBlock(const Session& session, std::string_view file, std::size_t& position) {
    Clear();
    if (position >= file.size() || file.size() - position < 2) return;
    if (file.substr(position, historyTag.size()) != historyTag) return;
    position += historyTag.size();
    EditHistoryFullWarned = false;
    if (file.size() - position < 3) {
        position = file.size();
        return;
    }
    EditHistoryCount = std::min(DecodeNumber3(file.substr(position, 3)), MaxRows);
    position += 3;
    for (int row = 1; row <= EditHistoryCount; ++row) {
        Row& entry = Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < Columns; ++column) {
            const auto text = ReadLengthPrefixed(file, position);
            if (!text) {
                entry[1].clear();
                return;
            }
            entry[static_cast<std::size_t>(column)] =
                isCodedColumn(column) ? EncodeStoredText(session, *text, 2, 0) : *text;
        }
    }
}

void EditHistory::ReadHistoricEditsAt(Engine& engine, std::string_view file, std::size_t& position) {
    std::size_t at = position;
    if (!ReadNumberField(file, at) || !ReadNumberField(file, at)) {
        ShowBoxDirectly(engine, "Notice",
                        "There was an error when reading historic edits\r\n"
                        "Please review the document to ensure the details are correct.",
                        okButton);
        return;
    }
    position = at;
    ReadEditHistoryBlock(engine.session(), file, at);
}

std::optional<double> ReadNumberField(std::string_view file, std::size_t& position) {
    std::size_t at = position;
    while (at < file.size() && isBlankOrLineEnd(file[at])) ++at;
    if (at >= file.size()) return std::nullopt;
    const std::size_t start = at;
    while (at < file.size() && !isBlankOrLineEnd(file[at]) && file[at] != ',') ++at;
    const double value = Val(file.substr(start, at - start));
    while (at < file.size() && (file[at] == ' ' || file[at] == '\t')) ++at;
    if (at < file.size() && file[at] == ',') {
        ++at;
    } else if (at < file.size() && file[at] == '\r') {
        ++at;
        if (at < file.size() && file[at] == '\n') ++at;
    } else if (at < file.size() && file[at] == '\n') {
        ++at;
    }
    position = at;
    return value;
}

}  // namespace torvaline
