// NEW QUEST, REFRESH, SWITCH ACTIVITY, the previous-responses panel and CHECK QUESTION REF.
#include "script/control/interview_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/engine_reply.h"
#include "support/kb_fixture.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

class InterviewControlTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().catalogue().LoadProductTable();
        AskEverySlot(engine());
    }
};

TEST_F(InterviewControlTest, NewQuestTakesItsModeNumber) {
    struct Case {
        const char* statement;
        bool sessionValuesKept;  // mode 2 keeps the answer text rows
    };
    for (const Case& c : std::vector<Case>{
             {"NEW QUEST", false}, {"NEW QUEST 0", false}, {"NEW QUEST 2", true}, {"NEW QUEST x", false}}) {
        store("-AUSTATE", "NSW");
        engine().page().PressedButton = 12;
        run(c.statement);
        EXPECT_EQ(sessionValue("-AUSTATE") == "NSW", c.sessionValuesKept) << c.statement;
        EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1") << c.statement;
        EXPECT_EQ(engine().page().PressedButton, -1) << c.statement;
    }
}

TEST_F(InterviewControlTest, RefreshGoesBackToTheFirstQuestion) {
    engine().session().CurrentQuestion = 7;
    engine().scripts().Settings.StartupDone = false;
    run("REFRESH");
    EXPECT_EQ(engine().session().CurrentQuestion, 1);
    EXPECT_TRUE(engine().scripts().Settings.StartupDone);
    EXPECT_EQ(engine().commands().CurrentCaption.rfind(" ", 0), 0u);
    EXPECT_EQ(TakeEngineReply(engine()), "") << "only the engine-hosted mode sends questions";
}

TEST_F(InterviewControlTest, AnEngineHostedRefreshSendsTheFirstQuestions) {
    Messages& messages = engine().messages();
    messages.EngineHostMode = true;
    messages.HeldEngineMessages = "Mheld\x7F";
    engine().engineMessages().message() = "stale";
    run("REFRESH");
    const std::string delivered = TakeEngineReply(engine());
    EXPECT_NE(delivered.find("RQ1\x81"
                             "18\x81"
                             "1\x81"
                             "1\x7F"),
              std::string::npos)
        << "questions 1 to 18";
    EXPECT_EQ(delivered.rfind("Mheld\x7F", 0), 0u) << "the held message-box records go first, the stale text is gone";
}

TEST_F(InterviewControlTest, AWebRefreshKeepsTheItemWithinTheList) {
    ServiceSession& service = engine().service();
    service.SetWebServiceRunning(true);
    service.WebItemCount = 30000;
    run("REFRESH");
    EXPECT_EQ(service.WebItemCount, engine().session().QuestionCount - 1);
}

TEST_F(InterviewControlTest, SwitchActivityShowsTheActivityName) {
    ActivityList& activity = engine().activity();
    run("SWITCH ACTIVITY wq");
    EXPECT_EQ(activity.ActivityText, "Create/Modify Will");
    EXPECT_EQ(activity.SwitchActivityProduct, "wq");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("SWITCH ACTIVITY WQ");
    EXPECT_EQ(activity.ActivityText, "Create/Modify Will") << "the code's case is ignored";
    run("SWITCH ACTIVITY Something else");
    EXPECT_EQ(activity.ActivityText, "Something else");
    EXPECT_EQ(activity.SwitchActivityProduct, "wq") << "a longer text keeps the last code";
    run("SWITCH ACTIVITY xx");
    EXPECT_EQ(activity.ActivityText, "xx") << "a code of no product is shown as given";
}

TEST_F(InterviewControlTest, SwitchActivityClicksTheEntryOfTheActivityOnce) {
    ActivityList& activity = engine().activity();
    activity.LoadActivityList();
    std::vector<int> clicked;
    engine().commands().activityClick = [&](int index) {
        clicked.push_back(index);
        activity.ListIndex = index;
    };
    run("SWITCH ACTIVITY pa");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(activity.entries[static_cast<std::size_t>(clicked[0])], activity.ActivityText);
    run("SWITCH ACTIVITY pa");
    run("SWITCH ACTIVITY Something else");
    EXPECT_EQ(clicked.size(), 1u) << "the entry shown already, and a text of no entry, raise no click";
    EXPECT_EQ(outcome(), "SUCCESS");
}

TEST_F(InterviewControlTest, SwitchActivityEnablesNewAndOpenOnlyForAdministration) {
    engine().session().CompanyCode = "a8";
    run("SWITCH ACTIVITY wq");
    EXPECT_FALSE(engine().commands().ribbon("P_New").enabled);
    EXPECT_FALSE(engine().commands().IsMenuItemEnabled("MnuOpen"));
    engine().session().ProductCode = "ad";
    run("SWITCH ACTIVITY wq");
    EXPECT_TRUE(engine().commands().ribbon("P_Open").enabled);
    EXPECT_TRUE(engine().commands().IsMenuItemEnabled("MnuNew"));
}

TEST_F(InterviewControlTest, ThePreviousResponsesPanelIsForcedOpenAndClosed) {
    run("BEGIN PREVIOUS RESPONSE MODE");
    EXPECT_TRUE(engine().commands().PreviousResponsesShown);
    EXPECT_EQ(engine().commands().PreviousResponsesOpen, -1);
    run("BEGIN PREVIOUS RESPONSE MODE");
    EXPECT_TRUE(engine().commands().PreviousResponsesShown) << "an open panel is opened again";
    EXPECT_TRUE(engine().commands().ribbon("p_PreviousResponses").enabled);
    run("CLOSE PREVIOUS RESPONSE MODE");
    EXPECT_FALSE(engine().commands().PreviousResponsesShown);
    EXPECT_FALSE(engine().commands().ribbon("p_PreviousResponses").enabled);
    EXPECT_FALSE(engine().commands().IsMenuTicked("mnuPreviousresponses"));
}

TEST_F(InterviewControlTest, CheckQuestionRefLooksAlongTheRoute) {
    AskSlots(engine(), {1, 2, 3});
    const char* labels[] = {"WILLTYPE", "EXEC", "GIFTS"};
    for (int k = 0; k < 3; ++k)
        SetMid(engine().flow().QuestionEntries, k * QuestionFlow::EntryWidth + 4,
               Left(std::string(labels[k]) + Space(8), 8));
    engine().session().CurrentQuestion = 2;
    struct Case {
        const char* statement;
        std::int16_t failed, success;
    };
    for (const Case& c : std::vector<Case>{{"CHECK QUESTION REF EXISTS EXEC", 0, -1},
                                           {"CHECK QUESTION REF EXITS  GIFTS ", 0, -1},
                                           {"CHECK QUESTION REF EXISTS exec", -1, 0},
                                           {"CHECK QUESTION REF EXISTS NONE", -1, 0}}) {
        run(c.statement);
        EXPECT_EQ(scripts().ScriptFailedFlag, c.failed) << c.statement;
        EXPECT_EQ(scripts().ScriptSuccessFlag, c.success) << c.statement;
        EXPECT_EQ(engine().session().CurrentQuestion, 2) << c.statement;
    }
}

}  // namespace
}  // namespace torvaline::testing
