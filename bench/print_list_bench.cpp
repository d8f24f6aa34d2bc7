/*
 * Times the building of a print list on an engine set up by hand. A document member of 60 records
 * is written and built into a data file, the session's codes and path are pointed at that file,
 * and InitProductTables runs before the loop, which then builds the same list over and over.
 */
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_home.h"
#include "engine/session.h"
#include "printing/printing.h"

namespace {

// The print list of a product with 60 items, labelled against an open interview.
void BM_BuildPrintList(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    const std::filesystem::path sources = home.home() / "sources" / "zzDATA.wqB";
    std::filesystem::create_directories(sources);
    {
        // The block closes the stream, so the records are complete on disk before BuildDataFile
        // reads them.
        std::ofstream docids(sources / "zzDOCIDS.txt");
        // Titles run against the ids: DOC1 is "Item 60" and DOC60 is "Item 1".
        for (int item = 1; item <= 60; ++item)
            docids << "DOC" << item << "\nItem " << (61 - item) << "\nWP1\n" << (item % 5 + 1) << "\n?\n\n24\n";
    }
    std::filesystem::create_directories(home.home() / "data");
    if (torvaline::kbc::BuildDataFile(sources, home.home() / "data" / "zzDATA.wqB")) std::abort();
    torvaline::Engine& engine = home.startEngine();
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "wq";
    engine.session().NewDataPath = "data\\";
    engine.kbTables().InitProductTables();
    engine.sessions().QuestionnaireOpen = true;
    engine.sessions().DocumentOpen = true;
    torvaline::PrintList& list = engine.printing().list();
    for (auto _ : state) {
        list.BuildPrintList();
        benchmark::DoNotOptimize(list.PrintListCount);
    }
    state.counters["rows"] = list.PrintListCount;
}
BENCHMARK(BM_BuildPrintList)->Unit(benchmark::kMicrosecond);

}  // namespace
