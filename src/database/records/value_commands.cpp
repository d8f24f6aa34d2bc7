// Stores are read with the option "ANY" and without their status prefix, and written as
// answers are, after ">*". The limits of REPEAT WRITE are all read before the first write,
// since each write changes the counter rows they come from.
#include "database/records/value_commands.h"

#include <array>

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "database/libraries/record_libraries.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"

namespace torvaline {

namespace {

// Editions whose counters and slot numbers are written with two digits ("01").
constexpr CodeList twoDigitCounterEditions = "a2 a1";
// The rate record: eight rates in field rows 2 to 9, valid from rows 10 to 17, to 18 to 25.
constexpr int RateRows = 8, FirstRateRow = 2, FirstValidFromRow = 10, FirstValidToRow = 18;
constexpr int FileLocationRow = 2;

RecordArray& recordsOf(ScriptContext& context) { return context.engine.database().records; }

int storedNumber(Engine& engine, const std::string& name) {
    return static_cast<int>(Val(WithoutStatusPrefix(LookStore(engine, name, "ANY"))));
}

// Only numbers from 0 to 9 change, and only in the listed editions: 7 becomes "07", while 12 and
// negative numbers stay as they are.
std::string counterText(ScriptContext& context, int n) {
    if (!CodeIsOneOf(context.engine.session().CompanyCode, twoDigitCounterEditions)) return std::to_string(n);
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

int rowValue(const RecordArray& r, int row) { return static_cast<int>(Val(r.value(row))); }

// The record written by the environment's back end: nothing is written under CDB.
void writeRecord(DatabaseAccess& db) {
    // JetOnly overrides the configured environment, so such a database inserts through
    // RunRecordAction even when the setting says Cdb or Dll.
    switch (db.settings.JetOnly ? DatabaseEnvironment::Jet : db.settings.Environment) {
        case DatabaseEnvironment::Cdb: return;
        case DatabaseEnvironment::Dll: return DllWriteRecord(db);
        default: return RunRecordAction(db, "insert");
    }
}

// "DD/MM/YYYY" as "YYYYMMDD", so that dates compare as texts.
std::string sortableDate(const std::string& date) { return Mid(date, 7, 4) + Mid(date, 4, 2) + Mid(date, 1, 2); }

void freeIndexError(ScriptContext& context) {
    context.ScriptError("Missing stores or syntax error in script\r\nPlease check definition");
}

}  // namespace

// The argument is "count,list switch,start", the last two optional. "2,L,3" gives two counters, a
// switch of "L" and a second counter that begins at 4. The counters go into field rows 1 to n, the
// same rows that held their limits.
void RepeatWrite(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Messages& messages = engine.messages();
    if (Trim(argument).empty()) return messages.ShowMessage("Script Error", "Missing Repeat Parameters in script", 0);
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    const int n = static_cast<int>(Val(first > 0 ? Left(argument, first - 1) : argument));
    // Only whether this part is empty matters: any text turns on the list value written after the
    // counters.
    const std::string listSwitch = second > 0  ? Mid(argument, first + 1, second - first - 1)
                                   : first > 0 ? Mid(argument, first + 1)
                                               : "";
    const int start = second > 0 ? static_cast<int>(Val(Mid(argument, second + 1))) : 0;
    std::vector<std::string>& list = engine.kbLists().List1;
    // The list is loaded as soon as the argument has a comma, even if the switch turns out empty
    // or the count is refused below.
    if (first > 0) engine.kbLists().LoadListsIntoListBox();
    if (n >= 4) return messages.ShowMessage("Script Error", "Too many count items in repeat in script", 0);
    if (n <= 0) return messages.ShowMessage("Script Error", "Too few count items in repeat in script", 0);

    DatabaseAccess& db = engine.database();
    RecordArray& r = db.records;
    const int limit1 = rowValue(r, 1);
    // An unused counter gets the limit 1, so its loop runs once and adds no records. A limit of 0
    // in a used row means nothing is written.
    const int limit2 = n >= 2 ? rowValue(r, 2) : 1;
    const int limit3 = n == 3 ? rowValue(r, 3) : 1;
    int position = storedNumber(engine,
                                "\xE0"
                                "AFL4");
    if (position > 6) position = 1;
    // The first counter runs fastest. Limits 2 and 3 with start 0 write six records: (1,1), (2,1),
    // (1,2), (2,2), (1,3), (2,3).
    for (int c3 = 1; c3 <= limit3; ++c3) {
        for (int c2 = start + 1; c2 <= limit2; ++c2) {
            for (int c1 = 1; c1 <= limit1; ++c1) {
                (void)r.actionData.set(1, r.CurrentRecord, counterText(context, c1));
                if (n >= 2) (void)r.actionData.set(2, r.CurrentRecord, counterText(context, c2));
                // Unlike the first two, this counter has no leading zero in any edition.
                if (n == 3) (void)r.actionData.set(3, r.CurrentRecord, std::to_string(c3));
                if (!listSwitch.empty()) {
                    // The position counts from 0 and runs on across all three loops, returning to
                    // the first entry past the end of the list. With an empty list it stays valid
                    // and the field is emptied.
                    if (position < 0 || position >= static_cast<int>(list.size())) position = 0;
                    (void)r.actionData.set(n + 1, r.CurrentRecord,
                                           list.empty() ? std::string() : list[static_cast<std::size_t>(position)]);
                    ++position;
                }
                writeRecord(db);
            }
        }
    }
}

// Marks a slot as taken in the named field and reports its number in TEMPC. With flags "1101" the
// first free slot is 3, so the field becomes "1111" and TEMPC ">*3", or ">*03" in the two-digit
// editions.
void SetFreeIndex(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return freeIndexError(context);
    const std::string field = Left(argument, comma - 1);
    const std::string source = Mid(argument, comma + 1);
    RecordArray& r = recordsOf(context);
    int row = 0;
    // The search does not stop at a match, so the last row of that name is used.
    for (int i = 1; i <= FieldRowCount; ++i)
        if (r.field(i, FieldNameAt) == field) row = i;
    if (row == 0) return freeIndexError(context);
    std::string flags = r.value(row);
    // TMPSTIDX names the slot directly; any other source text leads to a search for the first "0".
    const int n = source == "TMPSTIDX" ? storedNumber(context.engine, "TMPSTIDX") : InStr(flags, "0");
    // No free slot is reported as 0, and the record stays unchanged.
    if (n <= 0) return WriteStore(context.engine, "TEMPC", ">*0");
    // Only a slot number from TMPSTIDX can exceed the flags; then neither the record nor TEMPC
    // changes.
    if (n > static_cast<int>(flags.size())) return;
    flags[static_cast<std::size_t>(n - 1)] = '1';
    (void)r.actionData.set(row, r.CurrentRecord, flags);
    WriteStore(context.engine, "TEMPC", ">*" + counterText(context, n));
}

// The argument names the store holding the slot number, and the flags are those of the first field
// called FIndex.
void SetIndexValue(ScriptContext& context, const std::string& argument) {
    RecordArray& r = recordsOf(context);
    int row = 0;
    for (int i = 1; i <= FieldRowCount && row == 0; ++i)
        if (r.field(i, FieldNameAt) == "FIndex") row = i;
    const int n = storedNumber(context.engine, argument);
    std::string flags = row > 0 ? r.value(row) : std::string();
    // This test comes before the one for zero, so a missing FIndex field is reported whatever the
    // store holds. It also keeps the write below inside the text.
    if (row == 0 || n > static_cast<int>(flags.size()))
        return context.engine.messages().ShowMessage("Script Error", "Error Setting Index", 48);
    if (n <= 0) return;
    flags[static_cast<std::size_t>(n - 1)] = '1';
    (void)r.actionData.set(row, r.CurrentRecord, flags);
}

// The argument names the store holding the date. Rate, start and end share one offset: for k = 3
// the rate is in row 5, valid from row 13 to row 21.
void SetVatRate(ScriptContext& context, const std::string& argument) {
    const RecordArray& r = recordsOf(context);
    const std::string date = sortableDate(WithoutStatusPrefix(LookStore(context.engine, argument, "ANY")));
    // No matching row empties the rate, so that an old one is never taken for this date.
    std::string rate;
    for (int k = 0; k < RateRows; ++k) {
        const std::string from = sortableDate(r.value(FirstValidFromRow + k));
        const std::string to = sortableDate(r.value(FirstValidToRow + k));
        // Both end dates count as valid. Where periods overlap, the later row wins because the
        // loop runs on; a row with an empty end date matches no filled-in date.
        if (date >= from && date <= to) rate = r.value(FirstRateRow + k);
    }
    WriteStore(context.engine, "TMPSTVRT", ">*" + rate);
}

// Changes only the current record's value and writes nothing to the database. SourcePath must
// already end in its separator, since none is added here.
void DefaultFileLocation(ScriptContext& context, const std::string&) {
    RecordArray& r = recordsOf(context);
    const Session& session = context.engine.session();
    (void)r.actionData.set(FileLocationRow, r.CurrentRecord,
                           session.SourcePath + "WILLFILE." + session.ProductCode + "1");
}

}  // namespace torvaline
