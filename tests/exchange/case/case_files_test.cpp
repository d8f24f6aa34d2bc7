/*
 * These tests drive the exchange with a case system through the files of one folder. Most place a
 * KESP.PAR parameter file, call ReadCaseLaunchParameters and then look at what it left behind: the
 * session's paths, user and status, the answer store, the message boxes shown, and the files
 * KESP.FIN and the wait signal. Others call the functions that write history lines, passbacks and
 * signals directly. The fixture has to make the folder private to its owner and write the
 * program's settings before any of this, because a folder open to others is refused.
 */
#include "exchange/case/case_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_link.h"
#include "explorer/status/document_status.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

// Reads in binary so that "\r\n" reaches the comparisons unchanged. A file that does not exist
// gives "", as nothing is streamed from it, so tests that care about absence ask the file system
// instead.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Edition e6 on a home with its case folder "KESP" (drive C is the home folder) and a
// knowledge base whose scripts note what they were run with.
class CaseFilesTest : public KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        UseProduct(engine(), "e6", "wq");
        useScriptsOf("e6");
        std::filesystem::create_directories(folder());
        // The mode of a new folder depends on the umask of whoever runs the tests. With a
        // group-writable one, every test here would meet the refusal that only one of them is
        // about.
        std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
        // A known starting value: tests that expect "files\\" afterwards show that the read left
        // the path alone.
        engine().session().SourcePath = "files\\";
        std::filesystem::create_directories(home() / "files");
        writeFile("e6prod.ini", "[Default Paths]\r\nCase Document Folder=C:\\case\\\r\n");
        // Single-digit parts show the padding in the history line, where this moment becomes
        // "09:08:07,04/03/2026", day first.
        clock().set({2026, 3, 4, 9, 8, 7});
        engine().kbTables().InitProductTables();
        engine().sessions().CorporateMode = true;  // scripts run in corporate installations
        // Drops whatever the set-up showed, so that each test sees only its own boxes.
        ui().shown.clear();
    }
    // Each script copies the value it was given into a store name that a test can read, so
    // XMLIMPRT still being "" means that XMLIMP did not run. The edition is part of both file
    // names, which is why a test that changes edition has to build again.
    void useScriptsOf(const std::string& edition) {
        build(edition + "DATA.wqB",
              {{edition + "Action.scr",
                "SCRIPT XMLIMP\n    POP STORE XMLIMPRT,$TMPSTXML\n    POP STORE XMLIMPSN,$TMPSTMIR\n"
                "SCRIPT WRHIST\n    POP STORE HISTDONE,$DESCRIPT\n"}});
    }
    std::filesystem::path folder() { return home() / "KESP"; }
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the next call reads it. A second call replaces the earlier file.
    void parameters(const std::string& data) {
        std::ofstream(folder() / "KESP.PAR", std::ios::binary) << "[Data]\r\n" << data;
    }
    std::string file(const std::string& name) { return bytesOf(folder() / name); }
    // Gives the first box with this title, or nullptr. The pointer leads into ui().shown, so use
    // it before another box is shown or the list is cleared.
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
};

// The user and document lines stand after the close request in the same file. NOUSERID at the end
// shows that they were not applied.
TEST_F(CaseFilesTest, ACloseRequestHandsBackUnloadedAndEndsWithoutReadingMore) {
    parameters("CloseReq=CLOSE\r\nUserID=someone\r\nDocName=C:\\files\\x.wq1\r\n");
    ReadCaseLaunchParameters(engine());
    EXPECT_EQ(file("KESP.FIN"), "Unloaded\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder() / "KESP.PAR"));
    EXPECT_TRUE(std::filesystem::exists(folder() / (std::string(WaitSignalTitle) + ".signal")));
    EXPECT_TRUE(engine().endRequested());
    EXPECT_EQ(engine().session().UserId, "NOUSERID");
    EXPECT_TRUE(ui().shown.empty());
}

// The folder exists but holds no file, so neither its path nor the name new.wq2 is taken over. The
// other parameters still count: "kay" is stored in capitals and the client reference is kept.
TEST_F(CaseFilesTest, ADocumentFolderWithoutFilesKeepsThePaths) {
    std::filesystem::create_directories(home() / "files" / "empty");
    parameters("DocName=C:\\files\\empty\\new.wq2   \r\nUserID=kay\r\nClientRef=R7\r\n");
    ReadCaseLaunchParameters(engine());
    EXPECT_EQ(engine().session().SourcePath, "files\\");
    EXPECT_EQ(engine().session().CurrentFileName, "Unnamed.wq1") << "the new questionnaire's";
    EXPECT_EQ(engine().session().UserId, "KAY");
    EXPECT_EQ(engine().caseLink().CaseClientRef, "R7");
    EXPECT_FALSE(engine().caseLink().ReadingParameters);
}

TEST_F(CaseFilesTest, AnExistingFirstClientsDocumentIsOpenedAndNothingImported) {
    std::filesystem::create_directories(home() / "case");
    std::string path = "C:\\case\\smith.wq1";
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    std::ofstream(home() / "case" / "form.xml") << "<Form/>";
    // Starts at 2 so that the 1 expected below must come from opening the ".wq1" document.
    engine().sessions().CurrentPerson = 2;
    parameters("DocName=C:\\case\\smith.wq1\r\nXMLFileName=C:\\case\\form.xml\r\nStatus=ABCx\r\n");
    ReadCaseLaunchParameters(engine());
    EXPECT_EQ(engine().session().SourcePath, "C:\\case\\");
    EXPECT_EQ(engine().session().CurrentFileName, "smith.wq1");
    EXPECT_EQ(engine().sessions().CurrentPerson, 1);
    EXPECT_FALSE(engine().caseLink().NewDocument);
    // form.xml does exist, so the script stayed unrun because the document was found and not
    // because the XML file was missing.
    EXPECT_EQ(stored("XMLIMPRT"), "");
}

TEST_F(CaseFilesTest, ANewDocumentWithAnXmlFileRunsTheImportWithItsPersonAndPath) {
    std::filesystem::create_directories(home() / "files" / "forms");
    std::ofstream(home() / "files" / "forms" / "form.xml") << "<Form/>";
    // Some file has to be in the folder, or the read would keep the old paths as it does for an
    // empty one. It must not be jones.wq2 itself, which has to count as new.
    std::ofstream(home() / "files" / "other.wq1") << "x";
    parameters("DocName=C:\\files\\jones.wq2\r\nXMLFileName=C:\\files\\forms\\form.xml\r\nStatus=ABCx\r\n");
    ReadCaseLaunchParameters(engine());
    EXPECT_TRUE(engine().caseLink().NewDocument);
    EXPECT_EQ(engine().session().CurrentFileName, "jones.wq2");
    // The person comes from the last character of the document's name: "jones.wq2" gives 2.
    EXPECT_EQ(stored("TMPSTMIR"), ">*2");
    EXPECT_EQ(stored("TMPSTXML"), ">*C:\\files\\forms\\form.xml");
    EXPECT_EQ(stored("XMLIMPRT"), ">*C:\\files\\forms\\form.xml");
    EXPECT_EQ(engine().session().StatusString, "ABC") << "the case status, less its last character";
}

// Commas separate the fields, so those inside a text become ";", and a line break becomes the two
// characters "\xAC|". "Checked,\r\nand passed" is thus written as "Checked;\xAC|and passed", and
// the six commas left make seven fields. The "C" passed in does not appear; the fifth field is the
// session's StatusString.
TEST_F(CaseFilesTest, TheHistoryLineKeepsSevenFieldsWhateverItsTextsHold) {
    engine().caseLink().CaseClientRef = "R1,R2";
    engine().session().UserId = "KAY";
    engine().session().StatusString = "Ab";
    engine().store().Write("FREETEXT", ">*one, two\r\nthree");
    WriteCaseStatusHistory(engine(), "Checked,\r\nand passed", "C");
    const std::string line = file("KESP.HIS");
    EXPECT_EQ(line, "R1;R2,KAY,09:08:07,04/03/2026,Ab,Checked;\xAC|and passed,one; two\xAC|three\r\n");
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 6);
}

TEST_F(CaseFilesTest, AStatusChangeIsWrittenToTheCaseHistory) {
    // This replaces the whole settings file, so the case folder entry from SetUp has to be
    // repeated.
    writeFile("e6prod.ini",
              "[Default Paths]\r\nCase Document Folder=C:\\case\\\r\n"
              "[Status Key]\r\nLetter0=I\r\nDesc0=&Instructions\r\nLetter1=D\r\nDesc1=&Drafted\r\n");
    engine().status().KeysLoaded = false;  // the keys of the settings just written
    engine().status().ChangeStatus(1);
    EXPECT_THAT(file("KESP.HIS"), ::testing::HasSubstr(",Drafted,")) << "the key's description without its \"&\"";
}

// For a4 the description goes to the WRHIST script and the code and text are kept in the session,
// while no KESP.HIS is made.
TEST_F(CaseFilesTest, OtherEditionsLeaveTheHistoryToTheirScript) {
    useScriptsOf("a4");
    engine().session().CompanyCode = "a4";
    WriteCaseStatusHistory(engine(), "Printed - WILL", "H");
    EXPECT_EQ(stored("HISTDONE"), ">*Printed - WILL") << "WRHIST ran";
    EXPECT_EQ(engine().sessions().LogonStatusCode, "H");
    EXPECT_EQ(engine().sessions().LogonStatusText, "Printed - WILL");
    EXPECT_FALSE(std::filesystem::exists(folder() / "KESP.HIS"));
}

TEST_F(CaseFilesTest, ACaseFolderOthersMayWriteIsRefusedAndNothingIsWritten) {
    // Adds one bit to the owner's rights, so the program itself could still write here and only
    // the check on others can stop it.
    std::filesystem::permissions(folder(), std::filesystem::perms::group_write, std::filesystem::perm_options::add);
    parameters("CloseReq=CLOSE\r\n");
    WriteCasePassbackFile(engine(), "Minimised");
    ASSERT_NE(box("Missing Directory"), nullptr);
    EXPECT_THAT(box("Missing Directory")->prompt, HasSubstr("writable by other users"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "KESP.FIN"));
    ReadCaseLaunchParameters(engine());
    EXPECT_NE(box("Case Folder Refused"), nullptr);
    // A close request that is carried out also ends the program, but it removes KESP.PAR. The file
    // still being there tells the two apart.
    EXPECT_TRUE(std::filesystem::exists(folder() / "KESP.PAR")) << "the request is not acted on";
    EXPECT_TRUE(engine().endRequested());
}

// The folder is in place and only KESP.PAR is absent. The title speaks of a directory, so the
// prompt is checked for the file's name.
TEST_F(CaseFilesTest, AMissingParameterFileEndsTheProgramWithItsMessage) {
    ReadCaseLaunchParameters(engine());
    ASSERT_NE(box("Missing History Directory"), nullptr);
    EXPECT_THAT(box("Missing History Directory")->prompt, HasSubstr("KESP.PAR"));
    EXPECT_TRUE(engine().endRequested());
}

TEST_F(CaseFilesTest, ADocumentOutsideTheDataFoldersIsRefusedWithItsCause) {
    std::filesystem::create_directories(home() / "elsewhere");
    // The document exists, so the refusal is about where it lies and not about a missing file.
    std::ofstream(home() / "elsewhere" / "a.wq1") << "x";
    parameters("DocName=C:\\elsewhere\\a.wq1\r\n");
    ReadCaseLaunchParameters(engine());
    ASSERT_NE(box("Path Error"), nullptr);
    EXPECT_THAT(box("Path Error")->prompt, HasSubstr("lies outside the data"));
    EXPECT_EQ(engine().session().SourcePath, "files\\");
    EXPECT_FALSE(engine().caseLink().ReadingParameters);
}

// An empty title is filled in for the caller through the reference, and a given one names the
// signal file. "../x" would put the signal in the home folder, one level above the case folder,
// which is where the last check looks.
TEST_F(CaseFilesTest, TheWaitSignalGoesToTheTitleTheCallerGives) {
    std::string title;
    CloseWaitSignalWindow(engine(), title);
    EXPECT_EQ(title, WaitSignalTitle);
    std::string own = "TorvalineService";
    CloseWaitSignalWindow(engine(), own);
    EXPECT_TRUE(std::filesystem::exists(folder() / "TorvalineService.signal"));
    std::string unsafe = "../x";
    CloseWaitSignalWindow(engine(), unsafe);
    ASSERT_NE(box("Error"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home() / "x.signal"));
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

// A user found in the store gets the level stored there: kay ends with 3, not the 7 the parameters
// ask for. An unknown user is refused, and the level stays at the 3 of the first read instead of
// becoming 9.
TEST_F(CaseFilesTest, WhereUsersAreKeptTheCaseSystemsUserMustBeOneAndKeepsItsOwnLevel) {
    engine().store().Write("ANSY60B", ">*KAY");
    engine().store().Write("ANSY60D", ">*3");
    parameters("UserID=kay\r\nCompLevel=7\r\n");
    ReadCaseLaunchParameters(engine());
    EXPECT_EQ(engine().session().UserId, "KAY");
    EXPECT_EQ(engine().session().AccessLevel, "3");
    // No such box may exist yet, or the one looked for after the second read could be left from
    // the first.
    EXPECT_EQ(box("Path Error"), nullptr);

    engine().store().Write("ANSY60B", ">*KAY");
    engine().store().Write("ANSY60D", ">*3");
    parameters("UserID=mallory\r\nCompLevel=9\r\n");
    ReadCaseLaunchParameters(engine());
    ASSERT_NE(box("Path Error"), nullptr);
    EXPECT_THAT(box("Path Error")->prompt, HasSubstr("'MALLORY' is not a user"));
    EXPECT_EQ(engine().session().AccessLevel, "3");
}

}  // namespace
}  // namespace torvaline::testing
