/*
 * Runs the file explorer window over the engine's own model, with two records placed straight into
 * the database's record array. The session's PendingAction chooses the mode, "Open" or "Tracker",
 * and is also where the window leaves its outcome. A change of mode needs the model's Load again,
 * followed by LoadRecordList and display_files where rows are wanted, before a window is built.
 * Clicks and keys then go to the widgets, and the tests compare the widgets with the model's rows
 * and controls.
 */
#include "ui/explorer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "database/database_access.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/system/main_commands.h"
#include "platform/printing/recording_canvas.h"

namespace torvaline {
namespace {

class ExplorerWindowTest : public testing::ProductIniTest {
protected:
    void SetUp() override {
        ProductIniTest::SetUp();
        // Each column setting begins with its caption and field. Column 3 has an empty caption,
        // and the first test relies on that to see its heading hidden.
        useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", ""}},
                    "[File Explorer]\nColumn1wq=Client|filename|XXXXXXXXXXXX|Y|12\nColumn2wq=Kind|filetype|XXXX|N\n"
                    "Column3wq=|date|X|N\nColumn6wq=|path|X\n");
        engine().session().ProductCode = "wq";
        engine().session().PendingAction = "Open";
        writeFile("files/SMITH.wq1", "x");
        // Fills the array as a query would have done: the first index is the field, counted from
        // 1, and the second is either the cell with the field's name or a record, starting at
        // FirstRecordColumn.
        RecordArray& r = engine().database().records;
        (void)r.actionData.set(1, FieldNameAt, "files.filename");
        (void)r.actionData.set(2, FieldNameAt, "files.filetype");
        (void)r.actionData.set(3, FieldNameAt, "files.path");
        const char* names[] = {"SMITH", "JONES"};
        for (int k = 0; k < 2; ++k) {
            (void)r.actionData.set(1, FirstRecordColumn + k, names[k]);
            (void)r.actionData.set(2, FirstRecordColumn + k, "wq1");
            (void)r.actionData.set(3, FirstRecordColumn + k, std::string("C:\\files\\") + names[k] + ".wq1");
        }
        // Must agree with the number of records written by the loop above.
        r.ListRowCount = 2;
        FileExplorer& model = engine().explorer();
        // The mode was set in PendingAction before this, and the records must be in place before
        // LoadRecordList takes them up and display_files lays out the rows.
        model.Load();
        model.LoadRecordList();
        model.display_files();
    }
    // The position is in the widget's own coordinates, and both events are handled before the
    // function returns.
    void click(QWidget* widget, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
};

TEST_F(ExplorerWindowTest, ShowsTheModelAndOpensTheClickedRow) {
    FileExplorer& model = engine().explorer();
    ExplorerWindow window(model, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "File Explorer");
    EXPECT_EQ(window.heading(0)->text(), "Client ");
    EXPECT_TRUE(window.heading(1)->isVisible());
    EXPECT_FALSE(window.heading(2)->isVisible()) << "an empty caption hides the column";
    EXPECT_EQ(window.searchBox(0)->maxLength(), 12);
    EXPECT_EQ(window.infoPanel()->text(), " Records: 1 to 2 ( of 2)");
    EXPECT_FALSE(window.openButton()->isEnabled());
    EXPECT_FALSE(window.statusMenu()->menuAction()->isVisible());

    // The rows are as the model sorted them: SMITH's row is looked up.
    const int smith = model.Rows.cells[0][0] == " SMITH" ? 0 : 1;
    // Rows are 13 pixels high, so row 0 is clicked at 5 and row 1 at 18, both inside their row.
    click(window.list(), QPoint(10, smith * 13 + 5));
    EXPECT_EQ(model.selectedCount(), 1);
    EXPECT_TRUE(window.openButton()->isEnabled());
    window.openButton()->click();
    EXPECT_FALSE(window.isVisible()) << "Open closes the window";
    EXPECT_EQ(engine().session().CurrentFileName, "SMITH.wq1");
    // Opening a file clears the pending action, unlike the close box, which leaves "Exit".
    EXPECT_EQ(engine().session().PendingAction, "");
}

TEST_F(ExplorerWindowTest, TheCloseBoxLeavesExit) {
    ExplorerWindow window(engine().explorer(), nullptr);
    window.show();
    // Calling reject stands in for the user closing the window by its close box.
    window.reject();
    EXPECT_EQ(engine().session().PendingAction, "Exit");
}

TEST_F(ExplorerWindowTest, TheTrackerFrameShowsTheRowAndWaitsForTheReferToUser) {
    FileExplorer& model = engine().explorer();
    engine().session().PendingAction = "Tracker";
    // SetUp loaded the model in the "Open" mode, so it is loaded again now that the mode is
    // "Tracker".
    model.Load();
    model.LoadRecordList();
    model.display_files();
    ExplorerWindow window(model, nullptr);
    window.show();
    EXPECT_TRUE(window.trackerFrame()->isVisible());
    EXPECT_FALSE(window.ownerFrame()->isVisible());
    click(window.list(), QPoint(10, 5));
    auto* detail = static_cast<QLineEdit*>(window.part("Detail0"));
    // The expected text comes from the model's first row, so the test doesn't depend on which name
    // is sorted to the top. Cells are indexed by column, then row.
    EXPECT_EQ(detail->text().toStdString(), model.Rows.cells[0][0]);
    QWidget* submit = window.part("SubmitButton");
    EXPECT_FALSE(submit->isEnabled());
    QWidget* referTo = window.part("ReferTo");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    // The key goes to the ReferTo part itself. Its text must reach the model, and that is what
    // enables the submit button.
    QApplication::sendEvent(referTo, &key);
    EXPECT_EQ(model.control("ReferTo").text, "b");
    EXPECT_TRUE(submit->isEnabled());
}

// The window sees the arrow keys before the control with the focus: they move the focus
// frame, in the Tracker mode the selection with it; any key restarts the idle clock.
TEST_F(ExplorerWindowTest, TheArrowKeysMoveTheFrameAndInTheTrackerModeTheSelection) {
    FileExplorer& model = engine().explorer();
    // Both modes follow the same steps, with the model reloaded and a new window for each. The
    // trace names the mode in any failure message.
    for (const char* mode : {"Open", "Tracker"}) {
        SCOPED_TRACE(mode);
        engine().session().PendingAction = mode;
        model.Load();
        model.LoadRecordList();
        model.display_files();
        ExplorerWindow window(model, nullptr);
        window.show();
        click(window.list(), QPoint(10, 5));
        ASSERT_EQ(model.SelectedRow, 0);
        // Set running by hand so that the check after the key press can see the key change it.
        engine().commands().IdleClockRunning = true;
        QTest::keyClick(window.searchBox(0), Qt::Key_Down);
        EXPECT_FALSE(engine().commands().IdleClockRunning);
        // The frame's place is in twips, at 15 to the pixel: one row of 13 pixels is 195. The Up
        // key brings it back to 0.
        EXPECT_EQ(model.control("flistlab").top, 195);
        EXPECT_EQ(window.searchBox(0)->text(), "") << "the key went no further";
        if (std::string(mode) == "Tracker") {
            EXPECT_EQ(model.SelectedRow, 1);
            // In this mode the detail box has to follow the selection, so it now shows the second
            // row.
            EXPECT_EQ(static_cast<QLineEdit*>(window.part("Detail0"))->text().toStdString(), model.Rows.cells[0][1]);
        } else {
            EXPECT_EQ(model.selectedCount(), 1);
            EXPECT_EQ(model.SelectedRow, 0) << "the selection stays where it was clicked";
        }
        QTest::keyClick(window.searchBox(0), Qt::Key_Up);
        EXPECT_EQ(model.control("flistlab").top, 0);
    }
}

TEST_F(ExplorerWindowTest, TheFormTakesTheModelsTwipPlaces) {
    FileExplorer& model = engine().explorer();
    engine().session().PendingAction = "Tracker";
    model.Load();
    ExplorerWindow window(model, nullptr);
    window.show();
    // Turns a control's place from twips into pixels, 15 twips to each, rounded to the nearest:
    // 195 gives 13, and 100 gives 7. Left, top, width and height are rounded separately, so the
    // window must round them the same way to match exactly.
    const auto pixels = [&](const std::string& name) {
        const ExplorerControl& c = model.control(name);
        const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
        return QRect(px(c.left), px(c.top), px(c.width), px(c.height));
    };
    // Qt's geometry is relative to the parent widget, so a control inside a frame is compared by
    // its place within that frame.
    EXPECT_EQ(window.finderFrame()->geometry(), pixels("FinderFrame"));
    EXPECT_EQ(window.trackerFrame()->geometry(), pixels("TrackerFrame"));
    EXPECT_EQ(window.openButton()->geometry(), pixels("OpenButton"));
    EXPECT_EQ(window.searchBox(0)->geometry(), pixels("search0"));
    EXPECT_EQ(window.part("SubmitButton")->geometry(), pixels("SubmitButton"));
    EXPECT_EQ(window.part("Comments")->geometry(), pixels("Comments"));
    EXPECT_EQ(window.list()->geometry(), pixels("Picture1"));
}

}  // namespace
}  // namespace torvaline
