// The web question page built again and again for a page of 15 strips: each question has a
// text with mark-up (bold, italic, a colour code, a tab stop) and a store reference, and its
// items give a text field, a yes/no pair, choices with N/A, a pick list and a help button,
// so every body builder, the navigation column and the page assembly run on each build.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/question_page.h"

namespace {

using torvaline::Engine;

constexpr int strips = 15;

std::string questionSet() {
    const char* kinds[] = {
        "\n item * \"Surname:: *x30\" %\n item C \"N/A\" %",
        "\n item A \"YES\" %\n item B \"NO\" %",
        "\n item A \"Yes\" %\n item B \"No\" %\n item C \"N/A\" %",
        "\n item * \"*x10\" %\n item N \"List of NAMES\" %",
        "\n item A \"Burial\" %\n item B \"Cremation\" %\n item N \"HELP 3 Funeral wishes\" %",
    };
    std::string set;
    for (int k = 1; k <= strips; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == strips ? "END" : "Q" + std::to_string(k + 1);
        std::string items = kinds[(k - 1) % 5];
        for (std::size_t at = items.find('%'); at != std::string::npos; at = items.find('%'))
            items.replace(at, 1, next);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n text \"BLDQuestion " +
               std::to_string(k) + " for ITL$GNAMES about ~120the estate TAB(130)of the client?\"" + items +
               "\n goto " + next + "\n default ?\n";
    }
    return set;
}

struct FifteenStripPage {
    FifteenStripPage() {
        engine = &torvaline::bench::StartOnQuestionSet(bench, questionSet());
        std::string group = "Page\r\n+IN2";
        for (int k = 2; k <= strips; ++k) group += "+Q" + std::to_string(k);
        engine->service().Groups.Load(group + "\r\n", "");
        auto& profile = engine->service().Settings.Current();
        profile.values[static_cast<std::size_t>(torvaline::ProfileKey::NavRqd)] = "True";
        profile.values[static_cast<std::size_t>(torvaline::ProfileKey::NavColWidth)] = "180";
        torvaline::PageRequest& request = engine->service().Pages.Request;
        request.PageProductCode = "wq";
        request.ClientEndId = "1BENCHSESSION0";
        engine->service().WebItemCount = 1;
    }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

void questionPageOfFifteenStrips(benchmark::State& state) {
    static FifteenStripPage page;
    Engine& engine = *page.engine;
    for (auto _ : state) {
        engine.service().WebItemCount = 1;
        benchmark::DoNotOptimize(torvaline::BuildQuestionPage(engine).size());
    }
    state.counters["strips"] = engine.service().PageLastQuestion - engine.service().WebItemCount + 1;
    state.counters["bytes"] = static_cast<double>(engine.service().Pages.PageHtml.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(questionPageOfFifteenStrips)->Unit(benchmark::kMicrosecond);

}  // namespace
