// The control file opened on demand, its lock field taken by test-and-set, and the instance's
// record read and written through the lock.
#include "webservice/host/console/service_control_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

constexpr int fileAttempts = 5;

off_t lockOffset(int block) { return static_cast<off_t>(block) * ControlRecordLength + 1; }
off_t recordOffset(int block) { return lockOffset(block) + 2; }

bool isFree(const std::string& field) {
    return field == "--" || field == "  " || field == std::string(2, '\0') || field.size() < 2;
}

}  // namespace

// An open descriptor of the control file, closed when it goes.
class ServiceControlFile::Handle {
public:
    explicit Handle(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~Handle() {
        if (fd_ >= 0) ::close(fd_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return fd_ >= 0; }
    off_t size() const {
        struct stat status {};
        return ::fstat(fd_, &status) == 0 ? status.st_size : 0;
    }
    // True when `path` names this open file.
    bool isAt(const std::filesystem::path& path) const {
        struct stat named {};
        struct stat open {};
        return ::stat(path.c_str(), &named) == 0 && ::fstat(fd_, &open) == 0 && named.st_dev == open.st_dev &&
               named.st_ino == open.st_ino;
    }
    std::string read(off_t offset, std::size_t length) const {
        std::string text(length, '\0');
        const ssize_t got = ::pread(fd_, text.data(), length, offset);
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    }
    bool write(off_t offset, std::string_view text) const {
        return ::pwrite(fd_, text.data(), text.size(), offset) == static_cast<ssize_t>(text.size());
    }
    bool lockRange(off_t offset, off_t length, short kind) const {
        struct flock range {};
        range.l_type = kind;
        range.l_whence = SEEK_SET;
        range.l_start = offset;
        range.l_len = length;
        return ::fcntl(fd_, F_SETLK, &range) == 0;
    }

private:
    int fd_;
};

std::string ControlTimeField(double seconds) {
    std::string text = CStr(seconds);
    if (static_cast<int>(text.size()) < 8) text = std::string(8 - text.size(), '0') + text;
    return Left(text, 8);
}

std::string ControlUserEntry(const std::string& id, char status, int lastActivitySeconds) {
    if (id.empty()) return std::string(ControlEntryLength, '\0');
    std::string entry = id.substr(0, 14);
    entry.resize(14, ' ');
    entry += status;
    entry += ControlTimeField(lastActivitySeconds);
    entry.resize(ControlEntryLength, ' ');
    return entry;
}

ServiceControlFile::ServiceControlFile(std::filesystem::path path, int ownNumber, Clock& clock, Ui& ui)
    : path_(std::move(path)), own_(ownNumber), clock_(clock), ui_(ui) {}

ServiceControlFile::~ServiceControlFile() = default;

std::string ServiceControlFile::lockText(int block) const {
    (void)block;
    return Format(own_, "00");
}

ServiceControlFile::Handle* ServiceControlFile::file() {
    if (file_) return file_.get();
    auto opened = std::make_unique<Handle>(path_);
    if (!opened->ok()) {
        // The folder is made only when the file cannot be opened, not at every access.
        std::error_code ignored;
        std::filesystem::create_directories(path_.parent_path(), ignored);
        opened = std::make_unique<Handle>(path_);
    }
    if (opened->ok()) file_ = std::move(opened);
    return file_.get();
}

void ServiceControlFile::dropFile() { file_.reset(); }

void ServiceControlFile::dropReplacedFile() {
    if (file_ && !file_->isAt(path_)) file_.reset();
}

namespace {

// The test-and-set of a lock field on an open descriptor, under an fcntl lock on its two
// bytes: taken (or released) or not. `busy` tells that another process was testing the
// field at that moment.
template <typename File>
bool setLockField(const File& file, int block, const std::string& value, bool release, bool& busy) {
    busy = !file.lockRange(lockOffset(block), 2, F_WRLCK);
    if (busy) return false;
    bool done = false;
    if (file.size() < lockOffset(block) + 2) {
        const std::string first = release ? std::string("--") : value;
        done = file.write(lockOffset(block), first + std::string(ControlRecordLength, '\0')) && !release;
    } else {
        const std::string field = file.read(lockOffset(block), 2);
        if (release) {
            if (field == value) file.write(lockOffset(block), "--");
            done = true;
        } else {
            done = field == value || (isFree(field) && file.write(lockOffset(block), value));
        }
    }
    file.lockRange(lockOffset(block), 2, F_UNLCK);
    return done;
}

}  // namespace

bool ServiceControlFile::testAndSet(int block, const std::string& value, bool release) {
    for (int attempt = 0; attempt < fileAttempts; ++attempt) {
        bool busy = false;
        // Not taken when another process is testing the field right now.
        if (Handle* open = file()) return setLockField(*open, block, value, release, busy);
        ++fileRetries;
        ui_.serveEvents();
        clock_.sleepMillis(900);
    }
    return false;
}

// The entry through the lock's own steps, for a file too short to hold the block yet (the
// lock makes it).
ServiceControlFile::EntryUpdate ServiceControlFile::updateEntryThroughLock(Handle& file, int slot,
                                                                           std::string_view entry) {
    const std::string own = lockText(own_);
    bool busy = false;
    if (!setLockField(file, own_, own, false, busy)) return EntryUpdate::LockBusy;
    const off_t at = recordOffset(own_) + static_cast<off_t>(slot) * ControlEntryLength;
    const std::string status = file.read(at + 14, 1);
    const std::size_t length = slot == 100 ? ControlEntryLength - 2 : ControlEntryLength;
    EntryUpdate result = EntryUpdate::Written;
    if (status == "A" || status == "T")
        result = EntryUpdate::Marked;
    else if (!file.write(at, entry.substr(0, length)))
        result = EntryUpdate::Failed;
    (void)setLockField(file, own_, own, true, busy);
    return result;
}

ServiceControlFile::EntryUpdate ServiceControlFile::UpdateUserEntry(int slot, const std::string& entry) {
    EntryWrite one{slot, entry};
    const EntryUpdate all = UpdateUserEntries(std::span(&one, 1));
    return all == EntryUpdate::LockBusy || all == EntryUpdate::Failed ? all : one.result;
}

ServiceControlFile::EntryUpdate ServiceControlFile::UpdateUserEntries(std::span<EntryWrite> entries) {
    Handle* open = file();
    if (!open) return EntryUpdate::Failed;
    const off_t lock = lockOffset(own_);
    // The last entry's last two characters lie on the next block's lock field.
    const auto entryAt = [&](const EntryWrite& write) {
        return recordOffset(own_) + static_cast<off_t>(write.slot) * ControlEntryLength;
    };
    const auto lengthOf = [](const EntryWrite& write) {
        return write.slot == 100 ? ControlEntryLength - 2 : ControlEntryLength;
    };
    std::size_t seenLength = 2;
    for (const EntryWrite& write : entries)
        seenLength = std::max(seenLength, static_cast<std::size_t>(entryAt(write) - lock) + lengthOf(write));
    // The fcntl lock on the two bytes is held through the whole update: no other process
    // tests the field meanwhile, and a killed process leaves none behind. One read from the
    // lock field to the furthest entry.
    if (!open->lockRange(lock, 2, F_WRLCK)) return EntryUpdate::LockBusy;
    const std::string seen = open->read(lock, seenLength);
    if (seen.size() < seenLength) {
        open->lockRange(lock, 2, F_UNLCK);
        for (EntryWrite& write : entries) {
            write.result = updateEntryThroughLock(*open, write.slot, write.entry);
            if (write.result == EntryUpdate::LockBusy || write.result == EntryUpdate::Failed) return write.result;
        }
        return EntryUpdate::Written;
    }
    const std::string own = lockText(own_);
    const std::string field = seen.substr(0, 2);
    if (field != own && !isFree(field)) {
        open->lockRange(lock, 2, F_UNLCK);
        return EntryUpdate::LockBusy;
    }
    bool changes = false;
    for (EntryWrite& write : entries) {
        const auto at = static_cast<std::size_t>(entryAt(write) - lock);
        const char status = seen[at + 14];
        write.result = status == 'A' || status == 'T' ? EntryUpdate::Marked : EntryUpdate::Written;
        changes =
            changes || (write.result == EntryUpdate::Written &&
                        std::string_view(seen).substr(at, lengthOf(write)) != write.entry.substr(0, lengthOf(write)));
    }
    EntryUpdate result = EntryUpdate::Written;
    if (changes) {
        // The lock field shows the holder while the entries are written, as the other readers
        // of the file expect; it is free ("--") afterwards.
        bool ok = field == own || open->write(lock, own);
        for (const EntryWrite& write : entries)
            if (write.result == EntryUpdate::Written)
                ok = ok && open->write(entryAt(write), write.entry.substr(0, lengthOf(write)));
        open->write(lock, "--");
        if (!ok) result = EntryUpdate::Failed;
    }
    open->lockRange(lock, 2, F_UNLCK);
    if (result == EntryUpdate::Failed) dropFile();
    return result;
}

bool ServiceControlFile::Lock(int block, int attempts) {
    if (block < 0) block = own_;
    // The own record's whole reads and writes start here: they find the file that the path
    // names now, should it have been removed or replaced since it was opened.
    if (block == own_) dropReplacedFile();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (testAndSet(block, lockText(block), false)) return true;
        // No wait after the last attempt: the caller goes on at once.
        if (attempt + 1 == attempts) break;
        ui_.serveEvents();
        clock_.sleepMillis(350);
    }
    return false;
}

void ServiceControlFile::Unlock(int block) {
    if (block < 0) block = own_;
    // A file that stayed closed through every attempt leaves nothing to release.
    (void)testAndSet(block, lockText(block), true);
}

std::optional<std::string> ServiceControlFile::ReadRecord(int block) {
    if (block < 0) block = own_;
    for (int attempt = 0; attempt < fileAttempts; ++attempt) {
        Handle* open = file();
        if (!open) {
            ++fileRetries;
            ui_.serveEvents();
            clock_.sleepMillis(900);
            continue;
        }
        std::string record = open->read(recordOffset(block), ControlRecordLength);
        record.resize(ControlRecordLength, '\0');
        // The last two characters are the next block's lock field: the blank tail of entry 100.
        record[ControlRecordLength - 2] = ' ';
        record[ControlRecordLength - 1] = ' ';
        return record;
    }
    return std::nullopt;
}

bool ServiceControlFile::WriteRecord(const std::string& record, bool headerOnly) {
    const std::size_t length = headerOnly ? ControlEntryLength : ControlRecordLength - 2;
    for (int attempt = 0; attempt < fileAttempts; ++attempt) {
        Handle* open = file();
        if (open && open->write(recordOffset(own_), std::string_view(record).substr(0, length))) return true;
        dropFile();
        ++fileRetries;
        ui_.serveEvents();
        clock_.sleepMillis(900);
    }
    return false;
}

}  // namespace torvaline
