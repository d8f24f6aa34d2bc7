/*
 * Checks how QtUi turns plain requests into Qt objects and brings the answers back. A title,
 * prompt and number become a message box, whose clicked button returns as a code; filter strings
 * become Qt name filters; and a modal window with no form is closed at once. Since messageBox
 * blocks until it is answered, a timer queued beforehand does the clicking.
 */
#include "ui/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace torvaline {
namespace {

TEST(QtUi, BoxShowsTitlePromptIconAndButtons) {
    // The prompt holds the pound sign as the single byte A3, which must arrive as U+00A3. The
    // literal is split because "\xA35" would be read as one longer hex escape.
    const auto box = QtUi::makeMessageBox({"Confirm",
                                           "Delete \xA3"
                                           "5 gift?",
                                           36 + 256, "", 0},
                                          nullptr);
    EXPECT_EQ(box->windowTitle(), "Confirm");
    EXPECT_EQ(box->text(), QString::fromUtf8("Delete \u00A35 gift?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
    EXPECT_NE(box->button(QMessageBox::No), nullptr);
    EXPECT_EQ(box->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
}

TEST(QtUi, ShownBoxReturnsTheClickedButtonsCode) {
    QtUi ui;
    // Queued before the blocking call, so it runs inside the box's own event loop.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) box->button(QMessageBox::Cancel)->click();
        }
    });
    EXPECT_EQ(ui.messageBox({"Shutdown", "Ok to Shutdown without save?", 49, "", 0}), ButtonCancel);
}

TEST(QtUi, FileFiltersBecomeQtNameFilters) {
    // Name and pattern alternate between bars; the blank after a name and the closing bar leave no
    // trace in the result.
    EXPECT_EQ(QtUi::qtFilterOf("Create/Modify Will |*.wq1|Power of Attorney |*.pa1|"),
              "Create/Modify Will (*.wq1);;Power of Attorney (*.pa1)");
    EXPECT_EQ(QtUi::qtFilterOf(""), "");
}

struct ClosableWindow final : ModalWindow {
    bool closed = false;
    void closeBox() override { closed = true; }
};

TEST(QtUi, AWindowWithoutAFormIsClosedByItsBox) {
    QtUi ui;
    ClosableWindow window;
    // No form is registered under this name, so the window's closeBox has to be called, or its
    // owner would wait for an answer that never comes.
    ui.showModalWindow("NoSuchWindow", window);
    EXPECT_TRUE(window.closed);
}

}  // namespace
}  // namespace torvaline
