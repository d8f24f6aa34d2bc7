// The connection's helpers: the odbc.ini reader that stands for the ODBC registry, the
// provider strings the messages show, and the DBDISCONNECT command.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/connection/database_settings.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

class DatabaseAccess;

struct OdbcDataSource {
    std::string driver;         // as the data source names it
    std::string driverLibrary;  // the driver's library, through odbcinst.ini when named
    std::vector<std::pair<std::string, std::string>> attributes;  // the other keys, in file order
};

// The data source's section from the first odbc.ini that has it: the folder of SET
// ODBCINIPATH, $ODBCINI, ~/.odbc.ini, $ODBCSYSINI/odbc.ini, /etc/odbc.ini.
[[nodiscard]] std::optional<OdbcDataSource> FindOdbcDataSource(const DatabaseSettings& settings,
                                                               const std::string& dsn);
// The driver kind of a driver library: its file name without folder and extension, lower
// case; "oracle" when it holds "ora" or is empty.
std::string DriverKindOf(const std::string& driverLibrary);
// The connection string of the environment as the Windows editions build it (for the
// messages; passwords shown only through MaskPasswords).
std::string ReferenceConnectionString(const DatabaseAccess& db);
// What we connect with: DRIVER= and the data source's keys, every value braced.
std::string LinuxConnectionString(const DatabaseSettings& settings, const OdbcDataSource& source,
                                  const std::string& database);

// "DBDISCONNECT ": closes the connection.
void DbDisconnectCommand(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
