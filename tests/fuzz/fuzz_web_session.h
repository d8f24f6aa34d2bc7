// The web service host on a fresh copy of the sample edition, with the embedded queue: a
// session is opened through XS and shown its first page, as a browser's first requests do.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/config/product_catalogue.h"
#include "fuzz/fuzz_engine.h"
#include "platform/data/message_queue.h"
#include "webservice/host/console/service_launch.h"
#include "webservice/host/service_host.h"

namespace torvaline::fuzz {

class FuzzWebSession {
public:
    FuzzWebSession() : fuzz_("zz") {
        Engine& engine = fuzz_.engine();
        engine.catalogue().LoadProductTable();
        const ServiceLaunch launch{"zz", "wq", "uvra", ""};
        std::string error;
        if (!ApplyServiceLaunch(engine, launch, error)) return;
        host_ = std::make_unique<ServiceHost>(engine, queue_, launch);
        host_->console().Load();
        const std::string nonce = "NONCE000000001";
        if (!serve(nonce + ",x,RS=wq|IN|" + StampNow(engine) + "|XS", nonce)) return;
        id_ = host_->slots[static_cast<std::size_t>(host_->currentSlot)].id;
        if (!serve(id_ + "|IN|" + StampNow(engine) + "|CL", id_)) id_.clear();
    }

    // Whether the session opened and showed its first page. The opening does not depend on
    // the input: a target traps when it fails, since it would then reach nothing.
    bool ready() const { return host_ && !id_.empty(); }
    Engine& engine() { return fuzz_.engine(); }
    ServiceHost& host() { return *host_; }
    const std::string& id() const { return id_; }

    // Posts one request envelope and serves it as the console's tick does; the reply
    // labelled `label`, when one came.
    std::optional<std::string> serve(const std::string& envelope, const std::string& label) {
        const std::string path = host_->ServiceQueuePath();
        if (!queue_.Send(path, "", envelope)) return std::nullopt;
        std::string text;
        host_->DispatchServiceRequest({}, text);
        const auto reply = queue_.ReceiveByLabel(path, label, 0);
        if (!reply) return std::nullopt;
        return reply->body;
    }

private:
    FuzzEngine fuzz_;
    EmbeddedMessageQueue queue_;
    std::unique_ptr<ServiceHost> host_;
    std::string id_;
};

}  // namespace torvaline::fuzz
