// No-draw strip builds, as the rebuild of every question and the web page builders make
// them, over a question table filled to its capacity (600 entries): each question has a
// text with an option keyword, a reference to an earlier answer and a lock token, a field
// with a mask, a share, two choices and a list caption, so every preparation step runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

constexpr int locations = 700;  // more than the table holds: the walk stops at its capacity

std::string questionSet() {
    std::string set;
    for (int k = 1; k <= locations; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == locations ? "END" : "Q" + std::to_string(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n text \"LOCK3 TOP LINE Question " +
               std::to_string(k) + " for $GNAMES about <B>the estate</B>?\"" + "\n item * \"Amount *x8 (###.##)\" " +
               next + "\n item * \"Share *x6 percent\" " + next + "\n item A \"Yes\" " + next + "\n item B \"No\" " +
               next + "\n item N \"List of NAMES\" " + next + "\n goto " + next + "\n default ?\n status ?\n";
    }
    return set;
}

struct FullTable {
    FullTable() { engine = &torvaline::bench::StartOnQuestionSet(bench, questionSet()); }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

Engine& fullTable() {
    static FullTable instance;
    return *instance.engine;
}

void noDrawBuildOfEveryQuestion(benchmark::State& state) {
    Engine& engine = fullTable();
    const int count = engine.session().QuestionCount;
    for (auto _ : state) {
        for (int k = 1; k <= count; ++k) torvaline::BuildQuestionStrip(engine, 1, k, 0, 0, 0, 0, 0, 1);
        benchmark::DoNotOptimize(engine.presentation().Export.ExportItemCount);
    }
    state.counters["questions"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(noDrawBuildOfEveryQuestion)->Unit(benchmark::kMillisecond);

}  // namespace
