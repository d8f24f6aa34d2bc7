#include "platform/data/message_queue.h"

#include <chrono>

namespace torvaline {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point deadlineAfter(int waitMillis) {
    return SteadyClock::now() + std::chrono::milliseconds(waitMillis > 0 ? waitMillis : 0);
}

}  // namespace

bool EmbeddedMessageQueue::Create(const std::string& path) {
    std::lock_guard lock(mutex_);
    queues_.try_emplace(path);
    return true;
}

bool EmbeddedMessageQueue::Delete(const std::string& path) {
    std::lock_guard lock(mutex_);
    const bool existed = queues_.erase(path) > 0;
    arrived_.notify_all();
    return existed;
}

bool EmbeddedMessageQueue::Exists(const std::string& path) {
    std::lock_guard lock(mutex_);
    return queues_.contains(path);
}

bool EmbeddedMessageQueue::Send(const std::string& path, const std::string& label, const std::string& body) {
    {
        std::lock_guard lock(mutex_);
        queues_[path].push_back({label, body, std::to_string(++serial_)});
    }
    arrived_.notify_all();
    return true;
}

std::optional<QueueMessage> EmbeddedMessageQueue::Peek(const std::string& path, std::size_t position,
                                                       int waitMillis) {
    std::unique_lock lock(mutex_);
    const auto deadline = deadlineAfter(waitMillis);
    for (;;) {
        const auto found = queues_.find(path);
        if (found != queues_.end() && position < found->second.size()) return found->second[position];
        if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout) {
            const auto again = queues_.find(path);
            if (again != queues_.end() && position < again->second.size()) return again->second[position];
            return std::nullopt;
        }
    }
}

QueueRemoval EmbeddedMessageQueue::Remove(const std::string& path, const QueueMessage& message) {
    std::lock_guard lock(mutex_);
    const auto found = queues_.find(path);
    if (found == queues_.end()) return QueueRemoval::NoQueue;
    auto& queue = found->second;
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
    for (;;) {
        const auto found = queues_.find(path);
        if (found != queues_.end()) {
            auto& queue = found->second;
            for (auto it = queue.begin(); it != queue.end(); ++it)
                if (it->label == label) {
                    QueueMessage message = std::move(*it);
                    queue.erase(it);
                    return message;
                }
        }
        if (SteadyClock::now() >= deadline) return std::nullopt;
        arrived_.wait_until(lock, deadline);
    }
}

}  // namespace torvaline
