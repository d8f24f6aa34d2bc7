/*
 * Checks the wording helpers that turn markers in a question's text into what is read: bullets and
 * quoted lists, star runs, layout codes, language markers and conversion lists. Each helper is
 * called directly with a short string, and the empty fixture supplies the engine some of them
 * need.
 */
#include "questionnaire/presentation/question_wording.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "presentation_fixture.h"
#include "printing/printing.h"

namespace torvaline::testing {
namespace {

class QuestionWording : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useFixture("");
    }
};

TEST_F(QuestionWording, QuotedListsReadAsOneLine) {
    EXPECT_EQ(RenderBullets(engine(), "Ann \xBF \xBF \xBF Bob \xBF Cid"), "Ann\xBF Bob and Cid");
    EXPECT_EQ(RenderBullets(engine(), "Only one\xBF"), "Only one");
    EXPECT_EQ(RenderBullets(engine(), "A BULLET point"), "A \xF4 point");
    // From here the same BULLET text gives \xBA instead of \xF4, so the state is changed after the
    // earlier checks.
    engine().printing().SetPrintingActive(1);
    engine().session().CompanyType = "council";
    EXPECT_EQ(RenderBullets(engine(), "A BULLET point"), "A \xBA point");
}

TEST_F(QuestionWording, StarRunsAndLayoutCodes) {
    EXPECT_EQ(ExpandStarRunsIn("Name *x "), "Name ********** ");
    EXPECT_EQ(ExpandStarRunsIn("Name *x25"), "Name " + std::string(25, '*'));
    EXPECT_EQ(ExpandStarRunsIn("Name *x"), "Name **********");
    EXPECT_EQ(StripLayoutCodes("BLDBold CTRtext ~123red (##/##) end"), "Bold text red  end");
    EXPECT_EQ(StripLayoutCodes("plain"), "plain");
    EXPECT_EQ(StripTabPrefix("TAB(300)  Words"), "Words");
    // The position counts from 1, and Q3 at 5 is passed over.
    EXPECT_EQ(FindLanguageMarker("abc Q3 Q2"), 8);
}

TEST_F(QuestionWording, ServiceConversionsApplyInOrder) {
    // Each pair works on the result of the one before: cat becomes dog, then dog becomes fox. The
    // entry with nothing before its comma changes nothing.
    presentation().QColConvert = {"cat,dog", ",ignored", "dog,fox"};
    std::string text = "The cat";
    EXPECT_EQ(AdaptQuestionText(engine(), text), "The fox");
}

}  // namespace
}  // namespace torvaline::testing
