/*
 * Drives the service host through an in-memory queue and checks which messages it takes, leaves,
 * hands on or removes, and under which label it answers. A test posts a request, dispatches once
 * and looks for the reply by the session id, or by the nonce where the session is new. Ages depend
 * on the fixture's clock, which is set before the post. The tests also cover the outside module's
 * queue, MQSeries and the clearing of the queue.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "webservice/host/host_fixture.h"

namespace torvaline {
namespace {

class QueueTransportTest : public testing::HostTest {};

TEST_F(QueueTransportTest, TheTokenNamesTheServiceQueue) {
    struct Case {
        std::string prefix;
        bool mqSeries;
        std::string token;
    };
    // A prefix of the local machine shortens to ".Q", and a server's private queue is written with
    // "VVVV" after the server's name. Without a prefix, or with MQSeries on, there is no token.
    const Case cases[] = {
        {".\\PRIVATE$", false, "|Q|.QVKT_Q_wq|"},
        {"SERVER2\\PRIVATE$", false, "|Q|SERVER2VVVVKT_Q_wq|"},
        {"PRONTO\\QUEUES", false, "|Q|VXXTO-QUEUES-VKT_Q_wq|"},
        {"", false, ""},
        {".\\PRIVATE$", true, ""},
    };
    start();
    for (const Case& c : cases) {
        host().settings().values.queuePrefix = c.prefix;
        host().settings().values.mqSeries = c.mqSeries;
        EXPECT_EQ(host().BuildQueueToken(), c.token) << c.prefix;
    }
    // An empty prefix gives no token, yet the service queue still has a path, that of the local
    // private queue.
    host().settings().values.queuePrefix = "";
    EXPECT_EQ(host().ServiceQueuePath(), ".\\PRIVATE$\\VKT_Q_wq");
}

TEST_F(QueueTransportTest, RequestsOlderThanTwoMinutesAreRemovedUnanswered) {
    start();
    const std::string id = newSession();
    struct Case {
        std::string now;
        std::string stamp;
        int age;
    };
    // A stamp without a date may come from a twelve-hour clock. At 00:00:05 the stamp 11:59:50
    // lies 43185 seconds ahead, and half a day (43200) brings it to 15; 23:59:50 lies 86385 ahead
    // and needs a whole day (86400). A stamp with "@" carries its own date.
    const Case cases[] =
        {
            {"10:02:00", "10:00:00", 120},          {"10:02:01", "10:00:00", 121},
            {"00:00:05", "23:59:50", 15},           {"00:00:05", "11:59:50", 15},
            {"00:01:00", "22:59:00", 3720},  // an undated stamp ahead of the clock is yesterday's
            {"10:00:00", "09:59:59@20260615#1", 1}, {"00:00:05", "23:59:50@20260614#2", 15},
        };
    for (const Case& c : cases) {
        // The date stays 15 June for each case, so the stamp dated 20260614 is yesterday's.
        clock().set({2026, 6, 15, std::stoi(c.now.substr(0, 2)), std::stoi(c.now.substr(3, 2)),
                     std::stoi(c.now.substr(6, 2)), 0});
        EXPECT_EQ(host().RequestAgeSeconds(c.stamp), c.age) << c.stamp << " at " << c.now;
    }
    // The limit itself is tried from both sides: 120 seconds is served, 121 is removed without an
    // answer.
    clock().set({2026, 6, 15, 10, 2, 0, 0});
    post(id, "CL", "", "10:00:00");
    dispatch();
    EXPECT_NE(reply(id), "") << "120 s old is served";
    clock().set({2026, 6, 15, 10, 2, 1, 0});
    post(id, "CL", "", "10:00:00");
    dispatch();
    EXPECT_EQ(reply(id), "");
    EXPECT_FALSE(queue.Peek(path(), 0, 0)) << "121 s old is removed";
}

TEST_F(QueueTransportTest, RepliesAndWaitingNewSessionsStayInTheQueue) {
    start();
    // Both messages are marked OUT, so they are replies waiting for their readers. The host must
    // find no request in them and leave both; position 1 in the Peek below is the second message.
    EXPECT_TRUE(queue.Send(path(), "A1", "A1|OUT|10:00:00|<HTML>"));
    EXPECT_TRUE(queue.Send(path(), "A2", "A2|OUT|10:00:00|<HTML>"));
    std::string product = "wq";
    EXPECT_EQ(host().ReceiveQueueMessage(product, 0, false), "");
    EXPECT_EQ(host().transport.command, "");
    EXPECT_TRUE(queue.Peek(path(), 1, 0));

    // A named instance of engines that share a queue server, full, while another running
    // instance told of free slots: the new session is handed on to it.
    start({"zz", "wq", "uvra", "TORV01"});
    // The hand-over needs all that follows: a queue server, a named instance, no free slot, and
    // another instance's fresh record of room.
    host().settings().values.queueServer = "127.0.0.1:6379";
    // The made-up ids have 14 characters like real ones, and differ in their last three digits.
    for (int slot = 1; slot <= ServiceHost::Slots; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "0" + std::string(10, 'A') + std::to_string(100 + slot);
    // The record's time is taken from the system clock in milliseconds, not from the fixture's
    // clock, which stands at a fixed date.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The value is the number of free slots, a space, and the time it was told.
    ASSERT_TRUE(queue.SetField(InstancesRecordName(path()), "TORV02", "5 " + std::to_string(now)));
    postNewSession("NONCE000000009");
    dispatch();
    EXPECT_TRUE(queue.Peek(InstanceQueuePath(path(), "TORV02"), 0, 0))
        << "the XS request goes to the instance with room";
    EXPECT_EQ(reply("NONCE000000009"), "");
}

TEST_F(QueueTransportTest, ANewSessionThatNoInstanceHasRoomForHearsAtOnceThatTheServiceIsBusy) {
    start();
    // The same full house as in the hand-over test, but with no named instance and no record of
    // another, so there is nowhere to send the request.
    for (int slot = 1; slot <= ServiceHost::Slots; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "0" + std::string(10, 'A') + std::to_string(100 + slot);
    postNewSession("NONCE000000009");
    dispatch();
    EXPECT_THAT(reply("NONCE000000009"), ::testing::HasSubstr("busy"));
    EXPECT_FALSE(queue.Peek(path(), 0, 0)) << "nothing is left waiting for a slot";
}

TEST_F(QueueTransportTest, NewSessionIdsAreRandomDigitThenLetters) {
    // With ten characters possible at each of 14 places, a repeat among ten thousand even draws is
    // very unlikely, so a smaller set points to a poor draw.
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::string id = ServiceHost::NewSessionId();
        ASSERT_EQ(id.size(), 14U);
        ASSERT_TRUE(id[0] >= '0' && id[0] <= '9');
        // The range moves with the place, counted from 1: place 2 takes C to L, and place 14 takes
        // O to X.
        for (int p = 2; p <= 14; ++p) {
            const char c = id[static_cast<std::size_t>(p - 1)];
            ASSERT_TRUE(c >= 65 + p && c <= 65 + p + 9) << id;
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10000U);
}

TEST_F(QueueTransportTest, AnUnknownIdGetsTheExpiredPageUnderItsOwnId) {
    start();
    post("9QRSTUVWXYZ[\\]", "NQ");
    dispatch();
    const std::string body = reply("9QRSTUVWXYZ[\\]");
    EXPECT_NE(body.find("|OUT|10:00:00|"), std::string::npos);
    EXPECT_NE(body.find("Session expired"), std::string::npos);
    // FindSlot gives 0 for an id that holds no slot.
    EXPECT_EQ(host().FindSlot("9QRSTUVWXYZ[\\]"), 0) << "no session under a client's id";
}

TEST_F(QueueTransportTest, TheOutsideModuleQueueMatchesIdAndStamp) {
    start();
    host().SendExternalQueueMessage("M1", "S1", "quote");
    EXPECT_EQ(queue.Peek(ServiceHost::ExternalQueuePath, 0, 0)->body, "M1|IN|S1|quote");
    // The reply stamped S0 lies first in the queue, so taking the first message labelled M1 would
    // return the wrong text. The second call finds nothing, as the matching answer has been taken
    // and the old one still doesn't match.
    EXPECT_TRUE(queue.Send(ServiceHost::ExternalQueuePath, "M1", "M1|OUT|S0|old"));
    EXPECT_TRUE(queue.Send(ServiceHost::ExternalQueuePath, "M1", "M1|OUT|S1|answer"));
    EXPECT_EQ(host().ReceiveExternalQueueMessage("M1", "S1"), "answer");
    EXPECT_EQ(host().ReceiveExternalQueueMessage("M1", "S1"), "");
}

TEST_F(QueueTransportTest, ClearingTheQueueShowsOnTheConsole) {
    start();
    // The queue has to exist for the first call to clear it. That call leaves none behind, so the
    // second reports that there is nothing to clear. The console texts are padded to 24
    // characters.
    EXPECT_TRUE(queue.Create(path()));
    host().ClearServiceQueue();
    EXPECT_EQ(host().console().led[2], "QUEUE CLEARED           ");
    host().ClearServiceQueue();
    EXPECT_EQ(host().console().led[2], "NO QUEUE TO CLEAR       ");
    EXPECT_EQ(ui().beeps, 1);
}

TEST_F(QueueTransportTest, MqSeriesRequestsComeFromTheSendQueue) {
    start();
    // The session is opened before MQSeries is switched on, so that its own messages still go
    // through the service queue.
    const std::string id = newSession();
    host().settings().values.mqSeries = true;
    host().settings().values.mqSendQueue = "MQ.IN";
    host().settings().values.mqReceiveQueue = "MQ.OUT";
    // A new session by MQSeries: the reply goes to the receive queue under the message id.
    EXPECT_TRUE(queue.Send("MQ.IN", "MSG1",
                           "GET /x?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|WQCL" + host().slots[1].id + "%7Cposted"));
    dispatch();
    // The reply is labelled with the message's id, MSG1, and not with the session's id that the
    // request carries.
    const auto replyMessage = queue.ReceiveByLabel("MQ.OUT", "MSG1", 0);
    ASSERT_TRUE(replyMessage);
    EXPECT_NE(replyMessage->body.find("var CQuest="), std::string::npos);
    // Without "RS=" the product is chosen by the queue's name and appended.
    EXPECT_EQ(host().PostedText, "|postedX,X,");
}

}  // namespace
}  // namespace torvaline
