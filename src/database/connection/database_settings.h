// The program-wide database settings the scripts' SET commands fill and the connection,
// the record actions and the SQL generator read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/data/database.h"

namespace torvaline {

enum class DatabaseEnvironment : std::int16_t { Jet = 0, Odbc = 1, Dll = 2, Ado = 3, Local = 4, Cdb = 5 };

// A remembered ADO connection (SET ADO1, SET ADO2).
struct AdoAlternative {
    std::string DbName, DbDsn, DbUserId, DbPassword, DbDriverKind;
    bool connected = false;
};

struct DatabaseSettings {
    DatabaseEnvironment Environment = DatabaseEnvironment::Jet;
    bool JetOnly = false;
    std::string DbName;
    std::string DbDsn;
    std::string DbDriverKind;  // "odbcjt32", "sqlsrv32", "oracle", "Jet", "CDB" or empty
    std::string DbUserId;
    std::string DbPassword;  // never shown or logged
    std::string DbServer;
    std::string OdbcIniFolder;
    std::int16_t DbVersion = 0;
    std::string DbProgramName;
    std::string DbSystemName;
    bool UpperCaseSearch = false;
    bool DbConnected = false;
    std::array<AdoAlternative, 2> alternatives{};
    std::string CurrentAlternativeName;
    std::string DateFormat;  // start-up value by edition, SET DATE FORMAT
    std::string LogonStatusCode, LogonStatusText;
    bool OleDbMode = false;
    // The ODBC data source that LOCAL connects to (the setting "Local Database DSN").
    std::string LocalDatabaseDsn;
    // The instance number SET SCOUNTID LOCAL took last on a browser question page.
    std::int32_t LocalInstanceNumber = 0;
    DbTimeouts timeouts;
    // Start-up switches the database layer reads: the marker file "tellme", "Show SQL
    // commands for each database transaction", and the browser page mode (0 desktop,
    // 1 browser-server, -1 browser-hosted shell).
    bool TraceMode = false;
    int ShowSqlTrace = 0;
    int BrowserPageMode = 0;
};

// The connection's environment name as the messages give it: "Jet", "ODBC", "ADO", "Local".
std::string EnvironmentModeName(DatabaseEnvironment environment);

}  // namespace torvaline
