// The author's debugging aids of the database layer: the SQL Debugger, shown before each
// statement while "Show SQL commands for each database transaction" is on and after a
// database error, which lets the author change the statement; the Actiondata Viewer, shown
// after each read or search while "Show returned SNAP" is on; and the performance log
// "DataBase Performance Log.txt". Both windows open on the desktop only.
#pragma once

#include <array>
#include <string>

#include "platform/ui.h"

namespace torvaline {

class DatabaseAccess;

// Window `SQLdebug` ("SQL Debugger"): the statement in `Text1`, "Continue" and (with the
// marker file "testing") "Stop"; in edition a9 the frame of the back-office call.
class SqlDebuggerWindow final : public ModalWindow {
public:
    explicit SqlDebuggerWindow(DatabaseAccess& db);
    void closeBox() override { Continue(); }

    // The statement typed over.
    void Text1Change(const std::string& text);
    // With a changed statement, asks whether to use it; closes.
    void Continue();
    // Ends the running script ("Script cancelled due to errors"); closes.
    void Stop();
    // Edition a9: shows parameter 0 to 2, the return text (3) or the error text (4).
    void Check1Click(int index);

    std::string Text1;
    bool Changed = false;
    bool StopVisible = false;
    bool FrameVisible = false;
    int Height = 4230;
    std::string FuncName, Result;
    // RGB colours (0xRRGGBB) in edition a9: the window, frame and check boxes before the
    // call; the result box after it. -1: the system's own.
    int Colour = -1;
    int ResultColour = -1;
    std::array<bool, 5> Check1{};
    bool Closed = false;
    bool Taken = false;  // the changed statement was taken

private:
    DatabaseAccess& db_;
};

// Window `ActiondataViewer`: one field row (1 to 50) of one record (1 to ListRowCount) of
// the record array above, one search row (1 to 15) and column (1 to 6) below.
class ActionDataViewer final : public ModalWindow {
public:
    explicit ActionDataViewer(DatabaseAccess& db);
    void closeBox() override { Closed = true; }
    void VScroll1Change(int row);
    void HScroll1Change(int record);
    void sVScroll1Change(int row);
    void sHScroll1Change(int column);
    void CloseButtonClick() { Closed = true; }

    std::string Caption = "Actiondata Viewer";
    int Row = 1, Record = 1, RecordMax = 1, SearchRow = 1, SearchColumn = 1;
    std::array<std::string, 4> Text1, sText1;
    std::string Text2, Text3, Label5, sText2, sText3, Label6;
    bool Closed = false;

private:
    void fillRecords();
    void fillSearch(int column);
    DatabaseAccess& db_;
};

// The developer trace before a statement runs: with ShowSqlTrace 1 the SQL Debugger (a
// launch line holding "citrixhost" shows a plain box of the statement and `tail`). True when
// the debugger changed the statement.
bool TraceStatement(DatabaseAccess& db, const std::string& tail = "Access");
// Shows the SQL Debugger over SqlText; true when a changed statement was taken.
bool ShowSqlDebugger(DatabaseAccess& db);
// The Actiondata Viewer after a read or search, while ShowSnapTrace is set.
void ShowActionDataViewer(DatabaseAccess& db);
// The viewer shown modally under `caption`, whatever the trace settings (the plug-in call's
// record array going out and coming back).
void ShowActionDataViewerAs(DatabaseAccess& db, const std::string& caption);
// The viewer from the main window's menu: shown without waiting, over the record array as it
// stands (the program's testing mode decides whether the menu offers it).
void OpenActionDataViewer(DatabaseAccess& db);
// The back-office call of edition a9 in the SQL Debugger: `phase` "before" or "after" the
// call, as BackOfficeCall holds it.
void ShowBackOfficeCall(DatabaseAccess& db, const std::string& phase);

// The performance log: whether it is written, the statement's line, its time line.
[[nodiscard]] bool PerformanceLogOn(const DatabaseAccess& db);
void LogQueryStart(DatabaseAccess& db, const std::string& action, const std::string& sql);
void LogQueryTime(DatabaseAccess& db);

}  // namespace torvaline
