// CREATE DOCUMENT WILL,PDF over a will of 200 precedents: the print list read, the document
// built and laid out, and every page printed as one job on the headless printer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "kbc/kb_builder.h"
#include "printing/printing.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace {

constexpr int paragraphs = 200;

// Links the precedents into one chain: WP1 names WP2 as its next, and so on up to WP200, which
// names none and so ends it. The number in each text is the precedent's own, so no two texts are
// alike.
std::string Precedents() {
    std::string source;
    for (int k = 1; k <= paragraphs; ++k) {
        source += "precedent WP" + std::to_string(k) + "\n";
        if (k < paragraphs) source += " next WP" + std::to_string(k + 1) + "\n";
        source += " text \"I GIVE to $GNAMES the sum of " + std::to_string(k) +
                  " pounds free of tax, and should the gift fail it shall fall into my residuary estate\"\n";
    }
    return source;
}

void BM_CreateDocumentWillPdf(benchmark::State& state) {
    torvaline::bench::BenchHome bench;
    const std::filesystem::path sources = bench.home() / "sources" / "zzDATA.wqB";
    std::filesystem::create_directories(sources);
    std::ofstream(sources / "zz.prc") << Precedents();
    // The WP1 line must match the label of the first precedent in the chain above.
    std::ofstream(sources / "zzDOCIDS.txt") << "WILL\nWill Document\nWP1\n1\n?\n\n24\n";
    std::filesystem::create_directories(bench.home() / "data");
    // A true result ends the program, so nothing is timed on a home without its data file.
    if (torvaline::kbc::BuildDataFile(sources, bench.home() / "data" / "zzDATA.wqB")) std::abort();
    torvaline::Engine& engine = bench.startEngine();
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "wq";
    engine.session().NewDataPath = "data\\";
    // The codes and the data path are set before this call, because the data file's name and
    // folder are made of them.
    engine.kbTables().InitProductTables();
    engine.messages().MessagesSilenced = true;
    engine.store().Write("GNAMES", ">*John");
    // SkipWithError does not leave the function; it makes the timed loop below run no passes.
    if (!engine.printing().ChoosePrinter("TorvalinePDF")) state.SkipWithError("no headless PDF printer");
    const std::string statement = "CREATE DOCUMENT WILL,PDF";
    // The command row and its argument are found once, outside the timing.
    const torvaline::CommandRow& row = *torvaline::FindCommand(statement);
    const std::string argument = torvaline::CommandArgument(row, statement);
    for (auto _ : state) {
        // A new run and context for each pass keep script state from carrying over to the next.
        torvaline::ScriptRun run;
        torvaline::ScriptContext context{engine, engine.scripts(), run, row, statement};
        row.handler(context, argument);
    }
    // Only the last job is looked at: its last page becomes the page count reported.
    const auto& sent = engine.printing().headlessPrinters()->sent;
    if (sent.empty())
        state.SkipWithError("nothing printed");
    else
        state.counters["pages"] = sent.back().lastPage;
}
BENCHMARK(BM_CreateDocumentWillPdf)->Unit(benchmark::kMillisecond);

}  // namespace
