/*
 * Checks where GOTO QUESTION lands in two settings: the desktop page, whose place is
 * FirstShownQuestion together with the scroll bar, and the web service, whose place is
 * WebItemCount. Both work on the same five questions, where the label B occurs twice, so a search
 * by label shows which of the two it picks. Flags for the open questionnaire, the engine host and
 * the running service decide which place moves, if one does. A last test runs three other commands
 * and expects no message box.
 */
#include "script/commands/outside/neighbour_commands.h"

#include <gtest/gtest.h>

#include "foundation/system/messages.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

class GotoQuestionTest : public CommandTest {
protected:
    // Five questions labelled A, B, C, B, E, the page open with a scroll maximum of 10.
    void SetUp() override {
        CommandTest::SetUp();
        AskSlots(engine(), {1, 2, 3, 4, 5});
        const char* labels[] = {"A", "B", "C", "B", "E"};
        // Each label is padded to eight characters and written over its own entry, from the fourth
        // character past the entry's start. For k = 1 that is EntryWidth + 4, and the neighbouring
        // entries stay untouched.
        for (int k = 0; k < 5; ++k)
            SetMid(engine().flow().QuestionEntries, k * QuestionFlow::EntryWidth + 4,
                   Left(std::string(labels[k]) + Space(8), 8));
        engine().sessions().QuestionnaireOpen = true;
        PageModel& page = engine().page();
        page.VScroll1.Max = 10;
        page.VScroll1.Value = 1;
        page.FirstShownQuestion = 1;
    }
    int top() { return engine().page().FirstShownQuestion; }
};

TEST_F(GotoQuestionTest, TheDesktopPageMovesWithinItsScrollRange) {
    struct Case {
        std::string statement;
        int top;
    };
    // The limit is the scroll maximum of 10, not the five questions: 12 is ignored, while -3 gives
    // 10 - 3 = 7.
    const Case cases[] = {
        {"GOTO QUESTION 4", 4},     {"GOTO QUESTION 12", 1},  // past the scroll maximum: nothing
        {"GOTO QUESTION -3", 7},                              // maximum - 3
        {"GOTO QUESTION REF B", 4},                           // the last question of that label
        {"GOTO QUESTION REF Z", 1},
    };
    for (const Case& c : cases) {
        // Rows that expect no move need the page back at 1, or they would see the row before.
        engine().page().FirstShownQuestion = 1;
        engine().page().VScroll1.Value = 1;
        run(c.statement);
        EXPECT_EQ(top(), c.top) << c.statement;
        EXPECT_EQ(engine().page().VScroll1.Value, c.top) << c.statement;
    }
}

TEST_F(GotoQuestionTest, AClosedOrEngineHostedPageDoesNotMove) {
    engine().sessions().QuestionnaireOpen = false;
    run("GOTO QUESTION 4");
    EXPECT_EQ(top(), 1);
    // Reopening the page leaves the host mode as the sole reason for the second refusal.
    engine().sessions().QuestionnaireOpen = true;
    engine().messages().EngineHostMode = true;
    run("GOTO QUESTION 4");
    EXPECT_EQ(top(), 1);
}

TEST_F(GotoQuestionTest, TheWebServiceMovesItsItemOrStepsBack) {
    engine().service().SetWebServiceRunning(true);
    ServiceSession& service = engine().service();
    struct Case {
        std::string statement;
        int before;
        int after;
    };
    // Here a negative number counts from the current item, so -1 at 4 gives 3, and REF B finds
    // question 2 where the desktop finds 4. The limit is the last question, 5.
    const Case cases[] = {
        {"GOTO QUESTION 3", 1, 3},
        {"GOTO QUESTION 9", 2, 2},      // past the last question: nothing
        {"GOTO QUESTION -1", 4, 3},     // a step back
        {"GOTO QUESTION REF B", 5, 2},  // the first question of that label
    };
    for (const Case& c : cases) {
        service.WebItemCount = static_cast<std::int16_t>(c.before);
        run(c.statement);
        EXPECT_EQ(service.WebItemCount, c.after) << c.statement;
    }
    EXPECT_EQ(top(), 1) << "the desktop page is not the service's";
}

class StoreRoutineCommandsTest : public CommandTest {};

TEST_F(StoreRoutineCommandsTest, TheirWordsReachTheStoreRoutinesNotTheMissingService) {
    // No box means that the command was recognised and raised no error; what it stores is not
    // checked here.
    for (const char* statement : {"CLEAR BEN ARRAY 1", "SET BEN ARRAY 1,3,Jane Smith", "MIRROR WILL SWITCH"}) {
        run(statement);
        EXPECT_EQ(boxes(), "") << statement;
    }
}

}  // namespace
}  // namespace torvaline::testing
