// A turn at a lock file opens it (made when missing), takes an exclusive fcntl lock of the
// whole file for the read, the compare and the write, and lets it go again; the holder text
// in the file is what holds the lock between turns. The waits serve window events and let
// time pass between turns, so the program stays responsive and no turn spins.
#include "database/locks/lock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline {

namespace {

// Keeps named locks as small files whose text says who holds them, so separate runs of the program
// can share a resource. Commands check the name, choose the user or the user-terminal form, and
// loop over TakeLockFile with a waiting turn between tries until the lock is held or, in the
// terminal form, the user cancels. Release writes the free text back only when the file still
// names the caller. Locking and unlocking must therefore build the same path and the same holder
// text. WQFASWaiting and the status bar's InfoText show the wait meanwhile.
constexpr CodeList terminalLockEditions = "a4 a1 a2";
constexpr CodeList abandonedLockEditions = "a1";
// The age is measured from the file's last modification and must exceed this: at exactly ten
// minutes the lock still holds.
constexpr int abandonedMinutes = 10;
constexpr int userWaitMillis = 500;      // between the user form's turns
constexpr int terminalWaitMillis = 100;  // between the user-terminal form's turns
constexpr int blinkMillis = 400;
constexpr int releaseAttempts = 5;
const std::string freeHolder = "NO ONE";

// The file opened and locked for one turn; closed (and so unlocked) when it goes.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& file, bool create) {
        fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (fd_ < 0) return;
        // Zeroed start and length mean from the first byte to the end of the file however far it
        // grows, so the lock also covers a new, empty file.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // F_SETLKW sleeps until the other process lets go. A signal may break that sleep with
        // EINTR, which is no failure and is tried again; any other error closes the file and
        // leaves open() false.
        while (::fcntl(fd_, F_SETLKW, &whole) != 0) {
            if (errno == EINTR) continue;
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~LockedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool open() const { return fd_ >= 0; }
    std::optional<std::string> read() const {
        std::string text;
        char buffer[512];
        for (off_t at = 0;;) {
            // Reads at a given offset until 0 bytes come back, so short reads do no harm. An empty
            // file gives an empty text, and only a read error gives nothing.
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) return text;
            text.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }
    bool write(const std::string& text) const {
        // The file is emptied first, so that a shorter holder text leaves no remains of a longer
        // one behind it. Partial writes go on from `done`, and success is reported only after
        // fsync.
        if (::ftruncate(fd_, 0) != 0) return false;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::pwrite(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return ::fsync(fd_) == 0;
    }
    std::optional<std::filesystem::file_time_type> modified() const {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) return std::nullopt;
        const auto since =
            std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
        return std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(since)));
    }

private:
    int fd_ = -1;
};

// Free means an empty file, as a newly made one is, or one starting with "NO ONE" padded to
// UserLockWidth; what follows that width is not compared.
bool isFree(const std::string& text) {
    return text.empty() || Left(text, UserLockWidth) == LockHolderText(freeHolder, UserLockWidth);
}

}  // namespace

// Turns the engine clock's local time into the file system's time type, so it can be compared with
// a modification time. Fractions of a second are dropped.
std::filesystem::file_time_type LockClockNow(Engine& engine) {
    const DateTime t = engine.clock().now();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: the year 2000 is 100 and March is 2. The
    // -1 for tm_isdst below lets mktime work out summer time for that date itself.
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

namespace {

std::string& infoText(Engine& engine) { return engine.commands().status.InfoText; }

std::string userHolder(Engine& engine) { return LockHolderText(engine.session().UserId, UserLockWidth); }
std::string terminalHolder(Engine& engine) {
    const std::string& terminal = engine.sessions().Logon.TerminalId;
    return LockHolderText(engine.session().UserId + "-" + terminal, TerminalLockWidth);
}

// Asked anew at lock and at unlock. The SOFTLOCK marker should not come or go in between: the two
// forms write different holder texts, so the unlock would not recognise its own lock and would
// leave the file held.
bool terminalForm(Engine& engine) {
    return CodeIsOneOf(engine.session().CompanyCode, terminalLockEditions) && !MarkerFileExists(engine, "SOFTLOCK");
}

// One turn of waiting: window events served, the caller's turn hook, time let pass.
void waitTurn(Engine& engine, int millis) {
    engine.ui().serveEvents();
    DatabaseAccess& db = engine.database();
    if (db.lockWaitTurn) db.lockWaitTurn();
    engine.clock().sleepMillis(millis);
}

// The bar's blink: every 400 ms, on the window timers, while this wait's window is up.
void blink(Engine& engine, unsigned run) {
    // The timer fires once and arms itself again from its own callback. It stops when the window
    // is down or BlinkRun has moved on, so a timer left from an earlier wait cannot blink the bar
    // of a new one.
    engine.timers().startOnce("WQFASWaiting", blinkMillis, [&engine, run] {
        LockWaitingWindow& window = engine.database().WQFASWaiting;
        if (!window.Visible || window.BlinkRun != run) return;
        window.BarShown = !window.BarShown;
        blink(engine, run);
    });
}

void showWaitingWindow(LockWaitingWindow& window, const std::string& holder) {
    const std::string text = Trim(holder);
    // The first dash splits user from terminal: "SMITH-T4" gives "User: SMITH" and "Terminal: T4".
    // A holder without a dash, as the user form writes, leaves the terminal empty.
    const int dash = InStr(text, "-");
    window.UserLine = "User: " + Trim(dash > 0 ? Left(text, dash - 1) : text);
    window.TerminalLine = "Terminal: " + (dash > 0 ? Trim(Mid(text, dash + 1)) : std::string());
    window.Visible = true;
    window.BarShown = true;
}

}  // namespace

// Pads or cuts to exactly the width. The padding makes prefix comparison exact: at width 6, "JO
// " does not match a file that starts with "JOHN  ".
std::string LockHolderText(const std::string& id, int width) { return Left(id + Space(width), width); }

// One turn, with no waiting for the holder to finish. When not held, the result carries the
// holder's text, or "Failed" when the file could not be opened, read or written; the waiting loops
// treat both alike and try again.
LockTurn TakeLockFile(const std::filesystem::path& file, const std::string& own,
                      std::optional<int> abandonedAfterMinutes, std::filesystem::file_time_type now) {
    const LockedFile locked(file, true);
    if (!locked.open()) return {false, "Failed"};
    const std::optional<std::string> text = locked.read();
    if (!text) return {false, "Failed"};
    // Taking a lock already held by the same holder succeeds without writing, so the modification
    // time still dates from the first taking and the abandoned age runs on. Nothing counts the
    // takings: one release frees the lock.
    if (Left(*text, static_cast<int>(own.size())) == own) return {true, {}};
    bool abandoned = false;
    if (abandonedAfterMinutes) {
        const auto modified = locked.modified();
        // An unreadable modification time counts as not abandoned, so the lock is left to its
        // holder.
        abandoned = modified && now - *modified > std::chrono::minutes(*abandonedAfterMinutes);
    }
    if (!isFree(*text) && !abandoned) return {false, *text};
    if (!locked.write(own)) return {false, "Failed"};
    return {true, {}};
}

// True means there is nothing left for the caller to release: the file is missing, names somebody
// else, or has just been marked free. False means only that the file could not be checked or
// written, so trying again makes sense.
bool ReleaseLockFile(const std::filesystem::path& file, const std::string& own) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return !error;
    const LockedFile locked(file, false);
    if (!locked.open()) return false;
    const std::optional<std::string> text = locked.read();
    if (!text) return false;
    if (Left(*text, static_cast<int>(own.size())) != own) return true;
    return locked.write(LockHolderText(freeHolder, static_cast<int>(own.size())));
}

// Takes no lock, so it may catch the file between another's emptying and writing; missing,
// unreadable and empty files all give "". Do not call it while a LockedFile on the same file is
// alive: closing any descriptor of a file drops the process's fcntl locks on it.
std::string ReadLockFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

std::optional<std::filesystem::path> DatabaseLockPath(Engine& engine, const std::string& name) {
    if (name.empty()) return std::nullopt;
    // With only letters, digits and "_" allowed, a name cannot bring in a folder separator or a
    // dot: "ORDERS" gives "LOCKORDERS.tmp" under SourcePath. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    return engine.paths().toHostForWriting(engine.session().SourcePath + "LOCK" + name + ".tmp");
}

// Returns only once the lock is held, since this form has no cancel. The abandoned limit applies
// here in every edition, unlike in the terminal form.
void LockDatabase(Engine& engine, const std::filesystem::path& file, const std::string& waitingText) {
    const std::string own = userHolder(engine);
    for (;;) {
        if (TakeLockFile(file, own, abandonedMinutes, LockClockNow(engine)).held) {
            infoText(engine).clear();
            return;
        }
        infoText(engine) = waitingText;
        waitTurn(engine, userWaitMillis);
    }
}

void UnlockDatabase(Engine& engine, const std::filesystem::path& file) {
    const std::string own = userHolder(engine);
    // After a takeover the file names somebody else, and the lock is then no longer ours to free.
    // ReleaseLockFile makes the same check again under the file lock, as the holder may change in
    // between.
    if (Left(ReadLockFile(file), UserLockWidth) != own) return;
    if (ReleaseLockFile(file, own)) infoText(engine).clear();
}

bool LockDatabaseTerminal(Engine& engine, const std::filesystem::path& file) {
    DatabaseAccess& db = engine.database();
    LockWaitingWindow& window = db.WQFASWaiting;
    // Everything in the window is reset, an old cancel request included, except the run number,
    // which goes up by one so that timers of the last wait fall silent.
    const unsigned run = window.BlinkRun + 1;
    window = LockWaitingWindow{};
    window.BlinkRun = run;
    const std::string own = terminalHolder(engine);
    // Only the editions in abandonedLockEditions take over old locks; elsewhere no age is passed,
    // and a lock stays until it is released or its file removed.
    const std::optional<int> abandoned = CodeIsOneOf(engine.session().CompanyCode, abandonedLockEditions)
                                             ? std::optional<int>(abandonedMinutes)
                                             : std::nullopt;
    for (;;) {
        const LockTurn turn = TakeLockFile(file, own, abandoned, LockClockNow(engine));
        if (turn.held) {
            window.Visible = false;
            engine.ui().showToolWindow("WQFASWaiting", false);
            engine.ui().serveEvents();
            db.SetOutcome(false, true);
            return true;
        }
        if (!window.Visible && !window.CancelRequested) {
            showWaitingWindow(window, turn.holder);
            engine.ui().showToolWindow("WQFASWaiting", true);
            blink(engine, run);
        }
        waitTurn(engine, terminalWaitMillis);
        // Checked right after the turn that served the events, so a cancel ends the wait without
        // another try at the file.
        if (window.CancelRequested) break;
    }
    window.Visible = false;
    engine.ui().showToolWindow("WQFASWaiting", false);
    db.SetOutcome(true, false);
    return false;
}

void UnlockDatabaseTerminal(Engine& engine, const std::filesystem::path& file) {
    const std::string own = terminalHolder(engine);
    // Only file failures are repeated, as another holder's lock already counts as done. The pauses
    // add up to about half a second and serve no window events.
    for (int attempt = 0; attempt < releaseAttempts; ++attempt) {
        if (ReleaseLockFile(file, own)) return;
        engine.clock().sleepMillis(terminalWaitMillis);
    }
    engine.messages().ShowMessage("Error", "The lock file " + file.filename().string() + " could not be released.", 48);
}

void LockDatabaseCommand(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::optional<std::filesystem::path> file = DatabaseLockPath(engine, argument);
    if (!file) {
        context.ScriptError("The lock name '" + argument +
                            "' may hold only letters, digits and \"_\"\r\nScript Line: " + context.statement);
        return context.Fail();
    }
    // The terminal form reports through SetOutcome whether the lock was won or cancelled, which is
    // why its return value is not needed. The user form comes back only with the lock and sets no
    // outcome.
    if (terminalForm(engine)) {
        (void)LockDatabaseTerminal(engine, *file);
        return;
    }
    LockDatabase(engine, *file, " Waiting for Database access!");
}

void UnlockDatabaseCommand(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::optional<std::filesystem::path> file = DatabaseLockPath(engine, argument);
    if (!file) {
        return context.ScriptError("The lock name '" + argument +
                                   "' may hold only letters, digits and \"_\"\r\nScript Line: " + context.statement);
    }
    if (terminalForm(engine)) return UnlockDatabaseTerminal(engine, *file);
    UnlockDatabase(engine, *file);
}

// Deletes the file whoever holds it; a bad name or a failed removal passes without a message. The
// next TakeLockFile makes the file again, and its empty text counts as free.
void RemoveDatabaseLock(ScriptContext& context, const std::string& argument) {
    const std::optional<std::filesystem::path> file = DatabaseLockPath(context.engine, argument);
    if (!file) return;
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
}

// Uses the user form whatever terminalForm says. Names from DatabaseLockPath start with "LOCK", so
// none of them can meet "EMAIL_LOCK.tmp".
void LockEmail(Engine& engine) {
    LockDatabase(engine, engine.paths().toHostForWriting(engine.session().SourcePath + "EMAIL_LOCK.tmp"),
                 " Waiting for Email access!");
}

void UnlockEmail(Engine& engine) {
    UnlockDatabase(engine, engine.paths().toHostForWriting(engine.session().SourcePath + "EMAIL_LOCK.tmp"));
}

}  // namespace torvaline
