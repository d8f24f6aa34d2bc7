// The print manager's window over its model: the tree as the model holds it, the buttons'
// captions and states, and the blinking label while a task prints.
#include "ui/printing/print_manager_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "printing/print_manager.h"
#include "support/engine_fixture.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

// Gives each test a PrintManager whose rows are written by hand, so the window can be checked
// without real print tasks on disk or a printer.
class PrintManagerWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        // In each row the last value is the index of the parent row: -1 puts the group at the top
        // level, and 0 hangs the three tasks under row 0.
        model = std::make_unique<PrintManager>(engine());
        // A group of three tasks, one printed, as a refresh leaves them.
        model->nodes = {{"WILL", "[0003] WILL - Last Will", "Pu", true, -1},
                        {"J0001", "Task Smith 12/01/2027", "Pu", false, 0},
                        {"J0002", "Task Jones 12/01/2027", "Xu", false, 0},
                        {"J0012", "Task Brown 12/01/2027", "Pu", false, 0}};
        model->Total = 3;
        model->focused = 0;
        // The rows were filled in directly, so the model must be told to work out its captions and
        // button states for the focused row 0, the group.
        model->FocusItem();
    }
    // Owned by the fixture and so outlives the windows, which the tests build as locals over a
    // reference to it.
    std::unique_ptr<PrintManager> model;
};

TEST_F(PrintManagerWindowTest, ShowsTheGroupBoldWithItsItemsAndTheModelsButtons) {
    PrintManagerWindow window(*model);
    QTreeWidget& tree = *window.tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem& group = *tree.topLevelItem(0);
    EXPECT_TRUE(group.text(0).endsWith("[0003] WILL - Last Will"));
    EXPECT_TRUE(group.font(0).bold());
    EXPECT_EQ(group.foreground(0).color(), QColor(64, 64, 64));
    ASSERT_EQ(group.childCount(), 3);
    // Children keep the order of the model's rows, so child 2 is row 3. Only the end of the text
    // is compared, which leaves room for anything the tree puts before the caption.
    EXPECT_TRUE(group.child(2)->text(0).endsWith("Task Brown 12/01/2027"));
    EXPECT_EQ(window.button("SelectButton")->text(), "Select Group");
    EXPECT_FALSE(window.button("PrintItemButton")->isEnabled()) << "a group is focused";
    EXPECT_FALSE(window.button("PrintSelectedButton")->isEnabled());

    window.button("SelectButton")->click();
    // The count takes in the three tasks and leaves out the group row itself.
    EXPECT_EQ(model->Selected, 3);
    EXPECT_TRUE(window.button("PrintSelectedButton")->isEnabled());
    EXPECT_EQ(window.button("SelectButton")->text(), "Unselect Group");

    // The window shows the model afresh after each action.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    // The first child of the group is row 1 of the model, so moving the tree's current item takes
    // the focus from 0 to 1 and the captions change from group to item.
    EXPECT_EQ(model->focused, 1);
    EXPECT_TRUE(window.button("PrintItemButton")->isEnabled());
    EXPECT_EQ(window.button("DeleteButton")->text(), "Delete Item");
}

TEST_F(PrintManagerWindowTest, ThePrintingLabelBlinksRedAndDarkRedWhilePrinting) {
    PrintManagerWindow window(*model);
    // The window is never shown in this test, so isVisible would be false whatever the label's
    // state; isVisibleTo asks whether the label would show if the window did.
    EXPECT_FALSE(window.printingLabel()->isVisibleTo(&window));
    model->PrintingShown = true;
    model->CancelCaption = "Cancel";
    // The model's fields were changed directly, so the window has to be asked to read them again.
    window.showModel();
    EXPECT_TRUE(window.printingLabel()->isVisibleTo(&window));
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_EQ(window.timer()->interval(), 400);
    EXPECT_TRUE(window.button("CancelButton")->font().bold());
    EXPECT_FALSE(window.tree()->isEnabled());
    std::vector<QString> colours;
    // Calling blink by hand avoids waiting for the 400 ms timer, which cannot fire in between
    // because no event loop runs here. The third colour equals the first, which shows that the two
    // alternate.
    for (int tick = 0; tick < 3; ++tick) {
        window.blink();
        colours.push_back(window.printingLabel()->styleSheet());
    }
    EXPECT_EQ(colours, (std::vector<QString>{"color: #5c0000", "color: #ff0000", "color: #5c0000"}));
    model->PrintingShown = false;
    model->CancelCaption = "&Close";
    window.showModel();
    EXPECT_FALSE(window.timer()->isActive());
}

TEST_F(PrintManagerWindowTest, TheToolWindowOpensBesideTheMainWindowAndGoesWhenHidden) {
    QtUi ui;
    // Ties the name PrintManager to its window; it has to come before showToolWindow asks for that
    // name.
    RegisterPrintManagerWindow(engine());
    ui.showToolWindow("PrintManager", true);
    PrintManagerWindow* shown = nullptr;
    // showToolWindow is not asked for a pointer, so the window is looked for among the
    // application's top-level widgets, and hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<PrintManagerWindow*>(widget); window && window->isVisible()) shown = window;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), "Print Task Management");
    EXPECT_FALSE(shown->isModal()) << "the main window stays usable";
    // A QPointer turns null when its object is destroyed, so it can still be tested after the
    // window has gone, which the plain pointer could not.
    QPointer<PrintManagerWindow> kept(shown);
    ui.showToolWindow("PrintManager", false);
    // A widget dropped with deleteLater waits for a DeferredDelete event. With no event loop
    // running in the test, that event has to be delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

}  // namespace
}  // namespace torvaline
