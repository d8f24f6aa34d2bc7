/*
 * Checks the PDF export window against a model whose export database holds nine file rows. Mouse
 * clicks are sent to the grid's viewport, and the tests compare the grid's selection with the
 * range and tracking data kept in the model. Rows are numbered from 1 in the model and in the
 * helpers here, but from 0 in Qt's indexes. The model belongs to the fixture and must be refreshed
 * after the rows are inserted and before a window is built over it.
 */
#include "ui/exchange/export_pdf_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "database/database_access.h"
#include "engine/engine.h"
#include "exchange/export/export_window.h"
#include "platform/data/database.h"
#include "support/engine_fixture.h"
#include "support/export_database.h"

namespace torvaline {
namespace {

class ExportPdfWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::UseExportFolders(engine(), home());
        model_ = std::make_unique<Export2PDF>(engine());
        model_->RefreshData();
        DbError error;
        auto database = OpenSqliteDatabase(home() / "db/zzexport.mdb", false, DbTimeouts{}, error);
        DbResult ignored;
        // The rows F1 to F9 go straight into the database, so the model knows nothing of them
        // until the RefreshData after the loop. They share one stored path.
        for (int n = 1; n <= 9; ++n)
            ASSERT_FALSE(
                database->run("INSERT INTO files (filename, filetype, filepath, fileclient) VALUES (?, 'wq1', "
                              "'data\\F.wq1', 'Client')",
                              {DbValue::Text("F" + std::to_string(n))}, ignored));
        model_->RefreshData();
        model_->GridVisible = model_->MigrateVisible = true;
    }
    // A click on the grid's row (1 the first), with Ctrl held or not.
    void clickRow(QTableView* grid, int row, bool ctrl) {
        // Column 0 is hidden, so the point is taken in column 1, a few pixels inside the cell. Row
        // 7, for example, is found at rowViewportPosition(6).
        const QPoint at(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(row - 1) + 3);
        const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QWidget* viewport = grid->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          keys);
        // On a release Qt names the left button as the one that changed but reports no button as
        // still held, hence NoButton here.
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            keys);
        QApplication::sendEvent(viewport, &press);
        QApplication::sendEvent(viewport, &release);
    }
    std::vector<int> selectedRows(QTableView* grid) {
        std::vector<int> rows;
        // Qt promises no order for the selected rows, so they are sorted before being compared;
        // indexes 2 to 6 come out as 3 to 7.
        for (const QModelIndex& index : grid->selectionModel()->selectedRows()) rows.push_back(index.row() + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::unique_ptr<Export2PDF> model_;
};

TEST_F(ExportPdfWindowTest, TheGridShowsTheRowsAndACtrlClickSelectsTheRange) {
    ExportPdfWindow window(*model_, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Export to PDF");
    auto* grid = window.findChild<QTableView*>("DataGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 9);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(9));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Original File Path");
    EXPECT_EQ(window.findChild<QLineEdit*>("RecordsFound")->text(), "9");
    clickRow(grid, 7, false);
    // The Ctrl-click on row 3 closes the range begun at row 7, so rows 3 to 7 are selected
    // although the second click lies above the first. The current index stays on row 7, which Qt
    // numbers 6.
    clickRow(grid, 3, true);
    EXPECT_EQ(selectedRows(grid), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(grid->selectionModel()->currentIndex().row(), 6);
    // A plain click starts a new range: RangeStart becomes 2, and a RangeEnd of 0 means that no
    // second end has been chosen.
    clickRow(grid, 2, false);
    EXPECT_EQ(selectedRows(grid), (std::vector<int>{2}));
    EXPECT_EQ(model_->RangeStart, 2);
    EXPECT_EQ(model_->RangeEnd, 0);
}

// Opening a folder of the folder list, and going back up, counts that folder's interview
// files; the grid keeps its rows.
TEST_F(ExportPdfWindowTest, TheFolderListOpensAFolderAndCountsItsInterviewFiles) {
    // The two files differ in type, wq1 and wq2, and both must be in the count of 2 shown further
    // down.
    writeFile("data/older/a.wq1", "");
    writeFile("data/older/b.wq2", "");
    model_->FolderListPath = "data\\";
    ExportPdfWindow window(*model_, nullptr);
    window.show();
    QListWidget* folders = window.folderList();
    ASSERT_NE(folders, nullptr);
    const QList<QListWidgetItem*> older = folders->findItems("older", Qt::MatchExactly);
    ASSERT_EQ(older.size(), 1);
    // Emitting the signal stands in for a double-click. Activating "older" under "data\" gives
    // "data\older\", and activating ".." takes that last part off again.
    emit folders->itemActivated(older.front());
    EXPECT_EQ(model_->FolderListPath, "data\\older\\");
    EXPECT_EQ(window.findChild<QLineEdit*>("RecordsFound")->text(), "2");
    EXPECT_EQ(window.findChild<QTableView*>("DataGrid1")->model()->rowCount(), 9);
    emit folders->itemActivated(folders->findItems("..", Qt::MatchExactly).front());
    EXPECT_EQ(model_->FolderListPath, "data\\");
    EXPECT_TRUE(window.driveList()->currentText().startsWith("c:"));
}

TEST_F(ExportPdfWindowTest, MigrateExportsTheChosenRowAndClosingLeavesExportUtilityMode) {
    // Starts as true so that the final check can pass only if the model has called the hook with
    // false.
    bool utilityMode = true;
    model_->setExportUtilityMode = [&](bool on) { utilityMode = on; };
    ExportPdfWindow window(*model_, nullptr);
    window.show();
    auto* grid = window.findChild<QTableView*>("DataGrid1");
    clickRow(grid, 4, false);
    window.findChild<QPushButton*>("ExportButton")->click();
    // The chosen row 4 gets the error, while the untouched row 3 stays empty, which shows that the
    // export kept to the selection.
    EXPECT_EQ(model_->tracking.value(4, TrackPdfError), "File not found");
    EXPECT_EQ(model_->tracking.value(3, TrackPdfError), "");
    window.close();
    EXPECT_FALSE(utilityMode);
}

}  // namespace
}  // namespace torvaline
