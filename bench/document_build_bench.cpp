// The document's paragraph walk and build over 400 precedents whose texts hold five answer
// references each, and 2,000 precedent label lookups in that index.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "kbc/kb_builder.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

// The length of the chain, the size of the tables, the final check and the cycle of looked-up
// labels all depend on this figure.
constexpr int paragraphs = 400;

// Builds a chain in which each precedent names the next and WP400 names none. The number line runs
// from 10 to 89, always two digits: WP1 gets 11, WP79 gets 89 and WP80 gets 10.
std::string precedents() {
    std::string source;
    for (int k = 1; k <= paragraphs; ++k) {
        source += "precedent WP" + std::to_string(k) + "\n";
        if (k < paragraphs) source += " next WP" + std::to_string(k + 1) + "\n";
        source += " number " + std::to_string(10 + k % 80) + " ^\n";
        // With the C++ escapes undone, the first line reads test * TMPSTN1 = "\"\"", with the
        // inner quotes still escaped for the builder that reads it.
        source += " test * TMPSTN1 = \"\\\"\\\"\"\n test o TMPSTN2 N B\n";
        source += " text \"Clause " + std::to_string(k) +
                  " gives $TMPSTN1 and $TMPSTN2 to $TMPSTN3 of $TMPSTN4 as to $TMPSTN5\"\n";
    }
    return source;
}

// Each benchmark builds its own copy before its loop, so the data file and start-up are not timed.
struct LargeDocument {
    LargeDocument() {
        const std::filesystem::path& folder = bench.home();
        const auto sources = folder / "sources" / "zzDATA.wqB";
        std::filesystem::create_directories(sources);
        std::ofstream(sources / "zz.prc") << precedents();
        std::filesystem::create_directories(folder / "data");
        if (torvaline::kbc::BuildDataFile(sources, folder / "data" / "zzDATA.wqB")) std::abort();
        Engine& engine = bench.startEngine();
        engine.session().CompanyCode = "zz";
        engine.session().ProductCode = "wq";
        engine.session().NewDataPath = "data\\";
        engine.document().tables().Reset(paragraphs + 2);
        // TMPSTN2 gets the bare letter B, which the second test line of each precedent names; the
        // other four get text such as ">*Answer number 1".
        for (int k = 1; k <= 5; ++k)
            engine.store().Write("TMPSTN" + std::to_string(k) + " " + torvaline::EncodeNumber2(0),
                                 k == 2 ? "B" : ">*Answer number " + std::to_string(k));
        // Made once, after the codes and data path are set and before any walk or lookup by label.
        torvaline::LocatePrecedent(engine, "INIT", 0, 0);
    }
    torvaline::bench::BenchHome bench;
};

void BM_WalkAndBuild400Paragraphs(benchmark::State& state) {
    LargeDocument document;
    Engine& engine = document.bench.engine();
    for (auto _ : state) {
        // The walk comes before the build in each pass, and both are timed.
        torvaline::AccessParagraphList(engine, 0);
        torvaline::BuildDocument(engine);
    }
    // The count stands one above the paragraphs built, so 400 of them give 401. Without this check
    // a chain cut short would pass for a fast build.
    if (engine.document().tables().ParagraphCount != paragraphs + 1) state.SkipWithError("not every paragraph built");
}
BENCHMARK(BM_WalkAndBuild400Paragraphs)->Unit(benchmark::kMillisecond);

void BM_2000LabelLookups(benchmark::State& state) {
    LargeDocument document;
    Engine& engine = document.bench.engine();
    for (auto _ : state) {
        // The labels go round in order: k = 0 asks for WP1, k = 399 for WP400 and k = 400 for WP1
        // again, five times each in all. Making the label string is part of the time.
        for (int k = 0; k < 2000; ++k)
            benchmark::DoNotOptimize(
                torvaline::LocatePrecedent(engine, "WP" + std::to_string(1 + k % paragraphs), 1, 0));
    }
}
BENCHMARK(BM_2000LabelLookups)->Unit(benchmark::kMillisecond);

}  // namespace
