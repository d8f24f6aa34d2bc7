// The web service's tick: one with an empty queue (the heartbeat and the bounded peek), and
// one that serves a request of a session other than the current one, so that the dispatcher
// saves one session file and loads the other.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "foundation/config/product_catalogue.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "webservice/host/service_host.h"

namespace {

using namespace torvaline;

// The embedded queue, answering at once where a caller would wait for a message: the empty
// tick then costs its own work, not the bounded wait on an empty queue.
class NoWaitQueue final : public MessageQueue {
public:
    bool Create(const std::string& path) override { return queue_.Create(path); }
    bool Delete(const std::string& path) override { return queue_.Delete(path); }
    bool Exists(const std::string& path) override { return queue_.Exists(path); }
    bool Send(const std::string& path, const std::string& label, const std::string& body) override {
        return queue_.Send(path, label, body);
    }
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int) override {
        return queue_.Peek(path, position, 0);
    }
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override {
        return queue_.Remove(path, message);
    }
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label, int) override {
        return queue_.ReceiveByLabel(path, label, 0);
    }
    bool WaitForMessage(const std::vector<std::string>& paths, int) override { return queue_.WaitForMessage(paths, 0); }
    bool SetField(const std::string& record, const std::string& field, const std::string& value,
                  bool onlyIfMissing) override {
        return queue_.SetField(record, field, value, onlyIfMissing);
    }
    std::map<std::string, std::string> Fields(const std::string& record) override { return queue_.Fields(record); }
    void DropField(const std::string& record, const std::string& field) override { queue_.DropField(record, field); }

private:
    EmbeddedMessageQueue queue_;
};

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
