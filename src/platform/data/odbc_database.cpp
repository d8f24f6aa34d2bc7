// The unixODBC backend of the database layer. One environment and one connection handle
// per Database; each statement gets its own handle with the query time-out, its "?"
// parameters bound as UTF-8 text, 64-bit integers or doubles, and its rows read column by
// column as text (numbers typed by the column's SQL type).
#include <sql.h>
#include <sqlext.h>

#include <array>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/data/database.h"
#include "platform/sealed_build.h"

namespace torvaline {

namespace {

// Collects the diagnostic records of one handle into a single error. The first record gives
// sqlState and nativeCode, the texts of all the records are joined by line breaks, and a handle
// without records leaves HY000 with an empty text.
DbError diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    DbError error;
    error.sqlState = "HY000";
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    std::array<SQLCHAR, 1024> message{};
    SQLSMALLINT length = 0;
    std::string text;
    // Records are numbered from 1, and the loop ends at the first number the driver manager can't
    // supply. SQL_SUCCEEDED also accepts SQL_SUCCESS_WITH_INFO, so a message longer than the
    // buffer is kept cut short instead of ending the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state, &native, message.data(),
                                         static_cast<SQLSMALLINT>(message.size()), &length)))
            break;
        if (record == 1) {
            error.sqlState = reinterpret_cast<const char*>(state);
            error.nativeCode = native;
        }
        if (!text.empty()) text += "\r\n";
        text += reinterpret_cast<const char*>(message.data());
        const std::string_view s(reinterpret_cast<const char*>(state));
        // Tested on every record, not just the first: with 01000 followed by 08S01, sqlState is
        // 01000 and connectionLost is still true. Class 08 is matched by its two leading
        // characters, 57P01 only as a whole.
        if (s.substr(0, 2) == "08" || s == "57P01") error.connectionLost = true;
    }
    error.text = Utf8ToCp1252(text);
    return error;
}

// Types whose cells run() turns into Int values. A type in neither this list nor isRealType, such
// as a date, stays text.
bool isNumericType(SQLSMALLINT type) {
    switch (type) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT: return true;
        default: return false;
    }
}
// Exact decimals are listed here too, so a NUMERIC cell reaches the caller as a double and carries
// only a double's precision.
bool isRealType(SQLSMALLINT type) {
    switch (type) {
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_NUMERIC:
        case SQL_DECIMAL: return true;
        default: return false;
    }
}

// Owns both handles from construction on and gives them back in its destructor, so it can't be
// copied: two copies would free the same handles twice.
class OdbcDatabase final : public Database {
public:
    OdbcDatabase(SQLHENV env, SQLHDBC dbc, SqlDialect dialect, int statementSeconds)
        : env_(env), dbc_(dbc), dialect_(dialect), statementSeconds_(statementSeconds) {}
    ~OdbcDatabase() override {
        // The order is fixed: a connection handle can be freed only once it is disconnected, and
        // an environment only once its connections are gone.
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    OdbcDatabase(const OdbcDatabase&) = delete;
    OdbcDatabase& operator=(const OdbcDatabase&) = delete;

    SqlDialect dialect() const override { return dialect_; }

    std::optional<DbError> run(const std::string& sql, const std::vector<DbValue>& parameters,
                               DbResult& result) override {
        // Cleared before anything can fail, so an error never leaves the rows of an earlier
        // statement. When a later fetch fails, the rows read up to then do stay in the result, so
        // the returned error decides whether they count.
        result = {};
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        // Without a statement handle the diagnostics sit on the connection, hence the other handle
        // type here.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) return failed(SQL_HANDLE_DBC, dbc_);
        // ODBC takes integer attributes in the pointer argument itself, so the number is cast to a
        // pointer and not passed by address.
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(statementSeconds_)), 0);
        // Bound buffers must live until SQLExecute has run.
        std::vector<std::string> texts(parameters.size());
        // SQLBindParameter stores addresses and the driver reads through them during
        // SQLExecDirect. The vectors get their full size up front because growing one in the loop
        // would move elements that are already bound. Each parameter uses the slot of its own
        // index, in the vectors its kind needs.
        std::vector<SQLLEN> lengths(parameters.size());
        std::vector<std::int64_t> integers(parameters.size());
        std::vector<double> reals(parameters.size());
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const DbValue& value = parameters[i];
            // ODBC numbers parameters from 1, so parameters[0] belongs to the first "?".
            const auto at = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN code = SQL_SUCCESS;
            switch (value.kind) {
                case DbValue::Kind::Null:
                    // The indicator alone makes the value Null, so no data buffer is given. The
                    // column size is still 1, as a VARCHAR of size 0 can be refused.
                    lengths[i] = SQL_NULL_DATA;
                    code = SQLBindParameter(stmt, at, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                            &lengths[i]);
                    break;
                case DbValue::Kind::Integer:
                    integers[i] = value.integer;
                    // A fixed-size C type needs no length, and a null indicator pointer means the
                    // value is not Null.
                    code = SQLBindParameter(stmt, at, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &integers[i], 0,
                                            nullptr);
                    break;
                case DbValue::Kind::Real:
                    reals[i] = value.real;
                    code = SQLBindParameter(stmt, at, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &reals[i], 0,
                                            nullptr);
                    break;
                case DbValue::Kind::Text:
                    // The size is taken after the conversion, since it counts UTF-8 bytes: "é" is
                    // one byte in CP1252 but gives a length of 2. Empty text binds with length 0
                    // and column size 1, which keeps it distinct from Null.
                    texts[i] = Cp1252ToUtf8(value.text);
                    lengths[i] = static_cast<SQLLEN>(texts[i].size());
                    code = SQLBindParameter(stmt, at, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                            std::max<SQLULEN>(texts[i].size(), 1), 0, texts[i].data(), lengths[i],
                                            &lengths[i]);
                    break;
            }
            // failed() is evaluated as an argument, before finish() frees the statement, so the
            // diagnostics are read while the handle still exists. The other error returns below
            // rely on the same order.
            if (!SQL_SUCCEEDED(code)) return finish(stmt, failed(SQL_HANDLE_STMT, stmt));
        }
        std::string text = Cp1252ToUtf8(sql);
        SQLRETURN code =
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
        // An UPDATE or DELETE that matches no row may answer SQL_NO_DATA. That is no error here:
        // it goes on to the row count.
        if (code != SQL_NO_DATA && !SQL_SUCCEEDED(code)) return finish(stmt, failed(SQL_HANDLE_STMT, stmt));
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        // No result columns means the statement was not a query, so only the count is reported.
        // Drivers give -1 when they don't know it, which becomes 0.
        if (columns == 0) {
            SQLLEN count = 0;
            SQLRowCount(stmt, &count);
            result.rowsAffected = count < 0 ? 0 : count;
            return finish(stmt, std::nullopt);
        }
        std::vector<SQLSMALLINT> types(static_cast<std::size_t>(columns));
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            std::array<SQLCHAR, 256> name{};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(stmt, c, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength, &type, &size,
                           &digits, &nullable);
            result.columns.push_back(Utf8ToCp1252(reinterpret_cast<const char*>(name.data())));
            // Columns count from 1 and the vector from 0. The types are kept because each cell
            // arrives as text and needs its column's type to be turned back into a number.
            types[static_cast<std::size_t>(c - 1)] = type;
        }
        // SQL_NO_DATA is the normal end of the rows, so it is tested apart from real failures.
        while ((code = SQLFetch(stmt)) != SQL_NO_DATA) {
            if (!SQL_SUCCEEDED(code)) return finish(stmt, failed(SQL_HANDLE_STMT, stmt));
            std::vector<DbValue>& row = result.rows.emplace_back();
            // Cells are read from left to right, as many drivers let SQLGetData move only forward
            // through a row.
            for (SQLSMALLINT c = 1; c <= columns; ++c) {
                std::optional<std::string> cell;
                if (!readText(stmt, c, cell)) return finish(stmt, failed(SQL_HANDLE_STMT, stmt));
                const SQLSMALLINT type = types[static_cast<std::size_t>(c - 1)];
                // Null is tested before the type, so a Null in an integer column stays Null and
                // doesn't become 0. Otherwise "42" in an INTEGER column gives Int 42, and "12.50"
                // in a DECIMAL column gives Real 12.5.
                if (!cell)
                    row.push_back(DbValue::Null());
                else if (isNumericType(type))
                    row.push_back(DbValue::Int(static_cast<std::int64_t>(Val(*cell))));
                else if (isRealType(type))
                    row.push_back(DbValue::Real(Val(*cell)));
                else
                    row.push_back(DbValue::Text(Utf8ToCp1252(*cell)));
            }
        }
        return finish(stmt, std::nullopt);
    }

    // Sends no SQL of its own: with auto-commit off, the next statement opens the transaction. The
    // mode lasts until commit() or rollback() turns auto-commit on again.
    std::optional<DbError> begin() override {
        if (!SQL_SUCCEEDED(
                SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
            return failed(SQL_HANDLE_DBC, dbc_);
        return std::nullopt;
    }
    std::optional<DbError> commit() override {
        std::optional<DbError> error;
        // The error is read before the next call on dbc_, which would replace the diagnostics of
        // the failed commit.
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) error = failed(SQL_HANDLE_DBC, dbc_);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        return error;
    }
    void rollback() override {
        // The rollback must come first, because turning auto-commit on while a transaction is open
        // commits it.
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    bool alive() override {
        // Starts as not dead, so a driver that can't answer the question counts as alive.
        SQLUINTEGER dead = SQL_CD_FALSE;
        SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        return dead != SQL_CD_TRUE;
    }

private:
    DbError failed(SQLSMALLINT type, SQLHANDLE handle) {
        // Diagnostics come first: alive() makes a call on dbc_ and would wipe the records when the
        // failing handle is the connection itself. Its answer can only add connectionLost, never
        // clear it.
        DbError error = diagnostics(type, handle);
        if (!alive()) error.connectionLost = true;
        return error;
    }
    // Ends the life of a statement: each return of run() after the allocation passes through here,
    // and stmt is not to be used afterwards.
    static std::optional<DbError> finish(SQLHSTMT stmt, std::optional<DbError> error) {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return error;
    }
    // The cell as UTF-8 text, read in pieces; nothing for Null.
    static bool readText(SQLHSTMT stmt, SQLSMALLINT c, std::optional<std::string>& cell) {
        std::string text;
        std::array<char, 4096> buffer{};
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN code =
                SQLGetData(stmt, c, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
            // Reached when an earlier piece had already delivered the last of the data.
            if (code == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(code)) return false;
            if (indicator == SQL_NULL_DATA) {
                cell.reset();
                return true;
            }
            // The indicator tells how much was left before this call, not how much was copied, and
            // a full buffer gives one byte to the terminator. A cell of 10000 bytes reports 10000,
            // 5905 and 1810, and yields pieces of 4095, 4095 and 1810 bytes.
            const std::size_t got = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(buffer.size())
                                        ? buffer.size() - 1
                                        : static_cast<std::size_t>(indicator);
            text.append(buffer.data(), got);
            // Plain success means the rest fitted; SQL_SUCCESS_WITH_INFO means it was cut, so
            // another piece is fetched. A piece may end inside a UTF-8 character, which is why the
            // caller converts only the joined text.
            if (code == SQL_SUCCESS) break;
        }
        cell = std::move(text);
        return true;
    }

    SQLHENV env_;
    SQLHDBC dbc_;
    SqlDialect dialect_;
    int statementSeconds_;
};

}  // namespace

// Returns null with `error` filled on failure. On success `error` is left as it was, and both
// handles pass to the returned object.
std::unique_ptr<Database> OpenOdbcDatabase(const std::string& connectionString, const DbTimeouts& timeouts,
                                           DbError& error) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    // Decided at compile time and placed before the first ODBC call, so a sealed build gets its
    // refusal without the driver manager being loaded.
    if constexpr (SealedBuild) {
        error = {"08001", SealedBuildRefusal, 0, false, false};
        return nullptr;
    }
    // There is no handle yet to read diagnostics from, so the text is fixed. A driver manager that
    // can't be loaded also ends up here, as SQLAllocHandle then answers SQL_ERROR.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = {"HY001", "The ODBC environment could not be made", 0, false, false};
        return nullptr;
    }
    // The version has to be set before a connection handle is allocated from the environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const auto seconds = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeouts.connectSeconds));
    // The login time-out acts only on a connection still to be made, so it is set before
    // SQLDriverConnect.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, seconds, 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, seconds, 0);
    std::string text = Cp1252ToUtf8(connectionString);
    // With SQL_DRIVER_NOPROMPT and no window, an incomplete connection string fails instead of
    // opening a dialog.
    const SQLRETURN code =
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()),
                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(code)) {
        error = diagnostics(SQL_HANDLE_DBC, dbc);
        // A refused login often carries a class 08 state, which diagnostics() marks as a lost
        // connection. Nothing was connected yet, so the mark is taken back.
        error.connectionLost = false;
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return nullptr;
    }
    std::array<SQLCHAR, 128> name{};
    SQLSMALLINT length = 0;
    SQLGetInfo(dbc, SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(name.size()), &length);
    // Lower-cased so that the search ignores the driver's spelling: "PostgreSQL" becomes
    // "postgresql", which contains "postgres". If the name can't be read, the zeroed buffer gives
    // an empty string and the dialect is OtherOdbc.
    const std::string dbms = LCase(reinterpret_cast<const char*>(name.data()));
    const SqlDialect dialect = InStr(dbms, "postgres") > 0 ? SqlDialect::Postgres
                               : InStr(dbms, "sqlite") > 0 ? SqlDialect::Sqlite
                                                           : SqlDialect::OtherOdbc;
    return std::make_unique<OdbcDatabase>(env, dbc, dialect, timeouts.statementSeconds);
}

}  // namespace torvaline
