/*
 * Checks that the unattended run form starts with its design text, runs the model's job when
 * shown, and closes by itself.
 */
#include "ui/session/unattended_run_window.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "exchange/crm/unattended_run.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class UnattendedRunFormTest : public testing::EngineTest {};

TEST_F(UnattendedRunFormTest, TheWindowShowsTheModeRunsTheJobOnceShownAndCloses) {
    UnattendedRunWindow model(engine(), {"IMPORT", false, "wq"});
    model.Load();
    UnattendedRunForm form(model);
    EXPECT_EQ(form.windowTitle(), "Torvaline Activity In Progress");
    EXPECT_EQ(form.processLabel()->text(), "Process");
    // Nothing here clicks the form, so exec() returns only because the form closes itself after
    // the job.
    form.exec();
    EXPECT_TRUE(model.Activated);
    EXPECT_TRUE(model.Unloaded);
    EXPECT_EQ(form.processLabel()->text(), "IMPORT");
}

}  // namespace
}  // namespace torvaline
