/*
 * Drives the save path from the outside: a test puts the session into an edition, product and file
 * name, queues the replies that the message boxes or file dialogs will get, and then calls
 * SaveQuestionnaire or RunSaveCommand. The outcome is read from session().PendingAction, which is
 * empty after a completed save and "Cancel" or "NO SAVE" after one that stopped, and from the
 * files under the home folder and the unsaved mark. Replies have to be queued before the call,
 * because the boxes are answered while the save runs. The last test covers the folder helpers on
 * their own.
 */
#include "session/files/questionnaire_save.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "session/session_fixture.h"
#include "session/users/client_references.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

class QuestionnaireSaveTest : public testing::SessionTest {
protected:
    // The base set-up has to run first, since it picks the edition and builds the product tables.
    // answerClient also sets UnsavedChanges, so a test starts with something to save unless it
    // clears the mark itself.
    void SetUp() override {
        SessionTest::SetUp();
        session().SourcePath = filesFolder();
        answerClient();
        RebuildQuestionList(engine(), "FULL");
    }
    // The step check is installed through a free function and not held by the fixture, so it is
    // cleared here even when a test stops early at a failed ASSERT. Otherwise the simulated
    // failure would reach the next test.
    void TearDown() override { SetReplaceStepCheck(nullptr); }
    // Generated names: a corporate installation that names new files itself.
    void generatedNames(const std::string& edition) {
        session().CompanyCode = edition;
        engine().systemOptions().ManualFileNaming = false;
        // This is the name of a questionnaire that has never been saved, and it makes the save
        // look for a new name.
        session().CurrentFileName = "Unnamed.wq1";
    }
    void writeInterview(const std::string& name) {
        std::string path = filesFolder() + name;
        // Writes the interview directly, without the naming, questions and client checks of the
        // save command, so a test can have a file in place before the save it examines.
        EXPECT_TRUE(SaveInterviewFile(engine(), path));
    }
    int boxesSaying(const std::string& text) {
        int count = 0;
        for (const MessageBoxRequest& shown : ui().shown) count += shown.prompt.find(text) != std::string::npos;
        return count;
    }
    // The name the save question asked about ("Save file NAME?").
    std::string askedName() {
        const MessageBoxRequest* asked = nullptr;
        // There is no break, so the last matching question wins if several were asked.
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.prompt.starts_with("Save file ")) asked = &shown;
        if (!asked) return {};
        // "Save file " is 10 characters and the closing question mark is one more, so 11 come off
        // the length. "Save file ab.wq1?" has 17 characters, and substr(10, 6) gives "ab.wq1".
        return asked->prompt.substr(10, asked->prompt.size() - 11);
    }
};

TEST_F(QuestionnaireSaveTest, AnInputErrorCancelsTheSaveAndScrollsBackToTheQuestion) {
    // With nothing unsaved the command must still report the invalid input, so the cancel does not
    // depend on the unsaved mark.
    engine().commands().UnsavedChanges = false;
    sessions().InvalidInputQuestion = 7;
    RunSaveCommand(engine(), 1);
    const MessageBoxRequest* cancelled = box("Save Cancelled");
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->prompt,
              "Save cancelled due to invalid input.\r\nPlease correct the input at the current selected question.\r\n"
              "This questionnaire has NOT been saved at this time.");
    // The pending question number 7 becomes current question 6 and scroll position 5.
    EXPECT_EQ(session().CurrentQuestion, 6);
    EXPECT_EQ(engine().page().VScroll1.Value, 5);
    // The number is used up by the cancelled save, so it does not linger into the next one.
    EXPECT_EQ(sessions().InvalidInputQuestion, 0);
}

TEST_F(QuestionnaireSaveTest, AMissingClientIdRefusesTheSaveWithTheEditionsHint) {
    struct Case {
        const char* edition;
        const char* hint;
    };
    const Case cases[] = {{"a7", "If no Client ID is known enter 99999999 instead of the id."},
                          {"a6", "If no Client ID is known enter UNKNOWN instead of the id."},
                          {"a5", "If no Client ID is known enter UNKNOWN instead of the id."}};
    for (const Case& c : cases) {
        // box() returns the first box with a matching title, so boxes left from the previous
        // edition would hide the hint of this one.
        ui().shown.clear();
        session().CompanyCode = c.edition;
        // The previous case leaves "Cancel" here, and without the reset the last check would pass
        // even if this save did nothing.
        session().PendingAction.clear();
        SaveQuestionnaire(engine());
        const MessageBoxRequest* missing = box("Client ID Missing");
        ASSERT_NE(missing, nullptr) << c.edition;
        EXPECT_NE(missing->prompt.find(c.hint), std::string::npos) << c.edition << ": " << missing->prompt;
        EXPECT_EQ(session().PendingAction, "Cancel");
    }
}

TEST_F(QuestionnaireSaveTest, ANameThatStaysTakenEndsTheSaveInsteadOfLoopingForEver) {
    generatedNames("a4");
    // The will number gives the file name in lower case without its ">*" mark, so ">*W100" leads
    // to w100.wq1. The number does not change, so another attempt would meet the same existing
    // file again.
    store().Write("WILLNO", ">*W100");
    writeFile("files/w100.wq1", "taken");
    SaveQuestionnaire(engine());
    EXPECT_EQ(session().PendingAction, "NO SAVE");
    EXPECT_EQ(read(file("w100.wq1")), "taken");
}

TEST_F(QuestionnaireSaveTest, AGeneratedNameStaysAPlainNameInItsFolder) {
    generatedNames("a4");
    engine().systemOptions().FilePrefixStore = "TMPSTFC";
    // Prefix and will number are joined by an underscore, put in lower case, and have each slash
    // replaced by an underscore: "../../x" gives ".._.._x" and "W1/2" gives "w1_2". If the slashes
    // survived, the name would point to another folder.
    store().Write("TMPSTFC", ">*../../x");
    store().Write("WILLNO", ">*W1/2");
    SaveQuestionnaire(engine());
    EXPECT_EQ(session().PendingAction, "");
    EXPECT_EQ(session().CurrentFileName, ".._.._x_w1_2.wq1");
    EXPECT_TRUE(std::filesystem::exists(file(".._.._x_w1_2.wq1")));
}

TEST_F(QuestionnaireSaveTest, CancellingTheQuestionRemovesThePlaceholder) {
    generatedNames("b9");
    ui().queueReply(ButtonCancel);
    SaveQuestionnaire(engine());
    // The generated name is not known in advance, so it is taken from the question. The ASSERT
    // below matters because an empty name would make file(name) the folder itself, which exists.
    const std::string name = askedName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(session().PendingAction, "NO SAVE");
    EXPECT_FALSE(std::filesystem::exists(file(name)));
    // The generated name is dropped as well, so the questionnaire counts as never saved again.
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
}

TEST_F(QuestionnaireSaveTest, APlaceholderReservesANameOnlyOnce) {
    // Reserving creates the file with a short marker text. That is enough to refuse the name a
    // second time, while HoldsQuestionnaire still tells the marker from a real interview.
    EXPECT_TRUE(ReserveFileName(engine(), filesFolder() + "new.wq1"));
    EXPECT_EQ(read(file("new.wq1")), "New file in use\r\n");
    EXPECT_FALSE(ReserveFileName(engine(), filesFolder() + "new.wq1")) << "a name with a file is taken";
    EXPECT_FALSE(HoldsQuestionnaire(engine(), filesFolder() + "new.wq1"));
}

TEST_F(QuestionnaireSaveTest, SaveAsCopiesBothClientFilesMarkedAsNew) {
    generatedNames("b9");
    engine().session().StatusString = "aKcdpezqx";
    // The file carries the status letters twice, in the details and in a slot of their own, so
    // both sources get the same letters before anything is written.
    engine().fileDetails().SetFileDetail("1st Status=", "aKcdpezqx");
    writeInterview("smith.wq1");
    // The partner's file is written with person 2 current, and person 1 must be restored before
    // the save, which starts from smith.wq1.
    sessions().CurrentPerson = 2;
    writeInterview("smith.wq2");
    const std::string partner = read(file("smith.wq2"));
    sessions().CurrentPerson = 1;
    session().CurrentFileName = "smith.wq1";
    RunSaveCommand(engine(), 2);
    ASSERT_EQ(session().PendingAction, "");
    const std::string name = session().CurrentFileName;
    ASSERT_NE(name, "smith.wq1");
    // The two files of a couple differ only in the last character of the name, 1 for the first
    // person and 2 for the partner.
    std::string copyName = name;
    copyName.back() = '2';
    const std::string copy = read(file(copyName));
    ASSERT_EQ(copy.size(), partner.size());
    std::size_t changed = 0;
    // The sizes were asserted equal above, which keeps the index within both strings. "aK" turning
    // into "Ak" changes two letters, and with two places in the file that makes 4.
    for (std::size_t k = 0; k < copy.size(); ++k) changed += copy[k] != partner[k];
    EXPECT_EQ(changed, 4u) << "the first two status letters, in the details and in the status slot";
    EXPECT_NE(copy.find("1st Status=Akcdpezqx"), std::string::npos);
    EXPECT_NE(copy.find("\r\nAkcdpezqx\r\n"), std::string::npos);
    EXPECT_EQ(read(file("smith.wq2")), partner) << "the original is untouched";
}

TEST_F(QuestionnaireSaveTest, TheSystemSettingsProductWritesNoFile) {
    session().ProductCode = "sq";
    session().CurrentFileName = "Unnamed.sq1";
    // A directory iterator can be walked only once, so each count starts a new one. Comparing
    // counts catches a new file under whatever name.
    const auto before = std::distance(std::filesystem::directory_iterator(home() / "files"), {});
    SaveQuestionnaire(engine());
    EXPECT_EQ(session().PendingAction, "");
    EXPECT_FALSE(saveOn());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home() / "files"), {}), before);
}

TEST_F(QuestionnaireSaveTest, AFullDiskKeepsTheLastGoodFileAndTheUnsavedMark) {
    sessions().CorporateMode = false;
    session().CurrentFileName = "smith.wq1";
    writeInterview("smith.wq1");
    const std::string good = read(file("smith.wq1"));
    // The answer changes after the good copy was read, so a save that reached the file would show
    // up in the comparison.
    store().Write("SURNAME", ">*Changed");
    engine().commands().UnsavedChanges = true;
    // The check returns an errno value to make a step fail and 0 to let it go on. Only the write
    // step fails here, as it would on a full disk.
    SetReplaceStepCheck([](ReplaceStep step) { return step == ReplaceStep::Write ? ENOSPC : 0; });
    RunSaveCommand(engine(), 1);
    SetReplaceStepCheck(nullptr);
    EXPECT_EQ(session().PendingAction, "NO SAVE");
    EXPECT_EQ(read(file("smith.wq1")), good);
    EXPECT_TRUE(saveOn());
}

TEST_F(QuestionnaireSaveTest, ANeverSavedFileInACounterInstallationIsSavedOnceThroughTheDialog) {
    sessions().CorporateMode = false;
    session().CurrentFileName = "Unnamed.wq1";
    ui().queueFileChoice(filesFolder() + "brown.wq1");
    RunSaveCommand(engine(), 1);
    // Exactly one dialog must appear, although a plain save of a never saved file has to turn into
    // a Save As on the way.
    EXPECT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_EQ(session().CurrentFileName, "brown.wq1");
    EXPECT_TRUE(std::filesystem::exists(file("brown.wq1")));
    EXPECT_FALSE(saveOn());
}

TEST_F(QuestionnaireSaveTest, TheWillNumberEditionsSaveFromTheMenuUnderTheWillNumber) {
    session().CompanyCode = "d2";
    session().AccessLevel = "5";
    session().CurrentFileName = "Unnamed.wq1";
    // No file choice is queued: the name comes from the will number alone, with its leading zeros
    // kept.
    store().Write("WILLNO", ">*00123456");
    engine().commands().UnsavedChanges = true;
    RunSaveCommand(engine(), 1);
    EXPECT_EQ(session().CurrentFileName, "00123456.wq1");
    EXPECT_TRUE(std::filesystem::exists(file("00123456.wq1")));
    EXPECT_FALSE(saveOn());
}

TEST_F(QuestionnaireSaveTest, CancellingTheDialogKeepsTheNeverSavedName) {
    sessions().CorporateMode = false;
    session().CurrentFileName = "Unnamed.wq1";
    // With no file choice queued the dialog comes back as cancelled. This ends in "Cancel",
    // whereas cancelling the save question ends in "NO SAVE".
    RunSaveCommand(engine(), 2);
    EXPECT_EQ(session().PendingAction, "Cancel");
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_TRUE(saveOn());
}

TEST_F(QuestionnaireSaveTest, FolderHelpers) {
    EXPECT_TRUE(TestFolderWritable(engine(), filesFolder()));
    // The writability test must not leave its trial file behind.
    EXPECT_FALSE(std::filesystem::exists(file("ExportTest.txt")));
    EXPECT_FALSE(TestFolderWritable(engine(), filesFolder() + "missing/"));
    // The path ends in a backslash, yet a folder named plainly 2403 must result, so the separator
    // has to be converted on systems that use a slash.
    EXPECT_TRUE(MakeFolder(engine(), filesFolder() + "2403\\"));
    EXPECT_TRUE(std::filesystem::is_directory(home() / "files" / "2403"));
    EXPECT_TRUE(MakeFolder(engine(), filesFolder() + "2403\\")) << "an existing folder is no error";
    writeFile("files/plain", "x");
    // "plain" is an ordinary file, so no folder can be made beneath it, and the failure is shown
    // to the user as well as returned.
    EXPECT_FALSE(MakeFolder(engine(), filesFolder() + "plain\\sub\\"));
    EXPECT_TRUE(shownTitle("error"));
}

}  // namespace
}  // namespace torvaline
