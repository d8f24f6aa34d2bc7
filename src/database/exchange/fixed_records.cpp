// Every file lies inside the data, database or output folders. The statements come from
// BuildSql with their values bound and run under the database error handler, whose Retry
// runs the failing step again. The import passes over the header and trailer records,
// updates each matched record on its own (an update that fails leaves that record as it
// was), and lists every record it could not match or read in "errorlog.txt".
#include "database/exchange/fixed_records.h"

#include <fstream>
#include <sstream>

#include "database/actions/record_actions.h"
#include "database/connection/database_errors.h"
#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "database/pages/result_pages.h"
#include "database/sql/build_sql.h"
#include "database/sql/sql_statement.h"
#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Shared by export and import, so a number or date written as eight characters is cut out as eight
// again. Changing it moves each later field of a record.
constexpr int wordTypeWidth = 8;  // number and date fields take 8 characters
// The import recognises header and trailer by these first eight characters alone, so what follows
// the mark, such as the date, does not matter to it.
const std::string headerMark = "00000000", trailerMark = "99999999";
// ImportErrorLog parks the values of the error file in this column of the record array, beside the
// current record's column, so that both can be compared field by field.
constexpr int errorFileValueColumn = 6;

bool isNumberType(const std::string& type) {
    return type == "INTEGER" || type == "LONG" || type == "SINGLE" || type == "DOUBLE" || type == "CURRENCY";
}
bool isDateType(const std::string& type) { return type == "DATE/TIME" || type == "TIMESTAMP"; }
// The characters a field takes in a record.
int fieldWidth(const std::string& type) {
    // A type is either a type name or a text's length written as a number: "DOUBLE" gives 8 and
    // "25" gives 25. A negative number gives 0, a field that takes no characters.
    return isNumberType(type) || isDateType(type) ? wordTypeWidth : std::max(static_cast<int>(Val(type)), 0);
}
// Pads on the left and cuts on the left, so the result has exactly `width` characters: "42" at
// width 8 becomes six blanks and "42", while "123456789" becomes "23456789". The fixed width keeps
// later fields in place.
std::string rightAligned(const std::string& text, int width) { return Right(Space(width) + text, width); }
// Fills with blanks or cuts to the record length before the quotes go on. The import compares a
// record's length with the same constant, so the padding is part of the format.
std::string recordLine(const std::string& text) {
    return "\"" + Left(text + Space(FixedRecordLength), FixedRecordLength) + "\"\r\n";
}
std::string withoutSeparators(const std::string& text) { return Replace(Replace(text, "/", ""), "-", ""); }

DatabaseAccess& dbOf(ScriptContext& context) { return context.engine.database(); }

// Reports a refused path to the script itself; callers just return when they get nothing.
std::optional<std::filesystem::path> scriptFile(ScriptContext& context, const std::string& argument) {
    const std::string path = Trim(argument);
    std::optional<std::filesystem::path> file = ConfinedDataFile(context.engine, path);
    if (!file)
        context.ScriptError("The file " + path +
                            " is outside the data, database and output folders.\r\nScript Line: " + context.statement);
    return file;
}

// Tries one connect when there is no usable connection, then tests both the flag and the
// connection again, because the connect may have failed.
bool connected(DatabaseAccess& db) {
    if (!db.settings.DbConnected || !db.connection) db.DB_Connect();
    return db.settings.DbConnected && db.connection;
}

// Runs the statement under the error handler; false when it was given up.
bool runStatement(DatabaseAccess& db, const SqlStatement& statement, DbResult& result) {
    // Each pass renders the statement afresh, so a retry starts from the built statement and not
    // from a text changed in the debugger on an earlier pass.
    for (;;) {
        std::optional<DbError> error;
        if (auto rendered = RenderDialect(statement, db.connection->dialect(), db.settings.DateFormat)) {
            db.action.SqlText = rendered->sql;
            db.action.SqlValues = rendered->values;
            TraceStatement(db);
            result = {};
            // Runs the text held in `db.action`, not `rendered`, because the debugger in
            // TraceStatement can change the statement in between.
            error = db.connection->run(db.action.SqlText, db.action.SqlValues, result);
        } else {
            // A statement that cannot be rendered becomes an error of the same kind as one from
            // the database, so both go through the one handler below.
            error = DbError{
                "42000",
                statement.refusal.empty() ? "The statement cannot be written for this database" : statement.refusal, 0,
                false, false};
        }
        if (!error) return true;
        // The first flag stands for failure or nothing found, the second for success. It is set
        // before the handler runs, so callers that get false can return without setting an
        // outcome.
        db.SetOutcome(true, false);
        if (HandleDatabaseError(db, *error) != RetryButton) return false;
    }
}

std::string valueText(const DbValue& value) {
    if (value.kind == DbValue::Kind::Text) return IsoToDateText(value.text);
    if (value.kind == DbValue::Kind::Integer) return Str(static_cast<double>(value.integer));
    return Str(value.real);
}

// Binary mode hands the line ends over unchanged. A file that cannot be opened gives an empty text
// and so no items, and the calling import loop then does nothing.
std::vector<std::string> fileItems(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ReadDelimitedItems(text.str());
}

// The search rows that name a field take that field's value from `column`.
void searchValuesFrom(RecordArray& r, int column) {
    // Names are compared without regard to case and the first field row that matches wins. A
    // search row whose name matches no field keeps the value it had. This must run after the
    // column has been filled and before the read statement is built.
    for (int s = 1; s <= SearchRowCount; ++s) {
        SearchRow& row = r.searchdata[static_cast<std::size_t>(s)];
        if (row[FieldNameAt].empty()) continue;
        for (int i = 1; i <= FieldRowCount; ++i) {
            if (LCase(r.field(i, FieldNameAt)) != LCase(row[FieldNameAt])) continue;
            row[SearchValueAt] = r.field(i, column);
            break;
        }
    }
}

// A row made up of nulls alone counts as no record found, so testing whether `rows` is empty would
// not be enough.
bool hasData(const DbResult& result) {
    for (const auto& row : result.rows)
        for (const DbValue& v : row)
            if (!v.isNull()) return true;
    return false;
}

}  // namespace

// Walks the text once and adds one item per pass. The line `"A B",  c ,d` gives "A B", "c" and
// "d"; `a,,b` gives an empty item in the middle, while a comma at the end of a line adds none.
std::vector<std::string> ReadDelimitedItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    const auto lineEnd = [&](std::size_t k) { return k >= text.size() || text[k] == '\r' || text[k] == '\n'; };
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        // Steps over one line-end character at a time, so CR LF, a lone LF and blank lines are all
        // passed without making an item.
        if (at < text.size() && (text[at] == '\r' || text[at] == '\n')) {
            ++at;
            continue;
        }
        // Blanks at the very end of the text are not an item.
        if (at >= text.size()) break;
        std::string item;
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            // The quoted part is taken untrimmed, since the trailing blanks of a fixed-width
            // record count towards its length. Commas and line ends inside the quotes belong to
            // the item; without a closing quote it runs to the end of the text.
            item = text.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
            at = close == std::string::npos ? text.size() : close + 1;
            while (!lineEnd(at) && text[at] != ',') ++at;
        } else {
            const std::size_t from = at;
            while (!lineEnd(at) && text[at] != ',') ++at;
            item = RTrim(text.substr(from, at - from));
        }
        // Steps over the comma only. A line end is left for the next pass, which skips it.
        if (at < text.size() && text[at] == ',') ++at;
        items.push_back(std::move(item));
    }
    return items;
}

// Builds the pieces from the record array's definitions and the result's values. `record` must be
// a valid index into `result.rows`. The text is not filled up to the record length here;
// recordLine does that.
std::string ExportRecordText(DatabaseAccess& db, const DbResult& result, std::size_t record) {
    const RecordArray& r = db.records;
    std::string text;
    int position = 0;
    for (int i = std::max(r.BaseRow, 1); i <= FieldRowCount; ++i) {
        const std::string& name = r.field(i, FieldNameAt);
        // The first field row without a name ends the record, so definitions after a gap are not
        // written.
        if (name.empty()) break;
        const std::string& type = r.field(i, FieldTypeAt);
        int column = result.column(name);
        // When no result column has the field's name, the column at the same place is used: the
        // third field written falls back to the third column. `position` therefore advances for
        // each field, matched by name or not.
        if (column < 0 && position < static_cast<int>(result.columns.size())) column = position;
        ++position;
        // A field with no column at all is treated as null and written as blanks, which keeps the
        // fields after it in their places.
        const DbValue v = column >= 0 ? result.rows[record][static_cast<std::size_t>(column)] : DbValue::Null();
        const int width = static_cast<int>(Val(type));
        // A date keeps its eight digits whatever its written form, so later fields keep their place.
        if (v.isNull())
            text += Space(width > 0 ? width : wordTypeWidth);
        else if (isNumberType(type))
            text += rightAligned(valueText(v), wordTypeWidth);
        else if (isDateType(type))
            text += rightAligned(withoutSeparators(valueText(v)), wordTypeWidth);
        else if (type == "10" && InStr(name, "Date") > 0)
            text += rightAligned(withoutSeparators(valueText(v)), 10);
        else
            text += rightAligned(v.kind == DbValue::Kind::Text ? v.text : Trim(valueText(v)), std::max(width, 0));
    }
    return text;
}

void OpenExportFile(ScriptContext& context, const std::string& argument) {
    const std::optional<std::filesystem::path> file = scriptFile(context, argument);
    if (!file) return;
    DatabaseAccess& db = dbOf(context);
    // Closes an export still open before the new file is removed and created, as both may be the
    // same file. The earlier file gets no trailer, which CloseExportFile alone writes.
    db.ExportFile.reset();
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
    db.ExportFile = std::make_unique<std::ofstream>(*file, std::ios::binary | std::ios::trunc);
    const std::string date = WithoutStatusPrefix(LookStore(context.engine, "SYSDATE", "ANY"));
    *db.ExportFile << recordLine(headerMark + date);
}

void ExportDataRecords(ScriptContext& context, const std::string&) {
    DatabaseAccess& db = dbOf(context);
    if (!connected(db)) return;
    // OpenExportFile must have run first. The file stays open between calls, so several exports
    // can add their records to one file.
    if (!db.ExportFile) {
        context.ScriptError("EXPORT DATA without an open export file\r\nScript Line: " + context.statement);
        return context.Fail();
    }
    DbResult result;
    // On failure the outcome is already set and the export file stays open, without any record
    // from this search.
    if (!runStatement(db, BuildSql(db, "search"), result)) return;
    RecordArray& r = db.records;
    r.ListRowCount = 0;
    for (std::size_t k = 0; k < result.rows.size(); ++k) {
        *db.ExportFile << recordLine(ExportRecordText(db, result, k));
        ++r.ListRowCount;
    }
    // Puts the records written so far out to the file without waiting for the trailer.
    db.ExportFile->flush();
    CloseResultRecordset(db);
    // A search that finds nothing is reported as a failure outcome, although the export file
    // remains usable.
    db.SetOutcome(r.ListRowCount == 0, r.ListRowCount != 0);
}

void CloseExportFile(ScriptContext& context, const std::string&) {
    DatabaseAccess& db = dbOf(context);
    // Closing without an open export is harmless and leaves the outcome alone.
    if (!db.ExportFile) return;
    *db.ExportFile << recordLine(trailerMark + "0");
    db.ExportFile.reset();
}

// Each record goes through the same steps: cut into the current record's column, take the search
// values from there, read to see that the record exists, then update.
void ImportDataFile(ScriptContext& context, const std::string& argument) {
    const std::optional<std::filesystem::path> file = scriptFile(context, argument);
    DatabaseAccess& db = dbOf(context);
    if (!file || !connected(db)) return;
    CloseResultRecordset(db);
    RecordArray& r = db.records;
    // Opened at the first record to be listed. An import with nothing to list therefore leaves an
    // existing error log as it was.
    std::ofstream errors;
    const auto listed = [&](const std::string& record) {
        if (!errors.is_open())
            errors.open(context.engine.paths().toHostForWriting("errorlog.txt"), std::ios::binary | std::ios::trunc);
        errors << "\"" << record << "\"\r\n";
        db.SetOutcome(true, false);
    };
    for (const std::string& record : fileItems(*file)) {
        if (record.starts_with(headerMark) || record.starts_with(trailerMark)) continue;
        // A record of any other length was cut short or run together: its fields are not
        // where the definitions say.
        if (record.size() != static_cast<std::size_t>(FixedRecordLength)) {
            listed(record);
            continue;
        }
        std::size_t at = 0;
        bool complete = true;
        for (int i = 1; i <= FieldRowCount; ++i) {
            const std::string& type = r.field(i, FieldTypeAt);
            if (type.empty()) break;
            const std::size_t width = static_cast<std::size_t>(fieldWidth(type));
            // Once a field reaches past the record's end the flag stays false. With 1490
            // characters used, a field of 25 would end at 1515, beyond 1500, so the whole record
            // is listed and not updated.
            complete = complete && at + width <= record.size();
            (void)r.actionData.set(i, r.CurrentRecord,
                                   Trim(at < record.size() ? record.substr(at, width) : std::string()));
            at += width;
        }
        if (!complete) {
            listed(record);
            continue;
        }
        searchValuesFrom(r, r.CurrentRecord);
        DbResult found;
        // Giving up on a database error ends the import here. Records updated before it stay
        // updated and the rest of the file is not read.
        if (!runStatement(db, BuildSql(db, "read"), found)) return;
        // The row read serves only as proof that the record exists. It is not copied into the
        // record array, which must still hold the file's values for the update.
        if (!hasData(found)) {
            listed(record);
            continue;
        }
        RunRecordAction(db, "update");
    }
}

// For each line, the file's values go to the parking column and the database's to the current
// record's column; the fields that differ become the text of one exception row.
void ImportErrorLog(ScriptContext& context, const std::string& argument) {
    const std::optional<std::filesystem::path> file = scriptFile(context, argument);
    DatabaseAccess& db = dbOf(context);
    if (!file || !connected(db)) return;
    RecordArray& r = db.records;
    Dates& dates = context.engine.dates();
    for (const std::string& line : fileItems(*file)) {
        for (int i = 1; i <= FieldRowCount; ++i) {
            const std::string& type = r.field(i, FieldTypeAt);
            if (type.empty()) break;
            // Positions count from 1, and an empty or zero start is read as 1. A start of 11 with
            // type "5" takes characters 11 to 15.
            const int start = static_cast<int>(Val(r.field(i, StartPositionColumn)));
            std::string value = Trim(Mid(line, std::max(start, 1), fieldWidth(type)));
            // The file holds dates as bare digits. They are converted before the comparison below,
            // which is a plain text comparison.
            if (isDateType(type)) value = dates.DigitsToDate(value);
            (void)r.actionData.set(i, errorFileValueColumn, value);
        }
        searchValuesFrom(r, errorFileValueColumn);
        DbResult found;
        if (!runStatement(db, BuildSql(db, "read"), found)) return;
        // The database's record goes into the current record's column, which it is compared in.
        if (found.columns.size() > 1 && !found.rows.empty())
            CopyRecordToActionData(db, found, 0, r.CurrentRecord - FirstRecordColumn);
        CloseResultRecordset(db);
        std::string details;
        for (int i = 1; i <= FieldRowCount; ++i) {
            const std::string& name = r.field(i, FieldNameAt);
            // A row without a name is skipped here, whereas a row without a type ends the loop
            // above.
            if (name.empty()) continue;
            const std::string& fromFile = r.field(i, errorFileValueColumn);
            const std::string& fromDatabase = r.value(i);
            // A field left empty in the file is not counted as a difference, whatever the database
            // holds.
            if (fromFile.empty() || fromFile == fromDatabase) continue;
            details += (details.empty() ? "" : ", ") + name + " Oracle=" + fromDatabase + " CIF=" + fromFile;
        }
        const std::string errorDate = WithoutStatusPrefix(LookStore(context.engine, "SYSDATEB", "ANY"));
        // The script must define search row 1 as the will number and search row 2 as the branch
        // account. The row is inserted even when no field differed, and a refused row ends the
        // whole import.
        if (!InsertExceptionRow(db, errorDate, r.searchdata[1][SearchValueAt], r.searchdata[2][SearchValueAt], details))
            return;
    }
}

bool InsertExceptionRow(DatabaseAccess& db, const std::string& errorDate, const std::string& willNumber,
                        const std::string& branchAccount, const std::string& details) {
    const std::string number = Trim(willNumber);
    // After trimming only digits pass: an empty text, "-5" and "12.0" are all refused before
    // anything reaches the database.
    bool numeric = !number.empty();
    for (const char c : number) numeric = numeric && c >= '0' && c <= '9';
    db.action.SqlText =
        "INSERT INTO Exception (ErrorDate, WillNumber, BranchAccntingAcnt1, ErrorDetails) VALUES (?, ?, ?, ?)";
    if (!numeric) {
        db.engine().messages().ShowMessage(
            "Error", "The will number '" + willNumber + "' of an error line is not a number.", 48);
        db.SetOutcome(true, false);
        return false;
    }
    // Eighteen digits always fit a 64-bit integer, whose largest value has nineteen, so the
    // conversion cannot throw for being out of range.
    db.action.SqlValues = {DbValue::Text(errorDate), DbValue::Int(std::stoll(number.substr(0, 18))),
                           DbValue::Text(branchAccount), DbValue::Text(details)};
    // The text and values are set before the loop, unlike in runStatement, so a retry runs them as
    // the debugger left them.
    for (;;) {
        TraceStatement(db);
        DbResult ignored;
        const std::optional<DbError> error = db.connection->run(db.action.SqlText, db.action.SqlValues, ignored);
        if (!error) return true;
        db.SetOutcome(true, false);
        if (HandleDatabaseError(db, *error) != RetryButton) return false;
    }
}

}  // namespace torvaline
