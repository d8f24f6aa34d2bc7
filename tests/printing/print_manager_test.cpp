// The print manager over the sample practice's print tasks: groups by document code,
// choices that survive a refresh, printing, marking and cancelling, deleting.
#include "printing/print_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "database/database_access.h"
#include "engine/engine.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/route_fixture.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// The sample practice's database with its print-task table, made by the knowledge base's
// own script; the manager reads and marks the tasks through the sample's scripts.
class PrintManagerTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        testing::AskEverySlot(engine());
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
        // The manager takes the engine, so it can only be made once the base fixture has set that
        // up.
        owned = std::make_unique<PrintManager>(engine());
        // The script makes the task table that the helpers below write to and read from, so it
        // runs before any of them.
        engine().scripts().RunScript("PTTABL", "NO MESSAGE");
        db().DB_Connect();
        // The helpers use the connection without testing it, so a missing one has to stop the test
        // here.
        ASSERT_TRUE(db().connection) << "the sample database";
    }
    DatabaseAccess& db() { return engine().database(); }
    // A task record: words of its text, its document code, printed or not, its number.
    void task(const std::string& code, int number, bool printed, const std::string& name) {
        // The name serves as surname and as interview file, and the forename is fixed: "Brown" is
        // stored with Brown.wq1 and shows in the tree as "Task Brown 12/01/2027". Tasks must be
        // added before Open or PRefresh for the tree to hold them.
        DbResult ignored;
        const std::optional<DbError> error = db().connection->run(
            "INSERT INTO PrintTasks (Surname, DocumentCode, Requested, Forenames, InterviewFile, Printed, TaskNumber) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {DbValue::Text(name), DbValue::Text(code), DbValue::Text("12/01/2027"), DbValue::Text("Task"),
             DbValue::Text(name + ".wq1"), DbValue::Text(printed ? "Y" : "N"), DbValue::Int(number)},
            ignored);
        ASSERT_FALSE(error.has_value()) << error->text;
    }
    // The Printed field of each task, in task order.
    std::string printedFlags() {
        // Gives one letter for each task left in the table, so the string shows deletions as well
        // as marks: "YNN" is three tasks with the first printed, and "N" is a single unprinted
        // one.
        DbResult result;
        EXPECT_FALSE(
            db().connection->run("SELECT Printed FROM PrintTasks ORDER BY TaskNumber", {}, result).has_value());
        std::string flags;
        for (const auto& row : result.rows) flags += row[0].asText();
        return flags;
    }
    std::unique_ptr<PrintManager> owned;
    PrintManager& manager() { return *owned; }
};

TEST_F(PrintManagerTest, TasksOfOneCodeShowAsOneGroupWithItsCountAndName) {
    task("WILL", 1, false, "Smith");
    task("WILL", 2, true, "Jones");
    task("WILL", 12, false, "Brown");
    ASSERT_TRUE(manager().Open());
    // The tree is a flat list in which a group comes before its items, so three tasks of one code
    // make four nodes, with the group at 0.
    ASSERT_EQ(manager().nodes.size(), 4u);
    EXPECT_EQ(manager().nodes[0].text, "[0003] WILL - Will Document");
    // An item's key is J and the task number padded to four digits, so task 12 becomes J0012.
    EXPECT_EQ(manager().nodes[3].key, "J0012");
    EXPECT_EQ(manager().nodes[3].text, "Task Brown 12/01/2027");
    // The first letter of an image is X for a printed item and P for an unprinted one, the second
    // is s when chosen and u when not. Jones is printed and not chosen, hence Xu.
    EXPECT_EQ(manager().nodes[2].image, "Xu");
    EXPECT_EQ(manager().Total, 3);
    EXPECT_EQ(PrintManager::Counter(12), "0012 ");
}

TEST_F(PrintManagerTest, ChoosingAGroupChoosesItsItemsAndSurvivesARefresh) {
    task("WILL", 1, false, "Smith");
    task("WILL", 2, false, "Jones");
    task("POA", 3, false, "Brown");
    ASSERT_TRUE(manager().Open());
    // focused is an index into nodes, and 0 is the WILL group. Select acts on the focused node, so
    // a group brings in both its items and Selected becomes 2.
    manager().focused = 0;
    EXPECT_FALSE(manager().PrintItemEnabled) << "Print Item is for items";
    manager().Select();
    EXPECT_EQ(manager().Selected, 2);
    EXPECT_TRUE(manager().PrintSelectedEnabled);
    EXPECT_EQ(manager().SelectCaption, "Unselect Group");
    // The refresh reads the tasks again, so the choice has to be carried over to the new nodes.
    manager().PRefresh();
    EXPECT_EQ(manager().Selected, 2);
    EXPECT_EQ(manager().nodes[0].image, "Ps");
    EXPECT_EQ(manager().nodes[3].image, "Pu") << "the other group's item stays unchosen";
}

TEST_F(PrintManagerTest, SelectPrintedWithNothingPrintedChoosesNothing) {
    task("WILL", 1, false, "Smith");
    ASSERT_TRUE(manager().Open());
    // The reply is queued first, ready for a message that the call may show.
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
    // The hook is called as the run goes on, and its second call presses Cancel. Task 1 is
    // finished by then and keeps its mark, while tasks 2 and 3 stay unprinted but still chosen, so
    // the run could be started again for them.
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
    // Read from the table, not from the tree, to show that the cancelled task was not marked there
    // either.
    EXPECT_EQ(printedFlags(), "YNN") << "only the printed task is marked in the database";
}

TEST_F(PrintManagerTest, NoTaskLeavesOnlyClose) {
    ASSERT_TRUE(manager().Open());
    EXPECT_EQ(manager().Heading, "Documents: NO DOCUMENTS TO PRINT");
    EXPECT_FALSE(manager().ButtonsEnabled);
}

TEST_F(PrintManagerTest, DeletingAnItemRemovesItsTaskAndTheTreeFollows) {
    task("WILL", 1, true, "Smith");
    task("WILL", 2, false, "Jones");
    ASSERT_TRUE(manager().Open());
    HeadlessUi& ui = *engine().headlessUi();
    // The printed item is deleted without the note; the other would show it.
    manager().focused = 1;
    // The answer must be queued before Delete, which asks for it while it runs.
    ui.queueReply(ButtonOk);
    manager().Delete();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().prompt, "Ready to delete document item 'Task Smith 12/01/2027'");
    EXPECT_EQ(printedFlags(), "N");
    // The group and the Jones item are left, and the group's count has gone from 2 to 1.
    ASSERT_EQ(manager().nodes.size(), 2u);
    EXPECT_EQ(manager().nodes[0].text, "[0001] WILL  -Will Document");
    // Index 1 is now the Jones item, because the tree closed up after the first deletion. Jones is
    // unprinted, so the prompt carries the note.
    manager().focused = 1;
    ui.queueReply(ButtonCancel);
    manager().Delete();
    EXPECT_EQ(ui.shown.back().prompt,
              "Ready to delete document item 'Task Jones 12/01/2027'\r\nNote: This item as not yet been printed!");
    EXPECT_EQ(printedFlags(), "N") << "Cancel deletes nothing";
}

TEST_F(PrintManagerTest, DeletingAGroupRemovesItsTaskAndWarnsOfUnprintedOnes) {
    task("WILL", 1, true, "Smith");
    task("POA", 2, false, "Jones");
    task("POA", 3, true, "Brown");
    ASSERT_TRUE(manager().Open());
    HeadlessUi& ui = *engine().headlessUi();
    manager().focused = 2;  // the POA group of two tasks
    ASSERT_TRUE(manager().nodes[2].group);
    ui.queueReply(ButtonOk);
    manager().Delete();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().title, "Delete Group");
    EXPECT_EQ(ui.shown.back().prompt,
              "Ready to delete document task group 'POA'\r\nNote: This group contains 1 items which have not yet been "
              "printed!");
    // Both POA tasks are gone, the printed and the unprinted one. The note in the prompt counted
    // task 2 alone, as task 3 was already printed.
    EXPECT_EQ(printedFlags(), "Y") << "only the WILL task is left";
    EXPECT_EQ(manager().nodes.size(), 2u);
}

TEST_F(PrintManagerTest, TheTreeHoldsEveryTaskBlockByBlock) {
    // Enough tasks that the tree is filled in more than one block, which is where a task could be
    // lost or read twice.
    for (int number = 1; number <= 120; ++number) task("WILL", number, false, "Client" + std::to_string(number));
    ASSERT_TRUE(manager().Open());
    EXPECT_EQ(manager().Total, 120);
    EXPECT_EQ(manager().nodes[0].text, "[0120] WILL - Will Document");
    // A set drops repeated keys, so a task read twice would leave fewer than 120 task keys beside
    // the group's.
    std::set<std::string> keys;
    for (const TaskNode& node : manager().nodes) {
        EXPECT_NE(node.key, "J0000");
        keys.insert(node.key);
    }
    EXPECT_EQ(keys.size(), 121u) << "the group and 120 different tasks";
    // The paging switches must be off again after loading, so that a later search does not run as
    // a paged one.
    EXPECT_FALSE(engine().database().action.PrintManagerPaging);
    EXPECT_FALSE(engine().database().action.PagedSearchRequested);
}

TEST_F(PrintManagerTest, TheBlinkSwitchesRedAndDarkRedOnlyWhilePrinting) {
    std::vector<int> colours;
    // Nothing is shown as printing yet, so this call leaves the colour red. The three ticks that
    // follow then give dark red, red and dark red.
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
