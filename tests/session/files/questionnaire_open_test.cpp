#include "session/files/questionnaire_open.h"

#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "foundation/config/ini_file.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/session_fixture.h"
#include "session/users/client_references.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

class QuestionnaireOpenTest : public testing::SessionTest {
protected:
    // Writes the store as it stands to files/<name>, as a save does.
    void writeInterview(const std::string& name) {
        std::string path = filesFolder() + name;
        SaveInterviewFile(engine(), path);
        ASSERT_TRUE(std::filesystem::exists(file(name)));
    }
    void openThroughDialog(const std::string& name) {
        ui().queueFileChoice(filesFolder() + name);
        OpenQuestionnaireFile(engine());
    }
};

TEST_F(QuestionnaireOpenTest, TheSampleIsSavedAsClosedAndOpenedBackWithEveryAnswer) {
    NewQuestionnaire(engine(), 0);
    EXPECT_TRUE(sessions().QuestionnaireOpen);
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    answerClient();
    ui().queueFileChoice(filesFolder() + "smith.wq1");
    sessions().SaveAsPending = "SaveAs";
    RunSaveCommand(engine(), 2);
    ASSERT_TRUE(std::filesystem::exists(file("smith.wq1"))) << (ui().shown.empty() ? "" : ui().shown.back().prompt);
    EXPECT_FALSE(saveOn());
    EXPECT_EQ(look("HISTSAVE"), ">*Saved Changes") << "the history script ran after the save";

    CloseQuestionnaireView(engine());
    EXPECT_FALSE(sessions().QuestionnaireOpen);
    NewQuestionnaire(engine(), 0);
    EXPECT_NE(look("SURNAME"), ">*Smith");
    ui().shown.clear();

    openThroughDialog("smith.wq1");
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"ANSIN12", ">*John Andrew Smith"}, {"GNAMES", ">*John Andrew"}, {"SURNAME", ">*Smith"},
             {"ADDA1", ">*1 High Street"}, {"ANSIN24", "B"}, {"ANSIN22", ">*Mary Smith"}})
        EXPECT_EQ(look(name), value) << name;
    EXPECT_EQ(commands().MenuCaption("Current"), ComposeFileIdText(engine(), 0) + " ");
    EXPECT_NE(engine().commands().FileNameCaption.find("FILE: "), std::string::npos);
    EXPECT_NE(engine().commands().FileNameCaption.find("smith.wq1"), std::string::npos);
    EXPECT_FALSE(saveOn());
    EXPECT_FALSE(commands().IsCommandEnabled("save"));
    EXPECT_EQ(IniFile(RecentFilesIniPath(engine())).read("Last Four By Product", "Last1"), filesFolder() + "smith.wq1");
    EXPECT_FALSE(shownTitle("File Error"));
}

TEST_F(QuestionnaireOpenTest, TheExtensionChoosesTheClientAndTheProduct) {
    answerClient();
    writeInterview("x.wq2");
    writeInterview("x.pa1");
    engine().commands().UnsavedChanges = false;

    openThroughDialog("x.wq2");
    EXPECT_EQ(sessions().CurrentPerson, 2);
    EXPECT_TRUE(commands().IsCommandChecked("person2"));
    EXPECT_EQ(session().ProductCode, "wq");

    openThroughDialog("x.pa1");
    EXPECT_EQ(sessions().CurrentPerson, 1);
    EXPECT_EQ(session().ProductCode, "pa") << "a file of another product switches to it";
}

TEST_F(QuestionnaireOpenTest, ADamagedFileIsNotLoadedAndStartsAnEmptyInterview) {
    const std::string damaged = std::string("HD5\xff\xff\xff", 6) + std::string(20000, 'x');
    writeFile("files/bad.wq1", damaged);
    answerClient();
    engine().commands().UnsavedChanges = false;
    openThroughDialog("bad.wq1");
    const MessageBoxRequest* error = box("File Error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->prompt, "File not loaded.\r\nThe load of this binary file has failed!");
    EXPECT_NE(look("SURNAME"), ">*Smith") << "an empty interview";
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_EQ(read(file("bad.wq1")), damaged) << "the file is left as it was";
}

TEST_F(QuestionnaireOpenTest, CancellingTheDialogLeavesTheSession) {
    answerClient();
    session().CurrentFileName = "kept.wq1";
    engine().commands().UnsavedChanges = false;
    OpenQuestionnaireFile(engine());  // nothing queued: the dialog is cancelled
    EXPECT_EQ(session().CurrentFileName, "kept.wq1");
    EXPECT_EQ(look("SURNAME"), ">*Smith");
}

TEST_F(QuestionnaireOpenTest, TheHeaderFileIsGoneAfterALoadOfItsName) {
    answerClient();
    writeInterview("jones.wq1");
    writeFile("files/jones.hdr", "Marital=Married\r\n\r\n");
    engine().commands().UnsavedChanges = false;
    openThroughDialog("jones.wq1");
    EXPECT_FALSE(std::filesystem::exists(file("jones.hdr")));
}

}  // namespace
}  // namespace torvaline
