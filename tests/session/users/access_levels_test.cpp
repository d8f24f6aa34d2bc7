/*
 * Tests who may change a questionnaire. The level comparisons and product flags come from the
 * session's access level or, with per-product security, from a string of product entries.
 * IsQuestionnaireLocked combines the level with edition, product, status letters, branch and
 * originator, and returns 1 for view-only and 0 for editable. Each test sets these session fields
 * directly and calls the functions, with no questionnaire file involved.
 */
#include "session/users/access_levels.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "script/interpreter/script_interpreter.h"
#include "session/session_fixture.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

class AccessLevelsTest : public testing::SessionTest {
protected:
    void status(const std::string& letters) { engine().session().StatusString = letters; }
    // The setting is a number, not a bool. It decides some of the lock rules below, such as the
    // one for edition a2.
    void identified(bool on) { engine().scripts().Settings.SaveAsRequired = on ? 1 : 0; }
};

TEST_F(AccessLevelsTest, LevelTestsUseTheProductsDigitWithPerProductSecurity) {
    session().AccessLevel = "3";
    EXPECT_TRUE(AccessLevelBelow(engine(), 4));
    EXPECT_FALSE(AccessLevelBelow(engine(), 3));
    EXPECT_TRUE(AccessLevelIs(engine(), 3));
    EXPECT_TRUE(AccessLevelAbove(engine(), 2));
    EXPECT_TRUE(AccessLevelIsNot(engine(), 4));
    engine().systemOptions().PerProductSecurity = true;
    // An entry starts with the two-letter product code and ends with the level digit, so "wq1107"
    // gives wq level 7. Once the option is on, the session's own level 3 no longer counts.
    sessions().ProductAccessString = "pa1105";
    EXPECT_TRUE(AccessLevelIs(engine(), 0)) << "a product missing from the string acts as level 0";
    EXPECT_TRUE(AccessLevelBelow(engine(), 1));
    sessions().ProductAccessString = "pa1105wq1107";
    EXPECT_TRUE(AccessLevelIs(engine(), 7));
    EXPECT_EQ(GetProductUserFlag(engine()), "1");
}

TEST_F(AccessLevelsTest, ProductEnabledNeedsItsCodeFollowedByOne) {
    // The digit right after the code switches the product on: "wq0009" is off despite its final 9,
    // and "pa1003" is on. A product without an entry, like cq, counts as off.
    sessions().ProductAccessString = "wq0009pa1003";
    EXPECT_EQ(IsProductEnabled(engine(), ""), "0") << "the current product, wq, is switched off";
    EXPECT_EQ(IsProductEnabled(engine(), "pa"), "1");
    EXPECT_EQ(IsProductEnabled(engine(), "cq"), "0");
}

TEST_F(AccessLevelsTest, TheLockRulesByEdition) {
    struct Case {
        const char* edition;
        const char* product;
        const char* status;
        bool identified;
        const char* level;
        int locked;
    };
    // Neighbouring rows often differ in one field to show what decides. For j3 with status "A",
    // level 7 is locked and level 8 is not; for a2 the product alone makes the difference.
    const Case cases[] = {
        {"zz", "wq", "", false, "9", 0},   {"c8", "wq", "", false, "9", 1},  {"b9", "wi", "", false, "9", 1},
        {"a7", "wq", "AD", false, "9", 1},  // the "D" stage reached: view-only for everybody
        {"a7", "wq", "Ad", false, "9", 0},  // a stage not reached is lower case
        {"c2", "wq", "X", false, "9", 1},  {"a2", "wq", "", true, "1", 1},   {"a2", "pq", "", true, "1", 0},
        {"zz", "wq", "E", false, "9", 1},  // rule 17
        {"a9", "wq", "E", false, "9", 0},  // ... not in these editions
        {"b5", "wq", "E", false, "9", 0},  // no SET QLOCK: the will stays editable
        {"zz", "cq", "E", false, "9", 0},  // not a will product
        {"j3", "wq", "A", false, "7", 1},  {"j3", "wq", "A", false, "8", 0}, {"a5", "wq", "", false, "9", 0},
        {"a5", "wq", "W", true, "9", 1},
    };
    // Every field of the case is set anew on each pass, so no row depends on the one before it.
    for (const Case& c : cases) {
        session().CompanyCode = c.edition;
        session().ProductCode = c.product;
        session().AccessLevel = c.level;
        status(c.status);
        identified(c.identified);
        EXPECT_EQ(IsQuestionnaireLocked(engine()), c.locked)
            << c.edition << " " << c.product << " status " << c.status << " level " << c.level;
    }
}

TEST_F(AccessLevelsTest, SetQlockTurnsTheLaterRulesOn) {
    session().CompanyCode = "b5";
    status("E");
    // For this edition the "E" stage does not lock until a script has set the question lock. The
    // second check changes nothing but that setting.
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 0);
    engine().scripts().Settings.QuestionLock = true;
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 1);
}

TEST_F(AccessLevelsTest, TheRegionNoticeShowsOncePerClientReference) {
    session().CompanyCode = "a2";
    session().UserBranch = "NTH";
    // The file belongs to another branch than the user's, which is what makes the client foreign.
    sessions().OwningBranch = "STH";
    identified(true);
    sessions().ClientReference = "C1";
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 1);
    // The second call gives the same answer but must not show the notice again for C1.
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 1);
    int notices = 0;
    for (const MessageBoxRequest& shown : ui().shown) notices += shown.title == "Please note";
    EXPECT_EQ(notices, 1);
    sessions().ClientReference = "C2";
    IsQuestionnaireLocked(engine());
    // The boxes are never cleared in this test, so the new count covers C1 and C2 together and
    // comes to 2.
    notices = 0;
    for (const MessageBoxRequest& shown : ui().shown) notices += shown.title == "Please note";
    EXPECT_EQ(notices, 2) << "another foreign client is told again";
    session().ProductCode = "pq";
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 0) << "product pq may still be changed";
}

TEST_F(AccessLevelsTest, TheOriginatorMayChangeTheFileUntilItsSStage) {
    session().CompanyCode = "a1";
    session().AccessLevel = "7";
    session().UserId = "JS";
    // User and originator are the same person, and status "A" alone leaves the file editable.
    // Adding a capital "S" ends that right.
    sessions().Originator = "JS";
    status("A");
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 0);
    status("AS");
    EXPECT_EQ(IsQuestionnaireLocked(engine()), 1);
}

}  // namespace
}  // namespace torvaline
