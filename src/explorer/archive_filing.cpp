// The explorer's archive buttons (Copy, Move, Delete of the selected interview files between
// the source and destination folders, with the scripts COPYTO and DELETE) and its filing
// buttons (upload and download: each file opened and saved again at the other side, with
// the scripts UPLOAD, DNLOAD and KILLFL). Every path acted on must lie inside the configured
// folders once made canonical.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace fs = std::filesystem;

namespace {

// Copies, moves, deletes and transfers the interview files selected in the explorer's rows, one
// row at a time. Both operations take the path from the row's sixth cell, check it with
// InsideRoots and report failures through messages. ArchiveFiles works on the files directly and
// then tells the scripts about each one through State, whereas FilingTransfer opens each interview
// in the session and saves it at the destination. The transfer steers the session by changing its
// paths and PendingAction, so the order of those assignments matters and the paths are put back
// afterwards.
constexpr int FileNotFound = 53;
constexpr int PathFileAccessError = 75;
constexpr int ShowFileErrorRetry = 1;

// InStrRev gives 0 when there is no backslash, so a bare name comes back whole; a path ending in a
// backslash gives an empty name.
std::string nameOfPath(const std::string& path) { return Mid(path, InStrRev(path, "\\") + 1); }

// The part of a path before its first full stop and the part after it.
std::pair<std::string, std::string> splitName(const std::string& name) {
    // The split is at the first stop, not the last: "A12.B.DAT" gives "A12" and "B.DAT".
    const int dot = InStr(name, ".");
    if (dot == 0) return {name, ""};
    return {Left(name, dot - 1), Mid(name, dot + 1)};
}

}  // namespace

// Compares canonical paths component by component against the configured and current session
// folders. An empty path, or one that cannot be made canonical, counts as outside.
bool FileExplorer::InsideRoots(const std::string& storedPath) {
    Engine& e = engine_;
    if (Trim(storedPath).empty()) return false;
    const auto canonical = [&](const std::string& stored) {
        std::error_code ec;
        // The weak form accepts a path whose last parts do not exist yet, which a copy's target
        // needs. An error yields an empty path that the callers test for.
        fs::path path = fs::weakly_canonical(e.paths().toHost(stored), ec);
        return ec ? fs::path{} : path;
    };
    const fs::path target = canonical(storedPath);
    if (target.empty()) return false;
    const Session& session = e.session();
    const std::string roots[] = {e.company().ReadProductIni("Default Paths", "Server Files"),
                                 e.company().ReadProductIni("Default Paths", "Local Files"), "A:\\", session.SourcePath,
                                 session.ExplorerPath};
    for (const std::string& root : roots) {
        // A folder that is not configured must be skipped, or the added backslash would turn it
        // into a root of its own.
        if (Trim(root).empty()) continue;
        fs::path folder = canonical(Right(root, 1) == "\\" ? root : root + "\\");
        if (folder.empty()) continue;
        // A trailing separator leaves an empty last component, which would never match a component
        // of the target; parent_path removes it.
        if (!folder.has_filename()) folder = folder.parent_path();
        // Whole components are compared, so with the root C:\\DATA the path C:\\DATA\\A.DAT is
        // inside but C:\\DATA2\\A.DAT is not. The folder itself is refused too, since only things
        // below it may be acted on.
        const auto [rootEnd, targetAt] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
        if (rootEnd == folder.end() && target != folder) return true;
    }
    return false;
}

void FileExplorer::ArchiveFiles(const std::string& operation) {
    Engine& e = engine_;
    Session& session = e.session();
    ExplorerControl& info = control("infopan");
    const bool copy = operation == "Copy", move = operation == "Move", remove = operation == "Delete";
    if (!copy && !move && !remove) return;
    e.SetMousePointer(11);
    // Delete is left out of this test because it uses no destination.
    if ((copy || move) && DestinationPathText == SourcePathText) {
        e.SetMousePointer(1);
        e.messages().ShowMessage(copy ? "Copy Error" : "Move Error",
                                 std::string("Source and Destination paths are the same\r\nUnable to ") +
                                     (copy ? "copy files" : "move files"),
                                 48);
        info.caption = std::string(copy ? " Error copying files" : " Error Moving files") +
                       "...Source and Destination paths are the same";
        e.database().DB_Disconnect(1);
        return;
    }
    // During Delete there is no target: ARC_PATH is empty, never the last copy's.
    if (remove) State.ArchiveFolder.clear();
    // Puts the session's database path back after each script, so that a change made by one script
    // does not reach the next script or the next row.
    const auto runKeepingDatabase = [&](const char* script) {
        const std::string kept = session.DatabasePath;
        e.scripts().RunScript(script, "");
        session.DatabasePath = kept;
    };
    bool stopped = false;
    for (int r = 0; r < Rows.count && !stopped; ++r) {
        if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
        const std::string source = Trim(Rows.cells[5][static_cast<std::size_t>(r)]);
        const std::string name = nameOfPath(source);
        // Nothing adds a separator here, so DestinationPathText has to end in one.
        const std::string target = DestinationPathText + name;
        if (source.empty() || name.empty()) {
            e.messages().ShowMessage("File Explorer - Archive",
                                     "The row " + Trim(Rows.cells[0][static_cast<std::size_t>(r)]) + " names no file",
                                     48);
            continue;
        }
        // A path outside the folders ends the whole batch, unlike a row without a name, which is
        // only skipped. Rows handled before it stay done.
        if (!InsideRoots(source) || (!remove && !InsideRoots(target))) {
            e.messages().ShowMessage("File Explorer - Archive",
                                     "The file " + (InsideRoots(source) ? target : source) +
                                         " lies outside the configured folders\r\nNothing has been " +
                                         (copy   ? "copied"
                                          : move ? "moved"
                                                 : "deleted"),
                                     48);
            break;
        }
        info.caption = std::string(copy ? " Copying file " : move ? " Moving file " : " Deleting file ") + source;
        const fs::path from = e.paths().toHost(source);
        const fs::path to = remove ? fs::path{} : e.paths().toHostForWriting(target);
        // Repeats for the same file as long as the user answers retry. Each round starts again
        // from the existence test, so a move whose source could not be removed copies the file
        // once more before trying again.
        for (;;) {
            std::error_code ec;
            int code = 0;
            if (!fs::is_regular_file(from, ec)) {
                code = FileNotFound;
            } else if (!remove) {
                fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
                // A moved file leaves its source only once the copy is whole.
                if (ec || !fs::is_regular_file(to, ec) || fs::file_size(to, ec) != fs::file_size(from, ec))
                    code = PathFileAccessError;
            }
            // Runs only when the steps before it succeeded. remove also returns false when there
            // was nothing to remove, which is treated as an error as well.
            if (code == 0 && (move || remove) && !fs::remove(from, ec)) code = PathFileAccessError;
            if (code == 0) break;
            e.SetMousePointer(1);
            // Any answer other than retry stops the batch, not just this file, and the scripts are
            // not run for it.
            if (ShowFileError(e, code) != ShowFileErrorRetry) {
                stopped = true;
                break;
            }
        }
        if (stopped) break;
        const auto [file, extension] = splitName(name);
        State.ArchiveName = file;
        State.ArchiveExtension = extension;
        // Despite the field's name this is the full target path with the file name, not just the
        // folder.
        if (!remove) State.ArchiveFolder = target;
        // The scripts run only after the file operation has succeeded. A move runs both, COPYTO
        // before DELETE.
        if (copy || move) runKeepingDatabase("COPYTO");
        if (move || remove) runKeepingDatabase("DELETE");
    }
    e.SetMousePointer(1);
    if (copy) info.caption = " Copy complete";
    if (move) info.caption = " Move complete";
    // Moved and deleted files must leave the list; a copy does not change the source side, so the
    // list is kept.
    if (move || remove) researchList();
    e.database().DB_Disconnect(1);
}

// Any direction other than "upload" is handled as a download.
void FileExplorer::FilingTransfer(const std::string& direction) {
    Engine& e = engine_;
    Session& session = e.session();
    ExplorerControl& info = control("infopan");
    const bool upload = direction == "upload";
    e.SetMousePointer(11);
    if (e.sessions().QuestionnaireOpen) CloseQuestionnaireView(e);
    CloseDocumentView(e);
    // These copies are the fixed reference for the whole run, because the loop repoints the
    // session's source and database paths for every file.
    const std::string keptSource = SourcePathText, keptDatabase = session.DatabasePath;
    const std::string keptDestination = DestinationPathText, keptDestinationDatabase = DestinationDatabasePath;
    if (keptDestination == keptSource) {
        e.SetMousePointer(1);
        e.messages().ShowMessage("Copy Error", "Source and Destination paths are the same\r\nUnable to copy files", 48);
        info.caption = " Error copying files...Source and Destination paths are the same";
        return;
    }
    const bool sourceServer = control("S_Server").pressed, destinationServer = control("D_Server").pressed;
    // The error code is dropped on purpose of the call's form: a copy that is already gone does
    // not interrupt the transfer.
    const auto removeCopy = [&](const std::string& folder, const std::string& name) {
        std::error_code ec;
        fs::remove(e.paths().toHost(folder + name), ec);
    };
    for (int r = 0; r < Rows.count; ++r) {
        if (Rows.selected[static_cast<std::size_t>(r)] != 1) continue;
        const std::string path = Trim(Rows.cells[5][static_cast<std::size_t>(r)]);
        const std::string name = nameOfPath(path);
        if (path.empty() || !InsideRoots(path) || !InsideRoots(keptDestination + name)) {
            e.messages().ShowMessage(
                "File Explorer - Filing",
                path.empty() ? "The row names no file"
                             : "The file " + path + " or its destination lies outside the configured folders",
                48);
            // A refused row is deselected and the loop goes on, so one bad row does not hold up
            // the others.
            Rows.selected[static_cast<std::size_t>(r)] = 0;
            continue;
        }
        info.caption = " Reading file ...";
        // PendingAction carries the outcome back from opening. It is cleared first so that an old
        // "Cancel" cannot end the run.
        session.PendingAction.clear();
        OpenSelectedFile();
        if (session.PendingAction == "Cancel") break;
        session.PendingAction = "read and finish";
        OpenQuestionnaire(e);
        const std::string first = Trim(Rows.cells[0][static_cast<std::size_t>(r)]);
        // Keeps the text before the first blank, so "1234 SMITH" gives "1234"; a cell without a
        // blank is used whole.
        State.ExplorerKeyColumn = InStr(first, " ") > 0 ? Left(first, InStr(first, " ") - 1) : first;
        info.caption = " Writing file ...";
        const std::string fileName = session.CurrentFileName;
        session.PendingAction = "DeviceSave";
        // The save goes by the session's paths, so they are pointed at the destination beforehand.
        // An upload keeps the current database path at this step.
        session.SourcePath = keptDestination;
        if (!upload) session.DatabasePath = keptDestinationDatabase;
        SetSaveEnabled(e, true);
        SaveQuestionnaire(e);
        std::error_code ec;
        // Two signs are needed: the save has left PendingAction empty, and the file really exists
        // at the destination. The scripts and removals below rely on this.
        const bool saved =
            session.PendingAction.empty() && fs::is_regular_file(e.paths().toHost(keptDestination + fileName), ec);
        if (!saved) {
            // Nothing is deleted after a failed save: both copies stay as they were.
            e.SetMousePointer(1);
            ShowFileError(e, PathFileAccessError);
            break;
        }
        if (sourceServer) {
            // The script runs with the database path of the side whose server button is pressed,
            // the source here and the destination in the next block. The blocks are independent,
            // so with both pressed it runs twice and with neither not at all.
            session.DatabasePath = keptDatabase;
            if (upload) removeCopy(keptDestination, fileName);
            e.scripts().RunScript(upload ? "UPLOAD" : "DNLOAD", "");
        }
        if (destinationServer) {
            session.DatabasePath = keptDestinationDatabase;
            if (upload) removeCopy(keptSource, fileName);
            e.scripts().RunScript(upload ? "UPLOAD" : "DNLOAD", "");
        }
        if (upload) {
            // The block above may have left the destination's database path set, so the source's
            // is restored before KILLFL runs.
            session.DatabasePath = keptDatabase;
            e.scripts().RunScript("KILLFL", "");
        }
        // Deselected only once every step for the row is through; a failed save leaves its row
        // selected.
        Rows.selected[static_cast<std::size_t>(r)] = 0;
        session.SourcePath = keptSource;
        session.DatabasePath = keptDatabase;
    }
    // Repeated after the loop because a break skips the restoring lines at the end of the loop
    // body.
    session.SourcePath = keptSource;
    session.DatabasePath = keptDatabase;
    DestinationDatabasePath = keptDestinationDatabase;
    session.ExplorerPath = keptDestination;
    // Has to be set before NewQuestionnaire, which is called with the session in this state to end
    // the last transferred interview.
    session.PendingAction = "ClearData";
    NewQuestionnaire(e, 0);
    info.caption.clear();
    e.SetMousePointer(1);
    SearchButtonClick();
}

}  // namespace torvaline
