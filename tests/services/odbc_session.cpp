// Each call allocates what it needs, runs, and frees it again; on failure it gathers every
// diagnostic record of the handle that failed into error_ before anything is freed.
#include "services/odbc_session.h"

#include "support/services.h"

namespace torvaline::testing {

namespace {

bool Succeeded(SQLRETURN code) { return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO; }

}  // namespace

std::string PostgresConnectionString() {
    return "DSN=" + ServiceValue("TORVALINE_PG_DSN") + ";UID=" + ServiceValue("TORVALINE_PG_USER") +
           ";PWD=" + ServiceValue("TORVALINE_PG_PASSWORD") + ";";
}

OdbcSession::~OdbcSession() {
    if (connected_) SQLDisconnect(connection_);
    if (connection_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    if (environment_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

bool OdbcSession::Connect(const std::string& connectionString) {
    error_.clear();
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
        error_ = "SQLAllocHandle(SQL_HANDLE_ENV) failed";
        return false;
    }
    SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_))) {
        noteError(SQL_HANDLE_ENV, environment_, "SQLAllocHandle(SQL_HANDLE_DBC)");
        return false;
    }
    SQLSetConnectAttr(connection_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(TimeoutSeconds), 0);
    SQLSetConnectAttr(connection_, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(TimeoutSeconds), 0);
    std::string in = connectionString;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN code =
        SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                         static_cast<SQLSMALLINT>(in.size()), out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (!Succeeded(code)) {
        noteError(SQL_HANDLE_DBC, connection_, "SQLDriverConnect");
        return false;
    }
    connected_ = true;
    return true;
}

bool OdbcSession::Execute(const std::string& sql, const std::vector<std::string>& parameters) {
    error_.clear();
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!connected_ || !Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement))) {
        if (connected_)
            noteError(SQL_HANDLE_DBC, connection_, "SQLAllocHandle(SQL_HANDLE_STMT)");
        else
            error_ = "not connected";
        return false;
    }
    const bool ran = prepareAndRun(statement, sql, parameters);
    closeStatement(statement);
    return ran;
}

std::optional<std::string> OdbcSession::QueryText(const std::string& sql, const std::vector<std::string>& parameters) {
    error_.clear();
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!connected_ || !Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement))) {
        if (connected_)
            noteError(SQL_HANDLE_DBC, connection_, "SQLAllocHandle(SQL_HANDLE_STMT)");
        else
            error_ = "not connected";
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (prepareAndRun(statement, sql, parameters)) {
        const SQLRETURN fetched = SQLFetch(statement);
        if (Succeeded(fetched)) {
            // Long values come in pieces; each piece but the last fills the buffer.
            std::string text;
            char piece[4096];
            SQLLEN length = 0;
            SQLRETURN got;
            while (Succeeded(got = SQLGetData(statement, 1, SQL_C_CHAR, piece, sizeof piece, &length))) {
                if (length == SQL_NULL_DATA) break;
                const bool partial = got == SQL_SUCCESS_WITH_INFO;
                text.append(piece, partial ? sizeof piece - 1 : static_cast<size_t>(length));
                if (!partial) break;
            }
            if (got == SQL_ERROR)
                noteError(SQL_HANDLE_STMT, statement, "SQLGetData");
            else
                value = text;
        } else if (fetched != SQL_NO_DATA) {
            noteError(SQL_HANDLE_STMT, statement, "SQLFetch");
        }
    }
    closeStatement(statement);
    return value;
}

std::string OdbcSession::ServerVersion() {
    SQLCHAR name[128] = {};
    SQLCHAR version[128] = {};
    SQLSMALLINT length = 0;
    SQLGetInfo(connection_, SQL_DBMS_NAME, name, sizeof name, &length);
    SQLGetInfo(connection_, SQL_DBMS_VER, version, sizeof version, &length);
    return std::string(reinterpret_cast<char*>(name)) + " " + reinterpret_cast<char*>(version);
}

bool OdbcSession::prepareAndRun(SQLHSTMT statement, const std::string& sql,
                                const std::vector<std::string>& parameters) {
    SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(TimeoutSeconds), 0);
    std::string text = sql;
    if (!Succeeded(
            SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())))) {
        noteError(SQL_HANDLE_STMT, statement, "SQLPrepare");
        return false;
    }
    // The driver reads the values and their lengths when the statement runs.
    std::vector<std::string> values = parameters;
    std::vector<SQLLEN> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        lengths[i] = static_cast<SQLLEN>(values[i].size());
        const SQLULEN column = values[i].empty() ? 1 : values[i].size();
        if (!Succeeded(SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                        SQL_VARCHAR, column, 0, values[i].data(), lengths[i], &lengths[i]))) {
            noteError(SQL_HANDLE_STMT, statement, "SQLBindParameter");
            return false;
        }
    }
    const SQLRETURN code = SQLExecute(statement);
    if (!Succeeded(code) && code != SQL_NO_DATA) {
        noteError(SQL_HANDLE_STMT, statement, "SQLExecute");
        return false;
    }
    return true;
}

void OdbcSession::noteError(SQLSMALLINT handleType, SQLHANDLE handle, const char* call) {
    error_ = std::string(call) + " failed";
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         Succeeded(SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length));
         ++record) {
        error_ += "; SQLSTATE " + std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
    }
}

void OdbcSession::closeStatement(SQLHSTMT statement) {
    if (statement != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

}  // namespace torvaline::testing
