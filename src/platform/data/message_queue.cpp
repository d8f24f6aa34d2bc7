// The embedded message queue: named queues held in this process, with readers woken by a
// message of their label, and fields beside the queues.
#include "platform/data/message_queue.h"

#include <chrono>

#include "foundation/system/file_replace.h"

namespace torvaline {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A wait of zero or less gives a deadline that has already come, so a caller looks once and
// returns without sleeping. The steady clock keeps changes of the wall clock out of the wait.
SteadyClock::time_point deadlineAfter(int waitMillis) {
    return SteadyClock::now() + std::chrono::milliseconds(waitMillis > 0 ? waitMillis : 0);
}

std::string labelKey(const std::string& path, const std::string& label) { return path + "\n" + label; }

}  // namespace

// The caller holds mutex_ and has already put the message in its queue, so a woken reader finds it
// once the lock is released.
void EmbeddedMessageQueue::notifyArrival(const std::string& path, const std::string& label) {
    if (peekWaiters_ > 0) anyArrived_.notify_all();
    if (label.empty()) {
        // The entry stays when nobody is waiting, so the next WaitForMessage on this path ends at
        // once. Only its presence is tested, not the number.
        ++unlabelledSent_[path];
        unlabelledArrived_.notify_all();
    } else if (const auto waiting = labelWaiters_.find(labelKey(path, label)); waiting != labelWaiters_.end()) {
        waiting->second.arrived.notify_all();
    }
}

bool EmbeddedMessageQueue::Create(const std::string& path) {
    std::lock_guard lock(mutex_);
    queues_.try_emplace(path);
    return true;
}

// Removing the queue ends no wait by itself: Peek and ReceiveByLabel wake, find nothing and sleep
// again until their deadline, or until a later Send makes the queue anew.
bool EmbeddedMessageQueue::Delete(const std::string& path) {
    std::lock_guard lock(mutex_);
    const bool existed = queues_.erase(path) > 0;
    anyArrived_.notify_all();
    unlabelledArrived_.notify_all();
    for (auto& [key, waiters] : labelWaiters_) waiters.arrived.notify_all();
    return existed;
}

bool EmbeddedMessageQueue::Exists(const std::string& path) {
    std::lock_guard lock(mutex_);
    return queues_.contains(path);
}

bool EmbeddedMessageQueue::Send(const std::string& path, const std::string& label, const std::string& body) {
    std::lock_guard lock(mutex_);
    // One serial runs across all queues, so two messages with the same label and body still
    // differ: the first sent is "1", the next "2", even on another path.
    queues_[path].push_back({label, body, std::to_string(++serial_)});
    notifyArrival(path, label);
    return true;
}

std::optional<QueueMessage> EmbeddedMessageQueue::Peek(const std::string& path, std::size_t position, int waitMillis) {
    std::unique_lock lock(mutex_);
    const auto deadline = deadlineAfter(waitMillis);
    for (;;) {
        const auto found = queues_.find(path);
        if (found != queues_.end() && position < found->second.size()) return found->second[position];
        // Tested after the lookup, so a message already there is returned even with a wait of
        // zero.
        if (SteadyClock::now() >= deadline) return std::nullopt;
        // Counted under the lock, which wait_until gives up only while sleeping; notifyArrival
        // therefore cannot miss a reader about to sleep.
        ++peekWaiters_;
        anyArrived_.wait_until(lock, deadline);
        --peekWaiters_;
    }
}

QueueRemoval EmbeddedMessageQueue::Remove(const std::string& path, const QueueMessage& message) {
    std::lock_guard lock(mutex_);
    const auto found = queues_.find(path);
    if (found == queues_.end()) return QueueRemoval::NoQueue;
    auto& queue = found->second;
    // Matches by identity and not by position, since other readers may have shifted the queue
    // after the caller's Peek.
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->identity == message.identity) {
            queue.erase(it);
            return QueueRemoval::Removed;
        }
    return QueueRemoval::AlreadyRemoved;
}

std::optional<QueueMessage> EmbeddedMessageQueue::ReceiveByLabel(const std::string& path, const std::string& label,
                                                                 int waitMillis) {
    std::unique_lock lock(mutex_);
    const auto deadline = deadlineAfter(waitMillis);
    const std::string key = labelKey(path, label);
    for (;;) {
        const auto found = queues_.find(path);
        if (found != queues_.end()) {
            auto& queue = found->second;
            for (auto it = queue.begin(); it != queue.end(); ++it)
                if (it->label == label) {
                    // Moved out before the erase destroys the element, all under one lock, so no
                    // two readers get the same message.
                    QueueMessage message = std::move(*it);
                    queue.erase(it);
                    return message;
                }
        }
        if (SteadyClock::now() >= deadline) return std::nullopt;
        // Only a message of this label (or a deleted queue) wakes this reader.
        LabelWaiters& waiters = labelWaiters_[key];
        // The count keeps this entry in the map while the lock is given up during the wait. Other
        // labels coming and going leave the reference valid, as std::map does not move its
        // elements.
        ++waiters.count;
        waiters.arrived.wait_until(lock, deadline);
        // The last reader to leave removes the entry, so labels used once do not pile up. The
        // reference is dead after that, and the next round looks the entry up again.
        if (--waiters.count == 0) labelWaiters_.erase(key);
    }
}

bool EmbeddedMessageQueue::WaitForMessage(const std::vector<std::string>& paths, int waitMillis) {
    std::unique_lock lock(mutex_);
    const auto deadline = deadlineAfter(waitMillis);
    // Ends on an unlabelled message sent since the last wait ended, as the wake-up list of
    // the Redis form does: a message the caller has already passed over does not end it.
    auto sent = [&] {
        bool any = false;
        for (const std::string& path : paths)
            if (const auto count = unlabelledSent_.find(path); count != unlabelledSent_.end()) {
                // Goes on through the remaining paths instead of stopping here: with messages sent
                // to both A and B, one wait returns true and clears both marks, so the caller must
                // look at every queue it named.
                any = true;
                unlabelledSent_.erase(count);
            }
        return any;
    };
    // The test runs before any sleep and again at the deadline, so a wait of zero still reports a
    // message sent earlier.
    return unlabelledArrived_.wait_until(lock, deadline, sent);
}

bool EmbeddedMessageQueue::SetField(const std::string& record, const std::string& field, const std::string& value,
                                    bool onlyIfMissing) {
    std::lock_guard lock(mutex_);
    auto& fields = records_[record];
    const auto [at, made] = fields.try_emplace(field, value);
    if (!made) {
        // Lets callers compete for a field: if it holds "A", a caller offering "B" gets false,
        // while one offering "A" again gets true.
        if (onlyIfMissing) return at->second == value;
        // An unchanged value skips rewriting the file.
        if (at->second == value) return true;
        at->second = value;
    }
    saveRecords();
    return true;
}

std::map<std::string, std::string> EmbeddedMessageQueue::Fields(const std::string& record) {
    std::lock_guard lock(mutex_);
    // Uses find, not the index operator, so that reading an unknown record does not create it.
    const auto found = records_.find(record);
    return found == records_.end() ? std::map<std::string, std::string>{} : found->second;
}

void EmbeddedMessageQueue::DropField(const std::string& record, const std::string& field) {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(record);
    if (found == records_.end()) return;
    // A record goes with its last field, and dropping a field that is not there returns without a
    // write.
    if (field.empty())
        records_.erase(found);
    else if (found->second.erase(field) == 0)
        return;
    else if (found->second.empty())
        records_.erase(found);
    saveRecords();
}

namespace {

// A record file: one line per field, "record", tab, "field", tab, "value", each with its
// tabs, line ends and backslashes escaped.
std::string escapeRecordText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescapeRecordText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other escaped character stands for itself, which also turns a doubled backslash into
        // one. Taking pairs from the left keeps an escaped backslash followed by "t" from being
        // read as a tab.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

}  // namespace

void EmbeddedMessageQueue::KeepRecordsIn(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    // Set before the read, so later changes are saved even when there is no file yet.
    recordsFile_ = file;
    std::string content;
    if (!ReadWholeFile(file, content)) return;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view line(content.data() + start, end - start);
        start = end + 1;
        const auto first = line.find('\t');
        const auto second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // A line with fewer than two tabs is skipped and the rest still load.
        if (second == std::string_view::npos) continue;
        records_[unescapeRecordText(line.substr(0, first))]
                [unescapeRecordText(line.substr(first + 1, second - first - 1))] =
                    unescapeRecordText(line.substr(second + 1));
    }
}

// The caller holds mutex_, which is not recursive, so this must not lock it again. The whole file
// is written anew each time.
void EmbeddedMessageQueue::saveRecords() {
    if (recordsFile_.empty()) return;
    std::string content;
    for (const auto& [record, fields] : records_)
        for (const auto& [field, value] : fields)
            content +=
                escapeRecordText(record) + "\t" + escapeRecordText(field) + "\t" + escapeRecordText(value) + "\n";
    // The records in memory stay the queue's own; the file only lets a restarted queue find
    // them again, so a failed write costs no caller its field.
    (void)ReplaceFileAtomically(recordsFile_, content, nullptr, FileAccess::OwnerOnly, FileFlush::Unsynced);
}

}  // namespace torvaline
