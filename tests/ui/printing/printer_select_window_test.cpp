// The printer set-up form offscreen: it lists the model's printers, shows the chosen one's
// details and answers OK, Cancel or its close box through the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "engine/session.h"
#include "printing/run/classic_print.h"
#include "support/engine_fixture.h"
#include "ui/printing/print_window.h"

namespace torvaline {
namespace {

class PrinterSelectFormTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // Runs the form; `act` works it once it is up.
    void run(PrinterSelect& model, const std::function<void(QDialog&)>& act) {
        // The timer is queued first because RunPrinterSelectForm does not return until the form
        // closes; the zero timer then fires inside the form's own event loop. For the same reason
        // `act` must end by closing the dialog, or the test would hang.
        QTimer::singleShot(0, [&act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        RunPrinterSelectForm(model, nullptr);
    }
    // Matches the whole caption, including any & that marks a shortcut key, and gives null when no
    // button has it.
    static QPushButton* button(QDialog& dialog, const QString& text) {
        for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
            if (candidate->text() == text) return candidate;
        return nullptr;
    }
};

TEST_F(PrinterSelectFormTest, ChoosingAPrinterShowsItsDetailsAndOkKeepsIt) {
    PrinterSelect model(engine());
    model.PrinterName = {"Office", "Tray"};
    model.Selected = 0;
    QString port;
    run(model, [&](QDialog& dialog) {
        dialog.findChild<QListWidget*>("PrinterName")->setCurrentRow(1);
        // Copied out while the dialog is still up, since its widgets cannot be counted on once run
        // returns.
        port = dialog.findChild<QLabel*>("PrinterPort")->text();
        button(dialog, "OK")->click();
    });
    EXPECT_EQ(port.toStdString(), "cups:Tray");
    // Row 1 of the list is "Tray", so the port label reads cups:Tray and the model moves from 0 to
    // 1.
    EXPECT_EQ(model.Selected, 1);
    EXPECT_EQ(engine().session().PendingAction, "Changed");
}

TEST_F(PrinterSelectFormTest, TheCloseBoxAnswersAsCancel) {
    PrinterSelect model(engine());
    model.PrinterName = {"Office"};
    // Starts from the answer OK would leave, so that "Cancel" can only have come from closing the
    // form.
    engine().session().PendingAction = "Changed";
    // QDialog turns a click on the close box into reject(), so calling it takes the same path.
    run(model, [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

#ifndef NDEBUG
TEST_F(PrinterSelectFormTest, CtrlAndALetterReachTheDeveloperSwitches) {
    PrinterSelect model(engine());
    model.PrinterName = {"Office"};
    run(model, [](QDialog& dialog) {
        // The key goes straight to the dialog with Ctrl held, so the test does not depend on which
        // widget has the keyboard focus.
        QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(&dialog, &ctrlS);
        dialog.reject();
    });
    // The message box raised by the switch is recorded by the fixture's UI and not shown, so its
    // prompt can be read after the form has closed.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "SQL is ON");
}
#endif

}  // namespace
}  // namespace torvaline
