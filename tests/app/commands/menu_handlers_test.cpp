/*
 * The tests click menu items and ribbon buttons of the main window by control name, then read what
 * the handlers left in the session, the engine, the command states and the recorded user
 * interface. Answers to dialogs are set up before the click, with queueReply or onWindow, because
 * a modal window opens and closes inside that one call. A click returns true when its name is
 * known, so the return value alone does not show that the command did its work. Several tests
 * click twice, and the second click works on the state the first one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/edition_report.h"
#include "app/main_window_fixture.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/kb/kb_tables.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "script/commands/files/label_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"

namespace torvaline {
namespace {

class MenuHandlersTest : public testing::MainWindowTest {};

// The clicks still return true, so the names count as known, yet no box, script, command end or
// pressed button may follow from them.
TEST_F(MenuHandlersTest, RibbonClicksWhileCodeChangesTheirStateDoNothing) {
    commands().SuppressUiEvents = true;
    // Armed before the loop, because commandEnds() is read after it and has to cover every click.
    armCommandEnds();
    for (const char* ribbon : {"P_New", "P_Open", "P_Save", "P_Print", "P_RCM"})
        EXPECT_TRUE(form().RibbonClick(ribbon, true));
    commands().SuppressUiEvents = false;
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(commandEnds(), 0);
    // The true passed with the click must not stay on the button while events are suppressed.
    EXPECT_FALSE(commands().ribbon("P_RCM").pressed);
}

// Only the return value is checked here. P_Save is left out of the list; what it does depends on
// the file's name and is tested with the save commands.
TEST_F(MenuHandlersTest, EveryRibbonThatStandsForAMenuCommandReachesItsHandler) {
    // Each click runs the menu command of the same name; a ribbon naming a command that has
    // no handler would stop at the check inside.
    for (const char* ribbon : {"P_New", "P_Open", "P_Print", "P_EditDoc", "P_Cut", "P_Copy", "P_Paste", "p_DualScreen",
                               "P_IM1", "P_IM2", "P_FontSize", "P_Person1", "P_Person2", "P_Addnote", "P_Notes",
                               "P_HelpI", "P_OverView", "p_PreviousResponses"})
        EXPECT_TRUE(form().RibbonClick(ribbon, true)) << ribbon;
}

// Starting from a named file shows that the name is really replaced: smith.wq1 becomes
// Unnamed.wq1.
TEST_F(MenuHandlersTest, NewStartsAQuestionnaireAndReleasesItsRibbon) {
    ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);  // the will's questions are read
    // The product code goes in before InitProductTables, so that the tables are set up with wq as
    // the current product.
    session().ProductCode = "wq";
    engine().kbTables().InitProductTables();
    commands().IdleClockRunning = true;
    session().CurrentFileName = "smith.wq1";
    EXPECT_TRUE(form().RibbonClick("P_New", true));
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_FALSE(commands().ribbon("P_New").pressed);
    EXPECT_FALSE(commands().IsCommandEnabled("addnotes"));
    EXPECT_FALSE(commands().IdleClockRunning);
    // This box would mean that New found no questions to show, which is why the edition report is
    // made first.
    EXPECT_EQ(box("No Questions"), nullptr);
    // Edition b1 opens its new questionnaire itself.
    CloseQuestionnaireView(engine());
    // The view was closed just before, so an open questionnaire after this click can only come
    // from the second New.
    session().CompanyCode = "b1";
    EXPECT_TRUE(form().MenuClick("MnuNew"));
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
}

// Cancel has to stop the command before anything changes: the name, the unsaved mark and the
// closed view all stay as they were.
TEST_F(MenuHandlersTest, NewKeepsTheInterviewWhenTheSaveQuestionIsCancelled) {
    session().CurrentFileName = "smith.wq1";
    commands().UnsavedChanges = true;
    // The flag and the save command are set together, the same pair that the save tests use to
    // mark changed answers.
    commands().SetCommandEnabled("save", true);
    ui().queueReply(ButtonCancel);
    EXPECT_TRUE(form().MenuClick("MnuNew"));
    EXPECT_EQ(ui().shown.size(), 1u) << "the save question was asked";
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_TRUE(commands().UnsavedChanges);
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
}

// With the case system link set, edition e6 minimises the window for both commands and opens no
// questionnaire.
TEST_F(MenuHandlersTest, ACaseSystemLaunchClosesTheWindowInsteadOfANewQuestionnaire) {
    session().CompanyCode = "e6";
    form().values.CaseSystemLink = 1;
    makeCaseFolder();
    for (const char* control : {"MnuNew", "mnuImportFromService"}) {
        // Reset in each pass, or the second control would pass on the first one's result.
        form().minimised = false;
        EXPECT_TRUE(form().MenuClick(control));
        EXPECT_TRUE(form().minimised) << control;
        EXPECT_FALSE(engine().sessions().QuestionnaireOpen) << control;
    }
    // Each command adds a line to the file and keeps what is there, so two controls leave two
    // lines.
    EXPECT_EQ(caseFile("KESP.FIN"), "Minimised\r\nMinimised\r\n");
}

// Products wq and lp open the picker as a tool window; pa gets a message and no window.
TEST_F(MenuHandlersTest, TheApplicationFormCommandShowsThePickerForWillsAndPowersOfAttorney) {
    for (const char* product : {"wq", "lp"}) {
        ui().toolWindows.clear();
        session().ProductCode = product;
        EXPECT_TRUE(form().MenuClick("mnuLoadXML"));
        EXPECT_TRUE(ui().toolWindows["LoadXML"]) << product;
    }
    // Looking up an entry with [] leaves it in the map, so the map is emptied again before it is
    // checked for being empty.
    ui().toolWindows.clear();
    session().ProductCode = "pa";
    EXPECT_TRUE(form().MenuClick("mnuLoadXML"));
    EXPECT_TRUE(ui().toolWindows.empty());
    // The boxes are not cleared in this test, so a count of one also shows that wq and lp raised
    // none.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "This functionality is not available for this activity");
}

// Level 8 is the highest that is refused and 9 is let through, so the two clicks stand on either
// side of the limit.
TEST_F(MenuHandlersTest, OdbcSecurityNeedsAccessLevelNine) {
    session().AccessLevel = "8";
    EXPECT_TRUE(form().MenuClick("mnuODBC"));
    ASSERT_NE(box("ODBC Security"), nullptr);
    EXPECT_EQ(box("ODBC Security")->prompt, "You do not have permission to access these settings");
    EXPECT_EQ(box("ODBC Security")->buttons, 16);
    EXPECT_TRUE(ui().windowsShown.empty());
    session().AccessLevel = "9";
    // The edition changes along with the level, so the second click shows the result for level 9
    // in edition a2.
    session().CompanyCode = "a2";
    bool databaseLogon = false;
    ui().onWindow("Logon", [&](ModalWindow& window) {
        // The flag is copied out while the window exists; after the click there is no window left
        // to ask. The reference cast throws if another type of window was opened under this name.
        databaseLogon = dynamic_cast<LogonWindow&>(window).databaseLogon;
        window.closeBox();
    });
    EXPECT_TRUE(form().MenuClick("mnuODBC"));
    EXPECT_TRUE(databaseLogon) << "the logon window opens for the database's security";
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"Logon"});
}

// The limit is inclusive: a height of 8999 is refused and 9000 opens the dialog.
TEST_F(MenuHandlersTest, ThePdfExportNeedsAWindowOf9000Twips) {
    form().height = 8999;
    EXPECT_TRUE(form().MenuClick("mnuExport2PDF"));
    ASSERT_NE(box("Error"), nullptr);
    EXPECT_EQ(box("Error")->prompt, "The application window is too short to display the Export dialog");
    EXPECT_EQ(box("Error")->buttons, 16);
    form().height = 9000;
    // Utility mode is on only while the window is open, so it is caught inside the callback and
    // checked again, as false, after the click.
    bool utilityModeWhileOpen = false;
    ui().onWindow("Export2PDF", [&](ModalWindow& window) {
        utilityModeWhileOpen = form().values.ExportUtilityMode;
        window.closeBox();
    });
    EXPECT_TRUE(form().MenuClick("mnuExport2PDF"));
    // The list covers both clicks, so a single entry also shows that the refused one opened
    // nothing.
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"Export2PDF"});
    EXPECT_TRUE(utilityModeWhileOpen);
    EXPECT_FALSE(form().values.ExportUtilityMode);
    EXPECT_TRUE(form().timer.ended) << "closing the export window ends the program";
}

TEST_F(MenuHandlersTest, RelationshipCheckModeTwiceReturnsToItsFirstState) {
    // The mode is the one the page's keys and the outstanding-question count read.
    const OutstandingQuestions& outstanding = engine().outstandingQuestions();
    EXPECT_TRUE(form().MenuClick("MnuRCM"));
    EXPECT_TRUE(outstanding.RelationshipCheckMode);
    EXPECT_TRUE(commands().IsMenuTicked("MnuRCM"));
    // The second click has to take back the tick and the button together with the mode, or the
    // window would show a mode that is off.
    EXPECT_TRUE(form().MenuClick("MnuRCM"));
    EXPECT_FALSE(outstanding.RelationshipCheckMode);
    EXPECT_FALSE(commands().ribbon("P_RCM").pressed);
    EXPECT_FALSE(commands().IsMenuTicked("MnuRCM"));
}

TEST_F(MenuHandlersTest, SetProductPathLetsTheUserChooseTheFolders) {
    std::filesystem::create_directories(home() / "clients");
    ui().onWindow("ProductPath", [](ModalWindow& window) {
        // This cast is unchecked, so the window registered as ProductPath must really be a
        // ProductPathWindow.
        auto& paths = static_cast<ProductPathWindow&>(window);
        paths.typeDocumentPath("clients\\");
        paths.typeDatabasePath("clients\\");
        (void)paths.ok();
    });
    EXPECT_TRUE(form().MenuClick("MnuSetProductPath"));
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"ProductPath"});
    // The typed path arrives unchanged, with its closing backslash.
    EXPECT_EQ(engine().session().SourcePath, "clients\\");
}

// One click has to reach three places: the menu ticks, the product's ini file and the label
// printer's device. The ticks exclude each other, so choosing one port clears the other.
TEST_F(MenuHandlersTest, TheComPortItemsWriteTheSettingAndChooseTheSerialPort) {
    EXPECT_TRUE(form().MenuClick("mnuCom2"));
    EXPECT_TRUE(commands().IsMenuTicked("mnuCom2"));
    EXPECT_FALSE(commands().IsMenuTicked("mnuCom1"));
    EXPECT_EQ(IniFile(home() / "zzprod.ini").read("Parameters", "Com Port"), "2");
    // Serial devices count from zero and the menu from one, so port 2 is ttyS1.
    EXPECT_EQ(engine().scripts().Labels.SerialDevice, "/dev/ttyS1") << "the label printer's line";
    // If the flag stayed raised after the ticks were changed, later ribbon clicks would do
    // nothing.
    EXPECT_FALSE(commands().SuppressUiEvents);
}

// A file address, a program name, an empty text and a script address are each refused with a
// message; the empty one is not passed over in silence.
TEST_F(MenuHandlersTest, OnlyWebAddressesAreOpened) {
    for (const std::string address : {"file:///etc/passwd", "calc.exe", "", "javascript:alert(1)"}) {
        // Cleared so that the box found below belongs to this address and not to the one before.
        ui().shown.clear();
        form().commandValues.InfoAddress = address;
        EXPECT_TRUE(form().MenuClick("mnuPevrinInfo"));
        ASSERT_NE(box("Error"), nullptr) << address;
        EXPECT_NE(box("Error")->prompt.find("is not a web page"), std::string::npos);
    }
}

TEST_F(MenuHandlersTest, TheTransferStatesAreShownInTheStatusBand) {
    struct Case {
        int state;
        const char* text;
    };
    // Several states share a text, such as 1 and 4 or 9 and 12. State 0 comes straight after the
    // error, so its empty text shows that the band is cleared and does not keep the last message.
    const Case cases[] = {{1, "Connecting to the remote server"},
                          {4, "Connecting to the remote server"},
                          {5, "Downloading Update"},
                          {9, "Download complete"},
                          {12, "Download complete"},
                          {11, "An error has occurred while communicating with the remote server"},
                          {0, ""},
                          {13, ""}};
    for (const Case& c : cases) {
        form().ftpStateChanged(c.state);
        EXPECT_EQ(commands().status.InfoText, c.text) << c.state;
    }
}

// The caption names what the next click will do, so an open questionnaire reads Close and a closed
// one reads Open.
TEST_F(MenuHandlersTest, ViewingTheQuestionnaireTogglesItsCaptionAndLaysOutTheWindow) {
    EXPECT_TRUE(form().MenuClick("MnuViewQuestionnaire"));
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_EQ(commands().MenuCaption("MnuViewQuestionnaire"), "Close &Questionnaire");
    EXPECT_TRUE(form().layout.paper.shown);
    EXPECT_TRUE(form().MenuClick("MnuViewQuestionnaire"));
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
    EXPECT_EQ(commands().MenuCaption("MnuViewQuestionnaire"), "Open &Questionnaire");
}

TEST_F(MenuHandlersTest, A4ShowsNoDocumentBeforeTheClientIsIdentified) {
    session().CompanyCode = "a4";
    EXPECT_TRUE(form().MenuClick("MnuViewDocument"));
    ASSERT_NE(box("Procedure Note:"), nullptr);
    EXPECT_EQ(box("Procedure Note:")->prompt, "Document can not be viewed until client has been identified.");
    // A refused click leaves the caption alone; it turns to the Close wording only once a document
    // is open.
    EXPECT_EQ(commands().MenuCaption("MnuViewDocument"), "View Document");
    EXPECT_FALSE(engine().sessions().DocumentOpen);
    // Nothing but the edition changes before the next click, so it is edition a4 that holds the
    // document back.
    session().CompanyCode = "zz";
    EXPECT_TRUE(form().MenuClick("MnuViewDocument"));
    EXPECT_TRUE(engine().sessions().DocumentOpen);
    EXPECT_TRUE(commands().IsCommandChecked("viewd"));
    EXPECT_EQ(commands().MenuCaption("MnuViewDocument"), "Close Docu&ment");
    EXPECT_TRUE(form().layout.document.shown);
    EXPECT_TRUE(form().MenuClick("MnuViewDocument"));
    EXPECT_FALSE(engine().sessions().DocumentOpen);
    EXPECT_FALSE(form().layout.document.shown);
}

TEST_F(MenuHandlersTest, ShowActionDataOpensTheViewerWithoutWaitingInTestingModeOnly) {
    engine().sessions().ShowSnapTrace = false;  // the read trace has nothing to do with the menu
    EXPECT_TRUE(form().MenuClick("mnuShowAD"));
    // Asked with contains, because [] would create the entry whose absence is being checked.
    EXPECT_FALSE(ui().toolWindows.contains("ActiondataViewer")) << "outside testing mode";
    session().TestingMode = true;
    EXPECT_TRUE(form().MenuClick("mnuShowAD"));
    EXPECT_TRUE(ui().toolWindows["ActiondataViewer"]);
    // Modal windows are recorded in windowsShown and tool windows in a map of their own, so an
    // empty list here means that the click did not wait for the viewer.
    EXPECT_TRUE(ui().windowsShown.empty()) << "not shown modally";
}

TEST_F(MenuHandlersTest, TheCancelButtonAsksLongOperationsToStop) {
    EXPECT_TRUE(form().MenuClick("ActionCancel"));
    EXPECT_TRUE(commands().status.CancelRequested);
    // A name without a handler returns false, which is what gives the true results of the other
    // clicks their meaning.
    EXPECT_FALSE(form().MenuClick("NoSuchControl"));
}

}  // namespace
}  // namespace torvaline
