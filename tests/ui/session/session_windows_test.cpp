/*
 * Works the document chooser, the logon form and the password form through their widgets and
 * checks the answers. Each model is built from the engine, handed to a blocking Run function, and
 * driven by a callback queued beforehand with later(). The outcome is read from the model and from
 * the session's `PendingAction`, which holds "Cancel" when a form is dismissed. Values seen inside
 * a dialog are copied to locals, because its widgets are not looked at after the run.
 */
#include "ui/session/session_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/edition_report.h"
#include "engine/session.h"
#include "session/dialogs/document_chooser.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class SessionWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
    }
    // Works the shown chooser once it is up.
    static void later(std::function<void(QDialog&)> work) {
        QTimer::singleShot(0, [work] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (dialog && dialog->isVisible()) work(*dialog);
            }
        });
    }
};

TEST_F(SessionWindowsTest, TheChooserFormShowsTheListAndAnswersTheClickedEntry) {
    engine().store().Write("ATP3", "A");
    engine().store().Write("ATP2", "A");
    // `PendingAction` carries the mode in and, after the run, the chosen entry's text out, so it
    // must be set before the model is built.
    engine().session().PendingAction = "EPA";
    OpenSelectWindow window(engine());
    QString caption;
    // Starts as true so that the check below fails if the callback never ran.
    bool okEnabledAtFirst = true;
    later([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto* list = dialog.findChild<QListWidget*>();
        QPushButton* ok = nullptr;
        // Compares the raw button text, which includes the & of the shortcut.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "&OK") ok = button;
        okEnabledAtFirst = ok->isEnabled();
        ASSERT_EQ(list->count(), 2);
        // Emits the list's signal directly; the click on OK then works only because picking a row
        // enabled the button.
        emit list->itemClicked(list->item(1));
        ok->click();
    });
    RunOpenSelectForm(window, nullptr);
    EXPECT_EQ(caption, "Select EPA");
    EXPECT_FALSE(okEnabledAtFirst) << "nothing is preselected in EPA mode";
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(engine().session().PendingAction, "EPAR - Revocation of Guardian");
}

TEST_F(SessionWindowsTest, ClosingTheChooserFormAnswersCancel) {
    engine().session().PendingAction = "Form";
    OpenSelectWindow window(engine());
    // reject() is what the close box triggers in a Qt dialog.
    later([](QDialog& dialog) { dialog.reject(); });
    RunOpenSelectForm(window, nullptr);
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(SessionWindowsTest, TheLogonFormHandsEveryKeyToTheModelAndShowsWhatItKept) {
    engine().session().CompanyCode = "a2";  // its id mask: a letter and seven digits
    LogonWindow window(engine(), 0);
    QString shownUser;
    bool passwordMasked = false;
    later([&](QDialog& dialog) {
        auto* user = dialog.findChild<QLineEdit*>("UserId");
        auto* password = dialog.findChild<QLineEdit*>("Password");
        passwordMasked = password->echoMode() == QLineEdit::Password;
        for (const char* key : {"x", "f", "1", "2"}) {
            // The key code is 0 and only the text argument carries the character, so the form has
            // to read the event's text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(user, &press);
        }
        // The keys x, f, 1, 2 should leave "f12" in the text, with the x refused. The box is read
        // before reject(), while the dialog is still up.
        shownUser = user->text();
        dialog.reject();
    });
    RunLogonForm(window, nullptr);
    EXPECT_EQ(shownUser.toStdString(), window.user.text) << "the box shows the model's text";
    EXPECT_EQ(window.user.text.find('x'), std::string::npos) << "the mask refuses the x";
    EXPECT_NE(window.user.text.find("f12"), std::string::npos);
    EXPECT_TRUE(passwordMasked);
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(engine().session().PendingAction, "Cancel") << "the close box";
}

TEST_F(SessionWindowsTest, ThePasswordFormOffersOkOnlyForTheRightPassword) {
    PasswordWindow window(engine());
    QString caption;
    later([&](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>("Password");
        box->setText("wrong");
        // setText() does not emit textEdited(), which Qt sends only for typing, so the signal is
        // sent by hand.
        emit box->textEdited("wrong");
        // Reads the first push button found. With a wrong password it must still say "&Cancel" and
        // not offer OK.
        caption = dialog.findChild<QPushButton*>()->text();
        dialog.reject();
    });
    RunPasswordForm(window, nullptr);
    EXPECT_EQ(caption, "&Cancel");
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

}  // namespace
}  // namespace torvaline
