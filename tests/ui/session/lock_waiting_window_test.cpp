/*
 * Checks that the lock-waiting form shows the engine's waiting model and that its button writes
 * the cancel back into that model.
 */
#include "ui/session/lock_waiting_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "database/database_access.h"
#include "database/locks/lock_files.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class LockWaitingFormTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
};

TEST_F(LockWaitingFormTest, ShowsWhoHoldsTheLockAndCancelAsksTheWaitToEnd) {
    LockWaitingWindow& model = engine().database().WQFASWaiting;
    // `model` is a reference, so this resets the engine's own object in place, and the form reads
    // that same object.
    model = LockWaitingWindow{};
    model.UserLine = "User: BOB";
    model.TerminalLine = "Terminal: PC2";
    model.Visible = true;
    model.BarShown = false;
    LockWaitingForm form(engine());
    form.show();
    EXPECT_EQ(form.userLine()->text(), "User: BOB");
    EXPECT_FALSE(form.bar()->isVisible());
    model.BarShown = true;
    // The form takes up a changed model only when told to.
    form.showModel();
    EXPECT_TRUE(form.bar()->isVisible()) << "the bar blinks with the model";
    form.findChild<QPushButton*>()->click();
    EXPECT_TRUE(model.CancelRequested);
    EXPECT_FALSE(model.Visible);
}

}  // namespace
}  // namespace torvaline
