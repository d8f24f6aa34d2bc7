// A 50-page will sent to the word-processor output as the layout sends it (clause labels
// with their tab stops, same-emphasis words gathered, bold names, paragraph marks), saved
// by the document builder as RTF, and written as a command-file block.
#include <benchmark/benchmark.h>

#include "bench_home.h"
#include "engine/session.h"
#include "exchange/word/word_exchange.h"
#include "foundation/config/system_options.h"

namespace torvaline {
namespace {

// About 50 pages: 600 clauses of three lines each.
constexpr int clauses = 600;

void sendWill(WordExchange& word) {
    for (int clause = 1; clause <= clauses; ++clause) {
        word.TypeWordText("olecatchup", 0, 0, 0, 1);
        word.ResetWordTabStop(940, -1);
        word.TypeWordText(std::to_string(clause) + ". ", 0, 0, 0, 1);
        word.IndentWordSelection();
        for (int piece = 0; piece < 12; ++piece) {
            word.TypeWordText("I give to my trustees the residue of my estate ", 0, 0, 0, 1);
            if (piece % 4 == 3) word.TypeWordText("JOHN SMITH ", -1, 0, 0, 1);
        }
        word.TypeWordParagraphs(2);
    }
}

void run(benchmark::State& state, bool commandFile) {
    bench::BenchHome home;
    Engine& engine = home.startEngine();
    engine.systemOptions().UseVedUzazEdudevere = commandFile;
    engine.systemOptions().FontSize = 12;
    WordExchange& word = engine.word();
    for (auto _ : state) {
        if (commandFile) word.DeleteWordCommandFile();
        word.StartWordExport();
        word.state.WordSaveFormat = 6;
        sendWill(word);
        benchmark::DoNotOptimize(word.CloseWordDocument("C:\\will.rtf"));
    }
}

void BM_WordExportThroughTheBuilder(benchmark::State& state) { run(state, false); }
void BM_WordExportThroughTheCommandFile(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_WordExportThroughTheBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordExportThroughTheCommandFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvaline
