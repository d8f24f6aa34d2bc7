/*
 * Runs the selection form over request strings and checks the rows it builds and the answer it
 * returns. The request travels in through the session's `PendingAction`, a `SelectDlg` is loaded
 * from it, and the answer is read from the page's `DialogResult`. Two tests work the form modally
 * through run(); the last builds the window directly, since it only looks at text formatting.
 */
#include "ui/session/select_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "engine/session.h"
#include "questionnaire/page/page_model.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class SelectWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // Runs the form modally over `request`; `act` works it once it is up.
    std::string run(const std::string& request, std::function<void(SelectWindow&)> act) {
        // The old answer is cleared along with setting the request, so a pick left by an earlier
        // run cannot pass for this one.
        engine().session().PendingAction = request;
        engine().page().DialogResult = "";
        // Queued before the form opens, because RunSelectForm() returns only after it has closed.
        QTimer::singleShot(0, [act] {
            auto* window = qobject_cast<SelectWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            act(*window);
        });
        SelectDlg loaded(engine());
        RunSelectForm(loaded, nullptr);
        return engine().page().DialogResult;
    }
};

TEST_F(SelectWindowTest, AListShowsItsItemsAndOkReturnsThePick) {
    // The text between D and the \x81 byte is the window title, and each S entry is a row, so this
    // gives three rows. The literal is split because a hex escape takes in every hex digit after
    // it, and the D of "Description" would be one.
    const std::string request =
        "LtLfa|DTitles\x81"
        "Description|SMr|SMrs|SMs";
    EXPECT_EQ(run(request,
                  [](SelectWindow& w) {
                      EXPECT_TRUE(w.list()->isVisible());
                      EXPECT_FALSE(w.tree()->isVisible());
                      EXPECT_EQ(w.list()->topLevelItemCount(), 3);
                      EXPECT_EQ(w.windowTitle(), "Titles");
                      QTreeWidgetItem* item = w.list()->topLevelItem(1);
                      // Emits the signal itself instead of simulating a mouse click at the row's
                      // position. Row 1 is the second entry, so the answer is "Mrs", without its
                      // S.
                      emit w.list()->itemClicked(item, 0);
                      w.okButton()->click();
                  }),
              "Mrs");
}

TEST_F(SelectWindowTest, ATreeShowsItsGroupsAndTheCloseBoxCancels) {
    // An N entry opens a group and the S entries after it become its children: Family holds Son
    // and Daughter, Friends holds Ann. That makes two top-level items, the first with two
    // children.
    const std::string request = "LTlFa|NFamily|SSon|SDaughter|NFriends|SAnn";
    EXPECT_EQ(run(request,
                  [](SelectWindow& w) {
                      EXPECT_TRUE(w.tree()->isVisible());
                      EXPECT_EQ(w.tree()->topLevelItemCount(), 2);
                      EXPECT_EQ(w.tree()->topLevelItem(0)->childCount(), 2);
                      // Stands for the close box, which answers "Cancel" and not an empty string.
                      w.reject();
                  }),
              "Cancel");
    EXPECT_EQ(run(request,
                  [](SelectWindow& w) {
                      QTreeWidgetItem* daughter = w.tree()->topLevelItem(0)->child(1);
                      emit w.tree()->itemClicked(daughter, 0);
                      w.okButton()->click();
                  }),
              "Daughter");
}

TEST_F(SelectWindowTest, TheCurrentFieldIsRedAndBold) {
    engine().session().PendingAction =
        "LtLfa|DWishes\x81"
        "Wish|STo be [CHOOSE:buried/cremated] at home";
    engine().page().DialogResult = "";
    SelectDlg loaded(engine());
    SelectWindow window(loaded, nullptr);
    emit window.list()->itemClicked(window.list()->topLevelItem(0), 0);
    window.addButton()->click();
    QTextCursor cursor(window.richBox()->document());
    // "To be " takes up six characters, so the character before position 8 is the second one of
    // the field. Position 2 below looks at the "o" of "To", which is plain text.
    cursor.setPosition(8);  // the format of the character before: inside the field
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(2);
    EXPECT_NE(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
}

}  // namespace
}  // namespace torvaline
