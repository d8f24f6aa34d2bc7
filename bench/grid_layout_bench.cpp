// A 10 x 10 grid question (a heading row, text cells, Yes/No cells and a total row, every
// cell answered) laid out on the page and written as the browser's HTML cells.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/grids/grid_layout.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;

// Returns the question's source. Its text is one quoted string, so the quotes and line ends inside
// it go in as backslash sequences, not as real characters. Each column gets one heading, eight
// cells for rows 2 to 9 and a closing cell, ten rows in all; columns 3, 6 and 9 are the Yes/No
// ones and close with "..." where the others close with a total.
std::string gridQuestion() {
    std::string text = "Style = \\\"Standard Table\\\"\\r\\nMainHeading = \\\"Ten by ten\\\"";
    for (int column = 1; column <= 10; ++column) {
        const std::string c = std::to_string(column);
        text += "\\r\\nHeading" + c + " = \\\"Column " + c + "\\\"";
        for (int row = 2; row <= 9; ++row)
            text += "\\r\\nColumn" + c + " = \\\"" + (column % 3 == 0 ? std::string("CHECKYN") : std::string("*x8")) +
                    "\\\"";
        text +=
            "\\r\\nColumn" + c + " = \\\"" + (column % 3 == 0 ? std::string("...") : std::string("CTOTAL")) + "\\\"";
    }
    return "question IN2\n variable GRID\n text \"" + text + "\"\n item * \"x\" END\n goto END\n default ?\n";
}

struct GridHome {
    GridHome() {
        engine = &torvaline::bench::StartOnQuestionSet(bench, gridQuestion());
        std::string cells = ">*";
        // One bracket per cell, column first: column 4, row 5 gives "[4,5=20]" and column 3, row 5
        // gives "[3,5=Yes]".
        for (int column = 1; column <= 10; ++column)
            for (int row = 1; row <= 10; ++row)
                cells += "[" + std::to_string(column) + "," + std::to_string(row) + "=" +
                         (column % 3 == 0 ? std::string("Yes") : std::to_string(column * row)) + "]";
        // The variable's name is padded to eight characters before the number code is added.
        engine->store().Write("GRID    " + torvaline::EncodeNumber2(0), cells);
    }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

// Built on the first call and shared by both benchmarks, so they lay out the same answers and the
// set-up stays outside their timed loops.
Engine& gridHome() {
    static GridHome instance;
    return *instance.engine;
}

void gridOnThePage(benchmark::State& state) {
    Engine& engine = gridHome();
    for (auto _ : state) {
        torvaline::BuildQuestionStrip(engine, 1, 1, 0, 0, 0, 0, 0, 0);
        benchmark::DoNotOptimize(engine.page().FocusStopCount);
    }
}
BENCHMARK(gridOnThePage)->Unit(benchmark::kMicrosecond);

// Differs from gridOnThePage only in the last argument, 1 instead of 0, and reads its result from
// the grid's cells.
void gridAsHtml(benchmark::State& state) {
    Engine& engine = gridHome();
    for (auto _ : state) {
        torvaline::BuildQuestionStrip(engine, 1, 1, 0, 0, 0, 0, 0, 1);
        benchmark::DoNotOptimize(engine.presentation().Grid.Cells[10][10].size());
    }
}
BENCHMARK(gridAsHtml)->Unit(benchmark::kMicrosecond);

}  // namespace
