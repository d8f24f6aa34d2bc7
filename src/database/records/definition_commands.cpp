// Field definitions read "name[,start] (TYPE) = data"; search definitions "field,source,
// type[,extra]". Each check below stops at the first fault with its message.
#include "database/records/definition_commands.h"

#include <array>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Only the word types are listed here; SetField also accepts a width such as "20" and a display
// format.
constexpr std::array<std::string_view, 8> fieldTypeWords = {"INTEGER",  "LONG",      "SINGLE",    "DOUBLE",
                                                            "CURRENCY", "DATE/TIME", "TIMESTAMP", "MEMO"};
// A key may be AUTONUMBER, which a plain field may not, and a key may not be MEMO.
constexpr std::array<std::string_view, 8> indexTypeWords = {"AUTONUMBER", "INTEGER",  "LONG",      "SINGLE",
                                                            "DOUBLE",     "CURRENCY", "DATE/TIME", "TIMESTAMP"};

RecordArray& recordsOf(ScriptContext& context) { return context.engine.database().records; }

void scriptError(ScriptContext& context, const std::string& text) {
    context.engine.messages().ShowMessage("Script Error", text, 48);
}

bool isOneOf(const std::string& word, const auto& words) {
    for (const std::string_view w : words)
        if (word == w) return true;
    return false;
}

// A "/" or "." is enough to make a type a display format; which format it is gets decided
// elsewhere. "DATE/TIME" matches too.
bool hasFormatMark(const std::string& type) { return InStr(type, "/") > 0 || InStr(type, ".") > 0; }

// The type between the parentheses of a type token "(TYPE)".
std::string typeOfToken(const std::string& token) {
    // Positions count from 1, so "(LONG)" becomes "LONG)" and then "LONG". For "()" the lone ")"
    // is kept, so the type is never empty and the callers report it as an invalid type.
    std::string type = Mid(token, 2);
    if (type.size() > 1) type.pop_back();
    return type;
}

// A field or search row beyond the table's size: the run-time error the interpreter reports.
void tableFull(ScriptContext& context, const std::string& what) {
    // Unlike the other definition faults, which only show their message and let the script go on,
    // a full table also fails the script through the context.
    scriptError(context,
                "Subscript out of range: no room for another " + what + "\r\nScript Line: " + context.statement);
    context.Fail();
}

// Whether some of `text`, where it stands in the statement, was put there by a "$" reference
// (an answer); text not found whole in the statement counts as an answer's.
bool fromAnswer(const ScriptContext& context, const std::string& text) {
    // Both stretches are half open and one shared character is enough: text at 10 with length 5
    // covers 10 to 14, so a span starting at 14 counts and one starting at 15 does not.
    const std::size_t at = context.statement.find(text);
    if (at == std::string::npos) return true;
    for (const SubstitutedSpan& span : context.run.substituted)
        if (span.start < at + text.size() && at < span.start + span.length) return true;
    return false;
}

}  // namespace

bool IsFieldTypeWord(const std::string& type) { return isOneOf(type, fieldTypeWords); }

// Sets the table that later SET FIELD and SET SEARCH lines are filed under. The name is stored
// first and tested afterwards, so a bad one does not leave the previous table in force: both the
// name and the kind end up empty, and the definitions that follow are refused until a valid SET
// TABLE.
void SetTable(ScriptContext& context, const std::string& argument) {
    RecordArray& r = recordsOf(context);
    r.CurrentTable = Trim(argument);
    // The table's name is also its kind: "CDB...", "XML..." or "QMESSAGE..." choose the record
    // statements' back end.
    context.scripts.Records.CurrentTableKind = r.CurrentTable;
    // After trimming, 1 to 50 characters are accepted.
    if (!r.CurrentTable.empty() && r.CurrentTable.size() <= 50) return;
    context.scripts.Records.CurrentTableKind.clear();
    scriptError(context, "Table name '" + argument + "' is invalid\r\nPlease correct definition for this line.");
    r.CurrentTable.clear();
}

// Cuts the line from left to right and writes only when every check has passed, so a refused line
// uses up no row. For example "Name,12 (20) = STORE,1" gives the name "Name", start "12", type
// "20", store "STORE" and remainder "1"; the data source cell then holds "STORE,1".
void SetField(ScriptContext& context, const std::string& argument) {
    DatabaseAccess& db = context.engine.database();
    RecordArray& r = db.records;
    const std::string marker(context.row.values[0]);
    const std::string line = "SET FIELD " + argument;
    auto fail = [&](const std::string& text) { scriptError(context, text + " in \r\n" + line); };
    const std::string work = Trim(argument);
    const int blank = InStr(work, " ");
    // InStr gives 0 when there is no blank, and the trimmed text cannot begin with one, so this
    // catches a line that is a single word.
    if (blank <= 1) return fail("Missing Field Type");
    const std::string namePart = Left(work, blank - 1);
    const int comma = InStr(namePart, ",");
    const std::string name = comma > 0 ? Left(namePart, comma - 1) : namePart;
    // Without a start position the cell gets "0", not an empty text.
    const std::string start = comma > 0 ? Mid(namePart, comma + 1) : "0";
    const std::string rest = Mid(work, blank + 1);
    const int typeEnd = InStr(rest, " ");
    if (typeEnd <= 1) return fail("Missing Field Type");
    const std::string token = Left(rest, typeEnd - 1);
    if (token.front() != '(' || token.back() != ')')
        return scriptError(context, "Table: " + r.CurrentTable + "\rBad or Missing Field Type in \r\n" + line);
    const std::string type = typeOfToken(token);
    // A width passes because its Val is not zero; "(0)" is therefore refused unless it is a listed
    // word or has a format mark, which it is not.
    if (Val(type) == 0 && !IsFieldTypeWord(type) && !hasFormatMark(type))
        return fail("Invalid Field Type '" + type + "'");
    const std::string afterType = Mid(rest, typeEnd + 1);
    // The statement reaches us trimmed, so "= " with nothing after it ends in "=".
    if (Left(afterType, 2) != "= " && afterType != "=") return fail("Missing Field/Data Separator");
    const std::string data = Mid(afterType, 3);
    // Date types and display formats take everything after "= " as their data. The other types
    // need a store name and a comma first.
    const bool dateLike = hasFormatMark(type) || type == "DATE/TIME" || type == "TIMESTAMP";
    std::string store, remainder = data;
    if (!dateLike) {
        const int dataComma = InStr(data, ",");
        if (dataComma <= 1) return fail("Missing Torvaline Translation Definition");
        store = Left(data, dataComma - 1);
        remainder = Mid(data, dataComma + 1);
        // An unquoted store name may have at most 8 characters, unless it contains "<SQL>"; a name
        // starting with a quotation mark is a literal of whatever length.
        if (store.front() != '"' && (store.size() > 8 && InStr(store, "<SQL>") == 0))
            return fail("Bad Torvaline Store Name");
    }
    // DATE/TIME alone may stand without data, which is why a bare "=" is let through above.
    if (remainder.empty() && type != "DATE/TIME") return fail("Missing Torvaline Translation Definition");
    // The table and database names are copied into the row, so both must be set before the field
    // is defined; changing them later does not touch rows already written.
    if (r.CurrentTable.empty()) return scriptError(context, "No Table Set for field in \r\n" + line);
    if (db.settings.DbName.empty()) return scriptError(context, "No Database Set for field in \r\n" + line);
    if (r.TableCount >= FieldRowCount) return tableFull(context, "field definition");
    // The count is also the number of the last row used, so rows start at 1. It goes up only here,
    // after the last check that can refuse the line.
    const int row = ++r.TableCount;
    ActionData& a = r.actionData;
    (void)a.set(row, DbNameAt, db.settings.DbName);
    (void)a.set(row, TableAt, r.CurrentTable);
    (void)a.set(row, FieldNameAt, marker + name);
    // Kept with the marker in front because isDefinedSqlName compares it with the whole field name
    // cell. It is written for every definition, empty when the name is no SQL of the script's own,
    // so that an earlier definition of the same row cannot pass its standing on to this one.
    r.DefinedSqlNames[static_cast<std::size_t>(row)] =
        InStr(name, "<SQL>") > 0 && !fromAnswer(context, name) ? marker + name : std::string{};
    (void)a.set(row, FieldTypeAt, type);
    (void)a.set(row, StartPositionColumn, start);
    (void)a.set(row, DataSourceAt, dateLike ? remainder : store + "," + remainder);
}

// Remembers a key field for BuildDatabase and writes no field row, so neither a table nor a
// database has to be set. The type must end the line: "CustNo (LONG)" gives the name "CustNo" and
// the type "LONG". A second call replaces the first.
void SetIndex(ScriptContext& context, const std::string& argument) {
    RecordArray& r = recordsOf(context);
    const std::string line = "SET FIELD " + argument;
    auto fail = [&](const std::string& text) { scriptError(context, text + " in \r\n" + line); };
    const std::string work = Trim(argument);
    const int blank = InStr(work, " ");
    if (blank <= 1) return fail("Missing Field Type");
    const std::string token = Mid(work, blank + 1);
    if (token.empty() || token.front() != '(' || token.back() != ')')
        return scriptError(context, "Table: " + r.CurrentTable + "\rBad or Missing Field Type in \r\n" + line);
    const std::string type = typeOfToken(token);
    if (Val(type) == 0 && !isOneOf(type, indexTypeWords) && !hasFormatMark(type))
        return fail("Invalid Field Type '" + type + "'");
    r.IndexFieldName = Left(work, blank - 1);
    r.IndexFieldType = type;
}

// Splits at the first three commas; later ones stay in the extra part. "Surname,NAME1,NOT,1" has
// commas at 8, 14 and 18, which gives the field "Surname", the source "NAME1", the type "<>" and
// the extra "1". Nothing is stored until all the checks are passed.
void SetSearch(ScriptContext& context, const std::string& argument) {
    DatabaseAccess& db = context.engine.database();
    RecordArray& r = db.records;
    auto fail = [&](const std::string& text) {
        scriptError(context, text + "\r\nScript Line: " + context.statement + "\r\nPlease check definition");
    };
    const int first = InStr(argument, ",");
    if (first == 0) return fail("Missing 'Search Source Variable' in Script");
    const int second = InStr(argument, ",", first + 1);
    if (second == 0) return fail("Missing 'Search Type' in Script " + context.scripts.ScriptName);
    const int third = InStr(argument, ",", second + 1);
    const std::string field = Trim(Left(argument, first - 1));
    const std::string store = Trim(Mid(argument, first + 1, second - first - 1));
    std::string type = Trim(third > 0 ? Mid(argument, second + 1, third - second - 1) : Mid(argument, second + 1));
    std::string extra = third > 0 ? Trim(Mid(argument, third + 1)) : std::string{};
    // A missing extra and an empty one are stored alike, as "0".
    if (extra.empty()) extra = "0";
    // Only the first three letters are exchanged and the rest is kept, so "GTR=" becomes ">=". The
    // words are recognised in capitals only.
    if (Left(type, 3) == "NOT")
        type = "<>" + Mid(type, 4);
    else if (Left(type, 3) == "GTR")
        type = ">" + Mid(type, 4);
    // The field name is trimmed already, so a blank found here lies inside it.
    if (field.empty() || InStr(field, " ") > 0) return fail("Missing 'Search Field Name' in Script");
    if (store.empty()) return fail("Missing 'Search Store Source' in Script");
    if (type.empty()) return fail("Missing 'Search Type' in Script " + context.scripts.ScriptName);
    if (r.CurrentTable.empty()) return fail("'Table Name' for Search not set in script");
    if (db.settings.DbName.empty()) return fail("'Database Name' for Search not set in script");
    if (r.SearchCount >= SearchRowCount) return tableFull(context, "search condition");
    // Conditions occupy rows 1 to 15 and row 0 stays unused. The value cell is not written here;
    // PopSearch fills it from the current record.
    SearchRow& row = r.searchdata[static_cast<std::size_t>(++r.SearchCount)];
    row[DbNameAt] = db.settings.DbName;
    row[TableAt] = r.CurrentTable;
    row[FieldNameAt] = field;
    row[SearchSourceAt] = store;
    row[SearchTypeAt] = type;
    row[SearchExtraAt] = extra;
}

// The word must match exactly, in capitals and without blanks around it. Anything else clears the
// order set before instead of keeping it.
void SetSort(ScriptContext& context, const std::string& argument) {
    RecordArray& r = recordsOf(context);
    if (argument == "ASC" || argument == "DESC") {
        r.SortOrder = argument;
        return;
    }
    scriptError(context, "Unknown Sort type:" + argument + "\r\nSort Type MUST be ASC or DESC");
    r.SortOrder.clear();
}

void SetSortBy(ScriptContext& context, const std::string& argument) { recordsOf(context).SortFields = Trim(argument); }

void PopSearch(ScriptContext& context, const std::string& /*argument*/) {
    RecordArray& r = recordsOf(context);
    for (int i = 1; i <= r.SearchCount; ++i) {
        SearchRow& search = r.searchdata[static_cast<std::size_t>(i)];
        // Fields are matched by name alone, not by table. The walk does not stop at a match, so
        // with two fields of one name the later row supplies the value; a condition without a
        // matching field keeps the value it had.
        for (int j = 1; j <= FieldRowCount; ++j)
            if (r.field(j, FieldNameAt) == search[FieldNameAt]) search[SearchValueAt] = r.value(j);
    }
}

void KillDefinitions(ScriptContext& context, const std::string& /*argument*/) {
    RecordArray& r = recordsOf(context);
    // Resetting the count would not be enough: BuildDatabase and CheckDatabase ignore it and walk
    // the rows until the first empty table cell. Record values, start positions and database names
    // stay in place.
    for (int row = 1; row <= FieldRowCount; ++row) r.actionData.clearColumns(row, TableAt, DataSourceAt);
    r.TableCount = 0;
}

void KillSearch(ScriptContext& context, const std::string& /*argument*/) {
    RecordArray& r = recordsOf(context);
    // Table, field, source and value are emptied; the database, type and extra cells stay until
    // SetSearch writes the row again.
    for (int row = 1; row <= SearchRowCount; ++row)
        for (int c = TableAt; c <= SearchValueAt; ++c)
            r.searchdata[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)].clear();
    r.SearchCount = 0;
}

void SetBase(ScriptContext& context, const std::string& argument) {
    const std::optional<std::int16_t> n = CInt(Val(argument));
    // A number outside the 16-bit range is refused and the old base stays; text without a number
    // counts as 0.
    if (!n) return scriptError(context, "Could not set BASE");
    recordsOf(context).BaseRow = *n;
}

void SetTableCount(ScriptContext& context, const std::string& argument) {
    // The next SET FIELD writes the row after this count, so 10 makes it write row 11. A count of
    // 500 becomes 120, after which further definitions are refused, and -3 becomes 0.
    const std::optional<std::int16_t> n = CInt(Val(argument));
    if (!n) return scriptError(context, "Could not set TABLECOUNT");
    // A count past the table would let the next definition write outside it.
    recordsOf(context).TableCount = std::clamp<int>(*n, 0, FieldRowCount);
}

void ClearRecordArray(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.database().ClearActionData();
    context.engine.database().settings.DbProgramName.clear();
}

void RedimActionDataCommand(ScriptContext& context, const std::string& argument) {
    const std::optional<std::int32_t> n = CLng(Val(argument));
    // No message is shown for a bad size: a number too large for 32 bits becomes 0, as does a
    // negative one, and 100000 is the upper limit.
    context.engine.database().RedimActionData(std::clamp<std::int32_t>(n.value_or(0), 0, 100000));
}

}  // namespace torvaline
