// The message queue over Redis: each queue a list of serial-numbered entries, reached through
// a pool of connections leased for one operation; a failed connection is never pooled again.
#include <hiredis/hiredis.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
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

using Words = std::vector<std::string>;

// A connection, and the commands posted on it without waiting that the server is not yet
// known to have run: kept until a later reply on the connection shows it has, so that
// commands a broken connection may have lost are sent again on the next one. A server that
// can leave replies out is asked to for the posted commands (their replies would only be
// read and dropped): replies are turned off before them and on again before the next
// exchange, so that the server writes nothing back for a run of posts, which spares it a
// write to the poster for each. `unread` counts the replies still to be read before the
// next ones.
struct Connection {
    Context context;
    std::vector<Words> posted;
    std::size_t unread = 0;
    bool quiet = false;           // the server takes "CLIENT REPLY OFF" and "ON"
    bool repliesOff = false;      // turned off for posted commands
    long long timeoutMillis = 0;  // the time-out the socket's reads and writes have now
};

// An entry kept on its label's list alone begins with this mark; it stands in no queue list.
constexpr char LabelOnlyMark = '=';

// An entry of a queue list: "<serial>\n<label>\n<body>".
std::optional<QueueMessage> parseEntry(std::string entry) {
    const auto first = entry.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const auto second = entry.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string label = entry.substr(first + 1, second - first - 1);
    std::string body = entry.substr(second + 1);
    return QueueMessage{std::move(label), std::move(body), std::move(entry)};
}

// The entry a BLPOP or LPOP answered with, or nothing.
std::optional<std::string> poppedEntry(const redisReply* reply) {
    if (reply == nullptr) return std::nullopt;
    if (reply->type == REDIS_REPLY_STRING) return std::string(reply->str, reply->len);
    if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 2)
        return std::string(reply->element[1]->str, reply->element[1]->len);
    return std::nullopt;
}

}  // namespace

struct RedisMessageQueue::Pool {
    // Tells this queue's connections from those of a queue made since at the same address.
    const std::uint64_t serial = [] {
        static std::atomic<std::uint64_t> made{0};
        return ++made;
    }();
    std::mutex mutex;
    std::vector<Connection> idle;
    std::string lastError;
    // The queues this process marked as made lately, and when.
    std::map<std::string, std::chrono::steady_clock::time_point> marked;
    // The commands that append `entry` to the queue list `list` (the label's own list too, and
    // the wake-up token of an unlabelled one); `pushed` is where the append itself stands.
    std::vector<std::vector<std::string>> sendCommands(const std::string& list, const std::string& label,
                                                       const std::string& entry, std::size_t& pushed);
    // The commands that keep `entry` on the list `key` alone (a label's or a reader's own),
    // which goes when nobody takes from it for ten minutes.
    static std::vector<std::vector<std::string>> keptOnCommands(const std::string& key, std::string entry);
    // The command that appends the unlabelled `entry` to the queue a route's record names,
    // with its wake-up token, reading the record on the server: the script named by its
    // digest once the server told it, or (`wholeScript`) sent whole.
    std::vector<std::string> routedSendCommand(const RedisQueueSettings& settings, const QueueRoute& route,
                                               const std::string& entry, bool wholeScript = false);
    // Whether the queue list `list` is to be marked as made again now.
    bool markDue(const std::string& list);
};

RedisMessageQueue::RedisMessageQueue(RedisQueueSettings settings)
    : pool_(std::make_unique<Pool>()), settings_(std::move(settings)) {}

std::string RedisMessageQueue::LastError() const {
    std::lock_guard lock(pool_->mutex);
    return pool_->lastError;
}

namespace {

// Appends an unlabelled entry (ARGV[3]) to the queue list KEYS[2], or to the list of the one
// the record KEYS[1] names in its field ARGV[1] (the list's name, ARGV[2] and that name), with
// its wake-up token; trims the wake-up list when ARGV[4] is "1" and marks the queue as made
// when ARGV[5] is.
constexpr const char* RoutedSendScript = R"(
local list = KEYS[2]
local named = redis.call('HGET', KEYS[1], ARGV[1])
if named and named ~= '' then list = list .. ARGV[2] .. named end
redis.call('RPUSH', list, ARGV[3])
redis.call('RPUSH', list .. ':wake', '1')
if ARGV[4] == '1' then redis.call('LTRIM', list .. ':wake', -1000, -1) end
if ARGV[5] == '1' then redis.call('SET', list .. ':made', '1') end
return 1
)";

constexpr const char* NoAnswerInTime = "the queue server did not answer in time";

// Whether the exchange that just failed on the connection ran out of its time-out: the
// server took the connection and did not answer (a read or write that would block).
bool ranOutOfTime(const redisContext* context) {
    return context->err == REDIS_ERR_IO && (errno == EAGAIN || errno == EWOULDBLOCK);
}

timeval millisTimeval(long long millis) {
    return timeval{static_cast<time_t>(millis / 1000), static_cast<suseconds_t>((millis % 1000) * 1000)};
}

// The longest wait that a blocking read among the commands asks the server for, in
// milliseconds (a BLPOP's last word is its time-out in seconds).
long long longestWait(const std::vector<std::vector<std::string>>& commands) {
    long long longest = 0;
    for (const auto& words : commands)
        if (words.size() > 1 && words.front() == "BLPOP")
            longest = std::max(longest, static_cast<long long>(std::strtod(words.back().c_str(), nullptr) * 1000));
    return longest;
}

// The digest the server knows the routed send's script by, as its first load answered.
std::mutex routedDigestMutex;
std::string routedDigest;

std::string routedSendDigest() {
    std::lock_guard lock(routedDigestMutex);
    return routedDigest;
}

// Readies a new connection: asks whether the server leaves replies out as "CLIENT REPLY"
// says (`quiet`: "CLIENT REPLY ON" answers "OK"; a server that refuses the CLIENT command
// answers it with an error, and then every reply is read) and loads the routed send's
// script, so that it is known by its digest on a server that restarted. Each answers once
// whatever the server says, a server still loading its data too. False when the server did
// not answer.
bool readyConnection(redisContext* context, bool& quiet, std::string& error) {
    redisAppendCommand(context, "CLIENT REPLY ON");
    redisAppendCommand(context, "SCRIPT LOAD %s", RoutedSendScript);
    const auto next = [&]() -> Reply {
        void* raw = nullptr;
        if (redisGetReply(context, &raw) != REDIS_OK || raw == nullptr) {
            error = ranOutOfTime(context) ? NoAnswerInTime : context->errstr;
            return nullptr;
        }
        return Reply(static_cast<redisReply*>(raw));
    };
    const Reply turnedOn = next();
    if (!turnedOn) return false;
    quiet = turnedOn->type == REDIS_REPLY_STATUS && std::string_view(turnedOn->str, turnedOn->len) == "OK";
    const Reply loaded = next();
    if (!loaded) return false;
    if (loaded->type == REDIS_REPLY_STRING) {
        std::lock_guard lock(routedDigestMutex);
        routedDigest.assign(loaded->str, loaded->len);
    }
    return true;
}

Context connectTo(const RedisQueueSettings& settings, std::string& error, bool& quiet) {
    if constexpr (SealedBuild) {
        error = SealedBuildRefusal;
        return nullptr;
    }
    Context context(
        redisConnectWithTimeout(settings.host.c_str(), settings.port, millisTimeval(settings.connectTimeoutMillis)));
    if (!context || context->err) {
        error = context ? context->errstr : "cannot reach the queue server";
        return nullptr;
    }
    // The log-on and the readying answer within the command time-out too.
    if (settings.commandTimeoutMillis > 0 &&
        redisSetTimeout(context.get(), millisTimeval(settings.commandTimeoutMillis)) != REDIS_OK) {
        error = context->errstr;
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
    if (!readyConnection(context.get(), quiet, error)) return nullptr;
    return context;
}

// The removals a thread left for its next exchange with the server of one queue (`queue`,
// its connection pool).
struct LaterRemovals {
    const void* queue = nullptr;
    std::vector<Words> commands;
};
thread_local LaterRemovals laterRemovals;

// The connection a thread posted commands on, kept for that thread's next exchange with the
// same server: a command it sends next then runs after them (the server runs the commands of
// one connection in order, not those of two).
struct PostedOn {
    std::uint64_t queue = 0;  // the serial of the queue's pool
    Connection connection;
};
thread_local PostedOn postedOn;

// Posted commands whose replies are read with the next post once there are this many.
constexpr std::size_t mostPostedUnread = 64;

// One pooled connection for the length of one operation. A connection on which a call
// failed is dropped, never pooled again; a pooled connection that fails its first call
// (the server closed it while it was idle) is replaced by a new one and the call made
// again once, unless the server kept it open and did not answer in time.
class Lease {
public:
    Lease(const void* queue, std::uint64_t serial, std::mutex& mutex, std::vector<Connection>& idle,
          std::string& lastError, const RedisQueueSettings& settings)
        : queue_(queue), serial_(serial), mutex_(mutex), idle_(idle), lastError_(lastError), settings_(settings) {
        if (postedOn.queue == serial_ && postedOn.connection.context) {
            connection_ = std::move(postedOn.connection);
            postedOn = {};
            pooled_ = true;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                connection_ = std::move(idle_.back());
                idle_.pop_back();
                pooled_ = true;
                return;
            }
        }
        connect();
    }
    ~Lease() {
        if (!connection_.context || connection_.context->err) return;
        if (!connection_.posted.empty() && postedOn.connection.context == nullptr) {
            postedOn = PostedOn{serial_, std::move(connection_)};
            return;
        }
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    bool ok() const { return connection_.context != nullptr; }
    // Whether a command of this lease failed because the server knew no script of that
    // digest (its scripts were flushed).
    bool scriptMissing() const { return scriptMissing_; }

    Reply command(const Words& words) {
        std::vector<Reply> replies = pipeline({words});
        return std::move(replies.front());
    }

    // The commands sent at once and their replies in order; a null reply for each that
    // failed. The removals this thread left for its next exchange go ahead of them.
    std::vector<Reply> pipeline(const std::vector<Words>& commands) {
        std::vector<Words> later;
        if (laterRemovals.queue == queue_) later.swap(laterRemovals.commands);
        std::vector<Words> withLater;
        if (!later.empty()) {
            withLater = later;
            withLater.insert(withLater.end(), commands.begin(), commands.end());
        }
        const std::vector<Words>& sending = later.empty() ? commands : withLater;
        std::vector<Reply> replies = send(sending);
        if (pooled_ && !connection_.context && !timedOut_) {
            // The pooled connection was broken: once more on a new one.
            pooled_ = false;
            if (connect()) replies = send(sending);
        }
        pooled_ = false;
        if (later.empty()) return replies;
        // Removals that did not reach the server wait for the next exchange.
        if (!connection_.context)
            laterRemovals.commands.insert(laterRemovals.commands.begin(), later.begin(), later.end());
        replies.erase(replies.begin(), replies.begin() + static_cast<std::ptrdiff_t>(later.size()));
        return replies;
    }

    // Sends the commands without waiting for their replies (skipped by the server, or read
    // and dropped with the next exchange on the connection), the removals this thread left
    // for its next exchange ahead of them: for work whose outcome the caller need not wait
    // for. False when they could not be written to the server.
    bool post(std::vector<Words> sending) {
        std::vector<Words> later;
        if (laterRemovals.queue == queue_) later.swap(laterRemovals.commands);
        sending.insert(sending.begin(), later.begin(), later.end());
        // Commands long unconfirmed are seen through first, so that neither they nor their
        // replies pile up.
        if (connection_.posted.size() >= mostPostedUnread) (void)send({Words{"PING"}});
        bool written = write(sending);
        if (!written && pooled_ && !timedOut_ && connect()) written = write(sending);
        pooled_ = false;
        // Removals that did not reach the server wait for the next exchange.
        if (!written) laterRemovals.commands.insert(laterRemovals.commands.begin(), later.begin(), later.end());
        return written;
    }

private:
    // Writes the commands, moving them to the posted ones; false (the connection dropped,
    // the commands left as they were) when the server cannot be written to.
    bool write(std::vector<Words>& commands) {
        if (!connection_.context) return false;
        allowFor(0);
        resendPosted();
        appendPosted(commands);
        int done = 0;
        while (done == 0)
            if (redisBufferWrite(connection_.context.get(), &done) != REDIS_OK) {
                timedOut_ = ranOutOfTime(connection_.context.get());
                fail(timedOut_ ? NoAnswerInTime : connection_.context->errstr);
                connection_.context.reset();
                return false;
            }
        for (Words& words : commands) connection_.posted.push_back(std::move(words));
        return true;
    }
    // Commands posted on a connection that broke go again on its successor, ahead of the
    // next ones.
    void resendPosted() {
        if (postedWritten_) return;
        appendPosted(connection_.posted);
        postedWritten_ = true;
    }
    bool connect() {
        std::string error;
        postedWritten_ = connection_.posted.empty();
        connection_.unread = 0;
        connection_.repliesOff = false;
        connection_.context = connectTo(settings_, error, connection_.quiet);
        connection_.timeoutMillis = settings_.commandTimeoutMillis;
        if (!connection_.context) fail(error);
        return connection_.context != nullptr;
    }
    // Gives the exchange about to be made the command time-out beyond the `waitMillis` it
    // asks the server to wait. The socket's time-out is set again only when it is short of
    // that, or longer by more than a command time-out, so that most exchanges cost no call.
    void allowFor(long long waitMillis) {
        const long long limit = settings_.commandTimeoutMillis;
        if (limit <= 0 || !connection_.context) return;
        const long long needed = limit + waitMillis;
        long long& set = connection_.timeoutMillis;
        if (set >= needed && set <= needed + limit) return;
        if (redisSetTimeout(connection_.context.get(), millisTimeval(needed)) == REDIS_OK) set = needed;
    }
    void append(const std::vector<Words>& commands) {
        for (const Words& words : commands) append(words);
    }
    void append(const Words& words) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& word : words) {
            argv.push_back(word.data());
            lengths.push_back(word.size());
        }
        redisAppendCommandArgv(connection_.context.get(), static_cast<int>(argv.size()), argv.data(), lengths.data());
    }
    // Appends posted commands, with replies turned off where the server can.
    void appendPosted(const std::vector<Words>& commands) {
        static const Words repliesOff = {"CLIENT", "REPLY", "OFF"};
        if (connection_.quiet && !connection_.repliesOff && !commands.empty()) {
            append(repliesOff);
            connection_.repliesOff = true;
        }
        if (!connection_.quiet) connection_.unread += commands.size();
        append(commands);
    }
    std::vector<Reply> send(const std::vector<Words>& commands) {
        std::vector<Reply> replies(commands.size());
        redisContext* context = connection_.context.get();
        if (context == nullptr) return replies;
        allowFor(longestWait(commands));
        resendPosted();
        // Replies turned off for posted commands come on again, answering "OK".
        std::size_t dropped = connection_.unread;
        if (connection_.repliesOff) {
            static const Words repliesOn = {"CLIENT", "REPLY", "ON"};
            append(repliesOn);
            connection_.repliesOff = false;
            ++dropped;
        }
        append(commands);
        for (std::size_t i = 0; i < dropped + commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(context, &raw) != REDIS_OK || raw == nullptr) {
                timedOut_ = ranOutOfTime(context);
                fail(timedOut_ ? NoAnswerInTime : context->errstr);
                connection_.context.reset();
                return std::vector<Reply>(commands.size());
            }
            Reply reply(static_cast<redisReply*>(raw));
            // The replies of posted commands come first.
            if (i < dropped) continue;
            if (reply->type == REDIS_REPLY_ERROR) {
                const std::string error(reply->str, reply->len);
                scriptMissing_ = scriptMissing_ || error.starts_with("NOSCRIPT");
                fail(error);
                continue;
            }
            replies[i - dropped] = std::move(reply);
        }
        // A reply came after every command posted on the connection: the server ran them.
        if (dropped + commands.size() > 0) {
            connection_.posted.clear();
            connection_.unread = 0;
        }
        return replies;
    }
    void fail(const std::string& error) {
        std::lock_guard lock(mutex_);
        lastError_ = error;
    }
    const void* queue_;
    std::uint64_t serial_;
    std::mutex& mutex_;
    std::vector<Connection>& idle_;
    std::string& lastError_;
    const RedisQueueSettings& settings_;
    Connection connection_;
    bool postedWritten_ = true;
    bool pooled_ = false;
    bool scriptMissing_ = false;
    // A call of this lease found the server not answering in time: it is not made again on
    // a new connection (the server may yet run what it was sent).
    bool timedOut_ = false;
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
constexpr const char* UntakenLifeSeconds = "600";

// Clears the labelled messages at the head of a queue (KEYS[1]) sent before a cutoff
// (ARGV[1], milliseconds): replies nobody took. Entries stand in the order sent, each serial
// starting with the time it was sent, so the walk ends at the first entry sent since.
constexpr const char* PurgeUntakenScript = R"(
local cutoff = tonumber(ARGV[1])
local gone = {}
for at = 0, 1023 do
  local entry = redis.call('LINDEX', KEYS[1], at)
  if not entry then break end
  local sent, label = string.match(entry, '^(%d+):[^\n]*\n([^\n]*)\n')
  if sent then
    if tonumber(sent) > cutoff then break end
    if label ~= '' then gone[#gone + 1] = entry end
  end
end
for _, entry in ipairs(gone) do redis.call('LREM', KEYS[1], 1, entry) end
return #gone
)";

// A queue's wake-up list keeps at most this many tokens, trimmed once in so many sends; the
// labelled messages nobody took are looked for once in so many labelled sends.
constexpr const char* WakeTokensKept = "-1000";
constexpr unsigned WakeTrimSends = 64;
constexpr unsigned PurgeSends = 64;
// A queue this process sent to is marked as made again after this long (another process
// may have deleted it).
constexpr auto MadeMarkLife = std::chrono::seconds(1);

// What tells one entry from every other: the time it was sent, a random start for this
// process and a count.
std::string nextSerial() {
    static const std::string start = [] {
        std::random_device random;
        return std::to_string(random()) + std::to_string(random()) + "-";
    }();
    static std::atomic<unsigned long long> count{0};
    return std::to_string(nowMillis()) + ":" + start + std::to_string(++count);
}

}  // namespace

#define TORVALINE_LEASE Lease lease(pool_.get(), pool_->serial, pool_->mutex, pool_->idle, pool_->lastError, settings_)

RedisMessageQueue::~RedisMessageQueue() {
    // Removals this thread left for its next exchange are made now, and the commands it
    // posted are seen through.
    const bool removalsLeft = laterRemovals.queue == pool_.get() && !laterRemovals.commands.empty();
    if (removalsLeft || (postedOn.queue == pool_->serial && postedOn.connection.context)) {
        TORVALINE_LEASE;
        lease.command({"PING"});
    }
    if (laterRemovals.queue == pool_.get()) laterRemovals = {};
    if (postedOn.queue == pool_->serial) postedOn = {};
}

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
    {
        std::lock_guard lock(pool_->mutex);
        pool_->marked.erase(list);
    }
    // (":labelled" is the index of replies an earlier form of the queue kept.)
    return integerOf(lease.command({"DEL", list + ":made", list, list + ":wake", list + ":labelled"})) > 0;
}

bool RedisMessageQueue::Exists(const std::string& path) {
    TORVALINE_LEASE;
    return integerOf(lease.command({"EXISTS", settings_.keyPrefix + path + ":made"})) > 0;
}

std::vector<std::vector<std::string>> RedisMessageQueue::Pool::sendCommands(const std::string& list,
                                                                            const std::string& label,
                                                                            const std::string& entry,
                                                                            std::size_t& pushed) {
    std::vector<Words> commands;
    // Sending makes the queue when it is missing: the mark is set once in a while, not with
    // every message.
    if (markDue(list)) commands.push_back({"SET", list + ":made", "1"});
    pushed = commands.size();
    commands.push_back({"RPUSH", list, entry});
    if (label.empty()) {
        static std::atomic<unsigned> wakeSends{0};
        commands.push_back({"RPUSH", list + ":wake", "1"});
        if (++wakeSends % WakeTrimSends == 0) commands.push_back({"LTRIM", list + ":wake", WakeTokensKept, "-1"});
        return commands;
    }
    // The label's own list; one nobody takes goes after ten minutes.
    const std::string own = list + ":label:" + label;
    commands.push_back({"RPUSH", own, entry});
    commands.push_back({"EXPIRE", own, UntakenLifeSeconds});
    // A labelled message nobody took (its waiter gave up) leaves the queue after ten minutes
    // too, so that scans do not walk it for ever.
    static std::atomic<unsigned> labelledSends{0};
    if (++labelledSends % PurgeSends == 0)
        commands.push_back({"EVAL", PurgeUntakenScript, "1", list, std::to_string(nowMillis() - untakenLifeMillis)});
    return commands;
}

std::vector<std::vector<std::string>> RedisMessageQueue::Pool::keptOnCommands(const std::string& key,
                                                                              std::string entry) {
    std::vector<Words> commands(2);
    commands[0] = {"RPUSH", key};
    commands[0].push_back(std::move(entry));
    commands[1] = {"EXPIRE", key, UntakenLifeSeconds};
    return commands;
}

bool RedisMessageQueue::Pool::markDue(const std::string& list) {
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    auto& at = marked[list];
    if (at != std::chrono::steady_clock::time_point{} && now - at <= MadeMarkLife) return false;
    at = now;
    return true;
}

std::vector<std::string> RedisMessageQueue::Pool::routedSendCommand(const RedisQueueSettings& settings,
                                                                    const QueueRoute& route, const std::string& entry,
                                                                    bool wholeScript) {
    const std::string list = settings.keyPrefix + route.path;
    static std::atomic<unsigned> wakeSends{0};
    const std::string digest = wholeScript ? std::string() : routedSendDigest();
    // The routed sends of one queue set the mark once in a while, on the queue the record
    // names then.
    return {digest.empty() ? "EVAL" : "EVALSHA",
            digest.empty() ? RoutedSendScript : digest,
            "2",
            settings.keyPrefix + "record:" + route.record,
            list,
            route.field,
            route.join,
            entry,
            ++wakeSends % WakeTrimSends == 0 ? "1" : "0",
            markDue(list + "\n" + route.join) ? "1" : "0"};
}

bool RedisMessageQueue::Send(const std::string& path, const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    std::size_t pushed = 0;
    const std::vector<Words> commands =
        pool_->sendCommands(settings_.keyPrefix + path, label, nextSerial() + "\n" + label + "\n" + body, pushed);
    const std::vector<Reply> replies = lease.pipeline(commands);
    return replies[pushed] != nullptr;
}

bool RedisMessageQueue::SendWithoutWaiting(const std::string& path, const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    std::size_t pushed = 0;
    return lease.post(
        pool_->sendCommands(settings_.keyPrefix + path, label, nextSerial() + "\n" + label + "\n" + body, pushed));
}

namespace {

// The entry of a message kept on its label's list alone.
std::string labelOnlyEntry(const std::string& label, const std::string& body) {
    const std::string serial = nextSerial();
    std::string entry;
    entry.reserve(serial.size() + label.size() + body.size() + 3);
    entry.append(1, LabelOnlyMark).append(serial).append(1, '\n').append(label).append(1, '\n').append(body);
    return entry;
}

}  // namespace

bool RedisMessageQueue::SendForLabel(const std::string& path, const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    const std::vector<Reply> replies = lease.pipeline(
        Pool::keptOnCommands(settings_.keyPrefix + path + ":label:" + label, labelOnlyEntry(label, body)));
    return replies.front() != nullptr;
}

bool RedisMessageQueue::SendForLabelWithoutWaiting(const std::string& path, const std::string& label,
                                                   const std::string& body) {
    TORVALINE_LEASE;
    return lease.post(
        Pool::keptOnCommands(settings_.keyPrefix + path + ":label:" + label, labelOnlyEntry(label, body)));
}

bool RedisMessageQueue::SendForReaderWithoutWaiting(const std::string& path, const std::string& reader,
                                                    const std::string& label, const std::string& body) {
    TORVALINE_LEASE;
    return lease.post(
        Pool::keptOnCommands(settings_.keyPrefix + path + ":reader:" + reader, labelOnlyEntry(label, body)));
}

std::optional<std::vector<QueueMessage>> RedisMessageQueue::ReceiveForReader(const std::string& path,
                                                                             const std::string& reader,
                                                                             std::size_t most, int waitMillis) {
    TORVALINE_LEASE;
    const std::string key = settings_.keyPrefix + path + ":reader:" + reader;
    // The wait for the first reply, and the rest taken as it ends, in one exchange: the
    // server runs the second command once the first has its entry or gave up.
    std::vector<Words> commands = {{"BLPOP", key, blockingSeconds(waitMillis)}};
    if (most > 1) commands.push_back({"LPOP", key, std::to_string(most - 1)});
    const std::vector<Reply> replies = lease.pipeline(commands);
    if (!replies.front() && !lease.ok()) return std::nullopt;
    std::vector<QueueMessage> taken;
    if (auto first = poppedEntry(replies.front().get()))
        if (auto message = parseEntry(std::move(*first))) taken.push_back(std::move(*message));
    if (replies.size() > 1 && replies[1] && replies[1]->type == REDIS_REPLY_ARRAY)
        for (std::size_t i = 0; i < replies[1]->elements; ++i) {
            const redisReply* entry = replies[1]->element[i];
            if (entry->type != REDIS_REPLY_STRING) continue;
            if (auto message = parseEntry(std::string(entry->str, entry->len))) taken.push_back(std::move(*message));
        }
    return taken;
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
    // Fetched as a wait for messages ended: the next scan from the first message reads it.
    bool afterWait = false;
    bool byWait = false;  // fetched so, whether read since or not

    void fill(const void* of, const std::string& named, std::size_t from, const redisReply& reply) {
        queue = of;
        list = named;
        first = from;
        fetched = std::chrono::steady_clock::now();
        closedUp = false;
        afterWait = false;
        byWait = false;
        entries.clear();
        for (std::size_t i = 0; i < reply.elements; ++i)
            entries.emplace_back(reply.element[i]->str, reply.element[i]->len);
    }
};
// A reader's runs, one for each queue it reads (an engine reads its own and the shared one).
constexpr std::size_t scanRunsKept = 4;
thread_local std::array<ScanRun, scanRunsKept> scanRuns;
constexpr std::size_t scanRunLength = 64;
constexpr auto scanRunLife = std::chrono::milliseconds(50);

// The run of this queue, or the one read longest ago, to be fetched afresh.
ScanRun& runOf(const void* queue, const std::string& list) {
    ScanRun* oldest = &scanRuns.front();
    for (ScanRun& run : scanRuns) {
        if (run.queue == queue && run.list == list) return run;
        if (run.fetched < oldest->fetched) oldest = &run;
    }
    oldest->queue = nullptr;
    return *oldest;
}

// The messages behind a removed one close up in the run as in the queue (gone already or
// not); a run without it, or a failed removal, leaves the next scan a fresh run.
void closeUpRun(const void* queue, const std::string& list, const std::string& identity, bool removed) {
    ScanRun& run = runOf(queue, list);
    if (run.queue != queue) return;
    const auto at = std::find(run.entries.begin(), run.entries.end(), identity);
    if (removed && at != run.entries.end()) {
        run.entries.erase(at);
        run.closedUp = true;
    } else {
        run.queue = nullptr;
    }
}

}  // namespace

std::optional<QueueMessage> RedisMessageQueue::Peek(const std::string& path, std::size_t position, int waitMillis) {
    const std::string list = settings_.keyPrefix + path;
    ScanRun& run = runOf(this, list);
    const bool afterWait = std::exchange(run.afterWait, false) && position == 0;
    if ((position > 0 || run.closedUp || afterWait) && run.queue == this && position >= run.first &&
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
        run.fill(this, list, position, *reply);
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
    // The queues are read as the wait ends, in the same exchange: the scans that follow
    // begin with what the server holds then.
    std::vector<Words> commands = {wait};
    for (const std::string& path : paths)
        commands.push_back({"LRANGE", settings_.keyPrefix + path, "0", std::to_string(scanRunLength - 1)});
    const std::vector<Reply> replies = lease.pipeline(commands);
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const Reply& read = replies[p + 1];
        if (!read || read->type != REDIS_REPLY_ARRAY) continue;
        const std::string list = settings_.keyPrefix + paths[p];
        ScanRun& run = runOf(this, list);
        run.fill(this, list, 0, *read);
        run.afterWait = true;
        run.byWait = true;
    }
    const Reply& woken = replies.front();
    return woken && woken->type == REDIS_REPLY_ARRAY;
}

bool RedisMessageQueue::ReadToItsEnd(const std::string& path) {
    const std::string list = settings_.keyPrefix + path;
    for (const ScanRun& run : scanRuns)
        if (run.queue == this && run.list == list)
            return run.first == 0 && run.entries.empty() && (run.byWait || run.closedUp) &&
                   std::chrono::steady_clock::now() - run.fetched < scanRunLife;
    return false;
}

QueueRemoval RedisMessageQueue::Remove(const std::string& path, const QueueMessage& message) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    std::vector<Words> commands = {{"LREM", list, "1", message.identity}};
    if (!message.label.empty()) commands.push_back({"LREM", list + ":label:" + message.label, "1", message.identity});
    const std::vector<Reply> replies = lease.pipeline(commands);
    closeUpRun(this, list, message.identity, replies[0] != nullptr);
    if (!replies[0]) return QueueRemoval::NoQueue;
    // A labelled message is taken by whoever takes it off its label's own list: a reader
    // waiting for the label may have popped it and not yet cleared it from the queue.
    const Reply& taken = message.label.empty() ? replies[0] : replies[1];
    return integerOf(taken) > 0 ? QueueRemoval::Removed : QueueRemoval::AlreadyRemoved;
}

void RedisMessageQueue::RemoveWithNextExchange(const std::string& path, const QueueMessage& message) {
    LaterRemovals& later = laterRemovals;
    if (later.queue != pool_.get() && !later.commands.empty()) {
        // Another queue's removals wait on this thread: this one is made at once.
        (void)Remove(path, message);
        return;
    }
    later.queue = pool_.get();
    const std::string list = settings_.keyPrefix + path;
    later.commands.push_back({"LREM", list, "1", message.identity});
    if (!message.label.empty())
        later.commands.push_back({"LREM", list + ":label:" + message.label, "1", message.identity});
    closeUpRun(this, list, message.identity, true);
}

namespace {

// A message popped off its label's own list is the popper's (a reader of the queue that
// removes it finds it taken): it leaves the queue's list with a command that nobody waits
// for, unless it was kept on its label's list alone.
std::optional<QueueMessage> takenByLabel(Lease& lease, const std::string& list, std::string entry) {
    if (!entry.starts_with(LabelOnlyMark)) lease.post({{"LREM", list, "1", entry}});
    return parseEntry(std::move(entry));
}

// The outcome of a request's commands sent with the wait for its reply last: whether the
// append at `pushed` went, and the reply the wait took off `own`, the label's list.
std::optional<QueueMessage> sentThenReceived(Lease& lease, const std::vector<Words>& commands, std::size_t pushed,
                                             const std::string& replyList, const std::string& own, bool& sent) {
    const std::vector<Reply> replies = lease.pipeline(commands);
    sent = replies[pushed] != nullptr;
    std::optional<std::string> entry = poppedEntry(replies.back().get());
    if (!sent) {
        // The request did not go: a reply the wait took meanwhile goes back where it was.
        if (entry) lease.command({"LPUSH", own, *entry});
        return std::nullopt;
    }
    if (!entry) return std::nullopt;
    return takenByLabel(lease, replyList, std::move(*entry));
}

}  // namespace

std::optional<QueueMessage> RedisMessageQueue::ReceiveByLabel(const std::string& path, const std::string& label,
                                                              int waitMillis) {
    TORVALINE_LEASE;
    const std::string list = settings_.keyPrefix + path;
    const std::string own = list + ":label:" + label;
    const Reply reply =
        waitMillis <= 0 ? lease.command({"LPOP", own}) : lease.command({"BLPOP", own, blockingSeconds(waitMillis)});
    std::optional<std::string> entry = poppedEntry(reply.get());
    if (!entry) return std::nullopt;
    return takenByLabel(lease, list, std::move(*entry));
}

std::optional<QueueMessage> RedisMessageQueue::SendThenReceiveByLabel(const std::string& path, const std::string& body,
                                                                      const std::string& replyPath,
                                                                      const std::string& label, int waitMillis,
                                                                      bool& sent) {
    TORVALINE_LEASE;
    const std::string replyList = settings_.keyPrefix + replyPath;
    const std::string own = replyList + ":label:" + label;
    // The request and the wait for its reply in one exchange: the server runs the wait
    // once the request is in the queue.
    std::size_t pushed = 0;
    std::vector<Words> commands =
        pool_->sendCommands(settings_.keyPrefix + path, {}, nextSerial() + "\n\n" + body, pushed);
    commands.push_back({"BLPOP", own, blockingSeconds(waitMillis)});
    return sentThenReceived(lease, commands, pushed, replyList, own, sent);
}

std::optional<QueueMessage> RedisMessageQueue::SendRoutedThenReceiveByLabel(const QueueRoute& route,
                                                                            const std::string& body,
                                                                            const std::string& replyPath,
                                                                            const std::string& label, int waitMillis,
                                                                            bool& sent) {
    TORVALINE_LEASE;
    const std::string replyList = settings_.keyPrefix + replyPath;
    const std::string own = replyList + ":label:" + label;
    // The record read, the request sent and the wait for its reply begun in one exchange; once
    // more with the whole script when the server no longer knew it by its digest.
    const std::string entry = nextSerial() + "\n\n" + body;
    for (const bool wholeScript : {false, true}) {
        const std::vector<Words> commands = {pool_->routedSendCommand(settings_, route, entry, wholeScript),
                                             {"BLPOP", own, blockingSeconds(waitMillis)}};
        auto taken = sentThenReceived(lease, commands, 0, replyList, own, sent);
        if (sent || !lease.scriptMissing()) return taken;
    }
    return std::nullopt;
}

bool RedisMessageQueue::SendRouted(const QueueRoute& route, const std::string& body) {
    TORVALINE_LEASE;
    const std::string entry = nextSerial() + "\n\n" + body;
    if (lease.command(pool_->routedSendCommand(settings_, route, entry))) return true;
    return lease.scriptMissing() && lease.command(pool_->routedSendCommand(settings_, route, entry, true));
}

namespace {

// The text of a string reply; empty for a nil reply, an error or none.
std::string textOf(const Reply& reply) {
    return reply && reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : std::string();
}

constexpr std::size_t NoCommand = static_cast<std::size_t>(-1);

}  // namespace

std::vector<bool> RedisMessageQueue::SendEachRouted(const std::vector<RoutedMessage>& messages) {
    std::vector<bool> sent(messages.size(), false);
    if (messages.empty()) return sent;
    TORVALINE_LEASE;
    // Plain commands rather than the routed send's script, which costs the server three times
    // as much: the records are read in one exchange; in the next each message is appended to
    // the queue its record named and the record read again. A message whose record names
    // another queue by then is taken back, unless a reader took it already, and sent by the
    // script, which reads the record and appends in one step.
    const auto recordKey = [this](const QueueRoute& route) { return settings_.keyPrefix + "record:" + route.record; };
    std::vector<Words> reads;
    std::vector<std::size_t> readAt(messages.size(), NoCommand);
    for (std::size_t m = 0; m < messages.size(); ++m) {
        const QueueRoute& route = messages[m].route;
        if (route.record.empty()) continue;
        readAt[m] = reads.size();
        reads.push_back({"HGET", recordKey(route), route.field});
    }
    std::vector<Reply> named;
    if (!reads.empty()) {
        named = lease.pipeline(reads);
        if (!lease.ok()) return sent;
    }
    const auto nameOf = [&named](std::size_t at) { return at == NoCommand ? std::string() : textOf(named[at]); };
    std::vector<Words> commands;
    std::vector<std::string> lists(messages.size()), entries(messages.size());
    std::vector<std::size_t> pushedAt(messages.size(), NoCommand), checkedAt(messages.size(), NoCommand);
    for (std::size_t m = 0; m < messages.size(); ++m) {
        const QueueRoute& route = messages[m].route;
        // A record that could not be read: the message does not go.
        if (readAt[m] != NoCommand && !named[readAt[m]]) continue;
        lists[m] = settings_.keyPrefix + route.PathFor({{route.field, nameOf(readAt[m])}});
        entries[m] = nextSerial() + "\n\n" + messages[m].body;
        std::size_t pushed = 0;
        std::vector<Words> sending = pool_->sendCommands(lists[m], {}, entries[m], pushed);
        pushedAt[m] = commands.size() + pushed;
        for (Words& words : sending) commands.push_back(std::move(words));
        if (readAt[m] == NoCommand) continue;
        checkedAt[m] = commands.size();
        commands.push_back({"HGET", recordKey(route), route.field});
    }
    if (commands.empty()) return sent;
    const std::vector<Reply> replies = lease.pipeline(commands);
    for (std::size_t m = 0; m < messages.size(); ++m) {
        if (pushedAt[m] == NoCommand || !replies[pushedAt[m]]) continue;
        sent[m] = true;
        if (checkedAt[m] == NoCommand || textOf(replies[checkedAt[m]]) == nameOf(readAt[m])) continue;
        if (integerOf(lease.command({"LREM", lists[m], "1", entries[m]})) == 0) continue;
        const QueueRoute& route = messages[m].route;
        sent[m] =
            lease.command(pool_->routedSendCommand(settings_, route, entries[m])) != nullptr ||
            (lease.scriptMissing() && lease.command(pool_->routedSendCommand(settings_, route, entries[m], true)));
    }
    return sent;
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

namespace {

// The fields of an HGETALL reply (none on an error).
std::map<std::string, std::string> fieldsOf(const Reply& reply) {
    std::map<std::string, std::string> fields;
    if (!reply || reply->type != REDIS_REPLY_ARRAY) return fields;
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2)
        fields[std::string(reply->element[i]->str, reply->element[i]->len)] =
            std::string(reply->element[i + 1]->str, reply->element[i + 1]->len);
    return fields;
}

}  // namespace

std::map<std::string, std::string> RedisMessageQueue::Fields(const std::string& record) {
    TORVALINE_LEASE;
    return fieldsOf(lease.command({"HGETALL", settings_.keyPrefix + "record:" + record}));
}

std::vector<std::map<std::string, std::string>> RedisMessageQueue::FieldsOfEach(
    const std::vector<std::string>& records) {
    std::vector<std::map<std::string, std::string>> each(records.size());
    if (records.empty()) return each;
    TORVALINE_LEASE;
    std::vector<Words> reads;
    reads.reserve(records.size());
    for (const std::string& record : records) reads.push_back({"HGETALL", settings_.keyPrefix + "record:" + record});
    const std::vector<Reply> replies = lease.pipeline(reads);
    for (std::size_t r = 0; r < replies.size(); ++r) each[r] = fieldsOf(replies[r]);
    return each;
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
