/*
 * Gives each fuzz input an engine on freshly emptied folders. Both constructors clear the home and
 * config folders, prepare home and only then call makeEngine(), so the engine starts on finished
 * folders. The edition constructor afterwards switches the session to its edition and reads the
 * tables. The folders belong to the process, not to the object, so only one FuzzEngine may live at
 * a time.
 */
#include "fuzz/fuzz_engine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/edition_report.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "kbc/kb_builder.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "session/files/session_state.h"

namespace torvaline::fuzz {

namespace {

// One folder for the whole run, emptied for each input.
std::filesystem::path runFolder() {
    static const std::filesystem::path folder = [] {
        // Outside programs named by an input are never looked up.
        ::setenv("PATH", "", 1);
        // The process number keeps fuzz processes running side by side out of each other's
        // folders.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("torvaline-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

std::string StampNow(Engine& engine) {
    const DateTime now = engine.clock().now();
    char stamp[16];
    // The remainders keep each part to two digits and at most a sign, so the stamp fits its 16
    // bytes.
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
    return stamp;
}

FuzzEngine::FuzzEngine() : home_(runFolder() / "home"), config_(runFolder() / "config") {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    std::filesystem::remove_all(config_, ignored);
    std::filesystem::create_directories(home_);
    makeEngine();
}

FuzzEngine::FuzzEngine(const std::string& sampleEdition)
    : home_(runFolder() / "home"), config_(runFolder() / "config") {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    std::filesystem::remove_all(config_, ignored);
    // libFuzzer's time-out alarm can interrupt the copy: it is tried again from the start.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::error_code failed;
        std::filesystem::copy(
            std::filesystem::path(TORVALINE_KB_DIR) / sampleEdition, home_,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, failed);
        if (!failed) break;
        std::filesystem::remove_all(home_, ignored);
    }
    makeEngine();
    (void)MakeEditionReport(*engine_, sampleEdition);
    // makeEngine() left "zz" here; both codes are set again before InitProductTables() runs.
    engine_->session().CompanyCode = sampleEdition;
    engine_->session().ProductCode = "wq";
    engine_->kbTables().InitProductTables();
}

void FuzzEngine::makeEngine() {
    EngineOptions options;
    options.home = home_;
    options.configFolder = config_;
    engine_ = std::make_unique<Engine>(options);
    // Nobody answers the boxes: a database error's Retry would otherwise repeat for ever.
    engine_->headlessUi()->cancelWhenUnanswered = true;
    Session& session = engine_->session();
    session.CompanyCode = "zz";
    session.ProductCode = "wq";
    session.NewDataPath = "data\\";
    engine_->sessions().CorporateMode = true;
}

FuzzEngine::~FuzzEngine() {
    // The engine goes first, while its folder still stands; left to the members' own destruction,
    // it would go after the removal.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

void FuzzEngine::writeFile(const std::string& relativePath, std::string_view content) const {
    // An absolute relativePath replaces home_ here, by the rule of the path operator.
    const std::filesystem::path file = home_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool FuzzEngine::writeScripts(const std::string& section) const {
    std::string content;
    // A true result means that packing failed; the data file is then left untouched.
    if (kbc::PackDataFile({{"zzAction", section, "zzAction"}}, content)) return false;
    writeFile("data/zzDATA.wqB", content);
    return true;
}

}  // namespace torvaline::fuzz
