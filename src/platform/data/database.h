// The database layer: one connection to an SQLite file or an ODBC data source, statements
// with bound parameters, typed values, rows affected, transactions and errors that say
// what went wrong (SQLSTATE, text) and whether the connection was lost. Engine text is
// Windows-1252; it crosses to and from the database as UTF-8 here and nowhere else. Every
// call to the client library runs under a time-out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

struct DbValue {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;  // Windows-1252

    static DbValue Null() { return {}; }
    static DbValue Int(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
    static DbValue Real(double v) { return {Kind::Real, 0, v, {}}; }
    static DbValue Text(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
    [[nodiscard]] bool isNull() const { return kind == Kind::Null; }
    // The value as engine text: numbers in plain decimal form, Null as "".
    std::string asText() const;
    bool operator==(const DbValue&) const = default;
};

struct DbError {
    std::string sqlState;  // five characters; "HY000" when the library gives none
    std::string text;      // the library's message, Windows-1252
    std::int64_t nativeCode = 0;
    bool connectionLost = false;  // SQLSTATE class 08, or the session is gone
    bool busy = false;            // another writer holds the file (SQLite) past the time-out
};

struct DbResult {
    std::vector<std::string> columns;  // result column labels as the backend gives them
    std::vector<std::vector<DbValue>> rows;
    std::int64_t rowsAffected = 0;  // INSERT, UPDATE, DELETE
    // The index of `name` among the columns, ignoring case; -1 when it is not there.
    int column(const std::string& name) const;
};

enum class SqlDialect : std::uint8_t { Sqlite, Postgres, OtherOdbc };

class Database {
public:
    virtual ~Database() = default;
    virtual SqlDialect dialect() const = 0;
    // Runs one statement with `parameters` bound to its "?" placeholders in order.
    [[nodiscard]] virtual std::optional<DbError> run(const std::string& sql, const std::vector<DbValue>& parameters,
                                                     DbResult& result) = 0;
    [[nodiscard]] virtual std::optional<DbError> begin() = 0;
    [[nodiscard]] virtual std::optional<DbError> commit() = 0;
    virtual void rollback() = 0;
    // The connection still answers (no call is made to find out for SQLite).
    [[nodiscard]] virtual bool alive() = 0;
};

struct DbTimeouts {
    int connectSeconds = 10;    // login and connection time-out (ODBC)
    int statementSeconds = 30;  // query time-out (ODBC); busy wait (SQLite)
};

// Opens (and, with `create`, makes) the SQLite file; a new file is readable and writable
// by its owner only.
[[nodiscard]] std::unique_ptr<Database> OpenSqliteDatabase(const std::filesystem::path& file, bool create,
                                                           const DbTimeouts& timeouts, DbError& error);
// Connects through unixODBC with an ODBC connection string ("DSN=...;UID=...;PWD=...").
[[nodiscard]] std::unique_ptr<Database> OpenOdbcDatabase(const std::string& connectionString,
                                                         const DbTimeouts& timeouts, DbError& error);

// A commit whose reply was lost (the connection dropped while it ran) may have been made by
// the server. TransactionMark, taken inside the transaction before its commit, names the
// transaction ("" when the backend cannot tell: an SQLite file answers its commit itself);
// TransactionCommitted, on a new connection, says whether that transaction was committed
// (nothing when the server cannot say yet).
[[nodiscard]] std::string TransactionMark(Database& database);
[[nodiscard]] std::optional<bool> TransactionCommitted(Database& database, const std::string& mark);

// An attribute value of an ODBC connection string: as it is when it holds none of ";{}="
// and no blank at its ends, else wrapped in braces with each "}" doubled.
std::string OdbcBraced(const std::string& value);

}  // namespace torvaline
