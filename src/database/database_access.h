// Database access: the record array, the database settings, the one connection and the
// state of the record actions, with the operations the interpreter and the other
// subsystems call. The script commands that work on them live in the rooms beside this one
// (records/, connection/, sql/, actions/).
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/connection/database_settings.h"
#include "database/locks/lock_files.h"
#include "database/records/action_data.h"
#include "platform/data/database.h"

namespace torvaline {

class Engine;

// The back-office call the SQL Debugger shows in edition a9, written by TOBRU DO FUNCTION
// before it shows the debugger: "before" the call or "after" it.
struct BackOfficeCallState {
    std::string FunctionName;
    std::string Phase;
    bool Succeeded = false;
    std::array<std::string, 3> Parameters;
    std::string ReturnText, ErrorText;
};

// The notice shown while an outside component answers later than its time-out: its title
// and text, and whether it is up.
struct ComponentBusyNotice {
    std::string Title, Text;
    int TimeoutMillis = 0;
    bool Visible = false;
};

// Reports of the connection and the action calls that tests and the explorer read.
struct RecordActionState {
    std::string SqlText;             // the statement as run, with its placeholders
    std::vector<DbValue> SqlValues;  // the values bound to it (boxes list them, logs never)
    int DbRowLimit = 50;
    int AdoMaxRecords = 0;
    bool SearchToSnap = false;
    // The records of DO SEARCH ... TO SNAP and its cursor (snapPosition == rows: end of file).
    std::optional<DbResult> snap;
    std::size_t snapPosition = 0;
    long SnapshotRecordCounter = 0;  // NEXT SNAP RECORD statements run, for the DEBUG trace
    bool PagedSearchRequested = false;
    bool SearchPagingOn = false;
    bool HistoryWindowOpen = false;
    // The records of the last paged search, kept for the result pages.
    std::optional<DbResult> SearchRecordset;
    // The records of the last search whatever it copied, for the charity list's rows.
    std::optional<DbResult> LastSearchResult;
    int PageStart = 0;
    int PageEnd = 0;
    bool PrintManagerPaging = false;
};

class DatabaseAccess {
public:
    explicit DatabaseAccess(Engine& engine);
    ~DatabaseAccess();
    DatabaseAccess(const DatabaseAccess&) = delete;
    DatabaseAccess& operator=(const DatabaseAccess&) = delete;

    Engine& engine() { return engine_; }

    RecordArray records;
    DatabaseSettings settings;
    RecordActionState action;

    // Connection (see connection.cpp).
    std::unique_ptr<Database> connection;
    std::string JetDatabaseFile;        // DatabasePath + DbName + ".mdb"
    std::filesystem::path openJetFile;  // the SQLite file the connection has open
    std::string OpenConnectionString;   // as built for messages; its password masked when shown
    bool OdbcAccessDriver = false;
    bool QuietConnect = false;
    // The record counter: the instance of instanced "$" names is the scripts' ScriptOffset
    // plus this; each script run starts it at 0.
    std::int32_t NextNumber = 0;
    void SetRecordCounter(std::int32_t number) { NextNumber = number; }
    // Column 3 of the current row of the list table (the file's status letters).
    std::string ListTableStatus;
    int disconnectCalls = 0;  // every DB_Disconnect call, for the traces and tests

    // Opens the connection for the current environment unless one is open; on failure
    // reports it (unless quiet) and sets FAILED and clears SUCCESS.
    void DB_Connect();
    // closeNow 0 keeps the connection open; any other value closes it.
    void DB_Disconnect(int closeNow);
    // The SQLite file of the Jet environment as a host path.
    std::filesystem::path JetFilePath() const;

    // The record array emptied as CLEAR and SET DATABASE do.
    void ClearActionData();
    // REDIM ACTIONDATA n: a fresh table of max(n, 2056) + 1 columns.
    void RedimActionData(int n);
    // What the interpreter resets when a top-level script run starts.
    void ResetForScriptStart();

    // The script's outcome flags.
    void SetOutcome(bool failed, bool success);

    // The export file between OPEN EXPORT and CLOSE EXPORT; the start of the statement
    // last logged in the performance log (seconds since midnight).
    std::unique_ptr<std::ofstream> ExportFile;
    double QueryStartTime = 0;

    // The waiting window of the user-terminal lock, and what runs at each turn of a lock
    // wait after the window events (the desktop has nothing more to do; tests act there as
    // the other station or the user would).
    LockWaitingWindow WQFASWaiting;

    // The lower-cased error text of the last record-library call (IF ATLERROR).
    std::string AtlErrorText;
    BackOfficeCallState BackOfficeCall;
    ComponentBusyNotice ComponentBusy;
    std::function<void()> lockWaitTurn;

private:
    Engine& engine_;
};

// "Password=" and "PWD=" values (any case) replaced by asterisks, up to the next ";".
std::string MaskPasswords(const std::string& text);

}  // namespace torvaline
