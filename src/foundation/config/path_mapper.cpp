#include "foundation/config/path_mapper.h"

#include <sys/stat.h>

#include <optional>
#include <system_error>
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

PathMapper::PathMapper(std::filesystem::path homeFolder)
    : home_(std::move(homeFolder)), networkRoot_(home_ / "network") {}

void PathMapper::setDriveFolder(char drive, std::filesystem::path folder) {
    drives_[driveKey(drive)] = std::move(folder);
}

std::filesystem::path PathMapper::driveFolder(char drive) const {
    const char key = driveKey(drive);
    if (const auto found = drives_.find(key); found != drives_.end()) return found->second;
    if (key == 'C') return home_;
    return home_ / (std::string("drive-") + key);
}

void PathMapper::setCurrentDrive(char drive) {
    if (isDriveLetter(drive)) currentDrive_ = driveKey(drive);
}

void PathMapper::setNetworkRoot(std::filesystem::path folder) { networkRoot_ = std::move(folder); }

std::filesystem::path PathMapper::toHost(std::string_view windowsPath) const {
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
    // A path that exists as given is its own host path: every component is then found by
    // its exact name, which the lookup below prefers. One stat instead of two a component.
    std::filesystem::path literal = start.base;
    for (const std::string_view part : parts) literal /= std::string(part);
    if (struct stat status{}; ::stat(literal.c_str(), &status) == 0) {
        if (folder) literal /= "";
        return literal;
    }

    std::filesystem::path host = start.base;
    bool folderExists = true;  // while it does, the next component is looked up by case
    for (const std::string_view part : parts) {
        if (folderExists) {
            host = FindEntryNoCase(host, part);
            std::error_code error;
            folderExists = std::filesystem::is_directory(host, error);
        } else {
            host /= std::string(part);
        }
    }
    if (folder) host /= "";
    return host;
}

std::filesystem::path PathMapper::toHostForWriting(std::string_view windowsPath) const {
    std::filesystem::path host = toHost(windowsPath);
    std::error_code error;  // a folder that cannot be made shows when the file is written
    if (host.has_parent_path()) std::filesystem::create_directories(host.parent_path(), error);
    return host;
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
