// One ODBC connection for the server tests: connect, run a statement with bound text
// parameters, read the first column of the first row. Every call is bounded in time (login,
// connection and query time-outs), so a server that goes away makes a call fail, never hang.
// A failure leaves the driver's diagnostics in error().
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

namespace torvaline::testing {

// The connection string of the tests' PostgreSQL DSN from the environment
// (TORVALINE_PG_DSN, TORVALINE_PG_USER, TORVALINE_PG_PASSWORD).
std::string PostgresConnectionString();

class OdbcSession {
public:
    static constexpr SQLULEN TimeoutSeconds = 10;

    OdbcSession() = default;
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    ~OdbcSession();

    // Opens the connection; false with error() set when the driver or the server refuses.
    [[nodiscard]] bool Connect(const std::string& connectionString);

    // Runs one statement with its ? markers bound to parameters, in order, as text.
    [[nodiscard]] bool Execute(const std::string& sql, const std::vector<std::string>& parameters = {});

    // The first column of the first row as text; nullopt with error() set on failure, or
    // with error() empty when there is no row.
    [[nodiscard]] std::optional<std::string> QueryText(const std::string& sql,
                                                       const std::vector<std::string>& parameters = {});

    // What the driver said of the last failure: "SQLSTATE 08001: ..." per record.
    const std::string& error() const { return error_; }

    // The DBMS name and version the driver reports, as "PostgreSQL 15.18".
    std::string ServerVersion();

private:
    [[nodiscard]] bool prepareAndRun(SQLHSTMT statement, const std::string& sql,
                                     const std::vector<std::string>& parameters);
    void noteError(SQLSMALLINT handleType, SQLHANDLE handle, const char* call);
    void closeStatement(SQLHSTMT statement);

    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    bool connected_ = false;
    std::string error_;
};

}  // namespace torvaline::testing
