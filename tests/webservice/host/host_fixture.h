// The web service host on the sample edition (kb/zz, product wq) with the embedded queue and
// a manual clock; a test posts requests as the front does and ticks the console.
#pragma once

#include <memory>
#include <string>

#include "foundation/config/product_catalogue.h"
#include "foundation/kb/kb_tables.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {

class HostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        engine().catalogue().LoadProductTable();
        clock().set({2026, 6, 15, 10, 0, 0, 0});
    }
    // Makes the host (after the test has written any settings).
    ServiceHost& start(ServiceLaunch launch = {"zz", "wq", "uvra", ""}) {
        host_ = std::make_unique<ServiceHost>(engine(), queue, std::move(launch));
        host_->console().Load();
        return *host_;
    }
    ServiceHost& host() { return *host_; }
    std::string path() { return host().ServiceQueuePath(); }
    // A request as the front posts it: id, "|IN|", the stamp, "|", command and text.
    void post(const std::string& id, const std::string& command, const std::string& text = {},
              const std::string& stamp = "10:00:00") {
        EXPECT_TRUE(queue.Send(path(), "", id + "|IN|" + stamp + "|" + command + text));
    }
    // A new-session request; its XS id is the nonce.
    void postNewSession(const std::string& nonce, const std::string& stamp = "10:00:00") {
        EXPECT_TRUE(queue.Send(path(), "", nonce + ",x,RS=wq|IN|" + stamp + "|XS"));
    }
    // The reply labelled `label`, taken off the queue ("" when none came).
    std::string reply(const std::string& label) {
        const auto message = queue.ReceiveByLabel(path(), label, 0);
        return message ? message->body : std::string();
    }
    // Serves one request the way the console's tick does.
    void dispatch() {
        std::string text;
        host().DispatchServiceRequest({}, text);
    }
    // Starts a session through XS and returns its id.
    std::string newSession(const std::string& nonce = "NONCE000000001") {
        postNewSession(nonce);
        dispatch();
        reply(nonce);
        return host().slots[static_cast<std::size_t>(host().currentSlot)].id;
    }

    EmbeddedMessageQueue queue;

private:
    std::unique_ptr<ServiceHost> host_;
};

}  // namespace torvaline::testing
