// The data files: opened by name, their directories read, the small ones kept in memory, and
// members read whole, as lines or as records.
#include "foundation/kb/kb_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int DirectoryEntries = 50;
constexpr int EntrySize = 20;
constexpr int DirectorySize = DirectoryEntries * EntrySize;
constexpr int NameSize = 8;
constexpr std::int64_t BufferSize = 64 * 1024;
// Data files kept in memory: at most this many, each at most this long (a longer one is
// read from the disk as it is needed).
constexpr std::size_t KeptFileCount = 16;
constexpr std::int64_t KeptFileLength = 64 * 1024 * 1024;

// Editions that read another edition's data files: `edition` reads `code`'s file for the
// extension `extension` (or, with `otherThan`, for every extension but it).
struct Redirection {
    std::string_view edition;
    std::string_view extension;
    bool otherThan;
    std::string_view code;
};
constexpr Redirection Redirections[] = {
    {"b7", "wq", true, "c5"},
    {"c8", "sq", false, "b9"},
};

std::string fileCompanyCode(const std::string& edition, const std::string& extension) {
    for (const Redirection& r : Redirections)
        if (edition == r.edition && (extension == r.extension) != r.otherThan) return std::string(r.code);
    return edition;
}

}  // namespace

bool KbOpenFile::open(const std::filesystem::path& path) {
    close();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    if (std::fseek(file_, 0, SEEK_END) != 0 || (length_ = std::ftell(file_)) < 0) {
        close();
        return false;
    }
    return true;
}

void KbOpenFile::open(std::shared_ptr<const std::string> bytes) {
    close();
    memory_ = std::move(bytes);
    length_ = memory_ ? static_cast<std::int64_t>(memory_->size()) : 0;
}

void KbOpenFile::limitTo(std::int64_t end) {
    if (end >= 0 && end < length_) length_ = end;
    bufferLength_ = 0;
    bufferStart_ = 0;
}

void KbOpenFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    memory_.reset();
    length_ = 0;
    position_ = 0;
    bufferLength_ = 0;
    bufferStart_ = 0;
    failed_ = false;
}

bool KbOpenFile::fill(std::int64_t count) {
    const std::int64_t wanted = count > BufferSize ? count : BufferSize;
    const std::int64_t available = length_ - position_;
    const std::int64_t size = wanted < available ? wanted : available;
    bufferLength_ = static_cast<std::size_t>(size > 0 ? size : 0);
    if (buffer_.size() < bufferLength_) buffer_.resize(bufferLength_);
    bufferStart_ = position_;
    if (bufferLength_ == 0) return true;
    if (std::fseek(file_, static_cast<long>(position_), SEEK_SET) != 0 ||
        std::fread(buffer_.data(), 1, bufferLength_, file_) != bufferLength_) {
        bufferLength_ = 0;
        failed_ = true;
        return false;
    }
    return true;
}

std::string KbOpenFile::read(std::int64_t count) { return std::string(readView(count)); }

std::string_view KbOpenFile::readView(std::int64_t count) {
    if (count <= 0 || position_ >= length_) return {};
    if (memory_) {
        const std::int64_t end = position_ + count < length_ ? position_ + count : length_;
        const std::string_view bytes = std::string_view(*memory_).substr(static_cast<std::size_t>(position_),
                                                                         static_cast<std::size_t>(end - position_));
        position_ = end;
        return bytes;
    }
    if (!file_) return {};
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferLength_);
    const std::int64_t end = position_ + count < length_ ? position_ + count : length_;
    if (position_ < bufferStart_ || end > bufferEnd)
        if (!fill(count)) return {};
    const auto from = static_cast<std::size_t>(position_ - bufferStart_);
    const std::string_view bytes =
        std::string_view(buffer_.data(), bufferLength_).substr(from, static_cast<std::size_t>(end - position_));
    position_ = end;
    return bytes;
}

std::string ReadKbLine(KbOpenFile& file, int blockLength) {
    const std::int64_t block = blockLength > 0 ? blockLength : 100;
    const std::int64_t fileLength = file.length();
    std::string line;
    for (;;) {
        const std::int64_t p = file.position() + 1;  // counted from 1
        if (p > fileLength - block) {
            // Near the end: byte by byte, never past the end. The file's last byte (the LF
            // of its last line) ends the reading without joining the line.
            const std::string byte = file.read(1);
            if (byte.empty() || p >= fileLength) break;
            if (byte[0] != '\r') {
                line += byte;
                continue;
            }
            file.read(1);  // the LF
            break;
        }
        const std::string chunk = file.read(block);
        if (static_cast<std::int64_t>(chunk.size()) < block) {
            line += chunk;
            break;
        }
        const std::size_t cr = chunk.find('\r');
        if (cr == std::string::npos) {
            line += chunk;
            continue;
        }
        line.append(chunk, 0, cr);
        file.seek(p + static_cast<std::int64_t>(cr));  // just after the CR
        file.read(1);                                  // the LF
        break;
    }
    if (line.starts_with('"')) line.erase(0, 1);
    if (line.ends_with('"')) line.pop_back();
    return line;
}

std::string KbFile::MakeKbFileName(const std::string& base, const std::string& kind) const {
    const Session& session = engine_.session();
    return session.CompanyCode + base + "." + session.ProductCode + kind;
}

namespace {

std::optional<KbFile::FileVersion> versionOf(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return KbFile::FileVersion{status.st_dev, status.st_ino, static_cast<std::int64_t>(status.st_size),
                               static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The whole file and its version, read through one descriptor so that the two belong
// together.
std::optional<std::pair<KbFile::FileVersion, std::string>> readDataFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::pair<KbFile::FileVersion, std::string>> result;
    if (::fstat(fd, &status) == 0) {
        if (const auto version = versionOf(status); version && version->length <= KeptFileLength) {
            std::string bytes(static_cast<std::size_t>(version->length), '\0');
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (got <= 0) break;
                done += static_cast<std::size_t>(got);
            }
            if (done == bytes.size()) result.emplace(*version, std::move(bytes));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

void KbFile::noteOpen(const std::filesystem::path& hostPath, const FileVersion* version) {
    FileSeen seen{hostPath, version ? std::optional<FileVersion>(*version) : std::nullopt};
    for (const FileSeen& known : watchedOpens_->files)
        if (known == seen) return;
    watchedOpens_->files.push_back(std::move(seen));
}

bool KbFile::StillAsSeen(const FilesSeen& seen) {
    for (const FileSeen& file : seen.files) {
        struct stat status {};
        const std::optional<FileVersion> now =
            ::stat(file.hostPath.c_str(), &status) == 0 ? versionOf(status) : std::nullopt;
        if (now != file.version) return false;
    }
    return true;
}

bool KbFile::openDataFile(const std::filesystem::path& hostPath, FileVersion& version) {
    const bool opened = openDataFileAnyhow(hostPath, version);
    if (watchedOpens_) noteOpen(hostPath, opened ? &version : nullptr);
    return opened;
}

bool KbFile::openDataFileAnyhow(const std::filesystem::path& hostPath, FileVersion& version) {
    openKept_ = nullptr;
    const std::string key = hostPath.string();
    const auto openKept = [&](KeptFile& file) {
        version = file.version;
        file_.open(file.bytes);
        openKept_ = &file;
        file.lookedAtInRequest = request_;
        return true;
    };
    const auto known = keptFiles_.find(key);
    if (known != keptFiles_.end() && request_ != 0 && known->second.lookedAtInRequest == request_)
        return openKept(known->second);
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0) return false;
    const auto found = versionOf(status);
    if (!found) return false;
    if (known != keptFiles_.end()) {
        if (known->second.version == *found) return openKept(known->second);
        keptFiles_.erase(known);
    }
    if (auto read = readDataFile(hostPath)) {
        if (keptFiles_.size() >= KeptFileCount) keptFiles_.clear();
        version = read->first;
        auto bytes = std::make_shared<const std::string>(std::move(read->second));
        KeptFile& kept = keptFiles_[key] = KeptFile{version, bytes, {}, {}, request_};
        file_.open(std::move(bytes));
        openKept_ = &kept;
        return true;
    }
    // Too long to keep, or changing while read: read from the disk as it is needed.
    if (!file_.open(hostPath)) return false;
    version = *found;
    return true;
}

int KbFile::OpenKbSection(std::string& memberName) {
    CloseKbFile();
    KbRecordOffset = 0;
    KbRecordLength = 0;
    const Session& session = engine_.session();
    if (session.PendingAction == "Reloading") {
        directoryPath_.clear();
        openKept_ = nullptr;
        keptFiles_.clear();
        hostPaths_.clear();
    }

    const int dot = InStr(memberName, ".");
    const std::string extension = dot > 0 ? LCase(Mid(memberName, dot + 1, 2)) : Left(session.ProductCode, 2);
    std::string name = dot > 0 ? Left(memberName, dot - 1) : memberName;
    name.resize(NameSize, ' ');
    const std::string code = fileCompanyCode(session.CompanyCode, extension);
    if (code != session.CompanyCode) SetMid(name, 1, Left(code, 2));
    memberName = name;

    const std::string path = session.NewDataPath + Left(code, 2) + "DATA." + extension + "B";
    // The host path a stored path was mapped to serves again while its file is there.
    FileVersion version;
    const auto mapped = hostPaths_.find(path);
    if (mapped == hostPaths_.end() || !openDataFile(mapped->second, version)) {
        if (mapped != hostPaths_.end()) hostPaths_.erase(mapped);
        std::filesystem::path hostPath = engine_.paths().toHost(path);
        if (!openDataFile(hostPath, version)) return 0;
        if (hostPaths_.size() >= KeptFileCount) hostPaths_.clear();
        hostPaths_.emplace(path, std::move(hostPath));
    }
    if (path != directoryPath_ || version != directoryVersion_) {
        file_.seek(0);
        directory_ = file_.read(DirectorySize);
        directoryPath_ = path;
        directoryVersion_ = version;
        ++DirectoryReads;
    }
    // The entries are compared in place: every member read looks through them.
    for (int entry = 0; entry < DirectoryEntries; ++entry) {
        const auto at = static_cast<std::size_t>(entry * EntrySize);
        if (at + EntrySize > directory_.size()) continue;
        const std::string_view bytes(directory_.data() + at, EntrySize);
        if (!EqualsNoCase(bytes.substr(0, NameSize), name)) continue;
        const std::int32_t offset = DecodeNumber3(bytes.substr(12, 3));
        const std::int32_t length = DecodeNumber3(bytes.substr(15, 3));
        if (offset < 0 || length < 0 || static_cast<std::int64_t>(offset) + length > file_.length()) {
            // A member reaching past the end of its file (a file cut short, or a damaged
            // directory) is not there to read: it is refused as a missing one, and said.
            CloseKbFile();
            engine_.messages().ShowMessage(
                "Knowledge Base Error",
                "The data file " + path + " is damaged: its member '" + Trim(name) +
                    "' reaches past the end of the file.\r\nPlease install the knowledge base again.",
                48);
            return 0;
        }
        KbRecordOffset = offset;
        KbRecordLength = length;
        file_.limitTo(static_cast<std::int64_t>(offset) + length);
        return 1;
    }
    CloseKbFile();
    return 0;
}

std::int64_t KbFile::MemberBytesLeft() const {
    if (!file_.isOpen()) return 0;
    return static_cast<std::int64_t>(KbRecordOffset) + KbRecordLength - file_.position();
}

std::optional<std::string> KbFile::ReadKbMember(std::string memberName) {
    if (OpenKbSection(memberName) != 1) return std::nullopt;
    file_.seek(KbRecordOffset);
    std::string bytes = file_.read(KbRecordLength);
    CloseKbFile();
    return bytes;
}

KbFile::MemberBytes KbFile::ReadKbMemberShared(std::string memberName) {
    if (OpenKbSection(memberName) != 1) return nullptr;
    MemberBytes fresh;
    MemberBytes& bytes = openKept_ ? openKept_->memberBytes[{KbRecordOffset, KbRecordLength}] : fresh;
    if (!bytes) {
        file_.seek(KbRecordOffset);
        bytes = std::make_shared<const std::string>(file_.read(KbRecordLength));
    }
    CloseKbFile();
    return bytes;
}

std::optional<std::vector<std::vector<std::string>>> KbFile::ReadKbRecords(const std::string& base,
                                                                           std::size_t linesEach) {
    const std::optional<std::vector<std::string>> lines = ReadKbMemberLines(MakeKbFileName(base, "s"));
    if (!lines) return std::nullopt;
    std::vector<std::vector<std::string>> records;
    for (std::size_t at = 0; linesEach > 0 && at + linesEach <= lines->size(); at += linesEach)
        records.emplace_back(lines->begin() + static_cast<long>(at),
                             lines->begin() + static_cast<long>(at + linesEach));
    return records;
}

std::vector<std::string> KbFile::readMemberLines(int bytesLeft) {
    file_.seek(KbRecordOffset);
    std::vector<std::string> lines;
    while (MemberBytesLeft() >= bytesLeft) {
        const std::int64_t before = file_.position();
        lines.push_back(ReadKbLine());
        // A directory entry reaching past the file's end must not hold the reader there.
        if (file_.position() == before) break;
    }
    CloseKbFile();
    return lines;
}

std::optional<std::vector<std::string>> KbFile::ReadKbMemberLines(std::string memberName, int bytesLeft) {
    const MemberLines lines = ReadKbMemberLinesShared(std::move(memberName), bytesLeft);
    if (!lines) return std::nullopt;
    return *lines;
}

KbFile::MemberLines KbFile::ReadKbMemberLinesShared(std::string memberName, int bytesLeft) {
    if (OpenKbSection(memberName) != 1) return nullptr;
    if (!openKept_) return std::make_shared<const std::vector<std::string>>(readMemberLines(bytesLeft));
    MemberLines& lines = openKept_->memberLines[{KbRecordOffset, KbRecordLength, bytesLeft}];
    if (lines)
        CloseKbFile();
    else
        lines = std::make_shared<const std::vector<std::string>>(readMemberLines(bytesLeft));
    return lines;
}

}  // namespace torvaline
