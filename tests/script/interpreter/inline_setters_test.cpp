/*
 * Runs single setter statements through the command fixture and checks the state each one leaves.
 * That state is spread over the interpreter's settings, the session, the database settings, the
 * window commands and the store, so the tests look in the place a statement is meant to change.
 * Several tests run statements one after another on the same state, and a value is often set by
 * hand first so that the change can be seen. The later tests cover session names, the debug log
 * and the messages shown when a command cannot do its work.
 */
#include "script/interpreter/inline_setters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "platform/clock.h"
#include "printing/printing.h"
#include "script/command_test_support.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

class InlineSetters : public CommandTest {
protected:
    // Returns the interpreter's own settings by reference, so values written here are seen by the
    // next statement and its changes are seen by the test.
    InlineSettings& settings() { return scripts().Settings; }
};

// The statements set flags in different objects. Two of them are then cleared by their opposite
// forms, which start with NO and NOSHOW.
TEST_F(InlineSetters, FlagWordsSetTheirFlags) {
    run("ALLOW PRIMARY KEY UPDATE");
    run("SHOW SINGLE SHORTLIST");
    run("NET LOG OFF");
    run("SENDTOCURRENT");
    run("SET MOVEFORWARD");
    EXPECT_TRUE(engine().database().records.PrimaryKeyUpdate);
    EXPECT_TRUE(settings().SingleShortlist);
    EXPECT_TRUE(settings().NetLogOff);
    EXPECT_TRUE(settings().SendToCurrent);
    EXPECT_TRUE(settings().MoveForward);
    run("NO PRIMARY KEY UPDATE");
    run("NOSHOW SINGLE SHORTLIST");
    EXPECT_FALSE(engine().database().records.PrimaryKeyUpdate);
    EXPECT_FALSE(settings().SingleShortlist);

    // Set by hand first, so that the OFF statement has something to clear.
    engine().database().settings.UpperCaseSearch = true;
    run("UPPERSEARCH OFF");
    EXPECT_FALSE(engine().database().settings.UpperCaseSearch);

    run("CONDITION SCRIPTS OFF");
    // The field records that condition scripts are off, so OFF makes it true and ON makes it
    // false.
    EXPECT_TRUE(scripts().ConditionScriptsOff);
    run("CONDITION SCRIPTS ON");
    EXPECT_FALSE(scripts().ConditionScriptsOff);
}

TEST_F(InlineSetters, TrueWordsReadTheirArgument) {
    // Lower case and the space at the end are accepted by this word.
    run("DBOPENFLAG = true ");
    EXPECT_TRUE(engine().database().settings.DbConnected);
    run("LOG TIIS = True");
    EXPECT_TRUE(settings().LogToFile);
    // LogToFile is still true from the statement before, so this also shows that a text which does
    // not match clears the flag and does not just leave it.
    run("LOG TIIS = TRUE ");  // not trimmed
    EXPECT_FALSE(settings().LogToFile);
    run("SET PASSHTML = TRUE");
    run("SET WINDOW = FALSE");
    EXPECT_TRUE(settings().PassHtml);
    EXPECT_FALSE(settings().WebWindowMode);
}

TEST_F(InlineSetters, TextAndNumberWords) {
    // Spaces are treated differently by each word, so the expected values cannot be made alike.
    // OVL drops one separating space and keeps the rest; PRODID and DISPLAY FORM trim both ends.
    run("SET OVL  plain ");
    run("SET PRODID  style2 ");
    run("DISPLAY FORM  Will Form ");
    run("SET WINDOW SIZE = 800,600");
    // Trimmed at both ends, and a space before "&" is dropped while one after it stays.
    run("SET CONTENT =  a &b & c ");
    // Spaces inside the path are removed as well, so "My Files" becomes "MyFiles".
    run("SET INI FILEPATH  C:\\My Files\\x.ini ");
    run("SET CURRENT FILENAME Smith.wq1");
    run("SET SOURCE PATH  C:\\Data\\ ");
    run("NAVIGATION ACCESS2 = 3");
    EXPECT_EQ(settings().OverlayName, " plain ");
    EXPECT_EQ(settings().PresentationStyle, "style2");
    EXPECT_EQ(settings().DisplayFormName, "Will Form");
    EXPECT_EQ(settings().WebWindowSize, "800,600");
    EXPECT_EQ(settings().WebContentText, "a&b& c");
    EXPECT_EQ(settings().IniFilePath, "C:\\MyFiles\\x.ini");
    EXPECT_EQ(engine().session().CurrentFileName, "Smith.wq1");
    EXPECT_EQ(engine().session().SourcePath, "C:\\Data\\");
    // The number in the word counts from 1 and the array from 0, so ACCESS2 fills entry 1.
    EXPECT_EQ(settings().NavigationAccess[1], "3");

    // SET gives 7 and INCREMENT adds one, which makes the 8 expected below.
    run("SET XMLCOUNT 7");
    run("INCREMENT XMLCOUNT");
    run("SET QUESTIONNAIRE TEXT COLOUR 255");
    run("PAGE NUMBER OFFSET 2");
    run("PAGE NUMBER TOTAL 9");
    EXPECT_EQ(settings().XmlCounter, 8);
    EXPECT_EQ(settings().QuestionnaireTextColour, 255);
    EXPECT_EQ(engine().printing().PageNumberOffset, 2);
    EXPECT_EQ(engine().printing().PageNumberTotal, 9);
    run("SET XMLCOUNT 99999");  // too large for the counter: left as it was
    EXPECT_EQ(settings().XmlCounter, 8);
}

// These words differ in their default and in how they are switched off. QLOCK without an argument
// turns the lock on and 0 turns it off, while DLOCK takes ON or OFF.
TEST_F(InlineSetters, CharacterPositionWords) {
    run("SET DLOCK ON ");
    EXPECT_TRUE(settings().DLockOn);
    run("SET DLOCK OFF");
    EXPECT_FALSE(settings().DLockOn);
    run("SET QLOCK");
    EXPECT_TRUE(settings().QuestionLock);
    run("SET QLOCK 0");
    EXPECT_FALSE(settings().QuestionLock);
    run("SET NEWW 1");
    EXPECT_EQ(settings().WebSessionFlag, 1);
    run("SET NEWW 0");
    EXPECT_EQ(settings().WebSessionFlag, 0);
}

TEST_F(InlineSetters, SetIdedEnablesSaveAsForCouncils) {
    // The command is enabled first to show that SET IDED 1 leaves it so. It is then disabled to
    // show that, without the council type, the statement does not enable it.
    engine().commands().SetCommandEnabled("saveas", true);
    run("SET IDED 1");
    EXPECT_EQ(settings().SaveAsRequired, 1);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("saveas"));
    engine().commands().SetCommandEnabled("saveas", false);
    run("SET IDED 1");
    EXPECT_FALSE(engine().commands().IsCommandEnabled("saveas"));

    engine().session().CompanyType = "council";
    run("SET IDED 1");
    EXPECT_TRUE(engine().commands().IsCommandEnabled("saveas"));
    run("SET IDED 0");
    EXPECT_EQ(settings().SaveAsRequired, 0);
}

// A pair "&&" becomes one line break and takes the spaces around it along. Other runs of spaces
// shrink to one, so "one  two   three" has single spaces afterwards.
TEST_F(InlineSetters, EmailBodyTurnsAmpersandPairsIntoLineBreaks) {
    run("SET EMAIL BODY Dear Sir && Your will is ready.&&Regards");
    EXPECT_EQ(settings().EmailBody, "Dear Sir\r\nYour will is ready.\r\nRegards");
    run("SET EMAIL BODY one  two   three");
    EXPECT_EQ(settings().EmailBody, "one two three");
    run("SET EMAIL SUBJECT Your will");
    EXPECT_EQ(settings().EmailSubject, "Your will");
}

TEST_F(InlineSetters, SaveWords) {
    run("SAVE ALLOWED = TRUE");
    EXPECT_TRUE(settings().SaveAllowed);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
    // Text other than TRUE counts as false, and the save command follows the flag.
    run("SAVE ALLOWED = no");
    EXPECT_FALSE(settings().SaveAllowed);
    EXPECT_FALSE(engine().commands().IsCommandEnabled("save"));

    run("SAVE REQUIRED");
    EXPECT_TRUE(engine().commands().UnsavedChanges);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
    run("SAVE NOTREQUIRED");
    EXPECT_FALSE(engine().commands().IsCommandEnabled("save"));

    // Cleared by hand because SAVE REQUIRED above had raised it; otherwise the last check could
    // not tell whether the statement set it again. With this company code and status string it
    // must stay clear.
    engine().commands().UnsavedChanges = false;
    engine().session().CompanyCode = "a2";
    engine().session().StatusString = "aCb";
    run("SAVE REQUIRED");
    EXPECT_FALSE(engine().commands().UnsavedChanges);
}

// The postcode is looked up as a number, so 250 needs no leading zero. The neighbours 2599 and
// 2600 fall on two sides of a limit, NSW and ACT. Numbers outside the ranges, and text that is no
// number, give an empty state.
TEST_F(InlineSetters, AustralianStateFromPostcode) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2600", "ACT"}, {"2599", "NSW"}, {"2899", ""},    {"6798", ""},    {"3000", "VIC"},
        {"0800", "NT"},  {"250", "ACT"},  {"9999", "QLD"}, {"7800", "TAS"}, {"?........?", ""},
        {"", ""},        {"ABC", ""},     {"99999", ""},
    };
    for (const auto& [postcode, state] : cases) {
        // An old value is put in first, so an empty result proves that the statement cleared the
        // state and did not skip the write.
        store("-AUSTATE", "old");
        run(std::string("SET AUS_STATE ") + postcode);
        EXPECT_EQ(sessionValue("-AUSTATE"), state) << postcode;
    }
    // Even unusable postcodes are handled without a message.
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(InlineSetters, MarkAsDoneDatesTheKey) {
    // The date written comes from the clock, so the clock must be set before the statement runs.
    clock().set({2025, 7, 4, 10, 0});
    // Entries are separated by "|" and begin with their key. For CD the letter after the key
    // changes from P to D and the ten dots give way to the date, day first; the other entry stays
    // as it was.
    store("-STATUS", ">*ABP    ..........|CDP    ..........");
    run("MARKASDONE CD ");
    EXPECT_EQ(sessionValue("-STATUS"), "ABP    ..........|CDD    04/07/2025");
    // A key that is not in the list changes nothing and adds no entry.
    store("-STATUS", "ABP    ..........");
    run("MARKASDONE XY");
    EXPECT_EQ(sessionValue("-STATUS"), "ABP    ..........");
}

TEST_F(InlineSetters, SetEnabledAndPanelMessage) {
    engine().commands().SetCommandEnabled("saveas", false);
    run("SET ENABLED saveas,1");
    EXPECT_TRUE(engine().commands().IsCommandEnabled("saveas"));
    run("SET ENABLED saveas,0");
    EXPECT_FALSE(engine().commands().IsCommandEnabled("saveas"));

    run("SET PANELMESSAGE Working");
    EXPECT_EQ(engine().session().PendingAction, "Working");
    // The word NULL empties the message instead of being shown as text.
    run("SET PANELMESSAGE NULL");
    EXPECT_EQ(engine().session().PendingAction, "");
}

// Each group sets a value that the statement must change, because a field that starts out empty or
// false would pass without any work being done.
TEST_F(InlineSetters, SmallCommands) {
    settings().ExceptionText = "x";
    run("CLEAR EXCEPTION");
    EXPECT_EQ(settings().ExceptionText, "");

    settings().SpoolFileName = "job.ps";
    run("SPOOL PRINTJOB");
    EXPECT_TRUE(settings().SpoolPrintJob);
    EXPECT_EQ(settings().SpoolFileName, "");

    settings().ProgressShown = true;
    run("SET TORVPDF OFF");
    EXPECT_FALSE(settings().ProgressShown);

    store("DO_MENTION", ">*x");
    run("MIRROR PART ONE");
    EXPECT_EQ(stored("DO_MENTION"), "");

    engine().session().ExplorerPath = "D:\\Out\\";
    run("SET TARGET_DBPATH");
    EXPECT_EQ(engine().session().DatabasePath, "D:\\Out\\");

    run("SHOW CANCEL BUTTON");
    EXPECT_TRUE(engine().commands().status.ActionCancelVisible);

    // The argument is in seconds: 2 moves the clock by exactly 2000 milliseconds. The exact
    // comparison relies on the fixture's clock.
    const auto before = clock().monotonicMillis();
    run("SLEEP 2");
    EXPECT_EQ(clock().monotonicMillis() - before, 2000);
}

TEST_F(InlineSetters, DefineVarRegistersASessionName) {
    run("DEFINE VAR -NEWNAME");
    // Held by reference, so the second look below sees the table after the repeated definition.
    const auto& table = engine().store().sessionValues().SessionTable();
    EXPECT_EQ(table[SessionValues::FirstNamedRow].name, "-NEWNAME");
    // A name that already has a row must not take another, so the next row stays empty.
    run("DEFINE VAR -NEWNAME");
    EXPECT_EQ(table[SessionValues::FirstNamedRow + 1].name, "");

    // With this company code the name goes into the directory buffer instead, padded to eight
    // characters between bars. "|-PACKED |" has ten characters, which is why ten are compared.
    engine().session().CompanyCode = "a3";
    run("DEFINE VAR -PACKED");
    EXPECT_EQ(engine().store().sessionValues().DirectoryBuffer().substr(0, 10), "|-PACKED |");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0);
}

// A definition or a write the full table cannot take fails the script that made it.
TEST_F(InlineSetters, AFullSessionTableFailsTheDefiningOrWritingScript) {
    // Fills every named row. The test stops if one cannot be filled, since the checks below mean
    // nothing unless the table is full.
    for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
        ASSERT_TRUE(engine().store().sessionValues().DefineStoreName("-N" + std::to_string(row)));
    // This local name hides the fixture's scripts() for the rest of the test.
    ScriptInterpreter& scripts = engine().scripts();
    run("DEFINE VAR -ONEMORE");
    EXPECT_EQ(scripts.ScriptFailedFlag, 1);
    // Clears the failure, so the next check sees the effect of its own statement alone.
    scripts.ReportSuccess();
    // Relies on 100 lying between the first and last named row, so that the loop has already
    // defined this name.
    run("DEFINE VAR -N100");
    EXPECT_EQ(scripts.ScriptFailedFlag, 0) << "a name that has its row is no failure";
    // A plain write to a name without a row fails in the same way, even outside a statement.
    store("-ONEMORE", ">*x");
    EXPECT_EQ(scripts.ScriptFailedFlag, 1);
}

TEST_F(InlineSetters, DebugAppendsToTheDebugLog) {
    engine().database().action.SnapshotRecordCounter = 12;
    store("TMPSTXXX", ">*checkpoint");
    run("DEBUG");
    run("DEBUG");
    // Opened as binary so that the line ends are read as written. Two runs must give two lines,
    // each with the counter, two spaces and the text without its prefix.
    std::ifstream log(home() / "Debug.Log", std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "12  checkpoint\r\n12  checkpoint\r\n");
}

// Where no address finder is set up, the statement ends in one message.
TEST_F(InlineSetters, GetAddressWithoutAnAddressFinder) {
    run("GET ADDRESS");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_EQ(ui().shown[0].prompt, "Address function NOT set up for this company");
    EXPECT_EQ(ui().shown[0].buttons, 48);
}

TEST_F(InlineSetters, XeroxTrayIgnoresUnknownTrays) {
    // Tray names are matched with their case: the small letters are ignored without a message,
    // while the capitals show one.
    run("XEROX TRAY letterhead");
    EXPECT_TRUE(ui().shown.empty());
    run("XEROX TRAY LETTERHEAD");
    EXPECT_EQ(ui().shown.size(), 1u);
}

}  // namespace
}  // namespace torvaline::testing
