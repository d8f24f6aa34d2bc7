// One web-service request as the engine serves it, without the HTTP front: the sample
// edition's interview open in 100 sessions, each request of the next session in turn, so that
// every request switches sessions as it does when many browsers are served. A question page
// asked again ("CL") and an answer posted on it ("NA", the same page back). The figure is the
// engine's own work per request: the reply, the session switch and the session file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "no_wait_queue.h"
#include "platform/data/message_queue.h"
#include "webservice/host/console/service_launch.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace {

using namespace torvaline;
using bench::NoWaitQueue;
namespace fs = std::filesystem;

constexpr int Sessions = 100;

// The sample edition copied to a home of its own and served by one engine, as the service
// program starts it; `Sessions` browsers started as a browser starts them (XS, XX, NW).
class SampleService {
public:
    SampleService() {
        std::random_device random;
        home_ = fs::temp_directory_path() / ("torvaline-request-" + std::to_string(random()));
        fs::copy(TORVALINE_KB_ZZ, home_, fs::copy_options::recursive);
        EngineOptions options;
        options.home = home_;
        engine_ = std::make_unique<Engine>(options);
        const auto launch = ParseServiceLaunchLine("Iserver,zz,wq,uvra");
        std::string error;
        if (!launch || !ApplyServiceLaunch(*engine_, *launch, error)) fail("the service did not start: " + error);
        engine_->service().Settings.LoadServiceSettings();
        host_ = std::make_unique<ServiceHost>(*engine_, queue_, *launch);
        host_->console().Load();
        path_ = host_->ServiceQueuePath();
        for (int b = 0; b < Sessions; ++b) {
            const std::string nonce = "NONCE" + std::to_string(100000000 + b);
            const std::string started = ask(nonce, nonce + ",,RS=wq|IN||XS");
            const std::size_t at = started.find("WQXX");
            if (at == std::string::npos) fail("no session started: " + started.substr(0, 200));
            const std::string id = started.substr(at + 4, 14);
            ask(id, id + "|IN||XX,1024,768,IERS=wq");
            if (ask(id, id + "|IN||NWRS=wq").find("var CQuest=") == std::string::npos) fail("no first page");
            ids_.push_back(id);
        }
        // Each session's first page again, so that every one has been served once as it is
        // in the loop.
        for (const std::string& id : ids_) ask(id, id + "|IN||CLRS=wq");
    }
    ~SampleService() {
        host_.reset();
        engine_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    // Serves one request and gives the reply's body.
    std::string ask(const std::string& label, const std::string& body) {
        queue_.Send(path_, "", body);
        std::string text;
        host_->DispatchServiceRequest({}, text);
        const auto reply = queue_.ReceiveByLabel(path_, label, 0);
        return reply ? reply->body : std::string();
    }
    const std::vector<std::string>& ids() const { return ids_; }

private:
    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }
    fs::path home_;
    std::unique_ptr<Engine> engine_;
    NoWaitQueue queue_;
    std::unique_ptr<ServiceHost> host_;
    std::string path_;
    std::vector<std::string> ids_;
};

void BM_QuestionPageAmong100Sessions(benchmark::State& state) {
    SampleService service;
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& id = service.ids()[turn++ % Sessions];
        if (service.ask(id, id + "|IN||CLRS=wq").find("var CQuest=") == std::string::npos) {
            state.SkipWithError("no question page");
            break;
        }
    }
}
BENCHMARK(BM_QuestionPageAmong100Sessions)->Unit(benchmark::kMicrosecond);

void BM_PostedAnswerAmong100Sessions(benchmark::State& state) {
    SampleService service;
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::size_t b = turn % Sessions;
        const std::string& id = service.ids()[b];
        const std::string body =
            id + "|IN||NA|Quest=1||03:>*Client " + std::to_string(b) + " " + std::to_string(turn++) + "|RS=wq";
        if (service.ask(id, body).find("var CQuest=") == std::string::npos) {
            state.SkipWithError("no question page");
            break;
        }
    }
}
BENCHMARK(BM_PostedAnswerAmong100Sessions)->Unit(benchmark::kMicrosecond);

}  // namespace
