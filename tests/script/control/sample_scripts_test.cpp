// The sample edition's scripts that use the combined texts, the confirmations, the refresh,
// the user's messages and the bill number, run by the interpreter as the program runs them.
#include <gtest/gtest.h>

#include <string>

#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "script/command_test_support.h"
#include "support/kb_fixture.h"
#include "support/sample_edition.h"

namespace torvaline::testing {
namespace {

class ControlSampleScriptsTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        AskEverySlot(engine());
    }
    ScriptInterpreter& scripts() { return engine().scripts(); }
    void store(const std::string& name, const std::string& value) { WriteStore(engine(), name, value); }
    std::string stored(const std::string& name) { return LookStore(engine(), name, "ANY"); }
    std::string boxes() {
        std::string text;
        for (const auto& box : ui().shown) text += box.title + ": " + box.prompt + "\n";
        return text;
    }
};

TEST_F(ControlSampleScriptsTest, NamesAndAddressAreCombined) {
    store("GNAMES", ">*Ann Mary");
    store("SURNAME", ">*Lee");
    store("ADDA1", ">*1 High Street");
    store("ADDF1", ">*TN23 1AB");
    scripts().RunScript("FULLNM", "NO MESSAGE");
    scripts().RunScript("ADDRLN", "NO MESSAGE");
    EXPECT_EQ(stored("ANSIN12"), ">*Ann Mary Lee");
    EXPECT_EQ(stored("TMPSTADL"), ">*1 High Street and TN23 1AB") << "the town not answered";
    EXPECT_TRUE(ui().shown.empty()) << boxes();
}

TEST_F(ControlSampleScriptsTest, GiftsGoOnlyWhenTheUserSaysYes) {
    store("GIFTS", ">B");
    ui().queueReply(7);
    scripts().RunScript("CLRGFT", "NO MESSAGE");
    EXPECT_EQ(stored("GIFTS"), ">B");
    ui().queueReply(6);
    scripts().RunScript("CLRGFT", "NO MESSAGE");
    EXPECT_EQ(stored("GIFTS"), ">A");
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[1].prompt, "Remove every gift?");
    EXPECT_EQ(engine().session().CurrentQuestion, 1) << "the questions are asked again from the first";
}

TEST_F(ControlSampleScriptsTest, TheFirstSaveTakesABillNumber) {
    EXPECT_TRUE(IniFile(home() / "zzcomp.ini").write("System Parameters", "<0,0>Bill Numbering Starts At", "00041"));
    engine().session().TestingMode = true;  // the user's messages are logged
    scripts().RunScript("CLSQ", "NO MESSAGE");
    scripts().RunScript("CLSQ", "NO MESSAGE");
    EXPECT_EQ(stored("BLINVNO"), ">*00041");
    EXPECT_EQ(IniFile(home() / "zzcomp.ini").read("System Parameters", "<0,0>Bill Numbering Starts At"), "00042");
    std::string log;
    ASSERT_TRUE(ReadWholeFile(home() / "UserMsg.log", log));
    EXPECT_NE(log.find("The will has been saved\"\r\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace torvaline::testing
