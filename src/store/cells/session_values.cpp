#include "store/cells/session_values.h"

#include "engine/engine.h"
#include "foundation/config/editions.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// The edition whose "cm" product clears the previous responses.
constexpr CodeList clearedResponseEditions = "a3";

// Editions whose session values have the packed layout.
constexpr CodeList packedLayoutEditions = "a3";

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

}  // namespace

SessionValues::SessionValues(Engine& engine)
    : SessionTable(LastNamedRow + 2), PackedValues(PackedCells + 1), engine_(engine) {
    BuildDirectoryBuffer();
}

bool SessionValues::IsSessionName(std::string_view name) {
    return name.starts_with("-") || name.starts_with("@-") || name.starts_with("KSTORE");
}

bool SessionValues::packedLayout() const { return CodeIsOneOf(engine_.session().CompanyCode, packedLayoutEditions); }

std::string SessionValues::AccessSessionValue(const std::string& name, const std::string& op) {
    if (name.starts_with("KSTORE")) {
        Row& slot = SessionTable[static_cast<std::size_t>(slotNumber(name))];
        if (op != "LOOK") {
            slot.value = withoutStatusPrefix(op);
            return {};
        }
        return slot.value.empty() ? std::string{} : ">*" + slot.value;
    }

    const bool underscores = name.starts_with("@-");
    const std::string plainName = underscores ? name.substr(1) : name;
    std::string result;
    if (op == "LOOK")
        result = readValue(plainName);
    else
        writeValue(plainName, op);
    return underscores ? Replace(result, " ", "_") : result;
}

std::string SessionValues::readValue(const std::string& name) {
    std::string value;
    if (packedLayout()) {
        const int cell = findPackedCell(packedKey(name));
        if (cell > 0) value = PackedValues[static_cast<std::size_t>(cell)];
    } else {
        const int row = findNamedRow(namedKey(name));
        if (row > 0) value = SessionTable[static_cast<std::size_t>(row)].value;
    }
    return value.empty() ? std::string{} : ">*" + value;
}

bool SessionValues::writeValue(const std::string& name, std::string text) {
    text = Replace(withoutStatusPrefix(std::move(text)), "\"", "");

    if (packedLayout()) {
        const std::string key = packedKey(name);
        int cell = findPackedCell(key);
        if (cell == 0) cell = takePackedCell(key);
        if (cell == 0) {
            reportFullTable(true);
            return false;
        }
        PackedValues[static_cast<std::size_t>(cell)] = std::move(text);
        return true;
    }

    // Named rows are taken from the first row upward without gaps, so the scan for the name
    // ends at the first empty row.
    const std::string key = namedKey(name);
    int emptyRow = 0;
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) {
        Row& entry = SessionTable[static_cast<std::size_t>(row)];
        if (entry.name.empty()) {
            emptyRow = row;
            break;
        }
        if (entry.name == key) {
            entry.value = std::move(text);
            return true;
        }
    }
    if (emptyRow == 0) {
        reportFullTable(false);
        return false;
    }
    SessionTable[static_cast<std::size_t>(emptyRow)] = Row{key, std::move(text)};
    return true;
}

// Empty rows are passed over: a name written before the table was emptied for a web user
// may stand after a gap.
int SessionValues::findNamedRow(const std::string& key) const {
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row)
        if (SessionTable[static_cast<std::size_t>(row)].name == key) return row;
    return 0;
}

int SessionValues::findPackedCell(const std::string& key) const {
    for (std::size_t at = DirectoryBuffer.find(key); at != std::string::npos; at = DirectoryBuffer.find(key, at + 1))
        if (at % packedCellWidth == 0) return static_cast<int>(at) / packedCellWidth + 1;
    return 0;
}

int SessionValues::takePackedCell(const std::string& key) {
    const int cell = findPackedCell(std::string(freePackedCell));
    if (cell == 0) return 0;
    DirectoryBuffer.replace(static_cast<std::size_t>(cell - 1) * packedCellWidth, packedCellWidth, key);
    PackedValues[static_cast<std::size_t>(cell)].clear();
    return cell;
}

// A value that does not fit is lost; the user and the script that wrote it are told. The
// packed layout's box is shown directly, so a silenced session still sees it.
void SessionValues::reportFullTable(bool shownDirectly) {
    if (shownDirectly)
        ShowBoxDirectly(engine_, "Error", limitMessage, 0);
    else
        engine_.messages().ShowMessage("Error", limitMessage, 0);
    engine_.scripts().ScriptFailedFlag = 1;
    engine_.scripts().ScriptSuccessFlag = 0;
}

void SessionValues::DefineStoreName(const std::string& name) {
    if (packedLayout()) {
        const std::string key = packedKey(name);
        if (findPackedCell(key) == 0 && takePackedCell(key) == 0) reportFullTable(true);
        return;
    }
    const std::string key = namedKey(name);
    if (findNamedRow(key) > 0) return;
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) {
        Row& entry = SessionTable[static_cast<std::size_t>(row)];
        if (!entry.name.empty()) continue;
        entry = Row{key, {}};
        return;
    }
    reportFullTable(false);
}

void SessionValues::BuildDirectoryBuffer() {
    static const std::string freeIndex = [] {
        std::string cells;
        cells.reserve(static_cast<std::size_t>(PackedCells) * packedCellWidth);
        for (int cell = 1; cell <= PackedCells; ++cell) cells += freePackedCell;
        return cells;
    }();
    DirectoryBuffer.assign(freeIndex);
    // The values go with their names: a name registered again starts empty.
    for (std::string& value : PackedValues)
        if (!value.empty()) value.clear();
}

void SessionValues::ClearForNewQuestionnaire() {
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) SessionTable[static_cast<std::size_t>(row)].value.clear();
    BuildDirectoryBuffer();
}

void SessionValues::ClearForDisconnect() {
    for (int row = FirstNamedRow; row <= LastNamedRow; ++row) SessionTable[static_cast<std::size_t>(row)] = Row{};
    BuildDirectoryBuffer();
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
    if (!CodeIsOneOf(session.CompanyCode, clearedResponseEditions) || session.ProductCode != "cm") return;
    PreviousResponses = PreviousResponseStore{};
}

}  // namespace torvaline
