// The main window's own events on the sample edition, offscreen: a click on the empty client
// area parks the focus on the DeadArea button, a key there goes to the questionnaire page,
// and the pointer moving over the client area hides the page's section marker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/form1.h"
#include "engine/engine.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "ui/main_window.h"

namespace torvaline {
namespace {

// Builds a real window over the form model and an engine on the sample edition, then sends it
// synthetic mouse and key events. The tests read the outcome from the engine's page state, the
// form's layout counters and the Qt widgets. Each test first brings the questionnaire to the state
// it needs, open or closed, and refreshes the window to match.
class MainWindowEventsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        desktop_.area = {0, 0, 1200, 900};
        form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
        window_ = std::make_unique<MainWindow>(*form_, engine());
        // Set before Load, so that a show requested during loading already reaches the window.
        form_->onShow = [this] { window_->showFromModel(); };
        ASSERT_TRUE(form_->Load(""));
        // Qt gives a widget keyboard focus only in an active window, which the hasFocus check
        // relies on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        // The window was built on a reference to the form, so it goes first.
        window_.reset();
        form_.reset();
    }
    void showQuestionnaire() {
        // The same menu command opens and closes the questionnaire, so it is clicked only when the
        // state is wrong.
        if (!engine().sessions().QuestionnaireOpen) {
            EXPECT_TRUE(form_->MenuClick("MnuViewQuestionnaire"));
        }
        window_->refresh();
        ASSERT_TRUE(engine().sessions().QuestionnaireOpen);
    }
    // A point of the client area that no child window covers.
    QPoint emptyCorner() const { return QPoint(2, 2); }
    // A scroll area such as QMdiArea receives its mouse events on the viewport, so events are
    // aimed there.
    QWidget* clientArea() { return window_->area()->viewport(); }

    HeadlessDesktop desktop_;
    ManualTimers timers_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowEventsTest, AClickOnTheEmptyClientAreaParksTheFocusOnDeadArea) {
    if (engine().sessions().QuestionnaireOpen) {
        EXPECT_TRUE(form_->MenuClick("MnuViewQuestionnaire"));
    }
    window_->refresh();
    ASSERT_FALSE(engine().sessions().QuestionnaireOpen);
    QPushButton* deadArea = window_->deadAreaButton();
    ASSERT_NE(deadArea, nullptr);
    EXPECT_EQ(deadArea->objectName(), "DeadArea");
    QTest::mouseClick(clientArea(), Qt::LeftButton, {}, emptyCorner());
    EXPECT_TRUE(engine().page().Pictures.DeadAreaButtonFocused);
    EXPECT_TRUE(deadArea->hasFocus());
}

TEST_F(MainWindowEventsTest, AKeyOnDeadAreaGoesToThePageAndNoFurther) {
    showQuestionnaire();
    QPushButton* deadArea = window_->deadAreaButton();
    int clicks = 0;
    QObject::connect(deadArea, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(deadArea, Qt::Key_PageDown);
    // Space normally presses a focused QPushButton, so zero clicks shows that the key was taken
    // before the button's own handling.
    QTest::keyClick(deadArea, Qt::Key_Space);
    EXPECT_EQ(form_->layout.pageKeysPassed, 2);
    EXPECT_EQ(form_->layout.lastPageKey, keys::Space);
    EXPECT_EQ(clicks, 0) << "the button is never pressed";
}

TEST_F(MainWindowEventsTest, ThePointerOverTheClientAreaHidesTheSectionMarker) {
    showQuestionnaire();
    // Switched on by hand, so that finding it off afterwards can be put down to the pointer.
    engine().page().Pictures.HereVisible = true;
    QTest::mouseMove(clientArea(), emptyCorner());
    // A second, different point, (5, 5) after (2, 2), makes the pointer really travel within the
    // area.
    QTest::mouseMove(clientArea(), emptyCorner() + QPoint(3, 3));
    EXPECT_FALSE(engine().page().Pictures.HereVisible);
}

}  // namespace
}  // namespace torvaline
