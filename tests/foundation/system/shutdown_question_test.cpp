/*
 * Checks when closing the session asks about unsaved changes, what answer the caller gets and
 * whether the engine is told to end.
 */
#include "foundation/system/shutdown_question.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ShutdownQuestionTest = testing::EngineTest;

TEST_F(ShutdownQuestionTest, ShutdownAsksOnlyWhenTheSessionEndsWithUnsavedChanges) {
    struct Case {
        int unloadMode;
        bool unsaved;
        int reply;
        std::string result;
        bool asked;
        bool ends;
    };
    // Mode 0 answers "yes" at once and requests no end, even with unsaved changes. In mode 2 a
    // saved document ends without a question, and an unsaved one ends on OK but not on Cancel.
    const Case cases[] = {
        {0, true, ButtonOk, "yes", false, false},
        {2, false, ButtonOk, "yes", false, true},
        {2, true, ButtonCancel, "no", true, false},
        {2, true, ButtonOk, "yes", true, true},
    };
    for (const Case& c : cases) {
        useFixture("");
        engine().commands().UnsavedChanges = c.unsaved;
        ui().queueReply(c.reply);
        EXPECT_EQ(ConfirmShutdown(engine(), c.unloadMode), c.result) << c.unloadMode << c.unsaved;
        EXPECT_EQ(!ui().shown.empty(), c.asked);
        EXPECT_EQ(engine().endRequested(), c.ends);
        if (c.asked) {
            EXPECT_EQ(ui().shown[0].title, "Shutdown");
            EXPECT_EQ(ui().shown[0].prompt, "Document in Torvaline has changes!\r\nOk to Shutdown without save?");
            // 49 is 48 for the warning icon plus 1 for the OK and Cancel buttons.
            EXPECT_EQ(ui().shown[0].buttons, 49);
        }
    }
}

}  // namespace
}  // namespace torvaline
