// The questionnaire colour: the page's pictures and strips take it, the pointer's pixels of
// its old colour turn to it, "default" and a hidden page use the remembered colour, and a bad
// text is reported; and the focus parked on the page.
#include "document/layout/forms/view_drawing.h"

#include <gtest/gtest.h>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

constexpr Colour Replaced = Rgb(10, 20, 30);
constexpr Colour Kept = Rgb(40, 50, 60);

// The questionnaire is open from the start, since a hidden page takes no colour. The pointer
// picture carries two sample pixels in its top corners and two more in its body, and the tests
// read the latter pair to see what was recoloured.
class QuestionnaireColourTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().sessions().QuestionnaireOpen = true;
        Canvas& pointer = engine().surfaces().fillhere();
        // The scale mode comes first because the positions below are in twips, where 15 make one
        // pixel at 96 dots per inch; (150, 150) and (165, 150) are thus neighbours, and a change
        // that spills over by one pixel shows.
        pointer.SetScaleMode(ScaleMode::Twips);
        pointer.PSet(pointer.ScaleWidth() - 15, 15, Replaced);  // the colour to replace
        pointer.PSet(15, 15, Kept);                             // the colour to keep
        pointer.PSet(150, 150, Replaced);
        pointer.PSet(165, 150, Kept);
    }
    PageModel& page() { return engine().page(); }
    Colour pageColour() { return page().BackColour(); }
    Colour pointerAt(double x, double y) { return engine().surfaces().fillhere().Point(x, y); }
};

TEST_F(QuestionnaireColourTest, SixDigitsColourThePageAndThePointersOldColour) {
    // The digits are read in pairs as red, green and blue: FF is 255, EE is 238 and DD is 221.
    SetQuestionnaireColour(engine(), "FFEEDD");
    EXPECT_EQ(pageColour(), Rgb(255, 238, 221));
    for (int strip = 0; strip < StripCount; ++strip)
        EXPECT_EQ(page().Quest(strip).canvas().BackColor(), Rgb(255, 238, 221)) << strip;
    EXPECT_EQ(pointerAt(150, 150), Rgb(255, 238, 221));
    EXPECT_EQ(pointerAt(165, 150), Kept);
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(QuestionnaireColourTest, DefaultAndAHiddenPageUseTheRememberedColour) {
    SetQuestionnaireColour(engine(), "ffeedd");
    // With the page's own parts cleared, "default" can bring the colour back only from where the
    // earlier call remembered it.
    page().BackRed = page().BackGreen = page().BackBlue = 0;
    SetQuestionnaireColour(engine(), "default");
    EXPECT_EQ(pageColour(), Rgb(255, 238, 221));

    engine().sessions().QuestionnaireOpen = false;
    // The call still remembers 102030 although the page is hidden, which is why "default" gives
    // 16, 32, 48 once the page is open again.
    SetQuestionnaireColour(engine(), "102030");
    EXPECT_EQ(pageColour(), Rgb(255, 238, 221)) << "a hidden page is not coloured";
    engine().sessions().QuestionnaireOpen = true;
    SetQuestionnaireColour(engine(), "default");
    EXPECT_EQ(pageColour(), Rgb(16, 32, 48));
}

TEST_F(QuestionnaireColourTest, ABadColourTextIsReportedAndChangesNothing) {
    // One text has the right length but letters beyond F; the others have five, no and seven
    // characters.
    for (const char* text : {"GGHHII", "12345", "", "1234567"}) {
        SCOPED_TRACE(text);
        // Cleared in each round so that the count of 1 below belongs to this text alone.
        ui().shown.clear();
        SetQuestionnaireColour(engine(), text);
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        EXPECT_EQ(ui().shown[0].prompt, "Error setting questionnaire colour");
        // White is the colour the page began with, as no call in this test succeeds.
        EXPECT_EQ(pageColour(), Rgb(255, 255, 255));
        EXPECT_EQ(pointerAt(150, 150), Replaced);
    }
}

TEST_F(QuestionnaireColourTest, TheScriptCommandSetsTheColour) {
    testing::RunStatement(engine(), "SET QUESTIONNAIRE BACK COLOUR 0A0B0C");
    EXPECT_EQ(pageColour(), Rgb(10, 11, 12));
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(QuestionnaireColourTest, TheFocusParksOnTheShownPageAndTheFirstPictureShows) {
    FocusDeadArea(engine());
    EXPECT_TRUE(page().Pictures.DeadFocused);
    // The flag stays set once the focus is parked, so it is cleared by hand; otherwise the check
    // after the second call would see the first call's result.
    page().Pictures.DeadFocused = false;
    engine().sessions().QuestionnaireOpen = false;
    FocusDeadArea(engine());
    EXPECT_FALSE(page().Pictures.DeadFocused) << "no page, no focus; nothing fails";
    // The questionnaire is still closed here, so the first picture is shown whether or not the
    // page is open.
    engine().documentView().Parts[0].visible = false;
    ShowFirstPagePicture(engine());
    EXPECT_TRUE(engine().documentView().Parts[0].visible);
}

}  // namespace
}  // namespace torvaline
