// The Redis server the tests use: a key set and read back through hiredis, with a time-out on
// the connection and on every reply.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <sys/time.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "support/services.h"

namespace torvaline::testing {
namespace {

struct ContextFree {
    void operator()(redisContext* context) const { redisFree(context); }
};
struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;
using Reply = std::unique_ptr<redisReply, ReplyFree>;

Reply Command(redisContext* context, const char* format, const std::string& a = {}, const std::string& b = {}) {
    return Reply(static_cast<redisReply*>(redisCommand(context, format, a.c_str(), b.c_str())));
}

// The value of one "name:value" line of an INFO reply.
std::string InfoField(const std::string& info, const std::string& name) {
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) return {};
    const size_t start = at + name.size() + 1;
    return info.substr(start, info.find_first_of("\r\n", start) - start);
}

TEST(RedisServer, KeyIsSetAndReadBack) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_PORT");
    const timeval timeout{5, 0};
    Context context(redisConnectWithTimeout(ServiceValue("TORVALINE_REDIS_HOST").c_str(),
                                            std::stoi(ServiceValue("TORVALINE_REDIS_PORT")), timeout));
    ASSERT_TRUE(context) << "out of memory";
    ASSERT_EQ(context->err, 0) << context->errstr;
    ASSERT_EQ(redisSetTimeout(context.get(), timeout), REDIS_OK);

    Reply info = Command(context.get(), "INFO server");
    ASSERT_TRUE(info) << context->errstr;
    ASSERT_EQ(info->type, REDIS_REPLY_STRING);
    std::cout << "[ server   ] Redis " << InfoField(info->str, "redis_version") << "\n";

    // A key of this process alone, since other test runs may share the server.
    const std::string key = "torvaline:smoke:" + std::to_string(getpid());
    const std::string value = "will of Anne O'Brien";
    Reply set = Command(context.get(), "SET %s %s EX 60", key, value);
    ASSERT_TRUE(set) << context->errstr;
    EXPECT_EQ(set->type, REDIS_REPLY_STATUS);
    Reply got = Command(context.get(), "GET %s", key);
    ASSERT_TRUE(got) << context->errstr;
    ASSERT_EQ(got->type, REDIS_REPLY_STRING);
    EXPECT_EQ(std::string(got->str, got->len), value);
    Reply deleted = Command(context.get(), "DEL %s", key);
    ASSERT_TRUE(deleted) << context->errstr;
    EXPECT_EQ(deleted->integer, 1);
}

}  // namespace
}  // namespace torvaline::testing
