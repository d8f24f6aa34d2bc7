#include "picklists/selection/select_dialog.h"

#include <gmock/gmock.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "picklists/pick_lists.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

constexpr char F = '\x81';

class SelectDlgTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    // A list-only request of `count` items "Item 1" ...
    static std::string listRequest(int count, const std::string& caption = "Titles") {
        std::string request = "LtLfa|D" + caption + F + "Description";
        for (int n = 1; n <= count; ++n) request += "|SItem " + std::to_string(n);
        return request;
    }
    SelectDlg open(const std::string& request, TextMetric metric = {}) {
        engine().session().PendingAction = request;
        return SelectDlg(engine(), std::move(metric));
    }
    std::string result() { return engine().page().DialogResult; }
    // Ten twips a character: widths follow from a text's length.
    static double tenTwips(const std::string& text) { return 10.0 * static_cast<double>(text.size()); }
};

TEST_F(SelectDlgTest, ALongListShowsTwentyRowsAndTheSearchAShortOneItsRowsAlone) {
    struct Case {
        int items;
        const char* edition;
        int rows;
        bool search;
    };
    for (const Case& c : {Case{25, "zz", 20, true}, Case{10, "zz", 10, false}, Case{200, "f4", 20, false}}) {
        engine().session().CompanyCode = c.edition;
        SelectDlg dialog = open(listRequest(c.items));
        EXPECT_EQ(dialog.RowsShown, c.rows) << c.items;
        EXPECT_EQ(dialog.SearchShown, c.search) << c.items;
        EXPECT_EQ(dialog.Items.size(), static_cast<std::size_t>(c.items));
    }
}

TEST_F(SelectDlgTest, TheListIsKeptBetweenItsNarrowestAndWidestWidths) {
    // One column: natural width = 190 + (widest text + 190) + 30.
    struct Case {
        int textLength;
        double natural, width, factor;
    };
    for (const Case& c :
         {Case{859, 9000, 7300, 9000.0 / 7300}, Case{159, 2000, 3500, 1.75}, Case{459, 5000, 5000, 1}}) {
        SelectDlg dialog = open(
            "LtLfa|DWide" + std::string(1, F) + "Text|S" + std::string(static_cast<std::size_t>(c.textLength), 'x'),
            tenTwips);
        EXPECT_DOUBLE_EQ(dialog.NaturalWidth, c.natural);
        EXPECT_DOUBLE_EQ(dialog.ListWidth, c.width);
        EXPECT_NEAR(dialog.Factor, c.factor, 1e-9);
        EXPECT_EQ(dialog.FlatShown, c.width < c.natural) << "a cut single column shows the flat box too";
    }
}

TEST_F(SelectDlgTest, TwoColumnsAreWidenedByTheFactor) {
    SelectDlg dialog = open(
        "LtLfa|DTwo" + std::string(1, F) + "Name" + F + "Place|S" + std::string(400, 'n') + F + std::string(400, 'p'),
        tenTwips);
    // Each column 4000 + 190; natural 190 + 2 x 4190 + 30 = 8600, shown 7300 wide.
    ASSERT_EQ(dialog.Columns.size(), 2u);
    EXPECT_NEAR(dialog.Columns[0].width, 15 + 8600.0 / 7300 * 4190, 1e-6);
    EXPECT_EQ(dialog.Items[0].subItems, std::vector<std::string>{std::string(400, 'p')});
}

TEST_F(SelectDlgTest, CaptionMarkersAreTakenOffInTheirOrder) {
    SelectDlg sorted = open("LtLfa|D(sorted)(concat)Pets" + std::string(1, F) + "Pet|SDog|SCat|SAnt");
    EXPECT_EQ(sorted.Caption, "Pets");
    EXPECT_TRUE(sorted.Sorted);
    EXPECT_EQ(sorted.JoinMode, 1);
    EXPECT_EQ(sorted.Items[0].text, "Ant");

    SelectDlg unsorted = open("LtLfa|D(concat)(sorted)Pets" + std::string(1, F) + "Pet|SDog|SCat");
    EXPECT_EQ(unsorted.Caption, "(sorted)Pets");
    EXPECT_FALSE(unsorted.Sorted);
    EXPECT_EQ(unsorted.JoinMode, 1);
    EXPECT_EQ(unsorted.Items[0].text, "Dog");

    SelectDlg plain = open("LtLfa|SDog");
    EXPECT_EQ(plain.Caption, "SelectDlg") << "no D or H part keeps the design caption";
}

TEST_F(SelectDlgTest, ATreePickAfterAHiddenKeyAnswersTheNameAlone) {
    SelectDlg dialog = open(
        "LTlFa|NPeople|SP01\xA0  Ann Smith  |SP02\xA0"
        "Bob");
    ASSERT_EQ(dialog.Nodes.size(), 4u);
    dialog.clickNode(2);
    EXPECT_EQ(dialog.FlatText, " P01\xA0  Ann Smith  ");
    dialog.ok();
    EXPECT_EQ(result(), "Ann Smith");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0);
    EXPECT_TRUE(dialog.Closed);
}

TEST_F(SelectDlgTest, TheBlankBeforeAnApostropheSIsDroppedOnce) {
    SelectDlg dialog = open("LtLfa|DNames" + std::string(1, F) + "Name|SJohn 's and Mary 's");
    dialog.clickItem(1);
    dialog.ok();
    EXPECT_EQ(result(), "John's and Mary 's");
}

TEST_F(SelectDlgTest, CancelAndTheCloseBoxAnswerCancelAndFailed) {
    for (bool closeBox : {false, true}) {
        engine().scripts().ScriptFailedFlag = 0;
        SelectDlg dialog = open(listRequest(3));
        dialog.clickItem(2);
        if (closeBox)
            dialog.closeBox();
        else
            dialog.cancel();
        EXPECT_EQ(result(), "Cancel");
        EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    }
    // A headless run with nobody at the window is a close by its close box.
    engine().session().PendingAction = listRequest(3);
    EXPECT_EQ(ShowSelectionDialog(engine()), "Cancel");
}

TEST_F(SelectDlgTest, OkWithNothingPickedKeepsTheAnswerAsItWas) {
    SelectDlg dialog = open(listRequest(3));
    dialog.ok();
    EXPECT_EQ(result(), "Cancel");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_TRUE(dialog.Closed);
}

TEST_F(SelectDlgTest, MovingInTheListStopsAtEitherEnd) {
    SelectDlg dialog = open(listRequest(4));
    dialog.clickItem(2);
    dialog.DlgClickButton("MoveL-3");
    EXPECT_EQ(dialog.SelectedItem, 1);
    dialog.DlgClickButton("MoveL5");
    EXPECT_EQ(dialog.SelectedItem, 4);
    dialog.DlgClickButton("Unknown");
    dialog.DlgClickButton("OK");
    EXPECT_EQ(result(), "Item 4");
}

TEST_F(SelectDlgTest, ADoubleClickIsAcceptedOnTheNextTick) {
    SelectDlg dialog = open(listRequest(3));
    dialog.doubleClickItem(3);
    EXPECT_FALSE(dialog.Closed);
    dialog.timerTick();
    EXPECT_TRUE(dialog.Closed);
    EXPECT_EQ(result(), "Item 3");
}

TEST_F(SelectDlgTest, NodesAfterTheCustomRootShowTheirOwnRows) {
    SelectDlg dialog = open("LTlFa|NMine|SOwn text|N*Clauses|SCP-B01-First\xA0 clause one|NLibrary|S   B1   Stock");
    // Nodes: Mine, Own text, Custom, Clauses, the clause, Library, the stock paragraph.
    ASSERT_EQ(dialog.Nodes.size(), 8u);
    EXPECT_EQ(dialog.Nodes[3].text, "Custom");
    EXPECT_EQ(dialog.Nodes[4].parent, 3);
    dialog.clickNode(5);
    EXPECT_EQ(dialog.FlatText, " CP-B01-First\xA0 clause one");
    dialog.clickNode(7);
    EXPECT_EQ(dialog.FlatText, "    B1   Stock");
    dialog.clickNode(3);
    EXPECT_EQ(dialog.FlatText, "") << "the Custom root has no row";
}

TEST_F(SelectDlgTest, AShortListPickCopiesItsRecordAndAPickOfNoRecordIsCancelled) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, 5, "Smith");
    (void)records.actionData.set(2, 5, "12 High St");
    (void)records.actionData.set(1, 6, "Jones");
    (void)records.actionData.set(2, 6, "3 Low Rd");
    records.CurrentRecord = 7;
    SelectDlg dialog = open("LtLfa|DShort List" + std::string(1, F) + "Surname|SJones|SNobody");
    dialog.clickItem(1);
    dialog.ok();
    EXPECT_EQ(result(), "OK");
    EXPECT_EQ(records.actionData.cell(2, 7), "3 Low Rd");

    SelectDlg missing = open("LtLfa|DShort List" + std::string(1, F) + "Surname|SJones|SNobody");
    missing.clickItem(2);
    missing.ok();
    EXPECT_EQ(result(), "Cancel");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

TEST_F(SelectDlgTest, ARequestPastTheRowTableIsCut) {
    SelectDlg dialog = open(listRequest(3100));
    EXPECT_TRUE(dialog.Truncated);
    EXPECT_EQ(dialog.Items.size(), 2999u) << "rows 2 to 3000";
    EXPECT_EQ(dialog.Items.back().text, "Item 2999");
}

TEST_F(SelectDlgTest, UnknownPartsAreSkippedAndEmptyFieldsLeftOut) {
    SelectDlg dialog =
        open("LtLfa|DList" + std::string(1, F) + "A" + F + "B|Xwhatever|S__ _" + F + "Second|SOne" + F + "Two");
    ASSERT_EQ(dialog.Items.size(), 2u);
    EXPECT_EQ(dialog.Items[0].text, "Second");
    EXPECT_EQ(dialog.Items[1].subItems, std::vector<std::string>{"Two"});
}

TEST_F(SelectDlgTest, SearchFindsTextOrSubItemsAndNextMovesOn) {
    SelectDlg dialog = open("LtLfa|DPeople" + std::string(1, F) + "Name" + F + "Town|SAnn" + F + "Leeds|SBob" + F +
                            "York|SCara" + F + "leeds");
    dialog.search("LEEDS");
    EXPECT_EQ(dialog.SelectedItem, 1);
    EXPECT_TRUE(dialog.NextEnabled);
    dialog.next();
    EXPECT_EQ(dialog.SelectedItem, 3);
    EXPECT_FALSE(dialog.NextEnabled);
    dialog.search("nowhere");
    EXPECT_EQ(dialog.SelectedItem, 3) << "no match selects nothing new";
}

TEST_F(SelectDlgTest, ATreeSearchOpensTheMatchAndRemembersTheNext) {
    SelectDlg dialog = open("LTlFa|NGroup one|SApple|NGroup two|SPineapple");
    dialog.search("apple");
    EXPECT_EQ(dialog.SelectedNode, 2);
    EXPECT_EQ(dialog.PickedItemText, "Apple");
    EXPECT_TRUE(dialog.Nodes[1].expanded);
    EXPECT_TRUE(dialog.NextEnabled);
    dialog.next();
    EXPECT_EQ(dialog.SelectedNode, 4);
    EXPECT_FALSE(dialog.NextEnabled);
}

TEST_F(SelectDlgTest, AColumnClickSortsDescendingFirstThenAlternates) {
    SelectDlg dialog = open("LtLfa|DL" + std::string(1, F) + "A|Sb|Sa|Sc");
    dialog.clickColumn(0);
    EXPECT_EQ(dialog.Items[0].text, "c");
    dialog.clickColumn(0);
    EXPECT_EQ(dialog.Items[0].text, "a");
}

TEST_F(SelectDlgTest, ACharityPickJoinsItsFields) {
    SelectDlg dialog = open("LTlFa|DSelect Charity|NAll|SDogs Home" + std::string(1, F) + "1 Road" + F + "12345");
    dialog.clickNode(2);
    EXPECT_EQ(dialog.FlatText, " Dogs Home\r\n\r\n 1 Road\r\n\r\n 12345\r\n\r\n \r\n\r\n ");
    dialog.ok();
    EXPECT_EQ(result(),
              "Dogs Home\xA0"
              "1 Road\xA0"
              "12345");
}

}  // namespace
}  // namespace torvaline
