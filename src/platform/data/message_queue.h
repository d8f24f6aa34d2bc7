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
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

struct QueueMessage {
    std::string label;
    std::string body;
    // What tells this message from an equal one: Remove takes exactly the message with it.
    std::string identity;
};

enum class QueueRemoval { Removed, AlreadyRemoved, NoQueue };

// Where a message goes by what a shared record says: to the queue `path`, or, when the
// record `record` names someone in its field `field`, to `path`, `join` and that name (the
// queue of the instance holding a session).
struct QueueRoute {
    std::string path;
    std::string record;
    std::string field;
    std::string join;
    // The queue for these fields of the record.
    std::string PathFor(const std::map<std::string, std::string>& fields) const {
        const auto named = fields.find(field);
        return named == fields.end() || named->second.empty() ? path : path + join + named->second;
    }
};

// An unlabelled message and the route it goes by (one without a record: to its path).
struct RoutedMessage {
    QueueRoute route;
    std::string body;
};

class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Creates the queue; an existing queue is left as it is. False when it cannot be made.
    [[nodiscard]] virtual bool Create(const std::string& path) = 0;
    // Deletes the queue and everything in it; false when there was no queue.
    [[nodiscard]] virtual bool Delete(const std::string& path) = 0;
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    // Appends a message, creating the queue when it is missing. False on a transport error.
    [[nodiscard]] virtual bool Send(const std::string& path, const std::string& label, const std::string& body) = 0;
    // Sends a message without waiting for the queue server to take it in, so that the sender
    // goes on at once: it is in the queue before anything this thread sends or reads next is
    // done. False when it could not go out.
    [[nodiscard]] virtual bool SendWithoutWaiting(const std::string& path, const std::string& label,
                                                  const std::string& body) {
        return Send(path, label, body);
    }
    // As Send and SendWithoutWaiting, for a message that only a reader of its label takes
    // (ReceiveByLabel), such as a reply whose waiter reads its label: a scan of the queue
    // (Peek) need not see it, so a queue server may keep it once, beside its label alone.
    [[nodiscard]] virtual bool SendForLabel(const std::string& path, const std::string& label,
                                            const std::string& body) {
        return Send(path, label, body);
    }
    [[nodiscard]] virtual bool SendForLabelWithoutWaiting(const std::string& path, const std::string& label,
                                                          const std::string& body) {
        return SendWithoutWaiting(path, label, body);
    }
    // Replies kept for one reader of a queue (a front, named by `reader`) apart from every
    // other reader's, so that the reader takes all of its replies, many at a time, whatever
    // their labels. Where the queue keeps no such lists (KeepsReaderLists false) a reply sent
    // for a reader is sent for its label's readers instead, and no batch is ever received.
    [[nodiscard]] virtual bool KeepsReaderLists() const { return false; }
    [[nodiscard]] virtual bool SendForReaderWithoutWaiting(const std::string& path, const std::string& reader,
                                                           const std::string& label, const std::string& body) {
        (void)reader;
        return SendForLabelWithoutWaiting(path, label, body);
    }
    // Takes up to `most` of the reader's replies, in the order sent, waiting up to
    // `waitMillis` for the first; empty when none came, nothing on a transport error.
    [[nodiscard]] virtual std::optional<std::vector<QueueMessage>> ReceiveForReader(const std::string& path,
                                                                                    const std::string& reader,
                                                                                    std::size_t most, int waitMillis) {
        (void)path, (void)reader, (void)most, (void)waitMillis;
        return std::nullopt;
    }
    // The message at `position` (0 the first) without taking it, waiting up to `waitMillis`
    // for one to arrive there; nothing when none came.
    [[nodiscard]] virtual std::optional<QueueMessage> Peek(const std::string& path, std::size_t position,
                                                           int waitMillis) = 0;
    // Takes exactly this message out of the queue.
    virtual QueueRemoval Remove(const std::string& path, const QueueMessage& message) = 0;
    // Takes this message out of a queue that only this reader takes from, with the calling
    // thread's next exchange with the queue server, so that it costs no exchange of its own
    // (a reply sent next carries it); this thread's scans no longer see it meanwhile.
    virtual void RemoveWithNextExchange(const std::string& path, const QueueMessage& message) {
        (void)Remove(path, message);
    }
    // Takes the first message with this label, waiting up to `waitMillis` for one.
    [[nodiscard]] virtual std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                                                     int waitMillis) = 0;
    // Waits up to `waitMillis` for an unlabelled message sent to one of the queues; one sent
    // since the last wait for them ended ends it at once. True when one came (a caller then
    // peeks), false when the time ran out. Messages that were already there and passed over
    // do not end it.
    [[nodiscard]] virtual bool WaitForMessage(const std::vector<std::string>& paths, int waitMillis) = 0;
    // Whether this thread's last read of the queue, made by a wait for messages or since
    // closed up by its own removals, found nothing left and is fresh: anything unlabelled
    // sent since then ends the next wait at once, so a reader may wait without reading the
    // queue again first. False where the queue keeps no such read.
    [[nodiscard]] virtual bool ReadToItsEnd(const std::string& path) {
        (void)path;
        return false;
    }
    // Sends an unlabelled message to `path`, then waits up to `waitMillis` for one with
    // `label` on `replyPath` (a request and the wait for its reply), in one exchange with the
    // queue server where it can. `sent` says whether the message went: when it did not,
    // nothing was waited for.
    [[nodiscard]] virtual std::optional<QueueMessage> SendThenReceiveByLabel(const std::string& path,
                                                                             const std::string& body,
                                                                             const std::string& replyPath,
                                                                             const std::string& label, int waitMillis,
                                                                             bool& sent) {
        sent = Send(path, "", body);
        if (!sent) return std::nullopt;
        return ReceiveByLabel(replyPath, label, waitMillis);
    }

    // As Send and SendThenReceiveByLabel, to the queue the route's record names when it is
    // sent: the record is read and the message sent in one exchange where the server allows.
    [[nodiscard]] virtual bool SendRouted(const QueueRoute& route, const std::string& body) {
        return Send(route.PathFor(Fields(route.record)), "", body);
    }
    // Sends each message by its route, all in one exchange where the server allows;
    // whether each went.
    [[nodiscard]] virtual std::vector<bool> SendEachRouted(const std::vector<RoutedMessage>& messages) {
        std::vector<bool> sent;
        sent.reserve(messages.size());
        for (const RoutedMessage& message : messages)
            sent.push_back(message.route.record.empty() ? Send(message.route.path, "", message.body)
                                                        : SendRouted(message.route, message.body));
        return sent;
    }
    [[nodiscard]] virtual std::optional<QueueMessage> SendRoutedThenReceiveByLabel(const QueueRoute& route,
                                                                                   const std::string& body,
                                                                                   const std::string& replyPath,
                                                                                   const std::string& label,
                                                                                   int waitMillis, bool& sent) {
        return SendThenReceiveByLabel(route.PathFor(Fields(route.record)), body, replyPath, label, waitMillis, sent);
    }

    // Shared records beside the queues, by name: each a set of fields with text values.
    // What the fronts and engines of one service know of each other (which engine holds a
    // session, which browser a session is bound to, which engines run and how many slots
    // they have free).
    // Sets a field; with `onlyIfMissing` a field that exists is left alone. True when the
    // field now holds `value`.
    [[nodiscard]] virtual bool SetField(const std::string& record, const std::string& field, const std::string& value,
                                        bool onlyIfMissing = false) = 0;
    // Every field of a record (empty when there is none, or on a transport error).
    virtual std::map<std::string, std::string> Fields(const std::string& record) = 0;
    // The fields of each record, in the order named, read at once where the server allows.
    virtual std::vector<std::map<std::string, std::string>> FieldsOfEach(const std::vector<std::string>& records) {
        std::vector<std::map<std::string, std::string>> each;
        each.reserve(records.size());
        for (const std::string& record : records) each.push_back(Fields(record));
        return each;
    }
    // Drops one field, or (an empty field name) the whole record.
    virtual void DropField(const std::string& record, const std::string& field = {}) = 0;
    // Whether the queues can be reached now (an empty record read may be the server away).
    [[nodiscard]] virtual bool Reachable() { return true; }
};

class EmbeddedMessageQueue final : public MessageQueue {
public:
    [[nodiscard]] bool Create(const std::string& path) override;
    [[nodiscard]] bool Delete(const std::string& path) override;
    [[nodiscard]] bool Exists(const std::string& path) override;
    [[nodiscard]] bool Send(const std::string& path, const std::string& label, const std::string& body) override;
    [[nodiscard]] std::optional<QueueMessage> Peek(const std::string& path, std::size_t position,
                                                   int waitMillis) override;
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override;
    [[nodiscard]] std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                                             int waitMillis) override;
    [[nodiscard]] bool WaitForMessage(const std::vector<std::string>& paths, int waitMillis) override;
    [[nodiscard]] bool SetField(const std::string& record, const std::string& field, const std::string& value,
                                bool onlyIfMissing = false) override;
    std::map<std::string, std::string> Fields(const std::string& record) override;
    void DropField(const std::string& record, const std::string& field = {}) override;
    // Keeps the records in this file (readable by its owner only), so that they outlive the
    // process: read now, written again after every change.
    void KeepRecordsIn(const std::filesystem::path& file);

private:
    void saveRecords();
    // Wakes the waiters a new message (or a deleted queue) concerns: the readers waiting for
    // its label, and those waiting for an unlabelled message or for any message at all.
    void notifyArrival(const std::string& path, const std::string& label);
    // The readers waiting for one label of one queue.
    struct LabelWaiters {
        std::condition_variable arrived;
        int count = 0;
    };
    std::mutex mutex_;
    std::condition_variable anyArrived_;         // Peek's waits
    std::condition_variable unlabelledArrived_;  // WaitForMessage's waits
    int peekWaiters_ = 0;
    std::map<std::string, LabelWaiters> labelWaiters_;  // by queue path, "\n" and label
    // Unlabelled messages sent to each queue since a wait for it last ended.
    std::map<std::string, std::uint64_t> unlabelledSent_;
    std::map<std::string, std::deque<QueueMessage>> queues_;
    std::uint64_t serial_ = 0;
    std::map<std::string, std::map<std::string, std::string>> records_;
    std::filesystem::path recordsFile_;
};

// Where a Redis server is and how to log on to it.
struct RedisQueueSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string password;  // empty: no AUTH
    std::string keyPrefix = "torvaline:queue:";
    int connectTimeoutMillis = 2000;
    // How long one exchange may wait for the server's answer, beyond the wait a blocking
    // read asks for (0: for ever). A server that took the connection and stopped answering
    // then fails the call instead of holding its thread; the call is not made again, since
    // the server may still run what it was sent.
    int commandTimeoutMillis = 5000;
};

// Each queue is a Redis list of entries "<serial>\n<label>\n<body>", the serial starting
// with the time the entry was sent (read a run at a time with LRANGE, appended with RPUSH,
// removed with LREM of the exact entry). A labelled message (a reply) is also put on its
// label's own list, so that ReceiveByLabel takes it with a bounded BLPOP instead of reading
// the whole queue: whoever takes it off that list has it, and its entry in the queue goes
// with a command nobody waits for; one nobody takes is cleared away after ten minutes. A
// message sent for its label's readers only (SendForLabel) is kept on its label's list
// alone, its entry marked "=" in front: one copy of a page in the server, not two, and no
// removal from the queue once it is taken. A reply sent for a reader is kept so on the
// reader's own list, which the reader empties a run at a time (BLPOP, then LPOP of the rest
// in the same exchange): one write of the server for many replies. Requests sent together by
// their routes cost two exchanges of plain commands (the records read, then the appends with
// the records read again), not a script run for each. An
// unlabelled message pushes a wake-up token, on which Peek and WaitForMessage wait with a
// bounded BLPOP. The commands of one operation go to the server together (pipelined), so
// that each costs one round trip; those of a message sent without waiting cost none, their
// answers read with the thread's next exchange on the same connection. Records are Redis
// hashes. Connections are pooled: every thread that calls at the same time gets its own; a
// connection that failed is dropped, and a pooled one found broken (the server restarted) is
// replaced once before the call fails; one whose server did not answer in time is not.
class RedisMessageQueue final : public MessageQueue {
public:
    explicit RedisMessageQueue(RedisQueueSettings settings);
    ~RedisMessageQueue() override;
    // True when a connection (and the AUTH) succeeds.
    [[nodiscard]] bool Connected();
    [[nodiscard]] bool Reachable() override { return Connected(); }
    [[nodiscard]] bool Create(const std::string& path) override;
    [[nodiscard]] bool Delete(const std::string& path) override;
    [[nodiscard]] bool Exists(const std::string& path) override;
    [[nodiscard]] bool Send(const std::string& path, const std::string& label, const std::string& body) override;
    [[nodiscard]] bool SendWithoutWaiting(const std::string& path, const std::string& label,
                                          const std::string& body) override;
    [[nodiscard]] bool SendForLabel(const std::string& path, const std::string& label,
                                    const std::string& body) override;
    [[nodiscard]] bool SendForLabelWithoutWaiting(const std::string& path, const std::string& label,
                                                  const std::string& body) override;
    [[nodiscard]] bool KeepsReaderLists() const override { return true; }
    [[nodiscard]] bool SendForReaderWithoutWaiting(const std::string& path, const std::string& reader,
                                                   const std::string& label, const std::string& body) override;
    [[nodiscard]] std::optional<std::vector<QueueMessage>> ReceiveForReader(const std::string& path,
                                                                            const std::string& reader, std::size_t most,
                                                                            int waitMillis) override;
    [[nodiscard]] std::optional<QueueMessage> Peek(const std::string& path, std::size_t position,
                                                   int waitMillis) override;
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override;
    void RemoveWithNextExchange(const std::string& path, const QueueMessage& message) override;
    [[nodiscard]] std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                                             int waitMillis) override;
    [[nodiscard]] bool WaitForMessage(const std::vector<std::string>& paths, int waitMillis) override;
    [[nodiscard]] bool ReadToItsEnd(const std::string& path) override;
    [[nodiscard]] std::optional<QueueMessage> SendThenReceiveByLabel(const std::string& path, const std::string& body,
                                                                     const std::string& replyPath,
                                                                     const std::string& label, int waitMillis,
                                                                     bool& sent) override;
    [[nodiscard]] bool SendRouted(const QueueRoute& route, const std::string& body) override;
    [[nodiscard]] std::vector<bool> SendEachRouted(const std::vector<RoutedMessage>& messages) override;
    [[nodiscard]] std::optional<QueueMessage> SendRoutedThenReceiveByLabel(const QueueRoute& route,
                                                                           const std::string& body,
                                                                           const std::string& replyPath,
                                                                           const std::string& label, int waitMillis,
                                                                           bool& sent) override;
    [[nodiscard]] bool SetField(const std::string& record, const std::string& field, const std::string& value,
                                bool onlyIfMissing = false) override;
    std::map<std::string, std::string> Fields(const std::string& record) override;
    std::vector<std::map<std::string, std::string>> FieldsOfEach(const std::vector<std::string>& records) override;
    void DropField(const std::string& record, const std::string& field = {}) override;
    // The last transport error, for the console and the tests.
    std::string LastError() const;

private:
    struct Pool;
    std::unique_ptr<Pool> pool_;
    RedisQueueSettings settings_;
};

}  // namespace torvaline
