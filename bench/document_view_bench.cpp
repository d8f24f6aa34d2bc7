// The document view's painter on the 50-page will, headless: both pictures painted for a
// jump, and the one picture a one-page scroll step repaints.
#include <benchmark/benchmark.h>

#include "bench_home.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"

namespace {

void BM_PaintBothPagesInView(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillFiftyPageWill(engine);
    engine.layout().LayoutDocument();
    torvaline::DocumentView& view = engine.documentView();
    view.ScrollValue = 10 * engine.layout().LinesPerPage();
    for (auto _ : state) view.CreateDocImage(0, 0);
}
BENCHMARK(BM_PaintBothPagesInView)->Unit(benchmark::kMicrosecond);

void BM_ScrollOnePage(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillFiftyPageWill(engine);
    engine.layout().LayoutDocument();
    torvaline::DocumentView& view = engine.documentView();
    const int lines = engine.layout().LinesPerPage();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 40;
        view.ScrollValue = page * lines;
        view.CreateDocImage(0, 1);
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace
