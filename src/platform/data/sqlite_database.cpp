// The SQLite backend of the database layer. A statement is prepared, its parameters bound,
// stepped to its end (rows collected as typed values) and finalised; a writer that finds
// the file locked waits up to the statement time-out and then reports "busy".
#include <sqlite3.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/data/database.h"

namespace torvaline {

// Runs SQL against a local SQLite file and turns the outcome into the database layer's own types.
// OpenSqliteDatabase opens the handle and passes it to a SqliteDatabase, which closes it on
// destruction. Its run() does the work for callers and, through plain(), for the transaction
// calls. SQL, bound text, column names and messages are Windows-1252 outside and UTF-8 inside
// SQLite, so each crossing converts. Failures come back as a DbError built by sqliteError, which
// has to run before any further call on the same connection replaces the message.
std::string DbValue::asText() const {
    switch (kind) {
        case Kind::Null: return {};
        case Kind::Integer: return std::to_string(integer);
        case Kind::Real: return CStr(real);
        case Kind::Text: return text;
    }
    return {};
}

// Names compare without regard to case and the first match wins, so of two columns "id" and "ID"
// the later one is reached only by index. A missing name gives -1, which must be tested before it
// is used as an index.
int DbResult::column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (EqualsNoCase(columns[i], name)) return static_cast<int>(i);
    return -1;
}

// Braces go on when the value is empty, holds one of ; { } = or has a space at either end. "my db"
// stays as it is, "a}b" becomes "{a}}b}" and an empty value becomes "{}".
std::string OdbcBraced(const std::string& value) {
    // Some drivers take braces only where they are needed, so plain values stay plain.
    const bool plain = !value.empty() && value.find_first_of(";{}=") == std::string::npos && value.front() != ' ' &&
                       value.back() != ' ';
    return plain ? value : "{" + Replace(value, "}", "}}") + "}";
}

namespace {

DbError sqliteError(sqlite3* db, int code) {
    DbError error;
    error.nativeCode = code;
    // A failed open can leave no connection to ask, and then the text comes from the code alone.
    error.text = Utf8ToCp1252(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // The low byte is the primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5, SQLITE_BUSY, so
    // extended codes would be sorted the same way.
    const int primary = code & 0xff;
    error.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    // The states are ODBC's: HYT00 for a time-out, 08001 for a connection that could not be made,
    // HY000 for everything else.
    error.sqlState = error.busy ? "HYT00" : primary == SQLITE_CANTOPEN ? "08001" : "HY000";
    error.connectionLost = primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB || primary == SQLITE_IOERR;
    return error;
}

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    ~SqliteDatabase() override { sqlite3_close_v2(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    std::optional<DbError> run(const std::string& sql, const std::vector<DbValue>& parameters,
                               DbResult& result) override {
        result = {};
        sqlite3_stmt* statement = nullptr;
        const std::string text = Cp1252ToUtf8(sql);
        // The tail pointer is not asked for, so only the first statement in the text is compiled
        // and run. On failure SQLite leaves the statement null and there is nothing to finalise.
        int code = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr);
        if (code != SQLITE_OK) return sqliteError(db_, code);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // SQLite counts parameters from 1. One value more than the statement has places for
            // fails here with SQLITE_RANGE, while a place left without a value reads as NULL.
            const int at = static_cast<int>(i) + 1;
            const DbValue& value = parameters[i];
            switch (value.kind) {
                case DbValue::Kind::Null: code = sqlite3_bind_null(statement, at); break;
                case DbValue::Kind::Integer: code = sqlite3_bind_int64(statement, at, value.integer); break;
                case DbValue::Kind::Real: code = sqlite3_bind_double(statement, at, value.real); break;
                case DbValue::Kind::Text: {
                    const std::string utf8 = Cp1252ToUtf8(value.text);
                    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone
                    // at the end of this case, before the statement is stepped.
                    code =
                        sqlite3_bind_text(statement, at, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                    break;
                }
            }
            if (code != SQLITE_OK) {
                DbError error = sqliteError(db_, code);
                sqlite3_finalize(statement);
                return error;
            }
        }
        const int columns = sqlite3_column_count(statement);
        // Names are taken before the first step, so a query without rows still reports its
        // columns.
        for (int c = 0; c < columns; ++c) result.columns.push_back(Utf8ToCp1252(sqlite3_column_name(statement, c)));
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<DbValue>& row = result.rows.emplace_back();
            for (int c = 0; c < columns; ++c) row.push_back(columnValue(statement, c));
        }
        if (code != SQLITE_DONE) {
            // The message is read before finalising. Rows collected up to the failure stay in the
            // result.
            DbError error = sqliteError(db_, code);
            sqlite3_finalize(statement);
            return error;
        }
        // A statement that returns columns reports 0 here; its count is the number of rows.
        result.rowsAffected = columns == 0 ? sqlite3_changes64(db_) : 0;
        sqlite3_finalize(statement);
        return std::nullopt;
    }

    // IMMEDIATE takes the write lock at once, so a competing writer shows up as busy here and not
    // at the first change inside the transaction.
    std::optional<DbError> begin() override { return plain("BEGIN IMMEDIATE"); }
    std::optional<DbError> commit() override { return plain("COMMIT"); }
    void rollback() override {
        // SQLite ends a transaction by itself after some errors. Autocommit is on again by then,
        // and a ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db_)) (void)plain("ROLLBACK");
    }
    bool alive() override { return true; }

private:
    static DbValue columnValue(sqlite3_stmt* statement, int c) {
        switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL: return DbValue::Null();
            case SQLITE_INTEGER: return DbValue::Int(sqlite3_column_int64(statement, c));
            case SQLITE_FLOAT: return DbValue::Real(sqlite3_column_double(statement, c));
            default: {
                // The text has to be fetched before its length, since the fetch may convert the
                // value and the length must be that of the UTF-8 form. Blobs take this path too.
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                const int length = sqlite3_column_bytes(statement, c);
                return DbValue::Text(
                    Utf8ToCp1252(std::string_view(bytes ? bytes : "", static_cast<std::size_t>(length))));
            }
        }
    }
    std::optional<DbError> plain(const char* sql) {
        DbResult ignored;
        return run(sql, {}, ignored);
    }

    sqlite3* db_;
};

}  // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::filesystem::path& file, bool create, const DbTimeouts& timeouts,
                                             DbError& error) {
    std::error_code ignored;
    if (create && !std::filesystem::exists(file, ignored)) {
        // Made owner-only before SQLite writes anything into it.
        const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. The
    // empty file made above is enough, as SQLite takes it for a database with no tables.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        error = sqliteError(db, code);
        error.sqlState = "08001";
        // sqliteError marks SQLITE_CANTOPEN as a lost connection, but here none had been made yet.
        error.connectionLost = false;
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // SQLite counts in milliseconds, so 30 seconds become 30000.
    sqlite3_busy_timeout(db, timeouts.statementSeconds * 1000);
    sqlite3_extended_result_codes(db, 0);
    return std::make_unique<SqliteDatabase>(db);
}

}  // namespace torvaline
