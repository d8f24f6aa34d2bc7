/*
 * Drives the script trace window and the script report window as real Qt widgets over a test
 * engine and reads back what they show. The first two tests build a window directly, feed it
 * through the engine or through the window's model, and then look at the boxes. The third goes
 * through registration and `QtUi`, so the window is created by name under a main widget and placed
 * by the model. Closing a window has to clear the matching open flag on the engine side.
 */
#include "ui/script_window_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/system/main_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

class ScriptInfoWindowTest : public testing::EngineTest {};

TEST_F(ScriptInfoWindowTest, TheTraceWindowStaysOnTopAtItsWidth) {
    ScriptInfoWindow window(engine(), 1500);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Script Info:"));
    // Design sizes are divided by 15 to give pixels: 6990 / 15 is 466 wide, and 4755 / 15 below is
    // 317 high.
    EXPECT_EQ(window.width(), 6990 / 15);
    EXPECT_FALSE(window.runButton()->isEnabled()) << "Run Script is for testing mode only";
    // The smaller size must not stick: once the events have run, the window is back at 466 by 317.
    window.resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 6990 / 15);
    EXPECT_EQ(window.height(), 4755 / 15);
    // The line goes to the engine and not to the window, so refresh() has to run before the box is
    // read.
    engine().scripts().TraceLine("MYSCRP");
    window.refresh();
    EXPECT_EQ(window.info()->toPlainText(), QStringLiteral("MYSCRP\n"));
    window.clearButton()->click();
    EXPECT_TRUE(window.info()->toPlainText().isEmpty());
    window.close();
    EXPECT_FALSE(engine().scripts().ScriptInfoOpen);
}

TEST_F(ScriptInfoWindowTest, TheReportWindowStaysOnTopAndShowsItsBoxes) {
    ScriptReportWindow window(engine(), nullptr);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Script Report:"));
    // No refresh() follows: the boxes must change from the model call alone.
    window.model().BeforeCall("READ", "CLIENTS", "buffer");
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 8);
    EXPECT_EQ(window.box("action")->text(), QStringLiteral("READ")) << "the boxes follow the model";
    EXPECT_EQ(window.box("ErrMsg")->text(), QStringLiteral("No Error"));
    window.model().AfterCall("0,2,0", "2", "2", "No Error");
    EXPECT_EQ(window.box("Hits")->text(), QStringLiteral("2"));
    window.close();
    EXPECT_FALSE(window.model().ScriptReportShown);
}

TEST_F(ScriptInfoWindowTest, TheEnvironmentShowsTheReportAsAToolWindow) {
    QWidget main;
    QtUi qt(&main);
    RegisterScriptReportWindow(engine());
    engine().commands().MainWindow = {1500, 1500, 12000, 9000};
    engine().commands().ScreenWorkWidth = 15000;
    engine().commands().ScreenWorkHeight = 11000;
    ScriptReportModel& report = ScriptReport(engine());
    // The model computes its place from the main window's rectangle and the work area, so this
    // runs before the window is shown.
    report.Load({1500, 1500, 12000, 9000}, 15000, 11000, ScriptReportModel::DesignWidth,
                ScriptReportModel::DesignHeight);
    qt.showToolWindow("ScripRep", true);
    QApplication::processEvents();
    // The window can be found under `main` because that is the widget `QtUi` was given.
    auto* window = main.findChild<ScriptReportWindow*>(QStringLiteral("ScripRep"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry().x(), static_cast<int>(report.place.left / 15)) << "where the load placed it";
    window->close();
    EXPECT_FALSE(report.ScriptReportShown);
}

}  // namespace
}  // namespace torvaline
