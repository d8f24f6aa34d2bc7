// Zip archives over libzip, and the ZIPFILE command's routine on top of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct zip;

namespace torvaline {

class Engine;

// One archive being built: started, filled, written. The last error text is libzip's.
class Archive {
public:
    Archive() = default;
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Starts a new archive at `file`, replacing any there once it is written.
    [[nodiscard]] bool create(const std::filesystem::path& file);
    // Adds the file under `entryName`; its bytes are read when the archive is written.
    [[nodiscard]] bool addFile(const std::filesystem::path& file, const std::string& entryName);
    // The entries added from now on are encrypted with AES-256 under the password (none
    // when it is empty), and stored uncompressed when `compress` is false.
    void setEntryPassword(std::string password) { password_ = std::move(password); }
    void setCompression(bool compress) { compress_ = compress; }
    long entryCount() const;
    // Writes and closes the archive.
    [[nodiscard]] bool write();
    // Throws the archive away unwritten.
    void discard();
    const std::string& lastError() const { return lastError_; }

private:
    void noteError();
    zip* archive_ = nullptr;
    std::string lastError_;
    std::string password_;
    bool compress_ = true;
};

// The entry names of a zip file in archive order; empty when it cannot be read.
std::vector<std::string> ArchiveEntryNames(const std::filesystem::path& file);

class TorvZip {
public:
    explicit TorvZip(Engine& engine) : engine_(engine) {}

    // Builds the archive `ZipFilename` (a stored path) from `filestozip`: a file, a folder
    // (its files), or a folder and a name pattern of "*" and "?" matched here without regard
    // to case. Gives "" on success, "No files to add" when nothing matched, else the
    // archive's error text; sets the script's SUCCESS flag as the steps turn out.
    std::string CreateZipfile(const std::string& ZipFilename, const std::string& filestozip);

private:
    Engine& engine_;
};

}  // namespace torvaline
