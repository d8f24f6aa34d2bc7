// The trace window's and the report window's models: Run Script, Clear, the fixed width and
// least height, and the report's boxes.
#include "script/control/script_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "database/libraries/atl_library.h"
#include "database/libraries/record_libraries.h"
#include "engine/session.h"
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

TEST_F(ScriptWindowsModelTest, TheDllEnvironmentShowsTheReportWithTheTestingMarkerOnly) {
    struct Case {
        bool testing;
        const char* edition;
        const char* statement;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{false, "zz", "SET ENVIRONMENT DLL", false},
                                           {true, "a5", "SET ENVIRONMENT DLL", false},
                                           {true, "zz", "SET ENVIRONMENT ODBC", false},
                                           {true, "zz", "SET ENVIRONMENT dll", true}}) {
        ScriptReport(engine()).Unload();
        ui().toolWindows.clear();
        if (c.testing)
            std::ofstream(home() / "testing") << "";
        else
            std::filesystem::remove(home() / "testing");
        engine().session().CompanyCode = c.edition;
        run(c.statement);
        EXPECT_EQ(ScriptReport(engine()).ScriptReportShown, c.shown) << c.edition << " " << c.statement;
        EXPECT_EQ(ui().toolWindows.count("ScripRep") == 1, c.shown) << c.edition << " " << c.statement;
    }
    ui().toolWindows.clear();
    run("SET ENVIRONMENT DLL");
    EXPECT_TRUE(ui().toolWindows.empty()) << "a report shown already is not shown again";
}

// The record library of edition b1 through the test library: a search of CLIENTS by will
// number, answered with two records.
TEST_F(ScriptWindowsModelTest, TheReportShowsEachExchangeOfTheRecordLibrary) {
    engine().session().CompanyCode = "b1";
    std::filesystem::copy_file(TORVALINE_ATL_DOUBLE, home() / AtlLibraryName,
                               std::filesystem::copy_options::overwrite_existing);
    RecordArray& r = engine().database().records;
    const char* names[] = {"WillNumber", "Surname"};
    const char* types[] = {"LONG", "5"};
    const char* starts[] = {"1", "9"};
    for (int k = 0; k < 2; ++k) {
        (void)r.actionData.set(k + 1, TableAt, "CLIENTS");
        (void)r.actionData.set(k + 1, FieldNameAt, names[k]);
        (void)r.actionData.set(k + 1, FieldTypeAt, types[k]);
        (void)r.actionData.set(k + 1, StartPositionColumn, starts[k]);
    }
    r.TableCount = 2;
    r.CurrentTable = "CLIENTS";
    r.SearchCount = 1;
    r.searchdata[1][FieldNameAt] = "WillNumber";
    r.searchdata[1][SearchValueAt] = "123";
    engine().database().settings.Environment = DatabaseEnvironment::Dll;
    ScriptReportModel& report = ScriptReport(engine());
    int changes = 0;
    report.changed = [&] { ++changes; };
    setenv("TORVALINE_ATL_REPLY", "0,2,0,x,x,x,000123,Smith,000124,Jones\xA7", 1);
    DllReadRecord(engine().database(), "search");
    EXPECT_EQ(changes, 0) << "nothing is reported while the window is closed";
    ShowScriptReport(engine());
    DllReadRecord(engine().database(), "search");
    EXPECT_EQ(changes, 1) << "a call that succeeds is shown before it only";
    EXPECT_EQ(report.action, "SEAR");
    EXPECT_EQ(report.table, "CLIENTS");
    EXPECT_EQ(report.BufOut, "0,0,0,0,SEAR,CLIENTS,1,3,123,9,0, ,");
    EXPECT_EQ(report.BufIn, "");
    EXPECT_EQ(report.Records + "|" + report.Hits + "|" + report.RetCode + "|" + report.ErrMsg, "0|0|0|No Error");
    setenv("TORVALINE_ATL_REPLY", "3,1,RECORD LOCKED,0,0,0\xA7", 1);
    DllWriteRecord(engine().database());
    EXPECT_EQ(changes, 3) << "a failed call is shown before and after it";
    EXPECT_EQ(report.action, "WRIT");
    EXPECT_EQ(report.BufIn, "3,1,RECORD LOCKED,0,0,0");
    EXPECT_EQ(report.ErrMsg, "record locked");
    report.changed = nullptr;
}

}  // namespace
}  // namespace torvaline::testing
