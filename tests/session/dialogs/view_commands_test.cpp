// The common end of commands and the Ctrl keys, on the sample edition.
#include "session/dialogs/view_commands.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/new_questionnaire.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

// Adds nothing to the shared session fixture; it only gives these tests a suite name of their own.
class ViewCommandsTest : public testing::SessionTest {};

TEST_F(ViewCommandsTest, CtrlSSavesAnUnnamedFileUnderANewNameAndANamedOneInPlace) {
    sessions().CorporateMode = false;
    NewQuestionnaire(engine(), 0);
    // The name is put in capitals by hand, while a new questionnaire is called Unnamed.wq1, so the
    // save has to recognise an unnamed file whatever the case of its name.
    session().CurrentFileName = "UNNAMED.wq1";
    answerClient();
    ui().queueFileChoice(filesFolder() + "smith.wq1");
    // A control code is the letter's place in the alphabet, so S, the 19th letter, arrives as 19.
    // A result of 1 means the key was taken; 0 lets it go on to the window.
    EXPECT_EQ(HandleControlKey(engine(), 19), 1);
    ASSERT_EQ(ui().fileDialogs.size(), 1u) << "an unnamed file asks for its name";
    EXPECT_TRUE(ui().fileDialogs.back().save);
    ASSERT_TRUE(std::filesystem::exists(file("smith.wq1")));
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");

    answerClient();
    // The address is changed so that the saved file can be told from the first one. No second file
    // choice is queued, and a dialog shown by mistake would raise the count from 1 to 2.
    store().Write("ADDA1", ">*2 Low Road");
    EXPECT_EQ(HandleControlKey(engine(), 19), 1);
    EXPECT_EQ(ui().fileDialogs.size(), 1u) << "a named file is saved in place";
    EXPECT_NE(read(file("smith.wq1")).find("2 Low Road"), std::string::npos);
    EXPECT_FALSE(saveOn());
}

TEST_F(ViewCommandsTest, KeysOutsideTheTableReachTheWindowAndStoppedOnesAreStillTaken) {
    struct Case {
        int code;
        int result;
    };
    // Codes 26, 2 and 5 are Ctrl+Z, B and E; 19, 1, 18 and 22 are Ctrl+S, A, R and V. No answer
    // has been changed, so S and A show that a key whose command is off is still swallowed.
    for (const Case& c : {Case{26, 0}, Case{2, 0}, Case{5, 0}, Case{19, 1}, Case{1, 1}, Case{18, 1}, Case{22, 1}}) {
        EXPECT_EQ(HandleControlKey(engine(), c.code), c.result) << "Ctrl code " << c.code;
    }
    EXPECT_TRUE(ui().fileDialogs.empty()) << "Save is off: Ctrl+S and Ctrl+A save nothing";
}

TEST_F(ViewCommandsTest, ARebuildRequestOfTwoSurvivesOneFinishCommand) {
    // The request is a countdown that loses one step per finished command: 2, then 1, then 0.
    sessions().RebuildRequest = 2;
    FinishCommand(engine(), 0);
    EXPECT_EQ(sessions().RebuildRequest, 1);
    FinishCommand(engine(), 0);
    EXPECT_EQ(sessions().RebuildRequest, 0);
}

TEST_F(ViewCommandsTest, APassWithoutProgressEndsTheLoop) {
    engine().page().PendingAnswerEdit = "pending jump";
    // A pending edit and a section start are both left standing, and the command must still return
    // with the 5 untouched. A loop that ran until nothing was pending would hang here instead of
    // failing a check.
    engine().flow().SectionStartQuestion = 5;
    FinishCommand(engine(), 0);
    EXPECT_EQ(engine().flow().SectionStartQuestion, 5) << "the rest waits for the next command";
    EXPECT_EQ(ui().mousePointer, 1);
}

TEST_F(ViewCommandsTest, ALanguageChangeRebuildsTheOpenQuestionnaireAndMarksTheA2Document) {
    NewQuestionnaire(engine(), 0);
    // Zeroed by hand, so that a count above 0 can only come from the rebuild.
    session().QuestionCount = 0;
    ApplyQuestionnaireLanguage(engine());
    EXPECT_GT(session().QuestionCount, 0) << "rebuilt in full";
    EXPECT_EQ(engine().page().UpdateRequired, 0);
    // The call above ran in another edition with no document open and left the mark at 0.
    session().CompanyCode = "a2";
    sessions().DocumentOpen = true;
    ApplyQuestionnaireLanguage(engine());
    EXPECT_EQ(engine().page().UpdateRequired, 1);
}

TEST_F(ViewCommandsTest, TheInterviewStyleTicksItsItemAndRedrawsTheOpenQuestionnaire) {
    NewQuestionnaire(engine(), 0);
    SetBackOfficeMode(engine());
    EXPECT_EQ(engine().presentation().QuestionnaireStyle, 2);
    EXPECT_TRUE(commands().IsCommandChecked("im2"));
    EXPECT_FALSE(commands().IsCommandChecked("im1"));
    SetInterviewMode(engine());
    EXPECT_EQ(engine().presentation().QuestionnaireStyle, 1);
    EXPECT_TRUE(commands().IsCommandChecked("im1"));
    EXPECT_FALSE(commands().IsCommandChecked("im2"));
}

TEST_F(ViewCommandsTest, TheFontSizeTogglesBetweenItsTwoSizesWithTheButtonsPicture) {
    // A reference to the live option, so each check below reads what the toggle has just stored.
    double& size = engine().systemOptions().QuestionFontSize;
    size = 8.25;
    ToggleQuestionnaireFontSize(engine());
    EXPECT_EQ(size, 10);
    EXPECT_EQ(commands().FontSizeButtonIcon(), 10);
    ToggleQuestionnaireFontSize(engine());
    EXPECT_EQ(size, 8.25);
    EXPECT_EQ(commands().FontSizeButtonIcon(), 8);
    size = 12;
    ToggleQuestionnaireFontSize(engine());
    EXPECT_EQ(size, 8.25) << "any other size goes back to 8.25";
    EXPECT_EQ(ui().mousePointer, 1);
}

TEST_F(ViewCommandsTest, PrintManagementNamesItselfAndOpensTheManagerBesideTheMainWindow) {
    OpenPrintManagement(engine());
    EXPECT_EQ(commands().GetCurrentFileCaption(), " Print Task Management");
    EXPECT_TRUE(ui().toolWindows["PrintManager"]);
    EXPECT_FALSE(commands().ToolbarEnabled) << "the power panel is disabled";
    EXPECT_EQ(session().ProductCode, "wq") << "only edition e9 changes the product";
    session().CompanyCode = "e9";
    OpenPrintManagement(engine());
    EXPECT_EQ(session().ProductCode, "pm");
}

}  // namespace
}  // namespace torvaline
