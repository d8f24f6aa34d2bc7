// The Export to PDF window's refresh (RefreshData) over a tracking table of 5,000 rows whose
// cut paths send the long-path search into a tree of 20,000 interview files: the table
// defined, the rows read, every folder listed once and every row's folder written back.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_home.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/export/export_window.h"
#include "platform/data/database.h"

namespace {

using torvaline::Engine;

constexpr int rows = 5000;
constexpr int folders = 100;
constexpr int filesPerFolder = 200;

struct ExportTree {
    ExportTree() {
        Engine& engine = bench.startEngine();
        engine.messages().MessagesSilenced = true;
        engine.session().SourcePath = "data\\";
        engine.session().DatabasePath = "db\\";
        engine.database().settings.DbName = "zzexport";
        std::filesystem::create_directories(bench.home() / "db");
        for (int f = 0; f < folders; ++f) {
            const auto folder = bench.home() / "tree" / "clients" / ("branch" + std::to_string(f));
            std::filesystem::create_directories(folder);
            for (int n = 0; n < filesPerFolder; ++n)
                std::ofstream(folder / ("C" + std::to_string(f * filesPerFolder + n) + ".wq1")) << "x";
        }
        torvaline::Export2PDF window(engine);
        window.RefreshData();  // makes the table
        torvaline::DbError error;
        auto database = torvaline::OpenSqliteDatabase(bench.home() / "db/zzexport.mdb", false, {}, error);
        torvaline::DbResult ignored;
        (void)database->begin();
        for (int k = 0; k < rows; ++k) {
            // Every other row names its file whole; the rest are cut short inside the tree.
            const std::string name = "C" + std::to_string((k * 7) % (folders * filesPerFolder));
            const std::string path = k % 2
                                         ? "tree\\clients\\branch" + std::to_string(k % folders) + "\\" + name + ".wq1"
                                         : std::string("tree\\clients\\bra");
            (void)database->run("INSERT INTO files (filename, filetype, filepath, fileclient) VALUES (?, 'wq1', ?, ?)",
                                {torvaline::DbValue::Text(name), torvaline::DbValue::Text(path),
                                 torvaline::DbValue::Text(k % 10 ? "A Client" : "")},
                                ignored);
        }
        (void)database->commit();
    }
    torvaline::bench::BenchHome bench;
};

void BM_ExportRefresh(benchmark::State& state) {
    static ExportTree tree;
    for (auto _ : state) {
        torvaline::Export2PDF window(tree.bench.engine());
        window.RefreshData();
        if (window.tracking.RecordCount() != rows) state.SkipWithError("the rows were not read");
        benchmark::DoNotOptimize(window.found.count());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ExportRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
