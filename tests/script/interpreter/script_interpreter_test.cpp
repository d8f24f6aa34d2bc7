/*
 * Checks how whole scripts are found, run and ended, and what traces they leave. A test writes
 * script records, runs one by its id and reads the collected output, the boxes shown and the
 * interpreter's flags. A run may start fresh or resume at a position, and it may call other
 * scripts, so much of the checking is about which state is cleared, kept or given back. The trace
 * tests switch on the log, the trace window or the boxes before running. The last tests run the
 * sample edition's scripts against stored answers.
 */
#include "script/interpreter/script_interpreter.h"
#include "document/assembly/document_assembly.h"
#include "questionnaire/flow/question_flow.h"

#include <gtest/gtest.h>

#include "database/database_access.h"

#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/script_fixture.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline::testing {
namespace {

class RunScriptTest : public ScriptTest {};

TEST_F(RunScriptTest, TheFirstOfTwoRecordsWithOneIdRuns) {
    writeScripts({{"A", "<first>"}, {"A", "<second>"}});
    run("A");
    EXPECT_EQ(collected(), "<first>");
}

// LOGONX stands first, so comparing just the five letters of LOGON would pick it. Compared over
// six characters, LOGON is padded with a space, which matches the second record.
TEST_F(RunScriptTest, OnlyTheFirstSixCharactersOfAnIdLineCount) {
    writeScripts({{"LOGONX", "<six letters>"}, {"LOGON   extra", "<logon>"}});
    run("LOGON");
    EXPECT_EQ(collected(), "<logon>");
}

TEST_F(RunScriptTest, ARewrittenSectionIsSearchedAfresh) {
    // CLEAR XML empties the collected output first, so a check sees the last run alone.
    writeScripts({{"A", "CLEAR XML><<first>"}, {"B", "CLEAR XML><<b>"}});
    run("A");
    run("A");
    EXPECT_EQ(collected(), "<first>");
    writeScripts({{"A", "CLEAR XML><<rewritten>"}});
    run("A");
    EXPECT_EQ(collected(), "<rewritten>");
    // This script is no longer there, so it shows one box and leaves the output of the run before.
    run("B");  // gone with the rewrite
    EXPECT_EQ(collected(), "<rewritten>");
    EXPECT_EQ(ui().shown.size(), 1u);
}

// Repeated separators leave empty statements, which are skipped without a message.
TEST_F(RunScriptTest, ABodyWithRepeatedSeparatorsRunsEachStatementOnce) {
    writeScripts({{"A", "<1>><><><<2>><><<3>"}});
    run("A");
    EXPECT_EQ(collected(), "<1>\r\n<2>\r\n<3>");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(RunScriptTest, ThirdUserModeRewritesTheIdAndTheCallersVariable) {
    writeScripts({{"LOGON3", "<logon 3>"}, {"A_INI3", "<init 3>"}, {"LOGON", "<plain>"}});
    engine().company().EditionRulesActive = true;
    // RunScript writes the id it settled on back into its argument, so named strings are needed.
    // LOGON has room for a 3, while A_INIT already fills six characters and loses its last letter
    // to it.
    std::string five = "LOGON";
    std::string six = "A_INIT";
    std::int32_t position = 0;
    scripts().RunScript(five, "", position);
    scripts().RunScript(six, "", position);
    EXPECT_EQ(five, "LOGON3");
    EXPECT_EQ(six, "A_INI3");
    EXPECT_EQ(collected(), "<logon 3>\r\n<init 3>");
}

// A suppressed run still records the script name and refreshes the status menu, but does not reach
// the end-of-command step.
TEST_F(RunScriptTest, SuppressedScriptsRunNothingAndShowNothing) {
    writeScripts({{"A", "<ran>"}});
    scripts().ScriptsSuppressed = true;
    markStatusMenu();
    armCommandEnds();
    run("A");
    EXPECT_EQ(collected(), "");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(scripts().ScriptName, "A");
    EXPECT_TRUE(statusMenuRefreshed());
    EXPECT_EQ(commandEnds(), 0);
}

// Outside the corporate mode nothing is collected. The company type council is enough to let the
// same script run.
TEST_F(RunScriptTest, ScriptsRunOnlyInTheCorporateModeOrForACouncil) {
    writeScripts({{"A", "<ran>"}});
    engine().sessions().CorporateMode = false;
    run("A");
    EXPECT_EQ(collected(), "");
    engine().session().CompanyType = "council";
    run("A");
    EXPECT_EQ(collected(), "<ran>");
}

TEST_F(RunScriptTest, AMissingScriptIsReportedAndClearsFailed) {
    writeScripts({{"A", "<ran>"}});
    // Both flags start at 1, so the checks can tell a flag that was cleared from one that was left
    // alone.
    scripts().ScriptFailedFlag = 1;
    scripts().ScriptSuccessFlag = 1;
    armCommandEnds();
    run("NOSUCH");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_EQ(ui().shown[0].prompt,
              "No definition found for script 'NOSUCH'\r\nCheck ID or create definition for this Knowledge Base.");
    EXPECT_EQ(ui().shown[0].buttons, 48);
    // Callers rely on FAILED being clear; SUCCESS keeps its value.
    EXPECT_EQ(scripts().ScriptFailedFlag, 0);
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    // The missing script still goes through closing work: one disconnect and one end of the
    // command.
    EXPECT_EQ(engine().database().disconnectCalls, 1);
    EXPECT_EQ(commandEnds(), 1);
}

// CONDITION and NO MESSAGE both hide the box, but NO MESSAGE still ends the command.
TEST_F(RunScriptTest, ConditionModeIsSilentAndSkipsFinishCommand) {
    writeScripts({{"A", "<ran>"}});
    armCommandEnds();
    run("NOSUCH", "CONDITION");
    run("NOSUCH", "NO MESSAGE");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(commandEnds(), 1);  // the NO MESSAGE run only
}

// No scripts are written here, so the whole section is missing. The first run shows the one box;
// the four after it must not add another.
TEST_F(RunScriptTest, AMissingSectionIsReportedExceptForF9AndE9AndTheSilentModes) {
    run("A");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "No definitions found \r\nCreate definition for this Knowledge Base.");
    run("A", "NO MESSAGE");
    run("A", "CONDITION");
    engine().session().CompanyCode = "f9";
    run("A");
    engine().session().CompanyCode = "e9";
    run("A");
    EXPECT_EQ(ui().shown.size(), 1u);
}

TEST_F(RunScriptTest, AResumedRunStartsAtItsPositionAndKeepsTheRunState) {
    // Character 7 is where the second statement begins.
    writeScripts({{"A", "<ab>><<two>><<three>"}});
    scripts().ScriptOffset = 3;
    engine().database().NextNumber = 2;
    scripts().ScriptFailedFlag = 1;
    std::string id = "A";
    // A position other than 0 marks the run as resumed. The first statement is skipped, FAILED is
    // kept instead of cleared, and the position is back at 0 afterwards.
    std::int32_t position = 7;
    scripts().RunScript(id, "", position);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(collected(), "<two>\r\n<three>");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);
    // The ordinary end clears the offsets, as every end that is no GOSUB return does.
    EXPECT_EQ(scripts().ScriptOffset, 0);
}

// FAILED is cleared before the first statement, so the IF FAILED block is skipped even though the
// flag was 1 at the call. The matrix list, database name and current table are emptied too, so
// nothing passes from one run to the next there.
TEST_F(RunScriptTest, AFreshRunClearsFailedAndTheOffsetsButKeepsSuccess) {
    writeScripts({{"A", "IF FAILED><<failed>><END IF><<done>"}});
    scripts().ScriptFailedFlag = 1;
    scripts().ScriptSuccessFlag = 1;
    scripts().ScriptOffset = 4;
    scripts().MatrixList.entries = {"05YES"};
    engine().database().settings.DbName = "zzdata";
    engine().database().records.CurrentTable = "Clients";
    run("A");
    EXPECT_EQ(collected(), "<done>");
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    EXPECT_TRUE(scripts().MatrixList.entries.empty());
    EXPECT_EQ(engine().database().settings.DbName, "");
    EXPECT_EQ(engine().database().records.CurrentTable, "");
}

TEST_F(RunScriptTest, TheBusyPointerShowsDuringARunUnlessAQuestionIsBeingLocated) {
    writeScripts({{"A", "<1>"}});
    run("A");
    EXPECT_EQ(ui().mousePointer, 1);
    // One change to the busy pointer and one back. The second run, made while a question is being
    // located, must leave the count at 2.
    EXPECT_EQ(ui().pointerChanges, 2);
    engine().flow().LocatingQuestion = 1;
    run("A");
    EXPECT_EQ(ui().pointerChanges, 2);
}

// The override takes effect within the same run: B exists in both products, and the GOSUB after
// the statement gets the one from cq. It also outlasts the run.
TEST_F(RunScriptTest, UseScriptFromTakesLaterScriptsFromThatProduct) {
    writeScripts({{"A", "USE SCRIPT FROM  cq><GOSUB SCRIPT B"}, {"B", "<wq's B>"}});
    writeScripts({{"B", "<cq's B>"}}, "cq");
    run("A");
    EXPECT_EQ(scripts().ScriptProductOverride, "cq");
    EXPECT_EQ(engine().document().calculations().TableLoads, 1) << "the calculation table is read again";
    EXPECT_EQ(collected(), "<cq's B>");
}

TEST_F(RunScriptTest, AScriptCallingItselfStopsWithAScriptErrorAtABoundedDepth) {
    // Each level would call itself twice: without the stop the calls would never end.
    writeScripts({{"LOOP", "GOSUB SCRIPT LOOP><GOSUB SCRIPT LOOP><<after>"}});
    run("LOOP");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    // Both depth counters must come back to 0 when the calls unwind, or the next run would start
    // with part of its depth used up.
    EXPECT_EQ(scripts().RunDepth, 0);
    EXPECT_EQ(scripts().GosubDepth, 0);
    // After the stop, no level goes on with the statement behind its GOSUB, so "<after>" is not
    // collected.
    EXPECT_EQ(collected(), "");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);
    // The next run starts afresh.
    writeScripts({{"A", "<fine>"}});
    run("A");
    EXPECT_EQ(collected(), "<fine>");
}

class ScriptTraceTest : public ScriptTest {
protected:
    // Reads the log as binary, so the line ends come back just as written.
    std::string logText() {
        std::ifstream in(home() / "Script Info.Log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ScriptTraceTest, TheScriptInfoMarkerWritesEachRunToTheLog) {
    // The marker is an empty file whose presence counts. It must be there before
    // ReadTraceSwitches() looks for it.
    writeFile("SCRIPTINFO", "");
    scripts().ReadTraceSwitches();
    writeScripts({{"A", "<1>><' a comment><GOSUB SCRIPT B"}, {"B", "<2>"}});
    run("A");
    // Statements are indented by five spaces and the comment statement is left out. B ends before
    // A because A is still waiting on its GOSUB.
    EXPECT_EQ(logText(), "A\n     <1>\n     GOSUB SCRIPT B\nB\n     <2>\n<exit script B>\n\n<exit script A>\n\n");
}

// The window is opened by its flag and needs no marker file. Its lines end in "\r\n" and no blank
// line follows the exit line, unlike in the log.
TEST_F(ScriptTraceTest, TheTraceWindowGetsTheSameLines) {
    scripts().ScriptInfoOpen = true;
    writeScripts({{"A", "<1>"}});
    run("A");
    EXPECT_EQ(scripts().ScriptInfoText, "A\r\n     <1>\r\n<exit script A>\r\n");
}

TEST_F(ScriptTraceTest, TracesNeverHoldPasswordValues) {
    writeFile("SCRIPTINFO", "");
    scripts().ReadTraceSwitches();
    scripts().ScriptInfoOpen = true;
    // The passwords are what the user typed into the logon and change-password windows.
    engine().sessions().Logon.LogonPassword = "secret1";
    engine().sessions().Logon.ChangeNewPassword = "secret2";
    store("NAME", ">*Ann");
    // The commas end the names, including the last one, since ">" would be taken into the name.
    // The script itself must get the real values, while both traces must show the stars.
    writeScripts({{"A", "<$LOG_PWD,$CHA_NEW,$NAME,>"}});
    run("A");
    EXPECT_EQ(collected(), "<secret1,secret2,Ann,>");
    EXPECT_EQ(logText().find("secret"), std::string::npos);
    EXPECT_NE(logText().find("     <********,********,Ann,>"), std::string::npos);
    EXPECT_EQ(scripts().ScriptInfoText.find("secret"), std::string::npos);
}

// With both markers present, the script's name is shown first and then each statement before the
// next, which makes three boxes for two statements.
TEST_F(ScriptTraceTest, TheScriptAndActionLineMarkersShowBoxes) {
    writeFile("SCRIPT", "");
    writeFile("ACTIONLINE", "");
    scripts().ReadTraceSwitches();
    writeScripts({{"A", "<1>><<2>"}});
    run("A");
    ASSERT_EQ(ui().shown.size(), 3u);
    EXPECT_EQ(ui().shown[0].title, "Information");
    EXPECT_EQ(ui().shown[0].prompt, "A");
    EXPECT_EQ(ui().shown[1].prompt, "<1>");
    EXPECT_EQ(ui().shown[2].prompt, "<2>");
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

// The sample edition's will product carries the scripts of its file events and questions.
class SampleScriptsTest : public ScriptTest {
protected:
    // The base set-up comes first, so that the sample scripts are added to a fixture that is
    // ready.
    void SetUp() override {
        ScriptTest::SetUp();
        useScriptFixture("kb:zz");
    }
};

TEST_F(SampleScriptsTest, EveryScriptOfTheWillIsFoundAndEachStatementIsACommand) {
    for (const char* id : {"ONLOAD", "OPNQ", "CLSQ", "FULLNM", "MARRD", "MINORS"}) {
        // Boxes and trace text are cleared for each id, so a finding is not put down to the wrong
        // script.
        ui().shown.clear();
        scripts().ScriptInfoOpen = true;
        scripts().ScriptInfoText.clear();
        run(id, "NO MESSAGE");
        // The exit line shows that the script was found and reached its end; the five spaces show
        // that at least one statement ran.
        EXPECT_NE(scripts().ScriptInfoText.find(std::string("<exit script ") + id + ">"), std::string::npos) << id;
        EXPECT_NE(scripts().ScriptInfoText.find("     "), std::string::npos) << id << ": no statement ran";
        // Other boxes are allowed here. Just the texts for an unknown command or a missing
        // definition count as failures.
        for (const auto& box : ui().shown) {
            EXPECT_EQ(box.prompt.find("No such script command"), std::string::npos) << id << ": " << box.prompt;
            EXPECT_EQ(box.prompt.find("No definition"), std::string::npos) << id << ": " << box.prompt;
        }
    }
}

TEST_F(SampleScriptsTest, OpeningAMarriedClientsWillFillsTheSpouseSurnameAndTheFullNames) {
    // Answers as the store keeps them: cells of instance 0, read by "$" under their names.
    const auto cell = [](const std::string& code) { return Left(code + Space(8), 8) + EncodeNumber2(0); };
    // The first element names std::pair so that the loop's element type is known; the plain braces
    // after it follow that type.
    for (const auto& [code, value] : {std::pair{"ANSIN24", "B"}, {"GNAMES", ">*Anne Mary"}, {"SURNAME", ">*Smith"}}) {
        // Each answer goes in twice, because the script may read it by its cell or, through "$",
        // by its plain name.
        store(cell(code), value);
        store(code, value);
    }
    // The script is expected to copy the surname and to join GNAMES and SURNAME with a space into
    // ANSIN12, without showing a message.
    run("OPNQ");
    EXPECT_EQ(stored(cell("SPSURN")), ">*Smith");
    EXPECT_EQ(stored(cell("ANSIN12")), ">*Anne Mary Smith");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvaline::testing
