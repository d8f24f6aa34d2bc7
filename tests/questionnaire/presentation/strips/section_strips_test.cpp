/*
 * Checks how the section list decides the space, colour and heading of a strip, and how the
 * closing strip is drawn. SetUp enters two sections, starting at questions 1 and 40; the gap
 * depends on a question being the first of its section, the colour on the section that holds the
 * current question. The drawing tests set the strip's height first and then read the recorded
 * canvas calls.
 */
#include "questionnaire/presentation/strips/section_strips.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/presentation_fixture.h"

namespace torvaline::testing {
namespace {

class SectionStrips : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
        // An entry is the first question's number in five characters, three colour digits, then
        // the title: question 1, colour 100, Client.
        flow().OverviewList[1] = "    1100Client";
        flow().OverviewList[2] = "   40010Family";
        // The count is one more than the last entry in use, so two sections give 3.
        flow().OverviewCount = 3;
    }
    RecordingCanvas& canvas(int s = 1) { return *page().Quest(s).picture; }
};

TEST_F(SectionStrips, TheFirstQuestionOfASectionLeavesRoomForItsHeading) {
    EXPECT_EQ(GetSectionHeaderGap(engine(), 1), 615);
    EXPECT_EQ(GetSectionHeaderGap(engine(), 40), 615);
    EXPECT_EQ(GetSectionHeaderGap(engine(), 2), 0);
    flow().OverviewCount = 0;
    EXPECT_EQ(GetSectionHeaderGap(engine(), 1), 0);
    EXPECT_EQ(GetSectionColourCode(engine()), "");
}

TEST_F(SectionStrips, AQuestionTakesTheColourOfTheSectionItIsIn) {
    // Question 39 is the last before the section that starts at 40, so it still has the first
    // section's colour.
    session().CurrentQuestion = 39;
    EXPECT_EQ(GetSectionColourCode(engine()), "100");
    session().CurrentQuestion = 40;
    EXPECT_EQ(GetSectionColourCode(engine()), "010");
}

TEST_F(SectionStrips, TheHeadingWritesItsTitleAtAFixedPlace) {
    page().Quest(1).Height = 2000;
    DrawSectionHeading(engine(), 1, 127, 0, 0, "Client", 0, 0);
    const std::vector<CanvasCall> texts = canvas().callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Client");
    EXPECT_DOUBLE_EQ(texts[0].x, 360);
    EXPECT_DOUBLE_EQ(texts[0].y, 230);
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.size, 10);
    EXPECT_EQ(texts[0].colour, ColourWhite);
    // The heading is written in bold, and the canvas must be back to normal weight for whatever is
    // drawn next.
    EXPECT_FALSE(canvas().FontBold());
    bool bar = false;
    for (const CanvasCall& call : canvas().callsOf(CanvasCall::Kind::FilledBox))
        bar = bar || (call.x == 195 && call.y == 130 && call.colour == Rgb(127, 0, 0));
    EXPECT_TRUE(bar);
}

TEST_F(SectionStrips, EachEndStripGrowsTheStripBy600) {
    page().Quest(1).Height = 1000;
    DrawQuestionnaireEnd(engine(), 1, 0, 0, 127);
    DrawQuestionnaireEnd(engine(), 1, 0, 0, 127);
    // 1000 + 600 + 600 = 2200. The second text is placed from the new height, at 2200 - 430 =
    // 1770.
    EXPECT_EQ(page().Quest(1).Height, 2200);
    const std::vector<std::string> texts = canvas().texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "End of Questionnaire");
    EXPECT_DOUBLE_EQ(canvas().callsOf(CanvasCall::Kind::Text)[1].y, 2200 - 430);
}

}  // namespace
}  // namespace torvaline::testing
