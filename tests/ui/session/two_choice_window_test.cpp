/*
 * Checks how the two-option window splits its data string and how each way of closing it becomes a
 * number. Both the data and the result live in the engine's twoChoice() state, so a result
 * outlasts its window. A ticked option gives 1 or 2, and cancelling gives 0. OK with nothing
 * ticked keeps the earlier value. The tests reach the window by a modal run, by building it
 * directly, and through the platform's request.
 */
#include "ui/session/two_choice_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "session/dialogs/check_form.h"
#include "support/engine_fixture.h"
#include "ui/qt_ui.h"

namespace torvaline {
namespace {

// The fixture only shares its name with the subject; the window under test is `CheckFormWindow`.
class TwoChoiceWindow : public testing::EngineTest {
protected:
    // Runs the window modally; `act` clicks in it once it is up.
    int run(const std::string& data, std::function<void(CheckFormWindow&)> act) {
        engine().twoChoice().CheckFormData = data;
        // Queued first, since Run() blocks until the window closes and the clicks must happen
        // inside its event loop.
        QTimer::singleShot(0, [act] {
            auto* window = qobject_cast<CheckFormWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            act(*window);
        });
        return CheckFormWindow::Run(engine(), nullptr);
    }
};

TEST_F(TwoChoiceWindow, ReturnsTheTickedOptionOrZeroWhenCancelled) {
    EXPECT_EQ(run("Proceed?,Yes,No",
                  [](CheckFormWindow& w) {
                      w.option(0)->click();
                      w.okButton()->click();
                  }),
              1);
    // Ticking the second option clears the first, so the answer is 2.
    EXPECT_EQ(run("Proceed?,Yes,No",
                  [](CheckFormWindow& w) {
                      w.option(0)->click();
                      w.option(1)->click();
                      w.okButton()->click();
                  }),
              2);
    // Cancel wins over a tick already made.
    EXPECT_EQ(run("Proceed?,Yes,No",
                  [](CheckFormWindow& w) {
                      w.option(1)->click();
                      w.cancelButton()->click();
                  }),
              0);
}

TEST_F(TwoChoiceWindow, ClosingTheWindowCountsAsCancel) {
    // Starts from 2, so the 0 must have been written by closing the window.
    engine().twoChoice().CheckFormResult = 2;
    EXPECT_EQ(run("Proceed?,Yes,No", [](CheckFormWindow& w) { w.reject(); }), 0);
}

TEST_F(TwoChoiceWindow, OkWithNothingTickedLeavesTheResultAsItWas) {
    // Two different starting values show that the result is left alone and not set to some fixed
    // number.
    engine().twoChoice().CheckFormResult = 2;
    EXPECT_EQ(run("Proceed?,Yes,No", [](CheckFormWindow& w) { w.okButton()->click(); }), 2);
    engine().twoChoice().CheckFormResult = 1;
    EXPECT_EQ(run("Proceed?,Yes,No", [](CheckFormWindow& w) { w.okButton()->click(); }), 1);
}

TEST_F(TwoChoiceWindow, ShowsThePromptAndOptionsWithTheSecondKeepingItsCommas) {
    // Only the first two commas separate: the prompt, then "Yes", and everything after that is the
    // second option, "No, or later".
    engine().twoChoice().CheckFormData = "Sign the will today?,Yes,No, or later";
    CheckFormWindow window(engine(), nullptr);
    EXPECT_EQ(window.windowTitle(), "Select");
    EXPECT_EQ(window.label()->text(), "Sign the will today?");
    EXPECT_EQ(window.option(0)->text(), "Yes");
    EXPECT_EQ(window.option(1)->text(), "No, or later");
    // Good data must not bring up an error message.
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(TwoChoiceWindow, ClickingTheTickedOptionAgainKeepsItTheOnlyOne) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    CheckFormWindow window(engine(), nullptr);
    window.option(1)->click();
    // A second click would normally untick a check box; the window has to tick it again so that
    // one option stays chosen.
    window.option(1)->click();
    EXPECT_TRUE(window.option(1)->isChecked());
    EXPECT_FALSE(window.option(0)->isChecked());
    window.option(0)->click();
    EXPECT_TRUE(window.option(0)->isChecked());
    EXPECT_FALSE(window.option(1)->isChecked());
}

TEST_F(TwoChoiceWindow, DataWithOneCommaSaysInvalidAndKeepsTheDesignTexts) {
    // One comma gives two parts where three are needed. The message appears while the window is
    // being built, and the window still comes up with its design texts.
    engine().twoChoice().CheckFormData = "Proceed?,Yes";
    CheckFormWindow window(engine(), nullptr);
    // Must stop the test on failure, because the next lines index `shown`.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "Invalid Checkdata");
    EXPECT_EQ(window.label()->text(), "Label1");
    EXPECT_EQ(window.option(0)->text(), "Check1");
}

TEST_F(TwoChoiceWindow, ThePlatformShowsItForTheEnginesRequest) {
    // This local hides the fixture's ui() for the rest of the test, so the window is shown by Qt
    // itself.
    QtUi ui;
    engine().twoChoice().CheckFormData = "Which type of note do you wish to add?,Question,General";
    QString prompt;
    QTimer::singleShot(0, [&prompt] {
        auto* window = qobject_cast<CheckFormWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        prompt = window->label()->text();
        window->option(1)->click();
        window->okButton()->click();
    });
    CheckFormRequest request(engine());
    // Returns only after the queued clicks have closed the window; the result is then read from
    // the engine state.
    ui.showModalWindow("Select", request);
    EXPECT_EQ(prompt.toStdString(), "Which type of note do you wish to add?");
    EXPECT_EQ(engine().twoChoice().CheckFormResult, 2);
}

}  // namespace
}  // namespace torvaline
