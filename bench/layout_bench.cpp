#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "engine/neighbour_services.h"
#include "foundation/system_options.h"

namespace {

// A will of about 50 pages: 436 paragraphs, most of five or six lines, fully justified.
void BM_LayFiftyPagesAndJustify(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::SystemOptions& options = engine.systemOptions();
    options.DocumentFontName = "Arial";
    options.EditFontName = "Arial";
    options.FontSize = 12;
    options.FullJustification = true;
    engine.neighbours().DocumentViewOpen = true;
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "zq";
    torvaline::DocumentTables& tables = engine.document().tables();
    constexpr int rows = 436;
    tables.Reset(rows + 1);
    tables.ClearDocument();
    const std::string sentence =
        "I GIVE all my estate to my trustees on trust to pay my debts and funeral expenses and to hold the "
        "residue for those of my children who survive me and if more than one in equal shares absolutely ";
    for (int row = 1; row <= rows; ++row) {
        tables.Row(row)[1] = "PARA" + std::to_string(row);
        tables.Row(row)[7] = (row % 10 == 1 ? "<<HEAD CLAUSE " + std::to_string(row) : "TAB(800) " + sentence + sentence);
    }
    tables.ParagraphCount = rows + 1;
    torvaline::DocumentLayout& layout = engine.layout();
    for (auto _ : state) {
        layout.LayoutDocument();
        benchmark::DoNotOptimize(layout.LastPageLine());
    }
    state.counters["pages"] = layout.LastPageLine() / layout.LinesPerPage();
}
BENCHMARK(BM_LayFiftyPagesAndJustify)->Unit(benchmark::kMillisecond);

}  // namespace
