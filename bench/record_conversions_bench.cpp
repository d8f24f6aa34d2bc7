// The record array's field conversions and the store population from it: a PAD walk over
// 120 field rows of 50 records each, and POP DATA of a record of 120 mapped fields.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "database/database_access.h"
#include "script/commands/store/store_population.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace {

using namespace torvaline;

// 120 field rows named F1 ... F120 (the walks convert every row of the name they are
// given: here all rows carry the name "ACCNO"), each with 50 record values.
void fill(RecordArray& records, bool sameName) {
    for (int row = 1; row <= FieldRowCount; ++row) {
        (void)records.actionData.set(row, FieldNameAt, sameName ? "ACCNO" : "F" + std::to_string(row));
        (void)records.actionData.set(
            row, DataSourceAt, row % 2 ? "F" + std::to_string(row) + ",A,*" : "G" + std::to_string(row) + ",>A,Y,>B,N");
        for (int k = 0; k < 50; ++k)
            (void)records.actionData.set(row, FirstRecordColumn + k,
                                         row % 2 ? std::to_string(k * 7 + row) : (k % 2 ? "Y" : "N"));
    }
    records.TableCount = FieldRowCount;
}

void runStatement(Engine& engine, const std::string& statement) {
    const CommandRow* row = FindCommand(statement);
    ScriptRun run;
    ScriptContext context{engine, engine.scripts(), run, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
}

void BM_PadUpLeftOver120FieldsOf50Records(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = home.startEngine();
    for (auto _ : state) {
        state.PauseTiming();
        fill(engine.database().records, true);
        state.ResumeTiming();
        runStatement(engine, "PADUPLEFT ACCNO,8,0");
        runStatement(engine, "PADDOWNLEFT ACCNO,0");
    }
    state.SetItemsProcessed(state.iterations() * FieldRowCount * 50 * 2);
}
BENCHMARK(BM_PadUpLeftOver120FieldsOf50Records);

void BM_PopDataOf120Fields(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = home.startEngine();
    fill(engine.database().records, false);
    for (auto _ : state) PopulateData(engine, "3", PopulateRebuild::No);
    state.SetItemsProcessed(state.iterations() * FieldRowCount);
}
BENCHMARK(BM_PopDataOf120Fields);

}  // namespace
