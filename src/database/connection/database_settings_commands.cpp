// The database settings commands. Each takes the statement after its command word as the
// interpreter hands it on; a bad value is reported in a "Script Error" box and replaced
// by an empty or default value, and the script goes on.
#include "database/connection/database_settings_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/connection/connection.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "script/control/script_windows.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/instances.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The edition whose testers see no report of the record library's exchanges.
constexpr CodeList unreportedLibraryEditions = "a5";

// Editions whose database name begins with the test mode.
constexpr CodeList testModeDatabaseEditions = "a3";
// Editions that choose between the CDB and Jet environments.
constexpr CodeList cdbEnvironmentEditions = "a9";

// Space-separated edition codes whose searches are upper-cased; `SetDatabase` lets a product in
// `lowerSearchProducts` override this.
constexpr CodeList upperSearchEditions = "b2 a2 b3";
// The ODBC driver of a data source, by edition; the others read it from odbc.ini.
struct DsnDriver {
    // Space-separated edition codes; a code belongs in one row at most, because `SetOdbcDsn` takes
    // the first row that matches.
    CodeList editions;
    std::string_view driverKind;
};
// An edition listed here gets its driver kind without a look at odbc.ini, so whatever driver that
// file names for the data source has no effect.
constexpr std::array<DsnDriver, 3> dsnDrivers = {{
    {"a2 a5 b6 a4 b2", "oracle"}, {"c9 a1 a3 a7", "sqlsrv32"}, {"e9", "odbcjt32"},  // the Jet driver
}};
// Products that search as typed in the editions of `upperSearchEditions`.
constexpr CodeList lowerSearchProducts = "um";

DatabaseAccess& dbOf(ScriptContext& context) { return context.engine.database(); }
DatabaseSettings& settingsOf(ScriptContext& context) { return context.engine.database().settings; }

// Shows the box and returns. It changes no setting, so each caller has to put its own default or
// empty value in place.
void scriptError(ScriptContext& context, const std::string& text) {
    context.engine.messages().ShowMessage("Script Error", text, 48);
}

const std::string correctLine = "\r\nPlease correct definition for this line.";

// The whole number read from a text; 0 when it is none or does not fit.
std::int32_t wholeNumber(const std::string& text) {
    const std::optional<std::int32_t> n = CLng(Val(text));
    return n.value_or(0);
}

// Copies the remembered connection over the current one, the open flag included. `DbName` stays as
// the script gave it; the alternative's name goes to `CurrentAlternativeName` instead.
void useAlternative(DatabaseSettings& s, AdoAlternative& alternative) {
    s.DbDsn = alternative.DbDsn;
    s.DbUserId = alternative.DbUserId;
    s.DbPassword = alternative.DbPassword;
    s.DbDriverKind = alternative.DbDriverKind;
    s.DbConnected = alternative.connected;
    s.CurrentAlternativeName = alternative.DbName;
}

}  // namespace

void SetDatabase(ScriptContext& context, const std::string& argument) {
    DatabaseAccess& db = dbOf(context);
    DatabaseSettings& s = db.settings;
    const Session& session = context.engine.session();
    // This has to come before the assignments below, since `ClearActionData` also empties
    // `DbName`. It clears the record array, the search rows and the failure state too, so
    // definitions made before SET DATABASE are gone afterwards.
    db.ClearActionData();
    // Worked out afresh at every SET DATABASE, so an earlier UPPERSEARCH OFF lasts only until the
    // next one.
    s.UpperCaseSearch =
        CodeIsOneOf(session.CompanyCode, upperSearchEditions) && !CodeIsOneOf(session.ProductCode, lowerSearchProducts);
    // For edition a3 the test mode is put directly before the trimmed name: with test mode "T", "
    // SALES " becomes "TSALES".
    s.DbName =
        CodeIsOneOf(session.CompanyCode, testModeDatabaseEditions) ? session.TestMode + Trim(argument) : Trim(argument);
    // In these editions the database name also decides the environment. The result is Cdb or Jet,
    // so the ADO lookup below is never reached for them.
    if (CodeIsOneOf(session.CompanyCode, cdbEnvironmentEditions))
        s.Environment = argument == "CDB" ? DatabaseEnvironment::Cdb : DatabaseEnvironment::Jet;
    // Under ADO the name may be one remembered by SET ADO1 or SET ADO2, and naming it switches to
    // that connection. The loop does not stop at a match, so if both slots carry the same name the
    // second one wins. A name that matches neither slot leaves the connection settings as they
    // were.
    if (s.Environment != DatabaseEnvironment::Ado) return;
    for (AdoAlternative& alternative : s.alternatives)
        if (Trim(argument) == alternative.DbName) useAlternative(s, alternative);
}

void SetOdbcDsn(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    if (s.JetOnly) return;
    const Session& session = context.engine.session();
    // The lookup in odbc.ini below uses this plain, trimmed name. The prefixed name that is
    // finally kept is set only after the driver is known.
    s.DbDsn = Trim(argument);
    const auto row = std::find_if(dsnDrivers.begin(), dsnDrivers.end(),
                                  [&](const DsnDriver& d) { return CodeIsOneOf(session.CompanyCode, d.editions); });
    if (row != dsnDrivers.end()) {
        s.DbDriverKind = std::string(row->driverKind);
    } else {
        // Our odbc.ini reader stands for the ODBC registry keys.
        const std::optional<OdbcDataSource> source = FindOdbcDataSource(s, s.DbDsn);
        // A data source that is not found passes an empty library name to `DriverKindOf`, so the
        // kind is still assigned and no value from an earlier data source stays behind.
        s.DbDriverKind = DriverKindOf(source ? source->driverLibrary : std::string{});
    }
    // The name kept for the connection carries the test mode in front, in every edition, unlike
    // the database name in `SetDatabase`.
    s.DbDsn = session.TestMode + argument;
}

// The words must match exactly, in capitals and without blanks around them. Any other word empties
// the driver kind and shows no box.
void SetOdbcDriver(ScriptContext& context, const std::string& argument) {
    std::string& kind = settingsOf(context).DbDriverKind;
    kind = argument == "ACCESS"      ? "odbcjt32"
           : argument == "SQLSERVER" ? "sqlsrv32"
           : argument == "ORACLE"    ? "oracle"
                                     : "";
}

void SetOdbcIniPath(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    if (s.JetOnly) return;
    // The marker file "ODBC" overrides the script's folder, just as it overrides the environment,
    // user and password in the commands below.
    const std::string folder = MarkerFileExists(context.engine, "ODBC") ? std::string("c:\\windows") : argument;
    s.OdbcIniFolder = Trim(folder);
    if (s.OdbcIniFolder.empty()) return;
    // The script's path is mapped to a host path before the test, and that host path is what gets
    // stored. A folder is kept only if it holds an odbc.ini; otherwise the setting ends up empty,
    // as if no folder had been given.
    const std::filesystem::path host = context.engine.paths().toHost(s.OdbcIniFolder);
    // With an error code passed in, `exists` does not throw on an unreadable path; the failure
    // counts as "not there".
    std::error_code ignored;
    if (std::filesystem::exists(host / "odbc.ini", ignored)) {
        s.OdbcIniFolder = host.string();
        return;
    }
    s.OdbcIniFolder.clear();
}

void SetEnvironment(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    // A Jet-only installation forces Jet here whatever the script asks for, and an invalid word is
    // not reported either.
    if (s.JetOnly) {
        s.Environment = DatabaseEnvironment::Jet;
        return;
    }
    const std::string word = UCase(Trim(argument));
    if (word == "ADO")
        s.Environment = DatabaseEnvironment::Ado;
    else if (word == "JET")
        s.Environment = DatabaseEnvironment::Jet;
    else if (word == "ODBC")
        s.Environment = DatabaseEnvironment::Odbc;
    else if (word == "LOCAL")
        s.Environment = DatabaseEnvironment::Local;
    else if (word == "DLL") {
        // The report window opens only with the marker file "testing", and not in the editions of
        // `unreportedLibraryEditions`.
        s.Environment = DatabaseEnvironment::Dll;
        // The tester watches the record library's exchanges in the report window.
        if (MarkerFileExists(context.engine, "testing") &&
            !CodeIsOneOf(context.engine.session().CompanyCode, unreportedLibraryEditions))
            ShowScriptReport(context.engine);
    } else
        scriptError(context, "Database Enviroment '" + word + "' is invalid" + correctLine);
    // The marker files come last so that they override the script's word, even one just reported
    // as invalid. With both present, ODBC wins because it is tested second. An invalid word
    // without a marker leaves the environment unchanged.
    if (MarkerFileExists(context.engine, "ADO")) s.Environment = DatabaseEnvironment::Ado;
    if (MarkerFileExists(context.engine, "ODBC")) s.Environment = DatabaseEnvironment::Odbc;
}

// A narrower form of `SetEnvironment`: the word must match exactly, an unknown one is ignored
// without a box, and the marker files are not consulted.
void SetDbAccess(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    if (s.JetOnly) return;
    if (argument == "ADO")
        s.Environment = DatabaseEnvironment::Ado;
    else if (argument == "JET")
        s.Environment = DatabaseEnvironment::Jet;
    else if (argument == "LOCAL")
        s.Environment = DatabaseEnvironment::Local;
}

void SetDbVersion(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    const std::int32_t version = wholeNumber(Trim(argument));
    // Versions 1 to 4 are accepted. "7" shows the box and gives 2, and so does text without a
    // number, which reads as 0.
    if (version >= 1 && version <= 4) {
        s.DbVersion = static_cast<std::int16_t>(version);
        return;
    }
    scriptError(context, "Database version '" + Str(version) + "' is invalid\r\nDefaulting to Version 2");
    s.DbVersion = 2;
}

void SetProgramName(ScriptContext& context, const std::string& argument) {
    std::string& name = settingsOf(context).DbProgramName;
    name = Trim(argument);
    // A name has 1 to 5 characters after trimming. A longer or empty one is reported with the
    // argument as typed and leaves the setting empty, not at its previous value.
    if (!name.empty() && name.size() <= 5) return;
    scriptError(context, "Program name '" + argument + "' is invalid" + correctLine);
    name.clear();
}

void SetDatabaseSystem(ScriptContext& context, const std::string& argument) {
    std::string& name = settingsOf(context).DbSystemName;
    name = Trim(argument);
    // After trimming, 1 to 8 characters with no blank inside: "MAIN DB" is refused although it is
    // only 7 long.
    if (!name.empty() && name.size() <= 8 && name.find(' ') == std::string::npos) return;
    scriptError(context, "Database system '" + argument + "' is invalid" + correctLine);
    name.clear();
}

// Sets the record counter from one of three sources. Only the plain number form touches the
// script's outcome flags; SEQUENCE and LOCAL leave them as the previous command set them.
void SetScountId(ScriptContext& context, const std::string& argument) {
    std::int32_t& nextNumber = context.engine.database().NextNumber;
    if (argument == "SEQUENCE") {
        // The number of the current document: the count id of the question being entered,
        // which names the member of a repeating group (a further child, a further gift).
        nextNumber = context.engine.flow().CurrentCountId;
        return;
    }
    if (argument == "LOCAL") {
        // The question page of the browser presentation counts its own instances; other
        // modes reuse the number it reported last.
        DatabaseSettings& s = settingsOf(context);
        if (s.BrowserPageMode == 1) s.LocalInstanceNumber = context.engine.service().NextWebQuestionInstance();
        nextNumber = s.LocalInstanceNumber;
        return;
    }
    // The counter takes the number whether or not such an instance exists. The flags tell the
    // script which it was: SUCCESS when it exists, FAILED when it does not.
    nextNumber = wholeNumber(argument);
    const bool exists = ContainsInstanceCode(context.engine, nextNumber);
    dbOf(context).SetOutcome(!exists, exists);
}

void SetUserId(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    if (s.JetOnly) return;
    // With the marker file "ODBC" both the user and the password stay empty, whatever the script
    // supplies.
    const std::string id = MarkerFileExists(context.engine, "ODBC") ? std::string{} : Trim(argument);
    s.DbUserId = id;
    // A script never changes who is logged on, edition a9 included.
}

void SetPassword(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    if (s.JetOnly) return;
    s.DbPassword = MarkerFileExists(context.engine, "ODBC") ? std::string{} : Trim(argument);
}

void SetOffset(ScriptContext& context, const std::string& argument) {
    // The offset is a 16-bit number; a value that does not fit, such as 40000, becomes 0 without a
    // message.
    const std::optional<std::int16_t> n = CInt(Val(argument));
    context.scripts.ScriptOffset = n.value_or(0);
}

void CmdSetDbServer(ScriptContext& context, const std::string& argument) { settingsOf(context).DbServer = argument; }

void CmdSetAdo(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    // Any first value other than "2" selects the first slot.
    AdoAlternative& alternative = s.alternatives[context.row.values[0] == "2" ? 1 : 0];
    // The values follow the order of the fields in `AdoAlternative`, so reordering that struct
    // would mix them up. The slot holds a copy: later SET commands change the current connection
    // but not the remembered one.
    alternative = {argument, s.DbDsn, s.DbUserId, s.DbPassword, s.DbDriverKind, s.DbConnected};
}

void SetDescription(ScriptContext& context, const std::string& argument) {
    DatabaseSettings& s = settingsOf(context);
    // The limit of 32 is one ID character, one separator and 30 characters of text. A longer
    // argument leaves the previous code and text in place.
    if (argument.size() > 32) {
        scriptError(context,
                    "Set Description. Only an ID followed by 30 characters description can be provided" + correctLine);
        return;
    }
    // "A Accepted" gives the code "A" and the text "Accepted"; the second character is dropped
    // whatever it is.
    s.LogonStatusCode = Left(argument, 1);
    s.LogonStatusText = Mid(argument, 3);
}

void SetDbOpenFlag(ScriptContext& context, const std::string& argument) {
    // Only the flag changes, no connection is opened or closed here. Case does not matter, and any
    // word other than TRUE marks it closed.
    settingsOf(context).DbConnected = UCase(Trim(argument)) == "TRUE";
}

void UpperSearchOff(ScriptContext& context, const std::string& /*argument*/) {
    settingsOf(context).UpperCaseSearch = false;
}

void SetPrimaryKeyUpdate(ScriptContext& context, const std::string& /*argument*/) {
    // Any first value other than "1" forbids the update.
    dbOf(context).records.PrimaryKeyUpdate = context.row.values[0] == "1";
}

}  // namespace torvaline
