#include "platform/data/message_queue.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "support/services.h"
#include "support/silent_server.h"

extern char** environ;

namespace torvaline {
namespace {

// One command to a Redis server over a plain socket, logged on with `password` first when
// there is one; the first line of its answer ("" when the server cannot be reached).
std::string rawRedisCommand(const std::string& host, int port, const std::string& password,
                            const std::vector<std::string>& words) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    const auto encode = [](const std::vector<std::string>& command) {
        std::string text = "*" + std::to_string(command.size()) + "\r\n";
        for (const std::string& word : command) text += "$" + std::to_string(word.size()) + "\r\n" + word + "\r\n";
        return text;
    };
    std::string ask = password.empty() ? std::string() : encode({"AUTH", password});
    ask += encode(words);
    std::string answer;
    const std::size_t lines = password.empty() ? 1 : 2;
    if (::write(fd, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size())) {
        char buffer[512];
        for (ssize_t got; static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '\n')) < lines &&
                          (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!password.empty()) answer.erase(0, answer.find('\n') + 1);
    return answer.substr(0, answer.find('\r'));
}

// A loopback port that nothing listens on now.
int unusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A Redis server of these tests' own that refuses the CLIENT command (as a server whose
// administrators withhold it does), started on first use and stopped with the tests.
class ServerWithoutClientCommand {
public:
    static int Port() {
        static ServerWithoutClientCommand server;
        return server.port_;
    }
    ~ServerWithoutClientCommand() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    ServerWithoutClientCommand() {
        const std::string port = std::to_string(unusedLoopbackPort());
        std::vector<std::string> args = {"redis-server", "--port",           port,     "--bind",
                                         "127.0.0.1",    "--save",           "",       "--appendonly",
                                         "no",           "--rename-command", "CLIENT", ""};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        const int spawned = ::posix_spawnp(&pid_, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return;
        for (int turn = 0; turn < 100; ++turn) {
            if (rawRedisCommand("127.0.0.1", std::stoi(port), {}, {"PING"}) == "+PONG") {
                port_ = std::stoi(port);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    pid_t pid_ = 0;
    int port_ = 0;
};

// The same cases run on the embedded queue, on the Redis server of the test services, and
// on a Redis server that refuses the CLIENT command (every reply is then read).
class MessageQueueTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "embedded") {
            queue_ = std::make_unique<EmbeddedMessageQueue>();
            return;
        }
        TORVALINE_NEED_SERVICE("TORVALINE_REDIS_PORT");
        settings_.host = testing::ServiceValue("TORVALINE_REDIS_HOST");
        if (settings_.host.empty()) settings_.host = "127.0.0.1";
        settings_.port = std::stoi(testing::ServiceValue("TORVALINE_REDIS_PORT"));
        settings_.password = testing::ServiceValue("TORVALINE_REDIS_PASSWORD");
        if (GetParam() == "redisWithoutClientCommand") {
            settings_.host = "127.0.0.1";
            settings_.port = ServerWithoutClientCommand::Port();
            settings_.password.clear();
            ASSERT_NE(settings_.port, 0) << "redis-server could not be started";
        }
        static int run = 0;
        settings_.keyPrefix = "torvaline-test:" + std::to_string(::getpid()) + ":" + std::to_string(++run) + ":";
        auto redis = std::make_unique<RedisMessageQueue>(settings_);
        ASSERT_TRUE(redis->Connected()) << redis->LastError();
        queue_ = std::move(redis);
    }
    void TearDown() override {
        if (queue_) (void)queue_->Delete(path);
    }
    MessageQueue& queue() { return *queue_; }
    bool onRedis() const { return GetParam() != "embedded"; }
    // One command straight to the Redis server of the queue.
    std::string redisCommand(const std::vector<std::string>& words) const {
        return rawRedisCommand(settings_.host, settings_.port, settings_.password, words);
    }
    const std::string path = ".\\PRIVATE$\\VKT_Q_wq";

private:
    RedisQueueSettings settings_;
    std::unique_ptr<MessageQueue> queue_;
};

TEST_P(MessageQueueTest, CreateIsIdempotentAndDeleteReportsAMissingQueue) {
    EXPECT_FALSE(queue().Exists(path));
    EXPECT_TRUE(queue().Create(path));
    ASSERT_TRUE(queue().Send(path, "L", "kept"));
    EXPECT_TRUE(queue().Create(path));
    EXPECT_EQ(queue().Peek(path, 0, 0)->body, "kept");
    EXPECT_TRUE(queue().Delete(path));
    EXPECT_FALSE(queue().Delete(path));
    EXPECT_FALSE(queue().Peek(path, 0, 0));
}

TEST_P(MessageQueueTest, AScanPeeksInOrderAndRemovesExactlyOneMessage) {
    ASSERT_TRUE(queue().Send(path, "", "same"));
    ASSERT_TRUE(queue().Send(path, "A", "same"));
    ASSERT_TRUE(queue().Send(path, "B", "last"));
    const auto first = queue().Peek(path, 0, 100);
    const auto second = queue().Peek(path, 1, 100);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->label, "A");
    EXPECT_EQ(queue().Peek(path, 2, 100)->body, "last");
    EXPECT_EQ(queue().Remove(path, *second), QueueRemoval::Removed);
    EXPECT_EQ(queue().Remove(path, *second), QueueRemoval::AlreadyRemoved);
    EXPECT_EQ(queue().Peek(path, 0, 0)->label, "");
    EXPECT_EQ(queue().Peek(path, 1, 0)->body, "last");
}

TEST_P(MessageQueueTest, AWaitForAMessageEndsWhenOneArrivesOnEitherQueue) {
    const std::string other = path + "@TORV01";
    EXPECT_FALSE(queue().WaitForMessage({path, other}, 50));
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(queue().Send(other, "", "request"));
    });
    EXPECT_TRUE(queue().WaitForMessage({path, other}, 5000));
    sender.join();
    EXPECT_EQ(queue().Peek(other, 0, 0)->body, "request");
    (void)queue().Delete(other);
}

TEST_P(MessageQueueTest, AWaitEndsForAMessageSentSinceTheLastWaitNotForOneAlreadyPassedOver) {
    ASSERT_TRUE(queue().Send(path, "", "waiting for a slot"));
    EXPECT_TRUE(queue().WaitForMessage({path}, 1000)) << "sent before the first wait";
    EXPECT_FALSE(queue().WaitForMessage({path}, 50)) << "still there, but passed over";
    ASSERT_TRUE(queue().Send(path, "REPLY", "a reply wakes no reader of requests"));
    EXPECT_FALSE(queue().WaitForMessage({path}, 50));
    ASSERT_TRUE(queue().Send(path, "", "new"));
    EXPECT_TRUE(queue().WaitForMessage({path}, 1000));
}

TEST_P(MessageQueueTest, AScanReadsEveryPositionPastLongRunsAndAfterARemoval) {
    for (int n = 0; n < 150; ++n)
        ASSERT_TRUE(queue().Send(path, n % 3 ? "" : "L" + std::to_string(n), std::to_string(n)));
    for (std::size_t n = 0; n < 150; ++n) ASSERT_EQ(queue().Peek(path, n, 0)->body, std::to_string(n));
    EXPECT_FALSE(queue().Peek(path, 150, 0));
    // Taken at 70: the messages behind it close up, and the scan reads on from there.
    ASSERT_EQ(queue().Remove(path, *queue().Peek(path, 70, 0)), QueueRemoval::Removed);
    EXPECT_EQ(queue().Peek(path, 70, 0)->body, "71");
    EXPECT_EQ(queue().Peek(path, 148, 0)->body, "149");
    EXPECT_FALSE(queue().Peek(path, 149, 0));
}

// A reader that takes message after message from the head of a queue gets each one once:
// none that another reader took meanwhile, and every one sent meanwhile behind the rest.
TEST_P(MessageQueueTest, AReaderTakingFromTheHeadSeesWhatOthersTookAndSentMeanwhile) {
    for (const char* body : {"1", "2", "3"}) ASSERT_TRUE(queue().Send(path, "", body));
    std::vector<std::string> taken;
    const auto takeFirst = [&] {
        const auto first = queue().Peek(path, 0, 0);
        if (!first) return false;
        if (queue().Remove(path, *first) == QueueRemoval::Removed) taken.push_back(first->body);
        return true;
    };
    ASSERT_TRUE(takeFirst());
    std::string other;
    std::thread([&] {
        const auto first = queue().Peek(path, 0, 0);
        if (first && queue().Remove(path, *first) == QueueRemoval::Removed) other = first->body;
    }).join();
    ASSERT_TRUE(queue().Send(path, "", "4"));
    for (int turn = 0; turn < 10 && takeFirst(); ++turn) {}
    EXPECT_EQ(other, "2");
    EXPECT_EQ(taken, (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_FALSE(queue().Peek(path, 0, 0));
}

TEST_P(MessageQueueTest, RecordsKeepFieldsAndTheFirstClaimWins) {
    EXPECT_TRUE(queue().SetField("session:X", "cookie", "first", true));
    EXPECT_FALSE(queue().SetField("session:X", "cookie", "second", true));
    EXPECT_TRUE(queue().SetField("session:X", "owner", "TORV01"));
    EXPECT_EQ(queue().Fields("session:X"),
              (std::map<std::string, std::string>{{"cookie", "first"}, {"owner", "TORV01"}}));
    queue().DropField("session:X", "owner");
    EXPECT_EQ(queue().Fields("session:X").size(), 1U);
    queue().DropField("session:X");
    EXPECT_TRUE(queue().Fields("session:X").empty());
}

TEST_P(MessageQueueTest, WaitsAreBounded) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue().Peek(path, 0, 100));
    EXPECT_FALSE(queue().ReceiveByLabel(path, "none", 100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_P(MessageQueueTest, ARepliesWaitEndsWhenItsLabelArrives) {
    ASSERT_TRUE(queue().Send(path, "OTHER", "other|OUT|s|page"));
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(queue().Send(path, "MINE", "mine|OUT|s|page"));
    });
    const auto reply = queue().ReceiveByLabel(path, "MINE", 5000);
    sender.join();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "mine|OUT|s|page");
    EXPECT_EQ(queue().Peek(path, 0, 0)->label, "OTHER");
    EXPECT_FALSE(queue().Peek(path, 1, 0));
    EXPECT_EQ(queue().ReceiveByLabel(path, "OTHER", 0)->body, "other|OUT|s|page");
    EXPECT_FALSE(queue().Peek(path, 0, 0)) << "a reply taken by its label is gone from the scan";
}

// A request sent and the wait for its reply in one call: the reply of its own label comes
// back, another label's stays for its reader, and a wait that runs out leaves the request
// queued for its engine.
TEST_P(MessageQueueTest, ARequestSentWithTheWaitForItsReplyGetsThatReply) {
    const std::string requests = path + "_TORV01";
    ASSERT_TRUE(queue().Send(path, "OTHER", "other|OUT|s|page"));
    std::thread engine([&] {
        if (!queue().WaitForMessage({requests}, 5000)) return;
        const auto request = queue().Peek(requests, 0, 0);
        if (!request || queue().Remove(requests, *request) != QueueRemoval::Removed) return;
        (void)queue().Send(path, "MINE", "mine|OUT|s|answer to " + request->body);
    });
    bool sent = false;
    const auto reply = queue().SendThenReceiveByLabel(requests, "mine|IN|s|CL", path, "MINE", 5000, sent);
    engine.join();
    EXPECT_TRUE(sent);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->label, "MINE");
    EXPECT_EQ(reply->body, "mine|OUT|s|answer to mine|IN|s|CL");
    EXPECT_EQ(queue().Peek(path, 0, 0)->label, "OTHER");
    EXPECT_FALSE(queue().Peek(path, 1, 0)) << "the reply taken is gone from the scan";
    EXPECT_FALSE(queue().Peek(requests, 0, 0)) << "the engine took the request";

    EXPECT_FALSE(queue().SendThenReceiveByLabel(requests, "late|IN|s|CL", path, "LATE", 100, sent));
    EXPECT_TRUE(sent);
    EXPECT_EQ(queue().Peek(requests, 0, 0)->body, "late|IN|s|CL") << "unanswered, it waits for its engine";
    EXPECT_EQ(queue().ReceiveByLabel(path, "OTHER", 0)->body, "other|OUT|s|page");
    (void)queue().Delete(requests);
}

// A request taken with the next exchange (an engine's own queue): gone from this reader's
// scan at once, and from the queue for every reader once the reply, the next exchange, went.
TEST_P(MessageQueueTest, AMessageTakenWithTheNextExchangeGoesWithTheReply) {
    for (const char* body : {"first", "second"}) ASSERT_TRUE(queue().Send(path, "", body));
    const auto first = queue().Peek(path, 0, 0);
    ASSERT_TRUE(first);
    queue().RemoveWithNextExchange(path, *first);
    EXPECT_EQ(queue().Peek(path, 0, 0)->body, "second");
    ASSERT_TRUE(queue().Send(path, "REPLY", "reply"));
    std::string seen;
    std::thread([&] { seen = queue().Peek(path, 0, 0)->body; }).join();
    EXPECT_EQ(seen, "second");
    EXPECT_EQ(queue().Remove(path, *first), QueueRemoval::AlreadyRemoved);
}

// A reply sent without a wait for the server (an engine going on with its next request):
// with it goes the removal left for the next exchange, and both are done before anything
// the sender reads next, however many such sends came one after another.
TEST_P(MessageQueueTest, AMessageSentWithoutWaitingIsInTheQueueForTheSendersNextRead) {
    for (const char* body : {"first", "second"}) ASSERT_TRUE(queue().Send(path, "", body));
    const auto first = queue().Peek(path, 0, 0);
    ASSERT_TRUE(first);
    queue().RemoveWithNextExchange(path, *first);
    ASSERT_TRUE(queue().SendWithoutWaiting(path, "REPLY", "reply"));
    const auto reply = queue().ReceiveByLabel(path, "REPLY", 0);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "reply");
    EXPECT_EQ(queue().Remove(path, *first), QueueRemoval::AlreadyRemoved);
    std::string seen;
    std::thread([&] { seen = queue().Peek(path, 0, 0)->body; }).join();
    EXPECT_EQ(seen, "second");

    constexpr int sends = 50;
    for (int n = 0; n < sends; ++n) ASSERT_TRUE(queue().SendWithoutWaiting(path, "MANY", std::to_string(n)));
    for (int n = 0; n < sends; ++n) {
        const auto next = queue().ReceiveByLabel(path, "MANY", 0);
        ASSERT_TRUE(next) << n;
        EXPECT_EQ(next->body, std::to_string(n));
    }
    EXPECT_FALSE(queue().ReceiveByLabel(path, "MANY", 0));
}

// Replies sent for their label's reader alone, waiting for the server or not: that reader
// takes them in the order sent, a reader of another label never, and no scan of the queue
// (on a queue server, which keeps them beside their label only) and no wait for requests
// meets them. Many sent one after another without a wait are all there for the sender's
// next read.
TEST_P(MessageQueueTest, RepliesSentForTheirLabelAreTakenByThatLabelsReaderAlone) {
    ASSERT_TRUE(queue().Send(path, "", "request"));
    EXPECT_TRUE(queue().WaitForMessage({path}, 1000));
    ASSERT_TRUE(queue().SendForLabel(path, "MINE", "first"));
    ASSERT_TRUE(queue().SendForLabelWithoutWaiting(path, "MINE", "second"));
    ASSERT_TRUE(queue().SendForLabelWithoutWaiting(path, "OTHER", "theirs"));
    EXPECT_FALSE(queue().WaitForMessage({path}, 50)) << "a reply wakes no reader of requests";
    const auto request = queue().Peek(path, 0, 0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, "request");
    if (onRedis()) {
        EXPECT_FALSE(queue().Peek(path, 1, 0)) << "the scan meets requests only";
    }
    for (const char* expected : {"first", "second"}) {
        const auto reply = queue().ReceiveByLabel(path, "MINE", 0);
        ASSERT_TRUE(reply) << expected;
        EXPECT_EQ(reply->body, expected);
        EXPECT_EQ(reply->label, "MINE");
    }
    EXPECT_FALSE(queue().ReceiveByLabel(path, "MINE", 0));
    EXPECT_EQ(queue().ReceiveByLabel(path, "OTHER", 0)->body, "theirs");
    EXPECT_EQ(queue().Remove(path, *request), QueueRemoval::Removed);
    EXPECT_FALSE(queue().Peek(path, 0, 0));

    // More than a connection keeps unconfirmed, with a removal left for the next exchange.
    constexpr int sends = 200;
    ASSERT_TRUE(queue().Send(path, "", "taken with the replies"));
    queue().RemoveWithNextExchange(path, *queue().Peek(path, 0, 0));
    for (int n = 0; n < sends; ++n)
        ASSERT_TRUE(queue().SendForLabelWithoutWaiting(path, "MANY", std::string(1000, 'x') + std::to_string(n)));
    for (int n = 0; n < sends; ++n) {
        const auto next = queue().ReceiveByLabel(path, "MANY", 0);
        ASSERT_TRUE(next) << n;
        EXPECT_EQ(next->body, std::string(1000, 'x') + std::to_string(n));
    }
    EXPECT_FALSE(queue().ReceiveByLabel(path, "MANY", 0));
    std::optional<QueueMessage> seen;
    std::thread([&] { seen = queue().Peek(path, 0, 0); }).join();
    EXPECT_FALSE(seen) << "the removal went with the replies";
}

// A queue server that forgot its scripts (flushed by its administrator) still routes: the
// request reaches the queue its record names, alone or with the wait for its reply.
TEST_P(MessageQueueTest, ARoutedRequestGoesWhenTheServerForgotItsScripts) {
    const QueueRoute route{path, "session:F", "owner", "@"};
    const std::string owners = path + "@TORV03";
    ASSERT_TRUE(queue().SetField("session:F", "owner", "TORV03"));
    ASSERT_TRUE(queue().SendRouted(route, "before"));
    const auto forget = [&] {
        if (onRedis()) {
            ASSERT_EQ(redisCommand({"SCRIPT", "FLUSH"}), "+OK");
        }
    };
    forget();
    ASSERT_TRUE(queue().SendRouted(route, "after"));
    forget();
    bool sent = false;
    EXPECT_FALSE(queue().SendRoutedThenReceiveByLabel(route, "waited", path, "F", 100, sent));
    EXPECT_TRUE(sent);
    for (std::size_t at = 0; const char* body : {"before", "after", "waited"}) {
        const auto request = queue().Peek(owners, at++, 0);
        ASSERT_TRUE(request) << body;
        EXPECT_EQ(request->body, body);
    }
    EXPECT_FALSE(queue().Peek(path, 0, 0));
    queue().DropField("session:F");
    (void)queue().Delete(owners);
}

// A request routed by a record: to the queue of whoever its field names, to the queue
// itself while the record names no one; with the wait for its reply, or alone.
TEST_P(MessageQueueTest, ARoutedRequestGoesToTheQueueItsRecordNamesAsItIsSent) {
    const QueueRoute route{path, "session:R", "owner", "@"};
    const std::string owners = path + "@TORV02";
    ASSERT_TRUE(queue().SendRouted(route, "unowned"));
    ASSERT_TRUE(queue().SetField("session:R", "owner", "TORV02"));
    ASSERT_TRUE(queue().SendRouted(route, "owned"));
    EXPECT_EQ(queue().Peek(path, 0, 0)->body, "unowned");
    EXPECT_FALSE(queue().Peek(path, 1, 0));
    EXPECT_EQ(queue().Peek(owners, 0, 0)->body, "owned");
    EXPECT_TRUE(queue().WaitForMessage({owners}, 0)) << "it wakes the owner's reader";

    std::thread engine([&] {
        if (!queue().WaitForMessage({owners}, 5000)) return;
        const auto request = queue().Peek(owners, 1, 0);
        if (!request || queue().Remove(owners, *request) != QueueRemoval::Removed) return;
        (void)queue().Send(path, "R", "R|OUT|s|answer to " + request->body);
    });
    bool sent = false;
    const auto reply = queue().SendRoutedThenReceiveByLabel(route, "R|IN|s|CL", path, "R", 5000, sent);
    engine.join();
    EXPECT_TRUE(sent);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "R|OUT|s|answer to R|IN|s|CL");
    queue().DropField("session:R");
    (void)queue().Delete(owners);
}

// Replies kept for a reader (a front): that reader takes them in the order sent, as many at
// once as it asks for, and a wait for them ends when one arrives; another reader, the
// label's reader and a scan of the queue never meet them. Where the queue keeps no such
// lists, a reply sent for a reader goes to its label's reader.
TEST_P(MessageQueueTest, RepliesKeptForAReaderAreTakenByItManyAtATime) {
    ASSERT_TRUE(queue().SendForReaderWithoutWaiting(path, "front1", "A", "A|OUT|s1|first"));
    ASSERT_TRUE(queue().SendForReaderWithoutWaiting(path, "front1", "B", "B|OUT|s2|second"));
    ASSERT_TRUE(queue().SendForReaderWithoutWaiting(path, "front1", "A", "A|OUT|s3|third"));
    ASSERT_TRUE(queue().SendForReaderWithoutWaiting(path, "front2", "C", "C|OUT|s4|theirs"));
    if (!queue().KeepsReaderLists()) {
        EXPECT_FALSE(queue().ReceiveForReader(path, "front1", 64, 0));
        EXPECT_EQ(queue().ReceiveByLabel(path, "B", 0)->body, "B|OUT|s2|second");
        EXPECT_EQ(queue().ReceiveByLabel(path, "C", 0)->body, "C|OUT|s4|theirs");
        return;
    }
    using Bodies = std::vector<std::string>;
    const auto bodies = [](const std::optional<std::vector<QueueMessage>>& taken) {
        Bodies each;
        for (const QueueMessage& message : taken.value_or(std::vector<QueueMessage>{})) each.push_back(message.body);
        return each;
    };
    EXPECT_FALSE(queue().ReceiveByLabel(path, "A", 0)) << "the label's reader never meets them";
    EXPECT_FALSE(queue().Peek(path, 0, 0)) << "nor a scan of the queue";
    const auto first = queue().ReceiveForReader(path, "front1", 2, 1000);
    EXPECT_EQ(bodies(first), (Bodies{"A|OUT|s1|first", "B|OUT|s2|second"}));
    ASSERT_EQ(first->size(), 2U);
    EXPECT_EQ((*first)[1].label, "B");
    EXPECT_EQ(bodies(queue().ReceiveForReader(path, "front1", 64, 1000)), (Bodies{"A|OUT|s3|third"}));
    const auto none = queue().ReceiveForReader(path, "front1", 64, 50);
    ASSERT_TRUE(none) << "nothing left is no transport error";
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(bodies(queue().ReceiveForReader(path, "front2", 1, 0)), (Bodies{"C|OUT|s4|theirs"}));

    std::thread engine([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        (void)queue().SendForReaderWithoutWaiting(path, "front1", "D", "D|OUT|s5|late");
    });
    const auto late = queue().ReceiveForReader(path, "front1", 64, 5000);
    engine.join();
    EXPECT_EQ(bodies(late), (Bodies{"D|OUT|s5|late"}));
}

// Requests sent together, each by its route: to the queue its record names, to the queue
// itself while the record names no one or the route has none, in the order given; a server
// that forgot its scripts still takes them all.
TEST_P(MessageQueueTest, RequestsSentTogetherEachGoWhereTheirRoutesSay) {
    const QueueRoute owned{path, "session:G", "owner", "@"};
    const QueueRoute unowned{path, "session:H", "owner", "@"};
    const QueueRoute plain{path, {}, {}, {}};
    const std::string owners = path + "@TORV04";
    ASSERT_TRUE(queue().SetField("session:G", "owner", "TORV04"));
    for (const bool forgotten : {false, true}) {
        if (forgotten && onRedis()) {
            ASSERT_EQ(redisCommand({"SCRIPT", "FLUSH"}), "+OK");
        }
        const std::vector<bool> sent =
            queue().SendEachRouted({{owned, "g1"}, {plain, "p"}, {unowned, "h"}, {owned, "g2"}});
        EXPECT_EQ(sent, std::vector<bool>(4, true)) << forgotten;
        for (const auto& [queuePath, expected] : {std::pair{owners, std::vector<std::string>{"g1", "g2"}},
                                                  std::pair{path, std::vector<std::string>{"p", "h"}}}) {
            std::vector<std::string> found;
            for (std::size_t at = 0; const auto message = queue().Peek(queuePath, at, 0); ++at)
                found.push_back(message->body);
            EXPECT_EQ(found, expected) << queuePath << (forgotten ? " after the scripts were flushed" : "");
            (void)queue().Delete(queuePath);
        }
    }
    EXPECT_TRUE(queue().SendEachRouted({}).empty());
    queue().DropField("session:G");
}

// A reader of a queue server that cannot be reached hears so at once, rather than of no
// replies, so that it does not wait as though the server were there.
TEST(RedisMessageQueue, AReaderOfAServerAwayIsToldSo) {
    RedisQueueSettings away;
    away.port = unusedLoopbackPort();
    RedisMessageQueue queue(away);
    EXPECT_FALSE(queue.ReceiveForReader("q", "front1", 64, 1000));
    EXPECT_EQ(
        queue.SendEachRouted({{QueueRoute{"q", "session:X", "owner", "@"}, "x"}, {QueueRoute{"q", {}, {}, {}}, "y"}}),
        std::vector<bool>(2, false));
}

TEST_P(MessageQueueTest, RecordsAreReadManyAtOnceInTheOrderNamed) {
    ASSERT_TRUE(queue().SetField("session:A", "owner", "TORV01"));
    ASSERT_TRUE(queue().SetField("session:B", "owner", "TORV02"));
    ASSERT_TRUE(queue().SetField("session:B", "cookie", "bound"));
    const auto each = queue().FieldsOfEach({"session:B", "session:none", "session:A"});
    ASSERT_EQ(each.size(), 3U);
    EXPECT_EQ(each[0], (std::map<std::string, std::string>{{"cookie", "bound"}, {"owner", "TORV02"}}));
    EXPECT_TRUE(each[1].empty());
    EXPECT_EQ(each[2], (std::map<std::string, std::string>{{"owner", "TORV01"}}));
    EXPECT_TRUE(queue().FieldsOfEach({}).empty());
    queue().DropField("session:A");
    queue().DropField("session:B");
}

TEST(EmbeddedMessageQueue, RecordsOutliveTheQueueInTheirFile) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("torvaline-records-" + std::to_string(::getpid()));
    {
        EmbeddedMessageQueue queue;
        queue.KeepRecordsIn(file);
        (void)queue.SetField("session:X", "cookie", "tab\there\nand\\");
    }
    EmbeddedMessageQueue again;
    again.KeepRecordsIn(file);
    EXPECT_EQ(again.Fields("session:X")["cookie"], "tab\there\nand\\");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove(file);
}

// Each call fails once the server has not answered for the command time-out beyond the wait it
// asked for, never sooner, and is not made again on a new connection: the server may yet run
// what it was sent.
TEST(RedisMessageQueueTimeOut, AServerThatTakesTheCommandsAndAnswersNothingFailsEachCallInTime) {
    using namespace std::chrono;
    // It answers the readying of each connection, and the first connection's PING.
    testing::SilentServer server("+OK\r\n+OK\r\n", "+OK\r\n+OK\r\n+PONG\r\n");
    ASSERT_GT(server.port(), 0);
    RedisQueueSettings settings;
    settings.port = server.port();
    constexpr int timeout = 300;
    settings.commandTimeoutMillis = timeout;
    RedisMessageQueue queue(settings);
    ASSERT_TRUE(queue.Connected()) << "the first connection is readied and pooled";
    const std::string path = ".\\PRIVATE$\\VKT_Q_wq";
    struct Call {
        const char* name;
        int waitMillis;
        std::function<bool()> failed;
    };
    const Call calls[] = {
        {"a send on the pooled connection", 0, [&] { return !queue.Send(path, "", "request"); }},
        {"a scan", 0, [&] { return !queue.Peek(path, 0, 0); }},
        {"a wait for messages", 600, [&] { return !queue.WaitForMessage({path}, 600); }},
        {"a wait for a reply", 600, [&] { return !queue.ReceiveByLabel(path, "L", 600); }},
        {"a request with the wait for its reply", 600,
         [&] {
             bool sent = true;
             return !queue.SendThenReceiveByLabel(path, "request", path, "L", 600, sent) && !sent;
         }},
        {"a record's read", 0, [&] { return queue.Fields("session:X").empty(); }},
        {"a record's write", 0, [&] { return !queue.SetField("session:X", "f", "v"); }},
    };
    std::size_t made = server.connections();
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        const auto begun = steady_clock::now();
        EXPECT_TRUE(call.failed());
        const auto took = duration_cast<milliseconds>(steady_clock::now() - begun);
        EXPECT_GE(took.count(), timeout + call.waitMillis - 20);
        EXPECT_LT(took.count(), timeout + call.waitMillis + 1000);
        EXPECT_NE(queue.LastError().find("did not answer in time"), std::string::npos) << queue.LastError();
        // The pooled connection was the first call's; each later call makes its own, once.
        const std::size_t now = server.connections();
        EXPECT_EQ(now - made, &call == &calls[0] ? 0U : 1U);
        made = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageQueueTest, ::testing::Values("embedded", "redis", "redisWithoutClientCommand"));

}  // namespace
}  // namespace torvaline
