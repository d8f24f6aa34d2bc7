#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_home.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "ui/platform/pdf_canvas.h"

namespace {

// A will of about 50 pages, laid out once, painted page by page on the PDF writer.
void BM_PaintFiftyPagesOnThePdfWriter(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "pdf_pages_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillFiftyPageWill(engine);
    engine.layout().LayoutDocument();
    const std::filesystem::path file = home.home() / "fifty.pdf";
    int pages = 0;
    for (auto _ : state) {
        torvaline::PdfCanvas canvas(engine.fonts(), file);
        pages = torvaline::PrintLaidOutDocument(engine, canvas);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaintFiftyPagesOnThePdfWriter)->Unit(benchmark::kMillisecond);

}  // namespace
