/*
 * Runs the folder picker and the product path dialog modally and checks what they leave in the
 * session. The Run functions block until the dialog closes, so each test queues its button press
 * first and lets the dialog's own event loop deliver it. OK stores the folder, while Cancel leaves
 * the source path as it was.
 */
#include "ui/session/path_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "app/edition_report.h"
#include "engine/session.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class PathWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        // A failed assertion in SetUp() keeps the test body from running on an incomplete edition.
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
    }
    // Presses a button of the dialog once it is shown.
    static void pressLater(QDialogButtonBox::StandardButton which) {
        // A zero-delay timer fires once an event loop runs, and here that is the loop of the modal
        // dialog. Queued after the Run call, it would come too late.
        QTimer::singleShot(0, [which] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (!dialog || !dialog->isVisible()) continue;
                if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) buttons->button(which)->click();
            }
        });
    }
};

TEST_F(PathWindowsTest, ThePickerFormsOkStoresTheFolderItShows) {
    engine().session().SourcePath = (home() / "data").string() + "/";
    engine().sessions().PathKind = "source";
    DrivePathWindow window(engine());
    pressLater(QDialogButtonBox::Ok);
    RunDrivePathForm(window, nullptr);
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(engine().session().SourcePath, (home() / "data").string() + "/");
    // The answer comes back without the trailing slash that the stored source path keeps.
    EXPECT_EQ(engine().session().PendingAction, (home() / "data").string());
}

TEST_F(PathWindowsTest, CancelInTheProductPathFormPutsTheFoldersBack) {
    const std::string before = engine().session().SourcePath;
    ProductPathWindow window(engine());
    // Changes the model before the form opens, so that Cancel has an edit to undo.
    window.typeDocumentPath("elsewhere\\");
    pressLater(QDialogButtonBox::Cancel);
    RunProductPathForm(window, nullptr);
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(window.saved);
    EXPECT_EQ(engine().session().SourcePath, before);
}

}  // namespace
}  // namespace torvaline
