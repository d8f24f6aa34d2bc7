// Drawing builds of a page of fifteen strips on the recording canvas, as the questionnaire
// page draws them: each question has a marked-up text that wraps, a labelled field with a
// suffix, choices (one of them over three lines), yes/no words and a list button, so the
// measuring, the layout, the text lines and every kind of field are drawn.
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
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

constexpr int strips = 15;

std::string questionSet() {
    std::string set;
    for (int k = 1; k <= strips; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == strips ? "END" : "Q" + std::to_string(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n text \"TOP LINE Question " +
               std::to_string(k) +
               ": BLDplease tell us ~200carefully what the client wants done with the estate, and why, in a few "
               "words TAB(4000) here?\"" +
               "\n item * \"Amount:: *x8 (###.##) pounds\" " + next + "\n item A \"The first choice&&over&&lines\" " +
               next + "\n item B \"Another choice\" " + next + "\n item N \"LIST01NAMES\" " + next + "\n goto " + next +
               "\n default ?\n";
    }
    return set;
}

struct Page {
    Page() {
        const std::filesystem::path& folder = bench.home();
        const auto sources = folder / "sources" / "zzDATA.tqB";
        std::filesystem::create_directories(sources);
        std::ofstream(sources / "zz.qst") << questionSet();
        std::filesystem::create_directories(folder / "data");
        if (torvaline::kbc::BuildDataFile(sources, folder / "data" / "zzDATA.tqB")) std::abort();
        engine = &bench.startEngine();
        torvaline::Session& session = engine->session();
        session.CompanyCode = "zz";
        session.ProductCode = "tq";
        session.NewDataPath = "data\\";
        engine->kbTables().InitProductTables();
        engine->messages().MessagesSilenced = true;
        torvaline::RebuildQuestionList(*engine, "FULL");
    }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

Engine& page() {
    static Page instance;
    return *instance.engine;
}

void drawingBuildsOfAPage(benchmark::State& state) {
    Engine& engine = page();
    const int count = std::min(strips, engine.session().QuestionCount);
    for (auto _ : state) {
        for (int s = 0; s < count; ++s) {
            engine.page().Quest(s).picture->calls.clear();
            torvaline::BuildQuestionStrip(engine, s, s + 1, 0, s == 0 ? 1 : 0, 0, 0, 0, 0);
        }
        benchmark::DoNotOptimize(engine.presentation().StripContentHeight);
    }
    state.counters["strips"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(drawingBuildsOfAPage)->Unit(benchmark::kMillisecond);

}  // namespace
