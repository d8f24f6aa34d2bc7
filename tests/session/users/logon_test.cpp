// The logon on the sample practice's database: the sample's own user scripts, run under an
// edition that logs its users on, over a users' table of two users.
#include "session/users/logon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/dates.h"
#include "platform/clock.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/password_windows.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "support/kb_fixture.h"
#include "support/mapped_fields.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string here and no error.
std::string sampleScripts() {
    std::ifstream in(std::string(TORVALINE_KB_SOURCE_DIR) + "/zz/data/zzDATA.wqB/zzAction.scr", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the logon tests a real database made by the sample's scripts, a fixed clock, and helpers
// that work the windows as a user would. A test calls useEdition first, since the company code,
// the script file and the Users table have to be in place before a window looks for them.
class UserLogonTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // Password ages are counted back from this day, so the clock must agree with the date in
        // dayBefore.
        clock().set({2027, 3, 1, 9, 0, 0, 0});
    }
    // The session of `code` over the sample's scripts, the users' table made by TESTDB with
    // two users: JSMITH (password changed `age` days before 1 March 2027, status `status`,
    // logged on at `terminal`) and ABROWN, due a password change.
    void useEdition(const std::string& code, int age = 10, const std::string& status = "A",
                    const std::string& terminal = "") {
        // The code is set before the script file is built and TESTDB is run, because both the data
        // file and the script in it are named after the edition.
        engine().session().CompanyCode = code;
        testing::BuildKbDataFile(home() / "data", code + "DATA.wqB", {{code + "Action.scr", sampleScripts()}});
        engine().scripts().RunScript("TESTDB", "NO MESSAGE");
        DatabaseAccess& db = engine().database();
        db.DB_Connect();
        // A failed ASSERT in a helper leaves the helper but not the test that called it, so a test
        // goes on without its users after a failure here.
        ASSERT_TRUE(db.connection) << "the sample database";
        DbResult ignored;
        // run returns an error or nothing, so an empty result means success. Clearing the table
        // leaves just the two users added below.
        ASSERT_FALSE(db.connection->run("DELETE FROM Users", {}, ignored).has_value());
        addUser("JSMITH", "river7x", status, dayBefore(age), terminal);
        addUser("ABROWN", "stone4y", "P", dayBefore(1), "");
        // This is the terminal the test logs on from: a user recorded at "DESK2" is logged on
        // elsewhere, one at "DESK1" is not.
        windowValues().TerminalId = "DESK1";
    }
    // Uses the one date for both the last logon and the last password change, so a case's age
    // applies to both.
    void addUser(const std::string& id, const std::string& password, const std::string& status,
                 const std::string& changed, const std::string& terminal) {
        DbResult ignored;
        const std::optional<DbError> error = engine().database().connection->run(
            "INSERT INTO Users (UserId, Password, Status, LastLogon, PasswordChanged, Terminal) VALUES (?, ?, ?, ?, ?, "
            "?)",
            {DbValue::Text(id), DbValue::Text(password), DbValue::Text(status), DbValue::Text(changed),
             DbValue::Text(changed), DbValue::Text(terminal)},
            ignored);
        ASSERT_FALSE(error.has_value()) << error->text;
    }
    // The date `days` before 1 March 2027 as "dd/mm/yyyy".
    std::string dayBefore(int days) {
        // Turns the base date into a day count from 1 January 1800, subtracts the days and
        // converts back, which leaves month lengths to the date code. With 10 days this gives
        // "19/02/2027".
        std::optional<float> base = engine().dates().DaysBetween("01/03/2027", "01/01/1800");
        return engine().dates().DayCountToDate(std::to_string(static_cast<int>(*base) - days), "01/01/1800");
    }
    // The user record the logon script found, as the store's LOG_ names read it.
    void userRecord(const std::string& status, const std::string& date, const std::string& terminal) {
        // Stands in for the logon script's query, for tests that call the validation without a
        // window. As in the table, one date serves both date fields.
        testing::MapRecordFields(engine(),
                                 {{"LOG_STT", status}, {"LOG_DLL", date}, {"LOG_DPC", date}, {"LOG_USE", terminal}});
    }
    LogonBoxes& windowValues() { return engine().sessions().Logon; }
    // Types into the window as a user would and presses OK.
    void logOn(LogonWindow& window, const std::string& user, const std::string& password) {
        window.setUserText(user);
        window.setPasswordText(password);
        window.ok();
    }
    // Returns the first message with this title, or null if none was shown. With several of the
    // same title the later ones are not seen, so tests that loop over cases need an empty message
    // list for each case.
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }
};

TEST_F(UserLogonTest, TheRightPasswordLogsOnAndTheThirdFailedAttemptEnds) {
    useEdition("b2");
    {
        LogonWindow window(engine(), 0);
        logOn(window, "JSMITH", "river7x");
        EXPECT_TRUE(window.closed);
        EXPECT_EQ(engine().session().PendingAction, "OK");
        EXPECT_EQ(engine().session().UserId, "JSMITH");
        EXPECT_TRUE(windowValues().LogonPassword.empty()) << "the box is emptied when the window closes";
    }
    // A second window for the same user: two wrong passwords leave it open and the engine running,
    // and the third asks the engine to end.
    LogonWindow window(engine(), 0);
    logOn(window, "JSMITH", "wrong1a");
    logOn(window, "JSMITH", "wrong2a");
    EXPECT_FALSE(window.closed);
    EXPECT_FALSE(engine().endRequested());
    logOn(window, "JSMITH", "wrong3a");
    ASSERT_NE(box("Login Error"), nullptr);
    EXPECT_THAT(box("Login Error")->prompt, HasSubstr("atttempted to login 3 times"));
    EXPECT_TRUE(engine().endRequested());
    // Each failed password contains "wrong", so this one search shows that no message repeats what
    // was typed.
    for (const MessageBoxRequest& shown : ui().shown) EXPECT_THAT(shown.prompt, ::testing::Not(HasSubstr("wrong")));
}

TEST_F(UserLogonTest, UserRecordRulesByAgeStatusAndTerminal) {
    struct Case {
        const char* edition;
        int age;
        const char* status;
        const char* terminal;
        const char* answer;   // "" when refused
        const char* message;  // part of the refusal
    };
    // The rows sit around the limits. For a2 a password of 29 days passes and one of 30 must be
    // changed; for b3 92 days asks for a change and 95 suspends. Status P forces a change even
    // after one day, and S and R refuse whatever the age. A user is refused for another terminal
    // but not for his own.
    const Case cases[] = {
        {"a2", 30, "A", "", "Change Password", ""},
        {"b3", 92, "A", "", "Change Password", ""},
        {"b3", 95, "A", "", "", "suspended"},
        {"a2", 29, "A", "", "OK", ""},
        {"b2", 10, "A", "DESK2", "", "already logged on to terminal DESK2"},
        {"b2", 10, "A", "DESK1", "OK", ""},
        {"b2", 1, "P", "", "Change Password", ""},
        {"b2", 120, "S", "", "", "suspended"},
        {"b2", 1, "R", "", "", "currently revoked"},
        {"a1", 200, "A", "", "", "removed from the system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.age) + " " + c.status);
        // Starts each case afresh. Without it box() would return the refusal of an earlier case,
        // and the check on the message would fail.
        SetUp();
        useEdition(c.edition, c.age, c.status, c.terminal);
        // The validation is called directly, so the user id and the record that the window and its
        // script would supply are set by hand.
        engine().session().UserId = "JSMITH";
        userRecord(c.status, dayBefore(c.age), c.terminal);
        EXPECT_EQ(Logon_Validation(engine()), c.answer);
        if (*c.message != '\0') {
            ASSERT_NE(box("Logon Failure"), nullptr);
            EXPECT_THAT(box("Logon Failure")->prompt, HasSubstr(c.message));
            EXPECT_TRUE(engine().endRequested());
        }
        DbResult left;
        ASSERT_FALSE(engine()
                         .database()
                         .connection->run("SELECT Status FROM Users WHERE UserId = 'JSMITH'", {}, left)
                         .has_value());
        if (std::string(c.message).find("removed") != std::string::npos) {
            EXPECT_TRUE(left.rows.empty()) << "USRDEL removed the user";
        } else if (std::string(c.message) == "suspended" && c.age >= 90) {
            // In the b3 case the row was added with status "A", so "S" shows that the refusal was
            // written to the database. The b2 row with 120 days had "S" from the start.
            EXPECT_EQ(left.rows.at(0)[0].asText(), "S") << "USRSPN";
        }
    }
}

TEST_F(UserLogonTest, TheA2MaskTakesAnFAndSevenDigits) {
    useEdition("a2");
    LogonWindow window(engine(), 0);
    window.userKey('x');
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(window.user.text, "");
    // The beep count runs on through the test: it is still 1 after these eight keys, so none of
    // them was refused.
    for (const char c : std::string("f1234567")) window.userKey(c);
    EXPECT_EQ(window.user.text, "f1234567");
    window.userKey('8');
    EXPECT_EQ(ui().beeps, 2) << "beyond the mask";
    // The number 8 is the Backspace character, unlike the digit '8' typed above. The text keeps
    // its length of eight, and the next key fills the blank.
    window.userKey(8);
    EXPECT_EQ(window.user.text, "f123456 ") << "Backspace leaves a blank in place";
    window.userKey('9');
    EXPECT_EQ(window.user.text, "f1234569");
}

TEST_F(UserLogonTest, PasswordKeysAndButtonsByEdition) {
    useEdition("a2");
    LogonWindow window(engine(), 0);
    window.setUserText("f1234567");
    for (const char c : std::string("aab1")) window.passwordKey(c);
    // The two earlier "a"s are parted from this one by "b1", so for a2 the box counts a character
    // wherever it stands and not just in a row.
    window.passwordKey('a');
    EXPECT_EQ(window.password.text, "aab1") << "a third identical character is refused";
    // At this point four characters are in the box; the "2" and "3" below bring it to six, which
    // enables OK.
    EXPECT_FALSE(window.okEnabled) << "six characters are needed";
    window.passwordKey('2');
    window.passwordKey('3');
    EXPECT_TRUE(window.okEnabled);
    EXPECT_EQ(windowValues().LogonPassword, "aab123") << "LOG_PWD reads the box while the window is open";
}

TEST_F(UserLogonTest, AKnowledgeBaseWithoutTheLogonScriptRefuses) {
    engine().session().CompanyCode = "c2";
    // The file is built here and not by useEdition, which would bring in the sample's logon
    // script. It holds a lone ODBC script, so the window finds nothing to check the user with.
    testing::BuildKbDataFile(home() / "data", "c2DATA.wqB",
                             {{"c2Action.scr", "SCRIPT ODBC\r\n    SET ENVIRONMENT JET\r\n"}});
    LogonWindow window(engine(), 0);
    logOn(window, "ANYONE", "anything");
    EXPECT_FALSE(window.closed);
    EXPECT_NE(box("Logon Error"), nullptr);
}

TEST_F(UserLogonTest, TheDatabaseLogonWritesTheAccountOwnerReadableOnly) {
    useEdition("a2");
    // This must be set before the window is constructed: it turns the logon into the one for the
    // database account, as the caption shows.
    engine().session().PendingAction = "ODBC Security";
    LogonWindow window(engine(), 0);
    EXPECT_EQ(window.caption, "Oracle Security");
    logOn(window, "dbuser", "secret12");
    EXPECT_NE(box("Password Error"), nullptr) << "a special character is needed";
    // The capital "S" is the one difference from the refused "secret12", so a capital letter meets
    // the demand for a special character.
    logOn(window, "dbuser", "Secret12");
    EXPECT_TRUE(window.closed);
    const std::filesystem::path file = engine().paths().toHost(engine().session().SourcePath + "Oracle Connection.INI");
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file holds a password, so no permission bit for the group or for others may be set.
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_NE(IniFile(file).read("ODBC Security", "Password"), "Secret12") << "kept in its codec form";
}

TEST_F(UserLogonTest, TheDatabaseTestDecidesTheLogonByEdition) {
    for (const char* code : {"b2", "a2", "zz"}) {
        // Reset on each pass, or the true left by the edition before would hide a call that failed
        // to set it. The value planted in the user table likewise shows that the call empties the
        // table.
        engine().sessions().LogonRequired = false;
        engine().session().CompanyCode = code;
        engine().sessions().UserTable[0][0] = "kept";
        TestDatabaseAtStart(engine());
        EXPECT_EQ(engine().sessions().LogonRequired, std::string(code) != "zz") << code;
        EXPECT_TRUE(engine().sessions().UserTable[0][0].empty());
    }
}

// ---------------------------------------------------------------------------------------
// The change of password and the administrator's password.

class PasswordChangeTest : public UserLogonTest {
protected:
    // Types the three passwords and presses OK.
    void change(ChangePasswordWindow& window, const std::string& current, const std::string& wanted,
                const std::string& confirmation) {
        // The boxes go by number: 0 is the current password, 1 the new one and 2 its confirmation.
        window.setPasswordText(0, current);
        window.setPasswordText(1, wanted);
        window.setPasswordText(2, confirmation);
        window.ok();
    }
    // Gives an empty string when nothing was shown, so a test fails on its text check and does not
    // read the last element of an empty list.
    std::string lastPrompt() { return ui().shown.empty() ? std::string{} : ui().shown.back().prompt; }
};

TEST_F(PasswordChangeTest, RefusalsByEdition) {
    struct Case {
        const char* edition;
        const char* wanted;
        const char* confirmation;
        const char* reason;
    };
    // The second row is too short as well as mismatched, and the mismatch is what must be
    // reported. "river7x" is the current password, and "river9z" is put into the table as the
    // previous one before each case.
    const Case cases[] = {
        {"b2", "abc12", "abc12", "at least 6 characters"},
        {"b2", "abc12", "abc123", "do not match"},
        {"b2", "river7x", "river7x", "are the same"},
        {"a2", "abc123", "abc123", "at least one special character"},
        {"b3", "ABC123", "ABC123", "mix of alpha and numeric"},
        {"b2", "river9z", "river9z", "used recently"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.wanted);
        SetUp();
        useEdition(c.edition);
        engine().session().UserId = "JSMITH";
        DbResult ignored;
        ASSERT_FALSE(engine()
                         .database()
                         .connection
                         ->run("UPDATE Users SET PreviousPassword = ? WHERE UserId = ?",
                               {DbValue::Text("river9z"), DbValue::Text("JSMITH")}, ignored)
                         .has_value());
        ChangePasswordWindow window(engine());
        change(window, "river7x", c.wanted, c.confirmation);
        EXPECT_FALSE(window.closed);
        ASSERT_NE(box("Password Error"), nullptr);
        EXPECT_THAT(box("Password Error")->prompt, HasSubstr(c.reason));
        EXPECT_THAT(box("Password Error")->prompt, ::testing::Not(HasSubstr(c.wanted)));
        // After a refusal the user has to retype just the new password, since the current one is
        // kept.
        EXPECT_EQ(window.password.text, "river7x") << "the current password stays";
        EXPECT_TRUE(window.newPassword.text.empty());
    }
}

TEST_F(PasswordChangeTest, AGoodPasswordIsStoredByTheScripts) {
    useEdition("b2");
    engine().session().UserId = "JSMITH";
    {
        // The window lives in its own block, so it is gone before the shared boxes are checked for
        // leftovers.
        ChangePasswordWindow window(engine());
        change(window, "river7x", "lake3mn", "lake3mn");
        EXPECT_TRUE(window.closed);
        EXPECT_EQ(engine().session().PendingAction, "OK");
    }
    EXPECT_TRUE(windowValues().ChangeNewPassword.empty());
    DbResult rows;
    ASSERT_FALSE(
        engine()
            .database()
            .connection
            ->run("SELECT Password, PreviousPassword, PasswordChanged FROM Users WHERE UserId = 'JSMITH'", {}, rows)
            .has_value());
    // Stops the test if the row is missing, because the checks below index into it.
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].asText(), "lake3mn");
    EXPECT_EQ(rows.rows[0][1].asText(), "river7x");
    // The date comes from the fixed clock. The row began ten days older, so it was renewed
    // together with the password.
    EXPECT_EQ(rows.rows[0][2].asText(), "01/03/2027");
    for (const MessageBoxRequest& shown : ui().shown) EXPECT_THAT(shown.prompt, ::testing::Not(HasSubstr("lake3mn")));
    LogonWindow window(engine(), 0);
    logOn(window, "JSMITH", "lake3mn");
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(engine().session().PendingAction, "OK") << "the change also renews the password's age";
}

TEST_F(PasswordChangeTest, TheNewPasswordKeysRefuseRepeatsAndBlacklistedBeginnings) {
    useEdition("b2");
    for (const char* start : {"jan", "123"}) {
        ChangePasswordWindow window(engine());
        // Four characters starting with a listed beginning are still accepted; the fifth key
        // triggers the check, which empties the box and shows the message.
        for (const char c : std::string(start) + "4") window.passwordKey(1, c);
        EXPECT_EQ(window.newPassword.text.size(), 4u);
        window.passwordKey(1, '5');
        EXPECT_TRUE(window.newPassword.text.empty()) << start;
        EXPECT_THAT(lastPrompt(), HasSubstr("unacceptable"));
    }
    ChangePasswordWindow window(engine());
    // "Jan" passes where "jan" was refused, so the beginnings are compared with regard to case.
    for (const char c : std::string("Jan45")) window.passwordKey(1, c);
    EXPECT_EQ(window.newPassword.text, "Jan45");
    for (const char c : std::string("aaaa")) window.passwordKey(1, c);
    // The text now holds three "a"s, counting the one in "Jan", so here a run of the same
    // character is what counts, unlike the a2 logon box.
    EXPECT_EQ(window.newPassword.text, "Jan45aa") << "an 'a' held three times is refused";
}

TEST_F(PasswordChangeTest, ThePasswordWindowUnlocksOnlyOnTheConfiguredPassword) {
    {
        PasswordWindow window(engine());
        window.setText("");
        window.button();
        EXPECT_EQ(engine().session().PendingAction, "Cancel") << "no password is built in";
    }
    engine().session().CompanyCode = "e4";
    // The cell name carries a trailing blank to fill its eight characters.
    engine().store().Write("ANSYPWD ", ">*Harbour-Light-2027");
    PasswordWindow window(engine());
    // The beginning of the password is not enough: the button still cancels until the whole text
    // matches. The next text has its case reversed and is accepted, so case does not matter.
    window.setText("harbour-light");
    EXPECT_EQ(window.buttonCaption, "&Cancel");
    window.setText("hARBOUR-lIGHT-2027");
    EXPECT_EQ(window.buttonCaption, "&OK") << "a password longer than eight characters can be typed";
    // Once the text matches, the box is locked, so it cannot be changed before the button is
    // pressed.
    EXPECT_FALSE(window.boxEnabled);
    window.button();
    EXPECT_EQ(engine().session().PendingAction, "");
}

}  // namespace
}  // namespace torvaline
