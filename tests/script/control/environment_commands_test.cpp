// CHECK INTERNET, SHELL (a real program started without a shell), SET ACCESS, SET LANGUAGE,
// VALIDATE PASSWORD, TESTLIVE, CLOSE DOCUMENT VIEW and the label work file.
#include "script/control/environment_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/system/main_commands.h"
#include "platform/network.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class EnvironmentCommandsTest : public CommandTest {
protected:
    std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(EnvironmentCommandsTest, CheckInternetReportsTheConnection) {
    engine().network().SetConnectedState(true);
    run("CHECK INTERNET");
    EXPECT_EQ(outcome(), "SUCCESS");
    engine().network().SetConnectedState(false);
    run("CHECK INTERNET");
    EXPECT_EQ(outcome(), "FAILED");
}

TEST_F(EnvironmentCommandsTest, ShellStartsTheProgramWithItsArgumentsAsTheyStand) {
    const std::filesystem::path program = home() / "show args.sh";
    const std::filesystem::path out = home() / "args.txt";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" '"
               << out.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    run("SHELL \"" + program.string() + "\" \"two words\" say\\\"hi\\\" a;touch " + (home() / "second").string() +
        " 'q'");
    for (int n = 0; n < 400 && !std::filesystem::exists(out); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(readFile(out), "[two words]\n[say\"hi\"]\n[a;touch]\n[" + (home() / "second").string() + "]\n['q']\n");
    EXPECT_FALSE(std::filesystem::exists(home() / "second")) << "no second command ran";
    run("SHELL " + (home() / "no such program").string());
    EXPECT_TRUE(ui().shown.empty()) << "a program that cannot start is passed over";
}

TEST_F(EnvironmentCommandsTest, SetAccessTakesOnlyLevelsOneToNine) {
    struct Case {
        const char* statement;
        const char* level;
    };
    engine().session().AccessLevel = "3";
    for (const Case& c : std::vector<Case>{{"SET ACCESS 0", "3"},
                                           {"SET ACCESS 10", "3"},
                                           {"SET ACCESS 5", "5"},
                                           {"SET ACCESS abc", "5"},
                                           {"SET ACCESS -2", "5"},
                                           {"SET ACCESS 9", "9"}}) {
        run(c.statement);
        EXPECT_EQ(engine().session().AccessLevel, c.level) << c.statement;
    }
}

TEST_F(EnvironmentCommandsTest, ValidatePasswordFailsOnlyABrokenRule) {
    struct Case {
        const char* password;
        const char* outcome;
    };
    for (const Case& c : std::vector<Case>{{"abc123", "FAILED=5 SUCCESS=5"},
                                           {"ABC123", "FAILED"},
                                           {"abcdef", "FAILED"},
                                           {"", "FAILED"},
                                           {"X9y", "FAILED=5 SUCCESS=5"}}) {
        scripts().ScriptFailedFlag = 5;
        scripts().ScriptSuccessFlag = 5;
        run(std::string("VALIDATE PASSWORD ") + c.password);
        EXPECT_EQ(outcome(), c.outcome) << c.password;
    }
}

TEST_F(EnvironmentCommandsTest, TestLiveLooksInTheLiveFileDetails) {
    engine().fileDetails().LiveDataFileDetails = "Type=Mirror will\r\n";
    struct Case {
        const char* statement;
        const char* outcome;
    };
    for (const Case& c : std::vector<Case>{{"TESTLIVE Type, Mirror ", "SUCCESS"},
                                           {"TESTLIVE Type,single", "FAILED"},
                                           {"TESTLIVE Missing,will", "FAILED"}}) {
        run(c.statement);
        EXPECT_EQ(outcome(), c.outcome) << c.statement;
    }
    scripts().ScriptFailedFlag = 5;
    run("TESTLIVE Type");
    EXPECT_EQ(scripts().ScriptFailedFlag, 5) << "without a comma nothing happens";
}

TEST_F(EnvironmentCommandsTest, SetLanguagePressesTheButtonOfTheValue) {
    MainCommands& commands = engine().commands();
    store("TMPSTLNG", "B");
    run("SET LANGUAGE TMPSTLNG");
    EXPECT_TRUE(commands.ribbon("P_Language2").pressed);
    EXPECT_FALSE(commands.ribbon("P_Language1").pressed);
    run("SET LANGUAGE TMPSTLNG");
    store("TMPSTLNG", ">*B");
    run("SET LANGUAGE TMPSTLNG");
    EXPECT_TRUE(commands.ribbon("P_Language1").pressed) << "an answered value is not exactly B";
    EXPECT_FALSE(commands.SuppressUiEvents);
    EXPECT_EQ(engine().session().CurrentLanguage, 1) << "the buttons' clicks leave the language while events are held";
}

TEST_F(EnvironmentCommandsTest, CloseDocumentViewStopsTheScrollingTogether) {
    engine().documentView().ScrollSync = true;
    run("CLOSE DOCUMENT VIEW");
    EXPECT_FALSE(engine().documentView().ScrollSync);
    run("RESET OPTIONS FORWARD");
    EXPECT_TRUE(ui().shown.empty()) << boxes();
}

TEST_F(EnvironmentCommandsTest, TheLabelWorkFileIsDeletedQuietly) {
    writeFile("LabelDta.tmp", "label");
    run("END LABEL");
    EXPECT_FALSE(std::filesystem::exists(home() / "LabelDta.tmp"));
    DeleteLabelDataFile(engine());
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace
}  // namespace torvaline::testing
