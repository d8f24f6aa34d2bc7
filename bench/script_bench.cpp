// The script interpreter at speed: a script of 1,000 statements with loops and "$"
// substitutions (1,950 executed a run), one run a sample; and the dispatch of command words
// through the group index beside a walk of the whole command table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace {

using namespace torvaline;

// Ten sections of 100 statements: each clears FAILED through a GOSUB (a fresh run clears
// it), then loops once back to its label, so every section runs twice; most statements
// substitute references, whole and in part, and collect the result.
std::string benchBody() {
    std::string body;
    const auto add = [&](const std::string& statement) {
        if (!body.empty()) body += "><";
        body += statement;
    };
    for (int section = 1; section <= 10; ++section) {
        const std::string label = ":L" + std::to_string(section);
        add("GOSUB SCRIPT CLR");
        add(label);
        for (int i = 0; i < 92; ++i) {
            if (i % 23 == 22)
                add("CLEAR XML");
            else if (i % 10 == 9)
                add("' a comment between the statements");
            else
                add("<row " + std::to_string(i) + " $ANSIN12,$SURNAME:2:3 ,$_G103(2) >");
        }
        add("IF NOT FAILED");
        add("SET FAILED");
        add("GOTO LABEL " + label);
        add("END IF");
        add("CLEAR XML");
        add("' end of section " + std::to_string(section));
    }
    return body;
}

// A data file "zzDATA.wqB" holding the script section alone.
void writeDataFile(const std::filesystem::path& file, const std::string& member) {
    std::string content(1000, '\0');
    content.replace(0, 20,
                    std::string("zzAction") + "    " + *EncodeNumber3(1000) +
                        *EncodeNumber3(static_cast<std::int32_t>(member.size())) + "  ");
    content += member;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

class BenchEngine {
public:
    BenchEngine() {
        writeDataFile(home_.home() / "data" / "zzDATA.wqB",
                      "BENCH\r\n" + benchBody() + "\r\nCLR\r\n' clears FAILED\r\n");
        engine_ = &home_.startEngine();
        Session& session = engine_->session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.NewDataPath = "data\\";
        engine_->sessions().CorporateMode = true;
        put("ANSIN12", ">*Anne Elizabeth Smith");
        put("SURNAME", ">*Smith");
        put("_G103   " + EncodeNumber2(2), ">*Second child");
    }
    Engine& engine() { return *engine_; }

private:
    void put(std::string name, std::string value) {
        std::string option;
        engine_->store().AccessStore(name, value, option);
    }
    torvaline::bench::BenchHome home_;
    Engine* engine_ = nullptr;
};

// The statements one run of the script executes. Each section runs GOSUB and the called
// script's one statement, the label, its 92 statements, IF, SET and GOTO (98), then from the
// label again: the label, the 92, IF, END IF, CLEAR XML and the closing comment (97; SET and
// GOTO are passed over by the false IF).
constexpr std::int64_t ExecutedStatements = 10 * (98 + 97);

// One run of the script a sample; the time of one executed statement is the figure.
void BM_ScriptOfAThousandStatements(benchmark::State& state) {
    BenchEngine bench;
    ScriptInterpreter& scripts = bench.engine().scripts();
    for (auto _ : state) {
        scripts.RunScript("BENCH");
        benchmark::DoNotOptimize(scripts.XmlStringBuffer.size());
    }
    state.SetItemsProcessed(state.iterations() * ExecutedStatements);
    // Printed in seconds with a unit prefix ("1.2u": 1.2 microseconds).
    state.counters["seconds_per_statement"] =
        benchmark::Counter(static_cast<double>(state.iterations() * ExecutedStatements),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptOfAThousandStatements)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One statement of each group's last word: the group index tests only that group's words.
std::vector<std::string> lastWordOfEachGroup() {
    std::vector<std::string> statements;
    const auto rows = CommandRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i + 1 == rows.size() || rows[i + 1].word.substr(0, 2) != rows[i].word.substr(0, 2))
            statements.push_back(std::string(rows[i].word) + "X");
    return statements;
}

void BM_DispatchThroughTheGroupIndex(benchmark::State& state) {
    const auto statements = lastWordOfEachGroup();
    for (auto _ : state)
        for (const std::string& statement : statements) benchmark::DoNotOptimize(FindCommand(statement));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(statements.size()));
}
BENCHMARK(BM_DispatchThroughTheGroupIndex);

// The same look-ups walking every row from the first, for comparison.
void BM_DispatchWalkingTheWholeTable(benchmark::State& state) {
    const auto statements = lastWordOfEachGroup();
    const auto rows = CommandRows();
    for (auto _ : state) {
        for (const std::string& statement : statements) {
            const CommandRow* found = nullptr;
            for (const CommandRow& row : rows) {
                const bool hit =
                    row.match == CommandMatch::Exact ? statement == row.word : statement.starts_with(row.word);
                if (hit) {
                    found = &row;
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(statements.size()));
}
BENCHMARK(BM_DispatchWalkingTheWholeTable);

}  // namespace
