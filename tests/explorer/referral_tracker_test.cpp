/*
 * Puts the explorer into its tracker mode with scripted rows and checks what clicks and submits do
 * to the row, the controls and the answer store. A test loads the mode for an edition, clicks a
 * row, fills the action and refer-to controls, then submits or picks a status item. Scripts are
 * judged by how often they ran and by their log, so the order of load, click and submit matters.
 * Rows.cells is indexed by column first and row second. The last two tests need no explorer and
 * check the client name line and the row reader on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/database_access.h"
#include "document/editing/libraries/document_history.h"
#include "engine/session.h"
#include "explorer/transfer_notice.h"
#include "explorer_scripts_fixture.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class ReferralTrackerTest : public testing::ExplorerScriptsTest {
protected:
    void SetUp() override {
        ExplorerScriptsTest::SetUp();
        // Set before a test loads the tracker, so the status facility is already on when the mode
        // starts.
        engine().systemOptions().StatusFacility = true;
    }
    // Loads the tracker for the edition with one row and clicks that row, so a test starts with it
    // selected. The status cell gets a leading blank: "Idkq1" is stored as " Idkq1", which is why
    // later checks either include the blank or trim it.
    void trackRow(const std::string& edition, const std::string& status) {
        load("Tracker", edition);
        rows({{" Smith", " ann", " HQ", " ", " " + status, "local\\files\\Smith.wq1"}});
        explorer().ListMouseUp(0, 1, 300, 20);
    }
};

TEST_F(ReferralTrackerTest, TheStatusMenuHoldsAnItemPerKeyWithALetter) {
    load("Tracker");
    const StatusMenu& menu = explorer().Menu;
    EXPECT_EQ(menu.caption, "Status Key");
    EXPECT_TRUE(menu.shown);
    EXPECT_TRUE(menu.enabled);
    // Items are numbered from 1 by the key's position in the status string, so item 3 stands for
    // the third letter.
    EXPECT_TRUE(menu.items[3].present);
    EXPECT_EQ(menu.items[3].caption, "Bac&k to owner");
    EXPECT_FALSE(menu.items[5].present);
    // Edition a2 loads the same tracker but its menu must stay disabled.
    load("Tracker", "a2");
    EXPECT_FALSE(explorer().Menu.enabled);
}

TEST_F(ReferralTrackerTest, SubmitWaitsForTheRowAndTheReferToUser) {
    trackRow("zz", "Idkq1");
    FileExplorer& e = explorer();
    EXPECT_EQ(e.control("Detail0").text, " Smith");
    // Clicking the row copies its status into the session without the cell's leading blank.
    EXPECT_EQ(engine().session().StatusString, "Idkq1");
    EXPECT_EQ(runs("GTACT"), 1);
    EXPECT_FALSE(e.control("SubmitButton").enabled);
    e.control("Action").text = "PLEASE CHECK";
    // Assigning a control's text here does not refresh the button, so the test calls
    // UpdateSubmitButton after each change.
    e.UpdateSubmitButton();
    EXPECT_FALSE(e.control("SubmitButton").enabled) << "no Refer-to user yet";
    e.PickReferToUser();
    EXPECT_EQ(runs("USERID"), 1);
    e.control("ReferTo").text = "CHECKER";
    e.UpdateSubmitButton();
    EXPECT_TRUE(e.control("SubmitButton").enabled);
    e.SubmitButtonClick();
    // A plain edition refers through REFER2; the zero count for REFERX keeps it apart from the a2
    // transfer below.
    EXPECT_EQ(runs("REFER2"), 1);
    EXPECT_EQ(runs("REFERX"), 0);
    EXPECT_EQ(engine().store().Look("DESCRIPT"), "Referred: PLEASE CHECK");
    EXPECT_EQ(engine().store().Look("ACTION"), "-");
    // The referred user takes the second column, the owner moves to the third.
    EXPECT_EQ(e.Rows.cells[1][0], " CHECKER");
    EXPECT_EQ(e.Rows.cells[2][0], " ann");
    // A submit also empties the refer-to control and turns the button off, so a second click
    // cannot repeat the referral by accident.
    EXPECT_FALSE(e.control("SubmitButton").enabled);
    EXPECT_EQ(e.control("ReferTo").text, "");
}

TEST_F(ReferralTrackerTest, ThePickerTakesTheUserTheCurrentRecordMapsToDummy1) {
    trackRow("zz", "Idkq1");
    FileExplorer& e = explorer();
    // Column 2 of the action data is given a field name, a DUMMY1 data source and a value in the
    // current record. The picker has to find the value through that mapping.
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(2, FieldNameAt, "UserId");
    (void)records.actionData.set(2, DataSourceAt, "DUMMY1,A,*");
    (void)records.actionData.set(2, records.CurrentRecord, "checker");
    e.PickReferToUser();
    EXPECT_EQ(e.control("ReferTo").text, "checker") << "the record's value without its status prefix";
    // The test never calls UpdateSubmitButton, so the pick itself must have refreshed the button.
    EXPECT_TRUE(e.control("SubmitButton").enabled);
}

TEST_F(ReferralTrackerTest, AnA2TransferIsAcceptedThroughReferx) {
    trackRow("a2", "IBdkq1");
    FileExplorer& e = explorer();
    // For a2 the row click fills in the action and locks it, and GTACT is not run; only the
    // refer-to user is left to enter.
    EXPECT_EQ(e.control("Action").text, "ACCEPT TRANSFER");
    EXPECT_FALSE(e.control("Action").enabled);
    EXPECT_EQ(runs("GTACT"), 0);
    e.control("ReferTo").text = "bob";
    e.UpdateSubmitButton();
    e.SubmitButtonClick();
    EXPECT_EQ(runs("REFERX"), 1);
    // The fourth column receives the new user followed by the branch, read from position 3 of the
    // stored USERBRAN value. The status column keeps its letters.
    EXPECT_EQ(e.Rows.cells[3][0], " bob " + Mid(engine().store().Look("USERBRAN"), 3));
    EXPECT_EQ(e.Rows.cells[4][0], " IBdkq1");
}

// b1 turns a typed letter into upper case, a2 into lower case, and zz leaves it as typed. The a4
// case shows that a digit passes through unchanged.
TEST_F(ReferralTrackerTest, ReferToTypingFollowsTheEdition) {
    struct Case {
        const char* edition;
        int typed, kept;
    };
    for (const Case& c : {Case{"b1", 'z', 'Z'}, Case{"a2", 'Z', 'z'}, Case{"zz", 'z', 'z'}, Case{"a4", '7', '7'}}) {
        load("Tracker", c.edition);
        // ReferToKeyPress changes the key in place, so it gets a copy and the table entry stays
        // constant.
        int key = c.typed;
        explorer().ReferToKeyPress(key);
        EXPECT_EQ(key, c.kept) << c.edition;
    }
}

TEST_F(ReferralTrackerTest, AStatusItemChangesTheRowOnlyInTheTracker) {
    trackRow("zz", "Idkq1");
    FileExplorer& e = explorer();
    // Item 2 is the second letter: "Idkq1" becomes "IDkq1", with one run each of TRHIST and REFER.
    e.StatusItemClick(2);
    EXPECT_EQ(Trim(e.Rows.cells[4][0]), "IDkq1");
    EXPECT_EQ(runs("TRHIST"), 1);
    EXPECT_EQ(runs("REFER"), 1);
    // The hand-back key "K" runs REFERO.
    e.StatusItemClick(3);
    EXPECT_EQ(runs("REFERO"), 1);
    const std::string before = e.Rows.cells[4][0];
    e.ExplorerMode = "Open";
    e.StatusItemClick(4);
    EXPECT_EQ(e.Rows.cells[4][0], before) << "outside the tracker nothing changes";
    // In tracker mode again, the same click must still do nothing while interface events are
    // suppressed. The flag is cleared before the final check.
    engine().commands().SuppressUiEvents = true;
    e.ExplorerMode = "Tracker";
    e.StatusItemClick(4);
    engine().commands().SuppressUiEvents = false;
    EXPECT_EQ(e.Rows.cells[4][0], before);
}

TEST_F(ReferralTrackerTest, HistoryShowsTheRowsHistoryAndGivesBackTheRowLimit) {
    trackRow("zz", "Idkq1");
    std::string caption;
    int limit = 0;
    // The handler runs while the history window is up, the only time the raised row limit can be
    // seen. It copies the caption and limit out for checking after the click returns.
    ui().onWindow("DocHistory", [&](ModalWindow& window) {
        caption = static_cast<DocumentHistoryWindow&>(window).caption;
        limit = engine().database().action.DbRowLimit;
    });
    const int before = engine().database().action.DbRowLimit;
    explorer().HistoryButtonClick();
    EXPECT_EQ(runs("GTHIST"), 1);
    // The caption joins the owner from the second column and the name from the first, both without
    // their leading blank.
    EXPECT_EQ(caption, "ann History of: Smith");
    EXPECT_EQ(limit, 1000);
    EXPECT_EQ(engine().database().action.DbRowLimit, before);
    EXPECT_EQ(explorer().Rows.selected[0], 1);
}

// The hub edition's transfer: one message per file reference, the plural endings by the
// size of the group, the clients' names as one line.
TEST_F(ReferralTrackerTest, AnA3TransferSendsOneMessagePerFileReference) {
    load("Tracker", "a3");
    // Both references are padded to the same width, so the person and document appended below land
    // in the fixed positions the row reader expects.
    const std::string ref1 = " REF0001        ", ref2 = " REF0002        ";
    rows({{ref1 + " 1 WILL0001 Will"}, {ref1 + " 2 WILL0002 Mirror will"}, {ref2 + " B LPA00001 Power"}});
    select({0, 1, 2});
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"-TXTTL1", ">*Mr"},
                                                                                      {"-TXTTL2", ">*Mrs"},
                                                                                      {"-TXGN1", ">*John"},
                                                                                      {"-TXGN2", ">*Jane"},
                                                                                      {"-TXSN1", ">*Smith"},
                                                                                      {"-TXSN2", ">*Smith"}})
        engine().store().Write(name, value);
    explorer().control("Action").text = "Drafting Required";
    explorer().control("ReferTo").text = "BOB";
    explorer().SubmitButtonClick();
    // TXOWNR runs once per selected row, TXN1 once per reference: three rows, two messages.
    EXPECT_EQ(runs("TXOWNR"), 3);
    EXPECT_EQ(runs("TXN1"), 2);
    // REF0001 has two rows and gives "s" and "have"; REF0002 has one and gives an empty ending and
    // "has". The third field is "s" in both, so it does not follow the number of rows. The single
    // "B" row still names both clients.
    EXPECT_NE(log().find("TXN1|s|have|s|Mr & Mrs Smith|"), std::string::npos) << log();
    EXPECT_NE(log().find("TXN1||has|s|Mr & Mrs Smith|"), std::string::npos) << log();
    EXPECT_EQ(engine().store().Look("-NEWOWNR"), ">*BOB");
}

// The two flags choose the first and second client. With a shared surname, two titles replace the
// given names, and without titles the given names are joined before the surname. Different
// surnames give each client a full name, and a missing title is simply left out.
TEST(TransferNoticeNames, ClientsAreOneReadableLine) {
    ClientNames names;
    names.title = {"Mr", "Mrs"};
    names.given = {"John", "Jane"};
    names.surname = {"Smith", "Smith"};
    EXPECT_EQ(ClientsText(names, true, true), "Mr & Mrs Smith");
    EXPECT_EQ(ClientsText(names, true, false), "Mr John Smith");
    EXPECT_EQ(ClientsText(names, false, true), "Mrs Jane Smith");
    names.title = {"", ""};
    EXPECT_EQ(ClientsText(names, true, true), "John & Jane Smith");
    EXPECT_EQ(ClientsText(names, true, false), "John Smith");
    names.surname[1] = "Brown";
    EXPECT_EQ(ClientsText(names, true, true), "John Smith & Jane Brown");
    names.title = {"Mr", ""};
    EXPECT_EQ(ClientsText(names, true, true), "Mr John Smith & Jane Brown");
}

// The reference loses its leading blank and padding, and the document text starts at the code, so
// it contains the code as well as the description.
TEST(TransferNoticeRows, TheFixedPositionsOfAHubRow) {
    const HubRow row = ReadHubRow(" REF0001         3 WILL0001 Last will");
    EXPECT_EQ(row.reference, "REF0001");
    EXPECT_EQ(row.person, "3");
    EXPECT_EQ(row.documentCode, "WILL0001");
    EXPECT_EQ(row.document, "WILL0001 Last will");
}

}  // namespace
}  // namespace torvaline
