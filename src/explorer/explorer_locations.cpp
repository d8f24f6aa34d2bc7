// The explorer's two locations: the source, whose files are listed and opened (and which is
// the session's data location), and the destination of copies, moves and transfers. Each
// is the server, the local or the removable folder (drive A), or a folder typed or browsed.
#include <filesystem>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"

namespace torvaline {

namespace {

constexpr const char* RemovableRoot = "A:\\";
// Message box style: 4 gives the Yes and No buttons and 32 the question icon; an answer of 6 is
// Yes.
constexpr int YesNoQuestion = 4 + 32;
constexpr int Yes = 6;
// Editions besides the second group whose chosen source folder is the database's folder too.
constexpr CodeList sourceDatabaseEditions = "e2 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6";

// An empty path stays empty, so a missing setting can still be told from a folder; a trailing
// forward slash counts as an ending too.
std::string withBackslash(std::string path) {
    if (!path.empty() && Right(path, 1) != "\\" && Right(path, 1) != "/") path += "\\";
    return path;
}

// Mid counts from 1, so "S_Local" and "D_Local" both give "Local".
std::string buttonLocation(const std::string& name) { return Mid(name, 3); }

}  // namespace

// Empties the list without searching again. The row arrays are sized as in Load, one entry more
// than the larger of the row limit and CanvasRows, so they cover at least the whole canvas
// whatever the limit.
void FileExplorer::clearRowsForLocation() {
    const int limit = std::max(engine_.database().action.DbRowLimit, CanvasRows);
    for (auto& cells : Rows.cells) cells.assign(static_cast<std::size_t>(limit + 1), std::string{});
    Rows.selected.assign(static_cast<std::size_t>(limit + 1), 0);
    Rows.count = 0;
    control("flistlab").visible = false;
    control("infopan").caption.clear();
    for (int s = 0; s < 5; ++s) {
        surface(s).Cls();
        surface(s).SetForeColor(ColourBlack);
    }
    // These act on chosen rows, and none is chosen once the rows are gone.
    for (const char* name : {"OpenButton", "DownloadButton", "UploadButton"}) control(name).enabled = false;
}

// Moves one side to "Server", "Local" or "Disk". The folders are checked before any path changes,
// so a refusal only puts the pressed buttons back and returns false. On success the paths change
// first, then the other side if it stood at the same location, then the stored default device and
// the buttons, and last the list is emptied.
bool FileExplorer::SetExplorerLocation(const std::string& side, const std::string& location) {
    Engine& e = engine_;
    Session& session = e.session();
    const bool source = side == "Source";
    const std::string mine = source ? "S_" : "D_";
    const std::string theirs = source ? "D_" : "S_";
    bool& suppress = e.commands().SuppressUiEvents;
    const auto press = [&](const std::string& prefix, const std::string& where) {
        // The earlier value comes back rather than plain false, so a caller that already holds
        // events off keeps them off. LocationButtonClick ignores clicks while the flag is set.
        const bool kept = suppress;
        suppress = true;
        for (const char* l : {"Server", "Local", "Disk"}) control(prefix + l).pressed = where == l;
        suppress = kept;
    };
    const auto pressedOn = [&](const std::string& prefix) -> std::string {
        for (const char* l : {"Server", "Local", "Disk"})
            if (control(prefix + l).pressed) return l;
        return {};
    };
    std::string& last = source ? LastSourceButton : LastDestinationButton;
    // Load clears the last button names, so until the first change here the pressed buttons tell
    // the location in effect.
    const std::string inEffect = last.empty() ? pressedOn(mine) : buttonLocation(last);
    // Read before anything is pressed, because the clash test below needs the other side's
    // location as it was.
    const std::string otherBefore = pressedOn(theirs);
    const auto refuse = [&] {
        press(mine, inEffect);
        return false;
    };
    // A location's two folders, or nothing when either cannot be entered; the removable
    // folder asks again while it is not there.
    const auto folders = [&](const std::string& where, std::string& files, std::string& database) {
        if (where == "Disk") {
            files = database = RemovableRoot;
            // Ends when the folder is there, or with a refusal on an answer other than Yes.
            while (IsFolderMissing(e, files)) {
                e.messages().ShowMessage("Path Error", "Path " + files + " not found\r\nTry again?", YesNoQuestion);
                if (e.messages().MessageResult != Yes) return false;
            }
            return true;
        }
        // "Local" reads the keys "Local Files" and "Local Database"; a key left empty refuses the
        // location.
        files = withBackslash(e.company().ReadProductIni("Default Paths", where + " Files"));
        database = withBackslash(e.company().ReadProductIni("Default Paths", where + " Database"));
        return !files.empty() && !database.empty() && !IsFolderMissing(e, files) && !IsFolderMissing(e, database);
    };
    // TESTDB takes no path, so the database to test is lent to the session while it runs. The
    // session's own database belongs to the source side and must come back afterwards.
    const auto testDatabase = [&](const std::string& database) {
        const std::string kept = session.DatabasePath;
        session.DatabasePath = database;
        e.scripts().RunScript("TESTDB", "");
        session.DatabasePath = kept;
    };
    // Unlike a destination, the source's database stays in the session, so TESTDB runs on it
    // directly.
    const auto takeSource = [&](const std::string& files, const std::string& database) {
        session.SourcePath = files;
        session.DatabasePath = database;
        SourcePathText = files;
        control("SourcePath").text = files;
        e.scripts().RunScript("TESTDB", "");
    };
    const auto takeDestination = [&](const std::string& files, const std::string& database) {
        session.ExplorerPath = files;
        DestinationDatabasePath = database;
        DestinationPathText = files;
        control("DestinationPath").text = files;
        testDatabase(database);
    };
    std::string files, database;
    if (!folders(location, files, database)) return refuse();
    if (source)
        takeSource(files, database);
    else
        takeDestination(files, database);
    // The other side leaves the location just taken.
    if (otherBefore == location) {
        // With the source on Server and the destination on Local, choosing Local for the source
        // sends the destination to Server. A clash on Local or Disk moves the other side to
        // Server, a clash on Server moves it to Local.
        const std::string moved = location == "Server" ? "Local" : "Server";
        std::string otherFiles, otherDatabase;
        if (folders(moved, otherFiles, otherDatabase)) {
            press(theirs, moved);
            (source ? LastDestinationButton : LastSourceButton) = theirs + moved;
            if (source)
                takeDestination(otherFiles, otherDatabase);
            else
                takeSource(otherFiles, otherDatabase);
        }
    }
    if (!(source && location == "Disk")) {
        // The stored device names the source's side, and layoutDevices pairs Server with Local. A
        // destination of Local is therefore stored as "Server", and a destination of Server as
        // "Local".
        const bool server = source ? location == "Server" : location == "Local";
        const std::string device = location == "Disk" ? "Diskette" : server ? "Server" : "Local";
        // The file is named by the first two characters of the company code: "a1" gives
        // "a1prod.ini". A failed write is only reported; the new location stands.
        IniFile ini(e.paths().toHost(Left(session.CompanyCode, 2) + "prod.ini"));
        if (!ini.write("Default Paths", "Default Device", device))
            e.messages().ShowMessage("File Explorer", "The default device could not be written to the settings", 48);
    }
    DefaultDevice = location == "Disk" ? "Diskette" : location;
    last = mine + location;
    press(mine, location);
    clearRowsForLocation();
    return true;
}

void FileExplorer::LocationButtonClick(const std::string& name) {
    // The length test protects the first letter and the location read from the third character on.
    if (engine_.commands().SuppressUiEvents || name.size() < 3) return;
    (void)SetExplorerLocation(name[0] == 'S' ? "Source" : "Destination", buttonLocation(name));
}

// Runs the search afresh and shows its first page, unsorted. With a PageSize of 50 and 37 rows
// found the page runs from 1 to 37; with none found its last record is 0.
void FileExplorer::researchList() {
    Engine& e = engine_;
    e.database().ClearActionData();
    e.scripts().RunScript("SEARCH", "");
    PageFirstRecord = 1;
    PageLastRecord = std::min(PageSize, e.database().records.ListRowCount);
    LoadRecordList();
    ListSorted = 0;
    display_files();
}

// The folder chooser for one side: the session value it edits holds the side's path text
// while it shows and comes back afterwards. Empty when the chooser was cancelled.
std::string FileExplorer::browseFolder(const std::string& kind, std::string& value, const std::string& text) {
    Session& session = engine_.session();
    const std::string kept = value;
    session.PendingAction = "explorer";
    value = text;
    ShowDrivePathWindow(engine_, kind);
    const bool cancelled = session.PendingAction == "Cancel";
    // Copied before the next line restores the session value, since value refers to that same
    // field.
    const std::string chosen = cancelled ? std::string{} : value;
    value = kept;
    session.PendingAction.clear();
    return chosen;
}

void FileExplorer::SourceBrowseClick() {
    Session& session = engine_.session();
    const std::string chosen = browseFolder("source", session.SourcePath, SourcePathText);
    if (chosen.empty()) return;
    SourcePathText = chosen;
    control("SourcePath").text = chosen;
    // In these editions the database follows the chosen folder in every mode, the archiver
    // included.
    if (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, sourceDatabaseEditions))
        session.DatabasePath = chosen;
    // The archiver lists another folder without moving the session's data folder.
    if (ExplorerMode != "Archive") session.SourcePath = chosen;
    researchList();
}

// browseFolder has already put session.ExplorerPath back, so the choice is kept only in the
// explorer's own text and box.
void FileExplorer::DestinationBrowseClick() {
    const std::string chosen = browseFolder("destination", engine_.session().ExplorerPath, DestinationPathText);
    if (chosen.empty()) return;
    DestinationPathText = chosen;
    control("DestinationPath").text = chosen;
}

void FileExplorer::SourcePathLeave() {
    ExplorerControl& box = control("SourcePath");
    // Completed before the comparison, so retyping the same folder without its last backslash
    // starts no new search.
    box.text = withBackslash(Trim(box.text));
    if (box.text == SourcePathText) return;
    if (IsFolderMissing(engine_, box.text)) {
        // Error 76 is "Path not found". The box keeps what was typed while SourcePathText keeps
        // the last good folder, so leaving the box again repeats the check.
        ShowFileError(engine_, 76);
        return;
    }
    SourcePathText = box.text;
    researchList();
}

// The destination is not listed, so no search follows, and the folder is checked at each leave
// even when the text is unchanged.
void FileExplorer::DestinationPathLeave() {
    ExplorerControl& box = control("DestinationPath");
    box.text = withBackslash(Trim(box.text));
    if (IsFolderMissing(engine_, box.text)) {
        ShowFileError(engine_, 76);
        return;
    }
    DestinationPathText = box.text;
}

}  // namespace torvaline
