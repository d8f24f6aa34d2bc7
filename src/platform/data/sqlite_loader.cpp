// The SQLite calls of the database layer's SQLite backend (sqlite_database.cpp), answered
// here: libsqlite3 is loaded when the first database opens instead of at every program's
// start, where its table of some fifteen hundred calls is bound by name. The definitions
// are hidden, so they serve this library alone and a program that links SQLite itself
// keeps its own calls. Without the library no database opens, and the error says why.
#include <sqlite3.h>

#include "platform/loaded_library.h"

namespace {

// Stands between the SQLite backend and the shared library by defining the SQLite functions the
// backend calls and passing each call on through a table of pointers. The first call into any of
// them fills the table, and later calls reuse it. When loading fails, each function gives a fixed
// answer chosen so that the backend's ordinary error path copes with it. Taking the pointer types
// from sqlite3.h keeps them in step with the header. A further SQLite call in the backend needs a
// pointer here, a take in sqlite() and a definition below.
struct SqliteLibrary {
    decltype(&::sqlite3_open_v2) openV2 = nullptr;
    decltype(&::sqlite3_close_v2) closeV2 = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_errstr) errstr = nullptr;
    decltype(&::sqlite3_prepare_v2) prepareV2 = nullptr;
    decltype(&::sqlite3_bind_null) bindNull = nullptr;
    decltype(&::sqlite3_bind_int64) bindInt64 = nullptr;
    decltype(&::sqlite3_bind_double) bindDouble = nullptr;
    decltype(&::sqlite3_bind_text) bindText = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_column_count) columnCount = nullptr;
    decltype(&::sqlite3_column_name) columnName = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_changes64) changes64 = nullptr;
    decltype(&::sqlite3_get_autocommit) getAutocommit = nullptr;
    decltype(&::sqlite3_column_type) columnType = nullptr;
    decltype(&::sqlite3_column_int64) columnInt64 = nullptr;
    decltype(&::sqlite3_column_double) columnDouble = nullptr;
    decltype(&::sqlite3_column_text) columnText = nullptr;
    decltype(&::sqlite3_column_bytes) columnBytes = nullptr;
    decltype(&::sqlite3_busy_timeout) busyTimeout = nullptr;
    decltype(&::sqlite3_extended_result_codes) extendedResultCodes = nullptr;
    // The one flag the definitions test before using a pointer, so it has to speak for the whole
    // table and not for single entries.
    bool loaded = false;
};

// The table is a function-local static: C++ builds it once, on first use, and makes other threads
// wait until it is finished. A failed load is therefore kept too and not tried again while the
// program runs.
const SqliteLibrary& sqlite() {
    static const SqliteLibrary library = [] {
        SqliteLibrary made;
        torvaline::LoadedLibrary loaded("libsqlite3.so.0", false);
        // The compiler checks the pointer's type against the header but cannot check the quoted
        // name, so member and name must be paired by hand. A wrong pairing would call one function
        // with another's arguments.
        loaded.take(made.openV2, "sqlite3_open_v2");
        loaded.take(made.closeV2, "sqlite3_close_v2");
        loaded.take(made.errmsg, "sqlite3_errmsg");
        loaded.take(made.errstr, "sqlite3_errstr");
        loaded.take(made.prepareV2, "sqlite3_prepare_v2");
        loaded.take(made.bindNull, "sqlite3_bind_null");
        loaded.take(made.bindInt64, "sqlite3_bind_int64");
        loaded.take(made.bindDouble, "sqlite3_bind_double");
        loaded.take(made.bindText, "sqlite3_bind_text");
        loaded.take(made.finalize, "sqlite3_finalize");
        loaded.take(made.columnCount, "sqlite3_column_count");
        loaded.take(made.columnName, "sqlite3_column_name");
        loaded.take(made.step, "sqlite3_step");
        loaded.take(made.changes64, "sqlite3_changes64");
        loaded.take(made.getAutocommit, "sqlite3_get_autocommit");
        loaded.take(made.columnType, "sqlite3_column_type");
        loaded.take(made.columnInt64, "sqlite3_column_int64");
        loaded.take(made.columnDouble, "sqlite3_column_double");
        loaded.take(made.columnText, "sqlite3_column_text");
        loaded.take(made.columnBytes, "sqlite3_column_bytes");
        loaded.take(made.busyTimeout, "sqlite3_busy_timeout");
        loaded.take(made.extendedResultCodes, "sqlite3_extended_result_codes");
        // Read after the last take, so that the result covers every name asked for above.
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

// A string literal lives as long as the program, which suits callers that expect a pointer they
// need not free.
constexpr const char* NotLoaded = "The SQLite library (libsqlite3) cannot be loaded";

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// Without the library no database opens: every call below that takes a connection or a
// statement was given one only by the library.
int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs) {
    // The call goes through the pointer. Using the name sqlite3_open_v2 here would call this
    // function itself again.
    if (sqlite().loaded) return sqlite().openV2(file, db, flags, vfs);
    *db = nullptr;
    // The null handle and this code together lead sqliteError to ask sqlite3_errstr for the text,
    // and OpenSqliteDatabase then reports state 08001 with the NotLoaded message.
    return SQLITE_CANTOPEN;
}

// OpenSqliteDatabase closes the handle after a failed open as well, so this is reached with null
// when the library is absent. SQLITE_OK matches what SQLite answers for null.
int sqlite3_close_v2(sqlite3* db) { return sqlite().loaded ? sqlite().closeV2(db) : SQLITE_OK; }

const char* sqlite3_errmsg(sqlite3* db) { return sqlite().loaded ? sqlite().errmsg(db) : NotLoaded; }

// This is the path by which the reason for a failed load reaches the user: the code is ignored,
// because its usual text would speak of a file that cannot be opened.
const char* sqlite3_errstr(int code) { return sqlite().loaded ? sqlite().errstr(code) : NotLoaded; }

// The statement pointer is left untouched on failure; run() sets it to null beforehand and returns
// at once on any code but SQLITE_OK.
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
    return sqlite().loaded ? sqlite().prepareV2(db, sql, bytes, statement, tail) : SQLITE_MISUSE;
}

int sqlite3_bind_null(sqlite3_stmt* statement, int at) {
    return sqlite().loaded ? sqlite().bindNull(statement, at) : SQLITE_MISUSE;
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int at, sqlite3_int64 value) {
    return sqlite().loaded ? sqlite().bindInt64(statement, at, value) : SQLITE_MISUSE;
}

int sqlite3_bind_double(sqlite3_stmt* statement, int at, double value) {
    return sqlite().loaded ? sqlite().bindDouble(statement, at, value) : SQLITE_MISUSE;
}

// The release argument may be the marker SQLITE_TRANSIENT instead of a real function, so it is
// handed on unchanged and must not be called here.
int sqlite3_bind_text(sqlite3_stmt* statement, int at, const char* text, int bytes, void (*release)(void*)) {
    return sqlite().loaded ? sqlite().bindText(statement, at, text, bytes, release) : SQLITE_MISUSE;
}

// Finalising nothing counts as success, as it does in SQLite for a null statement.
int sqlite3_finalize(sqlite3_stmt* statement) { return sqlite().loaded ? sqlite().finalize(statement) : SQLITE_OK; }

// Zero columns keeps loops over the columns from running.
int sqlite3_column_count(sqlite3_stmt* statement) { return sqlite().loaded ? sqlite().columnCount(statement) : 0; }

const char* sqlite3_column_name(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnName(statement, column) : nullptr;
}

// SQLITE_MISUSE is neither SQLITE_ROW nor SQLITE_DONE, so a stepping loop ends and reports an
// error instead of taking the statement as finished.
int sqlite3_step(sqlite3_stmt* statement) { return sqlite().loaded ? sqlite().step(statement) : SQLITE_MISUSE; }

sqlite3_int64 sqlite3_changes64(sqlite3* db) { return sqlite().loaded ? sqlite().changes64(db) : 0; }

// 1 means that no transaction is open, so rollback() sends nothing.
int sqlite3_get_autocommit(sqlite3* db) { return sqlite().loaded ? sqlite().getAutocommit(db) : 1; }

// SQLITE_NULL makes columnValue return a null value without asking for the content.
int sqlite3_column_type(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnType(statement, column) : SQLITE_NULL;
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnInt64(statement, column) : 0;
}

double sqlite3_column_double(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnDouble(statement, column) : 0;
}

// Null here goes with the length 0 from sqlite3_column_bytes; columnValue puts an empty string in
// its place before building a view.
const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnText(statement, column) : nullptr;
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().columnBytes(statement, column) : 0;
}

int sqlite3_busy_timeout(sqlite3* db, int milliseconds) {
    return sqlite().loaded ? sqlite().busyTimeout(db, milliseconds) : SQLITE_MISUSE;
}

int sqlite3_extended_result_codes(sqlite3* db, int on) {
    return sqlite().loaded ? sqlite().extendedResultCodes(db, on) : SQLITE_MISUSE;
}

}  // extern "C"
#pragma GCC visibility pop
