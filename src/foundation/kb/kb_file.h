// The one way into the knowledge-base data files.
//
// A data file ("zzDATA.wqB" in the data folder) starts with a 1000-byte directory of 50
// entries of 20 bytes: the member name in bytes 1-8 (blank-padded, compared without case),
// the member's offset from the file's first byte in bytes 13-15 and its length in bytes
// 16-18, both 3-byte base-256 codes. Members are raw bytes or CR LF lines.
//
// A member search leaves the data file open (the shared "file number 6") with
// KbRecordOffset and KbRecordLength describing the member, for the caller to read and close;
// every search closes it first, so a caller finishes with its member before the next search.
// Only the directory of the last data file searched is kept, and only while that file is
// not replaced on disk. The data files themselves are kept in memory once read, each while
// the file on disk is still the one read (same file, length and time), so that the many
// member searches of a page cost no read of the disk.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace torvaline {

class Engine;

// An open file read by byte position, buffered so that the line reader's many small reads
// and repositionings cost no system call each.
class KbOpenFile {
public:
    KbOpenFile() = default;
    ~KbOpenFile() { close(); }
    KbOpenFile(const KbOpenFile&) = delete;
    KbOpenFile& operator=(const KbOpenFile&) = delete;

    [[nodiscard]] bool open(const std::filesystem::path& path);
    // Reads the bytes of a file kept in memory, as if they were the file.
    void open(std::shared_ptr<const std::string> bytes);
    void close();
    [[nodiscard]] bool isOpen() const { return file_ != nullptr || memory_ != nullptr; }
    // The file's length, or the end of the member it was limited to.
    std::int64_t length() const { return length_; }
    // From now on the file ends at byte `end` for every read: a member's readers stop at
    // the member's end.
    void limitTo(std::int64_t end);
    // The number of bytes before the next one read (0 at the start of the file).
    std::int64_t position() const { return position_; }
    void seek(std::int64_t position) { position_ = position < 0 ? 0 : position; }
    // Up to `count` bytes from the position, which moves past them; fewer at the end of the
    // file, none when the file is not open or the read fails.
    std::string read(std::int64_t count);
    // The same bytes as a view into the file's buffer, valid until the next read (a reader of
    // thousands of short records makes no text of each).
    std::string_view readView(std::int64_t count);
    // Whether a read has failed since the file was opened.
    [[nodiscard]] bool failed() const { return failed_; }

private:
    [[nodiscard]] bool fill(std::int64_t count);

    std::FILE* file_ = nullptr;
    std::shared_ptr<const std::string> memory_;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    // The bytes read ahead: the first `bufferLength_` of `buffer_`, which only grows, so
    // that a file read again is not first filled with zeros.
    std::string buffer_;
    std::size_t bufferLength_ = 0;
    std::int64_t bufferStart_ = 0;
    bool failed_ = false;
};

// The next line of `file` from its position, without its CR LF, leaving the file at the
// first byte of the following line. Lines are read in blocks of `blockLength` bytes (0 means
// 100), and byte by byte near the end of the file, which never yields the file's last byte.
// One double quote at the start and one at the end of the line are removed.
std::string ReadKbLine(KbOpenFile& file, int blockLength = 0);

class KbFile {
public:
    explicit KbFile(Engine& engine) : engine_(engine) {}

    // CompanyCode & base & "." & ProductCode & kind: a member name as OpenKbSection takes it.
    std::string MakeKbFileName(const std::string& base, const std::string& kind) const;

    // Finds a member: 1 with the data file open and KbRecordOffset and KbRecordLength set,
    // 0 (both values 0, the file closed, no message) when the file or the member is missing.
    // A member reaching past the end of the file gives 0 as well, with a "Knowledge Base
    // Error" naming the data file and the member. The open file ends at the member's end.
    // The name is the member's name, a "." and the two-character product extension of the
    // data file (a kind letter after it is not used); without a "." the current product's
    // file. `memberName` is rewritten to the 8-character directory name searched for.
    int OpenKbSection(std::string& memberName);

    // The shared data file ("file number 6") and its reader.
    KbOpenFile& DataFile() { return file_; }
    void CloseKbFile() { file_.close(); }
    std::string ReadKbLine(int blockLength = 0) { return torvaline::ReadKbLine(file_, blockLength); }
    // After a successful search: how many bytes of the member lie after the file's position.
    // Readers of a member's lines read a line while at least two are left.
    std::int64_t MemberBytesLeft() const;

    // The whole member, read in one go with the file closed again; nothing when missing.
    [[nodiscard]] std::optional<std::string> ReadKbMember(std::string memberName);
    // Every line of the member, read with ReadKbLine while at least `bytesLeft` bytes of the
    // member remain; nothing when missing.
    [[nodiscard]] std::optional<std::vector<std::string>> ReadKbMemberLines(std::string memberName, int bytesLeft = 2);
    // The same lines, shared: read once per version of a data file kept in memory, so that a
    // member asked for on every strip of a page is not read again; null when missing.
    using MemberLines = std::shared_ptr<const std::vector<std::string>>;
    [[nodiscard]] MemberLines ReadKbMemberLinesShared(std::string memberName, int bytesLeft = 2);
    // The whole member, shared: read once per version of a data file kept in memory; null
    // when missing. The same pointer comes back while the kept file is unchanged.
    using MemberBytes = std::shared_ptr<const std::string>;
    [[nodiscard]] MemberBytes ReadKbMemberShared(std::string memberName);
    // The records of `linesEach` lines of the product's member `base` (DOCIDS, DOCID2 ...),
    // named as MakeKbFileName names it; a short last record is left out. Nothing when the
    // member is missing.
    [[nodiscard]] std::optional<std::vector<std::vector<std::string>>> ReadKbRecords(const std::string& base,
                                                                                     std::size_t linesEach);

    // From now until the next call, a data file kept in memory is looked at on disk only the
    // first time it is opened: one request of the web service reads its sections from one
    // version of the file, without a look at the disk for each. Without a call every open
    // looks.
    void BeginRequest() { ++request_; }

    std::int32_t KbRecordOffset = 0;
    std::int32_t KbRecordLength = 0;
    // How many times a directory has been read from a file: what the one-entry cache saves.
    int DirectoryReads = 0;

    // What tells one version of a file from another: a data file replaced or rewritten on
    // disk (a knowledge base built again) has another.
    struct FileVersion {
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t length = 0;
        std::int64_t modifiedNanos = 0;
        bool operator==(const FileVersion&) const = default;
    };

    // The data files opened while a watch is on, each with the version it was read in (a
    // missing file as none), so that what was made of them is known to be made of the same
    // knowledge base later: a kept web page.
    struct FileSeen {
        std::filesystem::path hostPath;
        std::optional<FileVersion> version;
        bool operator==(const FileSeen&) const = default;
    };
    struct FilesSeen {
        std::vector<FileSeen> files;
        void Clear() { files.clear(); }
    };
    void WatchOpens(FilesSeen* seen) { watchedOpens_ = seen; }
    FilesSeen* WatchedOpens() const { return watchedOpens_; }
    // Whether every file seen is still the version it was (each looked at on disk).
    [[nodiscard]] static bool StillAsSeen(const FilesSeen& seen);

private:
    // Opens the data file at `hostPath` into file_, from memory while the file is the one
    // kept; its version in `version`.
    [[nodiscard]] bool openDataFile(const std::filesystem::path& hostPath, FileVersion& version);
    bool openDataFileAnyhow(const std::filesystem::path& hostPath, FileVersion& version);

    Engine& engine_;
    KbOpenFile file_;
    std::string directory_;      // the first 1000 bytes of the last data file searched
    std::string directoryPath_;  // the stored path it came from; "" to read again
    // The file's version when its directory was read.
    FileVersion directoryVersion_;
    // The lines of the member the file is limited to, read with ReadKbLine while at least
    // `bytesLeft` bytes remain; the file is closed after.
    std::vector<std::string> readMemberLines(int bytesLeft);

    // A member's lines as read from a kept file, by the member's offset, length and the
    // bytes left at which its reading stops.
    using MemberKey = std::tuple<std::int32_t, std::int32_t, int>;
    struct KeptFile {
        FileVersion version;
        std::shared_ptr<const std::string> bytes;
        std::map<MemberKey, MemberLines> memberLines;
        std::map<std::pair<std::int32_t, std::int32_t>, MemberBytes> memberBytes;  // by offset, length
        std::uint64_t lookedAtInRequest = 0;  // the request in which its version was last confirmed
    };
    std::uint64_t request_ = 0;                  // 0: no requests, every open looks
    std::map<std::string, KeptFile> keptFiles_;  // by host path
    // The host paths of the stored data-file paths searched, by stored path: mapped again
    // when the file is no longer there, and all of them when the knowledge base reloads.
    std::map<std::string, std::filesystem::path> hostPaths_;
    // The kept file the open data file reads, while it does; null for one read from disk.
    KeptFile* openKept_ = nullptr;
    FilesSeen* watchedOpens_ = nullptr;
    void noteOpen(const std::filesystem::path& hostPath, const FileVersion* version);
};

}  // namespace torvaline
