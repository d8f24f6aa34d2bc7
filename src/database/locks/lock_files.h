// The lock files by which workstations sharing one data folder take turns: "LOCK" + name +
// ".tmp" (LOCK DATABASE, UNLOCK DATABASE, REMOVE DATABASE LOCK) and "EMAIL_LOCK.tmp" (the
// print run's e-mailing). A lock file names its holder, "NO ONE" when free; the user form
// holds `UserId` in 10 characters, the user-terminal form (editions a4, a1, a2 without the
// marker file "SOFTLOCK") `UserId` + "-" + the terminal id in 30. Reading, comparing and
// writing the holder happen under an exclusive lock of the file, so that two stations can
// never both find it free.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class DatabaseAccess;
class Engine;

inline constexpr int UserLockWidth = 10;
inline constexpr int TerminalLockWidth = 30;

// The holder text: `id` padded with blanks or cut to `width`.
std::string LockHolderText(const std::string& id, int width);

// One turn at a lock file under the exclusive file lock: the file is made when missing;
// a free file ("NO ONE    " in its first 10 characters, or empty), or one not changed for
// more than `abandonedAfterMinutes` minutes (when given) before `now`, takes `own`.
// Nothing when the lock is then held by `own`, else the holder's whole text ("Failed" when
// the file cannot be opened or read).
struct LockTurn {
    bool held = false;
    std::string holder;
};
[[nodiscard]] LockTurn TakeLockFile(
    const std::filesystem::path& file, const std::string& own, std::optional<int> abandonedAfterMinutes = std::nullopt,
    std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now());
// Writes the free text of `own`'s width when the file holds `own`; false when the file is
// there but could not be read or written (a missing file is nothing to release: true).
[[nodiscard]] bool ReleaseLockFile(const std::filesystem::path& file, const std::string& own);
// The whole content; "" when the file is missing or cannot be read.
std::string ReadLockFile(const std::filesystem::path& file);

// The waiting window of the user-terminal lock: who holds the lock, a bar that shows and
// hides by turns every 400 ms, and a Cancel button.
struct LockWaitingWindow {
    bool Visible = false;
    std::string Heading = "In use by:";
    std::string UserLine, TerminalLine;
    bool BarShown = false;
    bool CancelRequested = false;
    unsigned BlinkRun = 0;  // the wait whose blink timer runs; a later wait's timer outlives none
    void Cancel() {
        CancelRequested = true;
        Visible = false;
    }
};

// The engine clock's present moment on the file system's clock, for the age of lock files.
std::filesystem::file_time_type LockClockNow(Engine& engine);

// The lock file of a lock name as a host path; nothing for a name that is not letters,
// digits and "_" (it would reach outside the data folder or another file).
[[nodiscard]] std::optional<std::filesystem::path> DatabaseLockPath(Engine& engine, const std::string& name);

void LockDatabaseCommand(ScriptContext& context, const std::string& argument);
void UnlockDatabaseCommand(ScriptContext& context, const std::string& argument);
void RemoveDatabaseLock(ScriptContext& context, const std::string& argument);

// The user form: returns holding the lock, waiting (window events served) while another
// holds it, and taking over a lock untouched for more than ten minutes.
void LockDatabase(Engine& engine, const std::filesystem::path& file, const std::string& waitingText);
void UnlockDatabase(Engine& engine, const std::filesystem::path& file);
// The user-terminal form: true holding the lock, false when the waiting window was cancelled.
[[nodiscard]] bool LockDatabaseTerminal(Engine& engine, const std::filesystem::path& file);
void UnlockDatabaseTerminal(Engine& engine, const std::filesystem::path& file);

// The e-mail lock of the print run.
void LockEmail(Engine& engine);
void UnlockEmail(Engine& engine);

}  // namespace torvaline
