// The plug-in commands with the test plug-in (tests/doubles/plugin_double.cpp) copied into the
// plug-in folder: its values, errors and record array, and the folder and allow-list rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/outside/plugin_commands.h"
#include "script/script_fixture.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same library is copied into the plug-in folder and beside it, so a refusal of the outer copy
// is due to its place and not to a missing file. The allow list spells the name TestPlug while the
// scripts load testplug: case and the blank after the comma do not count.
class PluginCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        std::filesystem::create_directories(home() / "plugins");
        std::filesystem::copy_file(TORVALINE_PLUGIN_DOUBLE, home() / "plugins/testplug.so");
        std::filesystem::copy_file(TORVALINE_PLUGIN_DOUBLE, home() / "elsewhere.so");
        writeFile("zzprod.ini", "[Safety]\r\nAllowed Plugins=other, TestPlug\r\n");
    }
    PluginState& plugins() { return OutsideStateOf(engine()).Plugins; }
};

TEST_F(PluginCommandsTest, ThreeReturnedValuesAreReadAsExtdllOneToThree) {
    // This is the mark of a question without an answer. The parameter that refers to it must reach
    // the plug-in as empty text and not as the mark.
    store("TMPSTUNA", "?........?");
    writeScripts({{"T",
                   "INITIALISE PLUGIN><LOAD PLUGIN testplug><CLEAR PLUGIN PARAMETERS><ADD PLUGIN PARAMETER first"
                   "><ADD PLUGIN PARAMETER $TMPSTUNA><DO PLUGIN FUNCTION Echo3><IF SUCCESS><<ok>"}});
    run("T");
    EXPECT_EQ(collected(), "<ok>") << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(stored("EXTDLL1"), "2");
    // The first parameter comes back as the second value, which shows that parameters are passed
    // in the order they were added.
    EXPECT_EQ(stored("EXTDLL2"), "first");
    EXPECT_EQ(stored("EXTDLL3"), "third");
    EXPECT_EQ(stored("EXTDLLEN"), "0");
    ASSERT_EQ(plugins().Parameters.size(), 2u);
    EXPECT_EQ(plugins().Parameters[1].text, "");  // the unanswered value goes empty
}

TEST_F(PluginCommandsTest, ErrorThousandAndTwoSucceedsAndAFailureKeepsThePreviousValues) {
    // Echo3 runs first so that there are values to keep. Neither Warn nor Fail may wipe EXTDLL3,
    // yet Fail does replace the error number and text.
    writeScripts({{"T",
                   "LOAD PLUGIN testplug><DO PLUGIN FUNCTION Echo3><DO PLUGIN FUNCTION Warn><IF SUCCESS><<warned>"
                   "><END IF><DO PLUGIN FUNCTION Fail><IF FAILED><<failed>"}});
    run("T");
    EXPECT_EQ(collected(), "<warned>\r\n<failed>");
    EXPECT_EQ(stored("EXTDLL3"), "third");
    EXPECT_EQ(stored("EXTDLLEN"), "55");
    EXPECT_EQ(stored("EXTDLLED"), "Refused");
    // Fail has overwritten the error of the earlier Warn, so Warn runs once more by itself. No
    // LOAD PLUGIN is needed: the library stays loaded between runs.
    writeScripts({{"T", "DO PLUGIN FUNCTION Warn"}});
    run("T");
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    // The call counts as a success, but its number and text are stored all the same, so a script
    // can tell a partial answer from a full one.
    EXPECT_EQ(stored("EXTDLLEN"), "1002");
    EXPECT_EQ(stored("EXTDLLED"), "Partial answer");
}

TEST_F(PluginCommandsTest, TheRecordArrayGoesInAndAReturnedOneReplacesIt) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, 2, "Surname");
    // The word ACTIONDATA stands for the whole record array and is not sent as text.
    writeScripts({{"T", "LOAD PLUGIN testplug><ADD PLUGIN PARAMETER ACTIONDATA><DO PLUGIN FUNCTION Records"}});
    run("T");
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    EXPECT_EQ(records.actionData.cell(1, 6), "Jones");
    EXPECT_EQ(records.actionData.cell(2, 5), "Ann");
    // The row count has to follow the returned array: one row was filled before the call and two
    // come back.
    EXPECT_EQ(records.ListRowCount, 2);
    EXPECT_EQ(stored("EXTDLL1"), "table");
}

TEST_F(PluginCommandsTest, TheRecordArrayViewerTracesTheCallAndTheReturnedArray) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, 2, "Surname");
    std::vector<std::string> seen;
    // The handler notes each viewer window as its caption and highest record, so "Call 1" means
    // one record going in and "Return 2" two coming back. The cast to a reference throws if
    // another kind of window appears.
    ui().onWindow("ActiondataViewer", [&](ModalWindow& window) {
        auto& viewer = dynamic_cast<ActionDataViewer&>(window);
        seen.push_back(viewer.Caption + " " + std::to_string(viewer.RecordMax));
    });
    // Runs one function under the given pair of trace switches. The parameters are cleared each
    // time, as the array added by the call before would otherwise still be in the list.
    const auto callWith = [&](int sqlTrace, bool snapTrace, const char* function) {
        seen.clear();
        engine().database().settings.ShowSqlTrace = sqlTrace;
        engine().sessions().ShowSnapTrace = snapTrace;
        writeScripts({{"T", std::string("LOAD PLUGIN testplug><CLEAR PLUGIN PARAMETERS><ADD PLUGIN PARAMETER "
                                        "ACTIONDATA><DO PLUGIN FUNCTION ") +
                                function}});
        run("T");
        return seen;
    };
    EXPECT_THAT(callWith(1, false, "SendXMLDoc"), ElementsAre("SendXMLDoc - Call 1"));
    (void)records.actionData.set(1, 2, "Surname");
    EXPECT_THAT(callWith(0, true, "SendXMLDoc"), ElementsAre("SendXMLDoc - Return 2")) << "every returned record";
    (void)records.actionData.set(1, 2, "Surname");
    // Both switches are on, yet Records shows no window for the call. Its return window still
    // bears the SendXMLDoc caption.
    EXPECT_THAT(callWith(1, true, "Records"), ElementsAre("SendXMLDoc - Return 2")) << "the call trace is SendXMLDoc's";
    (void)records.actionData.set(1, 2, "Surname");
    EXPECT_THAT(callWith(0, false, "SendXMLDoc"), ElementsAre());
}

TEST_F(PluginCommandsTest, ALibraryOutsideTheFolderOrTheAllowListIsRefused) {
    // An empty file is no loadable library, but the expected error is the one for the allow list,
    // so the name is checked before the file is opened.
    writeFile("plugins/notlisted.so", "");
    writeScripts({{"T",
                   "LOAD PLUGIN notlisted><LOAD PLUGIN ..\\elsewhere><LOAD PLUGIN /tmp/x><ADD PLUGIN PARAMETER a"
                   "><DO PLUGIN FUNCTION Echo3><IF FAILED><<failed>"}});
    run("T");
    // Error 1 is for the place and error 2 for the list. The name elsewhere is not on the list
    // either, yet it gets error 1, so the place is judged first. Calling a function with no
    // library loaded sets FAILED without a fourth message.
    EXPECT_THAT(messageTexts(),
                ElementsAre(HasSubstr("Error Loading Plugin notlisted\r\nError:2 The plug-in is not on"),
                            HasSubstr("Error Loading Plugin ..\\elsewhere\r\nError:1"),
                            HasSubstr("Error Loading Plugin /tmp/x\r\nError:1")));
    EXPECT_EQ(collected(), "<failed>");
    EXPECT_EQ(plugins().Library, nullptr);
    // Clears the three load errors, so the last check sees just the message of its own script.
    ui().shown.clear();
    writeScripts({{"T", "CLEAR PLUGIN PARAMETERS"}});
    run("T");
    EXPECT_THAT(messageTexts(), ElementsAre(HasSubstr("CLEAR PLUGIN PARAMETERS before LOAD PLUGIN")));
}

}  // namespace
}  // namespace torvaline::testing
