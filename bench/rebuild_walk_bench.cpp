// The question walk over a knowledge base of up to 2,000 locations: every other location is
// passed by its condition line, the others asked, so that the walk fills the question table
// and stops at its capacity (600 entries and windows of 15 positions in an edition without
// rules of its own; 1000 entries and windows of 1000 in edition a3). The full rebuild walks
// it window by window; the partial rebuild after one answer walks the one window from the
// answered question, with the page open. The answer on the page is given to the question the
// page shows in its middle, in questionnaires of several lengths in each edition whose window
// or table differs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

constexpr int capacityLocations = 2000;

std::string questionSet(int locations) {
    std::string set;
    for (int k = 1; k <= locations; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == locations ? "END" : "Q" + std::to_string(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n item * \"\" " + next + "\n goto " +
               next + "\n default ?\n status ?\n";
        if (k % 2 == 0) set += " cond * NOTHING =\n";  // always true: passed by
    }
    return set;
}

struct LargeQuestionnaire {
    LargeQuestionnaire(const std::string& edition, const std::string& product, int locations = capacityLocations) {
        const std::filesystem::path& folder = bench.home();
        const std::string dataFile = edition + "DATA." + product + "B";
        const auto sources = folder / "sources" / dataFile;
        std::filesystem::create_directories(sources);
        std::ofstream(sources / (edition + ".qst")) << questionSet(locations);
        std::filesystem::create_directories(folder / "data");
        if (torvaline::kbc::BuildDataFile(sources, folder / "data" / dataFile)) std::abort();

        engine = &bench.startEngine();
        torvaline::Session& session = engine->session();
        session.CompanyCode = edition;
        session.ProductCode = product;
        session.NewDataPath = "data\\";
        engine->kbTables().InitProductTables();
        engine->messages().MessagesSilenced = true;  // the near-capacity warning
        torvaline::RebuildQuestionList(*engine, "FULL");
    }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

// An edition without rules of its own, and edition a3 with its long table and windows.
Engine& plainEdition() {
    static LargeQuestionnaire instance("zz", "tq");
    return *instance.engine;
}
Engine& longTableEdition() {
    static LargeQuestionnaire instance("a3", "ep");
    return *instance.engine;
}

void fullRebuild(benchmark::State& state, Engine& engine) {
    engine.sessions().QuestionnaireOpen = false;
    for (auto _ : state) {
        torvaline::RebuildQuestionList(engine, "FULL");
        benchmark::DoNotOptimize(engine.session().QuestionCount);
    }
    state.counters["questions"] = engine.session().QuestionCount;
}

void BM_FullRebuildToCapacity(benchmark::State& state) { fullRebuild(state, plainEdition()); }
BENCHMARK(BM_FullRebuildToCapacity)->Unit(benchmark::kMillisecond);

void BM_FullRebuildToCapacityInLongTables(benchmark::State& state) { fullRebuild(state, longTableEdition()); }
BENCHMARK(BM_FullRebuildToCapacityInLongTables)->Unit(benchmark::kMillisecond);

void BM_FullRebuildOfAnEmptyTable(benchmark::State& state) {
    Engine& engine = plainEdition();
    engine.sessions().QuestionnaireOpen = false;
    for (auto _ : state) {
        engine.flow().QuestionEntries.clear();
        torvaline::RebuildQuestionList(engine, "FULL");
        benchmark::DoNotOptimize(engine.session().QuestionCount);
    }
}
BENCHMARK(BM_FullRebuildOfAnEmptyTable)->Unit(benchmark::kMillisecond);

void BM_RebuildAfterOneAnswerWithThePageOpen(benchmark::State& state) {
    Engine& engine = plainEdition();
    engine.sessions().QuestionnaireOpen = true;
    int answers = 0;
    for (auto _ : state) {
        engine.store().Write("V599", ">*answer " + std::to_string(++answers));
        engine.session().CurrentQuestion = 300;
        torvaline::RebuildQuestionList(engine, "PART");
        benchmark::DoNotOptimize(engine.session().QuestionCount);
    }
}
BENCHMARK(BM_RebuildAfterOneAnswerWithThePageOpen)->Unit(benchmark::kMicrosecond);

// The page's part of it: the redraw after the answer, which builds again only the strips
// that change (here none of the page's but the last, always built).
void BM_PageRedrawAfterOneAnswer(benchmark::State& state) {
    Engine& engine = plainEdition();
    engine.sessions().QuestionnaireOpen = true;
    int answers = 0;
    for (auto _ : state) {
        engine.store().Write("V599", ">*answer " + std::to_string(++answers));
        torvaline::RedrawChangedStrips(engine);
        benchmark::DoNotOptimize(engine.page().Repaints);
    }
}
BENCHMARK(BM_PageRedrawAfterOneAnswer)->Unit(benchmark::kMicrosecond);

// The engine of an edition holding a questionnaire of about `questions` asked questions (the
// table's capacity caps the largest).
Engine& sizedEdition(const std::string& edition, const std::string& product, int questions) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<LargeQuestionnaire>> made;
    auto& instance = made[{edition, questions}];
    if (!instance) instance = std::make_unique<LargeQuestionnaire>(edition, product, 2 * questions);
    return *instance->engine;
}

// The variable the question at table position `position` asks: question Qk asks Vk, the
// first (IN2) V1.
std::string variableAt(Engine& engine, int position) {
    const std::string& entries = engine.flow().QuestionEntries;
    std::string label =
        entries.substr(static_cast<std::size_t>(position - 1) * torvaline::QuestionFlow::EntryWidth + 3, 8);
    label.erase(label.find_last_not_of(' ') + 1);
    return label == "IN2" ? "V1" : "V" + label.substr(1);
}

// The page scrolled so that the question in the middle of the questionnaire is shown and
// current; each iteration answers it anew and rebuilds as the commit does. The questionnaire
// must come out of its full rebuild whole: a table cut short would time a walk that ends at
// once.
void rebuildAfterAnswerOnThePage(benchmark::State& state, const std::string& edition, const std::string& product) {
    Engine& engine = sizedEdition(edition, product, static_cast<int>(state.range(0)));
    engine.sessions().QuestionnaireOpen = false;
    torvaline::RebuildQuestionList(engine, "FULL");
    const int questions = engine.session().QuestionCount;
    if (questions < state.range(0) - 10 || engine.session().RouteEnd != questions) {
        state.SkipWithError("the full rebuild did not walk the whole questionnaire");
        return;
    }
    const int answered = questions / 2 | 1;
    const std::string variable = variableAt(engine, answered);
    const std::string variableAtEnd = variableAt(engine, questions);
    torvaline::PageModel& page = engine.page();
    engine.sessions().QuestionnaireOpen = true;
    page.VScroll1.Max = questions - 1;
    page.VScroll1.Value = answered - 8;
    page.FirstShownQuestion = answered - 7;
    torvaline::DrawQuestionStrips(engine, 1);
    int answers = 0;
    for (auto _ : state) {
        engine.store().Write(variable, ">*answer " + std::to_string(++answers));
        engine.session().CurrentQuestion = answered;
        torvaline::RebuildQuestionList(engine, "PART");
        benchmark::DoNotOptimize(engine.session().QuestionCount);
    }
    state.counters["questions"] = questions;
    // Each rebuild left the whole questionnaire standing (near the table's capacity the count
    // follows the walk's position, so the table's last entry tells).
    if (variableAt(engine, questions) != variableAtEnd)
        state.SkipWithError("the rebuild after the answer cut the questionnaire short");
    engine.sessions().QuestionnaireOpen = false;
}

// Each case the median of 20 samples of 50 ms each, so that a passing load moves the figure
// little.
void onThePage(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMicrosecond)->MinTime(0.05)->Repetitions(20)->ReportAggregatesOnly(true);
}

// An edition without rules of its own: windows of 15 positions, a table of 600.
void BM_RebuildAfterAnAnswerOnThePage(benchmark::State& state) { rebuildAfterAnswerOnThePage(state, "zz", "tq"); }
BENCHMARK(BM_RebuildAfterAnAnswerOnThePage)->Arg(200)->Arg(591)->Apply(onThePage);

// Edition a3: windows of 1,000 positions, a table of 1,000.
void BM_RebuildAfterAnAnswerOnThePageInLongTables(benchmark::State& state) {
    rebuildAfterAnswerOnThePage(state, "a3", "ep");
}
BENCHMARK(BM_RebuildAfterAnAnswerOnThePageInLongTables)->Arg(200)->Arg(600)->Arg(991)->Apply(onThePage);

// The other editions with wide windows, each at the most its table holds: k7 (405 positions)
// and c2 (1,000) with tables of 600, b2, a7 and b4 (1,000) with tables of 1,000.
void BM_RebuildAfterAnAnswerOnThePageInWideWindows(benchmark::State& state, const char* edition) {
    rebuildAfterAnswerOnThePage(state, edition, "tq");
}
BENCHMARK_CAPTURE(BM_RebuildAfterAnAnswerOnThePageInWideWindows, k7, "k7")->Arg(591)->Apply(onThePage);
BENCHMARK_CAPTURE(BM_RebuildAfterAnAnswerOnThePageInWideWindows, c2, "c2")->Arg(591)->Apply(onThePage);
BENCHMARK_CAPTURE(BM_RebuildAfterAnAnswerOnThePageInWideWindows, b2, "b2")->Arg(991)->Apply(onThePage);
BENCHMARK_CAPTURE(BM_RebuildAfterAnAnswerOnThePageInWideWindows, a7, "a7")->Arg(991)->Apply(onThePage);
BENCHMARK_CAPTURE(BM_RebuildAfterAnAnswerOnThePageInWideWindows, b4, "b4")->Arg(991)->Apply(onThePage);

}  // namespace
