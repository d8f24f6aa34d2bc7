/*
 * Checks the window that renumbers the current paragraph, on a small document of five numbered
 * rows. The choice made in the window is read back from the numbering code in the document's row,
 * and cancelling or closing must leave that code as it was. The window is first driven directly,
 * then through its modal Run, and last from the palette's type button with the document view open.
 * Modal windows block their caller, so the clicks for them are queued beforehand.
 */
#include "ui/document/edit_numbering_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/edit_tools.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "ui/document/document_view_window.h"
#include "ui/document/editing_windows.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

class EditNumberingWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().systemOptions().NumberingStyle = 1;
        // Rows count from 1, so CurrentRow 2 is the paragraph marked "Current", numbered 2.4
        // between 2.3 and a second 2.4.
        testing::PutDocumentRows(engine(), testing::ParseDocumentRows(R"(WP PREV | "10P" 2 3 0 0 | | Two three.
WP CUR | "10A" 2 4 0 0 | | Current.
WP NEXT | "10A" 2 4 0 0 | | Next, also 2.4.
WP LAST1 | "11P" 3 0 0 0 | | Three.
WP LAST2 | "12P" 4 0 0 0 | | Four.)"));
        engine().editing().CurrentRow = 2;
    }
    // Column 4 holds the numbering code: three characters and six bytes, one number for each
    // level.
    std::string code(int row) { return engine().document().tables().Row(row)[4]; }
};

TEST_F(EditNumberingWindowTest, ShowsTheNumbersAndTheAdviceAndAcceptsTheChoice) {
    EditNumberingWindow window(engine(), nullptr);
    EXPECT_EQ(window.windowTitle(), "Edit Numbering");
    EXPECT_EQ(window.currentNumber()->text(), "2.4.");
    ASSERT_EQ(window.numberChoices()->count(), 6);
    EXPECT_EQ(window.numberChoices()->itemText(4), "3.");
    EXPECT_EQ(window.numberChoices()->currentText(), "2.4.");
    EXPECT_TRUE(window.advice()->text().startsWith("The selected paragraph number will require"));
    EXPECT_FALSE(window.autoSetting(0)->isHidden());
    EXPECT_TRUE(window.autoSetting(0)->isChecked());

    window.numberChoices()->setCurrentIndex(5);
    // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the test
    // sends it itself.
    emit window.numberChoices()->activated(5);
    // The choice is 3.1, which shows as 3. while it has no 3.2 beside it.
    EXPECT_EQ(window.appearance()->text(),
              "The selected item will appear in the document as 3. until another sub-paragraph 3.2. is created.");
    window.acceptButton()->click();
    EXPECT_TRUE(window.model().accepted);
    // The length 9 is given because the code holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(code(2), std::string("10A\x03\x01\x00\x00\x00\x00", 9));
}

TEST_F(EditNumberingWindowTest, CancelAndClosingChangeNothing) {
    const std::string before = code(2);
    // The timer is set before Run, which does not return until the window closes; the click then
    // happens inside the window's own event loop.
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<EditNumberingWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->cancelButton()->click();
    });
    EXPECT_FALSE(EditNumberingWindow::Run(engine(), nullptr));
    EXPECT_EQ(code(2), before);
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<EditNumberingWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->reject();
    });
    EXPECT_FALSE(EditNumberingWindow::Run(engine(), nullptr));
    EXPECT_EQ(code(2), before);
}

// In the editions whose palette opens it, the Edit Numbering window comes from the palette's
// type button; the number chosen is the row's and shows in the document view.
TEST_F(EditNumberingWindowTest, ThePalettesTypeButtonOpensTheWindowInItsEditions) {
    // The edition is changed before the palette is built, as the type button opens this window
    // only in some editions.
    engine().session().CompanyCode = "b3";
    engine().layout().LayoutDocument();
    DocumentViewWindow view(engine());
    view.resize(605, 816);
    view.show();
    view.refresh();
    const QStringList shownBefore = view.shownLines();
    const std::string before = code(2);
    EditToolsWindow tools(engine());
    tools.showModel();
    ASSERT_TRUE(tools.button(Tool::Type)->isEnabled());

    // The engine shows the window by name; the Qt form registered for that name answers.
    QtUi qtUi;
    ui().onWindow("EditNumbering", [&](ModalWindow& window) { qtUi.showModalWindow("EditNumbering", window); });
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<EditNumberingWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no Edit Numbering window";
        opened = true;
        QComboBox* choices = window->numberChoices();
        // Takes whichever entry is not the current one, so the row's code is bound to change.
        const int other = choices->currentIndex() == 0 ? 1 : 0;
        choices->setCurrentIndex(other);
        emit choices->activated(other);
        window->acceptButton()->click();
    });
    tools.button(Tool::Type)->click();
    // The click returns only after the window has closed, so a false value here means that it
    // never opened.
    ASSERT_TRUE(opened);
    EXPECT_NE(code(2), before) << "the row took the number chosen";
    view.refresh();
    EXPECT_NE(view.shownLines(), shownBefore) << "the view shows the new number";
}

}  // namespace
}  // namespace torvaline
