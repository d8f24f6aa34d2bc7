// The one database connection. JET opens the SQLite file DatabasePath + DbName + ".mdb";
// ODBC, ADO and LOCAL look their data source up in our odbc.ini reader (the folder of SET
// ODBCINIPATH, then the user's file, then the system's) and connect by DRIVER= with the
// data source's own keys, so nothing in the process environment is changed. The
// provider strings of the Windows editions are still built: they are what the messages
// show (their password masked).
#include "database/connection/connection.h"

#include <cstdlib>

#include "database/connection/database_errors.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions whose library database is always connected.
constexpr CodeList dllConnectionEditions = "b1";
// Editions whose connection is never closed.
constexpr CodeList keptConnectionEditions = "a5";

// The result carries no trailing semicolon, and callers test it for emptiness to decide whether a
// separator is needed, so a missing value leaves no stray "UID=;" behind.
std::string nonEmptyPart(const std::string& key, const std::string& value) {
    return value.empty() ? std::string{} : key + value;
}

// A prefix test on the kind, which matches the single word "oracle" that DriverKindOf gives for
// every library it takes as Oracle.
bool isOracleKind(const std::string& kind) { return Left(kind, 6) == "oracle"; }

// The odbc.ini files in the order they are searched.
std::vector<std::filesystem::path> odbcIniFiles(const DatabaseSettings& settings) {
    // ODBCINI names a file, while OdbcIniFolder and ODBCSYSINI name folders, so only the latter
    // two get "odbc.ini" added. Files that don't exist stay in the list; FindOdbcDataSource skips
    // them.
    std::vector<std::filesystem::path> files;
    if (!settings.OdbcIniFolder.empty()) files.emplace_back(std::filesystem::path(settings.OdbcIniFolder) / "odbc.ini");
    if (const char* user = std::getenv("ODBCINI")) files.emplace_back(user);
    if (const char* home = std::getenv("HOME")) files.emplace_back(std::filesystem::path(home) / ".odbc.ini");
    if (const char* system = std::getenv("ODBCSYSINI")) files.emplace_back(std::filesystem::path(system) / "odbc.ini");
    files.emplace_back("/etc/odbc.ini");
    return files;
}

// The order differs from odbcIniFiles: here the system folder comes before the user's own file,
// and there is no entry from the settings.
std::vector<std::filesystem::path> odbcinstFiles() {
    std::vector<std::filesystem::path> files;
    if (const char* system = std::getenv("ODBCSYSINI"))
        files.emplace_back(std::filesystem::path(system) / "odbcinst.ini");
    if (const char* home = std::getenv("HOME")) files.emplace_back(std::filesystem::path(home) / ".odbcinst.ini");
    files.emplace_back("/etc/odbcinst.ini");
    return files;
}

}  // namespace

// The first file whose section has a Driver key wins, and its keys are not merged with those of
// later files. A section without Driver counts as not found, so the search moves on to the next
// file.
std::optional<OdbcDataSource> FindOdbcDataSource(const DatabaseSettings& settings, const std::string& dsn) {
    for (const std::filesystem::path& file : odbcIniFiles(settings)) {
        const IniFile ini(file);
        if (!ini.exists()) continue;
        bool found = false;
        const std::string driver = ini.read(dsn, "Driver", &found);
        if (!found) continue;
        OdbcDataSource source;
        source.driver = driver;
        // Driver is left out because LinuxConnectionString writes DRIVER= itself from
        // driverLibrary; copying it here would put a second, possibly unresolved driver into the
        // string.
        for (const std::string& key : ini.keys(dsn))
            if (!EqualsNoCase(key, "Driver") && !EqualsNoCase(key, "Description"))
                source.attributes.emplace_back(key, ini.read(dsn, key));
        // A driver named by its odbcinst.ini section is taken to its library's path.
        if (driver.find('/') == std::string::npos) {
            // Only a driver text without a slash gets here. An entry with an empty Driver value
            // doesn't end the search, so a later odbcinst.ini can still supply the path.
            for (const std::filesystem::path& inst : odbcinstFiles()) {
                const IniFile drivers(inst);
                bool named = false;
                const std::string library = drivers.read(driver, "Driver", &named);
                if (named && !library.empty()) {
                    source.driverLibrary = library;
                    break;
                }
            }
        }
        // Reached with an empty library when the driver was already a path or when no odbcinst.ini
        // knew the name. The text is then passed on as the data source gave it.
        if (source.driverLibrary.empty()) source.driverLibrary = driver;
        return source;
    }
    return std::nullopt;
}

// Positions are 1-based and 0 means not found. For "/opt/lib/libtdsodbc.so" the last slash is at
// 9, so Mid starts at 10 and gives "libtdsodbc.so"; the dot is at 11, so Left keeps 10 characters:
// "libtdsodbc". The folder goes before the "ora" test, so a folder name can't turn a driver into
// "oracle".
std::string DriverKindOf(const std::string& driverLibrary) {
    std::string kind = LCase(driverLibrary);
    const int slash = std::max(InStrRev(kind, "/"), InStrRev(kind, "\\"));
    if (slash > 0) kind = Mid(kind, slash + 1);
    const int dot = InStrRev(kind, ".");
    if (dot > 0) kind = Left(kind, dot - 1);
    if (kind.empty() || InStr(kind, "ora") > 0) return "oracle";
    return kind;
}

// The result holds the password in clear. DB_Connect keeps it in OpenConnectionString, so whatever
// displays that field has to go through MaskPasswords first. It is not the string the connection
// is opened with.
std::string ReferenceConnectionString(const DatabaseAccess& db) {
    const DatabaseSettings& s = db.settings;
    const std::string databasePart = nonEmptyPart("DATABASE=", s.DbName);
    const std::string userPart = nonEmptyPart("UID=", s.DbUserId);
    const std::string passwordPart = nonEmptyPart("PWD=", s.DbPassword);
    // The DSN is written only once a driver kind is known, so an empty DbDriverKind drops it from
    // the ADO and ODBC forms even when DbDsn is set.
    const std::string dsnPart = s.DbDriverKind.empty() ? std::string{} : "DSN=" + s.DbDsn;
    const bool ado = s.Environment == DatabaseEnvironment::Ado || s.Environment == DatabaseEnvironment::Local;
    // This test comes before the LOCAL one, so LOCAL in OleDbMode gets the provider form with a
    // data source and not the "(Local)" form below.
    if (ado && s.OleDbMode) {
        std::string text = isOracleKind(s.DbDriverKind) ? "Provider=MSDAORA.1;Data Source=" + s.DbDsn + ";"
                                                        : "Provider=SQLOLEDB;Data Source=" + s.DbDsn + ";";
        if (!s.DbUserId.empty()) text += "User ID=" + s.DbUserId + ";";
        if (!s.DbPassword.empty()) text += "Password=" + s.DbPassword + ";";
        return text;
    }
    if (s.Environment == DatabaseEnvironment::Local)
        return "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=" + s.DbUserId + ";Password=" + s.DbPassword +
               ";Initial Catalog=" + s.DbName + ";Data Source=(Local);Network=dbmssocn";
    if (ado) {
        // The database name appears only together with a server, but the user and password keys
        // are written even when empty. With just the data source "Main" and a known kind the text
        // is "DSN=Main;User ID=;Password=;".
        std::string text;
        if (!s.DbServer.empty()) {
            text += "Driver={SQL Server};trusted_connection=yes;Server=" + s.DbServer + ";";
            if (!databasePart.empty()) text += databasePart + ";";
        }
        if (!dsnPart.empty()) text += dsnPart + ";";
        return text + "User ID=" + s.DbUserId + ";" + "Password=" + s.DbPassword + ";";
    }
    // Empty parts vanish with their semicolons, and the DSN closes the text without one. Database
    // "stock", user "ann", no password and data source "Main" give
    // "ODBC;DATABASE=stock;UID=ann;DSN=Main".
    std::string text = "ODBC;";
    for (const std::string* part : {&databasePart, &userPart, &passwordPart})
        if (!part->empty()) text += *part + ";";
    return text + dsnPart;
}

std::string LinuxConnectionString(const DatabaseSettings& settings, const OdbcDataSource& source,
                                  const std::string& database) {
    // The library path stands where a DSN= key would, so the driver manager has no data source to
    // look up. The braces keep a semicolon inside a value from ending it early.
    std::string text = "DRIVER=" + OdbcBraced(source.driverLibrary) + ";";
    for (const auto& [key, value] : source.attributes) {
        // The caller's database replaces the data source's own. With an empty `database` the key
        // from odbc.ini is kept, so the data source's default still applies.
        if (EqualsNoCase(key, "Database") && !database.empty()) continue;
        text += key + "=" + OdbcBraced(value) + ";";
    }
    if (!database.empty()) text += "DATABASE=" + OdbcBraced(database) + ";";
    if (!settings.DbUserId.empty()) text += "UID=" + OdbcBraced(settings.DbUserId) + ";";
    if (!settings.DbPassword.empty()) text += "PWD=" + OdbcBraced(settings.DbPassword) + ";";
    return text;
}

// Follows JetDatabaseFile, which DB_Connect rebuilds from the session folder and DbName on each
// attempt to open; before that the path doesn't reflect the current settings.
std::filesystem::path DatabaseAccess::JetFilePath() const { return engine_.paths().toHostForWriting(JetDatabaseFile); }

// Returns nothing: callers such as reconnect read settings.DbConnected afterwards. A failed
// attempt has already been reported, and the outcome set, by the time it returns.
void DatabaseAccess::DB_Connect() {
    Messages& messages = engine_.messages();
    const bool trace = settings.TraceMode;
    if (trace) messages.ShowMessage("", "Attempting to Connect to database", 0);
    if (settings.DbConnected && connection) return;
    // Dll is exempt because its editions in dllConnectionEditions are marked connected without a
    // `connection` object, so the flag alone is valid there.
    if (settings.DbConnected && !connection && settings.Environment != DatabaseEnvironment::Dll) {
        // DBOPENFLAG = TRUE marked it open without opening anything: nothing to use.
        settings.DbConnected = false;
    }
    const Session& session = engine_.session();
    // Sets the flag and opens nothing, so code that runs in this environment must not take
    // DbConnected as proof that `connection` is non-null.
    if (settings.Environment == DatabaseEnvironment::Dll && CodeIsOneOf(session.CompanyCode, dllConnectionEditions)) {
        settings.DbConnected = true;
        return;
    }
    JetDatabaseFile = session.DatabasePath + settings.DbName + ".mdb";
    DbError error;
    // JetOnly sends any environment that gets this far down the file branch, with no data source
    // lookup.
    const bool jet = settings.Environment == DatabaseEnvironment::Jet || settings.JetOnly;
    if (jet) {
        OpenConnectionString.clear();
        if (settings.ShowSqlTrace == 1) messages.ShowMessage("", "Connecting to Access\r\n" + JetDatabaseFile, 0);
        const std::filesystem::path file = JetFilePath();
        std::error_code ignored;
        // A missing file gets its error here and OpenSqliteDatabase is not called, so the user
        // sees the scripts' own path and not the host path.
        if (!std::filesystem::exists(file, ignored)) {
            error = {"08001", "Could not find file '" + JetDatabaseFile + "'.", 3024, false, false};
        } else {
            connection = OpenSqliteDatabase(file, false, settings.timeouts, error);
            // Recorded only after a successful open. It has to be cleared wherever `connection` is
            // dropped, as DB_Disconnect, reconnect and markClosed do.
            if (connection) openJetFile = file;
        }
    } else {
        // Lower case makes the match independent of how the kind was written. A kind that matches
        // neither name leaves OdbcAccessDriver as it was.
        const std::string lowered = LCase(settings.DbDriverKind);
        if (InStr(lowered, "odbcjt32") > 0)
            OdbcAccessDriver = true;
        else if (InStr(lowered, "sqlsrv32") > 0)
            OdbcAccessDriver = false;
        OpenConnectionString = ReferenceConnectionString(*this);
        if (settings.ShowSqlTrace == 1)
            messages.ShowMessage("", "Connecting to SQL\r\n" + MaskPasswords(OpenConnectionString), 0);
        // LOCAL's data source is the product INI's "Local Database DSN" (Default Paths).
        if (settings.Environment == DatabaseEnvironment::Local && settings.LocalDatabaseDsn.empty())
            settings.LocalDatabaseDsn = engine_.company().ReadProductIni("Default Paths", "Local Database DSN");
        // LOCAL has a data source name of its own. It is read from the INI only while empty, so a
        // value set earlier is used and the read one is kept for later connections.
        const std::string dsn =
            settings.Environment == DatabaseEnvironment::Local ? settings.LocalDatabaseDsn : settings.DbDsn;
        const std::optional<OdbcDataSource> source = FindOdbcDataSource(settings, dsn);
        if (!source) {
            error = {"IM002", "Data source name not found: " + dsn, 0, false, false};
        } else {
            connection =
                OpenOdbcDatabase(LinuxConnectionString(settings, *source, settings.DbName), settings.timeouts, error);
        }
    }
    // Both branches end here, with `error` filled by the lookup or by the open call that failed.
    if (!connection) {
        reportConnectFailure(*this, error);
        SetOutcome(true, false);
        settings.DbConnected = false;
        return;
    }
    settings.DbConnected = true;
    // Entries are matched by DbName, so each alternative with the same database name is marked,
    // not just the current one. With no current alternative nothing changes.
    for (AdoAlternative& alternative : settings.alternatives)
        if (!settings.CurrentAlternativeName.empty() && settings.DbName == alternative.DbName)
            alternative.connected = true;
    if (trace) messages.ShowMessage("", "Database Connection Established", 0);
}

// With closeNow 0 an open connection normally stays open for the next action. The call is counted
// in disconnectCalls even when nothing is closed.
void DatabaseAccess::DB_Disconnect(int closeNow) {
    ++disconnectCalls;
    if (!settings.DbConnected) return;
    if (settings.Environment == DatabaseEnvironment::Dll) {
        // This clears the flag whatever closeNow says, and mirrors DB_Connect, which set only the
        // flag for these editions. It must stay ahead of the closeNow test to do so.
        if (CodeIsOneOf(engine_.session().CompanyCode, dllConnectionEditions)) {
            settings.DbConnected = false;
            return;
        }
        // Returns before closeNow is looked at, so even DBDISCONNECT leaves the connection of
        // these editions open.
        if (CodeIsOneOf(engine_.session().CompanyCode, keptConnectionEditions)) return;
    }
    if (closeNow == 0) return;
    // The object, the file path and the flag go together; DB_Connect relies on the flag and the
    // object agreeing.
    connection.reset();
    openJetFile.clear();
    settings.DbConnected = false;
    for (AdoAlternative& alternative : settings.alternatives)
        if (!settings.CurrentAlternativeName.empty() && alternative.DbName == settings.DbName)
            alternative.connected = false;
}

// Passes 1 to force the close; the edition rules in DB_Disconnect still come first.
void DbDisconnectCommand(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.database().DB_Disconnect(1);
}

}  // namespace torvaline
