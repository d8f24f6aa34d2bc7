// The questionnaire page: a full redraw of the fifteen strips through the strip build over
// a table of 600 questions; a scroll through 2,000 questions one step at a time (the ring's
// own work, with strips of a fixed height); and a typed commit with the rebuild of the
// question list and the page that follows it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::Engine;
using torvaline::PageModel;

// More than the 600 questions the table takes, so that the rebuild fills it.
constexpr int locations = 700;

std::string questionSet() { return torvaline::bench::TextQuestionChain(locations); }

struct Interview {
    Interview() {
        const std::filesystem::path& folder = bench.home();
        const auto sources = folder / "sources" / "zzDATA.wqB";
        std::filesystem::create_directories(sources);
        // The stream is a temporary that closes at the end of the statement, so the source is on
        // disk before BuildDataFile reads the folder.
        std::ofstream(sources / "zz.qst") << questionSet();
        std::filesystem::create_directories(folder / "data");
        // A true result means the build failed; there is nothing to measure then, so the run ends.
        if (torvaline::kbc::BuildDataFile(sources, folder / "data" / "zzDATA.wqB")) std::abort();
        engine = &bench.startEngine();
        torvaline::Session& session = engine->session();
        // Company and product codes match the name zzDATA.wqB built above, and with the path they
        // must be set before InitProductTables.
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.NewDataPath = "data\\";
        engine->kbTables().InitProductTables();
        engine->messages().MessagesSilenced = true;
        engine->sessions().QuestionnaireOpen = true;
        torvaline::RebuildQuestionList(*engine, "FULL");
        PageModel& page = engine->page();
        // The scroll value counts from 0 and the questions from 1, so the last of 600 questions
        // stands at 599.
        page.VScroll1.Max = session.QuestionCount - 1;
        // The build lays no fields out yet: the first strip's box is registered as the
        // layout will register it.
        page.BuildStrip = [this](int strip, int question, int a, int focusMode, int current, int highlight, int keep,
                                 int measure) {
            // The box of strip n has the number n * 10, which typedCommitWithItsRebuild relies on.
            // A strip past the last question is still built but gets no field.
            torvaline::BuildQuestionStrip(*engine, strip, question, a, focusMode, current, highlight, keep, measure);
            if (question > engine->session().QuestionCount) return;
            engine->page().RegisterField('T', strip * 10, question, 1);
            (void)engine->page().LoadAnswerBox(strip * 10);
        };
        // The first drawing waits until BuildStrip is set, since the strips are built through it.
        torvaline::DrawQuestionStrips(*engine, 1);
    }
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

// One interview for fullRedraw and typedCommitWithItsRebuild, built on the first call. Its state
// carries over from one to the other, so each sets the scroll value back to 0 before it starts.
Engine& interview() {
    static Interview instance;
    return *instance.engine;
}

void fullRedraw(benchmark::State& state) {
    Engine& engine = interview();
    engine.page().VScroll1.Value = 0;
    for (auto _ : state) {
        torvaline::DrawQuestionStrips(engine, 1);
        benchmark::DoNotOptimize(engine.page().FirstStrip);
    }
    // Counts strips, not redraws, so the rate can be read as the cost of one strip.
    state.SetItemsProcessed(state.iterations() * torvaline::StripCount);
}
BENCHMARK(fullRedraw)->Unit(benchmark::kMillisecond);

void scrollThroughTwoThousandQuestions(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    Engine& engine = home.startEngine();
    constexpr int questions = 2000;
    // The count is set by hand and the table filled from it, without a knowledge base or a
    // question walk, so 2,000 questions can stand here.
    engine.session().QuestionCount = questions;
    torvaline::FillQuestionTable(engine);
    PageModel& page = engine.page();
    page.VScroll1.Max = questions - 1;
    // Stands in for the real strip build: it gives each strip the same height and notes which
    // question it holds. That leaves the ring's own work as what is timed.
    page.BuildStrip = [&page](int strip, int question, int, int, int, int, int, int) {
        page.Quest(strip).Height = 600;
        page.StripQuestionTable[static_cast<std::size_t>(strip)] = question;
    };
    for (auto _ : state) {
        // Each iteration starts from the top again; from the second on this is a jump back from
        // 1999. With the 1,999 single steps that follow it makes the 2,000 scrolls counted as
        // items below.
        torvaline::SetScrollValue(engine, 0);
        for (int value = 1; value < questions; ++value) torvaline::SetScrollValue(engine, value);
        benchmark::DoNotOptimize(page.FirstShownQuestion);
    }
    state.SetItemsProcessed(state.iterations() * questions);
}
BENCHMARK(scrollThroughTwoThousandQuestions)->Unit(benchmark::kMillisecond);

void typedCommitWithItsRebuild(benchmark::State& state) {
    Engine& engine = interview();
    PageModel& page = engine.page();
    page.VScroll1.Value = 0;
    torvaline::DrawQuestionStrips(engine, 1);
    // Read after the drawing, because the strip at the top of the ring can change as the page is
    // drawn.
    const int box = page.FirstStrip * 10;
    int round = 0;
    for (auto _ : state) {
        // The number makes the text new each time, so no commit finds the answer it already has.
        page.Qtxt(box).Text = "John Smith " + std::to_string(++round);
        // The box number goes in as one character with that code, not as digits: box 10 is the
        // single byte 10 after the "T".
        page.PendingAnswerEdit = std::string("T") + static_cast<char>(box);
        torvaline::SaveCurrentAnswer(engine, "Text");
        benchmark::DoNotOptimize(page.AnswerCommitted);
    }
}
BENCHMARK(typedCommitWithItsRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
