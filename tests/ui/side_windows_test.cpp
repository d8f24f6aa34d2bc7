/*
 * Opens the about, help note and welcome windows through `QtUi` by their window names and checks
 * what each one writes back. SetUp() prepares the session and registers the side tool windows.
 * Each test then queues a callback with later() and makes the blocking showModalWindow() call,
 * during which the callback presses the buttons. Results are read from the models, the clipboard
 * and the session after the call returns.
 */
#include "ui/side_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/windows/about_window.h"
#include "app/windows/help_note_window.h"
#include "app/windows/welcome_panel.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/devices/clipboard.h"
#include "support/engine_fixture.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

class SideWindowFormsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        engine().session().CompanyCode = "zz";
        engine().session().NewDataPath = "data\\";
        RegisterSideToolWindows(engine());
    }
    static void later(std::function<void(QDialog&)> work) {
        QTimer::singleShot(0, [work] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (dialog && dialog->isVisible()) work(*dialog);
            }
        });
    }
    // The text has to match exactly, including the & of a shortcut, as in "C&opy Help". Returns
    // nullptr when no button has it.
    static QPushButton* button(QDialog& dialog, const QString& text) {
        for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
            if (candidate->text() == text) return candidate;
        return nullptr;
    }
    QtUi ui_;
};

TEST_F(SideWindowFormsTest, TheAboutFormShowsTheUnscrambledCompanyLines) {
    AboutWindow window(engine());
    QString upper, version;
    later([&](QDialog& dialog) {
        upper = dialog.findChild<QLabel*>("Upper")->text();
        version = dialog.findChild<QLabel*>("version")->text();
        button(dialog, "OK")->click();
    });
    ui_.showModalWindow("AboutFrm", window);
    EXPECT_EQ(upper.toStdString(), "Torvaline Sample Practice") << "the sample's product INI file keeps it scrambled";
    EXPECT_EQ(version.toStdString(), "Version: 1.0.0");
    EXPECT_TRUE(window.closed);
}

TEST_F(SideWindowFormsTest, TheHelpNoteFormCopiesAndHidesTheSheetButtonWithoutASheet) {
    // The << and >> marks are dropped and && becomes a line break. The space before && goes and
    // the one after it stays, which gives "Gifts", a CR LF, and " A gift of money".
    HelpNoteWindow window(engine(), "<<Gifts && A gift of money>>");
    // Starts as true, so the check fails if the callback never ran.
    bool sheetsShown = true;
    later([&](QDialog& dialog) {
        sheetsShown = button(dialog, "&Help Sheets")->isVisible();
        button(dialog, "C&opy Help")->click();
        button(dialog, "&Close")->click();
    });
    ui_.showModalWindow("Level1Help", window);
    EXPECT_FALSE(sheetsShown);
    EXPECT_EQ(engine().clipboard().GetText(), "Gifts\r\n A gift of money");
    EXPECT_TRUE(window.closed);
}

TEST_F(SideWindowFormsTest, TheWelcomeFormsBoxStopsThePanelAndExitEndsStartUp) {
    // Replaces the company code from SetUp() before the panel is built.
    engine().session().CompanyCode = "h6";
    bool show = true;
    // The panel writes its answer back into `show`, so the variable must outlive it.
    WelcomePanel panel(engine(), show);
    later([&](QDialog& dialog) {
        // Ticking the box means not showing the panel again, so `show` turns false.
        dialog.findChild<QCheckBox*>("ShowMe")->setChecked(true);
        button(dialog, "&Exit")->click();
    });
    ui_.showModalWindow("Wqpresel", panel);
    EXPECT_FALSE(show);
    // Leaving by Exit, and not just closing, puts "EXIT" in the session.
    EXPECT_EQ(engine().session().PendingAction, "EXIT");
    EXPECT_GT(panel.textHeight, 0);
}

}  // namespace
}  // namespace torvaline
