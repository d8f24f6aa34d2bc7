// One million AccessStore reads and writes on a full store (990 names in 1,000 cells, the
// last ten kept for housekeeping), beside the same lookups made by scanning the names text
// cell by cell as a plain text search does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_home.h"
#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::AnswerStore;
using torvaline::Engine;

constexpr int operations = 1000000;
constexpr int names = 990;

// Half the names are repeating-group cells (a code and an instance), half plain codes.
std::string nameOf(int index) {
    if (index % 2 == 0) {
        std::string code = "_G" + std::to_string(100 + index / 20);
        code.resize(8, ' ');
        return code + torvaline::EncodeNumber2(index % 20 + 1);
    }
    std::string code = "ANS" + std::to_string(index);
    code.resize(10, ' ');
    return code;
}

struct FullStore {
    FullStore() {
        engine = &bench.startEngine();
        for (int index = 0; index < names; ++index) engine->store().Write(nameOf(index), ">*value");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, names - 1);
        for (int index = 0; index < 4096; ++index) order.push_back(nameOf(pick(random)));
    }

    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
    std::vector<std::string> order;
};

// The figure the store's goal names: the reads and writes against the same names found by
// the index alone, each timed in turn the same number of times. The ratio is the median of
// the iterations' own ratios, so that one disturbed sample does not move it.
void BM_AccessStoreReadsAndWrites(benchmark::State& state) {
    FullStore store;
    AnswerStore& answers = store.engine->store();
    const torvaline::StoreCells& cells = answers.cells();
    const std::string look = "LOOK";
    std::size_t total = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        for (int operation = 0; operation < operations; ++operation) {
            std::string name = store.order[static_cast<std::size_t>(operation) & 4095];
            std::string op = operation % 2 ? look : ">*written";
            std::string option = "ANY";
            total += answers.AccessStore(name, op, option).size();
        }
        const std::chrono::duration<double> accessing = std::chrono::steady_clock::now() - started;
        state.PauseTiming();
        const auto found = std::chrono::steady_clock::now();
        for (int operation = 0; operation < operations; ++operation) {
            const std::string& name = store.order[static_cast<std::size_t>(operation) & 4095];
            const std::string key = name.starts_with("_") ? name : name.substr(0, 8);
            total += static_cast<std::size_t>(cells.Find(key, 1));
        }
        const std::chrono::duration<double> finding = std::chrono::steady_clock::now() - found;
        ratios.push_back(accessing.count() / finding.count());
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * operations);
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["times_the_indexed_find"] = ratios[ratios.size() / 2];
    state.counters["samples"] = static_cast<double>(ratios.size());
}
BENCHMARK(BM_AccessStoreReadsAndWrites)->Unit(benchmark::kMillisecond)->Iterations(21);

// The same lookups made directly on the names text, by `find`.
void lookUpEveryName(benchmark::State& state, int (torvaline::StoreCells::*find)(std::string_view, int) const) {
    FullStore store;
    const torvaline::StoreCells& cells = store.engine->store().cells();
    std::size_t total = 0;
    for (auto _ : state) {
        for (int operation = 0; operation < operations; ++operation) {
            const std::string& name = store.order[static_cast<std::size_t>(operation) & 4095];
            const std::string key = name.starts_with("_") ? name : name.substr(0, 8);
            total += static_cast<std::size_t>((cells.*find)(key, 1));
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * operations);
}

// A search of the text that counts hits at cell starts only, as a plain scan does.
void BM_PlainScanOfTheNamesText(benchmark::State& state) { lookUpEveryName(state, &torvaline::StoreCells::ScanFind); }
BENCHMARK(BM_PlainScanOfTheNamesText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The indexed lookup alone.
void BM_IndexedFindOfTheNamesText(benchmark::State& state) { lookUpEveryName(state, &torvaline::StoreCells::Find); }
BENCHMARK(BM_IndexedFindOfTheNamesText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
