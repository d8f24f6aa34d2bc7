// The client short list's rows for a search that found 10,000 records, half of them repeats.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "database/database_access.h"
#include "database/records/action_data.h"
#include "questionnaire/page/aids/client_short_list.h"

namespace {

void BM_ShortListOf10000Records(benchmark::State& state) {
    torvaline::bench::BenchHome bench;
    torvaline::Engine& engine = bench.startEngine();
    torvaline::ActionData& table = engine.database().records.actionData;
    const char* fields[] = {"SURNAME", "FORENAME", "POSTCODE", "BinaryFilePath"};
    for (int f = 1; f <= 4; ++f) (void)table.set(f, torvaline::FieldNameAt, fields[f - 1]);
    constexpr int records = 10000;
    for (int i = 1; i <= records; ++i) {
        const int person = (i + 1) / 2;  // every record twice
        (void)table.set(1, torvaline::FirstRecordColumn - 1 + i, "Surname" + std::to_string(person));
        (void)table.set(2, torvaline::FirstRecordColumn - 1 + i, "Forename" + std::to_string(person));
        (void)table.set(3, torvaline::FirstRecordColumn - 1 + i, "AB1 " + std::to_string(person % 10) + "CD");
        (void)table.set(4, torvaline::FirstRecordColumn - 1 + i, "/data/client" + std::to_string(person) + ".wq1");
    }
    engine.database().records.ListRowCount = records;
    // The list stops at the fetch limit (50 unless a script raises it): raised to the
    // records found, so that all 10,000 are listed.
    engine.database().action.DbRowLimit = records;
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = torvaline::ClientShortListRows(engine).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != records) state.SkipWithError("the short list did not list every record");
}
BENCHMARK(BM_ShortListOf10000Records)->Unit(benchmark::kMillisecond);

}  // namespace
