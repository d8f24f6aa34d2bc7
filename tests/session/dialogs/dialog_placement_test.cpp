/*
 * Checks where a dialog of a given size lands relative to the main window and the screen, and
 * which window owns it as the questionnaire opens.
 */
#include "session/dialogs/dialog_placement.h"

#include <gtest/gtest.h>

#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

TEST(DialogPlacement, CentredOverTheMainWindowAndKeptInsideTheScreen) {
    struct Case {
        TwipRect main;
        int screenWidth, screenHeight;
        int left, top;
    };
    // Second row: centring gives 10000 + 2000 = 12000, whose right edge 16000 passes 15000, so
    // left becomes 15000 - 4000 - 300 = 10700. The third row does the same vertically: 11000
    // becomes 12000 - 3000 - 300 = 8700.
    const Case cases[] = {
        {{0, 0, 12000, 9000}, 15000, 12000, 4000, 3000},
        {{10000, 0, 8000, 9000}, 15000, 12000, 10700, 3000},  // past the right edge
        {{0, 8000, 12000, 9000}, 15000, 12000, 4000, 8700},   // past the bottom
    };
    for (const Case& c : cases) {
        const TwipRect placed = PlaceDialog(c.main, 4000, 3000, c.screenWidth, c.screenHeight);
        EXPECT_EQ(placed.left, c.left);
        EXPECT_EQ(placed.top, c.top);
    }
}

class DialogOwnerTest : public testing::EngineTest {};

TEST_F(DialogOwnerTest, TheQuestionnairePageOwnsDialogsWhileItIsOpen) {
    useFixture("");
    EXPECT_EQ(DialogOwnerOf(engine()), DialogOwner::MainWindow);
    engine().sessions().QuestionnaireOpen = true;
    EXPECT_EQ(DialogOwnerOf(engine()), DialogOwner::QuestionnairePage);
}

}  // namespace
}  // namespace torvaline
