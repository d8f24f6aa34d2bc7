/*
 * Sets up engine, session and web state by hand, then looks up names that describe the program,
 * the open file and the database, and compares the text each gives. Much of the outcome depends on
 * the edition and product chosen with edition(), so several tests switch these midway. State set
 * earlier in a test stays in force for its later lookups, which makes the order of the lines part
 * of each case. Some results carry a ">*" in front and others do not, and the expected strings pin
 * that down per name.
 */
#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/names_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

using ProgramNamesTest = NamesTest;

TEST_F(ProgramNamesTest, VersionNamesGiveTheProgramVersionAndTheUpdateFile) {
    engine().commands().startup.ProgramVersion = {3, 12, 7};
    EXPECT_EQ(look("APPVER"), ">*3.12.7");
    EXPECT_EQ(look("KOVAVER"), "3.12.7");
    edition("zz");
    // The update file's name is put together from the edition and this stored version, with the
    // dots turned into dashes: 4.1.0 gives zzUpdate-4-1-0.exe.
    write("-SVER", "4.1.0");
    EXPECT_EQ(look("APPVER2"), ">*zzUpdate-4-1-0.exe");
    engine().commands().startup.BuildVersion = "4107";
    EXPECT_EQ(look("BLDNO"), ">*4107");
}

TEST_F(ProgramNamesTest, EditionAndProductNamesAreUpperCased) {
    edition("zz", "wq");
    engine().scripts().Settings.PresentationStyle = "ab";
    // The form's name is cut to five characters as well as upper-cased: "probate form" gives
    // PROBA.
    engine().printing().formPages().FormDefinitionName = "probate form";
    EXPECT_EQ(look("COMPANY"), "ZZ");
    EXPECT_EQ(look("PRODUCT"), "WQ");
    EXPECT_EQ(look("PRODTYPE"), "WQ");
    EXPECT_EQ(look("DOCTYPE"), "W");
    EXPECT_EQ(look("PRODID"), "AB");
    EXPECT_EQ(look("FORM"), "PROBA");
}

TEST_F(ProgramNamesTest, FileNamesComeFromTheOpenInterviewFile) {
    session().CurrentFileName = "Smith.wq1";
    EXPECT_EQ(look("FILENAME"), "Smith");
    EXPECT_EQ(look("FILEEXT"), "wq1");
    EXPECT_EQ(look("fileext"), "wq1") << "compared in upper case";
    EXPECT_EQ(look("SUFFIXID"), "1");
    EXPECT_EQ(look("UNNAMED"), "0");
    // A name without a dot still yields an extension, so callers of FILEEXT get wq1 here and not
    // an empty text.
    session().CurrentFileName = "Unnamed";
    EXPECT_EQ(look("FILENAME"), "Unnamed");
    EXPECT_EQ(look("FILEEXT"), "wq1");
    EXPECT_EQ(look("UNNAMED"), "1");
    edition("b1");
    // With this database kind, edition b1 gives a fixed name whatever file is open.
    engine().database().settings.Environment = DatabaseEnvironment::Dll;
    EXPECT_EQ(look("FILENAME"), "WILLFILE");
}

TEST_F(ProgramNamesTest, FileModeComparesTheDrivesThroughThePathMapper) {
    session().SourcePath = "C:\\Wills\\";
    EXPECT_EQ(look("FILEMODE"), "LOCAL");
    session().SourcePath = "\\\\server\\wills\\";
    EXPECT_EQ(look("FILEMODE"), "NETWORK");
    session().SourcePath = "F:\\Wills\\";
    EXPECT_EQ(look("FILEMODE"), "NETWORK");
    // The drive letter itself stays F; the mapping alone turns the answer from NETWORK to LOCAL. A
    // path without a drive, as in the next case, counts as local too.
    engine().paths().setDriveFolder('F', home());
    EXPECT_EQ(look("FILEMODE"), "LOCAL") << "drive F is mapped onto the working folder's drive";
    session().SourcePath = "wills\\";
    EXPECT_EQ(look("FILEMODE"), "LOCAL");
}

// Edition zz takes the file name as it stands, xx2 included. Editions b1, a4 and a1 keep the base
// name but build the extension from the product and a digit, so Smith.xx2 becomes Smith.d81 under
// b1 with d8.
TEST_F(ProgramNamesTest, FileLocationNamesTheFileByEdition) {
    session().SourcePath = "C:\\Wills\\";
    session().CurrentFileName = "Smith.xx2";
    edition("zz", "wq");
    EXPECT_EQ(look("FILELOC"), "C:\\Wills\\Smith.xx2");
    edition("b1", "d8");
    EXPECT_EQ(look("FILELOC"), "C:\\Wills\\Smith.d81");
    edition("a4", "pa");
    EXPECT_EQ(look("FILELOC"), "C:\\Wills\\Smith.pa1");
    edition("a1", "wq");
    // Under a1 the digit follows the person: 2 gives wq2. Once the database kind is Dll, the same
    // person gets WILLFILE.wq1.
    engine().sessions().CurrentPerson = 2;
    EXPECT_EQ(look("FILELOC"), "C:\\Wills\\Smith.wq2");
    engine().database().settings.Environment = DatabaseEnvironment::Dll;
    EXPECT_EQ(look("FILELOC"), "C:\\Wills\\WILLFILE.wq1");
    // Edition a5 takes its folder from the store instead of the session and keeps the name's own
    // extension, although the Dll setting is still in force.
    edition("a5");
    store().InterviewFolder = "D:\\Loaded\\";
    EXPECT_EQ(look("FILELOC"), "D:\\Loaded\\Smith.xx2");
}

TEST_F(ProgramNamesTest, FileDateAndRegistrationLookAtTheInterviewFolder) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "Smith-Jones.wq1";
    EXPECT_EQ(look("FILEDATE"), "") << "no file yet";
    EXPECT_EQ(look("TESTREG"), "0");
    writeFile("files/Smith-Jones.wq1", "HD5");
    // This name shares the first nine characters of the interview file, Smith-Jon, followed by rg1
    // with no dot. TESTREG turns to 1 once both files are there.
    writeFile("files/Smith-Jonrg1", "");
    EXPECT_EQ(look("FILEDATE").size(), 19u);
    EXPECT_EQ(look("TESTREG"), "1");
}

TEST_F(ProgramNamesTest, DocumentPicturesAreLookedForBesideTheExplorerFolder) {
    session().ExplorerPath = "out\\";
    session().CurrentFileName = "1234-5678-ABCDEFG.wq1";
    EXPECT_EQ(look("bmpTREE1"), ">*0");
    // The picture's name starts with the first 15 characters of the interview file's name, here
    // 1234-5678-ABCDE, and ends with the number asked for, so TREE2 finds nothing.
    writeFile("out/documentImages/1234-5678-ABCDE_FamilyTree_1.bmp", "BM");
    EXPECT_EQ(look("bmpTREE1"), ">*1");
    EXPECT_EQ(look("bmpTREE2"), ">*0");
    session().CurrentFileName = "12345678-ABCDEFG.wq1";
    EXPECT_EQ(look("bmpTREE1"), ">*0") << "the fifth character must be a dash";
}

TEST_F(ProgramNamesTest, StyleParametersComeFromTheServedStyleOrTheProductIniFile) {
    edition("zz");
    engine().scripts().Settings.PresentationStyle = "ab";
    // The key joins the style, "ab", to ProParam and the two-digit number from the looked-up name.
    writeFile("zzprod.ini", "[TIIS Settings]\r\nabProParam03=third\r\n");
    EXPECT_EQ(look("PROPAR03"), "third");
    engine().session().BrowserMode = 1;
    engine().service().Web.CurrentStyleNumber = 2;
    // The first index is the current style number, the second counts from 0, so parameter 03 sits
    // at 2. With BrowserMode at 1 this value wins over the ini file, which still holds "third".
    engine().service().Web.StyleParameters[2][2] = "served third";
    EXPECT_EQ(look("PROPAR03"), "served third");
}

TEST_F(ProgramNamesTest, WebAndBackOfficeNamesReportTheirState) {
    engine().scripts().Settings.PresentationParameters = {"a", "b", "c", "dee", "e"};
    EXPECT_EQ(look("UVRAPAR4"), ">*dee");
    edition("b1", "d8");
    EXPECT_EQ(look("UVRAPAR4"), ">*DEE");
    engine().service().Web.StyleServerAddresses[1] = "http://wills.example/";
    EXPECT_EQ(look("J7SRVURL"), ">*http://wills.example/?WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_J7|J7XS");
    engine().commands().startup.TempFileMode = 2;
    // A mode of 2 is passed on as it is, while 5 gives an empty text.
    EXPECT_EQ(look("TOBRMODE"), "2");
    engine().commands().startup.TempFileMode = 5;
    EXPECT_EQ(look("TOBRMODE"), "");
    engine().database().AtlErrorText = "record locked";
    // The mark here is "*>", the reverse of the usual one, and the first letter of the error text
    // is raised.
    EXPECT_EQ(look("ATLERROR"), "*>Record locked");
    EXPECT_EQ(look("CORP"), "0");
    EXPECT_EQ(look("PUBLIC"), "1");
}

TEST_F(ProgramNamesTest, RecordPositionFollowsTheDatabaseKind) {
    DbResult snap;
    snap.rows.resize(6);
    engine().database().action.snap = snap;
    // One stored position, 4, is read three ways: as it is under the default kind, plus one for
    // ADO, and as 0 for Dll.
    engine().database().action.snapPosition = 4;
    EXPECT_EQ(look("SNAPPOS"), "4");
    engine().database().settings.Environment = DatabaseEnvironment::Ado;
    EXPECT_EQ(look("SNAPPOS"), "5") << "the ADO record set counts from 1";
    engine().database().settings.Environment = DatabaseEnvironment::Dll;
    EXPECT_EQ(look("SNAPPOS"), "0");
}

}  // namespace
}  // namespace torvaline::testing
