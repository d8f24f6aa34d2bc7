// The questionnaire page in the real main window on the sample edition, worked as a user
// works it: QTest's keys go to the widget that has the keyboard focus and its clicks to the
// strips and answer boxes where the page shows them; each test reads where the answers
// landed in the answer store.
#include "ui/page/paper_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <string>

#include "app/form1.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "ui/main_window.h"
#include "ui/page/page_dialog_windows.h"
#include "ui/session/select_window.h"

namespace torvaline {
namespace {

constexpr double TwipsPerPixel = 15;

int px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

class PageRoadTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        UseDesktopFonts(engine());
        RegisterPageDialogs(engine());
        desktop_.area = {0, 0, 1600, 1000};
        form_ = std::make_unique<Form1>(engine(), desktop_, timers_);
        window_ = std::make_unique<MainWindow>(*form_, engine());
        form_->onShow = [this] {
            form_->MDI_Resize(0);
            window_->showFromModel();
        };
        ASSERT_TRUE(form_->Load(""));
        for (int round = 0; round < 5 && timers_.fireAll() > 0; ++round) {}
        window_->refresh();
        window_->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        window_.reset();
        form_.reset();
    }

    // File > New; the page comes up with the main window's layout pass.
    void startNew() {
        window_->menuAction("MnuNew")->trigger();
        QApplication::processEvents();
        if (window_->paperView() == nullptr || !window_->paperView()->isVisible()) {
            form_->MDI_Resize(0);
            window_->refresh();
        }
        QApplication::processEvents();
        ASSERT_NE(window_->paperView(), nullptr);
        ASSERT_TRUE(window_->paperView()->isVisible());
    }
    PaperWindow& paper() { return *window_->paperView(); }
    PageModel& page() { return engine().page(); }

    std::string labelOf(int question) {
        Session& session = engine().session();
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = question;
        const std::string variable = Trim(AccessQuestionTable(engine(), 1, ""));
        session.CurrentQuestion = kept;
        return variable;
    }
    // The strip that shows the question of that label, -1 when none does.
    int stripOf(const std::string& variable) {
        for (int strip = 0; strip < StripCount; ++strip) {
            const int question = page().StripQuestionTable[static_cast<std::size_t>(strip)];
            if (question > 0 && page().Quest(strip).Visible && labelOf(question) == variable) return strip;
        }
        return -1;
    }
    std::string focusedLabel() { return labelOf(page().FocusedQuestion); }
    std::string stored(const std::string& variable) { return engine().store().Look(variable); }

    // Types as a user does: every key to the widget that has the keyboard focus.
    void type(const std::string& text) {
        for (char c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "no widget takes the key " << c;
            QTest::keyClick(focus, c);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // Clicks the drawn choice of that letter on the strip of the question.
    void clickChoice(const std::string& variable, const std::string& letter) {
        const int strip = stripOf(variable);
        ASSERT_GE(strip, 0) << variable << " is not on the page";
        for (int code = strip * 10; code < strip * 10 + 10; ++code) {
            const AnswerPosition& area = page().AnswerPositionTable[static_cast<std::size_t>(code)];
            if (area.Letter != letter) continue;
            const QPoint at(px((area.Field[1] + area.Field[3]) / 2), px((area.Field[2] + area.Field[4]) / 2));
            QTest::mouseClick(paper().strip(strip), Qt::LeftButton, Qt::NoModifier, at);
            return;
        }
        FAIL() << variable << " shows no choice " << letter;
    }
    // The answer box of the question's strip at that place (0 the first box).
    QLineEdit* boxOf(const std::string& variable, int place) {
        const int strip = stripOf(variable);
        if (strip < 0) return nullptr;
        QLineEdit* edit = paper().answerBox(strip * 10 + place);
        return edit->isVisible() ? edit : nullptr;
    }
    QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? QString() : focus->objectName();
    }

    HeadlessDesktop desktop_;
    ManualTimers timers_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<MainWindow> window_;
};

// Up to the client's title: a click on a choice moves on to a text question, whose box
// takes the keys; a choice question holds the focus sink, so typed keys land in no box.
TEST_F(PageRoadTest, TypedTextLandsInItsOwnQuestionAfterAChoice) {
    startNew();
    ASSERT_GE(stripOf("CL11"), 0);
    clickChoice("CL11", "A");
    EXPECT_EQ(stored("ANSIN11"), "A");
    EXPECT_EQ(focusedLabel(), "CL1T");
    type("Mr");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("ANSIN13"), ">AMr");
    EXPECT_EQ(focusedLabel(), "CL12");
    type("John Albert Smith");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("ANSIN12"), ">AJohn Albert Smith");
    EXPECT_EQ(stored("ANSIN13"), ">AMr") << "nothing typed later went into the title";
}

// A masked date typed with its slashes is stored as typed; the caret starts at the mask's
// start.
TEST_F(PageRoadTest, ADateTypedWithSlashesIsStoredAsTyped) {
    startNew();
    clickChoice("CL11", "A");
    for (const char* answer : {"Mr", "John Albert Smith", "John Albert", "Smith"}) {
        type(answer);
        press(Qt::Key_Return);
    }
    ASSERT_EQ(focusedLabel(), "CL15");
    QLineEdit* date = boxOf("CL15", 0);
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->cursorPosition(), 0) << date->text().toStdString();
    type("05/07/1962");
    EXPECT_EQ(date->text(), QStringLiteral("05/07/1962"));
    press(Qt::Key_Return);
    EXPECT_EQ(stored("DOB1"), ">A05/07/1962");
    EXPECT_EQ(stored("SURNAME"), ">ASmith");
}

// A client's details typed question by question, the date with its slashes; at the next
// choice question the focus sink holds the focus, so a typed key lands in no answer box.
TEST_F(PageRoadTest, AChoiceQuestionHoldsTheFocusSink) {
    startNew();
    clickChoice("CL11", "B");
    EXPECT_EQ(stored("ANSIN11"), "B");
    for (const char* answer : {"Mrs", "Jane Smith", "Jane", "Smith", "01/02/1960", "1 High St", "Oxford", "OX1 1AA"}) {
        type(answer);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(stored("ADDF1"), ">AOX1 1AA");
    ASSERT_EQ(focusedLabel(), "CL17");
    EXPECT_EQ(focusName(), QStringLiteral("Dead")) << "a choice question holds the focus sink";
    type("n");
    EXPECT_EQ(stored("ADDF1"), ">AOX1 1AA") << "a key typed at a choice lands in no answer box";
}

// The page's inner layout: the strips as wide as the strip holder, which the layout sizes
// to the page; the scroll bar beside them, the mode ribbons at its ends.
TEST_F(PageRoadTest, TheStripsAndTheScrollBarFillThePage) {
    startNew();
    const WindowLayout& layout = form_->layout;
    EXPECT_EQ(paper().width(), px(layout.paper.width));
    EXPECT_EQ(paper().backing()->width(), px(layout.backingWidth));
    const int strip = page().FirstStrip;
    EXPECT_EQ(paper().strip(strip)->width(), paper().backing()->width());
    EXPECT_EQ(paper().scrollBar()->x(), px(layout.pageScrollLeft));
    EXPECT_GE(paper().scrollBar()->x(), paper().backing()->geometry().right()) << "the bar does not cross the strips";
    EXPECT_EQ(paper().scrollBar()->height(), px(layout.pageScrollHeight));
    EXPECT_EQ(paper().modeButton(true)->isVisible(), layout.moveRibbonsShown);
    EXPECT_EQ(paper().modeButton(false)->isVisible(), layout.moveRibbonsShown);
    if (layout.moveRibbonsShown) {
        EXPECT_EQ(paper().modeButton(true)->y(), px(layout.moveFwdTop));
    }
}

// The idle page paints nothing again: the main window's timer shows the model at every
// tick, and a strip whose picture has not changed is not painted again.
TEST_F(PageRoadTest, TheIdlePageIsNotPaintedAgain) {
    startNew();
    QApplication::processEvents();
    int before = 0;
    for (int s = 0; s < StripCount; ++s) before += paper().strip(s)->paints();
    for (int tick = 0; tick < 10; ++tick) {
        window_->refresh();
        QApplication::processEvents();
    }
    int after = 0;
    for (int s = 0; s < StripCount; ++s) after += paper().strip(s)->paints();
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace torvaline
