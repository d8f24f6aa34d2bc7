// The record array's commands: the walk and its field rows, the sort, concatenation, the
// named caches, values carried to the store and session, and the user table.
#include "script/commands/records/actiondata_commands.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "database/database_access.h"
#include "database/sql/build_sql.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/explorer_state.h"
#include "explorer/file_explorer.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/text/text.h"
#include "script/commands/date_commands.h"
#include "script/commands/records/matrix_lists.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline {

namespace {

// Access from UserAccess: a6 starts at level 0, a7 when the value is empty, a4 takes any value.
constexpr CodeList levelZeroEditions = "a6";
constexpr CodeList emptyLevelZeroEditions = "a7";
constexpr CodeList anyLevelEditions = "a4";

// Editions that keep a user id as written (as does every council); the others put it in upper case.
constexpr CodeList userIdAsWrittenEditions = "a9 c2 b2 a7 b3 b5 a8 c4 b4 c5 b7 c9 a2 a1 b6 a4 e9";

constexpr int lastCachedColumn = StartPositionColumn;
constexpr int whereSearchRecords = 1050;
constexpr int concatRecordLimit = 50;
constexpr int userEntries = 50;
constexpr char sortSeparator = static_cast<char>(0xA7);  // "§"

RecordArray& recordsOf(Engine& engine) { return engine.database().records; }
ActionDataCache& cacheOf(Engine& engine) { return engine.scripts().RecordCache; }

// The last field row named exactly `name`, or 0.
int lastFieldRow(const RecordArray& records, std::string_view name) {
    int found = 0;
    for (int row = 1; row <= FieldRowCount; ++row)
        if (records.field(row, FieldNameAt) == name) found = row;
    return found;
}

// The number of consecutive field rows from row 1 that name a table.
int definedFieldRows(const RecordArray& records) {
    int rows = 0;
    while (rows < FieldRowCount && !records.field(rows + 1, TableAt).empty()) ++rows;
    return rows;
}

// The highest record column of `data` that holds a value, or FirstRecordColumn - 1.
int lastFilledRecordColumn(const ActionData& data) {
    for (int column = std::min(data.lastColumn(), lastCachedColumn - 1); column >= FirstRecordColumn; --column)
        for (int row = 1; row <= FieldRowCount; ++row)
            if (!data.cell(row, column).empty()) return column;
    return FirstRecordColumn - 1;
}

// The slot UNCACHE and CACHE use for `name`: the first slot holding it, else the first
// free one (CACHE gives it the name), else slot 0.
int cacheSlot(ActionDataCache& cache, const std::string& name, bool taking) {
    for (int slot = 1; slot <= ActionDataCache::NamedSlots; ++slot) {
        std::string& held = cache.names[static_cast<std::size_t>(slot)];
        if (held == name) return slot;
        if (held.empty()) {
            if (taking) held = name;
            return slot;
        }
    }
    return 0;
}

// The sort key of SORT ACTIONDATA for one value, or nothing for an unknown type.
std::optional<std::string> sortKey(const std::string& type, const std::string& value) {
    if (type == "TEXT") return value;
    if (type == "VALUE") return Right(std::string(12, '0') + Trim(value), 12);
    if (type == "DD/MM/YYYY HH:MM:SS") return Mid(value, 7, 4) + Mid(value, 4, 2) + Mid(value, 1, 2) + Mid(value, 12);
    return std::nullopt;
}

void showSortError(Engine& engine, const std::string& text) { ShowBoxDirectly(engine, "Script Error", text, 48); }

std::string valueWithoutQuotes(const std::string& value) { return Replace(value, "\"", ""); }

// The session values ACTIONDATA2STORE writes by name instead of the store.
bool IsSessionTarget(const std::string& name) {
    static constexpr std::string_view plain[] = {"STATUS",           "OK2File",
                                                 "Originator",       "OwningBranch",
                                                 "UserForenames",    "UserSurname",
                                                 "UserGender",       "UserTelephone",
                                                 "UserContact",      "UserLetterRef",
                                                 "UserLetterName",   "UserLetterTitle",
                                                 "UserFileOffice",   "UserBranch",
                                                 "UserAsscBranch",   "UserAsscBranch2",
                                                 "UserID",           "UserAccess",
                                                 "dbuseraei",        "dbusereid",
                                                 "dbusernm",         "dbusertn",
                                                 "dbuserem",         "dbuserrn",
                                                 "CommonReference",  "UserSpecialisation",
                                                 "UserOwnerID",      "UserPreferredName",
                                                 "BranchID",         "BranchOwnerID",
                                                 "BranchName",       "BranchPhone",
                                                 "BranchFax",        "BranchFreeCall",
                                                 "BranchPrinterName"};
    for (const std::string_view word : plain)
        if (name == word) return true;
    struct Numbered {
        std::string_view stem;
        int last;
    };
    static constexpr Numbered numbered[] = {
        {"UserChk", 10}, {"BranchAddress", 5}, {"BranchPostalAddress", 5}, {"BranchFooter", 3}, {"BranchPaper", 3}};
    for (const Numbered& entry : numbered) {
        if (!name.starts_with(entry.stem)) continue;
        const std::string digits = name.substr(entry.stem.size());
        const int n = static_cast<int>(Val(digits));
        if (!digits.empty() && CStr(n) == digits && n >= 1 && n <= entry.last) return true;
    }
    return false;
}

void SetSessionTarget(Engine& engine, const std::string& name, const std::string& value) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    std::map<std::string, std::string>& user = engine.scripts().CommandValues.UserRecord;
    const std::string& edition = session.CompanyCode;
    static constexpr std::string_view keepWhenEmpty[] = {"UserTelephone", "UserContact", "UserLetterRef",
                                                         "UserLetterName", "UserLetterTitle"};
    for (const std::string_view kept : keepWhenEmpty)
        if (name == kept && value.empty()) return;
    if (name == "UserAccess") {
        if (CodeIsOneOf(edition, levelZeroEditions)) session.AccessLevel = "0";
        if (CodeIsOneOf(edition, emptyLevelZeroEditions) && value.empty()) session.AccessLevel = "0";
        if (Val(value) > 0 || CodeIsOneOf(edition, anyLevelEditions)) session.AccessLevel = CStr(Int(Val(value)));
        return;
    }
    if (name == "UserID") {
        const bool asWritten = CodeIsOneOf(edition, userIdAsWrittenEditions) || session.CompanyType == "council";
        session.UserId = asWritten ? value : UCase(value);
        user[name] = session.UserId;
        return;
    }
    user[name] = value;
    if (name == "OK2File") engine.activity().OkToFile = value;
    if (name == "UserBranch") session.UserBranch = value;
    if (name == "Originator") sessions.Originator = value;
    if (name == "OwningBranch") sessions.OwningBranch = value;
    if (name == "UserAsscBranch") sessions.UserAsscBranch = value;
    if (name == "UserAsscBranch2") sessions.UserAsscBranch2 = value;
    if (name == "CommonReference") sessions.ClientReference = value;
    if (name.starts_with("UserChk")) sessions.UserChecks[static_cast<std::size_t>(Val(Mid(name, 8)))] = value;
}

// Writes `value` into a store target: a "-" session value, a KSTORE slot or the cell of
// the target at the script's instance.
void WriteStoreTarget(Engine& engine, const std::string& target, const std::string& value) {
    if (target.starts_with("-")) {
        WriteStore(engine, Trim(target), ">*" + valueWithoutQuotes(value));
    } else if (target.starts_with("KSTORE")) {
        WriteStore(engine, Left(target, 8), valueWithoutQuotes(value));
    } else {
        WriteStore(engine, StoreCellName(target, CurrentInstance(engine)), ">*" + value);
    }
}

// A record value reduced to its displayed variant, as the WHERE form compares them.
std::string displayed(Engine& engine, const std::string& value) {
    return SelectQuestionTextVariant(engine, value, 0, 0, 0);
}

}  // namespace

int ActionDataFieldRow(const RecordArray& records, const std::string& fieldName) {
    for (int row = 1; row <= FieldRowCount; ++row)
        if (records.field(row, FieldNameAt) == fieldName) return row;
    return 0;
}

void FirstActionDataRecord(ScriptContext& context, const std::string& /*argument*/) {
    recordsOf(context.engine).CurrentRecord = FirstRecordColumn;
}

void NextActionDataRecord(ScriptContext& context, const std::string& /*argument*/) {
    RecordArray& records = recordsOf(context.engine);
    ++records.CurrentRecord;
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (!records.value(row).empty()) return context.Succeed();
    }
    context.Fail();
}

void SetActionDataRecord(ScriptContext& context, const std::string& argument) {
    const std::string number = Trim(argument);
    const std::optional<std::int16_t> column = CInt(Val(number));
    if (number.empty() || !column || CStr(Val(number)) != CStr(Val(number + "x")) ||
        number.find_first_not_of("0123456789+-. ") != std::string::npos) {
        context.ScriptError("Type mismatch in SET ACTIONDATA RECORD " + argument);
        return context.Fail();
    }
    recordsOf(context.engine).CurrentRecord = *column;
}

void SetNumRead(ScriptContext& context, const std::string& argument) {
    if (argument.empty()) return;
    recordsOf(context.engine).ListRowCount = CInt(Val(argument)).value_or(0);
}

void RotateFields(ScriptContext& context, const std::string& argument) {
    const int n = static_cast<int>(Val(argument));
    if (n >= FieldRowCount || n < 0) {
        context.ScriptError("Subscript out of range in ROTATE " + argument);
        return context.Fail();
    }
    RecordArray& records = recordsOf(context.engine);
    for (int row = n; row >= 0; --row)
        (void)records.actionData.set(row + 1, records.CurrentRecord,
                                     records.actionData.cell(row, records.CurrentRecord));
}

void SortActionData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int first = InStr(argument, ",");
    if (first == 0) return showSortError(engine, "Missing type parameter in SORT ACTIONDATA");
    const int second = InStr(argument, ",", first + 1);
    if (second == 0) return showSortError(engine, "Missing direction parameter in SORT ACTIONDATA");
    const int field = static_cast<int>(Val(Left(argument, first - 1)));
    const std::string type = Mid(argument, first + 1, second - first - 1);
    const std::string direction = Mid(argument, second + 1);
    RecordArray& records = recordsOf(engine);
    const int count = std::max(0, records.ListRowCount);

    // (upper-case key, record number as text, record number): a key that begins a longer
    // key comes first, equal keys go by the record numbers compared as texts.
    std::vector<std::pair<std::pair<std::string, std::string>, int>> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const std::optional<std::string> key = sortKey(type, records.field(field, FirstRecordColumn - 1 + k));
        if (!key) return showSortError(engine, "Unknown sort type in SORT ACTIONDATA");
        entries.push_back({{UCase(*key), CStr(k)}, k});
    }
    std::sort(entries.begin(), entries.end());
    (void)sortSeparator;

    const int rows = definedFieldRows(records);
    ActionData& work = cacheOf(engine).copies[ActionDataCache::SortSlot];
    work = ActionData();
    for (int p = 1; p <= count; ++p)
        for (int row = 1; row <= rows; ++row)
            (void)work.set(row, FirstRecordColumn - 1 + p,
                           records.field(row, FirstRecordColumn - 1 + entries[static_cast<std::size_t>(p - 1)].second));
    const bool ascending = direction == "ASC";
    for (int p = 1; p <= count; ++p) {
        const int target = ascending ? p : count - p + 1;
        for (int row = 1; row <= rows; ++row)
            (void)records.actionData.set(row, FirstRecordColumn - 1 + target,
                                         work.cell(row, FirstRecordColumn - 1 + p));
    }
}

void ConcatNextFields(Engine& engine) {
    RecordArray& records = recordsOf(engine);
    const int count = std::min(records.ListRowCount, concatRecordLimit);
    for (int k = 1; k <= count; ++k) {
        const int column = FirstRecordColumn - 1 + k;
        for (int f = 1; f <= 8; ++f) {
            const std::string name = LCase(records.field(f, FieldNameAt));
            if (InStr(name, "filepath") > 0 || InStr(name, "filelocation") > 0) continue;
            const std::string& mapping = records.field(f, DataSourceAt);
            if (!mapping.starts_with("NEXT")) continue;
            const int n = static_cast<int>(Val(Mid(mapping, 5, 1)));
            std::string joined;
            for (int row = f + 1; row <= std::min(f + n, FieldRowCount); ++row)
                joined += Trim(records.field(row, column)) + " ";
            if (f + 1 <= FieldRowCount) (void)records.actionData.set(f + 1, column, joined);
            for (int row = f + 2; row <= std::min(f + n, FieldRowCount); ++row)
                (void)records.actionData.set(row, DataSourceAt, "");
            f += n;
        }
    }
}

void ConcatNext(ScriptContext& context, const std::string& /*argument*/) { ConcatNextFields(context.engine); }

void CacheActionData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    ActionDataCache& cache = cacheOf(engine);
    const int slot = cacheSlot(cache, Trim(argument), true);
    const RecordArray& records = recordsOf(engine);
    ActionData copy;
    for (int row = 1; row <= FieldRowCount; ++row)
        for (int column = 1; column <= lastCachedColumn; ++column)
            if (const std::string& value = records.field(row, column); !value.empty())
                (void)copy.set(row, column, value);
    cache.copies[static_cast<std::size_t>(slot)] = std::move(copy);
    cache.recordCounts[static_cast<std::size_t>(slot)] = records.ListRowCount;
}

void UncacheActionData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    ActionDataCache& cache = cacheOf(engine);
    const int slot = cacheSlot(cache, Trim(argument), false);
    RecordArray& records = recordsOf(engine);
    const ActionData& kept = cache.copies[static_cast<std::size_t>(slot)];
    records.actionData = kept;
    records.CurrentRecord = FirstRecordColumn;
    int tableCount = 0;
    for (int row = 1; row <= FieldRowCount; ++row)
        if (!kept.cell(row, TableAt).empty()) tableCount = row;
    records.TableCount = tableCount;
    // The number of records copied; a copy from before any record count was kept counts
    // its filled record columns.
    const int counted = cache.recordCounts[static_cast<std::size_t>(slot)];
    records.ListRowCount = counted > 0 ? counted : lastFilledRecordColumn(kept) - FirstRecordColumn + 1;
}

void PopActionData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    const std::string field = Trim(comma > 0 ? Left(argument, comma - 1) : argument);
    const std::string source = comma > 0 ? Mid(argument, comma + 1) : std::string();
    std::string value;
    if (source.size() > 1 && source.starts_with('"'))
        value = source.substr(1, source.size() - 2);
    else
        value = LookStore(engine, StoreCellName(source, CurrentInstance(engine)), "ANY");
    RecordArray& records = recordsOf(engine);
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (Trim(records.field(row, FieldNameAt)) != field) continue;
        (void)records.actionData.set(row, records.CurrentRecord, value);
        return;
    }
}

void ActionDataToStore(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    RecordArray& records = recordsOf(engine);
    const int comma = InStr(argument, ",");
    const std::string a = comma > 0 ? Left(argument, comma - 1) : argument;
    const std::string b = comma > 0 ? Mid(argument, comma + 1) : std::string();
    const auto valueOf = [&](const std::string& name) {
        const int row = lastFieldRow(records, name);
        return row > 0 ? records.value(row) : std::string();
    };

    const int where = InStr(b, "WHERE");
    if (where > 0) {
        const std::string target = Trim(Left(b, where - 1));
        const int keyStart = InStr(b, "WHERE ") > 0 ? InStr(b, "WHERE ") + 6 : where + 5;
        const int equals = InStr(b, "=", keyStart);
        const std::string keyField = Trim(equals > 0 ? Mid(b, keyStart, equals - keyStart) : Mid(b, keyStart));
        const std::string keyValue = Trim(equals > 0 ? Mid(b, equals + 1) : std::string());
        std::string value;
        if (keyValue.empty() || keyValue.starts_with("?.")) {
            value = keyValue;
        } else {
            const int keyRow = ActionDataFieldRow(records, keyField);
            const int valueRow = lastFieldRow(records, a);
            for (int k = 1; keyRow > 0 && k <= whereSearchRecords; ++k) {
                const int column = FirstRecordColumn - 1 + k;
                if (column > records.actionData.lastColumn()) break;
                if (displayed(engine, records.field(keyRow, column)) != keyValue) continue;
                value = valueRow > 0 ? displayed(engine, records.field(valueRow, column)) : std::string();
                break;
            }
        }
        return WriteStoreTarget(engine, target, value);
    }

    std::string value;
    std::string target = b;
    if (const int plus = InStr(a, "+"); plus > 0)
        value = valueOf(Left(a, plus - 1)) + " " + valueOf(Mid(a, plus + 1));
    else
        value = valueOf(a);
    if (value.empty() && lastFieldRow(records, b) > 0) {
        value = valueOf(b);
        target = a;
    }
    target = Trim(target);
    if (IsSessionTarget(target)) return SetSessionTarget(engine, target, value);
    WriteStoreTarget(engine, target, value);
}

void LiveDataToActionData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string name = Trim(Left(argument, comma - 1));
    const std::string field = Mid(argument, comma + 1);
    std::string value;
    if (name == "FilePath")
        value = engine.scripts().FileList.Folder + "\\" + engine.explorer().SelectedFileName;
    else
        value = engine.fileDetails().GetNextFileDetail(name);
    if (value.size() > 1 && value.starts_with('>')) value.erase(0, 2);
    RecordArray& records = recordsOf(engine);
    const int row = ActionDataFieldRow(records, field);
    // Instance 0 would name the mapping column: it writes record 1.
    const int record = std::max<int>(1, CurrentInstance(engine));
    if (row > 0) (void)records.actionData.set(row, FirstRecordColumn - 1 + record, Trim(value));
}

void PopulateUsers(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    DatabaseAccess& db = engine.database();
    auto& table = engine.sessions().UserTable;
    for (auto& column : table) column.fill({});
    ActionDataCache& cache = cacheOf(engine);
    cache.PasswordsPresent = false;
    std::size_t entry = 0;
    for (int k = 1; k <= userEntries; ++k) {
        const int column = FirstRecordColumn - 1 + k;
        if (db.records.field(5, column) == "0") continue;
        // Columns: login, access level, password, reference, active mark, name, three details.
        for (int row = 1; row <= 9; ++row)
            table[static_cast<std::size_t>(row - 1)][entry] = UnescapeDbText(db, db.records.field(row, column));
        std::string& password = table[2][entry];
        if (password.starts_with('?')) password.clear();
        if (!password.empty()) cache.PasswordsPresent = true;
        ++entry;
    }
}

void PopTrackerInfo(ScriptContext& context, const std::string& /*argument*/) {
    const RecordArray& records = recordsOf(context.engine);
    context.engine.explorer().PopTrackerInfo(records.value(3), records.value(4));
}

void AddToFields(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string store = Left(argument, comma - 1);
    const double n = Int(Val(Mid(argument, comma + 1)));
    RecordArray& records = recordsOf(context.engine);
    records.searchdata[1][SearchValueAt] = records.value(1);
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& mapping = records.field(row, DataSourceAt);
        const int cut = InStr(mapping, ",");
        if ((cut > 0 ? Left(mapping, cut - 1) : mapping) != store) continue;
        (void)records.actionData.set(row, records.CurrentRecord, Trim(CStr(Val(records.value(row)) + n)));
    }
}

void SetFileSuffix(ScriptContext& context, const std::string& argument) {
    RecordArray& records = recordsOf(context.engine);
    std::string name = records.field(2, FirstRecordColumn);
    const int dot = InStr(name, ".");
    if (dot == 0) return;
    const int room = static_cast<int>(name.size()) - dot;
    SetMid(name, dot + 1, Left(argument, room));
    (void)records.actionData.set(2, FirstRecordColumn, name);
}

void ConvertActionDataDates(Engine& engine) {
    RecordArray& records = recordsOf(engine);
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (records.field(row, FieldTypeAt) == "DATE/TIME") {
            for (int k = 1; k <= 50; ++k) {
                const std::string value = records.field(row, FirstRecordColumn - 1 + k);
                if (Trim(value).empty()) break;
                (void)records.actionData.set(row, FirstRecordColumn - 1 + k, Date_UK2SA(engine, value));
            }
        }
        if (records.field(row, FieldNameAt).empty()) break;
    }
}

void SetActionDataFieldByName(Engine& engine, int record, const std::string& fieldName, const std::string& value) {
    RecordArray& records = recordsOf(engine);
    if (const int row = ActionDataFieldRow(records, fieldName); row > 0)
        (void)records.actionData.set(row, record + FirstRecordColumn - 1, value);
}

// The value a store name takes from the current record through the field rows' mapping.
std::string ReadMappedFieldValue(Engine& engine, const std::string& storeName) {
    const RecordArray& records = recordsOf(engine);
    const std::string name = Trim(storeName);
    for (int row = 1; row <= FieldRowCount; ++row) {
        std::vector<std::string> items;
        const std::string& mapping = records.field(row, DataSourceAt);
        for (int from = 1;;) {
            const int comma = InStr(mapping, ",", from);
            items.push_back(comma > 0 ? Mid(mapping, from, comma - from) : Mid(mapping, from));
            if (comma == 0) break;
            from = comma + 1;
        }
        if (items[0] != name || name.empty()) continue;
        std::string value = records.value(row);
        if (name.starts_with("MATRIX")) {
            return FindMatrixEntry(engine, static_cast<std::int16_t>(Val(Mid(name, 7, 2))), value);
        }
        const auto pairItem = [&](std::size_t pair, std::size_t side) -> std::string {
            const std::size_t at = 1 + (pair - 1) * 2 + side;
            return at < items.size() ? items[at] : std::string();
        };
        const std::string b1 = items.size() < 3 ? std::string("-") : pairItem(1, 1);
        if (b1 == "-" || (b1 == "*" && pairItem(2, 1) != "N/A")) return ">*" + value;
        if (b1 == "*") return value.empty() ? ">B" : ">A" + value;
        std::string result;
        for (std::size_t pair = 1; 1 + (pair - 1) * 2 + 1 < items.size(); ++pair)
            if (pairItem(pair, 1).starts_with(value)) result = pairItem(pair, 0);
        return result;
    }
    return {};
}

// The values of a field of a named cache slot, from the first record to the last filled.
std::vector<std::string> ReadCachedRecordField(Engine& engine, const std::string& slot, const std::string& field) {
    ActionDataCache& cache = cacheOf(engine);
    std::vector<std::string> values;
    for (int k = 1; k <= ActionDataCache::NamedSlots; ++k) {
        if (cache.names[static_cast<std::size_t>(k)] != Trim(slot) || slot.empty()) continue;
        const ActionData& data = cache.copies[static_cast<std::size_t>(k)];
        int row = 0;
        for (int r = 1; r <= FieldRowCount && row == 0; ++r)
            if (data.cell(r, FieldNameAt) == field) row = r;
        if (row == 0) return values;
        for (int column = FirstRecordColumn; column <= lastFilledRecordColumn(data); ++column)
            values.push_back(data.cell(row, column));
        return values;
    }
    return values;
}

}  // namespace torvaline
