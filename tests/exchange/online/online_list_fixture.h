// The online will list's tests: the sample edition in a home of its own on the system clock
// (the importers under test really run), with fake importers written as shell scripts.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/edition_report.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "platform/ui.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RealClockSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = temp_.path() / "home";
        std::filesystem::copy(KbDir() / "zz", home_, std::filesystem::copy_options::recursive);
        EngineOptions options;
        options.home = home_;
        options.configFolder = temp_.path() / "config";
        engine_ = std::make_unique<Engine>(options);
        ASSERT_TRUE(MakeEditionReport(*engine_, "zz").ok);
        engine_->session().ProductCode = "wq";
        engine_->sessions().CorporateMode = true;
        engine_->kbTables().InitProductTables();
        engine_->session().InstanceStep = 10;
    }
    Engine& engine() { return *engine_; }
    HeadlessUi& ui() { return *engine_->headlessUi(); }
    const std::filesystem::path& home() const { return home_; }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(home_ / name, std::ios::binary) << content;
    }
    // The importer in the working folder: a shell script that records its arguments
    // (args.txt, one a line) and standard input (stdin.txt), then runs `body`.
    void fakeImporter(const std::string& body) {
        const auto file = home_ / "torvaline-online-importer";
        write("torvaline-online-importer",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\ncat > stdin.txt\n" + body + "\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // A fake importer that answers each command with the file "answer-COMMAND.txt".
    void answeringImporter() { fakeImporter("cp \"answer-$1.txt\" YOSKServiceResult.txt"); }
    std::string lastBox() { return ui().shown.empty() ? "" : ui().shown.back().prompt; }

private:
    TempFolder temp_;
    std::filesystem::path home_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace torvaline::testing
