// The case system's side of the exchange, played by a launcher of our own against the main
// window of edition e6 run headless: the launcher writes KESP.PAR, starts (or restores) the
// program, waits for the signal file that stands for its wait window, and reads KESP.FIN.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window_fixture.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "foundation/kb/kb_tables.h"
#include "store/files/interview_file.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class TestCaseLauncher {
public:
    explicit TestCaseLauncher(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    void writeParameters(const std::string& data) {
        std::filesystem::remove(signalFile());
        std::ofstream(folder_ / "KESP.PAR", std::ios::binary) << "[Data]\r\n" << data;
    }
    // The program has finished with the document when its signal file is there.
    bool signalled() const { return std::filesystem::exists(signalFile()); }
    bool parametersWaiting() const { return std::filesystem::exists(folder_ / "KESP.PAR"); }
    std::string passbacks() const {
        std::ifstream in(folder_ / "KESP.FIN", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path signalFile() const { return folder_ / (std::string(WaitSignalTitle) + ".signal"); }
    std::filesystem::path folder_;
};

class CaseLauncherRoundTrip : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        UseProduct(engine(), "e6", "wq");
        BuildKbDataFile(home() / "data", "e6DATA.wqB", {{"e6Action.scr", "SCRIPT GTPRIM\n    POP STORE GTPRIMD,Y\n"}});
        engine().kbTables().InitProductTables();
        engine().session().SourcePath = "files\\";
        form().values.CaseSystemLink = 1;
        kesp = std::make_unique<TestCaseLauncher>(home() / "KESP");
        for (const char* name : {"smith.wq1", "jones.wq1"}) {
            std::string path = "files\\" + std::string(name);
            EXPECT_TRUE(SaveInterviewFile(engine(), path));
        }
    }
    // What start-up does in this edition, and what KESP's restore of the window does.
    void start() { ReadCaseLaunchParameters(engine()); }
    void restore() {
        form().minimised = false;
        form().Resize();
    }
    void closeWindow() {
        ui().queueReply(7);  // No to saving the changes, should it be asked
        int cancel = 0;
        form().QueryUnload(cancel, 0);
        EXPECT_EQ(cancel, 1) << "the window is minimised, not closed";
    }

    std::unique_ptr<TestCaseLauncher> kesp;
};

TEST_F(CaseLauncherRoundTrip, StartCloseRestoreWithANewDocumentAndEnd) {
    kesp->writeParameters("DocName=C:\\files\\smith.wq1\r\nUserID=kay\r\nClientRef=R1\r\n");
    start();
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_EQ(session().UserId, "KAY");
    EXPECT_FALSE(kesp->signalled());

    closeWindow();
    ASSERT_TRUE(kesp->signalled());
    EXPECT_EQ(kesp->passbacks(), "Minimised\r\n");
    EXPECT_FALSE(kesp->parametersWaiting()) << "the passback takes the parameter file away";
    EXPECT_TRUE(form().minimised);
    EXPECT_EQ(session().PendingAction, "Minimised");

    restore();  // restored before KESP has written a new file: nothing is read
    EXPECT_EQ(session().PendingAction, "Minimised");

    kesp->writeParameters("DocName=C:\\files\\jones.wq1\r\nUserID=lee\r\nClientRef=R2\r\n");
    restore();
    EXPECT_EQ(session().CurrentFileName, "jones.wq1");
    EXPECT_EQ(session().UserId, "LEE");
    EXPECT_FALSE(kesp->signalled());

    kesp->writeParameters("CloseReq=CLOSE\r\n");
    form().minimised = true;
    session().PendingAction = "Minimised";
    restore();
    EXPECT_TRUE(kesp->signalled());
    EXPECT_EQ(kesp->passbacks(), "Minimised\r\nUnloaded\r\n");
    EXPECT_TRUE(engine().endRequested());
}

}  // namespace
}  // namespace torvaline::testing
