// The sample will's questions built as the browser pages build them.
#include <gtest/gtest.h>

#include "foundation/text.h"
#include "presentation_fixture.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

class SampleQuestions : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().sessions().CorporateMode = true;
        engine().kbTables().InitProductTables();
        answer(instanced("GIFTS", 0), "B");
        rebuild();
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
    EXPECT_EQ(exported().ExportItemTexts[1], std::string(40, '*'));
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

TEST_F(SampleQuestions, GiftsShowSharesAndMoney) {
    const int share = questionNumber("GF95");
    ASSERT_GT(share, 0);
    buildNoDraw(share);
    EXPECT_EQ(exported().ExportItemTexts[1], "****** % (Use % List)");
    EXPECT_EQ(definition().ItemMasks[1], "%");
    const int more = questionNumber("GF96");
    ASSERT_GT(more, 0);
    answerAsked(instanced("GIFTAMT", 0), ">*12345");
    buildNoDraw(questionNumber("GF96"));
    EXPECT_EQ(exported().ExportQuestionText, "Are there more gifts? Gifts of money so far: 12,345");
}

TEST_F(SampleQuestions, AnOpenAnswerIsDescribedByTheNulcvtList) {
    answerAsked(instanced("GNAMES", 0), ">*?........?");
    buildNoDraw(questionNumber("CH30"));
    EXPECT_EQ(exported().ExportQuestionText, "Does the client have children?");
}

}  // namespace
}  // namespace torvaline::testing
