/*
 * Checks how a document's status string is created, changed and shown in the status menu, using
 * five keys defined in a product file. The string holds 24 key positions followed by the file
 * count; an upper-case letter is a key that has been reached, a lower-case one is not. Tests write
 * the string straight into the session, call ChangeStatus or RefreshStatusMenu, and read back the
 * string, the recorded history and the menu. ChangeStatus counts keys from 0, while
 * CanChangeStatus, the key getters and the menu items count from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/system_options.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

// Five keys of the will: a progressive first key, a second that needs the first and level
// 5, a "P" key, a toggle with a stage name, and a key never chosen from the menu.
constexpr const char* statusKeys =
    "[Status Key]\n"
    "Letter0wq=A\nDesc0wq=&Drafted\n"
    "Letter1wq=B\nDesc1wq=&Booked\nMask1wq=A\nALevel1wq=5\n"
    "Letter2wq=C\nDesc2wq=&Checked\nAType2wq=P\nPTDesc2wq=Checked\n"
    "Letter3wq=D\nDesc3wq=&Done\nAType3wq=T\nPTDesc3wq=Done\n"
    "Letter4wq=E\nDesc4wq=&Ended && Filed\nALevel4wq=0\n";

class DocumentStatusTest : public testing::ProductIniTest {
protected:
    void SetUp() override {
        ProductIniTest::SetUp();
        // The tests' key suffix "wq" has to match the session's ProductCode below, or the keys
        // would not belong to the current product.
        useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", ""}}, statusKeys);
        session().ProductCode = "wq";
        session().SourcePath = "C:\\files\\";
        session().CurrentFileName = "SMITH.wq1";
        engine().systemOptions().StatusFacility = true;
    }
    Session& session() { return engine().session(); }
    DocumentStatus& status() { return engine().status(); }
    // Returns a reference into the session, so assigning to text() sets the status the next call
    // works on.
    std::string& text() { return session().StatusString; }
    const std::string& history() { return engine().sessions().LogonStatusText; }
};

// Five key letters and 19 blanks fill the 24 key positions, which puts the file count at position
// 25.
const std::string blanks19(19, ' ');

TEST_F(DocumentStatusTest, InitialStatusHasTheFirstKeyReachedAndTheFileCount) {
    EXPECT_EQ(status().MakeInitialStatus(), "Abcde" + blanks19 + "1");
    EXPECT_EQ(status().IniReads, 1);
    status().LoadStatusKeys();
    EXPECT_EQ(status().IniReads, 1) << "a second load for the same product reads nothing";
    EXPECT_EQ(status().MakeInitialStatus().size(), 25u);

    // A second file with the same name and the extension wq2 counts as a partner of SMITH.wq1, so
    // the count goes from 1 to 2.
    writeFile("files/SMITH.wq2", "partner");
    EXPECT_EQ(status().MakeInitialStatus(), "Abcde" + blanks19 + "2");
    // In edition a1 a new document starts with no key reached, so even the first letter is lower
    // case.
    session().CompanyCode = "a1";
    EXPECT_EQ(Left(status().MakeInitialStatus(), 5), "abcde");
    // The getters count from 1: key 4 is the one written as Letter3wq in the product file.
    EXPECT_EQ(status().GetStatusKeyLetter(4), "D");
    EXPECT_EQ(status().GetStatusKeyStage(4), "Done");
    EXPECT_EQ(status().GetStatusKeyType(25), "") << "outside 1 to 24";
}

TEST_F(DocumentStatusTest, AProgressiveKeyLowersOnlyLaterPKeys) {
    text() = "ABCDe" + blanks19 + "1";
    // Key 0 is chosen again on "ABCDe". Only C, the "P" key, is lowered; B and the toggle D keep
    // their state.
    status().ChangeStatus(0);
    EXPECT_EQ(text(), "ABcDe" + blanks19 + "1") << "key 2 is progressive and stays; the P key 3 is lowered";
    EXPECT_EQ(engine().scripts().ScriptName, "TRHIST");
    EXPECT_EQ(history(), "Drafted");
    EXPECT_EQ(engine().sessions().LogonStatusCode, "A");
    text() = "Abcde" + blanks19 + "1";
    // Choosing B is allowed because its mask asks for A, which is reached; the first key stays
    // set.
    status().ChangeStatus(1);
    EXPECT_EQ(Left(text(), 5), "ABcde");
}

// A first choice raises the letter and records "-Set", a second lowers it and records "-Cleared".
// The recorded code carries the new case, so clearing gives "d".
TEST_F(DocumentStatusTest, AToggleChosenTwiceGivesTheStringBack) {
    text() = "Abcde" + blanks19 + "1";
    status().ChangeStatus(3);
    EXPECT_EQ(Left(text(), 5), "AbcDe");
    EXPECT_EQ(history(), "Done-Set");
    status().ChangeStatus(3);
    EXPECT_EQ(text(), "Abcde" + blanks19 + "1");
    EXPECT_EQ(history(), "Done-Cleared");
    EXPECT_EQ(engine().sessions().LogonStatusCode, "d");
}

TEST_F(DocumentStatusTest, ARefusedKeyChangesNothingAndRecordsNothing) {
    struct Case {
        const char* why;
        const char* status;
        int key;
        const char* level;
    };
    // Each case breaks one rule. In the last, "Ab" has two letters while key 3 needs a fourth, so
    // the refusal must come before that position is read.
    const Case cases[] = {
        {"its mask names a key not reached", "abcde", 1, "9"},
        {"the user's level is below its ALevel", "Abcde", 1, "3"},
        {"ALevel 0 is never chosen", "Abcde", 4, "9"},
        {"a level-2 user takes only level-2 keys", "Abcde", 1, "2"},
        {"a status shorter than its keys", "Ab", 3, "9"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a name found afterwards can only come from a script run by
        // this refused change.
        engine().scripts().ScriptName.clear();
        session().AccessLevel = c.level;
        text() = c.status;
        const std::string before = text();
        // The table counts from 0 and CanChangeStatus from 1, hence the added 1.
        EXPECT_FALSE(status().CanChangeStatus(c.key + 1)) << c.why;
        status().ChangeStatus(c.key);
        EXPECT_EQ(text(), before) << c.why;
        EXPECT_EQ(engine().scripts().ScriptName, "") << c.why;
    }
}

TEST_F(DocumentStatusTest, A6RefusesToRewindPastCheckedAndMake) {
    session().CompanyCode = "a6";
    text() = "ABN" + std::string(21, ' ') + "1";
    status().ChangeStatus(1);
    // Calling back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Invalid Status Change");
    EXPECT_EQ(ui().shown.back().prompt, "Unable to rewind status once the status Checked + Make has been set");
    EXPECT_EQ(text(), "ABN" + std::string(21, ' ') + "1");
}

TEST_F(DocumentStatusTest, TheMenuShowsTheStatusAndOffersTheAllowedKeys) {
    text() = "Abcde" + blanks19 + "1";
    status().RefreshStatusMenu();
    // The reference is kept through the refreshes below, so each check reads the menu's current
    // state.
    const StatusMenu& menu = status().Menu;
    EXPECT_TRUE(menu.shown);
    EXPECT_TRUE(menu.enabled);
    EXPECT_EQ(menu.caption, "&Status: Drafted") << "the description of the furthest key reached";
    EXPECT_EQ(menu.items[1].caption, "&Drafted");
    EXPECT_EQ(menu.items[5].caption, "&Ended && Filed") << "QMenu shows one \"&\"";
    EXPECT_TRUE(menu.items[1].enabled);
    EXPECT_TRUE(menu.items[2].enabled) << "key 1 is reached, so key 2's mask is met";
    EXPECT_FALSE(menu.items[5].enabled) << "ALevel 0";
    EXPECT_TRUE(menu.items[4].checkable);
    EXPECT_FALSE(menu.items[4].checked);

    // Only D is reached. It is the furthest key and gives the caption, but B is not offered
    // because its mask needs A.
    text() = "abcDe" + blanks19 + "1";
    status().RefreshStatusMenu();
    EXPECT_FALSE(menu.items[2].enabled) << "the mask's A is not reached";
    EXPECT_TRUE(menu.items[4].checked);
    // substr(1) drops the item's leading "&", since the caption already has its own before
    // "Status".
    EXPECT_EQ(menu.caption, "&Status: " + menu.items[4].caption.substr(1));

    // ALevel 0 keeps a key from being chosen, yet a string that already has it reached is still
    // described by it.
    text() = "abcdE" + blanks19 + "1";
    status().RefreshStatusMenu();
    EXPECT_EQ(menu.caption, "&Status: Ended && Filed") << "a written \"&\" stays one in the menu";

    text() = "abcde" + blanks19 + "1";
    status().RefreshStatusMenu();
    EXPECT_EQ(menu.caption, "&Status: None");

    text().clear();
    status().RefreshStatusMenu();
    EXPECT_EQ(menu.caption, "&Status: None");

    engine().systemOptions().StatusFacility = false;
    status().RefreshStatusMenu();
    EXPECT_FALSE(menu.shown);
}

TEST_F(DocumentStatusTest, EditionsThatNeedAFileReferenceShowNoCurrentStatus) {
    for (const char* edition : {"d2", "b1", "a1", "a2"}) {
        // Products are loaded again for each edition, and the status is set afterwards, so each
        // round starts with a filled string.
        useProducts(edition, {{"wq Create/Modify Will", "Questionnaire", ""}}, statusKeys);
        text() = "Abcde" + blanks19 + "1";
        status().RefreshStatusMenu();
        EXPECT_EQ(status().Menu.caption, "&Status: No Current Status") << edition;
        EXPECT_FALSE(status().Menu.enabled) << edition;
        // d2, b1 and a1 also empty the session's status string; a2 keeps it and only shows the
        // menu as having none.
        EXPECT_EQ(text().empty(), std::string(edition) != "a2") << edition;
    }
}

TEST_F(DocumentStatusTest, TheMenuIsLeftAloneWhileTheExplorerIsShown) {
    engine().explorer().Shown = true;
    text() = "Abcde" + blanks19 + "1";
    status().RefreshStatusMenu();
    // The string alone would give "Drafted"; the caption stays as it was because the refresh
    // leaves the menu untouched.
    EXPECT_EQ(status().Menu.caption, "&Status: None");
}

}  // namespace
}  // namespace torvaline
