// The words that wrap the main window's and the session's calls: CLEAN FILE, SET ACTIVITY
// LIST, VIEW DOCUMENT, VIEW QUESTIONNAIRE, CHECK SAVED, UPDATE REQUIRED, SET PERSON, MIRROR
// PART TWO and KILL APP.
#include "script/control/window_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "platform/ui.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "script/script_fixture.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class WindowWordsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().catalogue().LoadProductTable();
    }
};

TEST_F(WindowWordsTest, CleanFileAndTheActivityListGoBackToTheirStart) {
    answer("SURNAME", ">*Smith");
    // Makes sure the answer really was stored; otherwise the check after CLEAN FILE would pass
    // without the command doing anything.
    ASSERT_EQ(answerOf("SURNAME"), ">*Smith");
    // Any number other than 1 would do, so that the return to the first question can be seen.
    engine().session().CurrentQuestion = 9;
    run("CLEAN FILE");
    EXPECT_NE(answerOf("SURNAME"), ">*Smith");
    EXPECT_EQ(engine().session().CurrentQuestion, 1);
    for (const char* statement : {"SET ACTIVITY LIST", "SET ACTIVITYLIST"}) {
        // Emptied before each spelling, so that the second one cannot pass on the entries the
        // first one filled in.
        engine().activity().entries.clear();
        run(statement);
        EXPECT_FALSE(engine().activity().entries.empty()) << statement;
    }
    EXPECT_EQ(boxes(), "");
}

TEST_F(WindowWordsTest, AViewThatIsOpenIsNotOpenedAgain) {
    engine().sessions().QuestionnaireOpen = true;
    // A marker that loading the view would replace; if it survives, the command left the open
    // questionnaire alone.
    engine().session().PendingAction = "kept";
    run("VIEW QUESTIONNAIRE");
    EXPECT_EQ(engine().session().PendingAction, "kept") << "the open view is not loaded again";
    engine().sessions().QuestionnaireOpen = false;
    run("VIEW QUESTIONNAIRE");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    engine().sessions().DocumentOpen = true;
    // The open document is judged by its refresh count, since the open flag is true before and
    // after and would not show a second opening.
    const int refreshes = engine().documentView().Refreshes;
    run("VIEW DOCUMENT");
    EXPECT_EQ(engine().documentView().Refreshes, refreshes);
    EXPECT_TRUE(engine().sessions().DocumentOpen);
}

TEST_F(WindowWordsTest, UpdateRequiredMarksTheDocumentAndTheView) {
    // The view's own mark is checked with a document in view; the page's count is raised by the
    // same statement.
    engine().documentView().DocumentInView = true;
    run("UPDATE REQUIRED");
    EXPECT_EQ(engine().page().UpdateRequired, 1);
    EXPECT_TRUE(engine().documentView().UpdateRequired.visible);
}

TEST_F(WindowWordsTest, SetPersonNamesTheFileOfThatPerson) {
    Session& session = engine().session();
    session.SourcePath = "c:\\clients\\";
    // The last character of the name is the person: SET PERSON 2 turns Smith.wq1 into Smith.wq2,
    // and SET PERSON 1 turns it back.
    session.CurrentFileName = "Smith.wq1";
    // Cleared so that any text found later must come from SET PERSON.
    engine().commands().FileNameCaption.clear();
    run("SET PERSON 2");
    EXPECT_EQ(engine().sessions().CurrentPerson, 2);
    EXPECT_EQ(session.CurrentFileName, "Smith.wq2");
    EXPECT_EQ(engine().commands().FileNameCaption, "") << "the menu shows the file only once the questionnaire changed";
    // Without this mark the name still changes but the caption stays empty, as the first half of
    // the test shows.
    engine().sessions().QuestionnaireChanged = true;
    run("SET PERSON 1");
    EXPECT_EQ(session.CurrentFileName, "Smith.wq1");
    EXPECT_NE(engine().commands().FileNameCaption.find("Smith.wq1"), std::string::npos);
}

TEST_F(WindowWordsTest, MirrorPartTwoAndKillAppAskNothing) {
    // A value is stored first, so that the empty text after MIRROR PART TWO shows that the command
    // removed it.
    store("SAME_SEX", ">*Y");
    run("MIRROR PART TWO");
    EXPECT_EQ(sessionValue("SAME_SEX"), "");
    // No window has this title, and the command must pass over that without a box.
    run("KILL APP No Such Window");
    EXPECT_EQ(boxes(), "");
}

// CHECK SAVED inside a run: the answer to the save question decides whether it goes on.
class CheckSavedScriptTest : public ScriptTest {};

TEST_F(CheckSavedScriptTest, CancelEndsTheRunAndNoDropsTheChanges) {
    // The script writes a line before and after the question, and one more if it goes on with the
    // failed flag set, so the collected lines show how far the run came.
    writeScripts({{"T", "<before>><CHECK SAVED><IF FAILED><<failed>><END IF><<after>"}});
    struct Case {
        bool unsaved;
        int reply;
        const char* ran;
        bool unsavedAfter;
    };
    // With nothing unsaved the script runs through. Cancel stops it at CHECK SAVED, so not even
    // the IF FAILED branch is reached and the changes remain. No lets it go on to <after> and
    // clears the unsaved mark.
    for (const Case& c : std::vector<Case>{{false, 0, "<before>\r\n<after>", false},
                                           {true, ButtonCancel, "<before>", true},
                                           {true, ButtonNo, "<before>\r\n<after>", false}}) {
        // Emptied for each case, so that the collected lines are those of this run alone.
        scripts().XmlStringBuffer.clear();
        engine().commands().UnsavedChanges = c.unsaved;
        // 0 stands for no reply: no question is expected in that case, and a queued answer could
        // be left over for the next one.
        if (c.reply != 0) ui().queueReply(c.reply);
        run("T");
        EXPECT_EQ(collected(), c.ran) << c.reply;
        EXPECT_EQ(engine().commands().UnsavedChanges, c.unsavedAfter) << c.reply;
        EXPECT_EQ(scripts().ScriptFailedFlag != 0, c.reply == ButtonCancel) << c.reply;
    }
}

}  // namespace
}  // namespace torvaline::testing
