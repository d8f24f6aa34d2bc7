// Jumps, nested runs and the ends of a run, each shown by a small script.
#include "script/commands/flow_commands.h"

#include <gtest/gtest.h>

#include "database/database_access.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

class FlowCommandTest : public ScriptTest {};

TEST_F(FlowCommandTest, GotoLabelJumpsForwardAndBothSpellingsAreOneJump) {
    writeScripts({{"T", "<1>><GOTO LABEL :DONE><<skipped>><:DONE><<2>><GOTO_LABEL :END><<skipped>><:END"}});
    run("T");
    EXPECT_EQ(collected(), "<1>\r\n<2>");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(FlowCommandTest, GotoLabelRepeatsALoopBackwards) {
    store("N", ">*x");
    writeScripts({{"T", ":TOP><<$N,>><IF NOT FAILED><SET FAILED><GOTO LABEL :TOP><END IF><<end>"}});
    run("T");
    EXPECT_EQ(collected(), "<x,>\r\n<x,>\r\n<end>");
}

TEST_F(FlowCommandTest, AMissingLabelIsReportedAndTheRunGoesOn) {
    writeScripts({{"T", "GOTO LABEL :NOWHERE><<after>"}});
    run("T");
    EXPECT_EQ(collected(), "<after>");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Specified GOTO_LABEL ':NOWHERE' does not exist!");
    EXPECT_EQ(ui().shown[0].buttons, 48);
}

TEST_F(FlowCommandTest, ALabelTextInsideAnotherStatementTakesTheJump) {
    // ":X" first stands directly after "<" inside a collected statement: reading goes on
    // there, so the text from the label to the next separator is read as a label.
    writeScripts({{"T", "GOTO LABEL :X><<a:X>><<b>><:X><<c>"}});
    run("T");
    EXPECT_EQ(collected(), "<b>\r\n<c>");
}

TEST_F(FlowCommandTest, DoScriptEndsTheCallerButGosubReturnsToIt) {
    writeScripts({{"T", "<1>><DO SCRIPT S><<3>"}, {"G", "<1>><GOSUB SCRIPT S><<3>"}, {"S", "<2>"}});
    run("T");
    EXPECT_EQ(collected(), "<1>\r\n<2>");
    scripts().XmlStringBuffer.clear();
    run("G");
    EXPECT_EQ(collected(), "<1>\r\n<2>\r\n<3>");
}

TEST_F(FlowCommandTest, DoScriptInsideAGosubCallReturnsToTheRightStatement) {
    writeScripts(
        {{"T", "<t1>><GOSUB SCRIPT G><<t2>><GOSUB SCRIPT G><<t3>"}, {"G", "<g1>><DO SCRIPT D><<never>"}, {"D", "<d>"}});
    run("T");
    EXPECT_EQ(collected(), "<t1>\r\n<g1>\r\n<d>\r\n<t2>\r\n<g1>\r\n<d>\r\n<t3>");
    EXPECT_EQ(scripts().GosubDepth, 0);
}

TEST_F(FlowCommandTest, GosubPassesItsModeOnAndDoScriptRunsWithNone) {
    // In the mode "NO MESSAGE" the missing script of the GOSUB is silent, that of the
    // DO SCRIPT is not.
    writeScripts({{"T", "GOSUB SCRIPT NONE1><DO SCRIPT NONE2"}});
    run("T", "NO MESSAGE");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_NE(ui().shown[0].prompt.find("'NONE2'"), std::string::npos);
}

TEST_F(FlowCommandTest, AGosubCallKeepsTheRecordOffsetsOfItsCaller) {
    writeScripts({{"T", "GOSUB SCRIPT S><<after>"}, {"S", "<in S>><EXIT SCRIPT><<never>"}});
    std::string id = "T";
    std::int32_t position = 1;  // resumed: the offsets are kept at the start
    scripts().ScriptOffset = 5;
    scripts().RunScript(id, "", position);
    EXPECT_EQ(collected(), "<in S>\r\n<after>");
    // S's fresh start and its EXIT SCRIPT left them; T's ordinary end cleared them.
    EXPECT_EQ(scripts().ScriptOffset, 0);
    EXPECT_EQ(engine().database().disconnectCalls, 2);
}

TEST_F(FlowCommandTest, ExitScriptEndsTheRun) {
    scripts().ScriptResumePosition = 9;
    writeScripts({{"T", "<1>><EXIT SCRIPT><<2>"}});
    run("T");
    EXPECT_EQ(collected(), "<1>");
    EXPECT_EQ(scripts().ScriptResumePosition, 0);
}

TEST_F(FlowCommandTest, RerunScriptReadsTheScriptAgainAsAFreshRun) {
    // The product override survives the rerun, so the second pass reads the other
    // product's script of the same ID.
    writeScripts({{"T", "<wq>><SET FAILED><USE SCRIPT FROM cq><RERUN SCRIPT><<never>"}});
    writeScripts({{"T", "IF NOT FAILED><<cq>"}}, "cq");
    scripts().ScriptInfoOpen = true;
    run("T");
    EXPECT_EQ(collected(), "<wq>\r\n<cq>");
    // One announcement per pass, one exit trace for the run.
    EXPECT_EQ(scripts().ScriptInfoText,
              "T\r\n     <wq>\r\n     SET FAILED\r\n     USE SCRIPT FROM cq\r\n     RERUN SCRIPT\r\n"
              "T\r\n     IF NOT FAILED\r\n     <cq>\r\n<exit script T>\r\n");
}

TEST_F(FlowCommandTest, TerminateEndsTheProgramOnlyAsTheWholeStatement) {
    writeScripts({{"T", "TERMINATE now"}, {"U", "TERMINATE><<never>"}});
    run("T");
    EXPECT_FALSE(engine().endRequested());
    EXPECT_EQ(ui().shown.size(), 1u);
    run("U");
    EXPECT_TRUE(engine().endRequested());
    EXPECT_EQ(collected(), "");
}

TEST_F(FlowCommandTest, StopAsksOnlyInTestingMode) {
    writeScripts({{"T", "STOP><<after>"}});
    run("T");
    EXPECT_TRUE(ui().shown.empty());
    engine().session().TestingMode = true;
    ui().queueReply(ButtonNo);
    run("T");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "HALT!");
    EXPECT_EQ(ui().shown[0].prompt, "STOP Encountered in Script\r\nReally stop?");
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_FALSE(engine().endRequested());
    ui().queueReply(ButtonYes);
    run("T");
    EXPECT_TRUE(engine().endRequested());
    EXPECT_EQ(collected(), "<after>\r\n<after>");
}

TEST_F(FlowCommandTest, ClearXmlEmptiesTheCollectedLines) {
    writeScripts({{"T", "<a>><CLEAR XML><<b>"}});
    run("T");
    EXPECT_EQ(collected(), "<b>");
}

}  // namespace
}  // namespace torvaline::testing

#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"

namespace torvaline::testing {
namespace {

// The flows again, shown by the store values their scripts leave; these need POP STORE.
class FlowStoreValueTest : public ScriptTest {
protected:
    // The value POP STORE left in a variable (instance 0, as a fresh run leaves it).
    std::string valueOf(const std::string& code) { return stored(Left(code + Space(8), 8) + EncodeNumber2(0)); }
};

TEST_F(FlowStoreValueTest, EachFlowLeavesItsStoreValues) {
    writeScripts({
        {"IFS",
         "SET FAILED><IF FAILED><POP STORE A,ran><END IF><IF NOT FAILED><POP STORE B,ran><END IF><POP STORE C,end"},
        {"GOTO", "GOTO LABEL :X><POP STORE D,skipped><:X><POP STORE E,jumped"},
        {"GOSUB", "GOSUB SCRIPT SUB><POP STORE F,after"},
        {"SUB", "POP STORE G,inside"},
        {"DO", "DO SCRIPT SUB2><POP STORE H,never"},
        {"SUB2", "POP STORE I,done"},
        {"RES", "POP STORE J,first><POP STORE K,second"},
    });
    for (const char* id : {"IFS", "GOTO", "GOSUB", "DO"}) run(id);
    std::string id = "RES";
    std::int32_t position = 20;  // the second statement
    scripts().RunScript(id, "", position);

    const std::pair<const char*, const char*> expected[] = {
        {"A", ">*ran"},    {"B", ""}, {"C", ">*end"},  {"D", ""}, {"E", ">*jumped"}, {"F", ">*after"},
        {"G", ">*inside"}, {"H", ""}, {"I", ">*done"}, {"J", ""}, {"K", ">*second"},
    };
    for (const auto& [code, value] : expected) EXPECT_EQ(valueOf(code), value) << code;
    EXPECT_TRUE(ui().shown.empty());
}

}  // namespace
}  // namespace torvaline::testing
