// The atomic replace: a temporary beside the target, written, flushed, renamed over it and
// the folder synced, with stale temporaries swept and test hooks that fail a step.
#include "foundation/system/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

}  // namespace

void SetReplaceStepCheck(ReplaceStepCheck check) { stepCheck = check; }

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* errorText,
                           FileAccess access, FileFlush flush) {
    std::filesystem::path target = file;
    std::error_code ignored;
    if (std::filesystem::is_symlink(file, ignored)) {
        std::error_code error;
        std::filesystem::path linked = std::filesystem::canonical(file, error);
        if (!error) target = std::move(linked);
    }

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
    // A second descriptor keeps the lock on the temporary file until it is renamed, so no
    // other replacement takes it for a stale one in between.
    const int lock = ::dup(fd);
    // The descriptor is closed whatever the steps before did; its failure counts only
    // when they succeeded.
    int closeError = injectedFailure(ReplaceStep::Close);
    if (::close(fd) != 0 && closeError == 0) closeError = errno;
    if (ok && closeError != 0) {
        error = closeError;
        ok = false;
    }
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

}  // namespace torvaline
