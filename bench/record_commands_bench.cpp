// The record-array commands on large inputs: SORT ACTIONDATA of 1,000 records of 20 fields,
// and XML2ACTIONDATA of a document of about 1 MB (records of ten fields).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "database/database_access.h"
#include "script/commands/xml/xml_documents.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace {

using namespace torvaline;

constexpr int sortRecords = 1000;
constexpr int sortFields = 20;
constexpr int xmlFields = 10;

// The look-up of the command word and the cutting of its argument happen on each call, so they
// count in the time of a benchmark that calls this inside its timed part.
void runStatement(Engine& engine, const std::string& statement) {
    const CommandRow* row = FindCommand(statement);
    ScriptRun run;
    ScriptContext context{engine, engine.scripts(), run, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
}

// Rows are fields and columns are records: record k lies in column FirstRecordColumn + k of every
// row.
void fillForSort(RecordArray& records) {
    for (int row = 1; row <= sortFields; ++row) {
        (void)records.actionData.set(row, TableAt, "Clients");
        (void)records.actionData.set(row, FieldNameAt, "F" + std::to_string(row));
        // Gives the same scattered values on every pass. Row 2 starts 62, 7981, 15900: as numbers
        // 7981 comes before 15900, as text after it, so the two sort forms have different work.
        // The largest product, 999 * 7919, fits an int.
        for (int k = 0; k < sortRecords; ++k)
            (void)records.actionData.set(row, FirstRecordColumn + k, std::to_string((k * 7919 + row * 31) % 100000));
    }
    records.ListRowCount = sortRecords;
}

void BM_SortActionDataOf1000Records(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = home.startEngine();
    for (auto _ : state) {
        // The array is refilled before each sort, off the clock; otherwise later passes would sort
        // records already in order.
        state.PauseTiming();
        fillForSort(engine.database().records);
        state.ResumeTiming();
        runStatement(engine, state.range(0) ? "SORT ACTIONDATA 2,VALUE,ASC" : "SORT ACTIONDATA 2,TEXT,DESC");
    }
    state.SetItemsProcessed(state.iterations() * sortRecords);
}
BENCHMARK(BM_SortActionDataOf1000Records)->Arg(0)->Arg(1);

// Records of ten field elements until the text reaches about 1 MB.
std::string megabyteDocument(int& records) {
    std::string text = "<?xml version='1.0'?><Root>";
    records = 0;
    // The size is tested before a record is added, so the text ends with a whole record and runs
    // slightly past the limit.
    while (text.size() < 1'000'000) {
        text += "<Client>";
        for (int f = 1; f <= xmlFields; ++f)
            text += "<Field_" + std::to_string(f) + ">value " + std::to_string(records * f) + "</Field_" +
                    std::to_string(f) + ">";
        text += "</Client>";
        ++records;
    }
    return text + "</Root>";
}

void BM_XmlToActionDataOfOneMegabyte(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = home.startEngine();
    int records = 0;
    const std::string text = megabyteDocument(records);
    RecordArray& array = engine.database().records;
    // Room is made for the whole document before the loop, which needs the record count
    // megabyteDocument() returns through its parameter.
    engine.database().RedimActionData(records + FirstRecordColumn);
    for (int f = 1; f <= xmlFields; ++f) (void)array.actionData.set(f, FieldNameAt, "Field." + std::to_string(f));
    array.TableCount = xmlFields;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh parse for each pass, kept off the clock, so the time is that of the conversion
        // alone.
        XmlDocumentBuild(engine).load_string(text.c_str(), XmlParseOptions);
        state.ResumeTiming();
        CmdXml2ActionData(engine);
    }
    // Counts the bytes of the source text, although parsing them is not in the time.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_XmlToActionDataOfOneMegabyte);

}  // namespace
