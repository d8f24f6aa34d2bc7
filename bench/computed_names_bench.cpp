// The computed names through AccessStore: every name of both tables once, and one name a
// million times, on an engine with an empty interview.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "platform/clock.h"
#include "store/cells/answer_store.h"
#include "store/computed/name_table.h"

namespace {

using namespace torvaline;

class BenchEngine {
public:
    BenchEngine() {
        engine_ = &home_.startEngine(&clock_);
        engine_->messages().MessagesSilenced = true;
        engine_->session().CompanyCode = "zz";
        engine_->session().ProductCode = "wq";
        engine_->session().CurrentFileName = "Unnamed.wq1";
    }
    Engine& engine() { return *engine_; }

private:
    ManualClock clock_{{2026, 3, 5, 10, 30, 0, 0}};
    torvaline::bench::BenchHome home_;
    Engine* engine_ = nullptr;
};

// The text of every row that names a name; rows that are steps of the order are left out.
std::vector<std::string> everyComputedName() {
    std::vector<std::string> names;
    for (const auto table : {SystemNameTable(), ExtraNameTable()})
        for (const NameRow& row : table)
            if (row.match != Match::Always && row.match != Match::Index && row.match != Match::Op && !row.text.empty())
                names.emplace_back(row.text);
    return names;
}

void BM_EveryComputedNameOnce(benchmark::State& state) {
    BenchEngine bench;
    AnswerStore& store = bench.engine().store();
    const std::vector<std::string> names = everyComputedName();
    for (auto _ : state) {
        std::size_t length = 0;
        for (const std::string& name : names) length += store.Look(name).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_EveryComputedNameOnce)->Unit(benchmark::kMicrosecond);

void oneNameAMillionTimes(benchmark::State& state, const char* name) {
    BenchEngine bench;
    AnswerStore& store = bench.engine().store();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int read = 0; read < 1'000'000; ++read) length += store.Look(name).size();
        benchmark::DoNotOptimize(length);
    }
}
// A stage-32 name (found by key in the hash map) and a name recognised by its early stage.
BENCHMARK_CAPTURE(oneNameAMillionTimes, BRANAME, "BRANAME")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneNameAMillionTimes, NOWTIME, "NOWTIME")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneNameAMillionTimes, ZERO, "ZERO")->Unit(benchmark::kMillisecond);

}  // namespace
