#include "support/engine_fixture.h"

#include <fstream>
#include <random>

#include "engine/engine_options.h"
#include "explorer/status/document_status.h"
#include "session/files/session_state.h"

namespace torvaline::testing {

std::filesystem::path FixturesDir() { return TORVALINE_FIXTURES_DIR; }
std::filesystem::path KbDir() { return TORVALINE_KB_DIR; }

TempFolder::TempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("torvaline-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void EngineTest::SetUp() { useFixture(""); }

void EngineTest::armCommandEnds() { engine().sessions().RebuildRequest = 2; }
int EngineTest::commandEnds() { return 2 - engine().sessions().RebuildRequest; }

namespace {
constexpr const char* unrefreshedMenu = "(not refreshed)";
}  // namespace

void EngineTest::markStatusMenu() { engine().status().Menu.caption = unrefreshedMenu; }
bool EngineTest::statusMenuRefreshed() { return engine().status().Menu.caption != unrefreshedMenu; }

void EngineTest::useFixture(const std::string& fixture) {
    engine_.reset();
    home_ = temp_.path() / "home";
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    if (!fixture.empty()) {
        const bool sample = fixture.rfind("kb:", 0) == 0;
        const auto source = sample ? KbDir() / fixture.substr(3) : FixturesDir() / fixture;
        ASSERT_TRUE(std::filesystem::is_directory(source)) << source;
        std::filesystem::copy(source, home_, std::filesystem::copy_options::recursive);
    }
    EngineOptions options;
    options.home = home_;
    options.configFolder = temp_.path() / "config";
    options.clock = &clock_;
    engine_ = std::make_unique<Engine>(options);
}

void EngineTest::writeFile(const std::string& relativePath, const std::string& content) {
    const auto file = home_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace torvaline::testing
