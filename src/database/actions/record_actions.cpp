// One record action, in order: the row limit and the start flags; the connection (opened
// when needed; the ADO form tries quietly first); the statement built, rendered for the
// backend with its values bound and run under the error handler, whose Retry runs the
// failing step again; the records copied or counted; the outcome. Writes run in a
// transaction and are judged by the rows they changed: an update or delete that would
// reach more than one record is rolled back.
#include "database/actions/record_actions.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "database/connection/database_errors.h"
#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "database/pages/result_pages.h"
#include "database/sql/build_sql.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions that stop reading records at the row limit.
constexpr CodeList rowLimitStopEditions = "e9";
// Editions with the "d8" product, which lists up to 1000 records.
constexpr CodeList d8ProductEditions = "b1";
constexpr CodeList d8Products = "d8";
// The records a search lists, by edition: without and with search paging, and on a Citrix
// host (0: as without paging); 50 for the others.
struct SearchRowLimit {
    CodeList editions;
    int unpaged;
    int paged;
    int citrixHost;
};
// The first row that names the edition wins. For "a3" the limit is 2000, with paging 150, and on a
// Citrix host 500 whether paging is on or not.
constexpr std::array<SearchRowLimit, 5> searchRowLimits = {{
    {"c3 b8 d4 a1 a6 a2 h9 e1 a4", 1000, 150, 0},
    {"b5 c4 b4 c5 b7 d1 d3 c1 c7 b9 c8", 150, 150, 0},
    {"e9", 100, 100, 0},
    {"a9 e2 b2 a7 b3", 1000, 150, 0},
    {"a3", 2000, 150, 500},
}};
constexpr int defaultSearchRowLimit = 50;
constexpr CodeList fixedWidthEditions = "g1 e9";
constexpr CodeList specialScriptEditions = "a2 a4 a1 b6";
// Products whose searches outside ADO read past the row limit.
constexpr CodeList rowLimitFreeProducts = "rp";
// Caps the count reported in ListRowCount, not the number of records read.
constexpr int MaxListRowCount = 32767;

// Where the ADO form differs from the DAO one.
struct ActionStyle {
    // Chooses how the connection is opened, which flags a start or a retry sets, and which error
    // handler is asked.
    bool ado;
    const char* administratorLine;
    const char* traceTail;
};
constexpr ActionStyle daoStyle{false, "Call you Administrator before continuing.", "Access"};
constexpr ActionStyle adoStyle{true, "Call your Administrator before continuing.", "ADO "};

// Trims the text and turns each run of blanks into one, so "  a   b " gives "a b". Other
// characters, line ends among them, are kept.
std::string collapse(const std::string& text) {
    std::string out;
    bool blank = false;
    for (const char c : Trim(text)) {
        if (c == ' ') {
            if (!blank) out += c;
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    return out;
}

// The result is exactly width characters long: shorter text is padded on the left, and longer text
// keeps its right end. leftAligned does the reverse.
std::string rightAligned(const std::string& text, int width) { return Right(Space(width) + text, width); }
std::string leftAligned(const std::string& text, int width) { return Left(text + Space(width), width); }

bool isNumberType(const std::string& type) {
    return type == "INTEGER" || type == "LONG" || type == "SINGLE" || type == "DOUBLE" || type == "CURRENCY";
}

// The result column of a defined field: its name, else the part after its point, ignoring
// case; else the column at its place in the field list.
int resultColumn(const DbResult& result, const std::string& name, int position) {
    int column = result.column(name);
    // InStr counts from 1 and gives 0 for no match. In "customer.Name" the point is at 9, so the
    // second lookup is for "Name" from 10 on.
    const int dot = InStr(name, ".");
    if (column < 0 && dot > 0) column = result.column(Mid(name, dot + 1));
    // The last resort relies on the fields standing in the order of the result's columns. A
    // negative result means no column, and the callers then treat the field as blank.
    if (column < 0 && position < static_cast<int>(result.columns.size())) column = position;
    return column;
}

// Needs a digit and nothing but digits, points and minus signs, so "-12.50" passes while "", "-"
// and "1,200" stay text.
bool isPlainNumberText(const std::string& text) {
    const std::string t = Trim(text);
    return !t.empty() && t.find_first_of("0123456789") != std::string::npos &&
           t.find_first_not_of("0123456789.-") == std::string::npos;
}

std::string numberText(const DbValue& value) {
    if (value.kind == DbValue::Kind::Text) return Trim(value.text);
    return Trim(CStr(value.kind == DbValue::Kind::Integer ? static_cast<double>(value.integer) : value.real));
}

// The order of the tests matters for text values: date formats first, then yes/no, then numbers,
// and whatever is left is returned unchanged.
std::string formattedBy(const DbValue& value, const std::string& type) {
    if (value.kind == DbValue::Kind::Text) {
        if (InStr(UCase(type), "DD") > 0 || InStr(UCase(type), "YY") > 0) return IsoToDateText(value.text);
        // A boolean column reads as "1" or "0" through ODBC; SQLite keeps what was written.
        if (UCase(type) == "YES/NO") {
            // Text that is not recognised as a flag is shown as it was stored rather than forced
            // to "No".
            const std::optional<bool> flag = FlagValue(value.text);
            return !flag ? value.text : *flag ? "Yes" : "No";
        }
        // A number column reads as text through ODBC: formatted as a number.
        if (InStr(type, "/") == 0 && isPlainNumberText(value.text)) return Format(Val(value.text), type);
        return value.text;
    }
    const double n = value.kind == DbValue::Kind::Integer ? static_cast<double>(value.integer) : value.real;
    if (UCase(type) == "YES/NO") return n != 0 ? "Yes" : "No";
    return Format(n, type);
}

// Carries out a single action. It borrows the database, style and engine by reference and lives
// only for the call in DB_Action or DB_ActionAdo; action_ and logging_ are kept for the helpers.
class Action {
public:
    Action(DatabaseAccess& db, const ActionStyle& style) : db_(db), style_(style), engine_(db.engine()) {}

    void run(const std::string& action, int& toFile, const std::string& filePath) {
        action_ = action;
        logging_ = PerformanceLogOn(db_);
        // Worked out again for each action, because the running script, the paging state and the
        // history window all affect it.
        SetSearchRowLimit(db_);
        if (style_.ado)
            db_.SetOutcome(false, true);
        else
            setFlags(1, 1);
        // The DAO form keeps the earlier recordset when a paged search is requested; the ADO form
        // closes it in either case.
        if (style_.ado || !db_.action.PagedSearchRequested) CloseResultRecordset(db_);
        if (!connect()) return;
        // toFile counts only for a search; a read goes to the record array even when it is set.
        if (action == "read" || action == "search")
            return readOrSearch(action, toFile != 0 && action == "search", filePath);
        if (action == "write" || action == "insert" || action == "update" || action == "delete") return write(action);
    }

private:
    void setFlags(int failed, int success) { engine_.scripts().SetOutcomeFlags(failed != 0, success != 0); }
    void fail() { setFlags(1, 0); }
    RecordArray& records() { return db_.records; }

    bool connect() {
        DatabaseSettings& s = db_.settings;
        // An open Jet connection belongs to one .mdb file. When DatabasePath or DbName now leads
        // to another file it is closed, so that the code below opens the right one.
        const bool jet = s.Environment == DatabaseEnvironment::Jet || s.JetOnly;
        if (jet && db_.connection) {
            const std::filesystem::path wanted =
                engine_.paths().toHostForWriting(engine_.session().DatabasePath + s.DbName + ".mdb");
            if (wanted != db_.openJetFile) db_.DB_Disconnect(1);
        }
        // A dead session is dropped before the statement is built, so it is reopened below instead
        // of failing in execute.
        if (style_.ado && db_.connection && !db_.connection->alive()) db_.DB_Disconnect(1);
        if (!s.DbConnected || !db_.connection) {
            if (!style_.ado) {
                db_.DB_Connect();
            } else {
                // One quiet try, up to three more a second apart, then a last one with
                // QuietConnect off: at most five tries and three seconds of sleep. The flag must
                // be cleared before the last try so that this one is not quiet.
                db_.QuietConnect = true;
                db_.DB_Connect();
                for (int attempt = 0; attempt < 3 && !s.DbConnected; ++attempt) {
                    engine_.clock().sleepMillis(1000);
                    db_.DB_Connect();
                }
                db_.QuietConnect = false;
                if (!s.DbConnected) db_.DB_Connect();
            }
        }
        return s.DbConnected && db_.connection;
    }

    // Runs the statement under the error handler: Retry runs it again (on the new
    // connection after a reconnection). False when the step was given up.
    bool execute(const SqlStatement& statement, DbResult& result, bool inTransaction) {
        // The browser-server mode reconnects without asking; a server that keeps dropping
        // the session must not hold the statement in that loop for ever.
        int silentReconnections = 0;
        for (;;) {
            std::optional<DbError> error;
            std::optional<RenderedSql> rendered;
            // Tested on each round, since the error handler may have left no connection. The error
            // made here goes through the same handler as one from the database.
            if (!db_.connection) {
                error = DbError{"08003", "The connection is not open", 0, true, false};
            } else {
                // Rendered again on each round, for the dialect of the connection that is open
                // now.
                rendered = RenderDialect(statement, db_.connection->dialect(), db_.settings.DateFormat);
                if (!rendered)
                    error = DbError{"42000",
                                    statement.refusal.empty() ? "The statement cannot be written for this database"
                                                              : statement.refusal,
                                    0, false, false};
            }
            if (rendered) {
                // Stored before the run because the error messages and the trace take the
                // statement from here.
                db_.action.SqlText = rendered->sql;
                db_.action.SqlValues = rendered->values;
                trace();
                if (logging_) LogQueryStart(db_, action_, db_.action.SqlText);
                // The transaction begins in the same round as its statement, so a retry starts
                // with a fresh one.
                if (inTransaction) error = db_.connection->begin();
                if (!error) error = db_.connection->run(db_.action.SqlText, db_.action.SqlValues, result);
                if (!error && logging_) LogQueryTime(db_);
                // Rolled back before the handler is asked, so no transaction stays open while a
                // message waits for an answer.
                if (error && inTransaction && db_.connection) db_.connection->rollback();
            }
            // After success the transaction is still open. The caller that asked for it must
            // commit it or roll it back.
            if (!error) return true;
            fail();
            // Counted only for lost connections in this mode. The first three go on to the handler
            // and the fourth ends the step with FAILED set.
            if (error->connectionLost && db_.settings.BrowserPageMode == 1 && ++silentReconnections > 3) return false;
            int button = 0;
            if (style_.ado) {
                button = LogDatabaseError(db_, *error);
            } else {
                engine_.messages().ShowMessage("", "Error in DB_Action\r\n" + error->text + "\r\n" + db_.action.SqlText,
                                               0);
                button = HandleDatabaseError(db_, *error);
            }
            // With any other button the failed flag set above stands, and callers return without
            // touching the flags again.
            if (button != RetryButton) return false;
            // A retry puts back the flags that run set at the start, since fail() has changed
            // them.
            setFlags(style_.ado ? 0 : 1, 1);
        }
    }

    void trace() { (void)TraceStatement(db_, style_.traceTail); }

    void readOrSearch(const std::string& action, bool toFile, const std::string& filePath) {
        RecordArray& r = records();
        const SqlStatement statement = BuildSql(db_, action);
        DbResult result;
        if (!execute(statement, result, false)) return;
        // The whole result is set aside for reading later, and the record array and ListRowCount
        // stay as they were. The request holds for one search, so it is cleared here.
        if (db_.action.SearchToSnap) {
            db_.action.snap = std::move(result);
            db_.action.snapPosition = 0;
            db_.action.SearchToSnap = false;
            const bool empty = db_.action.snap->rows.empty();
            setFlags(empty ? 1 : 0, empty ? 0 : 1);
            return;
        }
        std::optional<std::filesystem::path> file;
        if (toFile) {
            // Settled before the loop, so a refused path gets no lines at all. The lines go to the
            // path returned here, not to the one the script gave.
            file = ConfinedDataFile(engine_, filePath);
            if (!file) {
                engine_.messages().ShowMessage(
                    "Script Error", "The file " + filePath + " is outside the data, database and output folders.", 48);
                fail();
                return;
            }
        }
        r.ListRowCount = 0;
        // The product exception holds only for the DAO form; in the ADO form the edition alone
        // decides.
        const bool stopAtLimit = CodeIsOneOf(engine_.session().CompanyCode, rowLimitStopEditions) &&
                                 (style_.ado || !CodeIsOneOf(engine_.session().ProductCode, rowLimitFreeProducts));
        int found = 0;
        // SET MAXRECORDS: the search takes at most that many records (0: no limit).
        const int maxRecords = db_.action.AdoMaxRecords;
        for (std::size_t k = 0; k < result.rows.size(); ++k) {
            if (maxRecords > 0 && found >= maxRecords) break;
            // A record with a null first column is neither copied nor counted, and does not use up
            // a place under maxRecords.
            if (result.rows[k].empty() || result.rows[k][0].isNull()) continue;
            // Lines for a file are not held to DbRowLimit; maxRecords is what can end them early.
            if (file) {
                appendLine(*file, RecordLine(db_, result, k, style_.ado));
                ++found;
                continue;
            }
            // Records past the limit are still counted. With a limit of 100 and 130 usable
            // records, indexes 0 to 99 are copied and found reaches 130, but where stopAtLimit
            // holds the loop ends at 100.
            if (found < db_.action.DbRowLimit) CopyRecordToActionData(db_, result, k, found);
            if (stopAtLimit && found + 1 >= db_.action.DbRowLimit) {
                ++found;
                break;
            }
            ++found;
        }
        r.ListRowCount = std::min(found, MaxListRowCount);
        // Copied before the paging step below moves the result away; after the move there would be
        // nothing left to keep.
        if (action == "search") db_.action.LastSearchResult = result;
        if (db_.action.PagedSearchRequested && !file) {
            db_.action.SearchRecordset = std::move(result);
            StartResultPages(db_);
        }
        ShowActionDataViewer(db_);
        // No usable record counts as a failed read, even though the statement itself ran without
        // error.
        setFlags(r.ListRowCount == 0 ? 1 : 0, r.ListRowCount == 0 ? 0 : 1);
        if (logging_) LogQueryTime(db_);
    }

    // Opens in append mode for each line, so earlier content of the file stays. Binary mode keeps
    // the written CR LF from being changed.
    static void appendLine(const std::filesystem::path& file, const std::string& line) {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << "\r\n";
    }

    // The search rows name a field without a usable value: a write would reach other
    // records.
    bool searchKeyUnusable() { return HasEmptySearchValue(db_) == 1 || noConditions(); }
    // True when no search row up to the first unnamed one holds a real value. Blank values and
    // values that begin with "?" do not count, so a lone row with "?" is no condition while one
    // with "42" is.
    bool noConditions() {
        for (int i = 1; i <= SearchRowCount; ++i) {
            const SearchRow& row = records().searchdata[static_cast<std::size_t>(i)];
            if (row[FieldNameAt].empty()) break;
            const std::string v = Trim(row[SearchValueAt]);
            if (!v.empty() && v.front() != '?') return false;
        }
        return true;
    }

    // Serves deletes as well as updates. The message shows SqlText, so the caller must have stored
    // the rendered statement there first.
    void refuseUpdate() {
        engine_.messages().ShowMessage(
            "Write Error",
            std::string("Error in Saving.\r\nMissing WHERE in UPDATE call to database.\r\n") +
                style_.administratorLine + "\r\nSQL:\r\n" + db_.action.SqlText,
            48);
        fail();
    }
    // Only reports and sets the flags. A caller with an open transaction has to roll it back
    // before coming here.
    void refuseMultiple(std::int64_t rows) {
        engine_.messages().ShowMessage(
            "SQL Error",
            "There appears to be an error with the SQL:\r\n" + db_.action.SqlText + "\r\n\r\n" +
                Str(static_cast<double>(rows)) +
                " rows of records have been read, only one was expected\r\nCurrent Script: " +
                engine_.scripts().ScriptName + "\r\n\r\nReport to your System Administrator before pressing OK",
            16);
        fail();
    }

    // The connection dropped while the commit ran: a new connection asks the server whether
    // the transaction was committed, once a second for as long as a statement may take (the
    // server may be restarting, and may not know at once), so that a written record is
    // reported as written and is not written again by a retry. Nothing when it could not be
    // found out.
    std::optional<bool> committedAfterLostReply(const std::string& mark) {
        // The dropped connection is never used again.
        db_.DB_Disconnect(1);
        // Without a mark there is nothing to ask the server about, so the outcome stays unknown.
        // The dropped connection is already closed by then.
        if (mark.empty()) return std::nullopt;
        db_.QuietConnect = true;
        std::optional<bool> committed;
        // At least one try is made even when the timeout is 0. With 30 seconds there are up to 30
        // tries with 29 one-second sleeps between them.
        const int attempts = std::max(1, db_.settings.timeouts.statementSeconds);
        for (int attempt = 0; attempt < attempts && !committed; ++attempt) {
            if (attempt > 0) engine_.clock().sleepMillis(1000);
            // An open connection is kept for the next question; only a missing one is opened
            // again. An answer of nothing leads to another round.
            if (!db_.connection) db_.DB_Connect();
            if (db_.connection) committed = TransactionCommitted(*db_.connection, mark);
        }
        db_.QuietConnect = false;
        return committed;
    }

    // A write whose commit may or may not have been made: the user is told so, never that it
    // failed, and the action ends with FAILED set so that the script does not go on as if it
    // were written.
    void reportUnknownOutcome() {
        fail();
        const std::string reason =
            "The connection to the database was lost as the write was committed, and whether it was written "
            "could not be found out. Look at the record before writing it again.";
        // In the browser modes the text goes to the log file instead of a message box.
        if (db_.settings.BrowserPageMode != 0)
            AppendDatabaseLog(db_, "Database Error Log.tmp", "\r\n" + reason);
        else
            engine_.messages().ShowMessage("", "Error in DB_Action\r\n" + reason + "\r\n" + db_.action.SqlText, 0);
    }

    void write(const std::string& action) {
        RecordArray& r = records();
        bool hasData = false;
        // "write" finds out for itself whether the record exists. It reads with the same search
        // rows first, then updates the one match or appends when there is none.
        if (action == "write") {
            r.ListRowCount = 0;
            // With an unusable key the read is skipped and the count stays 0, so the write becomes
            // an append.
            if (!searchKeyUnusable()) {
                DbResult found;
                if (!execute(BuildSql(db_, "read"), found, false)) return;
                for (const auto& row : found.rows) {
                    // A row made up only of nulls is not a record and does not raise the count.
                    bool data = false;
                    for (const DbValue& v : row) data = data || !v.isNull();
                    if (data) ++r.ListRowCount;
                    hasData = data;
                }
                r.ListRowCount = std::min(r.ListRowCount, MaxListRowCount);
            }
            // Two or more matches leave it open which record is meant, so the action ends before
            // any transaction is begun.
            if (r.ListRowCount >= 2) {
                const SqlStatement read = BuildSql(db_, "read");
                if (auto rendered = RenderDialect(read, db_.connection->dialect(), db_.settings.DateFormat))
                    db_.action.SqlText = rendered->sql;
                return refuseMultiple(r.ListRowCount);
            }
        }
        // "append" stands for "insert" and for a "write" that found no record.
        std::string statementAction = "append";
        if (action == "delete") {
            // An earlier action's ListRowCount is never consulted: the count matters only for
            // "write", which has just set it.
            statementAction = "delete";
        } else if (action == "update" || (action == "write" && (hasData || r.ListRowCount == 1))) {
            statementAction = "update";
        }
        const SqlStatement statement = BuildSql(db_, statementAction);
        if (statementAction == "update" || statementAction == "delete") {
            // The WHERE check reads this reference form, while the dialect's own rendering is
            // stored for the message.
            const std::string reference = RenderReference(statement);
            if (auto rendered = RenderDialect(statement, db_.connection->dialect(), db_.settings.DateFormat))
                db_.action.SqlText = rendered->sql;
            const int where = InStr(reference, " WHERE ");
            // The difference counts from the "W" of WHERE to the end. "WHERE A=1" has 9 characters
            // and is refused, "WHERE ID=7" has 10 and passes.
            const bool tooShort = where == 0 || static_cast<int>(reference.size()) - where < 10;
            // A WHERE clause alone is not enough: each named search row needs a value, and at
            // least one must be a real condition.
            if (tooShort || HasEmptySearchValue(db_) == 1 || noConditions()) return refuseUpdate();
        }
        DbResult result;
        if (!execute(statement, result, true)) return;
        // Judged while the transaction is still open, so the change to several records can be
        // undone. One changed row, or none, goes on to the commit.
        if ((statementAction == "update" || statementAction == "delete") && result.rowsAffected >= 2) {
            db_.connection->rollback();
            return refuseMultiple(result.rowsAffected);
        }
        // Taken before the commit, because a connection lost during it can no longer be asked.
        const std::string mark = TransactionMark(*db_.connection);
        if (std::optional<DbError> error = db_.connection->commit()) {
            // A commit error on a connection that still stands is taken as not committed. Only a
            // lost one leaves the question open, and then the server is asked.
            const std::optional<bool> committed =
                error->connectionLost ? committedAfterLostReply(mark) : std::optional<bool>(false);
            if (!committed) return reportUnknownOutcome();
            // When the server confirms the commit, the error is passed over and the write ends
            // below like any other.
            if (!*committed) {
                // Tested because the search for the outcome may have ended without a connection.
                if (db_.connection) db_.connection->rollback();
                fail();
                // The button that comes back is ignored: a failed commit is reported but not run
                // again from here.
                if (style_.ado)
                    (void)LogDatabaseError(db_, *error);
                else
                    (void)HandleDatabaseError(db_, *error);
                return;
            }
        }
        if (statementAction == "append") r.ListRowCount = 0;
        // A statement that ran without error but changed no row, such as an update whose record is
        // gone, ends with FAILED set.
        const bool changed = result.rowsAffected > 0;
        setFlags(changed ? 0 : 1, changed ? 1 : 0);
    }

    DatabaseAccess& db_;
    const ActionStyle& style_;
    Engine& engine_;
    std::string action_;
    bool logging_ = false;
};

}  // namespace

// The two forms share all of Action and differ only in the style handed over, which must outlive
// the call because Action keeps a reference to it.
void DB_Action(DatabaseAccess& db, const std::string& action, int& toFile, const std::string& filePath) {
    Action(db, daoStyle).run(action, toFile, filePath);
}

void DB_ActionAdo(DatabaseAccess& db, const std::string& action, int& toFile, const std::string& filePath) {
    Action(db, adoStyle).run(action, toFile, filePath);
}

// JetOnly is tested along with the first group, so it leads to the DAO form even when the
// environment is Ado or Local. toFile is a local copy here, so the caller's value cannot change.
void RunRecordAction(DatabaseAccess& db, const std::string& action, int toFile, const std::string& filePath) {
    const DatabaseEnvironment e = db.settings.Environment;
    if (e == DatabaseEnvironment::Jet || e == DatabaseEnvironment::Odbc || db.settings.JetOnly)
        return DB_Action(db, action, toFile, filePath);
    if (e == DatabaseEnvironment::Ado || e == DatabaseEnvironment::Local)
        return DB_ActionAdo(db, action, toFile, filePath);
    db.engine().messages().ShowMessage("Error",
                                       "A definition for the DLL interface has not been defined for this company", 0);
}

// Gives the host path for writing when the file lies below one of four session folders, else
// nothing. weakly_canonical resolves ".." and links, and accepts a file that does not exist yet.
std::optional<std::filesystem::path> ConfinedDataFile(Engine& engine, const std::string& path) {
    const Session& session = engine.session();
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::weakly_canonical(engine.paths().toHost(path), ignored);
    for (const std::string& root :
         {session.NewDataPath, session.DatabasePath, session.OutputFolder, session.SourcePath}) {
        // A folder that is not set admits no path.
        if (root.empty()) continue;
        std::filesystem::path folder = std::filesystem::weakly_canonical(engine.paths().toHost(root), ignored);
        // A trailing separator leaves an empty last element, which would not match the next part
        // of the target, so it is taken off.
        if (folder.filename().empty()) folder = folder.parent_path();
        // Compared part by part rather than as text, so a folder "/data/new" does not admit
        // "/data/newer/x.txt". The folder itself is refused as a target.
        const auto mismatch = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
        if (mismatch.first == folder.end() && target != folder) return engine.paths().toHostForWriting(path);
    }
    return std::nullopt;
}

// The first rule that fits decides: the two scripts, then the edition and product pair, then the
// table, and last the default of 50.
void SetSearchRowLimit(DatabaseAccess& db) {
    Engine& engine = db.engine();
    const Session& session = engine.session();
    const std::string& script = engine.scripts().ScriptName;
    // An open history window turns paging off for the limit, which selects the unpaged figure.
    const bool paged = db.action.SearchPagingOn && !db.action.HistoryWindowOpen;
    int& limit = db.action.DbRowLimit;
    if (script == "GETCOM" || script == "CHARTY") {
        limit = 1000;
        return;
    }
    if (CodeIsOneOf(session.CompanyCode, d8ProductEditions) && CodeIsOneOf(session.ProductCode, d8Products)) {
        limit = paged ? 150 : 1000;
        return;
    }
    limit = defaultSearchRowLimit;
    for (const SearchRowLimit& row : searchRowLimits) {
        if (!CodeIsOneOf(session.CompanyCode, row.editions)) continue;
        // Looked for only where the row has a Citrix figure; there it takes precedence over
        // paging.
        const bool citrix = row.citrixHost != 0 && InStr(LCase(session.LaunchLine), "citrixhost") > 0;
        limit = citrix ? row.citrixHost : (paged ? row.paged : row.unpaged);
        return;
    }
}

// Looks through all the search rows and passes over unnamed ones, while noConditions stops at the
// first of them. A value of "?" counts as filled here.
int HasEmptySearchValue(const DatabaseAccess& db) {
    for (int i = 1; i <= SearchRowCount; ++i) {
        const SearchRow& row = db.records.searchdata[static_cast<std::size_t>(i)];
        if (!row[FieldNameAt].empty() && Trim(row[SearchValueAt]).empty()) return 1;
    }
    return 0;
}

// Fills one column of actionData, FirstRecordColumn + index, with a row for each defined field.
// The caller keeps index below DbRowLimit.
void CopyRecordToActionData(DatabaseAccess& db, const DbResult& result, std::size_t record, int index) {
    RecordArray& r = db.records;
    int position = 0;
    for (int i = std::max(r.BaseRow, 1); i <= FieldRowCount; ++i) {
        const std::string& name = r.field(i, FieldNameAt);
        if (name.empty()) break;
        // The cell is left as it was and position does not advance, so an ignored field takes no
        // column in the lookup by place.
        if (name == "IGNORE") continue;
        const std::string& type = r.field(i, FieldTypeAt);
        const int column = resultColumn(result, name, position++);
        std::string cell;
        // A type with a point or slash is a display format, except the slash in "DATE/TIME", hence
        // the test for DATE. A null or missing column gives an empty cell, which clears what an
        // earlier record left there.
        if (column >= 0) {
            const DbValue& v = result.rows[record][static_cast<std::size_t>(column)];
            if (v.isNull())
                cell.clear();
            else if (InStr(type, ".") > 0 || (InStr(type, "/") > 0 && InStr(type, "DATE") == 0))
                cell = formattedBy(v, type);
            else if (type == "DATE/TIME" || type == "TIMESTAMP")
                cell = IsoToDateText(v.asText());
            else if (isNumberType(type))
                cell = numberText(v);
            else if (name == "FilingLocation" && type != "MEMO")
                cell = v.asText();
            else
                cell = collapse(v.asText());
        }
        (void)r.actionData.set(i, FirstRecordColumn + index, cell);
    }
}

std::string RecordLine(DatabaseAccess& db, const DbResult& result, std::size_t record, bool ado) {
    RecordArray& r = db.records;
    const Session& session = db.engine().session();
    // Only these editions keep the padding. For "A  B" with width 10 they write "A  B" and six
    // blanks; the others collapse it to "A B", so there the width is only an upper limit.
    const bool fixedWidth = CodeIsOneOf(session.CompanyCode, fixedWidthEditions);
    // The export scripts of these editions write text fields in fixed places.
    const std::string& script = db.engine().scripts().ScriptName;
    const bool specialEdition = CodeIsOneOf(session.CompanyCode, specialScriptEditions);
    // Holds the script's name when special layout applies and is empty otherwise. "INBOX" counts
    // only in the ADO form.
    const std::string special =
        specialEdition && (script == "EXPOR3" || script == "EXREP2" || (ado && script == "INBOX")) ? script : "";
    std::string line;
    int position = 0;
    for (int i = std::max(r.BaseRow, 1); i <= FieldRowCount; ++i) {
        const std::string& name = r.field(i, FieldNameAt);
        if (name.empty()) break;
        const std::string& type = r.field(i, FieldTypeAt);
        const int column = resultColumn(result, name, position++);
        // A field without a column is treated like a null.
        const DbValue v = column >= 0 ? result.rows[record][static_cast<std::size_t>(column)] : DbValue::Null();
        // The leading number of the type, so "20" gives 20 and "MEMO" gives 0. A null is written
        // as that many blanks, which keeps the fields after it in place. No separator is added
        // between fields.
        const int width = static_cast<int>(Val(type));
        if (v.isNull())
            line += Space(std::max(width, 0));
        else if (InStr(type, ".") > 0 || (InStr(type, "/") > 0 && InStr(type, "DATE") == 0))
            line += formattedBy(v, type);
        else if (type == "INTEGER" || type == "LONG" || type == "SINGLE")
            line += rightAligned(numberText(v), 8);
        else if (type == "DOUBLE" || type == "CURRENCY")
            line += rightAligned(numberText(v), 12);
        // A date's text is the form dates are read back in, "DD/MM/YYYY".
        else if (type == "DATE/TIME" || type == "TIMESTAMP")
            line += leftAligned(IsoToDateText(v.asText()), 8);
        else if (type == "MEMO")
            line += collapse(RTrim(v.asText()));
        else if (width > 0 && special == "EXPOR3")
            line += rightAligned(collapse(v.asText()), width);
        else if (width > 0 && special == "INBOX" && name == "FilingLocation")
            line += collapse(Left(v.asText() + Space(50), 12));
        else if (width > 0 && !special.empty())
            line += collapse(Left(v.asText() + Space(50), width));
        else if (width > 0)
            line += fixedWidth ? leftAligned(v.asText(), width) : collapse(leftAligned(v.asText(), width));
        else
            line += collapse(v.asText());
    }
    return line;
}

}  // namespace torvaline
