// Maps the Windows-style paths that settings, knowledge bases and stored files name
// ("temp\BFILE", "C:\Torvaline\data\", "\\server\share\x") onto the file system.
//
// Backslashes become slashes and each component is looked up without regard to case,
// since the files name each other in any case; a component that does not exist keeps the
// case given, so a file or folder made through the mapped path is made in that case.
// Drive letters map to folders named in the settings, drive C by default to the home
// folder; "\x" lies on the current drive; "\\server\share\x" lies under the network root;
// a relative path lies under the home folder, the program's working directory. A path
// beginning with "/" is already a host path: only its separators and case are mapped.
// "." components are dropped and ".." goes up one folder, never above the folder the path
// starts from (the drive's folder, the share, the home folder or "/"). A path ending in a
// separator names a folder, and its host path ends in "/" too.
//
// Mapped paths are kept, each with the folders whose entries decided it, and are taken again
// until an entry of one of those folders is made, removed or renamed (the kernel reports it,
// whichever process did it; read before each use). Folders on network file systems, whose
// changes elsewhere are not reported, are not kept. Keeping starts only once mapping paths
// afresh has taken the allowance given (watching folders costs the process that much when it
// ends), so a short run maps every path afresh and watches nothing.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace torvaline {

class PathMapper {
public:
    // About what the kernel takes to release the watches of a process that ends.
    static constexpr std::chrono::milliseconds DefaultFreshMappingAllowance{10};
    // `freshMappingAllowance` zero: paths are kept from the first.
    explicit PathMapper(std::filesystem::path homeFolder,
                        std::chrono::nanoseconds freshMappingAllowance = DefaultFreshMappingAllowance);
    ~PathMapper();
    PathMapper(const PathMapper&) = delete;
    PathMapper& operator=(const PathMapper&) = delete;

    const std::filesystem::path& homeFolder() const { return home_; }
    // The folder a drive letter stands for (either case). Unmapped, drive C is the home
    // folder and any other drive X the folder "drive-X" in the home folder.
    void setDriveFolder(char drive, std::filesystem::path folder);
    std::filesystem::path driveFolder(char drive) const;
    // The drive a path beginning with a single "\" lies on; C to begin with.
    void setCurrentDrive(char drive);
    char currentDrive() const { return currentDrive_; }
    // The folder "\\server\share\..." paths lie under; "network" in the home folder to
    // begin with.
    void setNetworkRoot(std::filesystem::path folder);
    const std::filesystem::path& networkRoot() const { return networkRoot_; }

    // The file system path of a stored path. Never fails: missing components are kept
    // as given.
    std::filesystem::path toHost(std::string_view windowsPath) const;

    // toHost, then makes the folders above the path that do not exist yet (for a path
    // ending in a separator, the folder itself too).
    std::filesystem::path toHostForWriting(std::string_view windowsPath) const;

private:
    class Cache;
    struct Mapped;
    Mapped map(std::string_view windowsPath) const;
    Mapped mapKept(std::string_view windowsPath) const;
    std::filesystem::path home_;
    std::map<char, std::filesystem::path> drives_;
    std::filesystem::path networkRoot_;
    char currentDrive_ = 'C';
    std::unique_ptr<Cache> cache_;
};

// The entry of `folder` whose name equals `name` without regard to case (an exact match
// first), or folder / name when there is none.
std::filesystem::path FindEntryNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace torvaline
