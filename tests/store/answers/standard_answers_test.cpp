/*
 * Tests the merge of a standard answers file, the model, into the open client interview. The merge
 * joins the user's choice answers into a file name, asks for confirmation, and then either loads
 * the model as the whole interview or lays its answers in beside the client's, depending on the
 * edition. The outcome is left in the session's PendingAction as "OK" or "Cancel". Tests place the
 * model first, set the edition and choices, and then merge. A cancelled merge must leave the
 * client's answers as they were.
 */
#include "store/answers/standard_answers.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"
#include "store/interview_fixture.h"
#include "store/store_fixture.h"

namespace torvaline {
namespace {

class StandardAnswersTest : public testing::StoreTest {
protected:
    // Also called again in the middle of some tests, to reload the client after a merge has
    // changed the answers. It puts the edition back to "zz", so the test's own edition has to be
    // set afterwards.
    void SetUp() override {
        useFixture("standard");
        Session& session = engine().session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.NewDataPath = "data\\";
        writeFile("client.wq1", testing::BuildInterviewFixture(home() / "client.wq1.src"));
        access("LOAD", "client.wq1");
        // Question k asks the answer in slot k; every answer is on the route.
        askSlots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // Loading the client may itself show boxes or ask for a script. Both are cleared so that
        // the tests see only what the merge does.
        ui().shown.clear();
        engine().scripts().ScriptName.clear();
    }

    void placeModel(const std::string& fileName) {
        writeFile("data/" + fileName, testing::BuildInterviewFixture(home() / "model.wq1.src"));
    }
    // The reply has to be queued before the merge starts, because the confirmation box is answered
    // while the merge is still running.
    void merge(int reply) {
        ui().queueReply(reply);
        MergeStandardAnswers(engine());
    }
    std::vector<std::string> boxPrompts() {
        std::vector<std::string> prompts;
        for (const MessageBoxRequest& box : ui().shown) prompts.push_back(box.title + ": " + box.prompt);
        return prompts;
    }
    // Whether the last script asked for is `script`.
    bool scriptRequested(const std::string& script) { return engine().scripts().ScriptName == script; }
    // ANSQ21 is answered in the model but not in the client, so its empty value shows that nothing
    // was laid in.
    void expectClientAnswersKept() {
        EXPECT_EQ(stored("ANSQ1"), ">*client answer 1");
        EXPECT_EQ(stored("ANSIN1K"), "A");
        EXPECT_EQ(stored("ANSQ20"), ">*client answer 20");
        EXPECT_EQ(stored("ANSQ21"), "");
    }
    const std::string& pending() { return engine().session().PendingAction; }
    // What the store holds, wherever the question stands (a merge rebuilds the route).
    std::string stored(const std::string& code) { return look(code, "ANY"); }
};

TEST_F(StandardAnswersTest, APlainEditionLoadsTheModelAsTheInterviewOnceTheUserConfirms) {
    // The file name is the edition, "df" and the client's four choices: "zz" + "df" + "ABCD".
    placeModel("zzdfABCD.wq1");
    merge(ButtonYes);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Please Confirm");
    EXPECT_EQ(ui().shown[0].prompt, "Merge standard Will answers now");
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_EQ(stored("ANSQ1"), ">*model answer 1");
    EXPECT_EQ(stored("ANSIN1K"), "B");
    EXPECT_EQ(stored("ANSQ21"), ">*model answer 21");
    EXPECT_TRUE(scriptRequested("FILEGT"));
    EXPECT_EQ(pending(), "OK");
}

TEST_F(StandardAnswersTest, AStencilEditionKeepsTheAnswersBeforeAnsin1k) {
    engine().session().CompanyCode = "a6";
    // Edition a6 takes the client's sex answer as the first choice.
    placeModel("a6dfABCD.wq1");
    // The file with A in first place is still the one loaded, so the Z in DEF1 had no part in the
    // name. The A comes from ANSIN11.
    write("DEF1", "Z");
    merge(ButtonYes);
    EXPECT_EQ(stored("ANSQ1"), ">*client answer 1");
    EXPECT_EQ(stored("ANSIN11"), "A");
    // ANSIN1K is the first answer taken from the model. ANSQ1 and ANSIN11 come before it and stay
    // the client's.
    EXPECT_EQ(stored("ANSIN1K"), "B");
    EXPECT_EQ(stored("ANSQ20"), ">*model answer 20");
    EXPECT_EQ(stored("ANSQ21"), ">*model answer 21");
    EXPECT_FALSE(scriptRequested("FILEGT"));
    EXPECT_EQ(pending(), "OK");
}

TEST_F(StandardAnswersTest, DecliningTheMergeChangesNothing) {
    placeModel("zzdfABCD.wq1");
    merge(ButtonNo);
    expectClientAnswersKept();
    EXPECT_EQ(pending(), "Cancel");
    EXPECT_EQ(ui().beeps, 0);
}

TEST_F(StandardAnswersTest, AChoiceOfMoreThanOneLetterCancelsWithABeepAndNoQuestion) {
    placeModel("zzdfABCD.wq1");
    // The choices now join to "ABBCD", five characters instead of four, and the merge is cancelled
    // before the user is asked.
    write("DEF2", ">*BB");
    merge(ButtonYes);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(pending(), "Cancel");
    expectClientAnswersKept();
}

// The standard file may be missing, or the third choice names none ("NOFILE"): loading
// would start a new interview, so the user is told and every answer stays.
TEST_F(StandardAnswersTest, NoStandardFileIsReportedAndTheAnswersAreKept) {
    struct Case {
        std::string def3;
        std::string expectedPrompt;
    };
    const Case cases[] = {
        {"Z", "There are no standard answers for the choices made."},
        {"", "There are no standard answers for the choices made."},
        {"C", "No standard answers file was found for the choices made (data\\zzdfABCD.wq1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("DEF3 " + c.def3);
        ui().shown.clear();
        write("DEF3", c.def3);
        // With DEF3 empty the choices join to "AABD", which has the right length, so the question
        // is asked although one choice is missing.
        write("DEF1", c.def3.empty() ? "AA" : "A");  // four characters in all
        merge(ButtonYes);
        // The confirmation comes first and the report second, so the missing file is told only
        // after the user has said yes.
        ASSERT_EQ(ui().shown.size(), 2u);
        EXPECT_EQ(ui().shown[0].title, "Please Confirm");
        EXPECT_EQ(ui().shown[1].title, "Standard Answers");
        EXPECT_EQ(ui().shown[1].prompt, c.expectedPrompt + "\r\nThe interview's answers are unchanged.");
        EXPECT_EQ(pending(), "Cancel");
        expectClientAnswersKept();
        EXPECT_FALSE(scriptRequested("FILEGT"));
    }
}

TEST_F(StandardAnswersTest, ConfirmedStencilEditionsKeepTheirReferenceAndRunPstld) {
    struct Case {
        std::string edition;
        std::string keptCode;
        std::string keptValue;
        std::string otherCode;  // laid under from the model
        std::string otherValue;
    };
    // The two editions mirror each other: the reference that one keeps from the client is the one
    // that the other takes from the model.
    const Case cases[] = {
        {"b5", "CLNTREF", ">*REF-1", "TMPSTREF", ">*MODEL-TMP"},
        {"a8", "TMPSTREF", ">*TMP-1", "CLNTREF", ">*MODEL-REF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        // The first round has already merged a model into the interview, so the client must be
        // loaded afresh before the second.
        SetUp();
        engine().session().CompanyCode = c.edition;
        placeModel(c.edition + "dfABCD.wq1");
        merge(ButtonYes);
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].prompt, "Merge standard answers now");
        EXPECT_EQ(stored("ANSQ1"), ">*client answer 1");
        EXPECT_EQ(stored("ANSQ20"), ">*model answer 20");
        EXPECT_EQ(stored(c.keptCode), c.keptValue);
        EXPECT_EQ(stored(c.otherCode), c.otherValue);
        EXPECT_TRUE(scriptRequested("PSTLD"));
        // The merged answers are not on disk yet, so the interview has to count as changed and
        // saving has to be possible.
        EXPECT_TRUE(engine().commands().UnsavedChanges);
        EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
        EXPECT_EQ(pending(), "OK");
    }
}

TEST_F(StandardAnswersTest, ConfirmedStencilEditionsBeepWhenTheUserDeclines) {
    engine().session().CompanyCode = "b5";
    placeModel("b5dfABCD.wq1");
    merge(ButtonNo);
    // These editions beep when the user says no, whereas edition "zz" cancels without a sound.
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(pending(), "Cancel");
    expectClientAnswersKept();
}

TEST_F(StandardAnswersTest, SixChoiceEditionsNameTheFileByChoicesInTheirOrderWithUnansweredOnesA) {
    engine().session().CompanyCode = "b1";
    // Five of the six choices are emptied and ANSIN11 is already A. Each empty one counts as A,
    // which gives b1AAAAAA.
    for (const std::string code : {"DEF2", "DEF3", "ANSIN1G", "DEF5", "DEF6"}) write(code, "");
    placeModel("b1AAAAAA.wq1");
    merge(ButtonYes);
    EXPECT_EQ(stored("ANSQ20"), ">*model answer 20");
    EXPECT_EQ(pending(), "OK");

    // Choices 1, 5, 4, 3, 6 and 2: ANSIN11, DEF5, ANSIN1G, DEF3, DEF6, DEF2.
    SetUp();
    engine().session().CompanyCode = "b1";
    write("DEF5", "E");
    write("DEF6", "F");
    // In the order 1, 5, 4, 3, 6, 2 the answers are A, E, D, C, F and B.
    placeModel("b1AEDCFB.wq1");
    merge(ButtonYes);
    EXPECT_EQ(stored("ANSQ20"), ">*model answer 20");
}

TEST_F(StandardAnswersTest, ChoicesThatAreNotSingleLettersNeverBuildAFileName) {
    engine().session().CompanyCode = "b1";
    placeModel("b1AAAAAA.wq1");
    // Path pieces, a small letter, a digit and two letters: only a single capital letter may
    // become part of a file name.
    for (const std::string choice : {">*..\\..\\secret", ">*a/b", "a", "1", ">*AB"}) {
        SCOPED_TRACE(choice);
        ui().shown.clear();
        write("DEF5", choice);
        merge(ButtonYes);
        ASSERT_EQ(ui().shown.size(), 2u);
        EXPECT_EQ(ui().shown[1].title, "Standard Answers");
        EXPECT_EQ(pending(), "Cancel");
        expectClientAnswersKept();
    }
}

TEST_F(StandardAnswersTest, ASilencedConfirmationIsNeverTakenForYes) {
    placeModel("zzdfABCD.wq1");
    // A silenced box gets no reply and leaves MessageResult alone. Reading the old Yes as the
    // answer would overwrite the client's answers without asking.
    engine().messages().MessageResult = ButtonYes;  // left by an earlier box
    engine().messages().MessagesSilenced = true;
    MergeStandardAnswers(engine());
    EXPECT_EQ(pending(), "Cancel");
    expectClientAnswersKept();
}

TEST_F(StandardAnswersTest, StencilTablesAreMadeWithAThousandEntriesAndReleased) {
    ResetStencilStore(engine(), 1);
    // Entry 0 comes on top of the thousand, so entries can be addressed from 1 to 1000 like store
    // slots.
    EXPECT_EQ(engine().interviewFiles().StencilValues.size(), 1001u);
    store().StencilNames = "ANSQ1     ";
    ResetStencilStore(engine(), 0);
    EXPECT_EQ(engine().interviewFiles().StencilValues.size(), 1u);
    EXPECT_EQ(store().StencilNames, "");
}

}  // namespace
}  // namespace torvaline
