// The desktop program itself: started offscreen on a copy of the sample edition it shows
// its main window, runs the second start-up stage and ends with 0 when closed; --headless
// prints the edition report and the sample interview.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

#include "app/edition_report.h"
#include "app/form1.h"
#include "app/headless_run.h"
#include "app/sample_interview.h"
#include "engine/engine.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "ui/platform/qt_desktop.h"

namespace torvaline {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    std::filesystem::path sampleHome(const std::string& name) {
        const std::filesystem::path home = temp_.path() / name;
        std::filesystem::copy(testing::KbDir() / "zz", home, std::filesystem::copy_options::recursive);
        return home;
    }
    QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LPDEST", "TorvalinePDF");
        env.insert("TORVALINE_STARTUP_REPORT", "1");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((temp_.path() / "run").string()));
        env.insert("TORVALINE_CONFIG", QString::fromStdString((temp_.path() / "config").string()));
        makeRuntimeFolder();
        return env;
    }
    // The program's own runtime folder: Qt takes it only when its owner alone may use it, and
    // otherwise falls back to a folder every program of the user shares, where the lock of
    // another running copy would be found.
    void makeRuntimeFolder() {
        std::filesystem::create_directories(temp_.path() / "run");
        std::filesystem::permissions(temp_.path() / "run", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    testing::TempFolder temp_;
};

TEST_F(ProgramTest, StartsOffscreenRunsTheSecondStageAndEndsWithZeroWhenClosed) {
    const std::filesystem::path home = sampleHome("home");
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(TORVALINE_PROGRAM, {"--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForStarted(30000));
    QByteArray output;
    while (!output.contains("second stage run") && program.state() == QProcess::Running &&
           program.waitForReadyRead(60000))
        output += program.readAllStandardOutput();
    EXPECT_TRUE(output.contains("main window shown")) << output.toStdString();
    ASSERT_TRUE(output.contains("second stage run")) << output.toStdString()
                                                      << program.readAllStandardError().toStdString();
    program.terminate();  // the main window closes as on a session end
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

TEST_F(ProgramTest, HeadlessPrintsTheSampleAndWritesTheDraftedWillAsPdf) {
    const std::filesystem::path home = sampleHome("home");
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(TORVALINE_PROGRAM, {"--headless", "--home", QString::fromStdString(home.string())});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const std::string printed = program.readAllStandardOutput().toStdString();

    EngineOptions options;
    options.home = sampleHome("expected");
    options.configFolder = temp_.path() / "config-expected";
    Engine engine(options);
    const HeadlessRunReport run = RunHeadlessSample(engine, "");
    ASSERT_TRUE(run.ok);
    ASSERT_GE(printed.size(), run.text.size());
    EXPECT_EQ(printed.substr(0, run.text.size()), run.text);
    EXPECT_NE(printed.find("The will laid out and printed on the PDF writer: "), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::exists(home / "files" / "Sample Will.pdf"));
    EXPECT_NE(printed.find("Edition zz: Torvaline Sample Practice"), std::string::npos);
}

TEST_F(ProgramTest, TheMainWindowTakesTheStartUpLayout) {
    EngineOptions options;
    options.home = sampleHome("home");
    options.configFolder = temp_.path() / "config";
    Engine engine(options);
    HeadlessDesktop desktop;
    desktop.area = {0, 0, 1200, 900};
    ManualTimers timers;
    Form1 form(engine, desktop, timers);
    MainWindow window(form);
    form.onShow = [&] { window.showFromModel(); };
    ASSERT_TRUE(form.Load(""));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Torvaline");
    EXPECT_EQ(window.width(), 1200);
    EXPECT_NE(window.area(), nullptr);
    timers.fireAll();
    EXPECT_TRUE(form.timer2Ran);
    EXPECT_FALSE(engine.endRequested());
    window.close();
}

TEST_F(ProgramTest, TheDefaultDestinationComesFromCups) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    QtDesktop desktop;
    const std::vector<std::string> printers = desktop.installedPrinters();
    EXPECT_NE(std::find(printers.begin(), printers.end(), "TorvalinePDF"), printers.end());
    EXPECT_FALSE(desktop.defaultPrinter().empty());
}

TEST_F(ProgramTest, OneCopyPerExecutableAndEdition) {
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((temp_.path() / "run").string()));
    makeRuntimeFolder();
    QtDesktop first;
    QtDesktop second;
    EXPECT_TRUE(first.takeSingleCopyLock("torvaline-zz"));
    // The lock is held by this live process: another copy is refused, another edition is not.
    EXPECT_FALSE(second.takeSingleCopyLock("torvaline-zz"));
    EXPECT_TRUE(second.takeSingleCopyLock("torvaline-a3"));
}

}  // namespace
}  // namespace torvaline
