// Loading the knowledge-base tables of a product of 2,000 questions: the question set and
// lists are generated as readable sources and built with kbc in the set-up, as the build
// makes the sample's data files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/kb_tables.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_locations.h"
#include "store/cells/answer_caches.h"

namespace {

namespace fs = std::filesystem;
// Used for the generated source, the loops and the item counts; the load benchmark's check holds
// the same number as text and must change with it.
constexpr int QuestionCount = 2000;

// The folders are made first, since ofstream does not create them. Binary mode keeps the line ends
// as given, and the temporary stream is closed at the end of the statement, so the content is
// written out before the builder reads it.
void writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Adding 10000 keeps the labels at one width: 1 gives Q10001 and 2000 gives Q12000.
std::string label(int n) { return "Q" + std::to_string(10000 + n); }

// Questions of the kinds a will interview has: choices with a goto, text boxes, addresses
// of several store names, and conditions on earlier answers.
std::string questionSet() {
    std::string source;
    // The remainder by 3 picks the kind: 0 is a choice, 1 a text box, 2 an address with three
    // names of its own, such as S2A, S2B and S2C. The last choice is question 1998, whose goto
    // leads to Q12000, so no goto points past the end of the set.
    for (int n = 1; n <= QuestionCount; ++n) {
        source += "question " + label(n) + "\n";
        source += "    text \"Question " + std::to_string(n) + " of the will interview, asked of the client?\"\n";
        switch (n % 3) {
            case 0:
                source += "    item A \"Yes\"\n    item B \"No\"\n    goto " + label(n + 2) + "\n    relationship\n";
                break;
            case 1: source += "    item * \"\"\n    default ?\n"; break;
            default:
                source += "    item * \"Street\" S" + std::to_string(n) + "A\n    item * \"Town\" S" +
                          std::to_string(n) + "B\n    item * \"Postcode\" S" + std::to_string(n) + "C\n";
        }
        // Both conditions look back, to the question three before and the one just before:
        // question 4 tests Q10001 and Q10003. The first three are left without, as question 3
        // would name Q10000, which does not exist.
        if (n > 3) source += "    cond * " + label(n - 3) + " = B\n    cond & " + label(n - 1) + " N A\n";
    }
    return source;
}

std::string lists() {
    std::string source = "list C_IDX 0 Countries\n";
    // The codes run from C10 to C99 and then start again, so entries 0, 90 and 180 all have the
    // code C10 with different country names.
    for (int n = 0; n < 250; ++n)
        source += "    C" + std::to_string(10 + n % 90) + " Country " + std::to_string(n) + "\n";
    source += "list RELSHIP 0 Relationships\n";
    for (int n = 0; n < 40; ++n) source += "    Relation " + std::to_string(n) + " {R" + std::to_string(n) + "}\n";
    source += "list JINDEX 0 Joint\n    ANSIN12    ANSIN22  1\n    GNAMES     GNAMES2  1\n";
    return source;
}

// Writes the sources and settings, builds the data file and only then starts the engine, so the
// files are in place before anything is loaded. Loading the tables is left to the benchmarks. Each
// call of a benchmark function builds its own product, outside the timed loop.
class LargeProduct {
public:
    LargeProduct() {
        const fs::path& home = bench_.home();
        const fs::path sources = home / "sources" / "zzDATA.wqB";
        writeFile(sources / "zz.qst", questionSet());
        writeFile(sources / "zzlists.lst", lists());
        writeFile(sources / "zzCHOICE.txt", "K1:First choice\nK2:Second choice\n");
        writeFile(home / "zzprod.ini", "[Default Paths]\r\nData Path=data\\\r\n");
        writeFile(home / "zzcomp.ini", "[System Parameters]\r\n<0,0>Document Justification=Fully justified\r\n");
        // A result here means the build failed; throwing stops the benchmark before it can time a
        // product without data.
        if (const auto failure = torvaline::kbc::BuildDataFile(sources, home / "data" / "zzDATA.wqB"))
            throw std::runtime_error(failure->message());

        torvaline::Session& session = bench_.startEngine().session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        // The folder the data file was built into, and the one zzprod.ini names.
        session.NewDataPath = "data\\";
    }
    torvaline::Engine& engine() { return bench_.engine(); }

private:
    torvaline::bench::BenchHome bench_;
};

void BM_LoadProductOf2000Questions(benchmark::State& state) {
    LargeProduct product;
    torvaline::KbTables& tables = product.engine().kbTables();
    for (auto _ : state) {
        // Forgets the product loaded by the pass before, so that each pass asks for the tables
        // with none recorded as loaded.
        tables.LoadedProductCode.clear();
        tables.InitProductTables();
    }
    // Checked once, after the timing. The size comes back as text with a leading space, so the
    // comparison needs it too.
    if (product.engine().questionLocations().LocateQuestion("GETSIZE", 0) != " 2000")
        state.SkipWithError("the product did not load its 2,000 questions");
    state.SetItemsProcessed(state.iterations() * QuestionCount);
}
BENCHMARK(BM_LoadProductOf2000Questions)->Unit(benchmark::kMillisecond);

void BM_ReloadProductOf2000Questions(benchmark::State& state) {
    LargeProduct product;
    torvaline::KbTables& tables = product.engine().kbTables();
    // Unlike the load benchmark, this clears nothing between passes.
    for (auto _ : state) tables.ReloadKnowledgeBase(0);
    state.SetItemsProcessed(state.iterations() * QuestionCount);
}
BENCHMARK(BM_ReloadProductOf2000Questions)->Unit(benchmark::kMillisecond);

// What the walk and the pages do per question once the tables are loaded.
void BM_LocateAndCachedItemOf2000Questions(benchmark::State& state) {
    LargeProduct product;
    product.engine().kbTables().InitProductTables();
    torvaline::QuestionLocations& locations = product.engine().questionLocations();
    torvaline::AnswerCaches& caches = product.engine().answerCaches();
    std::size_t found = 0;
    for (auto _ : state) {
        // Each question's code, found by its number, is the key for the other two lookups. The sum
        // mixes hits and name lengths and means nothing in itself; it keeps the results in use.
        for (int n = 1; n <= QuestionCount; ++n) {
            const std::string code = locations.LocateQuestion("GETCODE", n);
            found += locations.LocationNumber(code) > 0;
            found += caches.GetCachedItemName(code, 1).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * QuestionCount);
}
BENCHMARK(BM_LocateAndCachedItemOf2000Questions);

void BM_GetKbListOfCountries(benchmark::State& state) {
    LargeProduct product;
    torvaline::KbLists& kbLists = product.engine().kbLists();
    for (auto _ : state) {
        // The list is fetched by name on every pass, and the result is read from KbListItems.
        kbLists.GetKbList("C_IDX", 0);
        benchmark::DoNotOptimize(kbLists.KbListItems.size());
    }
}
BENCHMARK(BM_GetKbListOfCountries);

}  // namespace
