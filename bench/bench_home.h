// A benchmark's own temporary home folder and an engine on it, both gone afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_list.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline::bench {

class BenchHome {
public:
    // Under the system's temporary folder, or under `root` (a memory-backed folder, where a
    // save's fsync costs next to nothing, so that its figure is the program's own work).
    explicit BenchHome(const std::filesystem::path& root = std::filesystem::temp_directory_path()) {
        std::random_device random;
        home_ = root / ("torvaline-bench-" + std::to_string(random()));
        std::filesystem::create_directories(home_);
    }
    ~BenchHome() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::filesystem::path& home() const { return home_; }
    // Makes the engine once the home holds what it reads; `clock` null: the system clock.
    Engine& startEngine(Clock* clock = nullptr) {
        EngineOptions options;
        options.home = home_;
        options.configFolder = home_ / "config";
        options.clock = clock;
        engine_ = std::make_unique<Engine>(options);
        return *engine_;
    }
    Engine& engine() { return *engine_; }
    // Builds "data/zzDATA.wqB" from the members given (file name, text), starts the engine on
    // it in edition "zz", product "wq", with messages silenced.
    Engine& startOnMembers(const std::vector<std::pair<std::string, std::string>>& members) {
        const std::filesystem::path sources = home_ / "sources" / "zzDATA.wqB";
        std::filesystem::create_directories(sources);
        for (const auto& [name, text] : members) std::ofstream(sources / name) << text;
        std::filesystem::create_directories(home_ / "data");
        if (kbc::BuildDataFile(sources, home_ / "data" / "zzDATA.wqB")) std::abort();
        Engine& started = startEngine();
        Session& session = started.session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.NewDataPath = "data\\";
        started.kbTables().InitProductTables();
        started.messages().MessagesSilenced = true;
        return started;
    }

private:
    std::filesystem::path home_;
    std::unique_ptr<Engine> engine_;
};

// A folder in memory where the system has one, else the temporary folder.
inline std::filesystem::path MemoryFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

// An engine on a will product ("zz", "wq") whose questions are the question set `set`
// (tools/kbc), with GNAMES answered "John" and the question list rebuilt in full.
inline Engine& StartOnQuestionSet(BenchHome& bench, const std::string& set) {
    Engine& engine = bench.startOnMembers({{"zz.qst", set}});
    engine.store().Write("GNAMES", ">*John");
    RebuildQuestionList(engine, "FULL");
    return engine;
}

// A will for the layout and the painters of `rows` paragraphs, most of five or six lines
// (about nine a page), fully justified, Arial 12.
inline void FillWill(Engine& engine, int rows) {
    SystemOptions& options = engine.systemOptions();
    options.DocumentFontName = "Arial";
    options.EditFontName = "Arial";
    options.FontSize = 12;
    options.FullJustification = true;
    engine.sessions().DocumentOpen = true;
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "zq";
    DocumentTables& tables = engine.document().tables();
    tables.Reset(rows + 1);
    tables.ClearDocument();
    const std::string sentence =
        "I GIVE all my estate to my trustees on trust to pay my debts and funeral expenses and to hold the "
        "residue for those of my children who survive me and if more than one in equal shares absolutely ";
    for (int row = 1; row <= rows; ++row) {
        tables.Row(row)[1] = "PARA" + std::to_string(row);
        tables.Row(row)[7] =
            (row % 10 == 1 ? "<<HEAD CLAUSE " + std::to_string(row) : "TAB(800) " + sentence + sentence);
    }
    tables.ParagraphCount = rows + 1;
}

// A will of about 50 pages: 436 paragraphs.
inline void FillFiftyPageWill(Engine& engine) { FillWill(engine, 436); }
// A will of 30 pages: 246 paragraphs.
inline void FillThirtyPageWill(Engine& engine) { FillWill(engine, 246); }

// A chain of `count` text questions IN2, Q2 ... Q<count> on the variables V1 ... V<count>,
// each asking "Question <k> about the estate?" followed by `textAfter`(k).
inline std::string TextQuestionChain(int count, std::string (*textAfter)(int) = nullptr) {
    std::string set;
    for (int k = 1; k <= count; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == count ? "END" : "Q" + std::to_string(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n text \"Question " + std::to_string(k) +
               " about the estate?" + (textAfter ? textAfter(k) : std::string()) + "\"\n item * \"Name *x30\" " + next +
               "\n mark \"* \"\n goto " + next + "\n default ?\n";
    }
    return set;
}

}  // namespace torvaline::bench
