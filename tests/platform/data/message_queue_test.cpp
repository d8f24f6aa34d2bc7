#include "platform/data/message_queue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/services.h"

namespace torvaline {
namespace {

// The same cases run on the embedded queue and on the Redis server of the test services.
class MessageQueueTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "embedded") {
            queue_ = std::make_unique<EmbeddedMessageQueue>();
            return;
        }
        TORVALINE_NEED_SERVICE("TORVALINE_REDIS_PORT");
        RedisQueueSettings settings;
        settings.host = testing::ServiceValue("TORVALINE_REDIS_HOST");
        if (settings.host.empty()) settings.host = "127.0.0.1";
        settings.port = std::stoi(testing::ServiceValue("TORVALINE_REDIS_PORT"));
        settings.password = testing::ServiceValue("TORVALINE_REDIS_PASSWORD");
        static int run = 0;
        settings.keyPrefix = "torvaline-test:" + std::to_string(::getpid()) + ":" + std::to_string(++run) + ":";
        auto redis = std::make_unique<RedisMessageQueue>(settings);
        ASSERT_TRUE(redis->Connected()) << redis->LastError();
        queue_ = std::move(redis);
    }
    void TearDown() override {
        if (queue_) queue_->Delete(path);
    }
    MessageQueue& queue() { return *queue_; }
    const std::string path = ".\\PRIVATE$\\VKT_Q_wq";

private:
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
    queue().Send(path, "", "same");
    queue().Send(path, "A", "same");
    queue().Send(path, "B", "last");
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

TEST_P(MessageQueueTest, WaitsAreBounded) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue().Peek(path, 0, 100));
    EXPECT_FALSE(queue().ReceiveByLabel(path, "none", 100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_P(MessageQueueTest, ARepliesWaitEndsWhenItsLabelArrives) {
    queue().Send(path, "OTHER", "other|OUT|s|page");
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        queue().Send(path, "MINE", "mine|OUT|s|page");
    });
    const auto reply = queue().ReceiveByLabel(path, "MINE", 5000);
    sender.join();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "mine|OUT|s|page");
    EXPECT_EQ(queue().Peek(path, 0, 0)->label, "OTHER");
    EXPECT_FALSE(queue().Peek(path, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageQueueTest, ::testing::Values("embedded", "redis"));

}  // namespace
}  // namespace torvaline
