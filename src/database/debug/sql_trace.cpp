// The windows are models shown through the Ui; the desktop draws them (ui/), headless runs
// answer them from the test's hand or by their close box. The SQL Debugger appends every
// statement it shows to "SQL.Log"; statements carry their placeholders, never the values.
#include "database/debug/sql_trace.h"

#include <charconv>
#include <fstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Editions whose debugger shows the back-office call. In them `Continue` ignores edits to the
// statement.
constexpr CodeList traceFrameEditions = "a9";
// Yes and No buttons (4) with the question icon (32), in the numbering of the Windows message box;
// 6 is its answer for Yes.
constexpr int yesNoQuestion = 4 + 32;
constexpr int answeredYes = 6;
// The viewer scrolls over the first 50 rows of the record array only.
constexpr int viewerRows = 50;
constexpr int searchColumns = 6;
constexpr int actionWidth = 10;
constexpr int beforeColour = 0x00C0C0;
constexpr int succeededColour = 0x00C000;
constexpr int failedColour = 0xFF0000;

// Opens and closes the file for each entry, so a line is on disk when the call returns. Binary
// mode keeps "\r\n" from being translated on Windows. A file that cannot be opened raises no
// error; the line is simply lost.
void appendLine(DatabaseAccess& db, const std::string& fileName, const std::string& line) {
    std::ofstream out(db.engine().paths().toHostForWriting(fileName), std::ios::binary | std::ios::app);
    out << line << "\r\n";
}

bool onDesktop(const DatabaseAccess& db) { return db.settings.BrowserPageMode == 0; }

std::string numbered(int n) { return Str(static_cast<double>(n)); }

// Seconds as a single-precision number, with a leading blank when not negative.
std::string secondsText(double seconds) {
    char text[32];
    // The shortest digits that give back the same single-precision number: 0.30000000000000004 is
    // written as " 0.3".
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(seconds)).ptr;
    const std::string number(text, end);
    return seconds < 0 ? number : " " + number;
}

}  // namespace

SqlDebuggerWindow::SqlDebuggerWindow(DatabaseAccess& db) : db_(db) {
    Engine& engine = db.engine();
    Text1 = db.action.SqlText;
    StopVisible = MarkerFileExists(engine, "testing");
    FrameVisible = CodeIsOneOf(engine.session().CompanyCode, traceFrameEditions);
    Height = FrameVisible ? 4560 : 4230;
    if (FrameVisible) {
        // The ticked box uses the numbering of `Check1Click`: 0 is the first parameter, 4 the
        // error text. A phase other than "before" or "after" ticks none.
        const BackOfficeCallState& call = db.BackOfficeCall;
        FuncName = call.FunctionName;
        if (call.Phase == "before") {
            Colour = beforeColour;
            Check1[0] = true;
            Result = "Calling with...";
        } else if (call.Phase == "after") {
            Result = call.Succeeded ? "Success" : "Failed";
            ResultColour = call.Succeeded ? succeededColour : failedColour;
            Check1[4] = true;
        }
    }
    // With the line end that `appendLine` adds, two blank lines separate the entries.
    appendLine(db, "SQL.Log", db.action.SqlText + "\r\n\r\n");
}

void SqlDebuggerWindow::Text1Change(const std::string& text) {
    Text1 = text;
    // Set by any edit, even one that restores the original text, so `Continue` may ask about an
    // unchanged statement.
    Changed = true;
}

void SqlDebuggerWindow::Continue() {
    Engine& engine = db_.engine();
    // An edited statement replaces the current one only if the user says Yes, and only then is
    // `Taken` set, the value `ShowSqlDebugger` returns. The old database error is cleared along
    // with it. After No the window closes just the same and the statement stays as it was.
    if (Changed && !FrameVisible) {
        Messages& messages = engine.messages();
        messages.ShowMessage(
            "SQL Debug Update",
            "You appear to have changed the SQL statement, do you want to use this modified statement?", yesNoQuestion);
        if (messages.MessageResult == answeredYes) {
            db_.action.SqlText = Text1;
            engine.scripts().ClearDatabaseError();
            Taken = true;
        }
    }
    Closed = true;
}

// Leaves `Taken` false, so an edit made before Stop is dropped.
void SqlDebuggerWindow::Stop() {
    db_.engine().scripts().ReportDatabaseError();
    Closed = true;
}

void SqlDebuggerWindow::Check1Click(int index) {
    if (index < 0 || index >= static_cast<int>(Check1.size())) return;
    const BackOfficeCallState& call = db_.BackOfficeCall;
    // Boxes 0 to 2 show the parameters, 3 the return text and 4 the error text. The text is
    // assigned directly, not through `Text1Change`, so switching boxes does not count as an edit.
    Text1 = index < 3    ? call.Parameters[static_cast<std::size_t>(index)]
            : index == 3 ? call.ReturnText
                         : call.ErrorText;
    // Clearing all boxes first makes them work like option buttons, with exactly one ticked.
    Check1.fill(false);
    Check1[static_cast<std::size_t>(index)] = true;
}

ActionDataViewer::ActionDataViewer(DatabaseAccess& db) : db_(db) {
    // At least 1 even for an empty list, because `std::clamp` in `HScroll1Change` needs an upper
    // bound that is not below its lower bound of 1.
    RecordMax = std::max(db.records.ListRowCount, 1);
    fillRecords();
    fillSearch(FirstRecordColumn);
}

void ActionDataViewer::VScroll1Change(int row) {
    Row = std::clamp(row, 1, viewerRows);
    fillRecords();
}

void ActionDataViewer::HScroll1Change(int record) {
    Record = std::clamp(record, 1, RecordMax);
    // A record with an empty cell in this row blanks all four boxes and updates only the position
    // numbers.
    if (!db_.records.field(Row, FieldNameAt + 2 + Record).empty()) return fillRecords();
    Text1.fill({});
    Text2 = numbered(Row);
    Text3 = numbered(Record);
}

void ActionDataViewer::sVScroll1Change(int row) {
    // The clamps here and in `sHScroll1Change` matter because `searchdata` is indexed directly
    // with these positions.
    SearchRow = std::clamp(row, 1, SearchRowCount);
    fillSearch(SearchColumn);
}

void ActionDataViewer::sHScroll1Change(int column) {
    SearchColumn = std::clamp(column, 1, searchColumns);
    if (!db_.records.searchdata[static_cast<std::size_t>(SearchRow)][static_cast<std::size_t>(SearchColumn)].empty())
        return fillSearch(SearchColumn);
    sText1.fill({});
    sText2 = numbered(SearchRow);
    sText3 = numbered(SearchColumn);
}

void ActionDataViewer::fillRecords() {
    const RecordArray& r = db_.records;
    Text1 = {r.field(Row, FieldNameAt), r.field(Row, FieldTypeAt), r.field(Row, DataSourceAt),
             r.field(Row, DataSourceAt + Record)};
    Text2 = numbered(Row);
    Text3 = numbered(Record);
    Label5 = "Actiondata (" + numbered(Record) + "," + numbered(Row) + ")";
}

void ActionDataViewer::fillSearch(int column) {
    // The type needs its namespace here because the window's own member `SearchRow` hides it.
    const torvaline::SearchRow& row = db_.records.searchdata[static_cast<std::size_t>(SearchRow)];
    sText1 = {row[FieldNameAt], row[SearchSourceAt], row[SearchValueAt], row[static_cast<std::size_t>(column)]};
    sText2 = numbered(SearchRow);
    sText3 = numbered(SearchColumn);
    Label6 = "Searchdata (" + numbered(SearchColumn) + "," + numbered(SearchRow) + ")";
}

// Runs only when the trace setting is exactly 1. True means the user accepted a modified
// statement, which is then in `action.SqlText`. A launch line containing "citrixhost", in any
// case, gets a plain message box that offers no editing, so the answer is false; `tail` appears
// only there.
bool TraceStatement(DatabaseAccess& db, const std::string& tail) {
    if (db.settings.ShowSqlTrace != 1) return false;
    Engine& engine = db.engine();
    if (InStr(LCase(engine.session().LaunchLine), "citrixhost") > 0) {
        engine.messages().ShowMessage("", db.action.SqlText + "\r\n" + tail, 0);
        return false;
    }
    return ShowSqlDebugger(db);
}

bool ShowSqlDebugger(DatabaseAccess& db) {
    // In the browser modes no window is built, and so nothing is written to SQL.Log either.
    if (!onDesktop(db)) return false;
    SqlDebuggerWindow window(db);
    db.engine().ui().showModalWindow("SQLdebug", window);
    return window.Taken;
}

void ShowBackOfficeCall(DatabaseAccess& db, const std::string& phase) {
    // The phase has to be stored first, since the window reads it while it is being constructed.
    db.BackOfficeCall.Phase = phase;
    (void)ShowSqlDebugger(db);
}

void ShowActionDataViewer(DatabaseAccess& db) {
    // Tied to the session's trace switch; `ShowActionDataViewerAs` opens the viewer without asking
    // for it.
    if (db.engine().sessions().ShowSnapTrace) ShowActionDataViewerAs(db, "Actiondata Viewer");
}

void ShowActionDataViewerAs(DatabaseAccess& db, const std::string& caption) {
    if (!onDesktop(db)) return;
    ActionDataViewer window(db);
    window.Caption = caption;
    db.engine().ui().showModalWindow("ActiondataViewer", window);
}

void OpenActionDataViewer(DatabaseAccess& db) {
    if (!onDesktop(db)) return;
    // Opened by name as a tool window, with no `ActionDataViewer` built here, unlike the modal
    // form above.
    db.engine().ui().showToolWindow("ActiondataViewer", true);
}

bool PerformanceLogOn(const DatabaseAccess& db) {
    // The cast is needed only because `engine()` is not a const method; nothing is modified
    // through it.
    Engine& engine = const_cast<DatabaseAccess&>(db).engine();
    return (db.settings.BrowserPageMode == 1 && engine.scripts().Settings.LogToFile) || engine.sessions().LogTimes;
}

// Starts the timing that `LogQueryTime` ends. There is one start time for the whole database
// layer, so a second start before the end replaces the first. Neither function asks
// `PerformanceLogOn`; that is left to the caller.
void LogQueryStart(DatabaseAccess& db, const std::string& action, const std::string& sql) {
    db.QueryStartTime = db.engine().clock().secondsSinceMidnight();
    // Padding and then cutting makes the action exactly 10 characters wide, so the statements line
    // up: "DELETE" gets four blanks, a longer word loses its end.
    appendLine(db, "DataBase Performance Log.txt", "->" + Left(action + Space(actionWidth), actionWidth) + ":" + sql);
}

void LogQueryTime(DatabaseAccess& db) {
    appendLine(db, "DataBase Performance Log.txt",
               "->" + secondsText(db.engine().clock().secondsSinceMidnight() - db.QueryStartTime));
}

}  // namespace torvaline
