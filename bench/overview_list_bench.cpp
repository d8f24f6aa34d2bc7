// The overview list built again and again over a table of 1,000 answered questions: their
// templates mix store references, own-answer codes, "Nst" and item templates chosen by the
// status letter, so every step of a line runs on each build.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "questionnaire/flow/question_table.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/popups/overview_list.h"

namespace {

using torvaline::Engine;

constexpr int questions = 1000;

// Writes a chain in which every item and the goto of a question lead to the same next one, so the
// route passes through all of them whatever the answers are, from IN2 to the question whose next
// is END.
std::string questionSet() {
    std::string set;
    for (int k = 1; k <= questions; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == questions ? "END" : "Q" + std::to_string(k + 1);
        const std::string variable = "V" + std::to_string(k);
        std::string body;
        // Four kinds in turn, 250 of each. AnsweredInterview writes the answers by the same
        // remainders, so a change to a kind here needs a look there.
        switch (k % 4) {
            case 0:
                body = " text \"Name " + std::to_string(k) + "?OVLName: $" + variable +
                       " of $GNAMES\"\n item * \"*x30\" " + next;
                break;
            case 1:
                // The variable is padded to eight characters before the code list, as V5 with six
                // spaces and then A:First. The count is unsigned and would wrap round for a name
                // of more than eight characters; the longest here is V997.
                body = " text \"Choice " + std::to_string(k) + "?OVL" + variable +
                       std::string(8 - variable.size(), ' ') + "A:First,B:Second,C:Third\"\n item A \"One\" " + next +
                       "\n item B \"Two\" " + next;
                break;
            case 2:
                body = " text \"Kind " + std::to_string(k) + "?\"\n item A \"YesOVLThe Nst yes\" " + next +
                       "\n item B \"NoOVLThe Nst no\" " + next + "\n status A";
                break;
            default:
                body = " text \"Married " + std::to_string(k) + "?OVLMarried $" + variable + " = B\"\n item A \"No\" " +
                       next + "\n item B \"Yes\" " + next;
                break;
        }
        set += "question " + label + "\n variable " + variable + "\n" + body + "\n goto " + next + "\n default ?\n";
    }
    return set;
}

struct AnsweredInterview {
    AnsweredInterview() {
        engine = &torvaline::bench::StartOnQuestionSet(bench, questionSet());
        engine->session().CompanyType = "council";  // the long questionnaires' table of 1,000
        torvaline::EmptyQuestionTable(*engine);
        for (int k = 1; k <= questions; ++k) {
            const std::string variable = "V" + std::to_string(k);
            // Remainder 0 gets free text, 1 and 3 get B, and 2 gets A, the letter its status line
            // names. B is also one of the codes listed in the templates of remainder 1.
            engine->store().Write(variable, k % 4 == 0 ? ">*Answer " + std::to_string(k) : k % 2 ? "B" : "A");
        }
        // Comes after the company type, the emptied table and the answers, so that the walk starts
        // with all three in place.
        torvaline::RebuildQuestionList(*engine, "FULL");
        engine->session().BrowserMode = 1;
    }
    // The engine is started through this member and nothing here deletes it, so the pointer below
    // is good only while the struct lives.
    torvaline::bench::BenchHome bench;
    Engine* engine = nullptr;
};

void overviewListOfAThousandQuestions(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts. The static
    // interview is built on the first call, before the timed loop, and reused by the later ones.
    static AnsweredInterview interview;
    Engine& engine = *interview.engine;
    for (auto _ : state) {
        torvaline::FormatOverviewAnswer(engine);
        benchmark::DoNotOptimize(torvaline::OverviewListOf(engine).OverviewLineCount);
    }
    state.counters["questions"] = engine.session().QuestionCount;
    state.counters["lines"] = torvaline::OverviewListOf(engine).OverviewLineCount;
    // One item is one whole list, so the rate reads as lists built per second, not questions.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(overviewListOfAThousandQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace
