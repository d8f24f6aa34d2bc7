// The trace window's and the report window's models: Run Script, Clear, the fixed width and
// least height, and the report's boxes.
#include "script/control/script_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "script/command_test_support.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class ScriptWindowsModelTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
    }
};

TEST_F(ScriptWindowsModelTest, RunScriptOfAnUnknownIdShowsOnlyScriptCompleted) {
    ScriptInfoModel trace(engine());
    trace.Load(1200);
    trace.RunScriptClicked("NOSUCH");
    EXPECT_TRUE(ui().shown.empty()) << "outside testing mode no script runs";
    engine().session().TestingMode = true;
    trace.RunScriptClicked("NOSUCH");
    ASSERT_EQ(ui().shown.size(), 1u) << boxes();
    EXPECT_EQ(ui().shown[0].prompt, "Script completed");
}

TEST_F(ScriptWindowsModelTest, TheTraceWindowKeepsItsWidthAndLeastHeight) {
    ScriptInfoModel trace(engine());
    trace.Load(1200);
    EXPECT_EQ(trace.place.left, 1000);
    EXPECT_EQ(trace.place.top, 4200);
    EXPECT_TRUE(trace.stayOnTop);
    EXPECT_TRUE(scripts().ScriptInfoOpen);
    struct Case {
        int width, height, keptHeight;
    };
    for (const Case& c : {Case{3000, 6000, 6000}, Case{9000, 3000, 4755}, Case{6990, 4755, 4755}}) {
        trace.Resize(c.width, c.height, false);
        EXPECT_EQ(trace.place.width, 6990);
        EXPECT_EQ(trace.place.height, c.keptHeight);
        EXPECT_EQ(trace.traceHeight, c.keptHeight - ScriptInfoModel::TraceTop - ScriptInfoModel::TraceMargin);
    }
    trace.Resize(100, 100, true);
    EXPECT_EQ(trace.place.height, 4755) << "a minimised window keeps its size";
    trace.Unload();
    EXPECT_FALSE(scripts().ScriptInfoOpen);
    EXPECT_FALSE(trace.stayOnTop);
}

TEST_F(ScriptWindowsModelTest, ClearEmptiesTheTraceAndItsScratchFile) {
    ScriptInfoModel trace(engine());
    trace.Load(0);
    scripts().TraceLine("NOSUCH");
    EXPECT_EQ(trace.Trace(), "NOSUCH\r\n");
    writeFile("scriptinfo.log", "x");
    writeFile("Script Info.Log", "kept");
    trace.ClearClicked();
    EXPECT_EQ(trace.Trace(), "");
    EXPECT_FALSE(std::filesystem::exists(home() / "scriptinfo.log"));
    EXPECT_TRUE(std::filesystem::exists(home() / "Script Info.Log"));
}

TEST_F(ScriptWindowsModelTest, TheReportFillsItsBoxesOnlyWhileShown) {
    ScriptReportModel report(engine());
    report.BeforeCall("READ", "CLIENTS", "out");
    EXPECT_EQ(report.action, "");
    report.Load({0, 0, 12000, 9000}, 15000, 11000, 6000, 4000);
    EXPECT_EQ(report.place.left, 3000);
    EXPECT_EQ(report.place.top, 2500);
    report.BeforeCall("READ", "CLIENTS", "out");
    EXPECT_EQ(report.ErrMsg, "No Error");
    EXPECT_EQ(report.RetCode, "0");
    report.AfterCall("in", "3", "7", "none");
    EXPECT_EQ(report.BufIn + report.Records + report.Hits + report.ErrMsg, "in37none");
    report.Load({10000, 8000, 6000, 4000}, 15000, 11000, 6000, 4000);
    EXPECT_EQ(report.place.left + report.place.width, 15000 - 300) << "kept inside the screen";
    report.Unload();
    EXPECT_FALSE(report.ScriptReportShown);
}

}  // namespace
}  // namespace torvaline::testing
