// The embedded queue, answering at once where a caller would wait for a message, so that
// a benchmark of the service times its own work, not the bounded waits on an empty queue.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/message_queue.h"

namespace torvaline::bench {

class NoWaitQueue final : public MessageQueue {
public:
    bool Create(const std::string& path) override { return queue_.Create(path); }
    bool Delete(const std::string& path) override { return queue_.Delete(path); }
    bool Exists(const std::string& path) override { return queue_.Exists(path); }
    bool Send(const std::string& path, const std::string& label, const std::string& body) override {
        return queue_.Send(path, label, body);
    }
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int) override {
        return queue_.Peek(path, position, 0);
    }
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override {
        return queue_.Remove(path, message);
    }
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label, int) override {
        return queue_.ReceiveByLabel(path, label, 0);
    }
    bool WaitForMessage(const std::vector<std::string>& paths, int) override { return queue_.WaitForMessage(paths, 0); }
    bool SetField(const std::string& record, const std::string& field, const std::string& value,
                  bool onlyIfMissing) override {
        return queue_.SetField(record, field, value, onlyIfMissing);
    }
    std::map<std::string, std::string> Fields(const std::string& record) override { return queue_.Fields(record); }
    void DropField(const std::string& record, const std::string& field) override { queue_.DropField(record, field); }

private:
    EmbeddedMessageQueue queue_;
};

}  // namespace torvaline::bench
