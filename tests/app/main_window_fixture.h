// A main window on the sample edition, not started: the tests set the edition, the views
// shown and the window's size themselves.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/form1.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

class MainWindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        engine().session().CompanyCode = "zz";
        form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
        form().width = 12000;
        form().height = 9000;
    }
    void TearDown() override { form_.reset(); }
    Form1& form() { return *form_; }
    MainCommands& commands() { return engine().commands(); }
    Session& session() { return engine().session(); }
    // The case folder "KESP" (drive C is the home folder), the user's only, and a file of it.
    void makeCaseFolder() {
        std::filesystem::create_directories(home() / "KESP");
        std::filesystem::permissions(home() / "KESP", std::filesystem::perms::owner_all);
    }
    std::string caseFile(const std::string& name) {
        std::ifstream in(home() / "KESP" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }

    HeadlessDesktop desktop_;
    ManualTimers timers_;
    std::unique_ptr<Form1> form_;
};

}  // namespace torvaline::testing
