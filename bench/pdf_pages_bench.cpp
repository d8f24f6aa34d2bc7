#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_home.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "platform/printing/pdf_file_canvas.h"
#include "printing/printing.h"
#include "ui/platform/pdf_page_writers.h"

namespace {

// The Qt application a desktop print run has, and an engine holding a laid-out will of about
// 50 pages.
struct FiftyPages {
    FiftyPages() : application(offscreen(argc), argv), engine(home.startEngine()) {
        torvaline::bench::FillFiftyPageWill(engine);
        engine.layout().LayoutDocument();
    }
    // Without a platform chosen, the offscreen one.
    static int& offscreen(int& count) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return count;
    }
    int argc = 1;
    char name[16] = "pdf_pages_bench";
    char* argv[2] = {name, nullptr};
    QGuiApplication application;
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine;
};

// A will of about 50 pages, laid out once, painted page by page on the program's PDF writer
// (the one the print run's PDF route and the headless run write through).
void BM_PaintFiftyPagesOnThePdfWriter(benchmark::State& state) {
    FiftyPages fifty;
    torvaline::Engine& engine = fifty.engine;
    const std::filesystem::path file = fifty.home.home() / "fifty.pdf";
    int pages = 0;
    for (auto _ : state) {
        torvaline::PdfFileCanvas canvas(engine.fonts(), file);
        pages = torvaline::PrintLaidOutDocument(engine, canvas);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaintFiftyPagesOnThePdfWriter)->Unit(benchmark::kMillisecond);

// The same will printed to a PDF file through the print run's PDF route: the writer's file
// opened beside its path, each page painted after a new page, renamed when it ends.
void BM_PrintFiftyPagesThroughThePdfRoute(benchmark::State& state) {
    FiftyPages fifty;
    torvaline::Engine& engine = fifty.engine;
    torvaline::PdfPageWriters writers(engine.fonts());
    torvaline::Printing& printing = engine.printing();
    printing.SetPageWriters(&writers);
    const int pages =
        (engine.layout().LastPageLine() + engine.layout().LinesPerPage() - 1) / engine.layout().LinesPerPage();
    for (auto _ : state) {
        printing.ClearPdfDocument();
        printing.output().PdfExportActive = true;
        printing.PDFPath = "fifty.pdf";
        printing.SetPrintingActive(1);
        printing.PlaceOutput();
        for (int page = 1; page <= pages; ++page) {
            printing.output().NewPrintPage(2);
            int number = page;
            printing.painter().PrintDocumentPage(number);
        }
        benchmark::DoNotOptimize(printing.output().EndPrintDocument(2));
        printing.SetPrintingActive(0);
        printing.ReleaseOutput();
    }
    printing.SetPageWriters(nullptr);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintFiftyPagesThroughThePdfRoute)->Unit(benchmark::kMillisecond);

}  // namespace
