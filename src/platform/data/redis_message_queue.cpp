#include <hiredis/hiredis.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/data/message_queue.h"

namespace torvaline {

namespace {

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

struct ContextDeleter {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

// An entry of a queue list: "<serial>\n<label>\n<body>".
std::optional<QueueMessage> parseEntry(const std::string& entry) {
    const auto first = entry.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const auto second = entry.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return QueueMessage{entry.substr(first + 1, second - first - 1), entry.substr(second + 1), entry};
}

}  // namespace

struct RedisMessageQueue::Pool {
    std::mutex mutex;
    std::vector<Context> idle;
    std::string lastError;
};

RedisMessageQueue::RedisMessageQueue(RedisQueueSettings settings)
    : pool_(std::make_unique<Pool>()), settings_(std::move(settings)) {}

RedisMessageQueue::~RedisMessageQueue() = default;

std::string RedisMessageQueue::LastError() const {
    std::lock_guard lock(pool_->mutex);
    return pool_->lastError;
}

namespace {

// One pooled connection for the length of one operation.
class Lease {
public:
    Lease(std::mutex& mutex, std::vector<Context>& idle, std::string& lastError, const RedisQueueSettings& settings)
        : mutex_(mutex), idle_(idle), lastError_(lastError) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                context_ = std::move(idle_.back());
                idle_.pop_back();
                return;
            }
        }
        const timeval timeout{settings.connectTimeoutMillis / 1000, (settings.connectTimeoutMillis % 1000) * 1000};
        context_.reset(redisConnectWithTimeout(settings.host.c_str(), settings.port, timeout));
        if (!context_ || context_->err) {
            fail(context_ ? context_->errstr : "cannot reach the queue server");
            context_.reset();
            return;
        }
        if (!settings.password.empty()) {
            Reply reply(static_cast<redisReply*>(redisCommand(context_.get(), "AUTH %b", settings.password.data(),
                                                              settings.password.size())));
            if (!reply || reply->type == REDIS_REPLY_ERROR) {
                fail(reply ? std::string(reply->str, reply->len) : "queue server log-on failed");
                context_.reset();
            }
        }
    }
    ~Lease() {
        if (!context_ || context_->err) return;
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(context_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    bool ok() const { return context_ != nullptr; }

    Reply command(const std::vector<std::string>& words) {
        if (!context_) return nullptr;
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& word : words) {
            argv.push_back(word.data());
            lengths.push_back(word.size());
        }
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(), lengths.data())));
        if (!reply) {
            fail(context_->errstr);
            context_.reset();
        } else if (reply->type == REDIS_REPLY_ERROR) {
            fail(std::string(reply->str, reply->len));
            return nullptr;
        }
        return reply;
    }

private:
    void fail(const std::string& error) {
        std::lock_guard lock(mutex_);
        lastError_ = error;
    }
    std::mutex& mutex_;
    std::vector<Context>& idle_;
    std::string& lastError_;
    Context context_;
};

long long integerOf(const Reply& reply) {
    return reply && reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
}

}  // namespace

#define TORVALINE_LEASE Lease lease(pool_->mutex, pool_->idle, pool_->lastError, settings_)

bool RedisMessageQueue::Connected() {
    TORVALINE_LEASE;
    return lease.ok() && lease.command({"PING"}) != nullptr;
}

bool RedisMessageQueue::Create(const std::string& path) {
    TORVALINE_LEASE;
    return lease.command({"SET", settings_.keyPrefix + path + ":made", "1"}) != nullptr;
}

bool RedisMessageQueue::Delete(const std::string& path) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    return integerOf(lease.command({"DEL", list + ":made", list})) > 0;
}

bool RedisMessageQueue::Exists(const std::string& path) {
    TORVALINE_LEASE;
    return integerOf(lease.command({"EXISTS", settings_.keyPrefix + path + ":made"})) > 0;
}

bool RedisMessageQueue::Send(const std::string& path, const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const Reply serial = lease.command({"INCR", settings_.keyPrefix + "serial"});
    if (!serial) return false;
    if (!lease.command({"SET", list + ":made", "1"})) return false;
    if (!lease.command({"RPUSH", list, std::to_string(integerOf(serial)) + "\n" + label + "\n" + body})) return false;
    if (!label.empty()) {
        const std::string wake = list + ":wake:" + label;
        lease.command({"RPUSH", wake, "1"});
        lease.command({"EXPIRE", wake, "600"});
    }
    return true;
}

std::optional<QueueMessage> RedisMessageQueue::Peek(const std::string& path, std::size_t position, int waitMillis) {
    TORVALINE_LEASE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    for (;;) {
        const Reply reply = lease.command({"LINDEX", settings_.keyPrefix + path, std::to_string(position)});
        if (!reply) return std::nullopt;
        if (reply->type == REDIS_REPLY_STRING) return parseEntry(std::string(reply->str, reply->len));
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QueueRemoval RedisMessageQueue::Remove(const std::string& path, const QueueMessage& message) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const Reply reply = lease.command({"LREM", list, "1", message.identity});
    if (!reply) return QueueRemoval::NoQueue;
    return reply->integer > 0 ? QueueRemoval::Removed : QueueRemoval::AlreadyRemoved;
}

std::optional<QueueMessage> RedisMessageQueue::ReceiveByLabel(const std::string& path, const std::string& label,
                                                              int waitMillis) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    for (;;) {
        const Reply entries = lease.command({"LRANGE", list, "0", "-1"});
        if (!entries) return std::nullopt;
        for (std::size_t i = 0; i < entries->elements; ++i) {
            const redisReply* entry = entries->element[i];
            auto message = parseEntry(std::string(entry->str, entry->len));
            if (!message || message->label != label) continue;
            if (integerOf(lease.command({"LREM", list, "1", message->identity})) > 0) return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        // Wait for the next message with this label (or the rest of the time).
        const double seconds = static_cast<double>(left.count() < 50 ? 50 : left.count()) / 1000.0;
        char timeout[32];
        std::snprintf(timeout, sizeof timeout, "%.3f", seconds);
        if (!lease.command({"BLPOP", list + ":wake:" + label, timeout}) && !lease.ok()) return std::nullopt;
    }
}

#undef TORVALINE_LEASE

}  // namespace torvaline
