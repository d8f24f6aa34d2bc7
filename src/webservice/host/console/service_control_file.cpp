#include "webservice/host/console/service_control_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// An open descriptor of the control file, closed when it goes.
class ControlHandle {
public:
    explicit ControlHandle(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~ControlHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    ControlHandle(const ControlHandle&) = delete;
    ControlHandle& operator=(const ControlHandle&) = delete;
    ControlHandle(ControlHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    off_t size() const {
        struct stat status {};
        return ::fstat(fd_, &status) == 0 ? status.st_size : 0;
    }
    std::string read(off_t offset, std::size_t length) const {
        std::string text(length, '\0');
        const ssize_t got = ::pread(fd_, text.data(), length, offset);
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    }
    bool write(off_t offset, const std::string& text) const {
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

}  // namespace

std::string ControlTimeField(double seconds) {
    std::string text = CStr(seconds);
    if (static_cast<int>(text.size()) < 8) text = std::string(8 - text.size(), '0') + text;
    return Left(text, 8);
}

std::string ControlUserEntry(const std::string& id, char status, int lastActivitySeconds) {
    if (id.empty()) return std::string(ControlEntryLength, '\0');
    std::string entry = Left(id + std::string(14, ' '), 14) + status + ControlTimeField(lastActivitySeconds);
    entry.resize(ControlEntryLength, ' ');
    return entry;
}

ServiceControlFile::ServiceControlFile(std::filesystem::path path, int ownNumber, Clock& clock, Ui& ui)
    : path_(std::move(path)), own_(ownNumber), clock_(clock), ui_(ui) {}

std::string ServiceControlFile::lockText(int block) const {
    (void)block;
    return Format(own_, "00");
}

namespace {

// The test-and-set of a lock field on an open descriptor, under an fcntl lock on its two
// bytes: taken (or released) or not. `busy` tells that another process was testing the
// field at that moment.
bool setLockField(const ControlHandle& file, int block, const std::string& value, bool release, bool& busy) {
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

// The folder is made only when the file cannot be opened, not at every access.
ControlHandle openControl(const std::filesystem::path& path) {
    ControlHandle file(path);
    if (file.ok()) return file;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return ControlHandle(path);
}

}  // namespace

bool ServiceControlFile::testAndSet(int block, const std::string& value, bool release) {
    for (int attempt = 0; attempt < fileAttempts; ++attempt) {
        ControlHandle file = openControl(path_);
        bool busy = false;
        // Not taken when another process is testing the field right now.
        if (file.ok()) return setLockField(file, block, value, release, busy);
        ++fileRetries;
        ui_.serveEvents();
        clock_.sleepMillis(900);
    }
    return false;
}

ServiceControlFile::EntryUpdate ServiceControlFile::UpdateUserEntry(int slot, const std::string& entry) {
    ControlHandle file = openControl(path_);
    if (!file.ok()) return EntryUpdate::Failed;
    const std::string own = lockText(own_);
    bool busy = false;
    if (!setLockField(file, own_, own, false, busy)) return EntryUpdate::LockBusy;
    const off_t at = recordOffset(own_) + static_cast<off_t>(slot) * ControlEntryLength;
    const std::string status = file.read(at + 14, 1);
    // The last entry's last two characters lie on the next block's lock field.
    const std::size_t length = slot == 100 ? ControlEntryLength - 2 : ControlEntryLength;
    EntryUpdate result = EntryUpdate::Written;
    if (status == "A" || status == "T")
        result = EntryUpdate::Marked;
    else if (!file.write(at, entry.substr(0, length)))
        result = EntryUpdate::Failed;
    (void)setLockField(file, own_, own, true, busy);
    return result;
}

bool ServiceControlFile::Lock(int block, int attempts) {
    if (block < 0) block = own_;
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
    testAndSet(block, lockText(block), true);
}

std::optional<std::string> ServiceControlFile::ReadRecord(int block) {
    if (block < 0) block = own_;
    for (int attempt = 0; attempt < fileAttempts; ++attempt) {
        ControlHandle file(path_);
        if (!file.ok()) {
            ++fileRetries;
            ui_.serveEvents();
            clock_.sleepMillis(900);
            continue;
        }
        std::string record = file.read(recordOffset(block), ControlRecordLength);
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
        ControlHandle file(path_);
        if (file.ok() && file.write(recordOffset(own_), Left(record, static_cast<int>(length)))) return true;
        ++fileRetries;
        ui_.serveEvents();
        clock_.sleepMillis(900);
    }
    return false;
}

}  // namespace torvaline
