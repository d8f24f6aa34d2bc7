#include "questionnaire/flow/question_list.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "platform/ui.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

using Labels = std::vector<std::string>;

class QuestionListTest : public testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useFlowFixture();
    }
};

TEST_F(QuestionListTest, AFullRebuildWalksToTheEndAndLeavesTheLastQuestionCurrent) {
    engine().sessions().QuestionnaireOpen = true;
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6"}));
    EXPECT_EQ(session().CurrentQuestion, 3);
    EXPECT_EQ(engine().page().StripDraws, 1);
    EXPECT_EQ(engine().page().VScroll1.Max, 2);
    EXPECT_EQ(engine().headlessUi()->mousePointer, 1) << "the arrow once the walk is done";
}

TEST_F(QuestionListTest, APartRebuildNeedsThePageOrTheBrowserService) {
    session().CurrentQuestion = 1;
    RebuildQuestionList(engine(), "PART");
    EXPECT_EQ(session().QuestionCount, 0) << "nothing walked with the page closed";

    engine().sessions().QuestionnaireOpen = true;
    rebuild();
    answer("MARRIED", "B");
    session().CurrentQuestion = 2;
    RebuildQuestionList(engine(), "PART");
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN4", "IN4A", "IN5", "IN6"})) << "one window from the current question";
}

TEST_F(QuestionListTest, NothingIsRebuiltWhileAFormIsImported) {
    flow().RebuildSuppressed = true;
    rebuild();
    EXPECT_EQ(session().QuestionCount, 0);
    EXPECT_TRUE(flow().QuestionEntries.empty());
}

TEST_F(QuestionListTest, AShorterQuestionnaireScrollsThePageBack) {
    engine().sessions().QuestionnaireOpen = true;
    answer("MARRIED", "B");
    rebuild();
    engine().page().FirstShownQuestion = 5;
    engine().page().VScroll1.Value = 4;
    answer("MARRIED", "A");
    rebuild();
    EXPECT_EQ(session().FirstQuestion, 3);
    EXPECT_EQ(engine().page().VScroll1.Value, 1);
    EXPECT_EQ(engine().page().FirstShownQuestion, 2) << "the redraw's first question is the scroll value + 1";
    EXPECT_EQ(session().CurrentQuestion, 3);
}

TEST_F(QuestionListTest, APendingPositionIsMadeCurrentElseTheWalkGoesOn) {
    engine().sessions().QuestionnaireOpen = true;
    rebuild();
    const int draws = engine().page().StripDraws;
    flow().PendingQuestionPosition = 2;
    ApplyPendingQuestionPosition(engine());
    EXPECT_EQ(session().CurrentQuestion, 1) << "the redraw leaves the page's first question current";
    EXPECT_EQ(flow().PendingQuestionPosition, 0);
    EXPECT_EQ(engine().page().StripDraws, draws + 1);

    session().CurrentQuestion = 2;
    flow().PendingQuestionPosition = 2;
    ApplyPendingQuestionPosition(engine());
    EXPECT_EQ(flow().PendingQuestionPosition, 0) << "already current: only cleared";
    EXPECT_EQ(engine().page().StripDraws, draws + 1);

    answer("MARRIED", "B");
    flow().SectionStartQuestion = 2;
    ApplyPendingQuestionPosition(engine());
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    EXPECT_EQ(session().QuestionCount, 6);

    engine().page().PendingAnswerEdit = "F3";
    flow().PendingQuestionPosition = 1;
    ApplyPendingQuestionPosition(engine());
    EXPECT_EQ(flow().PendingQuestionPosition, 1) << "a pending hot key comes first";
}

TEST_F(QuestionListTest, RebuildingAllQuestionsPreparesEachWithConditionScriptsOff) {
    useQuestions(
        "question IN2\n item * \"\" IN3\n goto IN3\n default ?\n"
        "question IN3\n item * \"\" END\n goto END\n default ?\n cond * SCRIPT = SETFLG\n",
        {{"zzAction.scr", "SCRIPT SETFLG\n    POP STORE FLAG,Y\n"}});
    engine().sessions().CorporateMode = true;
    RebuildAllQuestions(engine());
    EXPECT_EQ(session().QuestionCount, 2);
    EXPECT_EQ(engine().presentation().Build.question, 2) << "each question's strip is built, the last one last";
    EXPECT_EQ(engine().store().Look("FLAG", "ANY"), "");
    EXPECT_FALSE(engine().scripts().ConditionScriptsOff);
    EXPECT_FALSE(flow().BuildingAllQuestions);
    rebuild();
    EXPECT_NE(engine().store().Look("FLAG", "ANY"), "");
}

TEST_F(QuestionListTest, AnAnswerBoxNotOnThePageSendsTheFocusToTheDeadArea) {
    (void)engine().page().LoadAnswerBox(10);
    (void)engine().page().LoadAnswerBox(11);
    FocusAnswerBox(engine(), 11);
    EXPECT_EQ(engine().page().FocusedAnswerBox, 11);
    FocusAnswerBox(engine(), 42);
    EXPECT_TRUE(engine().page().Pictures.DeadAreaButtonFocused);
    EXPECT_TRUE(engine().headlessUi()->shown.empty());
}

TEST_F(QuestionListTest, ClearingTheOverviewEmptiesEveryEntry) {
    flow().OverviewList[3] = "    3 11012Personal Details";
    flow().OverviewCount = 4;
    ClearOverviewList(engine());
    EXPECT_EQ(flow().OverviewList[3], "");
    EXPECT_EQ(flow().OverviewCount, 1);
}

}  // namespace
}  // namespace torvaline
