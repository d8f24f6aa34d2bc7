/*
 * Checks how a LOCK token in a question's text locks the question for some users and is cut from
 * the text they see. Most tests call ApplyAnswerLocks directly through lockedAt, which sets the
 * access level first and keeps the edited text for a second check. One test runs whole builds
 * instead, to show that the lock result outlives the build and is worked out anew by the next one.
 */
#include "questionnaire/presentation/answers/answer_locks.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

const char* const Questions = R"(
question IN2
    variable KIDS
    text    "LOCK5 Do you have children?"
    item    A "Yes" END
    item    B "No" END
)";

class AnswerLocks : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
    }
    // The flag is cleared first because the fixture's state carries over from call to call; a 1
    // therefore comes from this call. The text is taken by value since the call edits it, and
    // lastText keeps the result.
    int lockedAt(const std::string& level, std::string text) {
        session().AccessLevel = level;
        presentation().QuestionLocked = 0;
        ApplyAnswerLocks(engine(), text, "KIDS");
        lastText = text;
        return presentation().QuestionLocked;
    }
    std::string lastText;
};

// The comparison is strict: LOCK5 locks level 4 but not level 5. LOCK* locks even level 9. Cutting
// the token leaves the blank that followed it.
TEST_F(AnswerLocks, ALevelTokenLocksUsersBelowIt) {
    EXPECT_EQ(lockedAt("4", "LOCK5 Do you have children?"), 1);
    EXPECT_EQ(lastText, " Do you have children?");
    EXPECT_EQ(lockedAt("5", "LOCK5 Do you have children?"), 0);
    EXPECT_EQ(lockedAt("9", "LOCK* Always"), 1);
    EXPECT_EQ(lockedAt("9", "No token"), 0);
    EXPECT_EQ(lastText, "No token");
}

// LOCK0 follows the SaveAsRequired setting and not the level, which stays at 9 in both calls.
TEST_F(AnswerLocks, LockZeroHoldsWhileTheFileNeedsAName) {
    engine().scripts().Settings.SaveAsRequired = 1;
    EXPECT_EQ(lockedAt("9", "LOCK0 Name it"), 1);
    engine().scripts().Settings.SaveAsRequired = 0;
    EXPECT_EQ(lockedAt("9", "LOCK0 Name it"), 0);
}

// The stored answer 3 acts as the level, so 2 is locked and 3 is not. A variable with no answer
// locks nobody, not even level 0.
TEST_F(AnswerLocks, AVariableGivesTheLevel) {
    answer("NEEDED", ">*3");
    EXPECT_EQ(lockedAt("2", "LOCK$NEEDED Text"), 1);
    EXPECT_EQ(lastText, " Text");
    EXPECT_EQ(lockedAt("3", "LOCK$NEEDED Text"), 0);
    EXPECT_EQ(lockedAt("0", "LOCK$UNSET Text"), 0);
}

TEST_F(AnswerLocks, TheLockStaysReadableAfterTheBuild) {
    session().AccessLevel = "4";
    buildDrawn(1);
    EXPECT_EQ(presentation().QuestionLocked, 1);
    EXPECT_EQ(definition().OverlayText, "Do you have children?");
    session().AccessLevel = "5";
    // The flag is not cleared by hand here, so the 0 below shows that a build resets a lock left
    // by the one before.
    buildNoDraw(1);
    EXPECT_EQ(presentation().QuestionLocked, 0);
}

// The token has no level here and stands at the end of the text, yet it locks a level 9 user and
// is still cut out.
TEST_F(AnswerLocks, EditionA9LocksFinishedFiles) {
    session().CompanyCode = "a9";
    engine().session().StatusString = "ABF";
    EXPECT_EQ(lockedAt("9", "Some words LOCK"), 1);
    EXPECT_EQ(lastText, "Some words ");
}

}  // namespace
}  // namespace torvaline::testing
