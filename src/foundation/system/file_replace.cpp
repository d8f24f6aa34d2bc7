// The atomic replace: a temporary beside the target, written, flushed, renamed over it and
// the folder synced, with stale temporaries swept and test hooks that fail a step.
#include "foundation/system/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace torvaline {

namespace {

ReplaceStepCheck stepCheck = nullptr;

// 0 when the step may go on, else the errno value it fails with.
int injectedFailure(ReplaceStep step) { return stepCheck ? stepCheck(step) : 0; }

// The prefix of the temporary files of `target`: "." and its name and ".".
std::string temporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return false;
    const std::string_view number(name.data() + prefix.size(), name.size() - prefix.size() - 4);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// How often one target's folder is looked through for the temporary files that killed
// replacements of it left, when the replacement is not synced: a file replaced again and
// again (a web session's file, after every request) does not read its folder through each
// time. A synced replacement (a saved interview) always looks.
constexpr auto staleScanInterval = std::chrono::seconds(60);

// Removes the temporary files of `target` that no replacement is writing: a replacement
// holds a lock on its temporary file until it is renamed or removed, and a killed one
// has let go of it. Unless `always`, the first replacement of a target in this process
// looks, and then one a minute.
void removeStaleTemporaries(const std::filesystem::path& target, bool always) {
    if (!always) {
        static std::mutex mutex;
        static std::map<std::string, std::chrono::steady_clock::time_point> lastScans;
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex);
        // Targets not replaced for a while are forgotten, so the list stays short.
        if (lastScans.size() > 4096)
            std::erase_if(lastScans, [&](const auto& scan) { return now - scan.second >= staleScanInterval; });
        const auto [last, first] = lastScans.try_emplace(target.string(), now);
        if (!first && now - last->second < staleScanInterval) return;
        last->second = now;
    }
    const std::string prefix = temporaryPrefix(target);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryOf(name, prefix)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

bool fail(std::string* errorText, const std::string& what, const std::filesystem::path& file, int error) {
    if (errorText) *errorText = what + " " + file.string() + ": " + std::generic_category().message(error);
    return false;
}

// Opens a new file of a unique name in the target's folder, so the rename that follows
// stays on one file system. Made with mode 0666 so the user's umask applies as to any
// new file. -1 with `error` set when none can be made.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, int& error) {
    std::mt19937_64 random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                      (static_cast<long long>(::getpid()) << 32)));
    if (const int injected = injectedFailure(ReplaceStep::Open)) {
        error = injected;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (temporaryPrefix(target) + std::to_string(random() % 1000000000) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);  // marks the file as being written (see removeStaleTemporaries)
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view content, int& error) {
    if (const int injected = injectedFailure(ReplaceStep::Write)) {
        error = injected;
        return false;
    }
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Flushes the folder entry of the renamed file; some file systems cannot, and the file
// itself is safe by then, so failures are ignored.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Runs one system call of a step, or fails it as a test asks: true when it succeeded,
// else false with `error` set.
template <typename Call>
bool runStep(ReplaceStep step, int& error, Call call) {
    if (const int injected = injectedFailure(step)) {
        error = injected;
        return false;
    }
    if (call() == 0) return true;
    error = errno;
    return false;
}

// Closes the descriptor written through and gives a second one that keeps its lock. The
// descriptor is closed whatever the steps before did; its failure counts only when they
// succeeded.
int closeKeepingLock(int fd, bool& ok, int& error) {
    const int lock = ::dup(fd);
    int closeError = injectedFailure(ReplaceStep::Close);
    if (::close(fd) != 0 && closeError == 0) closeError = errno;
    if (ok && closeError != 0) {
        error = closeError;
        ok = false;
    }
    return lock;
}

// The file a replacement writes: the one a symbolic link names, or the file itself.
std::filesystem::path writtenThrough(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_symlink(file, ignored)) {
        std::error_code error;
        std::filesystem::path linked = std::filesystem::canonical(file, error);
        if (!error) return linked;
    }
    return file;
}

std::int64_t nanosOf(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Opens the kept second file of a file (made when missing) and takes the lock that makes
// replacements of the file take turns: it is held on the second file, and taken again when
// the file locked is no longer the second one once the lock is held (another replacement
// exchanged the two meanwhile). `status` is the second file's before it is written; `made`
// tells that it was made now. -1 with `error` set when it cannot be opened.
int openSpare(const std::filesystem::path& spare, struct stat& status, bool& made, int& error) {
    if (const int injected = injectedFailure(ReplaceStep::Open)) {
        error = injected;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = false;
        int fd = ::open(spare.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST) continue;
        }
        if (fd < 0) {
            error = errno;
            return -1;
        }
        struct stat named {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0) {
            error = errno;
            ::close(fd);
            return -1;
        }
        if (!S_ISREG(status.st_mode)) {
            error = EISDIR;
            ::close(fd);
            return -1;
        }
        if (::lstat(spare.c_str(), &named) == 0 && named.st_dev == status.st_dev && named.st_ino == status.st_ino)
            return fd;
        ::close(fd);
    }
    error = EBUSY;
    return -1;
}

// Writes the whole content from the start of the file and cuts what an older, longer
// content left after it.
bool writeFromStart(int fd, std::string_view content, off_t oldSize, int& error) {
    if (const int injected = injectedFailure(ReplaceStep::Write)) {
        error = injected;
        return false;
    }
    off_t at = 0;
    while (static_cast<std::size_t>(at) < content.size()) {
        const ssize_t written = ::pwrite(fd, content.data() + at, content.size() - static_cast<std::size_t>(at), at);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        at += written;
    }
    if (oldSize > at && ::ftruncate(fd, at) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Gives the file written a modification time past the one it had, to the nanosecond: the
// kernel's own comes from a coarse clock, and the same inode comes back every second
// replacement.
bool stampLater(int fd, const struct stat& before, int& error) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t previous = nanosOf(before.st_mtim);
    const std::int64_t stamp = std::max(nanosOf(now), previous + 1);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {stamp / 1000000000, stamp % 1000000000}};
    if (::futimens(fd, times) == 0) return true;
    error = errno;
    return false;
}

}  // namespace

void SetReplaceStepCheck(ReplaceStepCheck check) { stepCheck = check; }

std::filesystem::path SpareFileOf(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".spare");
}

bool ReplaceFileKeepingSpare(const std::filesystem::path& file, std::string_view content, std::string* errorText) {
    const std::filesystem::path target = writtenThrough(file);
    // Temporary files that killed replacements of another kind left are swept as those sweep.
    removeStaleTemporaries(target, false);
    const std::filesystem::path spare = SpareFileOf(target);
    int error = 0;
    struct stat before {};
    bool made = false;
    const int fd = openSpare(spare, before, made, error);
    if (fd < 0) return fail(errorText, "Cannot open the second file of", target, error);
    // Only its owner reads the second file, before a byte is written.
    bool ok = (before.st_mode & 07777) == (S_IRUSR | S_IWUSR) ||
              runStep(ReplaceStep::Chmod, error, [&] { return ::fchmod(fd, S_IRUSR | S_IWUSR); });
    ok = ok && writeFromStart(fd, content, before.st_size, error) && stampLater(fd, before, error);
    // The lock is held until the names are exchanged, so that no other replacement writes
    // into this file once it is the file read.
    const int lock = closeKeepingLock(fd, ok, error);
    // Only a regular file takes the second file's place, and one that others may read (written
    // some other way) not even that: the new content is renamed over it. So is a missing file,
    // or one on a file system that cannot exchange names; the next replacement keeps a new
    // second file then. Whatever else stands in the file's place stays, and the write fails.
    struct stat replaced {};
    const bool exchange = ::lstat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
                          (!made || (replaced.st_mode & 07777) == (S_IRUSR | S_IWUSR));
    ok = ok && runStep(ReplaceStep::Rename, error, [&] {
             if (exchange && ::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
                 return 0;
             if (exchange && errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
             return ::rename(spare.c_str(), target.c_str());
         });
    if (lock >= 0) ::close(lock);
    if (!ok) return fail(errorText, "Cannot write", target, error);
    return true;
}

void RemoveFileAndSpare(const std::filesystem::path& file) {
    const std::filesystem::path spare = SpareFileOf(writtenThrough(file));
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(spare, ignored);
}

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* errorText,
                           FileAccess access, FileFlush flush) {
    const std::filesystem::path target = writtenThrough(file);

    removeStaleTemporaries(target, flush == FileFlush::Synced);
    int error = 0;
    std::filesystem::path temporary;
    const int fd = createTemporary(target, temporary, error);
    if (fd < 0) return fail(errorText, "Cannot make a temporary file beside", target, error);

    // The permissions are set before a byte is written, so an owner-only file is never
    // readable by others, not even half written.
    bool ok = true;
    struct stat old {};
    if (access == FileAccess::OwnerOnly) {
        ok = runStep(ReplaceStep::Chmod, error, [&] { return ::fchmod(fd, S_IRUSR | S_IWUSR); });
    } else if (::stat(target.c_str(), &old) == 0) {
        ok = runStep(ReplaceStep::Chmod, error, [&] { return ::fchmod(fd, old.st_mode & 07777); });
    }
    ok = ok && writeAll(fd, content, error);
    // EINVAL: a file system without fsync; the rename is still the whole change.
    ok = ok && (flush == FileFlush::Unsynced || runStep(ReplaceStep::Fsync, error, [&] {
                    const int result = ::fsync(fd);
                    return result != 0 && errno == EINVAL ? 0 : result;
                }));
    // The lock on the temporary file is held until it is renamed, so no other replacement
    // takes it for a stale one in between.
    const int lock = closeKeepingLock(fd, ok, error);
    ok = ok && runStep(ReplaceStep::Rename, error, [&] { return ::rename(temporary.c_str(), target.c_str()); });
    if (!ok) ::unlink(temporary.c_str());
    if (lock >= 0) ::close(lock);
    if (!ok) return fail(errorText, "Cannot write", target, error);
    if (flush == FileFlush::Synced) syncFolder(target.parent_path());
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& content) {
    content.clear();
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        content.clear();
        return false;
    }
    return true;
}

bool ReadReplacedFile(const std::filesystem::path& file, std::string& content) {
    // A file that changed while it was read is opened again: it may be the second file by then.
    for (int attempt = 0; attempt < 10; ++attempt) {
        content.clear();
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat before {};
        struct stat after {};
        bool failed = ::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode);
        std::size_t at = 0;
        if (!failed) content.resize(static_cast<std::size_t>(before.st_size));
        while (!failed) {
            if (at == content.size()) content.resize(content.size() + 4096);
            const ssize_t got = ::pread(fd, content.data() + at, content.size() - at, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) break;
            failed = got < 0;
            if (got > 0) at += static_cast<std::size_t>(got);
        }
        content.resize(at);
        failed = failed || ::fstat(fd, &after) != 0;
        ::close(fd);
        if (failed) break;
        // The content read is one replacement's when the file did not change while it was read.
        if (after.st_size == before.st_size && nanosOf(after.st_mtim) == nanosOf(before.st_mtim) &&
            static_cast<off_t>(at) == after.st_size)
            return true;
    }
    content.clear();
    return false;
}

}  // namespace torvaline
