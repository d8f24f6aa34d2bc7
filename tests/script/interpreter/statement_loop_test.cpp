// The statement loop, shown by small scripts: which statements run is what the "<...>"
// statements collect.
#include <gtest/gtest.h>

#include "database/database_access.h"

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

class StatementLoopTest : public ScriptTest {
protected:
    // Runs a one-script section.
    void runBody(const std::string& body) {
        writeScripts({{"T", body}});
        run("T");
    }
};

TEST_F(StatementLoopTest, ALastStatementOfOneCharacterIsNeverRun) {
    runBody("<1>><X");
    EXPECT_EQ(collected(), "<1>");
    EXPECT_TRUE(ui().shown.empty());
    runBody("<1>><XY");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "No such script command as 'XY'\r\nPlease correct definition for this line.");
}

TEST_F(StatementLoopTest, BracesArriveAsDoubleQuotes) {
    runBody("<a {b{>");
    EXPECT_EQ(collected(), "<a \"b\">");
}

TEST_F(StatementLoopTest, StatementsAreTrimmedAndCommentsAndEmptyOnesDoNothing) {
    runBody("  <1>  ><' <not run>><   ><<2>");
    EXPECT_EQ(collected(), "<1>\r\n<2>");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StatementLoopTest, IfStatementsSkipToTheNextEndIf) {
    struct Case {
        const char* body;
        const char* collected;
    } const cases[] = {
        {"SET FAILED><IF FAILED><<a>><END IF><<b>", "<a>\r\n<b>"},
        {"IF FAILED then more words><<a>><END IF><<b>", "<b>"},
        {"IF NOT FAILED><<a>><END IF><<b>", "<a>\r\n<b>"},
        {"SET FAILED><IF NOT FAILED><<a>><END IF ><<b>", "<b>"},
        {"IF SUCCESS><<a>><END IF><<b>", "<b>"},
        {"IF ATLERROR><<a>><END IF><<b>", "<b>"},
        {"IF NOT ATLERROR><<a>><END IF><<b>", "<a>\r\n<b>"},
        {"IF LOADFAILED><<a>><END IF><<b>", "<b>"},
        // Blocks do not nest: the inner END IF ends the outer skip too.
        {"IF SUCCESS><IF FAILED><<a>><END IF><<b>><END IF><<c>", "<b>\r\n<c>"},
        // An END IF with the flag clear does nothing.
        {"END IF><<a>", "<a>"},
    };
    for (const Case& c : cases) {
        scripts().XmlStringBuffer.clear();
        scripts().ScriptSuccessFlag = 0;
        runBody(c.body);
        EXPECT_EQ(collected(), c.collected) << c.body;
    }
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StatementLoopTest, EndIfFollowedByLettersIsNoCommand) {
    runBody("IF FAILED><END IFX><<a>");
    EXPECT_TRUE(ui().shown.empty());  // skipped
    runBody("END IFX");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
}

TEST_F(StatementLoopTest, StatementsBeginningWithAnAngleBracketAreCollectedOrAccepted) {
    runBody("<a>><<b>><<no closing");
    EXPECT_EQ(collected(), "<a>\r\n<b>");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(StatementLoopTest, MatrixLinesAreCollectedWithTheirCodeInsteadOfReported) {
    runBody("START MATRIX 1><YES,MARRIED,A><END MATRIX><START MATRIX 12>< 03*,ADDR1,- ><END MATRIX><NOT A COMMAND");
    EXPECT_EQ(scripts().MatrixList.entries, (std::vector<std::string>{"01YES,MARRIED,A", "1203*,ADDR1,-"}));
    EXPECT_FALSE(scripts().MatrixMode);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt,
              "No such script command as 'NOT A COMMAND'\r\nPlease correct definition for this line.");
}

TEST_F(StatementLoopTest, FailTestEndsTheRunWithAnError) {
    scripts().ScriptInfoOpen = true;
    runBody("FAIL TEST><<never>");
    EXPECT_EQ(collected(), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_NE(scripts().ScriptInfoText.find("<exit script T>"), std::string::npos);
}

TEST_F(StatementLoopTest, SetFormStopTakesTheRestOfTheStatement) {
    runBody("SET FORM STOP = Page 2 ");
    EXPECT_EQ(engine().printing().FormStopLine, "Page 2");
}

TEST_F(StatementLoopTest, TheRecordWriteStatementsAreTakenBeforeTheTable) {
    runBody("WRITE MULTI 3");
    EXPECT_EQ(engine().database().records.CurrentRecord, 7);
    EXPECT_EQ(scripts().CurrentScriptLine, "WRITE RECORD");
    ui().shown.clear();
    runBody("WRITE RECORDX");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt,
              "No such script command as 'WRITE RECORDX'\r\nPlease correct definition for this line.");
}

TEST_F(StatementLoopTest, ResumePositionPointsAfterTheStatementBeingRun) {
    // A run ended by the database-error stop keeps its resume position for the host.
    runBody("<ab>><<cd>");
    EXPECT_EQ(scripts().ScriptResumePosition, 0);
    scripts().DatabaseErrorFlag = true;
    std::string id = "T";
    std::int32_t position = 1;
    scripts().RunScript(id, "", position);
    EXPECT_EQ(scripts().ScriptResumePosition, 7);
}

TEST_F(StatementLoopTest, ADatabaseErrorStopsTheRunAfterTheStatement) {
    writeScripts({{"T", "GOSUB SCRIPT E><<after>"}, {"E", "<in E>"}});
    scripts().ScriptOffset = 2;
    run("T");
    EXPECT_EQ(collected(), "<in E>\r\n<after>");
    // Set by the database layer during a statement: that statement finishes, nothing more.
    scripts().XmlStringBuffer.clear();
    writeScripts({{"T", "<1>><<2>"}});
    std::string id = "T";
    std::int32_t position = 1;
    scripts().DatabaseErrorFlag = true;
    scripts().ScriptOffset = 2;
    scripts().RunScript(id, "", position);
    EXPECT_EQ(collected(), "<1>");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().prompt, "Script cancelled due to errors");
    EXPECT_EQ(scripts().ScriptOffset, 0);
}

TEST_F(StatementLoopTest, AForcedExitLeftFromAnEarlierCallIsClearedOnEntry) {
    writeScripts({{"T", "<1>><<2>"}});
    scripts().ForceExitScript = true;
    run("T");
    EXPECT_EQ(collected(), "<1>\r\n<2>");
}

// A script that never ends is stopped once its run has used up its budget, with a message
// naming the script and the statement, and FAILED set; the caller is answered.
TEST_F(StatementLoopTest, LoopingScriptsStopAtTheRunBudgetWithAScriptError) {
    EXPECT_EQ(ScriptInterpreter::DefaultRunBudget, 10'000'000);
    EXPECT_EQ(scripts().RunBudget, ScriptInterpreter::DefaultRunBudget);
    scripts().RunBudget = 2000;  // the same rule at a size a test can wait for
    for (const std::string body : {":TOP><GOTO LABEL :TOP", "RERUN SCRIPT"}) {
        SCOPED_TRACE(body);
        ui().shown.clear();
        scripts().XmlStringBuffer.clear();
        writeScripts({{"T", body}, {"OUTER", "GOSUB SCRIPT T><<after the loop>"}});
        run("OUTER");
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        const std::string& prompt = ui().shown[0].prompt;
        EXPECT_TRUE(
            prompt.starts_with("Script 'T' did not end within 2000 statements and repeats, and is stopped.\r\n"
                               "Script Line: "))
            << prompt;
        const std::string line = prompt.substr(prompt.find("Script Line: ") + 13);
        EXPECT_NE(body.find(line.substr(0, line.find("\r\n"))), std::string::npos) << line;
        EXPECT_TRUE(prompt.ends_with("\r\nPlease check definition."));
        EXPECT_EQ(scripts().ScriptFailedFlag, 1);
        EXPECT_EQ(scripts().ScriptSuccessFlag, 0);
        EXPECT_EQ(collected(), "");  // the calling script stops too
        // The next run starts with its whole budget.
        writeScripts({{"T", "<runs>"}});
        run("T");
        EXPECT_EQ(collected(), "<runs>");
    }
}

// A script that loops through an error stops once its run has used up its time, with the
// error's box shown once and one "Script Error": not a box for every pass.
TEST_F(StatementLoopTest, LoopingScriptsStopAtTheTimeBoundWithOneBoxOfEachKind) {
    EXPECT_EQ(scripts().RunSecondsLimit, ScriptInterpreter::DefaultRunSeconds);
    scripts().RunSecondsLimit = 0.2;
    struct Case {
        const char* body;
        const char* firstBox;  // the box the pass raises, shown once; "" for none
    } const cases[] = {
        {":TOP><GOTO LABEL :TOP", ""},
        {"RERUN SCRIPT", ""},
        {":TOP><NOSUCH COMMAND><GOTO LABEL :TOP", "No such script command as 'NOSUCH COMMAND'"},
        {"NOSUCH COMMAND><RERUN SCRIPT", "No such script command as 'NOSUCH COMMAND'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ui().shown.clear();
        writeScripts({{"T", c.body}, {"OUTER", "GOSUB SCRIPT T><<after the loop>"}});
        run("OUTER");
        const std::size_t first = *c.firstBox ? 1 : 0;
        ASSERT_EQ(ui().shown.size(), first + 1);
        if (first) {
            EXPECT_TRUE(ui().shown[0].prompt.starts_with(c.firstBox)) << ui().shown[0].prompt;
        }
        EXPECT_EQ(ui().shown[first].title, "Script Error");
        EXPECT_TRUE(ui().shown[first].prompt.starts_with("Script 'T' did not end within 0.2 seconds, and is stopped."))
            << ui().shown[first].prompt;
        EXPECT_EQ(scripts().ScriptFailedFlag, 1);
        EXPECT_EQ(collected(), "");
    }
    // A later run shows its boxes afresh.
    ui().shown.clear();
    writeScripts({{"T", "NOSUCH COMMAND"}});
    run("T");
    EXPECT_EQ(ui().shown.size(), 1u);
}

class CancelTest : public ScriptTest {};

TEST_F(CancelTest, ACancelClickEndsTheRunButNotInsideAGosubCall) {
    writeScripts({{"T", "GOSUB SCRIPT S><<after gosub>"}, {"S", "<s1>><<s2>"}});
    engine().commands().status.ActionCancelVisible = true;
    scripts().ScriptCancelRequested = true;
    scripts().ScriptInfoOpen = true;
    run("T");
    // The called script runs to its end; the caller stops after the GOSUB statement.
    EXPECT_EQ(collected(), "<s1>\r\n<s2>");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "User Cancel");
    EXPECT_EQ(ui().shown[0].prompt, "User Cancelled Script");
    EXPECT_EQ(ui().shown[0].buttons, 0);
    EXPECT_FALSE(scripts().ScriptCancelRequested);
    EXPECT_FALSE(engine().commands().status.ActionCancelVisible);
    EXPECT_GT(ui().eventServings, 0);
    EXPECT_NE(scripts().ScriptInfoText.find("<exit script T>"), std::string::npos);
}

}  // namespace
}  // namespace torvaline::testing
