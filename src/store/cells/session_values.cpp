// The session table in its named and packed layouts, the KSTORE slots, the directory buffer,
// and the previous-responses store's tables.
#include "store/cells/session_values.h"

#include <algorithm>
#include <atomic>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose "cm" product clears the previous responses.
constexpr CodeList clearedResponseEditions = "a3";

// Editions whose session values have the packed layout.
constexpr CodeList packedLayoutEditions = "a3";
constexpr CodeList clearedResponseProducts = "cm";

constexpr std::string_view freePackedCell = "|        |";
constexpr int packedCellWidth = 10;
const std::string limitMessage = "Interview store limit exceeded";

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The first 8 characters, blanks trimmed; the leading "-" is part of the key, so a longer
// name addresses the same value as its first 8 characters.
std::string namedKey(std::string_view name) { return Trim(name.substr(0, 8)); }
std::string packedKey(std::string_view name) {
    std::string key(1, '|');
    key += padded(name, 8);
    key += '|';
    return key;
}

std::string withoutStatusPrefix(std::string text) {
    if (!text.empty() && text[0] == '>') text.erase(0, std::min<std::size_t>(2, text.size()));
    return text;
}

// The numbered slot of a "KSTORE" name: the number its two characters after "KSTORE" start
// with; anything that is not a slot number addresses slot 0.
int slotNumber(std::string_view name) {
    const double number = Val(Mid(name, 7, 2));
    return number >= 0 && number < SessionValues::NumberedSlots ? static_cast<int>(number) : 0;
}

// The packed index as at start-up: 5,900 free cells, and the empty values of its cells.
const std::string& freeDirectory() {
    static const std::string cells = [] {
        std::string made;
        made.reserve(static_cast<std::size_t>(SessionValues::PackedCells) * packedCellWidth);
        for (int cell = 1; cell <= SessionValues::PackedCells; ++cell) made += freePackedCell;
        return made;
    }();
    return cells;
}
const std::vector<std::string>& freePackedValues() {
    static const std::vector<std::string> values(SessionValues::PackedCells + 1);
    return values;
}

}  // namespace

// The packed index starts fresh and unmade: only the packed layout's editions make it.
SessionValues::SessionValues(Engine& engine) : table_(LastNamedRow + 2), freshDirectory_(true), engine_(engine) {
    changed();
}

const std::string& SessionValues::DirectoryBuffer() const { return packedMade_ ? directory_ : freeDirectory(); }
const std::vector<std::string>& SessionValues::PackedValues() const {
    return packedMade_ ? packedValues_ : freePackedValues();
}

void SessionValues::makePacked() {
    if (packedMade_) return;
    directory_ = freeDirectory();
    packedValues_.assign(PackedCells + 1, {});
    packedMade_ = true;
}

namespace {

// One counter for the session values of the whole process, so that no two contents share a
// stamp.
std::atomic<std::uint64_t> changeStamps{0};

}  // namespace

void SessionValues::changed() { stamp_ = changeStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

void SessionValues::rowUsed(int row) {
    rowsInUse_ = std::max(rowsInUse_, row + 1);
    if (row >= FirstNamedRow) changed();
}

void SessionValues::SetRowValue(int row, std::string value) {
    if (row < 0 || static_cast<std::size_t>(row) >= table_.size()) return;
    std::string& kept = table_[static_cast<std::size_t>(row)].value;
    if (kept == value) return;
    kept = std::move(value);
    rowUsed(row);
}

std::vector<SessionValues::Row>& SessionValues::EditSessionTable() {
    rowsInUse_ = static_cast<int>(table_.size());
    changed();
    return table_;
}

void SessionValues::RecountRowsInUse() {
    while (rowsInUse_ > 0) {
        const Row& entry = table_[static_cast<std::size_t>(rowsInUse_ - 1)];
        if (!entry.name.empty() || !entry.value.empty()) break;
        --rowsInUse_;
    }
}

std::string& SessionValues::EditDirectoryBuffer() {
    makePacked();
    freshDirectory_ = false;
    changed();
    return directory_;
}

std::vector<std::string>& SessionValues::EditPackedValues() {
    makePacked();
    freshDirectory_ = false;
    changed();
    return packedValues_;
}

bool SessionValues::IsSessionName(std::string_view name) {
    return name.starts_with("-") || name.starts_with("@-") || name.starts_with("KSTORE");
}

bool SessionValues::packedLayout() const { return CodeIsOneOf(engine_.session().CompanyCode, packedLayoutEditions); }

std::string SessionValues::AccessSessionValue(const std::string& name, const std::string& op) {
    if (op != "LOOK") {
        if (!WriteSessionValue(name, op)) engine_.store().NoteValueLost();
        return {};
    }
    if (name.starts_with("KSTORE")) {
        const Row& slot = table_[static_cast<std::size_t>(slotNumber(name))];
        return slot.value.empty() ? std::string{} : ">*" + slot.value;
    }
    const bool underscores = name.starts_with("@-");
    const std::string result = readValue(underscores ? name.substr(1) : name);
    return underscores ? Replace(result, " ", "_") : result;
}

bool SessionValues::WriteSessionValue(const std::string& name, const std::string& text) {
    if (name.starts_with("KSTORE")) {
        const int row = slotNumber(name);
        Row& slot = table_[static_cast<std::size_t>(row)];
        std::string value = withoutStatusPrefix(text);
        if (slot.value != value) {
            slot.value = std::move(value);
            rowUsed(row);
        }
        return true;
    }
    return writeValue(name.starts_with("@-") ? name.substr(1) : name, text);
}

std::string SessionValues::readValue(const std::string& name) {
    std::string value;
    if (packedLayout()) {
        const int cell = findPackedCell(packedKey(name));
        if (cell > 0) value = PackedValues()[static_cast<std::size_t>(cell)];
    } else {
        const int row = findNamedRow(namedKey(name));
        if (row > 0) value = table_[static_cast<std::size_t>(row)].value;
    }
    return value.empty() ? std::string{} : ">*" + value;
}

bool SessionValues::writeValue(const std::string& name, std::string text) {
    text = Replace(withoutStatusPrefix(std::move(text)), "\"", "");

    if (packedLayout()) {
        makePacked();
        const std::string key = packedKey(name);
        int cell = findPackedCell(key);
        if (cell == 0) cell = takePackedCell(key);
        if (cell == 0) {
            tellFullTable(true);
            return false;
        }
        std::string& kept = packedValues_[static_cast<std::size_t>(cell)];
        if (kept != text) {
            kept = std::move(text);
            freshDirectory_ = false;
            changed();
        }
        return true;
    }

    // Named rows are taken from the first row upward without gaps, so the scan for the name
    // ends at the first empty row.
    const std::string key = namedKey(name);
    int emptyRow = 0;
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) {
        Row& entry = table_[static_cast<std::size_t>(row)];
        if (entry.name.empty()) {
            emptyRow = row;
            break;
        }
        if (entry.name == key) {
            // A value written again unchanged is no change.
            if (entry.value != text) {
                entry.value = std::move(text);
                rowUsed(row);
            }
            return true;
        }
    }
    if (emptyRow == 0) {
        tellFullTable(false);
        return false;
    }
    table_[static_cast<std::size_t>(emptyRow)] = Row{key, std::move(text)};
    rowUsed(emptyRow);
    return true;
}

// Empty rows are passed over: a name written before the table was emptied for a web user
// may stand after a gap.
int SessionValues::findNamedRow(const std::string& key) const {
    const int end = std::min(rowsInUse_, LastNamedRow + 1);
    for (int row = FirstNamedRow; row < end; ++row)
        if (table_[static_cast<std::size_t>(row)].name == key) return row;
    return 0;
}

int SessionValues::findPackedCell(const std::string& key) const {
    const std::string& directory = DirectoryBuffer();
    for (std::size_t at = directory.find(key); at != std::string::npos; at = directory.find(key, at + 1))
        if (at % packedCellWidth == 0) return static_cast<int>(at) / packedCellWidth + 1;
    return 0;
}

int SessionValues::takePackedCell(const std::string& key) {
    const int cell = findPackedCell(std::string(freePackedCell));
    if (cell == 0) return 0;
    makePacked();
    directory_.replace(static_cast<std::size_t>(cell - 1) * packedCellWidth, packedCellWidth, key);
    packedValues_[static_cast<std::size_t>(cell)].clear();
    freshDirectory_ = false;
    changed();
    return cell;
}

// A value that does not fit is lost and the user is told; the writer says so to its caller.
// The packed layout's box is shown directly, so a silenced session still sees it.
void SessionValues::tellFullTable(bool shownDirectly) {
    if (shownDirectly)
        ShowBoxDirectly(engine_, "Error", limitMessage, 0);
    else
        engine_.messages().ShowMessage("Error", limitMessage, 0);
}

bool SessionValues::DefineStoreName(const std::string& name) {
    if (packedLayout()) {
        const std::string key = packedKey(name);
        if (findPackedCell(key) != 0 || takePackedCell(key) != 0) return true;
        tellFullTable(true);
        return false;
    }
    const std::string key = namedKey(name);
    if (findNamedRow(key) > 0) return true;
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) {
        Row& entry = table_[static_cast<std::size_t>(row)];
        if (!entry.name.empty()) continue;
        entry = Row{key, {}};
        rowUsed(row);
        return true;
    }
    tellFullTable(false);
    return false;
}

void SessionValues::BuildDirectoryBuffer() {
    if (freshDirectory_) return;
    if (packedMade_) {
        directory_.assign(freeDirectory());
        // The values go with their names: a name registered again starts empty.
        for (std::string& value : packedValues_)
            if (!value.empty()) value.clear();
    }
    freshDirectory_ = true;
    changed();
}

void SessionValues::ClearForNewQuestionnaire() {
    const int end = std::min(rowsInUse_, LastNamedRow + 1);
    for (int row = FirstNamedRow; row < end; ++row) table_[static_cast<std::size_t>(row)].value.clear();
    changed();
    BuildDirectoryBuffer();
}

void SessionValues::ClearForDisconnect() {
    const int end = std::min(rowsInUse_, LastNamedRow + 1);
    for (int row = FirstNamedRow; row < end; ++row) table_[static_cast<std::size_t>(row)] = Row{};
    // Row 5900, past the named rows, is left as it was.
    if (rowsInUse_ <= LastNamedRow + 1) rowsInUse_ = std::min(rowsInUse_, FirstNamedRow);
    changed();
    BuildDirectoryBuffer();
}

void SessionValues::emptyRows() {
    for (int row = 0; row < rowsInUse_; ++row) {
        Row& entry = table_[static_cast<std::size_t>(row)];
        if (!entry.name.empty() || !entry.value.empty()) entry = Row{};
    }
    rowsInUse_ = 0;
}

void SessionValues::ClearAll() {
    emptyRows();
    changed();
    BuildDirectoryBuffer();
}

SessionValues::Parked SessionValues::Park(bool packed) {
    Parked parked;
    parked.packed = packed;
    // What comes back is the named rows and the packed part of a fresh or (packed layout)
    // parked index: a stamp is kept only when that is all the tables held.
    bool whole = packed || freshDirectory_;
    for (int row = 0; row < rowsInUse_; ++row) {
        Row& entry = table_[static_cast<std::size_t>(row)];
        if (entry.name.empty() && entry.value.empty()) continue;
        if (row >= FirstNamedRow && row <= LastNamedRow)
            parked.rows.emplace_back(row, std::move(entry));
        else if (row > LastNamedRow)
            whole = false;
        entry = Row{};
    }
    rowsInUse_ = 0;
    if (packed) {
        makePacked();
        parked.directory = std::move(directory_);
        directory_.clear();
        parked.packedValues.reserve(static_cast<std::size_t>(LastNamedRow - FirstNamedRow + 1));
        for (std::size_t cell = 0; cell < packedValues_.size(); ++cell) {
            std::string& value = packedValues_[cell];
            if (cell >= FirstNamedRow && cell <= LastNamedRow)
                parked.packedValues.push_back(std::move(value));
            else if (!value.empty())
                whole = false;
            value.clear();
        }
        freshDirectory_ = false;
    }
    parked.stamp = whole ? stamp_ : 0;
    changed();
    return parked;
}

void SessionValues::Unpark(Parked&& parked) {
    emptyRows();
    for (auto& [row, entry] : parked.rows) {
        if (row < FirstNamedRow || row > LastNamedRow) continue;
        table_[static_cast<std::size_t>(row)] = std::move(entry);
        rowsInUse_ = std::max(rowsInUse_, row + 1);
    }
    if (parked.packed) {
        makePacked();
        directory_ = std::move(parked.directory);
        for (std::size_t cell = 0; cell < packedValues_.size(); ++cell) {
            const std::size_t kept = cell - FirstNamedRow;
            if (cell >= FirstNamedRow && cell <= LastNamedRow && kept < parked.packedValues.size())
                packedValues_[cell] = std::move(parked.packedValues[kept]);
            else
                packedValues_[cell].clear();
        }
        freshDirectory_ = false;
    } else {
        BuildDirectoryBuffer();
    }
    if (parked.stamp != 0)
        stamp_ = parked.stamp;
    else
        changed();
}

int FirstCellStart(const std::string& names, std::string_view find) {
    if (find.empty()) return 0;
    for (std::size_t at = names.find(find); at != std::string::npos; at = names.find(find, at + 1))
        if (at % 10 == 0) return static_cast<int>(at) + 1;
    return 0;
}

void SessionValues::RenamePreviousResponse(const std::string& find, const std::string& newName) {
    std::string& names = PreviousResponses.Names;
    if (find.size() == 10) {
        const int at = FirstCellStart(names, find);
        if (at > 0) SetMid(names, at, newName);
        return;
    }
    const int at = FirstCellStart(names, padded(find, 8));
    if (at > 0) SetMid(names, at, padded(newName, 8));
}

void SessionValues::SetPreviousResponse(const std::string& find, const std::string& text) {
    const int at = FirstCellStart(PreviousResponses.Names, find);
    if (at == 0) return;
    const std::size_t value = static_cast<std::size_t>(at / 10 + 1);
    if (value < PreviousResponses.Values.size()) PreviousResponses.Values[value] = text;
}

void SessionValues::ClearPreviousResponseStore() {
    const Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, clearedResponseEditions) ||
        !CodeIsOneOf(session.ProductCode, clearedResponseProducts))
        return;
    PreviousResponses = PreviousResponseStore{};
}

}  // namespace torvaline
