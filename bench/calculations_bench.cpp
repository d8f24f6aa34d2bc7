// A calculation of twenty operators, the share wording's search of 10,000 fractions, and the
// spouse wording of a will of fifty paragraphs, each with a married client's answers.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/assembly/wording/spouse_wording.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

// The engine runs on an empty home: only the two codes and the two answers are set, and no data
// file is built or product table loaded.
struct WillEngine {
    WillEngine() {
        Engine& engine = bench.startEngine();
        engine.session().CompanyCode = "zz";
        engine.session().ProductCode = "wq";
        engine.store().Write("ANSIN24G", "B");
        engine.store().Write("ANSIN25", "A");
    }
    torvaline::bench::BenchHome bench;
};

// The fixture is built by the first call and then kept, so engine start-up falls outside the timed
// loops. Its temporary home is removed when the program exits.
WillEngine& will() {
    static WillEngine shared;
    return shared;
}

void BM_TwentyOperatorCalculation(benchmark::State& state) {
    Engine& engine = will().bench.engine();
    std::string text = "The total is CALC( 1250";
    const char* operators[] = {"+ ", "- ", "* ", "/ ", "# "};
    // Each pass adds an operator and its operand: k = 0 gives " + 3", k = 4 gives " # 7", k = 5
    // starts again with " + 8" and k = 19 ends on " # 22". Each operator comes four times and no
    // operand after the first number is zero.
    for (int k = 0; k < 20; ++k) text += std::string(" ") + operators[k % 5] + std::to_string(3 + k);
    text += " ) pounds";
    for (auto _ : state) benchmark::DoNotOptimize(torvaline::EvaluateCalculation(engine, text, 1));
}
BENCHMARK(BM_TwentyOperatorCalculation);

void BM_FormatSharePercent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(torvaline::FormatSharePercent(66.0 + 2.0 / 3));
}
BENCHMARK(BM_FormatSharePercent);

void BM_SpouseWordingOfFiftyParagraphs(benchmark::State& state) {
    Engine& engine = will().bench.engine();
    std::string paragraph =
        "I GIVE to my wife the house and if my wife does not survive me to my husband's children, "
        "My partner shall be my executor with my wife and my partner's brother.";
    std::size_t length = 0;
    for (auto _ : state) {
        // One iteration is fifty calls, so the reported time is for the whole will and not for one
        // paragraph.
        for (int k = 0; k < 50; ++k) length += torvaline::RewriteSpouseWording(engine, paragraph).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_SpouseWordingOfFiftyParagraphs);

}  // namespace
