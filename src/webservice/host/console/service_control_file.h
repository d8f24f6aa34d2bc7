// The service control file "temp\profile.csm": one block per service instance (its number
// 01 to 10, 0 for an instance without a name) with a two-character lock field at byte
// n x 5050 + 2 (counted from 1) and the instance's 5050-character record after it. The
// record's header holds the heartbeat and what an outside session manager writes (owner
// prefix, hand-over); user entry i (1 to 100) lies at characters i x 50 + 1 to i x 50 + 50.
// The other instances and the session manager read the same bytes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvaline {

class Clock;
class Ui;

inline constexpr int ControlRecordLength = 5050;
inline constexpr int ControlEntryLength = 50;

// A user entry: id (14), status, last activity (8, right-aligned, "0"-padded), blanks; a
// free entry (empty id) is 50 characters of code 0.
std::string ControlUserEntry(const std::string& id, char status, int lastActivitySeconds);
// Seconds as the record's 8-character time field.
std::string ControlTimeField(double seconds);

// The file stays open between accesses (opened again after a file error, and when a lock
// of the own block finds that the path names another file now); every access is a
// positioned read or write on that descriptor.
class ServiceControlFile {
public:
    ServiceControlFile(std::filesystem::path path, int ownNumber, Clock& clock, Ui& ui);
    ~ServiceControlFile();
    ServiceControlFile(const ServiceControlFile&) = delete;
    ServiceControlFile& operator=(const ServiceControlFile&) = delete;

    int ownNumber() const { return own_; }
    const std::filesystem::path& path() const { return path_; }

    // Takes the lock field of block `block` (the own block unless told): free ("--", two
    // blanks, two characters of code 0) or already the own number. The test-and-set runs
    // under an fcntl lock on the two bytes, so two instances cannot both win. A lock held
    // by another gives up after `attempts` tries 350 ms apart. A file shorter than the
    // lock position is made long enough (own number and a zero-filled record).
    [[nodiscard]] bool Lock(int block = -1, int attempts = 30);
    void Unlock(int block = -1);
    // The block's whole record (its last two characters lie on the next block's lock field
    // and read as blanks); nothing when the file cannot be read.
    [[nodiscard]] std::optional<std::string> ReadRecord(int block = -1);
    // Writes the own record whole (sparing the next block's lock bytes) or only its header.
    [[nodiscard]] bool WriteRecord(const std::string& record, bool headerOnly);
    // What became of an update of one user entry.
    enum class EntryUpdate { Written, Marked, LockBusy, Failed };
    // Under the own lock (one attempt), writes user entry `slot` (1-100) of the own record
    // unless the session manager marked it ("A" or "T", which stay for the next "service"
    // call): the bytes that reading the record, setting the entry and writing the record
    // back would leave. One read from the lock field to the entry, then the lock, the entry
    // and the release written; an entry that already holds these bytes is not written.
    [[nodiscard]] EntryUpdate UpdateUserEntry(int slot, const std::string& entry);
    // One entry of UpdateUserEntries: its slot, its bytes, and what became of it.
    struct EntryWrite {
        int slot = 0;
        std::string_view entry;
        EntryUpdate result = EntryUpdate::Written;
    };
    // UpdateUserEntry for several entries at once, under one taking of the lock: LockBusy
    // (nothing written) or Failed for all of them, else each entry's own result.
    [[nodiscard]] EntryUpdate UpdateUserEntries(std::span<EntryWrite> entries);

    // How many file errors led to a retry (each waits 900 ms; at most five per call).
    int fileRetries = 0;

private:
    class Handle;
    std::string lockText(int block) const;
    [[nodiscard]] bool testAndSet(int block, const std::string& value, bool release);
    // The open file (opened when it is not); nothing when it cannot be opened.
    Handle* file();
    // Closed after a file error, so that the retry opens it again.
    void dropFile();
    // Closed when the path no longer names the open file (removed or replaced).
    void dropReplacedFile();
    EntryUpdate updateEntryThroughLock(Handle& file, int slot, std::string_view entry);
    std::unique_ptr<Handle> file_;
    std::filesystem::path path_;
    int own_;
    Clock& clock_;
    Ui& ui_;
};

}  // namespace torvaline
