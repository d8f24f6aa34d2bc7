#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "document/layout/document_layout.h"

namespace {

// A will of about 50 pages laid out and justified.
void BM_LayFiftyPagesAndJustify(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillFiftyPageWill(engine);
    torvaline::DocumentLayout& layout = engine.layout();
    for (auto _ : state) {
        layout.LayoutDocument();
        benchmark::DoNotOptimize(layout.LastPageLine());
    }
    state.counters["pages"] = layout.LastPageLine() / layout.LinesPerPage();
}
BENCHMARK(BM_LayFiftyPagesAndJustify)->Unit(benchmark::kMillisecond);

}  // namespace
