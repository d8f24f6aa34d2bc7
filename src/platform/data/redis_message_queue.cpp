#include <hiredis/hiredis.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/data/message_queue.h"
#include "platform/sealed_build.h"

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

Context connectTo(const RedisQueueSettings& settings, std::string& error) {
    if constexpr (SealedBuild) {
        error = SealedBuildRefusal;
        return nullptr;
    }
    const timeval timeout{settings.connectTimeoutMillis / 1000, (settings.connectTimeoutMillis % 1000) * 1000};
    Context context(redisConnectWithTimeout(settings.host.c_str(), settings.port, timeout));
    if (!context || context->err) {
        error = context ? context->errstr : "cannot reach the queue server";
        return nullptr;
    }
    if (!settings.password.empty()) {
        Reply reply(static_cast<redisReply*>(
            redisCommand(context.get(), "AUTH %b", settings.password.data(), settings.password.size())));
        if (!reply || reply->type == REDIS_REPLY_ERROR) {
            error = reply ? std::string(reply->str, reply->len) : "queue server log-on failed";
            return nullptr;
        }
    }
    return context;
}

using Words = std::vector<std::string>;

// One pooled connection for the length of one operation. A connection on which a call
// failed is dropped, never pooled again; a pooled connection that fails its first call
// (the server closed it while it was idle) is replaced by a new one and the call made
// again once.
class Lease {
public:
    Lease(std::mutex& mutex, std::vector<Context>& idle, std::string& lastError, const RedisQueueSettings& settings)
        : mutex_(mutex), idle_(idle), lastError_(lastError), settings_(settings) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                context_ = std::move(idle_.back());
                idle_.pop_back();
                pooled_ = true;
                return;
            }
        }
        connect();
    }
    ~Lease() {
        if (!context_ || context_->err) return;
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(context_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    bool ok() const { return context_ != nullptr; }

    Reply command(const Words& words) {
        std::vector<Reply> replies = pipeline({words});
        return std::move(replies.front());
    }

    // The commands sent at once and their replies in order; a null reply for each that
    // failed.
    std::vector<Reply> pipeline(const std::vector<Words>& commands) {
        std::vector<Reply> replies = send(commands);
        if (pooled_ && !context_) {
            // The pooled connection was broken: once more on a new one.
            pooled_ = false;
            if (connect()) replies = send(commands);
        }
        pooled_ = false;
        return replies;
    }

private:
    bool connect() {
        std::string error;
        context_ = connectTo(settings_, error);
        if (!context_) fail(error);
        return context_ != nullptr;
    }
    std::vector<Reply> send(const std::vector<Words>& commands) {
        std::vector<Reply> replies(commands.size());
        if (!context_) return replies;
        for (const Words& words : commands) {
            std::vector<const char*> argv;
            std::vector<std::size_t> lengths;
            for (const auto& word : words) {
                argv.push_back(word.data());
                lengths.push_back(word.size());
            }
            redisAppendCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(), lengths.data());
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(context_.get(), &raw) != REDIS_OK || raw == nullptr) {
                fail(context_->errstr);
                context_.reset();
                return std::vector<Reply>(commands.size());
            }
            Reply reply(static_cast<redisReply*>(raw));
            if (reply->type == REDIS_REPLY_ERROR) {
                fail(std::string(reply->str, reply->len));
                continue;
            }
            replies[i] = std::move(reply);
        }
        return replies;
    }
    void fail(const std::string& error) {
        std::lock_guard lock(mutex_);
        lastError_ = error;
    }
    std::mutex& mutex_;
    std::vector<Context>& idle_;
    std::string& lastError_;
    const RedisQueueSettings& settings_;
    Context context_;
    bool pooled_ = false;
};

long long integerOf(const Reply& reply) { return reply && reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0; }

// A BLPOP timeout in seconds; Redis waits for ever on 0, so the shortest wait is 10 ms.
std::string blockingSeconds(long long millis) {
    char timeout[32];
    std::snprintf(timeout, sizeof timeout, "%.3f", static_cast<double>(millis < 10 ? 10 : millis) / 1000.0);
    return timeout;
}

std::int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
constexpr std::int64_t untakenLifeMillis = 600000;

// What tells one entry from every other: a random start for this process and a count.
std::string nextSerial() {
    static const std::string start = [] {
        std::random_device random;
        return std::to_string(random()) + std::to_string(random()) + "-";
    }();
    static std::atomic<unsigned long long> count{0};
    return start + std::to_string(++count);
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
    return integerOf(lease.command({"DEL", list + ":made", list, list + ":wake", list + ":labelled"})) > 0;
}

bool RedisMessageQueue::Exists(const std::string& path) {
    TORVALINE_LEASE;
    return integerOf(lease.command({"EXISTS", settings_.keyPrefix + path + ":made"})) > 0;
}

bool RedisMessageQueue::Send(const std::string& path, const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const std::string entry = nextSerial() + "\n" + label + "\n" + body;
    std::vector<Words> commands = {{"SET", list + ":made", "1"}, {"RPUSH", list, entry}};
    if (label.empty()) {
        commands.push_back({"RPUSH", list + ":wake", "1"});
        commands.push_back({"LTRIM", list + ":wake", "-1000", "-1"});
    } else {
        // The label's own list; one nobody takes goes after ten minutes.
        const std::string own = list + ":label:" + label;
        commands.push_back({"RPUSH", own, entry});
        commands.push_back({"EXPIRE", own, "600"});
        commands.push_back({"ZADD", list + ":labelled", std::to_string(nowMillis()), entry});
    }
    const std::vector<Reply> replies = lease.pipeline(commands);
    const bool sent = replies[0] != nullptr && replies[1] != nullptr;
    // A labelled message nobody took (its waiter gave up) leaves the queue after ten
    // minutes, as its own list does, so that scans do not walk it for ever.
    static std::atomic<unsigned> labelledSends{0};
    if (!label.empty() && ++labelledSends % 64 == 0) {
        const std::string cutoff = std::to_string(nowMillis() - untakenLifeMillis);
        const Reply old = lease.command({"ZRANGEBYSCORE", list + ":labelled", "-inf", cutoff, "LIMIT", "0", "256"});
        if (old && old->type == REDIS_REPLY_ARRAY && old->elements > 0) {
            std::vector<Words> purge;
            for (std::size_t i = 0; i < old->elements; ++i) {
                const std::string stale(old->element[i]->str, old->element[i]->len);
                purge.push_back({"LREM", list, "1", stale});
                purge.push_back({"ZREM", list + ":labelled", stale});
            }
            lease.pipeline(purge);
        }
    }
    return sent;
}

namespace {

// A scan reads a queue from its first message on: the messages are fetched a run at a time
// and the next positions of the same scan are answered from the run (a message taken by
// another reader meanwhile is found gone when it is removed). A message this reader removes
// leaves the run too, the messages behind it closing up as they do in the queue, so that a
// reader taking message after message from the head of a queue fetches them a run at a
// time, not once for each.
struct ScanRun {
    const void* queue = nullptr;
    std::string list;
    std::size_t first = 0;
    std::vector<std::string> entries;
    std::chrono::steady_clock::time_point fetched;
    bool closedUp = false;  // messages were removed from it since it was fetched
};
thread_local ScanRun scanRun;
constexpr std::size_t scanRunLength = 64;
constexpr auto scanRunLife = std::chrono::milliseconds(50);

}  // namespace

std::optional<QueueMessage> RedisMessageQueue::Peek(const std::string& path, std::size_t position, int waitMillis) {
    const std::string list = settings_.keyPrefix + path;
    ScanRun& run = scanRun;
    if ((position > 0 || run.closedUp) && run.queue == this && run.list == list && position >= run.first &&
        std::chrono::steady_clock::now() - run.fetched < scanRunLife) {
        if (position < run.first + run.entries.size()) return parseEntry(run.entries[position - run.first]);
        // The run reached the end of the queue; messages sent since are behind a closed-up one.
        if (!run.closedUp && run.entries.size() < scanRunLength && waitMillis <= 0) return std::nullopt;
    }
    TORVALINE_LEASE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    for (;;) {
        const Reply reply =
            lease.command({"LRANGE", list, std::to_string(position), std::to_string(position + scanRunLength - 1)});
        if (!reply || reply->type != REDIS_REPLY_ARRAY) return std::nullopt;
        run.queue = this;
        run.list = list;
        run.first = position;
        run.fetched = std::chrono::steady_clock::now();
        run.closedUp = false;
        run.entries.clear();
        for (std::size_t i = 0; i < reply->elements; ++i)
            run.entries.emplace_back(reply->element[i]->str, reply->element[i]->len);
        if (!run.entries.empty()) return parseEntry(run.entries.front());
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        // Wait for the next message to arrive (or the rest of the time).
        if (!lease.command({"BLPOP", list + ":wake", blockingSeconds(left)}) && !lease.ok()) return std::nullopt;
    }
}

bool RedisMessageQueue::WaitForMessage(const std::vector<std::string>& paths, int waitMillis) {
    TORVALINE_LEASE;
    // Every unlabelled message leaves a wake-up token: one that came since the caller last
    // looked ends the wait at once.
    Words wait = {"BLPOP"};
    for (const std::string& path : paths) wait.push_back(settings_.keyPrefix + path + ":wake");
    wait.push_back(blockingSeconds(waitMillis));
    const Reply woken = lease.command(wait);
    return woken && woken->type == REDIS_REPLY_ARRAY;
}

QueueRemoval RedisMessageQueue::Remove(const std::string& path, const QueueMessage& message) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    std::vector<Words> commands = {{"LREM", list, "1", message.identity}};
    if (!message.label.empty()) {
        commands.push_back({"LREM", list + ":label:" + message.label, "1", message.identity});
        commands.push_back({"ZREM", list + ":labelled", message.identity});
    }
    const std::vector<Reply> replies = lease.pipeline(commands);
    // The messages behind it close up in the run as in the queue (gone already or not);
    // a run without it, or a failed removal, leaves the next scan a fresh run.
    if (ScanRun& run = scanRun; run.queue == this && run.list == list) {
        const auto at = std::find(run.entries.begin(), run.entries.end(), message.identity);
        if (replies[0] && at != run.entries.end()) {
            run.entries.erase(at);
            run.closedUp = true;
        } else {
            run.queue = nullptr;
        }
    }
    if (!replies[0]) return QueueRemoval::NoQueue;
    return replies[0]->integer > 0 ? QueueRemoval::Removed : QueueRemoval::AlreadyRemoved;
}

std::optional<QueueMessage> RedisMessageQueue::ReceiveByLabel(const std::string& path, const std::string& label,
                                                              int waitMillis) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const std::string own = list + ":label:" + label;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        const Reply reply =
            left <= 0 ? lease.command({"LPOP", own}) : lease.command({"BLPOP", own, blockingSeconds(left)});
        if (!reply) return std::nullopt;
        std::string entry;
        if (reply->type == REDIS_REPLY_STRING)
            entry.assign(reply->str, reply->len);
        else if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 2)
            entry.assign(reply->element[1]->str, reply->element[1]->len);
        else
            return std::nullopt;
        // Taken from the queue too; one a reader of the queue took meanwhile is gone.
        const std::vector<Reply> taken =
            lease.pipeline({{"LREM", list, "1", entry}, {"ZREM", list + ":labelled", entry}});
        if (integerOf(taken[0]) > 0) return parseEntry(entry);
    }
}

bool RedisMessageQueue::SetField(const std::string& record, const std::string& field, const std::string& value,
                                 bool onlyIfMissing) {
    TORVALINE_LEASE;
    const std::string key = settings_.keyPrefix + "record:" + record;
    if (!onlyIfMissing) return lease.command({"HSET", key, field, value}) != nullptr;
    const std::vector<Reply> replies = lease.pipeline({{"HSETNX", key, field, value}, {"HGET", key, field}});
    return replies[1] && replies[1]->type == REDIS_REPLY_STRING &&
           std::string(replies[1]->str, replies[1]->len) == value;
}

std::map<std::string, std::string> RedisMessageQueue::Fields(const std::string& record) {
    TORVALINE_LEASE;
    std::map<std::string, std::string> fields;
    const Reply reply = lease.command({"HGETALL", settings_.keyPrefix + "record:" + record});
    if (!reply || reply->type != REDIS_REPLY_ARRAY) return fields;
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2)
        fields[std::string(reply->element[i]->str, reply->element[i]->len)] =
            std::string(reply->element[i + 1]->str, reply->element[i + 1]->len);
    return fields;
}

void RedisMessageQueue::DropField(const std::string& record, const std::string& field) {
    TORVALINE_LEASE;
    const std::string key = settings_.keyPrefix + "record:" + record;
    if (field.empty())
        lease.command({"DEL", key});
    else
        lease.command({"HDEL", key, field});
}

#undef TORVALINE_LEASE

}  // namespace torvaline
