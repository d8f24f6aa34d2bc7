/*
 * The tests run Save, Save As and the default save from the menu and the ribbon, and check the
 * files that really appear in two folders under the test's home. A test marks the answers as
 * changed, sets the current file name, queues the choice for the file dialog and only then clicks,
 * since the dialog is answered during the click. Afterwards the file's content, the session's file
 * name and the unsaved marks have to tell the same story: saved and cleared, or not saved and
 * still marked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_window_fixture.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class SaveCommandsTest : public testing::MainWindowTest {
protected:
    // The base class runs first, because the session and the home folder used below come from it.
    void SetUp() override {
        MainWindowTest::SetUp();
        session().ProductCode = "wq";
        // A default save is expected under this relative path with its backslash, and its file
        // turns up in the new folder created below.
        session().NewDataPath = "new\\";
        std::filesystem::create_directories(home() / "new");
        std::filesystem::create_directories(home() / "saves");
        session().SourcePath = filesFolder();
        session().ExplorerPath = filesFolder();
    }
    // Whether a file of that name was written in the saves folder or a folder below it
    // (editions that save into a dated interview folder).
    bool savedAnywhere(const std::string& name) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home() / "saves"))
            if (entry.path().filename() == name) return true;
        return false;
    }
    // Used only to name the stray files when a check for an empty folder fails.
    std::string listing(const std::string& folder) {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(home() / folder))
            names += entry.path().filename().string() + " ";
        return names;
    }
    // The closing slash lets a test add the file name directly.
    std::string filesFolder() const { return (home() / "saves").string() + "/"; }
    // The client's answers, with the changes marked as the page marks them.
    void changeAnswers(bool answer = true) {
        if (answer) {
            engine().store().Write("ANSIN11", "A");
            engine().store().Write("SURNAME", ">*Smith");
        }
        // The flag and the save command go together; the tests expect both to be cleared by a save
        // and kept when nothing was saved.
        commands().UnsavedChanges = true;
        commands().SetCommandEnabled("save", true);
    }
    bool exists(const std::string& relative) { return std::filesystem::exists(home() / relative); }
    std::string read(const std::string& relative) {
        // Read as binary, so line ends are not converted. A missing file gives an empty text, and
        // a search in it then fails the check without throwing.
        std::ifstream in(home() / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(SaveCommandsTest, AnUnnamedFileIsSavedThroughTheSaveAsDialog) {
    changeAnswers();
    session().CurrentFileName = "Unnamed.wq1";
    // Pressed beforehand, so that the check further down shows the save releasing the button.
    commands().SetRibbonPressed("P_Save", true);
    ui().queueFileChoice(filesFolder() + "smith.wq1");
    EXPECT_TRUE(form().MenuClick("MnuSave"));
    ASSERT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_TRUE(ui().fileDialogs[0].save);
    EXPECT_NE(read("saves/smith.wq1").find("Smith"), std::string::npos);
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_FALSE(commands().IsCommandEnabled("save"));
    EXPECT_EQ(engine().sessions().SaveAsPending, "");
    EXPECT_FALSE(commands().ribbon("P_Save").pressed);
    EXPECT_GT(form().timer.LastSaveTime, 0);

    // A named file is written again under its name, without a dialog.
    engine().store().Write("SURNAME", ">*Smythe");
    // Passing true would write Smith over the Smythe just stored.
    changeAnswers(false);
    EXPECT_TRUE(form().MenuClick("MnuSave"));
    // The count is still the one from the first save, so the named file was written without
    // asking.
    EXPECT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_NE(read("saves/smith.wq1").find("Smythe"), std::string::npos);
    EXPECT_FALSE(commands().IsCommandEnabled("save"));
}

TEST_F(SaveCommandsTest, ACancelledDialogLeavesTheFileUnnamedAndTheChangesMarked) {
    changeAnswers();
    session().CurrentFileName = "Unnamed.wq1";
    // An empty choice stands for a cancelled dialog.
    ui().queueFileChoice("");
    EXPECT_TRUE(form().MenuClick("MnuSave"));
    EXPECT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_EQ(session().PendingAction, "Cancel");
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_TRUE(commands().IsCommandEnabled("save"));
    EXPECT_TRUE(std::filesystem::is_empty(home() / "saves")) << listing("saves");
}

TEST_F(SaveCommandsTest, TheRibbonSavesAsTheFileNeeds) {
    changeAnswers();
    // The lower-case spelling counts as unnamed too, so the button leads to the dialog.
    session().CurrentFileName = "unnamed.wq1";
    commands().IdleClockRunning = true;
    ui().queueFileChoice(filesFolder() + "jones.wq1");
    EXPECT_TRUE(form().RibbonClick("P_Save", true));
    EXPECT_FALSE(commands().IdleClockRunning);
    EXPECT_TRUE(exists("saves/jones.wq1"));
    EXPECT_EQ(engine().scripts().ScriptName, "CLSQSA") << "a save as runs the close script";
    // A click that passes false, as for a button coming up, opens no further dialog.
    EXPECT_TRUE(form().RibbonClick("P_Save", false));
    EXPECT_EQ(ui().fileDialogs.size(), 1u);
}

TEST_F(SaveCommandsTest, SaveAsRunsTheCloseScriptUnlessNothingWasSaved) {
    changeAnswers();
    session().CurrentFileName = "smith.wq1";
    // A folder that is not there, and no second try: nothing is written.
    ui().queueFileChoice((home() / "gone" / "smith.wq1").string());
    // The answer No declines another try after the path error, so the command ends with nothing
    // written and no close script run.
    ui().queueReply(ButtonNo);
    EXPECT_TRUE(form().MenuClick("MnuSaveAs"));
    ASSERT_NE(box("Path Error"), nullptr);
    EXPECT_FALSE(exists("gone"));
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(engine().sessions().SaveAsPending, "");
    EXPECT_TRUE(commands().IsCommandEnabled("save")) << "the changes stay marked";

    session().CompanyCode = "a3";
    // What the failed attempt may have changed is put back, so that the second save starts afresh.
    session().PendingAction.clear();
    session().SourcePath = filesFolder();
    session().CurrentFileName = "Unnamed.wq1";
    ui().queueFileChoice(filesFolder() + "brown.wq1");
    EXPECT_TRUE(form().MenuClick("MnuSaveAs"));
    // This edition may save into a folder below the chosen one, so the file is looked for at any
    // depth.
    EXPECT_TRUE(savedAnywhere("brown.wq1"));
    // Edition a3 runs CLSQ here, where the ribbon's save as in the default edition runs CLSQSA.
    EXPECT_EQ(engine().scripts().ScriptName, "CLSQ");
    session().CompanyCode = "a6";
    ui().queueFileChoice(filesFolder() + "brown2.wq1");
    EXPECT_TRUE(form().MenuClick("MnuSaveAs"));
    EXPECT_EQ(engine().store().Look("-GUID"), "") << "a new version takes a new status";
}

// The dialog is cancelled in both passes, so the reference is renewed even when no file is chosen.
TEST_F(SaveCommandsTest, SaveAsInB2AndA7GivesTheWillANewReference) {
    session().UserId = "JSMITH";
    for (const char* edition : {"b2", "a7"}) {
        session().CompanyCode = edition;
        // Written again in each pass, so the second edition cannot pass on the reference made for
        // the first.
        engine().store().Write("WILREF", ">*old");
        ui().queueFileChoice("");
        EXPECT_TRUE(form().MenuClick("MnuSaveAs"));
        const std::string reference = engine().store().Look("WILREF", "ANY");
        // The length is 2 for the leading marks, 12 for the part made anew and 7 for _JSMITH, 21
        // characters in all.
        EXPECT_TRUE(reference.starts_with(">*") && reference.ends_with("_JSMITH") && reference.size() == 2 + 12 + 7)
            << edition << ": " << reference;
    }
}

// All three save commands drop the unsaved marks without a dialog or a file, as the two empty
// folders show.
TEST_F(SaveCommandsTest, A5sDefaultProductSavesNothingAndClearsTheMark) {
    session().CompanyCode = "a5";
    session().CurrentFileName = "smith.wq1";
    for (const char* control : {"MnuSave", "MnuSaveAs", "MnuSaveDefault"}) {
        commands().UnsavedChanges = true;
        commands().ribbon("P_Save").enabled = true;
        EXPECT_TRUE(form().MenuClick(control));
        EXPECT_FALSE(commands().UnsavedChanges) << control;
        EXPECT_FALSE(commands().ribbon("P_Save").enabled) << control;
    }
    EXPECT_TRUE(ui().fileDialogs.empty());
    EXPECT_TRUE(std::filesystem::is_empty(home() / "new"));
    EXPECT_TRUE(std::filesystem::is_empty(home() / "saves"));
    // A save as required by the script goes through the save after all, with its checks.
    engine().scripts().Settings.SaveAsRequired = 1;
    changeAnswers();
    engine().store().Write("CLNTID", ">*UNKNOWN");
    EXPECT_TRUE(form().MenuClick("MnuSave"));
    EXPECT_NE(box("Client Date of Birth Missing"), nullptr);
    EXPECT_EQ(session().PendingAction, "Cancel");
    EXPECT_TRUE(commands().UnsavedChanges);
}

// The name is built from the edition, the letters df, the answers DEF1 and DEF2 and the extension.
// With both answers empty, zz gives zzdf.wq1.
TEST_F(SaveCommandsTest, DefaultSaveWithEmptyAnswersIsNamedFromTheEditionAlone) {
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    EXPECT_EQ(form().defaultSavePath, "new\\zzdf.wq1");
    EXPECT_TRUE(exists("new/zzdf.wq1"));
}

// Dots, slashes, backslashes, colons, asterisks and question marks are dropped from the answers.
// DEF1 shrinks to Smith and DEF2 to John, so the name cannot lead out of the folder.
TEST_F(SaveCommandsTest, DefaultSaveNamesStayInsideTheNewFileFolder) {
    engine().store().Write("DEF1", ">*..\\..\\Smith/");
    engine().store().Write("DEF2", ">*John:*?");
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    EXPECT_EQ(form().defaultSavePath, "new\\zzdfSmithJohn.wq1");
    EXPECT_TRUE(exists("new/zzdfSmithJohn.wq1"));
}

// DEF1 is not written, so AAAAA takes its place before Jones; this edition's name has no df in it.
TEST_F(SaveCommandsTest, DefaultSaveFillsEmptyPartsInItsEditions) {
    session().CompanyCode = "b1";
    engine().store().Write("DEF2", ">*Jones");
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    EXPECT_EQ(form().defaultSavePath, "new\\b1AAAAAJones.wq1");
}

TEST_F(SaveCommandsTest, DefaultSaveAsksBeforeReplacingAnotherClientsFile) {
    // With no answers written the default save would use exactly this name, so the file is in its
    // way.
    writeFile("new/zzdf.wq1", "another client");
    ui().queueReply(ButtonNo);
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    ASSERT_NE(box("Default Save"), nullptr);
    EXPECT_EQ(read("new/zzdf.wq1"), "another client");
    ui().queueReply(ButtonYes);
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    EXPECT_NE(read("new/zzdf.wq1"), "another client");
    // The open interview's own file is replaced without a question.
    ui().shown.clear();
    // The folder and the file name together make the path of the default save, which marks the
    // file as the open interview's own.
    session().SourcePath = "new\\";
    session().CurrentFileName = "zzdf.wq1";
    EXPECT_TRUE(form().MenuClick("MnuSaveDefault"));
    EXPECT_EQ(box("Default Save"), nullptr);
}

}  // namespace
}  // namespace torvaline
