// A fresh engine on a copy of a fixture folder, thrown away after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace torvaline::testing {

// The built fixture tree (tests/fixtures with its data files made by kbc) and the built
// sample knowledge base (kb/).
std::filesystem::path FixturesDir();
std::filesystem::path KbDir();

// A folder of its own for one test, removed with it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Copies a built fixture folder ("zz" under tests/fixtures, or "kb:zz" for the sample
// edition) into a temporary home and makes an engine on it with the headless Ui and a
// manual clock. The configuration folder is a folder of its own inside the temporary one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Makes the engine on `fixture`; an empty name gives an empty home folder.
    void useFixture(const std::string& fixture);

    Engine& engine() { return *engine_; }
    HeadlessUi& ui() { return *engine_->headlessUi(); }
    ManualClock& clock() { return clock_; }
    const std::filesystem::path& home() const { return home_; }
    // Writes a file (bytes as given) under the home folder, making its folders.
    void writeFile(const std::string& relativePath, const std::string& content);
    // A command's end step (FinishCommand) turns a waiting second rebuild request into the
    // first and serves that one: a test arms the request to see how many end steps ran
    // after it (up to two).
    void armCommandEnds();
    int commandEnds();
    // The status menu's caption set to a mark that a refresh of the menu replaces.
    void markStatusMenu();
    bool statusMenuRefreshed();

private:
    TempFolder temp_;
    std::filesystem::path home_;
    ManualClock clock_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace torvaline::testing
