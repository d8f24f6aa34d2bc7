/*
 * Checks who may type into the questionnaire page, when one question's answer is locked, when the
 * edit commands are on, and what the folder write test leaves behind. The fixture puts edition,
 * product and access level straight into the session, so a test can switch users midway without
 * loading anything again. Lock settings stay in force across those switches, which makes the order
 * of the expectations part of the test. The folder write test is judged by real files under home()
 * and by the prompts that ui() records.
 */
#include "questionnaire/page/page_access.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "platform/devices/clipboard.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class PageAccessTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // Replaces all three values at once, so none is left over from an earlier call; the status and
    // the lock settings are not touched.
    void as(const std::string& edition, const std::string& product, const std::string& level) {
        Session& session = engine().session();
        session.CompanyCode = edition;
        session.ProductCode = product;
        session.AccessLevel = level;
    }
};

// One user and the two results expected for it. In the table a broker user, such as d2 with wq at
// level 2, has no input, while zz with the same product and level has it.
struct InputCase {
    const char* edition;
    const char* product;
    const char* level;
    int broker;
    bool input;
};

TEST_F(PageAccessTest, ThePageInputFollowsTheUsersAccess) {
    // Several rows differ from another in little: d2 is no broker with ep instead of wq, and at
    // level 1 zz is refused where a7 is let in.
    for (const InputCase& c : {InputCase{"d2", "wq", "2", 1, false}, InputCase{"b1", "rg", "2", 1, false},
                               InputCase{"d2", "ep", "2", 0, true}, InputCase{"b1", "wq", "3", 0, true},
                               InputCase{"zz", "wq", "1", 0, false}, InputCase{"a7", "wq", "1", 0, true},
                               InputCase{"a4", "wq", "0", 0, true}, InputCase{"zz", "wq", "2", 0, true}}) {
        as(c.edition, c.product, c.level);
        EXPECT_EQ(IsBrokerUser(engine()), c.broker) << c.edition << " " << c.product << " " << c.level;
        EXPECT_EQ(PageInputAllowed(engine()), c.input) << c.edition << " " << c.product << " " << c.level;
    }
    // The table gives a7 its input even at level 1, so at level 9 only the status can turn it off.
    as("a7", "wq", "9");
    engine().session().StatusString = "AD";  // the "D" stage: view-only
    EXPECT_FALSE(PageInputAllowed(engine())) << "a locked questionnaire";
}

TEST_F(PageAccessTest, EntryLocksByEditionAndAccessLevel) {
    as("e4", "g3", "9");
    // The flag stays 1 to the end of the test, so the zeros below also show that it does not lock
    // the other editions used.
    engine().presentation().QuestionLocked = 1;
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 3), 1);
    as("zz", "wq", "9");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 3), 0) << "the definition's lock is the builder's elsewhere";

    as("zz", "wq", "2");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 30), 0) << "no SETLKFWD location";
    // The lock includes the question it names: with 10 set, question 9 stays open and question 10
    // is locked.
    engine().flow().LockForwardQuestion = 10;
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 9), 0);
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 10), 1);
    as("zz", "fp", "3");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 10), 1);
    as("zz", "fp", "9");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 10), 0);
    // Same product and level as the zz user who was locked at question 10; only the edition
    // differs.
    as("a2", "wq", "2");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 10), 0);

    as("zz", "wq", "4");
    engine().systemOptions().PerProductSecurity = true;
    engine().scripts().Settings.SaveAsRequired = 1;
    engine().sessions().ProductAccessString = "";
    // Question 1 lies before LockForwardQuestion, which is still 10, so this lock cannot be the
    // forward one. Level 9 lifts it with the same settings in force.
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 1), 1);
    as("zz", "wq", "9");
    EXPECT_EQ(IsAnswerEntryLocked(engine(), 1), 0);
}

TEST_F(PageAccessTest, EditCommandsFollowTheSelectionAndTheClipboard) {
    MainCommands& commands = engine().commands();
    // Starting without a selection turns paste off, which gives the empty clipboard check below a
    // known state to keep.
    UpdateEditCommands(engine(), 0);
    EXPECT_FALSE(commands.IsCommandEnabled("cut"));
    EXPECT_FALSE(commands.IsCommandEnabled("paste"));
    UpdateEditCommands(engine(), 1);
    EXPECT_TRUE(commands.IsCommandEnabled("copy"));
    EXPECT_FALSE(commands.IsCommandEnabled("paste")) << "an empty clipboard keeps paste as it was";
    engine().clipboard().SetText("text");
    UpdateEditCommands(engine(), 1);
    EXPECT_TRUE(commands.IsCommandEnabled("paste"));
}

TEST_F(PageAccessTest, ThePermissionTestWritesIntoEachFolderAndNamesNoOtherFolder) {
    Session& session = engine().session();
    // The id holds dots and both kinds of separator. Only eviluser reaches the file names, so each
    // file lands directly in the folder being tested.
    session.UserId = "..\\..\\evil/user";
    for (const char* folder : {"files", "data", "src", "dest", "db", "remote"})
        std::filesystem::create_directories(home() / folder);
    session.NewDataPath = "data\\";
    session.SourcePath = "src\\";
    // Set without a closing backslash, unlike its neighbours; the prompt checked below reads
    // dest\, so the separator is added where it is lacking.
    session.ExplorerPath = "dest";
    session.DatabasePath = "db\\";
    engine().systemOptions().RemotePath = "remote\\";
    TestPermissions(engine());
    EXPECT_TRUE(std::filesystem::exists(home() / "AAA eviluser Program Path Test.tmp"));
    EXPECT_TRUE(std::filesystem::exists(home() / "dest" / "AAA eviluser Destination Path Test.tmp"));
    EXPECT_TRUE(std::filesystem::exists(home() / "remote" / "AAA eviluser Remote Path Test.tmp"));
    const auto& shown = ui().shown;
    // Two prompts, the attempt and then its result, for each of seven folders: home and the six
    // made above. Index 9 is therefore the result for the fifth folder.
    ASSERT_EQ(shown.size(), 14u);
    EXPECT_EQ(shown[0].prompt, "Attempting to write to C:");
    EXPECT_EQ(shown[9].prompt, "Attempting to write to dest\\\r\nNo error detected");
}

TEST_F(PageAccessTest, ThePermissionTestStopsAtTheFirstFolderItCannotWrite) {
    engine().session().NewDataPath = "missing\\";
    std::filesystem::create_directories(home() / "files");
    TestPermissions(engine());
    const auto& shown = ui().shown;
    // Three pairs of prompts: two folders pass, the third fails, and no further folder is tried.
    // The last prompt carries the error in place of the success text.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_THAT(shown.back().prompt, HasSubstr("There was an error: "));
    EXPECT_THAT(shown.back().prompt, HasSubstr("writing to missing\\"));
}

}  // namespace
}  // namespace torvaline::testing
