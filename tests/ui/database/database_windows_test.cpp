/*
 * Drives the SQL debugger, the record viewer and the busy notice over the engine's own database
 * state. The fixture fills that state, and a test may change it before it builds a window, since
 * the windows take their first contents from it. The tests then act through the widgets and read
 * the outcome from the model or from other widgets. Where a test makes both model and form, the
 * model is declared first so that it outlives the form that refers to it.
 */
#include "ui/database/database_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "script/control/script_windows.h"
#include "support/engine_fixture.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

// The record array holds one field, Surname, with Adams as record 1 and Brown as record 2, and one
// search field, WillNumber, with the value 7.
class DatabaseWindowFormsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        db().action.SqlText = "SELECT Surname FROM Clients WHERE WillNumber = ?";
        RecordArray& r = db().records;
        (void)r.actionData.set(1, FieldNameAt, "Surname");
        (void)r.actionData.set(1, FirstRecordColumn, "Adams");
        (void)r.actionData.set(1, FirstRecordColumn + 1, "Brown");
        // The viewer's upper bar takes its maximum from this count, so it has to match the records
        // filled in above.
        r.ListRowCount = 2;
        r.searchdata[1][FieldNameAt] = "WillNumber";
        r.searchdata[1][SearchValueAt] = "7";
    }
    // Returns a reference, so what a test changes here is what the models read.
    DatabaseAccess& db() { return engine().database(); }
};

TEST_F(DatabaseWindowFormsTest, TheDebuggerFormTakesATypedStatementAndContinues) {
    SqlDebuggerWindow model(db());
    SqlDebuggerForm form(model);
    EXPECT_EQ(form.windowTitle(), "SQL Debugger");
    EXPECT_EQ(form.text1()->toPlainText().toStdString(), db().action.SqlText);
    EXPECT_FALSE(model.Changed) << "showing the statement changes nothing";
    // The form is never shown in this test, so isVisible() would be false for all its parts.
    // isHidden() tells which ones were hidden on purpose.
    EXPECT_TRUE(form.frame()->isHidden()) << "the back-office frame is edition a9's";
    EXPECT_TRUE(form.stopButton()->isHidden()) << "Stop is for testing";
    EXPECT_TRUE(form.continueButton()->isDefault());
    // setPlainText raises the same change signal as typing, and the model has the new text before
    // any button is pressed.
    form.text1()->setPlainText("SELECT 2");
    EXPECT_TRUE(model.Changed);
    EXPECT_EQ(model.Text1, "SELECT 2");
    form.continueButton()->click();
    EXPECT_TRUE(model.Closed);
}

TEST_F(DatabaseWindowFormsTest, TheDebuggerFormShowsTheBackOfficeCallInEditionA9) {
    engine().session().CompanyCode = "a9";
    // Set before the form is built, which picks its layout and first texts from the edition and
    // this call. The stage "before" shows as "Calling with...". Box 1 brings up the second of the
    // three arguments, "select x", and box 3 the reply.
    db().BackOfficeCall = {"Of_Select", "before", false, {"U1", "select x", ""}, "<reply/>", ""};
    SqlDebuggerWindow model(db());
    SqlDebuggerForm form(model);
    EXPECT_FALSE(form.frame()->isHidden());
    EXPECT_EQ(form.findChild<QLabel*>("FuncName")->text(), "Of_Select");
    EXPECT_EQ(form.result()->text(), "Calling with...");
    EXPECT_TRUE(form.check1(0)->isChecked());
    EXPECT_TRUE(form.styleSheet().contains("00c0c0"));
    form.check1(1)->click();
    EXPECT_EQ(form.text1()->toPlainText(), "select x");
    form.check1(3)->click();
    EXPECT_EQ(form.text1()->toPlainText(), "<reply/>");
    EXPECT_FALSE(form.check1(1)->isChecked()) << "only the clicked box is ticked";
    EXPECT_TRUE(form.check1(3)->isChecked());
    // QDialog also goes through reject() when its frame is closed or Escape is pressed, so this
    // path has to release the model just as Continue does.
    form.reject();
    EXPECT_TRUE(model.Closed) << "closed by its frame it continues";
}

TEST_F(DatabaseWindowFormsTest, TheViewerFormFollowsItsBarsThroughTheRegisteredWindow) {
    QtUi ui;
    ActionDataViewer model(db());
    std::string seen;
    // showModalWindow blocks until the window closes, so the steps are queued beforehand and run
    // inside its event loop. What they read is kept in seen and compared after the return. If no
    // viewer was found, seen stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<ActionDataViewerForm*>(widget);
            if (!form || !form->isVisible()) continue;
            EXPECT_EQ(form->hScroll1()->maximum(), 2) << "as far as ListRowCount";
            EXPECT_EQ(form->sText1(3)->text(), "") << "column 5 of the search row";
            // With the bar at 2 the label reads ( 2, 1) and box 3 moves on to the second record,
            // Brown, while box 0 keeps the field name.
            form->hScroll1()->setValue(2);
            seen = form->label5()->text().toStdString() + " " + form->text1(0)->text().toStdString() + " " +
                   form->text1(3)->text().toStdString();
            form->sHScroll1()->setValue(4);
            seen += " | " + form->label6()->text().toStdString() + " " + form->sText1(3)->text().toStdString();
            // The button is found by its caption, where the ampersand of the shortcut is part of
            // text(). This click is what ends the modal call.
            for (QPushButton* button : form->findChildren<QPushButton*>())
                if (button->text() == "&Close") button->click();
        }
    });
    ui.showModalWindow("ActiondataViewer", model);
    EXPECT_EQ(seen, "Actiondata ( 2, 1) Surname Brown | Searchdata ( 4, 1) 7");
    EXPECT_TRUE(model.Closed);
}

TEST_F(DatabaseWindowFormsTest, TheViewerOpenedWithoutWaitingShowsTheRecordArrayAndStaysOpen) {
    QWidget main;
    QtUi ui(&main);
    RegisterDatabaseToolWindows(engine());
    ui.showToolWindow("ActiondataViewer", true);
    // The window opened without waiting is a child of the main widget, which is how it can be
    // found here.
    ActionDataViewerForm* viewer = main.findChild<ActionDataViewerForm*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(viewer->hScroll1()->maximum(), 2);
    viewer->hScroll1()->setValue(2);
    EXPECT_EQ(viewer->text1(3)->text(), "Brown");
    // A QPointer turns null when its object is deleted, where the plain pointer would be left
    // dangling.
    QPointer<ActionDataViewerForm> open = viewer;
    for (QPushButton* button : viewer->findChildren<QPushButton*>())
        if (button->text() == "&Close") button->click();
    // A deletion put off with deleteLater waits for an event loop, and none runs here, so the
    // pending ones are carried out by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "closing it lets it go with its model";
}

TEST_F(DatabaseWindowFormsTest, TheBusyNoticeFollowsItsModel) {
    // The notice takes its title and text from this record when it is built, so the record is
    // filled first.
    db().ComponentBusy = {"Kelbrin Busy", "Communicating with Vantive. Please wait...", 5000, true};
    ComponentBusyForm notice(engine());
    EXPECT_EQ(notice.windowTitle(), "Kelbrin Busy");
    EXPECT_EQ(notice.text()->text(), "Communicating with Vantive. Please wait...");
}

}  // namespace
}  // namespace torvaline
