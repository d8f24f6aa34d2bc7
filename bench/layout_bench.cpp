#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_home.h"
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "foundation/config/system_options.h"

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

namespace {

// The signing section the page end must carry whole: laid out after a forced page break,
// too long for the rest of that page, so that it moves and the fitting runs the layout again.
class FittedSigning : public torvaline::LayoutExtensions {
public:
    void SetSigningAreaSize(torvaline::DocumentLayout& layout) override {
        layout.SigningBlockKind = 0;
        layout.FootReserveLines = 0;
    }
};

// The 50-page will with line-spacing adjustment: each pass that moves the signing section
// lowers the lines per page and lays the whole will out again.
void BM_FitFiftyPageWill(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillFiftyPageWill(engine);
    engine.systemOptions().DiagonalLineMode = 1;
    torvaline::DocumentTables& tables = engine.document().tables();
    // About 49 pages before the signing section, so that a moved section's free lines
    // (about 53) give a step of one line per page.
    tables.ParagraphCount = 401;
    const int last = tables.ParagraphCount - 1;
    tables.Row(last - 1)[7] = "NEWPAGE";
    std::string signing = "IN WITNESS whereof I have signed this my will";
    for (int line = 0; line < 55; ++line) signing += " && signed and witnessed, line " + std::to_string(line);
    tables.Row(last)[7] = signing;
    tables.Row(last)[6] = "S";
    torvaline::DocumentLayout& layout = engine.layout();
    layout.SetExtensions(std::make_unique<FittedSigning>());
    for (auto _ : state) {
        engine.layout().SetPageLines(61);
        layout.LayoutDocument();
        benchmark::DoNotOptimize(layout.LastPageLine());
    }
    state.counters["pages"] = layout.LastPageLine() / layout.LinesPerPage();
    state.counters["lines_per_page"] = layout.LinesPerPage();
}
BENCHMARK(BM_FitFiftyPageWill)->Unit(benchmark::kMillisecond);

}  // namespace
