// The print manager's tree over the task records GTTASK leaves in the record array: groups
// by document code, choices that survive a refresh, printing and cancelling.
#include "printing/print_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/engine.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class PrintManagerTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        engine().sessions().QuestionnaireOpen = true;
        owned = std::make_unique<PrintManager>(engine());
        build("zzDATA.wqB", {{"zzDOCIDS.txt", "WILL\nLast Will\nWP1\n3\n1\n\n4\nPOA\nPower\nWP1\n3\n1\n\n4\n"}});
    }
    // A task record: words of its text, its document code, printed or not, its number.
    void task(const std::string& code, int number, bool printed, const std::string& name) {
        RecordArray& records = engine().database().records;
        const int column = FirstRecordColumn + records.ListRowCount;
        records.actionData.set(1, column, name);
        records.actionData.set(2, column, code);
        records.actionData.set(3, column, "12/01/2027");
        records.actionData.set(4, column, "Task");
        records.actionData.set(6, column, printed ? "Y" : "N");
        records.actionData.set(7, column, std::to_string(number));
        ++records.ListRowCount;
    }
    std::unique_ptr<PrintManager> owned;
    PrintManager& manager() { return *owned; }
};

TEST_F(PrintManagerTest, TasksOfOneCodeShowAsOneGroupWithItsCountAndName) {
    task("WILL", 1, false, "Smith");
    task("WILL", 2, true, "Jones");
    task("WILL", 12, false, "Brown");
    ASSERT_TRUE(manager().Open());
    ASSERT_EQ(manager().nodes.size(), 4u);
    EXPECT_EQ(manager().nodes[0].text, "[0003] WILL - Last Will");
    EXPECT_EQ(manager().nodes[3].key, "J0012");
    EXPECT_EQ(manager().nodes[3].text, "Task Brown 12/01/2027");
    EXPECT_EQ(manager().nodes[2].image, "Xu");
    EXPECT_EQ(manager().Total, 3);
    EXPECT_EQ(PrintManager::Counter(12), "0012 ");
}

TEST_F(PrintManagerTest, ChoosingAGroupChoosesItsItemsAndSurvivesARefresh) {
    task("WILL", 1, false, "Smith");
    task("WILL", 2, false, "Jones");
    task("POA", 3, false, "Brown");
    ASSERT_TRUE(manager().Open());
    manager().focused = 0;
    EXPECT_FALSE(manager().PrintItemEnabled) << "Print Item is for items";
    manager().Select();
    EXPECT_EQ(manager().Selected, 2);
    EXPECT_TRUE(manager().PrintSelectedEnabled);
    EXPECT_EQ(manager().SelectCaption, "Unselect Group");
    manager().PRefresh();
    EXPECT_EQ(manager().Selected, 2);
    EXPECT_EQ(manager().nodes[0].image, "Ps");
    EXPECT_EQ(manager().nodes[3].image, "Pu") << "the other group's item stays unchosen";
}

TEST_F(PrintManagerTest, SelectPrintedWithNothingPrintedChoosesNothing) {
    task("WILL", 1, false, "Smith");
    ASSERT_TRUE(manager().Open());
    engine().headlessUi()->queueReply(1);
    manager().SelectPrinted(true);
    EXPECT_EQ(manager().Selected, 0);
    EXPECT_FALSE(manager().PrintSelectedEnabled);
}

TEST_F(PrintManagerTest, CancelDuringPrintSelectedStopsAfterTheCurrentTask) {
    task("WILL", 1, false, "Smith");
    task("WILL", 2, false, "Jones");
    task("WILL", 3, false, "Brown");
    ASSERT_TRUE(manager().Open());
    manager().focused = 0;
    manager().Select();
    int served = 0;
    // Cancel is pressed while the second task prints.
    manager().serveEvents = [&] {
        if (++served == 2) manager().Cancel();
    };
    manager().PrintSelected();
    EXPECT_EQ(manager().nodes[1].image, "Xs");
    EXPECT_EQ(manager().nodes[2].image, "Ps");
    EXPECT_EQ(manager().nodes[3].image, "Ps");
    EXPECT_EQ(manager().CancelCaption, "&Close");
}

TEST_F(PrintManagerTest, NoTaskLeavesOnlyClose) {
    ASSERT_TRUE(manager().Open());
    EXPECT_EQ(manager().Heading, "Documents: NO DOCUMENTS TO PRINT");
    EXPECT_FALSE(manager().ButtonsEnabled);
}

TEST_F(PrintManagerTest, TheBlinkSwitchesRedAndDarkRedOnlyWhilePrinting) {
    std::vector<int> colours;
    manager().Blink();
    colours.push_back(manager().PrintingColour);
    manager().PrintingShown = true;
    for (int tick = 0; tick < 3; ++tick) {
        manager().Blink();
        colours.push_back(manager().PrintingColour);
    }
    // Windows colours: RGB(255,0,0) and RGB(92,0,0).
    EXPECT_EQ(colours, (std::vector<int>{0x0000FF, 0x00005C, 0x0000FF, 0x00005C}));
}

}  // namespace
}  // namespace torvaline
