// Building the overview/locator's list for an answered questionnaire of 2,000 questions: from
// a "sects" member of one line a question (every question is matched against every line), and
// in the automatic mode that reads the questions' records for their "OVL" texts until the
// list's 132 lines stand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/aids/overview_locator.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace {

constexpr int questions = 2000;

// Handed to TextQuestionChain as a function, to be called with a question's number; 7 gives
// "OVLPoint 7: $V7".
std::string overviewText(int k) { return "OVLPoint " + std::to_string(k) + ": $V" + std::to_string(k); }

std::string questionSet() { return torvaline::bench::TextQuestionChain(questions, overviewText); }

// The body of both benchmarks, which differ only in the "sects" member. The home is not static, so
// each call by the library sets everything up again before its loop.
void overview(benchmark::State& state, bool automatic) {
    torvaline::bench::BenchHome bench;
    std::string sects = automatic ? "AUTO\n" : "";
    if (!automatic)
        for (int k = 1; k <= questions; ++k) {
            const std::string name = "V" + std::to_string(k);
            // The variable fills nine columns before the bracket: V7 is followed by seven spaces,
            // V2000 by four.
            sects += name + std::string(9 - name.size(), ' ') + "[Point " + std::to_string(k) + ": $" + name + "\n";
        }
    torvaline::Engine& engine = bench.startOnMembers(
        {{"zz.qst", questionSet()}, {"zzsects.txt", sects}, {"zzsect.sec", "IN 110 Opening\nQ 011 The estate\n"}});
    torvaline::Session& session = engine.session();
    engine.sessions().QuestionnaireOpen = true;
    // Fixed sizes in place of a real desktop's, so the figures do not hang on the machine's
    // screen.
    engine.commands().MainWindow = {0, 0, 12000, 9000};
    engine.commands().ScreenWorkWidth = 19200;
    engine.commands().ScreenWorkHeight = 14000;
    // Every question gets an answer before the rebuild, so each "$V" reference in the texts has a
    // value to show.
    for (int k = 1; k <= questions; ++k) engine.store().Write("V" + std::to_string(k), ">*Answer " + std::to_string(k));
    torvaline::RebuildQuestionList(engine, "FULL");
    std::size_t lines = 0;
    for (auto _ : state) {
        // A new window for each iteration, so no list is left over from the one before; its
        // construction and destruction are timed with the load. The line count is copied out
        // because the window is gone when the counters are set.
        torvaline::OverviewLocatorWindow window(engine);
        window.Load();
        lines = window.Lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["questions"] = session.QuestionCount;
    state.counters["lines"] = static_cast<double>(lines);
}
void BM_OverviewFromSectionLines(benchmark::State& state) { overview(state, false); }
void BM_OverviewAutomatic(benchmark::State& state) { overview(state, true); }
BENCHMARK(BM_OverviewFromSectionLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewAutomatic)->Unit(benchmark::kMillisecond);

}  // namespace
