// Database errors: the boxes, the log files of the file modes and the reconnection. A lost
// connection is SQLSTATE class 08, a session ended by the server, or one of the Jet and
// ADO codes the stored scripts' databases give (3113, 3114, 3146, 3151, 3669, "SQL0000N").
#include "database/connection/database_errors.h"

#include <sys/stat.h>

#include <fstream>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions that always log database errors, in a log of their own.
constexpr CodeList ownDatabaseLogEditions = "a3";

// Styles are summed into one box argument: Critical + RetryCancel is 21, the icon and the buttons
// together.
constexpr int RetryCancel = 5, Critical = 16, Exclamation = 48;

// The driver's own flag is tried first, then the native code, then the text, because a driver may
// put the code only in its message. "ORA-03113: end-of-file" with native code 0 still matches
// through "3113:". The colon keeps a bare number in a message from counting.
bool isLostConnection(const DbError& error) {
    if (error.connectionLost) return true;
    for (const std::int64_t code : {3113, 3114, 3146, 3151, 3669})
        if (error.nativeCode == code) return true;
    for (const std::string_view code : {"3113:", "3114:", "3146:", "3151:", "3669:", "SQL0000N"})
        if (InStr(error.text, code) > 0) return true;
    return false;
}

// The values bound to the statement, for the boxes.
std::string valuesLine(const DatabaseAccess& db) {
    // Null, the text A1 and the number 5 give "Values: Null, 'A1', 5". The quotes only mark text
    // and are not escaped, so the line is for reading and not for running as SQL.
    if (db.action.SqlValues.empty()) return {};
    std::string line = "\r\nValues: ";
    for (std::size_t i = 0; i < db.action.SqlValues.size(); ++i) {
        if (i > 0) line += ", ";
        const DbValue& v = db.action.SqlValues[i];
        line += v.isNull() ? "Null" : v.kind == DbValue::Kind::Text ? "'" + v.text + "'" : v.asText();
    }
    return line;
}

// Closes the dead connection and opens a new one; true when it is open again.
bool reconnect(DatabaseAccess& db) {
    // Dropping the old object first gets DB_Connect past its early return for an open connection.
    // There is one attempt per call, and a failure shows DB_Connect's own boxes unless
    // QuietConnect is set.
    db.connection.reset();
    db.openJetFile.clear();
    db.settings.DbConnected = false;
    db.DB_Connect();
    return db.settings.DbConnected;
}

// Like reconnect without the new attempt: the next DB_Connect starts afresh instead of returning
// early on a dead connection.
void markClosed(DatabaseAccess& db) {
    db.connection.reset();
    db.openJetFile.clear();
    db.settings.DbConnected = false;
}

// The SQL debugger's turn after an error; the step is retried when the cancel request is
// clear afterwards.
int afterDebugger(DatabaseAccess& db, int button) {
    // The flag decides, not the button alone: a Cancel (2) stays 2 while DatabaseErrorFlag is set
    // and becomes 4 once it is clear. Retry comes back as 4 either way. Callers therefore run
    // ReportDatabaseError before this.
    ScriptInterpreter& scripts = db.engine().scripts();
    if (ShowSqlDebugger(db)) scripts.ClearDatabaseError();
    return scripts.DatabaseErrorFlag ? button : RetryButton;
}

}  // namespace

// A log that can't be opened is skipped silently, so a logging failure never hides the database
// error being handled.
void AppendDatabaseLog(DatabaseAccess& db, const std::string& fileName, const std::string& text) {
    const std::filesystem::path file = db.engine().paths().toHostForWriting(fileName);
    // The entry ends in two line breaks and the next one overwrites the second. In a file of 100
    // bytes writing starts at offset 98, so entries follow each other without a blank line between
    // them.
    const std::string entry = "Error :" + text + "\r\n" + db.action.SqlText + "\r\n\r\n";
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    const auto size = existed ? std::filesystem::file_size(file, ignored) : 0;
    // Opening for both reading and writing keeps the old content but fails on an absent file,
    // hence the truncation flag for a new one. Append mode would not do, since it ignores the
    // seek. Binary keeps the CR LF pairs as written.
    std::fstream out(
        file, std::ios::in | std::ios::out | std::ios::binary | (existed ? std::ios::openmode{} : std::ios::trunc));
    if (!out) return;
    // A new entry starts over the line break that ends the previous one.
    out.seekp(size >= 2 ? static_cast<std::streamoff>(size - 2) : 0);
    out << entry;
    out.close();
    ::chmod(file.c_str(), 0600);
}

// The caller repeats its failing step only on 4. Every reconnection that fails is turned into 2,
// so the caller gives up instead of looping.
int HandleDatabaseError(DatabaseAccess& db, const DbError& error) {
    Engine& engine = db.engine();
    engine.SetMousePointer(1);
    const Session& session = engine.session();
    // In the log-only case no box appears, and 0 is returned without a reconnection, even for a
    // lost connection. An edition in the list uses its own log whatever the page mode.
    if (CodeIsOneOf(session.CompanyCode, ownDatabaseLogEditions) ||
        (db.settings.BrowserPageMode == 1 && engine.scripts().Settings.LogToFile)) {
        AppendDatabaseLog(db,
                          CodeIsOneOf(session.CompanyCode, ownDatabaseLogEditions) ? "Torvaline_Database_log.tmp"
                                                                                   : "TIIS_Database_log.tmp",
                          error.text);
        return 0;
    }
    Messages& messages = engine.messages();
    if (isLostConnection(error)) {
        messages.ShowMessage("Database Error", "Database connection error.\rPress Retry to attempt reconnection.",
                             RetryCancel);
        if (messages.MessageResult == RetryButton) return reconnect(db) ? RetryButton : 2;
        // Cancel: the dead connection is not left marked open.
        markClosed(db);
        return messages.MessageResult;
    }
    // Two boxes in a row: the first only informs, the second asks. The button is read after the
    // second because each box replaces MessageResult.
    messages.ShowMessage("Error",
                         "Current Script: " + engine.scripts().ScriptName + "\r\rError #" +
                             std::to_string(error.nativeCode) + "\r    " + error.text +
                             "\r    (Source: " + error.sqlState + ")\r",
                         0);
    messages.ShowMessage(
        "Error", "Database Errors were encountered\r\n" + error.text + "\r\n" + db.action.SqlText + valuesLine(db),
        Critical + RetryCancel);
    const int button = messages.MessageResult;
    if (button != RetryButton) engine.scripts().ReportDatabaseError();
    return afterDebugger(db, button);
}

// Differs from HandleDatabaseError in that the file modes log and then go on to the
// lost-connection handling, where the other handler returns at once.
int LogDatabaseError(DatabaseAccess& db, const DbError& error) {
    Engine& engine = db.engine();
    Messages& messages = engine.messages();
    // Preset to Cancel because the file modes may show no box; otherwise the answer to some
    // earlier box would be returned and could pass for Retry.
    messages.MessageResult = 2;
    const bool lost = isLostConnection(error);
    const int mode = db.settings.BrowserPageMode;
    // A lost connection skips this box since it gets its own question below, so the user isn't
    // asked twice.
    if (!lost && mode == 0) messages.ShowMessage("Error", error.text + valuesLine(db), Exclamation + RetryCancel);
    if (mode != 0) AppendDatabaseLog(db, "Database Error Log.tmp", "\r\n" + error.text);
    if (lost) {
        // Mode 1 reconnects without asking. Other non-zero modes still get the box, although their
        // error went to the log.
        if (mode == 1) return reconnect(db) ? RetryButton : 2;
        messages.ShowMessage("Database Error", "Database connection error.\rPress Retry to attempt reconnection.",
                             RetryCancel);
        if (messages.MessageResult == RetryButton) return reconnect(db) ? RetryButton : 2;
        markClosed(db);
        return messages.MessageResult;
    }
    const int button = messages.MessageResult;
    // The debugger needs a statement to show and a user to show it to. Without either, the button
    // is returned as it is; for a logged error that is the preset 2.
    if (!db.action.SqlText.empty() && mode == 0) {
        if (button != RetryButton) engine.scripts().ReportDatabaseError();
        return afterDebugger(db, button);
    }
    return button;
}

// Called by DB_Connect before it clears DbConnected. QuietConnect silences only the boxes;
// DB_Connect still sets the failed outcome.
void reportConnectFailure(DatabaseAccess& db, const DbError& error) {
    if (db.QuietConnect) return;
    Messages& messages = db.engine().messages();
    const DatabaseSettings& s = db.settings;
    std::string text = "Error in connecting to database in " + EnvironmentModeName(s.Environment) + " mode";
    if (s.ShowSqlTrace == 1) {
        if (s.JetOnly || s.Environment == DatabaseEnvironment::Local)
            text += "\r\n" + db.JetDatabaseFile + "\r\nJetonly:" + Str(s.JetOnly ? -1 : 0);
        else
            text += "\r\nConnectstring: " + MaskPasswords(db.OpenConnectionString);
    }
    messages.ShowMessage("Error", text, Exclamation);
    const bool jet = s.Environment == DatabaseEnvironment::Jet && !s.JetOnly;
    // ADO and LOCAL show the connection string here even with ShowSqlTrace off, so it has to be
    // masked here as well as in the first box.
    if (s.Environment == DatabaseEnvironment::Ado || s.Environment == DatabaseEnvironment::Local) {
        messages.ShowMessage("",
                             "Error\r\n" + error.text + "\r\nConnection String:" +
                                 MaskPasswords(db.OpenConnectionString) + "\r\nSouce:ODBC " + error.sqlState,
                             0);
    } else if (!jet) {
        messages.ShowMessage("Error",
                             "Error #" + std::to_string(error.nativeCode) + "\r    " + error.text +
                                 "\r    (Source: ODBC " + error.sqlState + ")\r",
                             Exclamation);
    } else {
        messages.ShowMessage("", "Error: " + std::to_string(error.nativeCode) + " " + error.text, 0);
    }
}

}  // namespace torvaline
