/*
 * Follows interviews from the store to a file and back: a save, a load through the dialog or
 * directly through the loader, and what the session looks like afterwards. The file name steers a
 * good deal of this, since its extension names both the product and the client. Damaged files must
 * be refused without touching either the file or the new interview with foreign answers. Most
 * tests drop the unsaved-changes flag before they load, as the save prompt would otherwise come
 * first and use up their replies.
 */
#include "session/files/questionnaire_open.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/store/status_keys.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/session_fixture.h"
#include "session/users/client_references.h"
#include "store/files/interview_file.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Offers two ways in: openThroughDialog runs the whole command with a queued choice, while load
// skips the dialog and sets by hand the fields that the loader reads.
class QuestionnaireOpenTest : public testing::SessionTest {
protected:
    // Writes the store as it stands to files/<name>, as a save does.
    void writeInterview(const std::string& name) {
        std::string path = filesFolder() + name;
        EXPECT_TRUE(SaveInterviewFile(engine(), path));
        // A stop here leaves only this helper, not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(std::filesystem::exists(file(name)));
    }
    void openThroughDialog(const std::string& name) {
        ui().queueFileChoice(filesFolder() + name);
        OpenQuestionnaireFile(engine());
    }
    // The loader run on `name` in the files folder, in the open mode `action`.
    void load(const std::string& name, const std::string& action) {
        // Folder, name and action must all be in place before the loader runs, because it takes
        // them from the session and not as arguments.
        session().SourcePath = filesFolder();
        session().CurrentFileName = name;
        session().PendingAction = action;
        LoadQuestionnaireSession(engine(), 0);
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
    // An empty interview is put in between, so that the answers found after the opening can only
    // have come from the file.
    NewQuestionnaire(engine(), 0);
    EXPECT_NE(look("SURNAME"), ">*Smith");
    ui().shown.clear();

    openThroughDialog("smith.wq1");
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"ANSIN12", ">*John Andrew Smith"},
                                                          {"GNAMES", ">*John Andrew"},
                                                          {"SURNAME", ">*Smith"},
                                                          {"ADDA1", ">*1 High Street"},
                                                          {"ANSIN24", "B"},
                                                          {"ANSIN22", ">*Mary Smith"}})
        EXPECT_EQ(look(name), value) << name;
    EXPECT_EQ(commands().GetCurrentFileCaption(), ComposeFileIdText(engine(), 0) + " ");
    EXPECT_NE(engine().commands().FileNameCaption.find("FILE: "), std::string::npos);
    EXPECT_NE(engine().commands().FileNameCaption.find("smith.wq1"), std::string::npos);
    EXPECT_FALSE(saveOn());
    EXPECT_FALSE(commands().IsCommandEnabled("save"));
    // The opened file must also be written to the recent files on disk, not just kept in the
    // session's list.
    EXPECT_EQ(IniFile(RecentFilesIniPath(engine())).read("Last Four By Product", "Last1"), filesFolder() + "smith.wq1");
    EXPECT_FALSE(shownTitle("File Error"));
}

TEST_F(QuestionnaireOpenTest, TheExtensionChoosesTheClientAndTheProduct) {
    answerClient();
    // The same answers go out under both names, so whatever differs after loading comes from the
    // extension alone.
    writeInterview("x.wq2");
    writeInterview("x.pa1");
    engine().commands().UnsavedChanges = false;

    // The last digit gives the client and the letters before it the product: wq2 is client 2 of
    // wq, and pa1 is client 1 of pa.
    openThroughDialog("x.wq2");
    EXPECT_EQ(sessions().CurrentPerson, 2);
    EXPECT_TRUE(commands().IsCommandChecked("person2"));
    EXPECT_EQ(session().ProductCode, "wq");

    openThroughDialog("x.pa1");
    EXPECT_EQ(sessions().CurrentPerson, 1);
    EXPECT_EQ(session().ProductCode, "pa") << "a file of another product switches to it";
}

TEST_F(QuestionnaireOpenTest, ADamagedFileIsNotLoadedAndStartsAnEmptyInterview) {
    // A correct HD5 mark, then three bytes where the info length belongs, then filler. The
    // explicit 6 is the size of the mark and the length together.
    const std::string damaged = std::string("HD5\xff\xff\xff", 6) + std::string(20000, 'x');
    writeFile("files/bad.wq1", damaged);
    answerClient();
    // answerClient has left an interview in the store; its surname must be gone after the failed
    // load, though nothing could be read in its place.
    engine().commands().UnsavedChanges = false;
    openThroughDialog("bad.wq1");
    const MessageBoxRequest* error = box("File Error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->prompt, "File not loaded.\r\nThe load of this binary file has failed!");
    EXPECT_NE(look("SURNAME"), ">*Smith") << "an empty interview";
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_EQ(read(file("bad.wq1")), damaged) << "the file is left as it was";
}

// A file whose info length was off by a cell or less opened with every name shifted: the
// client's name came from another answer and a later save wrote the mix over the file.
TEST_F(QuestionnaireOpenTest, AFileWhoseInfoLengthIsOffIsNotOpened) {
    NewQuestionnaire(engine(), 0);
    answerClient();
    writeInterview("good.wq1");
    const std::string good = read(file("good.wq1"));
    // The info length is a three-character number straight after the three-character mark, hence
    // offset 3 and size 3.
    const int length = DecodeNumber3(good.substr(3, 3));
    // Small errors in both directions are the hard case: the file still looks plausible, but every
    // name read with a shifted start belongs to another answer.
    for (const int off : {-10, -6, -1, 1, 10, 20}) {
        // A length below 0 cannot stand in the file, so such an offset is passed over.
        if (length + off < 0) continue;
        SCOPED_TRACE(off);
        // Each round damages a fresh copy; damage on top of damage would not be off by the stated
        // amount.
        std::string damaged = good;
        damaged.replace(3, 3, *EncodeNumber3(length + off));
        writeFile("files/bad.wq1", damaged);
        // Empties the store before the load, so that the client's name can appear only if the
        // damaged file was read after all.
        NewQuestionnaire(engine(), 0);
        engine().commands().UnsavedChanges = false;
        ui().shown.clear();
        openThroughDialog("bad.wq1");
        EXPECT_NE(box("Load Error"), nullptr) << ::testing::PrintToString(titles());
        EXPECT_NE(look("ANSIN12"), ">*John Andrew Smith");
        EXPECT_NE(session().CurrentFileName, "bad.wq1");
        EXPECT_EQ(read(file("bad.wq1")), damaged) << "the file is left as it was";
    }
    engine().commands().UnsavedChanges = false;
    EXPECT_EQ(read(file("good.wq1")), good);
    ui().shown.clear();
    // The counter-check: the untouched file opens without any box, so the refusals above are due
    // to the length and not to the way the file was made.
    openThroughDialog("good.wq1");
    EXPECT_EQ(titles(), std::vector<std::string>{});
    EXPECT_EQ(look("ANSIN12"), ">*John Andrew Smith") << "the file as written opens";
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
    // Only a file with the interview's base name is concerned: jones.hdr belongs to jones.wq1.
    writeFile("files/jones.hdr", "Marital=Married\r\n\r\n");
    engine().commands().UnsavedChanges = false;
    openThroughDialog("jones.wq1");
    EXPECT_FALSE(std::filesystem::exists(file("jones.hdr")));
}

TEST_F(QuestionnaireOpenTest, AWakeupInEditionE6TakesTheCaseSystemsParameters) {
    answerClient();
    writeInterview("smith.wq1");
    engine().commands().UnsavedChanges = false;
    session().CompanyCode = "e6";
    // The edition gets a data file with one cross-reference line, which ties the outside name Case
    // Reference to the answer CASEREF. The parameter file below uses that outside name, so C-1234
    // can reach the store only by way of this line.
    testing::BuildKbDataFile(engine().paths().toHost(session().NewDataPath), "e6DATA.wqB",
                             {{"e6xref.txt", "CASEREF,Case Reference,*,*\n"}});
    writeFile("kesp/kesp.par", "[System Parameters]\r\nCase Reference=C-1234\r\n");
    load("smith.wq1", "Wakeup");
    EXPECT_NE(look("CASEREF").find("C-1234"), std::string::npos) << "the parameter file reached the store";
    // The parameters are in force only during the load. If their lines stayed behind, later
    // look-ups of company settings would meet the case's values.
    for (const std::string& line : engine().crossReference().CompanySpecLines())
        EXPECT_EQ(line.find("Case Reference"), std::string::npos) << "the company's settings are in force again";
    EXPECT_TRUE(saveOn()) << "the woken file counts as changed";
    EXPECT_EQ(session().PendingAction, "");
}

TEST_F(QuestionnaireOpenTest, DecliningThePartnersNewerFileMarksKeyAInEditionA1Only) {
    NewQuestionnaire(engine(), 0);
    answerClient();
    // A file with a reference keeps a status in edition a1: the surname serves as one here.
    engine().systemOptions().CommonReferenceStore = "SURNAME";
    // Edition zz is the control: the same steps and the same No must leave its status as it was.
    for (const std::string edition : {"zz", "a1"}) {
        session().CompanyCode = edition;
        writeInterview("smith.wq1");
        // Both files have to exist before the initial status is worked out, because it counts the
        // files of the pair.
        writeInterview("smith.wq2");
        // The status as the load finds it: the initial one, counting both files of the pair.
        const std::string initial = InitialStatusString(engine());
        StatusStringOf(engine()) = initial;
        std::string expected = initial;
        // The sample keeps no key M: only A shows.
        if (edition == "a1") std::replace(expected.begin(), expected.end(), 'a', 'A');
        const auto older = std::filesystem::last_write_time(file("smith.wq1"));
        // Five minutes newer than the file being opened, which is what makes the loader offer the
        // partner's file at all.
        std::filesystem::last_write_time(file("smith.wq2"), older + std::chrono::minutes(5));
        engine().commands().UnsavedChanges = false;
        ui().shown.clear();
        // The reply must be queued before the load, which asks in the middle of its run.
        ui().queueReply(ButtonNo);
        load("smith.wq1", "read data");
        ASSERT_TRUE(shownTitle("Loading Document for the First Person")) << edition;
        EXPECT_EQ(StatusStringOf(engine()), expected) << edition;
        if (edition == "a1") {
            // Guards the test itself: if the initial status held no small a, the replacement would
            // change nothing and the comparison above would pass without any mark.
            EXPECT_NE(expected, initial);
        }
    }
}

TEST_F(QuestionnaireOpenTest, ProductAdLoadsTheFileOfItsAlternativeCode) {
    saveNewClient();
    // The saved client is cleared out of the store first; only smith.wq1 on disk still holds the
    // surname.
    NewQuestionnaire(engine(), 0);
    session().ProductCode = "ad";
    // There is no smith.ad1, and without an alternative code the loader looks for just that name.
    load("smith.ad1", "read data");
    EXPECT_NE(look("SURNAME"), ">*Smith") << "without an alternative code the name is the file's own";

    IniFile products(home() / "zzprod.ini");
    ASSERT_TRUE(products.write("Products", "Product19", "ad Administration"));
    // Product19 and AltProduct19 belong together by their number. With the code WQ the loader
    // reads smith.wq1 for smith.ad1, so the capitals in the setting must not matter.
    ASSERT_TRUE(products.write("Products", "AltProduct19", "WQ"));
    load("smith.ad1", "read data");
    EXPECT_EQ(look("SURNAME"), ">*Smith");
    EXPECT_EQ(session().CurrentFileName, "smith.ad1") << "the session keeps the product's own name";
}

}  // namespace
}  // namespace torvaline
