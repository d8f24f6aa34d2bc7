// The sample will's questions built as the browser pages build them.
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "presentation_fixture.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

class SampleQuestions : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useSampleWill({{instanced("GIFTS", 0), "B"}});
    }
};

TEST_F(SampleQuestions, NoDrawBuildsFillTheExport) {
    const int sex = questionNumber("CL11");
    ASSERT_GT(sex, 0);
    answer(instanced("ANSIN11", 0), "B");
    buildNoDraw(sex);
    EXPECT_EQ(exported().ExportQuestionText, "Sex of the client?");
    EXPECT_EQ(exported().ExportItemTexts[2], "Female");
    EXPECT_EQ(exported().ExportItemLetters[2], "B");
    EXPECT_EQ(exported().CurrentSlotCode.size(), 3u);
    // The first question of the client's section carries the section's title and colour.
    EXPECT_EQ(exported().SectionTitle, "Client Details");
    EXPECT_EQ(exported().SectionColourCode.size(), 3u);

    buildNoDraw(questionNumber("CL12"));
    EXPECT_EQ(exported().SectionTitle, "Client Details");  // kept from the section's first question
    EXPECT_EQ(exported().ExportItemTexts[1], std::string(60, '*')) << "a name as long as real names are";
}

TEST_F(SampleQuestions, TheReferenceQuestionIsLockedBelowLevelFive) {
    const int reference = questionNumber("CL18");
    ASSERT_GT(reference, 0);
    session().AccessLevel = "4";
    buildNoDraw(reference);
    EXPECT_EQ(presentation().QuestionLocked, 1);
    EXPECT_EQ(exported().ExportQuestionText, "The practice's reference for this will");
    session().AccessLevel = "5";
    buildNoDraw(reference);
    EXPECT_EQ(presentation().QuestionLocked, 0);
}

// The gift's share goes through the percentage list; the more-gifts question quotes no
// answer that no question of the sample gives (a money mark before it would stay on the page).
TEST_F(SampleQuestions, GiftsShowSharesAndNoStrayMoneyMark) {
    const int share = questionNumber("GF95");
    ASSERT_GT(share, 0);
    buildNoDraw(share);
    EXPECT_EQ(exported().ExportItemTexts[1], "****** % (Use % List)");
    EXPECT_EQ(definition().ItemMasks[1], "%");
    const int more = questionNumber("GF96");
    ASSERT_GT(more, 0);
    buildNoDraw(more);
    EXPECT_EQ(exported().ExportQuestionText, "Are there more gifts?");
}

TEST_F(SampleQuestions, AnOpenAnswerIsDescribedByTheNulcvtList) {
    answerAsked(instanced("GNAMES", 0), ">*?........?");
    buildNoDraw(questionNumber("CH30"));
    EXPECT_EQ(exported().ExportQuestionText, "Does the client have children?");
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

// The sample's questions drawn as the page draws them, on a route through the executors,
// a gift and the funeral wishes.
class SampleStrips : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useSampleWill({{instanced("ANSIN40", 0), "C"}, {instanced("GIFTS", 0), "B"}, {instanced("ANSIN70", 0), "A"}});
    }
    RecordingCanvas& strip() { return *page().Quest(1).picture; }
    void build(const std::string& label) {
        const int question = questionNumber(label);
        ASSERT_GT(question, 0) << label;
        strip().calls.clear();
        buildDrawn(question);
    }
    const CanvasCall* drawn(const std::string& text) {
        for (const CanvasCall& call : strip().calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == text) return &call;
        return nullptr;
    }
};

TEST_F(SampleStrips, EverySampleQuestionLaysOut) {
    for (int k = 1; k <= session().QuestionCount; ++k) {
        buildDrawn(k);
        EXPECT_GE(presentation().StripContentHeight, 400) << k;
        EXPECT_GT(page().Quest(1).Height, 0) << k;
    }
}

TEST_F(SampleStrips, TheExecutorsAddressLinesItsLabelsUpInOneColumn) {
    build("EX43");
    EXPECT_TRUE(presentation().Measures.LabelMode);
    EXPECT_EQ(presentation().Measures.Layout, 'D');  // VALIGN: stacked, under the text the wide street needs
    ASSERT_NE(drawn("Street:"), nullptr);
    const double left = page().Qtxt(10).Left;
    EXPECT_EQ(page().Qtxt(11).Left, left);
    EXPECT_EQ(page().Qtxt(12).Left, left);
    EXPECT_GT(page().Qtxt(11).Top, page().Qtxt(10).Top);
}

TEST_F(SampleStrips, TheGiftTextHasATabColumnAndTheFuneralTextAWarningWord) {
    build("GF94");
    ASSERT_NE(drawn(" (the"), nullptr);
    EXPECT_GE(drawn(" (the")->x, 3600 - 1);
    build("FU70");
    ASSERT_NE(drawn(" Please"), nullptr);
    EXPECT_EQ(drawn(" Please")->colour, Rgb(255, 0, 0));
    EXPECT_NE(drawn(" Funeral")->colour, Rgb(255, 0, 0));
    EXPECT_EQ(presentation().BottomLineOmitted, 0);
    build("FU71");
    EXPECT_EQ(presentation().BottomLineOmitted, 1);  // LOSE LINE
}

TEST_F(SampleStrips, ALongChoiceWrapsOntoMoreLines) {
    build("EX40");
    const std::string& third = definition().AnswerChoices[3];
    EXPECT_EQ(Left(third, 16), "Two other people");
    const CanvasCall* first = nullptr;
    const CanvasCall* last = nullptr;
    for (const CanvasCall& call : strip().calls) {
        if (call.kind != CanvasCall::Kind::Text) continue;
        if (call.text.starts_with("Two other people")) first = &call;
        if (call.text.ends_with("of the will")) last = &call;
    }
    ASSERT_TRUE(first && last);
    EXPECT_LT(first->text.size(), third.size());
    EXPECT_GT(last->y, first->y);
}

}  // namespace
}  // namespace torvaline::testing
