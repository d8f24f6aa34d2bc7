// The web service's tick: one with an empty queue (the heartbeat and the bounded peek), and
// one that serves a request of a session other than the current one, so that the dispatcher
// saves one session file and loads the other.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "no_wait_queue.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "webservice/host/service_host.h"

namespace {

using namespace torvaline;
using bench::NoWaitQueue;

struct ServiceBench {
    ServiceBench() {
        std::ofstream(bench.home() / "zzprod.ini", std::ios::binary)
            << "[Products]\r\nProduct1=wq Create/Modify Will\r\nType1=Questionnaire\r\n";
        Engine& engine = bench.startEngine(&clock);
        engine.session().CompanyCode = "zz";
        engine.session().ProductCode = "wq";
        engine.catalogue().LoadProductTable();
        host = std::make_unique<ServiceHost>(engine, queue, ServiceLaunch{"zz", "wq", "uvra", ""});
        host->console().Load();
    }
    // Starts a session and gives its id.
    std::string newSession(const std::string& nonce) {
        queue.Send(host->ServiceQueuePath(), "", nonce + ",,RS=wq|IN||XS");
        serve();
        queue.ReceiveByLabel(host->ServiceQueuePath(), nonce, 0);
        return host->slots[static_cast<std::size_t>(host->currentSlot)].id;
    }
    void serve() {
        std::string text;
        host->DispatchServiceRequest({}, text);
    }
    bench::BenchHome bench;
    ManualClock clock{{2026, 6, 15, 10, 0, 0, 0}};
    NoWaitQueue queue;
    std::unique_ptr<ServiceHost> host;
};

// The tick's own work on an empty queue: heartbeat, session upkeep and the peek, without the
// 100 ms the service waits there for a request to come.
void BM_EmptyTick(benchmark::State& state) {
    ServiceBench service;
    for (auto _ : state) {
        service.clock.advanceMillis(250);
        service.host->console().Tick();
    }
}
BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMicrosecond);

void BM_RequestWithSessionSwitch(benchmark::State& state) {
    ServiceBench service;
    const std::string ids[2] = {service.newSession("NONCE00000000A"), service.newSession("NONCE00000000B")};
    const std::string path = service.host->ServiceQueuePath();
    int turn = 0;
    for (auto _ : state) {
        const std::string& id = ids[turn++ % 2];
        service.queue.Send(path, "", id + "|IN||CL");
        service.serve();
        benchmark::DoNotOptimize(service.queue.ReceiveByLabel(path, id, 0));
    }
}
BENCHMARK(BM_RequestWithSessionSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
