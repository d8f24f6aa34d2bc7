/*
 * Drives CheckForm without a real window: each test puts a comma-separated string into
 * CheckFormData, calls Load with a screen geometry and a prompt-measuring function, then reads the
 * computed layout and owner or clicks the buttons. The answer comes back through CheckFormResult
 * in the engine, not from the form itself.
 */
#include "session/dialogs/check_form.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class CheckFormTest : public testing::EngineTest {
protected:
    // A 9000 x 6000 twips main window at (1500, 1200) on a 19200 x 10800 screen.
    CheckFormScreen screen{1500, 1200, 9000, 6000, 19200, 10800};
    // A fixed height in place of real text measuring, so the expected positions don't depend on
    // installed fonts.
    static int promptHeight(const std::string&) { return 195; }
};

// Each position builds on the one above: options at 565 and 925, buttons at 1285, height 2160.
// Centring then gives left 1500 + 2452 = 3952 (integer division) and top 1200 + 1920 = 3120.
TEST_F(CheckFormTest, LaysTheControlsOutUnderThePromptAndCentresOverTheMainWindow) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    CheckForm form(engine());
    ASSERT_TRUE(form.Load(screen, promptHeight));
    EXPECT_EQ(form.layout.optionTop[0], 120 + 195 + 250);
    EXPECT_EQ(form.layout.optionTop[1], 565 + 360);
    EXPECT_EQ(form.layout.buttonTop, 925 + 360);
    EXPECT_EQ(form.layout.height, 1285 + 375 + 500);
    EXPECT_EQ(form.layout.left, 1500 + (9000 - 4095) / 2);
    EXPECT_EQ(form.layout.top, 1200 + (6000 - 2160) / 2);
    EXPECT_EQ(form.owner, CheckFormOwner::MainWindow);
}

// Centring alone would give left 18452 and top 9920, past both edges, so the form is pulled back
// to end 300 twips inside the screen.
TEST_F(CheckFormTest, StaysInsideTheScreenNearItsRightAndBottomEdges) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    screen.mainLeft = 16000;
    screen.mainTop = 8000;
    CheckForm form(engine());
    ASSERT_TRUE(form.Load(screen, promptHeight));
    EXPECT_EQ(form.layout.left, 19200 - 4095 - 300);
    EXPECT_EQ(form.layout.top, 10800 - 2160 - 300);
}

TEST_F(CheckFormTest, LargeFontsMakeTheWindowTaller) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    engine().session().ResizeForms = true;
    CheckForm form(engine());
    ASSERT_TRUE(form.Load(screen, promptHeight));
    EXPECT_EQ(form.layout.height, 2160 + 90);
}

// The questionnaire flag stays set for the second form, which shows that an open document takes
// precedence.
TEST_F(CheckFormTest, TheDocumentWindowOwnsItBeforeTheQuestionnaire) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    engine().sessions().QuestionnaireOpen = true;
    CheckForm questionnaireOwned(engine());
    (void)questionnaireOwned.Load(screen, promptHeight);
    EXPECT_EQ(questionnaireOwned.owner, CheckFormOwner::Questionnaire);
    engine().sessions().DocumentOpen = true;
    CheckForm documentOwned(engine());
    (void)documentOwned.Load(screen, promptHeight);
    EXPECT_EQ(documentOwned.owner, CheckFormOwner::Document);
}

TEST_F(CheckFormTest, WithoutASecondCommaTheDesignIsKept) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes";
    CheckForm form(engine());
    EXPECT_FALSE(form.Load(screen, promptHeight));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Invalid Checkdata");
    EXPECT_EQ(form.labelText, "Label1");
    EXPECT_EQ(form.layout.optionTop[0], 840);
    EXPECT_EQ(form.layout.height, 2250);
}

// OptionClick counts from 0 but the result counts from 1, leaving 0 for both Cancel and OK with
// nothing ticked.
TEST_F(CheckFormTest, OkTakesTheTickedOptionAndCancelGivesZero) {
    engine().twoChoice().CheckFormData = "Proceed?,Yes,No";
    std::int16_t& result = engine().twoChoice().CheckFormResult;
    CheckForm form(engine());
    (void)form.Load(screen, promptHeight);
    form.OKButtonClick();
    EXPECT_EQ(result, 0);
    form.OptionClick(1);
    form.OKButtonClick();
    EXPECT_EQ(result, 2);
    form.OptionClick(0);
    EXPECT_EQ(form.ticked, (std::array<bool, 2>{true, false}));
    form.OKButtonClick();
    EXPECT_EQ(result, 1);
    form.CancelButtonClick();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(form.closed);
}

}  // namespace
}  // namespace torvaline
