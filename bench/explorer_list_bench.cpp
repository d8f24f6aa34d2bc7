// The file explorer's list over 1,000 records: the rows built from the record array
// (LoadRecordList) and their sort by the name column and drawing (display_files).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_home.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"

namespace {

using torvaline::Engine;
using torvaline::FileExplorer;

constexpr int records = 1000;

// The product file is written before the engine starts, and the record array is filled completely
// before the explorer loads.
struct ThousandRecords {
    ThousandRecords() {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the engine starts.
        std::ofstream(bench.home() / "zzprod.ini")
            << "[Products]\r\nProduct1=wq Create/Modify Will\r\nType1=Questionnaire\r\n"
               "[File Explorer]\r\nColumn1wq=Client|filename,Name2|XXXXXXXXXXXXXXXXXXXX|Y|12\r\n"
               "Column2wq=Kind|filetype|XXXX|N\r\nColumn3wq=Saved|date| dd/mm/yy|N\r\n"
               "Column4wq=Person|person|UUUU|N\r\nColumn5wq=Status|status| SSSSSN |N\r\nColumn6wq=|path|X\r\n";
        engine = &bench.startEngine();
        engine->session().CompanyCode = "zz";
        engine->session().ProductCode = "wq";
        engine->session().PendingAction = "Open";
        // Raised to the number of records so that a lower fetch limit does not shorten the list.
        engine->database().action.DbRowLimit = records;
        torvaline::RecordArray& r = engine->database().records;
        const char* names[] = {"files.filename", "files.Name2",  "files.filetype",
                               "files.date",     "files.status", "files.path"};
        // Rows of the array count from 1 and `names` from 0, hence j - 1. The record loop below
        // must fill rows 1 to 6 in this same order.
        for (int j = 1; j <= 6; ++j) (void)r.actionData.set(j, torvaline::FieldNameAt, names[j - 1]);
        for (int k = 1; k <= records; ++k) {
            const int c = torvaline::FirstRecordColumn + k - 1;
            // Scrambles the names so that the sort has work to do: k = 1 gives 919, k = 2 gives
            // 838, k = 3 gives 757. As 7919 shares no factor with 1000, each number from 0 to 999
            // comes exactly once, so no two names are equal. A new record count should keep that
            // property.
            const std::string n = std::to_string((k * 7919) % records);
            (void)r.actionData.set(1, c, "CLIENT " + n);
            (void)r.actionData.set(2, c, "PARTNER " + n);
            (void)r.actionData.set(3, c, "wq1");
            (void)r.actionData.set(4, c, std::to_string(k % 28 + 10) + "/12/99");
            (void)r.actionData.set(5, c, " ABcde1");
            (void)r.actionData.set(6, c, "C:\\files\\F" + n + ".wq1");
        }
        r.ListRowCount = records;
        engine->explorer().Load();
    }

    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

void LoadRecordList(benchmark::State& state) {
    ThousandRecords fixture;
    FileExplorer& explorer = fixture.engine->explorer();
    for (auto _ : state) {
        explorer.LoadRecordList();
        benchmark::DoNotOptimize(explorer.Rows.count);
    }
}
BENCHMARK(LoadRecordList)->Unit(benchmark::kMillisecond);

void DisplayFiles(benchmark::State& state) {
    ThousandRecords fixture;
    FileExplorer& explorer = fixture.engine->explorer();
    // The rows are built once here, outside the timing, which leaves only sorting and drawing in
    // the loop.
    explorer.LoadRecordList();
    for (auto _ : state) {
        // The sorted mark and the column are set again for each pass, so none starts from what the
        // last one left in them. The rows themselves are not reloaded between passes.
        explorer.ListSorted = 0;
        explorer.SortColumn = "Column1";
        explorer.display_files();
        benchmark::DoNotOptimize(explorer.Rows.cells[0][0]);
    }
}
BENCHMARK(DisplayFiles)->Unit(benchmark::kMillisecond);

}  // namespace
