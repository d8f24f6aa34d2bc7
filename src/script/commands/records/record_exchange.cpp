// The commands between the store and the current record: values carried and compared, the
// key/value list pushed, tested and cleared, and the exception and short-list texts kept.
#include "script/commands/records/record_exchange.h"

#include <cmath>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

// The number of rows PopArray gives each overlay table and the limit of its search for a free one.
constexpr std::size_t overlayEntries = 500;
// Must stay equal to the separator in record_statements.cpp, where the web short list splits the
// widths at this character.
constexpr char listSeparator = static_cast<char>(129);

RecordArray& recordsOf(ScriptContext& context) { return context.engine.database().records; }
RecordStatementState& stateOf(ScriptContext& context) { return context.scripts.Records; }

// Gives the store cell of a name for the instance the script is working on, so the same script
// line serves each instance.
std::string instanced(ScriptContext& context, const std::string& name) {
    return StoreCellName(name, CurrentInstance(context.engine));
}

// The first (or last) field row named `field`; 0 when there is none.
int fieldRow(const RecordArray& records, const std::string& field, bool last = false) {
    // Names may repeat. With `last` set the loop runs through all rows and the later one wins;
    // otherwise it stops at the first. The comparison is exact, so callers trim the name where
    // blanks may stand around it.
    int found = 0;
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (records.field(row, FieldNameAt) != field) continue;
        found = row;
        if (!last) break;
    }
    return found;
}

}  // namespace

// Takes "store,field" with the word OFFSET anywhere in the argument. A missing comma or an unknown
// field ends it with no report and no change to the record.
void StoreToActionData(ScriptContext& context, const std::string& argument) {
    const bool offset = InStr(argument, "OFFSET") > 0;
    // The word is taken out before the split, and the trim then removes the blank it leaves:
    // "SURN,Surname OFFSET" becomes "SURN,Surname", which fieldRow can match exactly.
    const std::string work = Trim(Replace(argument, "OFFSET", ""));
    const int comma = InStr(work, ",");
    if (comma == 0) return;
    std::string value = LookStore(context.engine, instanced(context, Left(work, comma - 1)), "ANY");
    // Only the prefix ">*" is removed here; a value with another status prefix is carried over
    // with it.
    if (value.size() > 1 && value.starts_with(">*")) value.erase(0, 2);
    RecordArray& records = recordsOf(context);
    const int row = fieldRow(records, Mid(work, comma + 1));
    if (row == 0) return;
    // Offsets count from 1: a ScriptOffset of 3 writes to FirstRecordColumn + 2. Without OFFSET
    // the current record is written.
    const int column = offset ? context.scripts.ScriptOffset + FirstRecordColumn - 1 : records.CurrentRecord;
    (void)records.actionData.set(row, column, Trim(value));
}

// Failure is set first, so that every early return counts as a mismatch; only equal values at the
// end turn it into success.
void CompareActionData(ScriptContext& context, const std::string& argument) {
    context.Fail();
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const RecordArray& records = recordsOf(context);
    const int row = fieldRow(records, Trim(Left(argument, comma - 1)));
    stateOf(context).LastComparedFieldRow = row;
    // A field with no row compares as empty text and so equals an empty store value. The row
    // number 0 has already been kept as the last compared one.
    std::string first = row > 0 ? records.value(row) : std::string();
    const std::string second = Trim(Mid(argument, comma + 1));
    std::string other;
    // A quoted operand is literal text. For "Smith" in quotes the closing quote is at 7, so five
    // characters are taken from place 2. Without a closing quote the rest of the argument is used.
    if (second.starts_with('"')) {
        const int close = InStr(second, "\"", 2);
        other = close > 0 ? Mid(second, 2, close - 2) : Mid(second, 2);
    } else {
        other = LookStore(context.engine, instanced(context, second), "ANY");
        if (other.starts_with('>')) other = Mid(other, 3);
    }
    // A value that begins with a question mark counts as empty on either side, so it equals an
    // empty one.
    if (first.starts_with('?')) first.clear();
    if (other.starts_with('?')) other.clear();
    if (Trim(first) == Trim(other)) context.Succeed();
}

// Checks every row with this name, not just the first, against the second record column. The
// comparison is exact and untrimmed. One difference marks failure, and a name with no rows passes.
void ProveData(ScriptContext& context, const std::string& argument) {
    context.scripts.ClearFailure();
    const RecordArray& records = recordsOf(context);
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (records.field(row, FieldNameAt) != argument) continue;
        if (records.value(row) != records.field(row, FirstRecordColumn + 1)) context.scripts.MarkFailed();
    }
}

// Writes "A" to the named store when at least one field of the first record is neither empty nor
// exactly "0". The scan starts at row 2 and takes the first row without a name as the end of the
// list. When nothing is set, the store is left untouched.
void PopSwitch(ScriptContext& context, const std::string& argument) {
    const RecordArray& records = recordsOf(context);
    for (int row = 2; row <= FieldRowCount; ++row) {
        if (records.field(row, FieldNameAt).empty()) return;
        const std::string& value = records.field(row, FirstRecordColumn);
        if (value.empty() || value == "0") continue;
        WriteStore(context.engine, argument, "A");
        return;
    }
}

// Overwrites one character of a field with "0", in the last row of that name where the name
// repeats. "FLAGS,2" turns "ABC" into "A0C".
void ReleaseCharacter(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    RecordArray& records = recordsOf(context);
    const int row = comma > 0 ? fieldRow(records, Left(argument, comma - 1), true) : 0;
    if (row == 0) {
        context.ScriptError("Missing stores or syntax error in script\r\nScript Line: " + context.statement +
                            "\r\nPlease check definition");
        return;
    }
    const double n = Val(Mid(argument, comma + 1));
    std::string value = records.value(row);
    // A place outside the value changes nothing and is not reported. This check also keeps the
    // index below inside the string.
    if (n < 1 || n > static_cast<double>(value.size())) return;
    value[static_cast<std::size_t>(n) - 1] = '0';
    (void)records.actionData.set(row, records.CurrentRecord, value);
}

// Splits a name at its first slash: "SMITH/ JOHN A" gives SURNAME ">*SMITH" and GNAMES ">*JOHN A".
// Both stores are written each time, so a missing field or slash replaces older names with a bare
// prefix.
void VanSplit(ScriptContext& context, const std::string& argument) {
    const RecordArray& records = recordsOf(context);
    const int row = fieldRow(records, argument);
    const std::string value = row > 0 ? records.value(row) : std::string();
    const int slash = InStr(value, "/");
    const std::string surname = slash > 0 ? Left(value, slash - 1) : value;
    const std::string given = slash > 0 ? Trim(Mid(value, slash + 1)) : std::string();
    WriteStore(context.engine, instanced(context, "SURNAME"), ">*" + surname);
    WriteStore(context.engine, instanced(context, "GNAMES"), ">*" + given);
}

// Stores the pair in the first slot whose key is empty. Keys are not checked for duplicates, and a
// pair that finds all slots taken is dropped without a report.
void PushRecArray(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    for (auto& slot : stateOf(context).RecArray) {
        if (!slot.first.empty()) continue;
        slot.first = LookStore(context.engine, Left(argument, comma - 1), "");
        slot.second = LookStore(context.engine, Mid(argument, comma + 1), "");
        return;
    }
}

// The first slot with the key wins, so of two pairs pushed under one key the earlier is found
// while the list has only been filled in order.
void TestRecArray(ScriptContext& context, const std::string& argument) {
    context.Fail();
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string key = LookStore(context.engine, Left(argument, comma - 1), "");
    // Free slots have an empty key, so an empty search key would match one of them and report
    // success.
    if (key.empty()) return;
    for (const auto& slot : stateOf(context).RecArray) {
        if (slot.first != key) continue;
        WriteStore(context.engine, Mid(argument, comma + 1), slot.second);
        context.Succeed();
        return;
    }
}

// Emptying the keys is what frees the slots, since push and test both go by the key.
void ClearRecArray(ScriptContext& context, const std::string& /*argument*/) { stateOf(context).RecArray = {}; }

void SetMaxRecords(ScriptContext& context, const std::string& argument) {
    // Truncated first so that no fraction is left to round: "10.7" gives 10. A number that CInt
    // cannot give becomes 0.
    const auto n = CInt(std::trunc(Val(Trim(argument))));
    context.engine.database().action.AdoMaxRecords = n.value_or(0);
}

// Replaces each "$name", which runs to the next blank or the end, by its store value. With "Li" in
// SURN, "Client $SURN left" becomes "Client Li left".
void AddToException(ScriptContext& context, const std::string& argument) {
    std::string text = argument;
    for (int dollar = InStr(text, "$"); dollar > 0;) {
        const int blank = InStr(text, " ", dollar + 1);
        const int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
        std::string value = LookStore(context.engine, Mid(text, dollar + 1, end - dollar - 1), "ANY");
        if (value.starts_with('>')) value = Mid(value, 3);
        text = Left(text, dollar - 1) + value + Mid(text, end);
        // The search goes on behind the inserted value, so a "$" inside stored text is not
        // expanded in its turn.
        dollar = InStr(text, "$", dollar + static_cast<int>(value.size()));
    }
    std::string& exception = context.scripts.Settings.ExceptionText;
    // Texts add up over several calls, parted by a blank; the trim removes that blank when there
    // was no earlier text.
    exception = Trim(exception + " " + text);
}

void SetShortlistList(ScriptContext& context, const std::string& argument) {
    std::string& list =
        context.row.values[0] == "W" ? stateOf(context).ShortlistWidths : stateOf(context).ShortlistTitles;
    // Each call replaces the whole list. Commas part the entries in the script, so an entry cannot
    // contain one.
    list = Replace(argument, ",", std::string(1, listSeparator));
}

void PopArray(ScriptContext& context, const std::string& argument) {
    const int first = InStr(argument, ",");
    const int last = InStrRev(argument, ",");
    // The argument is split at its first and last comma, so only the middle part may hold commas:
    // "A,b,c,D" gives "A", "b,c" and "D". Fewer than two commas leave the tables unchanged.
    if (first == 0 || last == first) return;
    auto& tables = context.scripts.PdfFiles.PdfPageTables;
    // The tables are grown before the search because the loop indexes them up to the full count. A
    // table that is already larger keeps its size.
    for (auto& table : tables)
        if (table.size() < overlayEntries) table.resize(overlayEntries);
    for (std::size_t i = 0; i < overlayEntries; ++i) {
        // The first table decides whether a row is free; the other two are written at the same
        // index and must stay in step with it.
        if (!tables[0][i].empty()) continue;
        tables[0][i] = Left(argument, first - 1);
        tables[1][i] = Mid(argument, first + 1, last - first - 1);
        tables[2][i] = Mid(argument, last + 1);
        return;
    }
    // A full table is reported: the form would otherwise be printed without the entry.
    context.engine.messages().ShowMessage("Error in PDF Overlay",
                                          "The PDF overlay table is full (" + std::to_string(overlayEntries) +
                                              " entries): " + Left(argument, first - 1) + " was not added.",
                                          0);
    context.scripts.MarkFailed();
}

}  // namespace torvaline
