/*
 * Sends save commands through the form's menu and ribbon handlers and checks which kind of save is
 * run, which script follows and what lands on disk. Much of the evidence is the count of recorded
 * calls such as "RunSaveCommand 1" and "RunSaveCommand 2", which keeps growing within a test. The
 * default save goes its own way: it builds a file name from the edition and two answers and writes
 * to the folder in NewDataPath.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/config/product_catalogue.h"
#include "main_window_fixture.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class SaveCommandsTest : public testing::MainWindowTest {
protected:
    // The base SetUp has to come first, because it loads the fixture that session() and home() are
    // used with here. The folder made at the end is the one NewDataPath names.
    void SetUp() override {
        MainWindowTest::SetUp();
        session().ProductCode = "wq";
        session().NewDataPath = "new\\";
        std::filesystem::create_directories(home() / "new");
    }
    bool exists(const std::string& relative) { return std::filesystem::exists(home() / relative); }
    std::string read(const std::string& relative) {
        std::ifstream in(home() / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(SaveCommandsTest, AnUnnamedFileIsSavedUnderANewName) {
    session().CurrentFileName = "Unnamed.wq1";
    // Pressed beforehand, so that the later check shows the save releasing the button.
    commands().SetRibbonPressed("P_Save", true);
    form().MenuClick("MnuSave");
    EXPECT_EQ(calls("RunSaveCommand 2"), 1);
    EXPECT_EQ(form().commandValues.SaveAsRequest, "SaveAs");
    EXPECT_FALSE(commands().ribbon("P_Save").pressed);
    EXPECT_GT(form().timer.LastSaveTime, 0);

    session().CurrentFileName = "smith.wq1";
    form().MenuClick("MnuSave");
    EXPECT_EQ(calls("RunSaveCommand 1"), 1);
    EXPECT_EQ(session().PendingAction, "Save");
    // The system questionnaire is never saved under a new name.
    session().ProductCode = "sq";
    session().CurrentFileName = "unnamed.sq1";
    form().MenuClick("MnuSave");
    // The total rises from 1 to 2: the system questionnaire takes the plain save although its file
    // is still unnamed.
    EXPECT_EQ(calls("RunSaveCommand 1"), 2);
}

TEST_F(SaveCommandsTest, TheRibbonSavesAsTheFileNeeds) {
    session().CurrentFileName = "unnamed.wq1";
    commands().IdleClockRunning = true;
    form().RibbonClick("P_Save", true);
    EXPECT_FALSE(commands().IdleClockRunning);
    EXPECT_EQ(calls("RunSaveCommand 2"), 1);
    EXPECT_EQ(engine().scripts().ScriptName, "CLSQSA") << "a save as runs the close script";
    // The second argument false is the button coming up again. It must not save, so the count
    // stays at 1.
    form().RibbonClick("P_Save", false);
    EXPECT_EQ(calls("RunSaveCommand 2"), 1);
}

TEST_F(SaveCommandsTest, SaveAsRunsTheCloseScriptUnlessNothingWasSaved) {
    session().CurrentFileName = "smith.wq1";
    // With this outcome the save leaves "NO SAVE" as the pending action, and the close script is
    // skipped.
    later().savePendingActions = {"NO SAVE"};
    form().MenuClick("MnuSaveAs");
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(form().commandValues.SaveAsRequest, "");
    session().CompanyCode = "a3";
    // Removes the "NO SAVE" of the first part, so that it cannot hold back the script in the next
    // one.
    session().PendingAction.clear();
    session().CurrentFileName = "Unnamed.wq1";
    form().MenuClick("MnuSaveAs");
    EXPECT_EQ(engine().scripts().ScriptName, "CLSQ");
    session().CompanyCode = "a6";
    form().MenuClick("MnuSaveAs");
    EXPECT_EQ(calls("MakeInitialStatus"), 1);
}

TEST_F(SaveCommandsTest, A5sDefaultProductSavesNothingAndClearsTheMark) {
    session().CompanyCode = "a5";
    session().CurrentFileName = "smith.wq1";
    for (const char* control : {"MnuSave", "MnuSaveAs", "MnuSaveDefault"}) {
        // Both marks are set again for each control, since the one before has cleared them.
        commands().UnsavedChanges = true;
        commands().ribbon("P_Save").enabled = true;
        form().MenuClick(control);
        EXPECT_FALSE(commands().UnsavedChanges) << control;
        EXPECT_FALSE(commands().ribbon("P_Save").enabled) << control;
    }
    // Counts are not negative, so a sum of 0 means that neither kind of save ran.
    EXPECT_EQ(calls("RunSaveCommand 1") + calls("RunSaveCommand 2"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(home() / "new"));
    // A save as required by the script saves after all.
    engine().scripts().Settings.SaveAsRequired = 1;
    form().MenuClick("MnuSave");
    EXPECT_EQ(calls("RunSaveCommand 1"), 1);
}

TEST_F(SaveCommandsTest, DefaultSaveWithEmptyAnswersIsNamedFromTheEditionAlone) {
    form().MenuClick("MnuSaveDefault");
    // The name is the edition code zz, then df, then the answers DEF1 and DEF2, which add nothing
    // when empty.
    EXPECT_EQ(form().defaultSavePath, "new\\zzdf.wq1");
    EXPECT_TRUE(exists("new/zzdf.wq1"));
}

// Characters that could lead out of the folder or are not allowed in a file name are dropped:
// "..\..\Smith/" leaves Smith and "John:*?" leaves John, giving zzdfSmithJohn.
TEST_F(SaveCommandsTest, DefaultSaveNamesStayInsideTheNewFileFolder) {
    engine().store().Write("DEF1", ">*..\\..\\Smith/");
    engine().store().Write("DEF2", ">*John:*?");
    form().MenuClick("MnuSaveDefault");
    EXPECT_EQ(form().defaultSavePath, "new\\zzdfSmithJohn.wq1");
    EXPECT_TRUE(exists("new/zzdfSmithJohn.wq1"));
}

TEST_F(SaveCommandsTest, DefaultSaveFillsEmptyPartsInItsEditions) {
    session().CompanyCode = "b1";
    engine().store().Write("DEF2", ">*Jones");
    form().MenuClick("MnuSaveDefault");
    // In edition b1 the empty DEF1 becomes AAAAA, and no df follows the edition code.
    EXPECT_EQ(form().defaultSavePath, "new\\b1AAAAAJones.wq1");
}

TEST_F(SaveCommandsTest, DefaultSaveAsksBeforeReplacingAnotherClientsFile) {
    writeFile("new/zzdf.wq1", "another client");
    ui().queueReply(ButtonNo);
    form().MenuClick("MnuSaveDefault");
    ASSERT_NE(box("Default Save"), nullptr);
    EXPECT_EQ(read("new/zzdf.wq1"), "another client");
    ui().queueReply(ButtonYes);
    form().MenuClick("MnuSaveDefault");
    EXPECT_NE(read("new/zzdf.wq1"), "another client");
    // The open interview's own file is replaced without a question.
    ui().shown.clear();
    session().SourcePath = "new\\";
    session().CurrentFileName = "zzdf.wq1";
    form().MenuClick("MnuSaveDefault");
    EXPECT_EQ(box("Default Save"), nullptr);
}

}  // namespace
}  // namespace torvaline
