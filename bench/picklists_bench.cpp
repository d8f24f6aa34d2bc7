// Loading a pick list of 1,200 entries from a knowledge-base list member, and building and
// parsing its selection request with the library and custom groups of a "?" list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/session.h"
#include "picklists/item_actions.h"
#include "picklists/list_loading.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "store/cells/answer_caches.h"

namespace {

using namespace torvaline;

constexpr int EntryCount = 1200;

// The question offers free text and the list item, both leading to END. Its variable ANSWER is the
// one each list entry refers to.
std::string question() {
    return "question Q1\n    variable ANSWER\n    text \"Which?\"\n    item * \"*x40\" END\n"
           "    item N \"LIST01BIGLIST\" END\n    goto END\n";
}

// Writes the list, the custom clauses and the product's ini file before StartOnQuestionSet, so
// that they are in place when the engine starts.
Engine& startOnBigList(bench::BenchHome& home) {
    const std::filesystem::path sources = home.home() / "sources" / "zzDATA.wqB";
    std::filesystem::create_directories(sources);
    // The list's first line is its title, ending in the question mark; the numbered entries follow
    // under the same name.
    std::string list1 = "BIGLIST  A long list?\n";
    for (int n = 1; n <= EntryCount; ++n)
        list1 += "BIGLIST  Entry number " + std::to_string(n) + " of the list for $ANSWER\n";
    std::ofstream(sources / "zzlist1.txt") << list1;
    std::string custom;
    // A custom clause takes two quoted lines, its title and then its text, so the file holds 200
    // lines.
    for (int n = 1; n <= 100; ++n) custom += "\"Clause " + std::to_string(n) + "\"\r\n\"The text of clause\"\r\n";
    std::filesystem::create_directories(home.home() / "db");
    std::ofstream(home.home() / "db" / "zzCustomA.txt") << custom;
    std::ofstream(home.home() / "zzprod.ini") << "[Custom Catagories]\r\nCustomA=Clauses\r\nCustomB=More\r\n";
    Engine& engine = bench::StartOnQuestionSet(home, question());
    engine.session().DatabasePath = "db\\";
    // Gives the $ANSWER reference in each of the 1,200 entries a value.
    engine.store().Write("ANSWER", ">*the client");
    return engine;
}

void LoadListOf1200Entries(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = startOnBigList(home);
    for (auto _ : state) {
        // A fresh string for each call, so nothing a call may leave in it reaches the next.
        std::string kind = "BIGLIST ";
        LoadListByKind(engine, kind);
        benchmark::DoNotOptimize(engine.answerCaches().GetListArrayCount());
    }
}
BENCHMARK(LoadListOf1200Entries)->Unit(benchmark::kMillisecond);

void BuildAndParseTreeRequest(benchmark::State& state) {
    bench::BenchHome home;
    Engine& engine = startOnBigList(home);
    std::string kind = "BIGLIST ";
    LoadListByKind(engine, kind);
    for (auto _ : state) {
        // Title, list and request are set up again for each dialog, and the request must be in
        // PendingAction before SelectDlg is constructed. The time therefore includes a reload of
        // the list; LoadListOf1200Entries shows that part alone.
        engine.pickLists().ListTitle = "A long list?";
        std::string reload = "BIGLIST ";
        LoadListByKind(engine, reload);
        engine.session().PendingAction = BuildListRequest(engine);
        SelectDlg dialog(engine);
        benchmark::DoNotOptimize(dialog.Nodes.size());
    }
}
BENCHMARK(BuildAndParseTreeRequest)->Unit(benchmark::kMillisecond);

}  // namespace
