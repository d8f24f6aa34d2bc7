// The message-queue layer: named queues of labelled text messages that the web service's
// request and reply envelopes travel in. Readers scan a queue in order without taking
// anything (peek first, peek next), then remove exactly the message they chose; another
// reader may have taken it in between, which Remove reports as "already removed".
//
// Two forms: EmbeddedMessageQueue keeps the queues in this process (the HTTP front's
// threads and the engine's one thread meet only in it), RedisMessageQueue keeps them in a
// Redis server so that several processes share them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace torvaline {

struct QueueMessage {
    std::string label;
    std::string body;
    // What tells this message from an equal one: Remove takes exactly the message with it.
    std::string identity;
};

enum class QueueRemoval { Removed, AlreadyRemoved, NoQueue };

class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Creates the queue; an existing queue is left as it is. False when it cannot be made.
    virtual bool Create(const std::string& path) = 0;
    // Deletes the queue and everything in it; false when there was no queue.
    virtual bool Delete(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Appends a message, creating the queue when it is missing. False on a transport error.
    virtual bool Send(const std::string& path, const std::string& label, const std::string& body) = 0;
    // The message at `position` (0 the first) without taking it, waiting up to `waitMillis`
    // for one to arrive there; nothing when none came.
    virtual std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int waitMillis) = 0;
    // Takes exactly this message out of the queue.
    virtual QueueRemoval Remove(const std::string& path, const QueueMessage& message) = 0;
    // Takes the first message with this label, waiting up to `waitMillis` for one.
    virtual std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                                       int waitMillis) = 0;
};

class EmbeddedMessageQueue final : public MessageQueue {
public:
    bool Create(const std::string& path) override;
    bool Delete(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool Send(const std::string& path, const std::string& label, const std::string& body) override;
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int waitMillis) override;
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override;
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                               int waitMillis) override;

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<std::string, std::deque<QueueMessage>> queues_;
    std::uint64_t serial_ = 0;
};

// Where a Redis server is and how to log on to it.
struct RedisQueueSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string password;          // empty: no AUTH
    std::string keyPrefix = "torvaline:queue:";
    int connectTimeoutMillis = 2000;
};

// Each queue is a Redis list of entries "<serial>\n<label>\n<body>" (scanned with LRANGE,
// appended with RPUSH, removed with LREM of the exact entry); a labelled message also
// pushes a wake-up token on the label's own list, so that ReceiveByLabel waits with a
// bounded BLPOP instead of polling. Connections are pooled: every thread that calls
// at the same time gets its own.
class RedisMessageQueue final : public MessageQueue {
public:
    explicit RedisMessageQueue(RedisQueueSettings settings);
    ~RedisMessageQueue() override;
    // True when a connection (and the AUTH) succeeds.
    bool Connected();
    bool Create(const std::string& path) override;
    bool Delete(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool Send(const std::string& path, const std::string& label, const std::string& body) override;
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int waitMillis) override;
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override;
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                               int waitMillis) override;
    // The last transport error, for the console and the tests.
    std::string LastError() const;

private:
    struct Pool;
    std::unique_ptr<Pool> pool_;
    RedisQueueSettings settings_;
};

}  // namespace torvaline
