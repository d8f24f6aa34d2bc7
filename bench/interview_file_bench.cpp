// Saving and loading a full interview: 990 named answers of the size a will interview holds
// (names, addresses, gifts with commas), in the plain form and in edition e8's scrambled form.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "platform/clock.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace {

namespace fs = std::filesystem;

// A store of 990 answers on an engine of its own, whose files lie under `root`. The edition goes
// in as the company code, the one setting that differs between the plain and the scrambled runs.
struct FullInterview {
    explicit FullInterview(const char* edition, const fs::path& root = fs::temp_directory_path()) : bench(root) {
        engine = &bench.startEngine(&clock);
        engine->session().CompanyCode = edition;
        engine->session().ProductCode = "wq";
        engine->session().CurrentFileName = "Full.wq1";
        torvaline::StoreCells& cells = engine->store().cells();
        // Every third slot is a gift: slot 3 is named "_G3", padded to eight characters, with the
        // code for 30 after it, while slot 4 is "ANSIN4" padded the same way, with the code for
        // 8224. The longest name, ANSIN989, just fills the eight, so resize cuts nothing off.
        for (int slot = 1; slot <= 990; ++slot) {
            std::string code = slot % 3 == 0 ? "_G" + std::to_string(slot) : "ANSIN" + std::to_string(slot);
            code.resize(8, ' ');
            cells.SetCell(slot, code + torvaline::EncodeNumber2(slot % 3 == 0 ? 10 * slot : 8224));
            cells.SetValue(slot, ">*Gift " + std::to_string(slot) + ", to Jane O'Neill of 12 High Street, Leeds");
        }
    }
    // The arguments are locals made afresh on each call, so whatever the store leaves in them
    // cannot reach the next pass.
    void save() {
        std::string name = "SAVE";
        std::string path = "Full.wq1";
        std::string option;
        engine->store().AccessStore(name, path, option);
    }
    void load() {
        std::string name = "LOAD";
        std::string path = "Full.wq1";
        std::string option;
        engine->store().AccessStore(name, path, option);
    }

    // Declared before the bench home because members are destroyed in reverse order: the clock
    // handed to startEngine must outlive the home that was given it.
    torvaline::ManualClock clock;
    torvaline::bench::BenchHome bench;
    torvaline::Engine* engine = nullptr;
};

// On disk, where most of the time is the SAVE's fsync; and in a folder in memory, where the
// figure is the save's own work.
void saveFullInterview(benchmark::State& state, const char* edition) {
    FullInterview interview(edition);
    for (auto _ : state) interview.save();
    state.SetItemsProcessed(state.iterations() * 1000);
}

void saveFullInterviewInMemory(benchmark::State& state, const char* edition) {
    FullInterview interview(edition, torvaline::bench::MemoryFolder());
    for (auto _ : state) interview.save();
    state.SetItemsProcessed(state.iterations() * 1000);
}

// The untimed save puts Full.wq1 in place first, in the same edition's form, so that each timed
// load has a file to read.
void loadFullInterview(benchmark::State& state, const char* edition) {
    FullInterview interview(edition);
    interview.save();
    for (auto _ : state) interview.load();
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK_CAPTURE(saveFullInterview, plain, "zz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFullInterviewInMemory, plain, "zz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadFullInterview, plain, "zz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFullInterview, scrambled, "e8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFullInterviewInMemory, scrambled, "e8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadFullInterview, scrambled, "e8")->Unit(benchmark::kMillisecond);

}  // namespace
