/*
 * Times the renumbering of a generated 400-row document under four editions, and the writing and
 * reading back of its edits section. Both start from fillDocument, which sets the edition in the
 * session and fills the engine's document tables. The renumbering gets a fresh document for every
 * pass, while the edits benchmark fills it once.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "document/editing/edits_section.h"
#include "document/editing/numbering/resequencing.h"
#include "engine/session.h"

namespace {

constexpr int documentRows = 400;

// A document of 400 paragraphs numbered in the layout of `edition`: top numbers with two
// sub-numbers each, every tenth row a new paragraph waiting for its number.
void fillDocument(torvaline::Engine& engine, const std::string& edition) {
    engine.session().CompanyCode = edition;
    torvaline::DocumentTables& tables = engine.document().tables();
    tables.Reset(documentRows + 20);
    tables.DocumentRowLimit = documentRows + 20;
    const bool keyed = edition == "a2" || edition == "a1";
    // Rows count from 1, and ParagraphCount ends one past the last of them. Three rows share a top
    // number: row 5 has top 2 and sub 1.
    for (int row = 1; row <= documentRows; ++row) {
        std::array<std::string, 10>& columns = tables.Row(row);
        columns[1] = "WPPARA" + std::to_string(1000 + row).substr(1) + "  ";
        const int top = (row - 1) / 3 % 200 + 1;
        const int sub = (row - 1) % 3;
        std::string code;
        // Keyed codes put two digits and a letter before the number bytes: row 5 gives "12A", then
        // 2, 1, 0, 0. Plain codes are three bytes, and row 10 gets P with two zeros; the explicit
        // length is needed because a plain literal would end at its first zero.
        if (keyed)
            code = std::to_string(10 + top % 80) + (sub == 0 ? "P" : "A") + char(top) + char(sub) + '\0' + '\0';
        else
            code = row % 10 == 0 ? std::string("P\0\0", 3) : std::string{char(top), char(sub), '\0'};
        columns[4] = code;
        columns[2] = columns[7] = "Paragraph text of a will, with a clause, a gift and its conditions.";
    }
    tables.ParagraphCount = documentRows + 1;
}

void resequence(benchmark::State& state, const std::string& edition) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    for (auto _ : state) {
        // Refilled off the clock, so that each pass renumbers the same rows and not those the last
        // pass left.
        state.PauseTiming();
        fillDocument(engine, edition);
        state.ResumeTiming();
        torvaline::ResequenceNumbering(engine);
    }
}

// The editions zz and d2 fill identical rows, as do a2 and a1, so a difference within a pair comes
// from the edition's handling.
void BM_ResequencePlainRules(benchmark::State& state) { resequence(state, "zz"); }
void BM_ResequenceSimplePlainRules(benchmark::State& state) { resequence(state, "d2"); }
void BM_ResequenceKeyedRules(benchmark::State& state) { resequence(state, "a2"); }
void BM_ResequenceNestedRules(benchmark::State& state) { resequence(state, "a1"); }
BENCHMARK(BM_ResequencePlainRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResequenceSimplePlainRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResequenceKeyedRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResequenceNestedRules)->Unit(benchmark::kMicrosecond);

// The edits section of a 400-row document written, then found and read back.
void BM_EditsSectionOf400RowsWrittenAndRead(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    fillDocument(engine, "e2");  // an edition of 400 rows
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = torvaline::WriteEditsSection(engine) + " 401  0 ";
        std::size_t position = 0;
        const auto section = torvaline::ReadEditsSection(engine, file, position);
        // The section goes back onto the document it was written from, so no refill is needed
        // between passes.
        torvaline::ApplyEditsSection(engine, *section, file.size());
        bytes = file.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EditsSectionOf400RowsWrittenAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace
