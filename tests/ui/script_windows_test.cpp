/*
 * Exercises the script trace and report windows directly, without the platform layer. Each test
 * changes state held outside the widgets, calls refresh() to bring it into the boxes, and then
 * reads the boxes. Closing a window must clear its open flag, which outlives the visible window.
 */
#include "ui/script_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class ScriptInfoWindowTest : public testing::EngineTest {};

TEST_F(ScriptInfoWindowTest, TheTraceWindowStaysOnTopAtItsWidth) {
    ScriptInfoWindow window(engine(), 1500);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Script Info:"));
    EXPECT_EQ(window.width(), 6990 / 15);
    EXPECT_FALSE(window.runButton()->isEnabled()) << "Run Script is for testing mode only";
    // The window enforces its own size, so the request for 200 by 100 ends as 466 by 317 after the
    // events are processed.
    window.resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 6990 / 15);
    EXPECT_EQ(window.height(), 4755 / 15);
    engine().scripts().TraceLine("MYSCRP");
    window.refresh();
    EXPECT_EQ(window.info()->toPlainText(), QStringLiteral("MYSCRP\n"));
    // Clearing needs no refresh(): the click empties the box at once.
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
    window.model().BeforeCall("READ", "CLIENTS", "buffer");
    // Copies the model's values into the boxes; the checks below read the boxes, not the model.
    window.refresh();
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 8);
    // Boxes are picked by their order among the window's children, so index 0 is the action and
    // index 5 the error text. Adding or reordering boxes changes these indexes.
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("READ"));
    EXPECT_EQ(boxes[5]->text(), QStringLiteral("No Error"));
    window.close();
    EXPECT_FALSE(window.model().ScriptReportShown);
}

}  // namespace
}  // namespace torvaline
