// Stored Windows paths mapped to the host: the start (drive, share or working folder) found,
// "." and ".." resolved, and each component looked up without regard to case.
#include "foundation/config/path_mapper.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/text/text.h"

namespace torvaline {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char driveKey(char drive) { return UCase(std::string_view(&drive, 1))[0]; }

// Where a stored path starts from and what follows that start.
struct PathStart {
    std::filesystem::path base;
    std::string_view rest;
    // Components next to the base that ".." cannot climb out of (a share's server and
    // share names).
    std::size_t fixedComponents = 0;
};

// The components after the start, with "." dropped and ".." taken back, never past the
// fixed ones. Empty components (doubled separators) are dropped as Windows does.
std::vector<std::string_view> resolvedComponents(std::string_view rest, std::size_t fixed) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= rest.size()) {
        std::size_t end = at;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        const std::string_view part = rest.substr(at, end - at);
        if (part == "..") {
            if (parts.size() > fixed) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    return parts;
}

}  // namespace

// A mapped path: the host path, whether it exists as the stored path gave it, and the
// folders whose entries decided it.
struct PathMapper::Mapped {
    std::filesystem::path host;
    bool exists = false;
    std::vector<std::filesystem::path> folders;
};

namespace {

// File systems whose changes made by other machines the kernel does not report.
bool isNetworkFileSystem(const std::filesystem::path& folder) {
    struct statfs system {};
    if (::statfs(folder.c_str(), &system) != 0) return true;
    switch (static_cast<std::uint32_t>(system.f_type)) {
        case 0x6969U:      // NFS
        case 0x517BU:      // SMB
        case 0xFF534D42U:  // CIFS
        case 0xFE534D42U:  // SMB2
        case 0x65735546U:  // FUSE
        case 0x01021997U:  // 9P
        case 0x00C36400U:  // Ceph
        case 0x5346414FU:  // AFS
            return true;
        default: return false;
    }
}

constexpr std::uint32_t watchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::size_t keptPathLimit = 512;
// Keys listed by the parts of their paths, stale ones among them, before the lists start anew.
constexpr std::size_t indexedKeyLimit = 8 * keptPathLimit;
constexpr std::size_t watchedFolderLimit = 128;

}  // namespace

// The kept mapped paths and the inotify watches of their folders. Without inotify nothing
// is kept and every path is mapped afresh.
//
// Watches are not free: a process that ends holding any waits for the kernel to release
// them, some milliseconds, more than a short run spends mapping its paths. So paths are
// mapped afresh until that has taken as long as the allowance, and only then kept: a run
// that maps few paths never watches a folder, one that maps many pays the allowance once.
class PathMapper::Cache {
public:
    explicit Cache(std::chrono::nanoseconds allowance) : allowance_(allowance) {
        if (allowance_ <= std::chrono::nanoseconds::zero()) start();
    }
    ~Cache() {
        if (fd_ >= 0) ::close(fd_);
    }
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    // Paths are kept from now on; false while they are mapped afresh (or inotify failed).
    bool keeping() {
        std::lock_guard lock(mutex_);
        return fd_ >= 0;
    }
    // A path mapped afresh in `took`: once the allowance is spent, paths are kept.
    void mappedAfresh(std::chrono::nanoseconds took) {
        std::lock_guard lock(mutex_);
        if (started_) return;
        spent_ += took;
        if (spent_ >= allowance_) start();
    }

    // The kept path, after the reported changes are taken in; `changes` is their count then.
    std::optional<Mapped> find(std::string_view key, std::uint64_t& changes) {
        std::lock_guard lock(mutex_);
        takeChanges();
        changes = changes_;
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        return Mapped{found->second.host, found->second.exists, {}};
    }
    std::uint64_t changes() {
        std::lock_guard lock(mutex_);
        takeChanges();
        return changes_;
    }
    // Watches the folders; false when one cannot be watched. `made` tells that a watch was
    // new, so that a change before it went unreported.
    bool watch(const std::vector<std::filesystem::path>& folders, bool& made) {
        std::lock_guard lock(mutex_);
        made = false;
        for (const std::filesystem::path& folder : folders) {
            if (watchByFolder_.contains(folder.native())) continue;
            if (watchByFolder_.size() >= watchedFolderLimit || isNetworkFileSystem(folder)) return false;
            const int wd = ::inotify_add_watch(fd_, folder.c_str(), watchedChanges);
            if (wd < 0) return false;
            watchByFolder_[folder.native()] = wd;
            folderByWatch_[wd] = folder.native();
            made = true;
        }
        return true;
    }
    // Keeps the mapped path unless a change was reported since `changes`.
    void keep(std::string_view key, const Mapped& mapped, std::uint64_t changes) {
        std::lock_guard lock(mutex_);
        takeChanges();
        if (changes != changes_) return;
        std::vector<int> watches;
        for (const std::filesystem::path& folder : mapped.folders) {
            const auto found = watchByFolder_.find(folder.native());
            if (found == watchByFolder_.end()) return;
            watches.push_back(found->second);
        }
        if (entries_.size() >= keptPathLimit || indexed_ >= indexedKeyLimit) clearEntries();
        for (std::size_t k = 0; k < watches.size(); ++k) {
            const std::string& folder = mapped.folders[k].native();
            if (folder == mapped.host.native()) continue;  // what a folder holds does not move it
            const auto part = partAfter(mapped.host.native(), folder);
            // A path that does not run through the folder by name goes with any change in it.
            if (byPart_[part ? partKey(watches[k], *part) : anyPartKey(watches[k])].emplace(key).second) ++indexed_;
        }
        entries_.insert_or_assign(std::string(key), Entry{mapped.host, mapped.exists, std::move(watches)});
    }
    void clear() {
        std::lock_guard lock(mutex_);
        clearEntries();
    }

private:
    struct Entry {
        std::filesystem::path host;
        bool exists;
        std::vector<int> watches;
    };
    // The part of `host` that follows `folder`, when `host` lies inside it.
    static std::optional<std::string_view> partAfter(std::string_view host, std::string_view folder) {
        if (!host.starts_with(folder)) return std::nullopt;
        std::string_view rest = host.substr(folder.size());
        if (!rest.starts_with('/')) return std::nullopt;
        rest.remove_prefix(1);
        const std::string_view part = rest.substr(0, rest.find('/'));
        if (part.empty()) return std::nullopt;
        return part;
    }
    // Names are matched without case: a change of a name concerns the kept paths through the
    // folder whose next part is that name in any case.
    static std::string partKey(int wd, std::string_view part) { return std::to_string(wd) + "/" + UCase(part); }
    static std::string anyPartKey(int wd) { return std::to_string(wd) + "//"; }
    void clearEntries() {
        entries_.clear();
        byPart_.clear();
        indexed_ = 0;
    }
    // Drops the listed kept paths that watch `wd`; a file made under the very name a kept
    // path found existing (`made`) leaves that path as it is: the exact name is taken first.
    void forgetListed(int wd, const std::string& listKey, std::string_view made) {
        const auto listed = byPart_.find(listKey);
        if (listed == byPart_.end()) return;
        const auto folder = folderByWatch_.find(wd);
        std::unordered_set<std::string> still;
        for (const std::string& key : listed->second) {
            const auto found = entries_.find(key);
            if (found == entries_.end()) continue;
            const Entry& entry = found->second;
            if (std::find(entry.watches.begin(), entry.watches.end(), wd) == entry.watches.end()) continue;
            if (!made.empty() && entry.exists && folder != folderByWatch_.end() &&
                entry.host.native() == folder->second + "/" + std::string(made)) {
                still.insert(key);
                continue;
            }
            entries_.erase(found);
        }
        indexed_ -= std::min(indexed_, listed->second.size() - still.size());
        if (still.empty())
            byPart_.erase(listed);
        else
            listed->second = std::move(still);
    }
    // Drops the kept paths through the watched folder; with a name, only those whose next
    // part after the folder is that name in any case (a file of another name made or removed
    // beside them changes none of them: each part of a path is matched whole, on its own).
    void forget(int wd, std::string_view name = {}, bool made = false) {
        const auto watching = [wd](const Entry& entry) {
            return std::find(entry.watches.begin(), entry.watches.end(), wd) != entry.watches.end();
        };
        if (name.empty()) {
            std::erase_if(entries_, [&](const auto& entry) { return watching(entry.second); });
            return;
        }
        forgetListed(wd, partKey(wd, name), made ? name : std::string_view());
        forgetListed(wd, anyPartKey(wd), {});
    }
    void unwatch(int wd, bool removed) {
        forget(wd);
        const auto folder = folderByWatch_.find(wd);
        if (folder == folderByWatch_.end()) return;
        if (!removed) ::inotify_rm_watch(fd_, wd);
        watchByFolder_.erase(folder->second);
        folderByWatch_.erase(folder);
    }
    // Drops the kept paths that a reported change concerns. A folder made, removed or
    // renamed inside a watched one loses its own watch too: its path may name another
    // folder now.
    void takeChanges() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) return;
            ++changes_;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    clearEntries();
                    for (const auto& [wd, folder] : folderByWatch_) ::inotify_rm_watch(fd_, wd);
                    watchByFolder_.clear();
                    folderByWatch_.clear();
                    continue;
                }
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    unwatch(event->wd, (event->mask & IN_IGNORED) != 0);
                    continue;
                }
                forget(event->wd, event->len == 0 ? std::string_view() : std::string_view(event->name),
                       (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0 && (event->mask & IN_ISDIR) == 0);
                const auto folder = folderByWatch_.find(event->wd);
                if (folder == folderByWatch_.end() || event->len == 0) continue;
                const std::string child = (std::filesystem::path(folder->second) / event->name).native();
                if (const auto inner = watchByFolder_.find(child); inner != watchByFolder_.end())
                    unwatch(inner->second, false);
            }
        }
    }
    // Opens the inotify instance, once; the caller holds the mutex or is the constructor.
    void start() {
        started_ = true;
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    std::chrono::nanoseconds allowance_;
    std::chrono::nanoseconds spent_{0};
    bool started_ = false;
    int fd_ = -1;
    std::mutex mutex_;
    std::uint64_t changes_ = 0;
    std::map<std::string, Entry, std::less<>> entries_;
    // The keys of the kept paths by watched folder and the next part after it.
    std::unordered_map<std::string, std::unordered_set<std::string>> byPart_;
    std::size_t indexed_ = 0;
    std::map<std::string, int> watchByFolder_;
    std::map<int, std::string> folderByWatch_;
};

PathMapper::PathMapper(std::filesystem::path homeFolder, std::chrono::nanoseconds freshMappingAllowance)
    : home_(std::move(homeFolder)),
      networkRoot_(home_ / "network"),
      cache_(std::make_unique<Cache>(freshMappingAllowance)) {}

PathMapper::~PathMapper() = default;

void PathMapper::setDriveFolder(char drive, std::filesystem::path folder) {
    drives_[driveKey(drive)] = std::move(folder);
    cache_->clear();
}

std::filesystem::path PathMapper::driveFolder(char drive) const {
    const char key = driveKey(drive);
    if (const auto found = drives_.find(key); found != drives_.end()) return found->second;
    if (key == 'C') return home_;
    return home_ / (std::string("drive-") + key);
}

void PathMapper::setCurrentDrive(char drive) {
    if (isDriveLetter(drive)) currentDrive_ = driveKey(drive);
    cache_->clear();
}

void PathMapper::setNetworkRoot(std::filesystem::path folder) {
    networkRoot_ = std::move(folder);
    cache_->clear();
}

PathMapper::Mapped PathMapper::map(std::string_view windowsPath) const {
    const std::string_view p = windowsPath;
    PathStart start;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        start = {networkRoot_, p.substr(2), 2};
    } else if (!p.empty() && p[0] == '/') {
        start = {"/", p.substr(1)};
    } else if (p.size() >= 2 && isDriveLetter(p[0]) && p[1] == ':') {
        start = {driveFolder(p[0]), p.substr(2)};
    } else if (!p.empty() && p[0] == '\\') {
        start = {driveFolder(currentDrive_), p.substr(1)};
    } else {
        start = {home_, p};
    }

    const std::vector<std::string_view> parts = resolvedComponents(start.rest, start.fixedComponents);
    const bool folder = !start.rest.empty() && isSeparator(start.rest.back());
    Mapped mapped;
    // A path that exists as given is its own host path: every component is then found by
    // its exact name, which the lookup below prefers. One stat instead of two a component.
    // The folders above it decide that it stays so.
    std::filesystem::path literal = start.base;
    for (const std::string_view part : parts) {
        mapped.folders.push_back(literal);
        literal /= std::string(part);
    }
    if (struct stat status{}; ::stat(literal.c_str(), &status) == 0) {
        if (folder) literal /= "";
        mapped.host = std::move(literal);
        mapped.exists = true;
        return mapped;
    }

    mapped.folders.clear();
    std::filesystem::path host = start.base;
    bool folderExists = true;  // while it does, the next component is looked up by case
    for (const std::string_view part : parts) {
        if (folderExists) {
            mapped.folders.push_back(host);
            host = FindEntryNoCase(host, part);
            std::error_code error;
            folderExists = std::filesystem::is_directory(host, error);
        } else {
            host /= std::string(part);
        }
    }
    if (folder) host /= "";
    mapped.host = std::move(host);
    return mapped;
}

// A kept mapping when there is one; otherwise the path is mapped and kept. A folder watched
// only after it was looked into may have changed unreported in between: the path is then
// mapped once more, under the watch, before it is kept.
PathMapper::Mapped PathMapper::mapKept(std::string_view windowsPath) const {
    if (!cache_->keeping()) {
        const auto started = std::chrono::steady_clock::now();
        Mapped mapped = map(windowsPath);
        cache_->mappedAfresh(std::chrono::steady_clock::now() - started);
        return mapped;
    }
    std::uint64_t changes = 0;
    if (auto kept = cache_->find(windowsPath, changes)) return std::move(*kept);
    Mapped mapped = map(windowsPath);
    bool made = false;
    if (!cache_->watch(mapped.folders, made)) return mapped;
    if (made) {
        changes = cache_->changes();
        mapped = map(windowsPath);
        if (!cache_->watch(mapped.folders, made) || made) return mapped;
    }
    cache_->keep(windowsPath, mapped, changes);
    return mapped;
}

std::filesystem::path PathMapper::toHost(std::string_view windowsPath) const { return mapKept(windowsPath).host; }

std::filesystem::path PathMapper::toHostForWriting(std::string_view windowsPath) const {
    Mapped mapped = mapKept(windowsPath);
    // A path that exists has its folders.
    std::error_code error;  // a folder that cannot be made shows when the file is written
    if (!mapped.exists && mapped.host.has_parent_path())
        std::filesystem::create_directories(mapped.host.parent_path(), error);
    return std::move(mapped.host);
}

std::filesystem::path FindEntryNoCase(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path exact = folder / std::string(name);
    std::error_code error;
    if (name.empty() || std::filesystem::exists(std::filesystem::symlink_status(exact, error))) return exact;

    // Of several names differing only in case, the first in byte order, so the choice
    // does not depend on the order the folder lists them in.
    std::optional<std::filesystem::path> best;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& candidate = entry->path();
        if (!EqualsNoCase(candidate.filename().string(), name)) continue;
        if (!best || candidate.filename() < best->filename()) best = candidate;
    }
    return best ? *best : exact;
}

}  // namespace torvaline
