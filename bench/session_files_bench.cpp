// Opening and saving a 2,000-question interview the way the File menu does: the save with
// its checks and file details, then the open with its load, mirror check and page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "foundation/text/number_codes.h"
#include "platform/clock.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace {

constexpr int questions = 2000;

struct LargeInterview {
    explicit LargeInterview(const std::filesystem::path& root = std::filesystem::temp_directory_path()) : bench(root) {
        torvaline::Engine& e = bench.startEngine(&clock);
        engine = &e;
        // An edition that keeps every answer: with no questionnaire here, none is asked.
        e.session().CompanyCode = "j7";
        e.session().ProductCode = "wq";
        e.session().SourcePath = bench.home().string() + "/";
        e.session().CurrentFileName = "Large.wq1";
        torvaline::AnswerStore& store = e.store();
        store.SetStoreSize(questions);
        torvaline::StoreCells& cells = store.cells();
        for (int slot = 1; slot <= questions - 10; ++slot) {
            std::string code = "Q" + std::to_string(slot);
            code.resize(8, ' ');
            cells.SetCell(slot, code + torvaline::EncodeNumber2(8224));
            cells.SetValue(slot, ">*Answer " + std::to_string(slot) + ", of the client Jane O'Neill of 12 High Street");
        }
    }
    void save() {
        engine->session().PendingAction.clear();
        torvaline::SetSaveEnabled(*engine, true);
        torvaline::SaveQuestionnaire(*engine);
    }
    void open() {
        engine->session().PendingAction = "read data";
        torvaline::OpenQuestionnaire(*engine);
    }

    torvaline::ManualClock clock;
    torvaline::bench::BenchHome bench;
    torvaline::Engine* engine = nullptr;
};

// On disk, where most of the time is the fsync that keeps the saved file; and in a folder in
// memory, where the figure is the save's own work.
void saveLargeInterview(benchmark::State& state) {
    LargeInterview interview;
    for (auto _ : state) interview.save();
    state.SetItemsProcessed(state.iterations() * questions);
}

void saveLargeInterviewInMemory(benchmark::State& state) {
    LargeInterview interview(torvaline::bench::MemoryFolder());
    for (auto _ : state) interview.save();
    state.SetItemsProcessed(state.iterations() * questions);
}

void openLargeInterview(benchmark::State& state) {
    LargeInterview interview;
    interview.save();
    for (auto _ : state) interview.open();
    if (interview.engine->store().cells().Value(1).find("Answer 1,") == std::string::npos)
        state.SkipWithError("the interview did not load back");
    state.SetItemsProcessed(state.iterations() * questions);
}

BENCHMARK(saveLargeInterview)->Unit(benchmark::kMillisecond);
BENCHMARK(saveLargeInterviewInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(openLargeInterview)->Unit(benchmark::kMillisecond);

}  // namespace
