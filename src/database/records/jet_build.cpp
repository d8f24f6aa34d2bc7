// Tables are made from the field rows: one table per run of rows naming it (every table
// named is handled, not only the first), with its key field ("ID", auto-numbered, unless
// SET INDEX named one) and then every defined field that is missing. Text columns compare
// without regard to case, as the Access files did.
#include "database/records/jet_build.h"

#include "database/connection/database_errors.h"
#include "database/database_access.h"
#include "database/sql/build_sql.h"
#include "database/sql/sql_statement.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Names cannot be bound as parameters, so they are written into the statement as quoted
// identifiers, with inner quotation marks doubled.
std::string quoted(const std::string& name) { return "\"" + Replace(name, "\"", "\"\"") + "\""; }

// The SQLite column type of a definition type.
std::string columnType(const std::string& type) {
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so this
    // word must not be changed to another integer type.
    if (type == "AUTONUMBER") return "INTEGER";
    if (type == "INTEGER" || type == "LONG") return "INTEGER";
    if (type == "SINGLE" || type == "DOUBLE") return "REAL";
    if (type == "CURRENCY") return "NUMERIC";
    if (type == "DATE/TIME" || type == "TIMESTAMP") return "TEXT";
    // Display formats: a number, a yes/no flag (1 or 0) or a date.
    switch (FieldFormatOf(type)) {
        case FieldFormat::Number: return "NUMERIC";
        case FieldFormat::Flag: return "INTEGER";
        case FieldFormat::Date: return "TEXT";
        case FieldFormat::None: break;
    }
    // Types without a display format end here, MEMO among them. The column carries no length
    // limit.
    return "TEXT COLLATE NOCASE";
}

// The tables in order of first mention. The order matters, since BuildDatabase gives the key named
// by SET INDEX to the first one. The first row without a table ends the list, even if later rows
// are filled.
std::vector<std::string> tablesOf(const RecordArray& r) {
    std::vector<std::string> tables;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& table = r.field(row, TableAt);
        if (table.empty()) break;
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
    }
    return tables;
}

bool hasColumn(Database& database, const std::string& table, const std::string& field) {
    DbResult result;
    if (database.run("SELECT name FROM pragma_table_info(?)", {DbValue::Text(table)}, result)) return false;
    for (const auto& row : result.rows)
        if (!row.empty() && EqualsNoCase(row[0].asText(), field)) return true;
    return false;
}

// Covers the same rows that the build walks, plus the key name, which may be empty.
bool namesAreSafe(const RecordArray& r) {
    for (int row = 1; row <= FieldRowCount && !r.field(row, TableAt).empty(); ++row)
        if (!IsSafeSqlName(r.field(row, TableAt)) || !IsSafeSqlName(r.field(row, FieldNameAt))) return false;
    return r.IndexFieldName.empty() || IsSafeSqlName(r.IndexFieldName);
}

}  // namespace

bool TableExists(Database& database, const std::string& table) {
    DbResult result;
    // The run call returns an error when it fails, so a true result here means failure, reported
    // as no table.
    if (database.run("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {DbValue::Text(table)},
                     result))
        return false;
    return !result.rows.empty();
}

// True when the column was added. The error itself is dropped, so the caller words its own
// message.
bool AddFieldToTable(Database& database, const std::string& table, const std::string& field, const std::string& type) {
    DbResult ignored;
    return !database.run("ALTER TABLE " + quoted(table) + " ADD COLUMN " + quoted(field) + " " + columnType(type), {},
                         ignored);
}

// Brings the file up to the definitions without altering what is there: existing tables and
// columns are skipped, so a second run adds only what is missing. A step that fails is repeated as
// long as the error handler answers with retry; otherwise the script's failure flag is set and the
// steps already done remain.
void BuildDatabase(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    if (db.settings.Environment != DatabaseEnvironment::Jet) return;
    RecordArray& r = db.records;
    context.scripts.ClearFailure();
    db.JetDatabaseFile = context.engine.session().DatabasePath + db.settings.DbName + ".mdb";
    const std::string fileName = db.JetDatabaseFile;
    auto failStep = [&](const DbError& error) {
        context.engine.messages().ShowMessage(
            "Error", "Error building Access database\r\nDatabase: " + fileName + "\r\n" + error.text, 48);
        context.engine.SetMousePointer(1);
        return HandleDatabaseError(db, error) == RetryButton;
    };
    // Tested before the connection is closed or the file opened, so a refused name changes nothing
    // on disk. The retry answer is ignored, since the names would be the same again.
    if (!namesAreSafe(r)) {
        (void)failStep({"42000", "A table or field name cannot be used in a database", 0, false, false});
        context.scripts.MarkFailed();
        return;
    }
    db.DB_Disconnect(1);
    std::unique_ptr<Database> file;
    for (;;) {
        DbError error;
        file = OpenSqliteDatabase(db.JetFilePath(), true, db.settings.timeouts, error);
        if (file) break;
        context.engine.messages().ShowMessage("DB Error", "DB Error:" + error.text, 0);
        if (HandleDatabaseError(db, error) != RetryButton) {
            context.engine.messages().ShowMessage("Database Error", "Could not create Database", 48);
            context.scripts.MarkFailed();
            return;
        }
    }
    for (const std::string& table : tablesOf(r)) {
        // After a retry the table is looked up again, so one that has appeared in the meantime
        // counts as done.
        while (!TableExists(*file, table)) {
            const std::string key = r.IndexFieldName.empty() ? std::string("ID") : r.IndexFieldName;
            const std::string keyType = r.IndexFieldName.empty() ? std::string("AUTONUMBER") : r.IndexFieldType;
            // The key is the table's only column at first; the other fields are added one at a
            // time below.
            const std::string keyColumn = quoted(key) + " " + columnType(keyType) + " PRIMARY KEY" +
                                          (keyType == "AUTONUMBER" ? " AUTOINCREMENT" : "");
            DbResult ignored;
            const std::optional<DbError> error =
                file->run("CREATE TABLE " + quoted(table) + " (" + keyColumn + ")", {}, ignored);
            if (!error) break;
            if (!failStep(*error)) return context.scripts.MarkFailed();
        }
        // The named key serves the first table only. With tables A and B and the key "CustNo", A
        // is made with "CustNo" and B with an auto-numbered "ID".
        r.IndexFieldName.clear();
        r.IndexFieldType.clear();
    }
    for (int row = 1; row <= FieldRowCount && !r.field(row, TableAt).empty(); ++row) {
        const std::string& table = r.field(row, TableAt);
        const std::string& field = r.field(row, FieldNameAt);
        // A field that is also the key was made with its table and is found here, so it is not
        // added twice.
        while (!hasColumn(*file, table, field)) {
            if (AddFieldToTable(*file, table, field, r.field(row, FieldTypeAt))) break;
            if (!failStep({"HY000", "The field " + field + " could not be added to " + table, 0, false, false}))
                return context.scripts.MarkFailed();
        }
    }
    // With no field rows the table loop never runs, so a key name still waiting is dropped here.
    r.IndexFieldName.clear();
}

// Answers through the script's failure flag: cleared at the start, set when the file, a table or a
// field is missing. Column types and keys are not compared. Only a file that exists but will not
// open shows a message.
void CheckDatabase(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    if (db.settings.Environment != DatabaseEnvironment::Jet) return;
    RecordArray& r = db.records;
    context.scripts.ClearFailure();
    db.JetDatabaseFile = context.engine.session().DatabasePath + db.settings.DbName + ".mdb";
    std::error_code ignored;
    // With the error code argument, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::exists(db.JetFilePath(), ignored)) return context.scripts.MarkFailed();
    DbError error;
    std::unique_ptr<Database> file = OpenSqliteDatabase(db.JetFilePath(), false, db.settings.timeouts, error);
    if (!file) {
        context.engine.messages().ShowMessage("Jet Error", "Jet Error:" + error.text, 0);
        context.scripts.MarkFailed();
        return;
    }
    for (const std::string& table : tablesOf(r))
        if (!TableExists(*file, table)) return context.scripts.MarkFailed();
    for (int row = 1; row <= FieldRowCount && !r.field(row, TableAt).empty(); ++row)
        if (!hasColumn(*file, r.field(row, TableAt), r.field(row, FieldNameAt))) return context.scripts.MarkFailed();
    // Reached only when everything was found. The failing returns above keep the key name, so a
    // BuildDatabase that follows can still use it.
    r.IndexFieldName.clear();
}

}  // namespace torvaline
