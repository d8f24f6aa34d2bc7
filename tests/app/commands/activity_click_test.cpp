#include "app/commands/activity_click.h"

#include <gtest/gtest.h>

#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "app/main_window_fixture.h"
#include "app/commands/main_commands.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

class ActivityClickTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        session().ProductCode = "wq";
        engine().catalogue().LoadProductTable();
        activity().LoadActivityList();
        ASSERT_GE(activity().entries.size(), 3u);
        activity().ListIndex = 0;
        form().ActivityGotFocus();
    }
    ActivityList& activity() { return engine().activity(); }
    int add(const std::string& entry) {
        activity().entries.push_back(entry);
        return static_cast<int>(activity().entries.size()) - 1;
    }
};

TEST_F(ActivityClickTest, ASeparatorOrAnEmptyDocumentListPutsTheListBack) {
    for (const std::string& entry : {std::string(30, '-'), std::string("No Documents Listed")}) {
        const int index = add(entry);
        activity().ListIndex = index;
        form().ActivityClick(index);
        EXPECT_EQ(activity().ListIndex, 0) << entry;
    }
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
}

TEST_F(ActivityClickTest, AProductActivitySwitchesTheProductAndOpensANewQuestionnaire) {
    form().ActivityClick(2);
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(activity().ListIndex, 2);
    EXPECT_EQ(commands().CurrentCaption, " New " + activity().entries[2]);
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_TRUE(commands().IsCommandChecked("viewq"));
}

TEST_F(ActivityClickTest, TheStartUpSelectionSwitchesTheProductButOpensNoQuestionnaire) {
    session().PendingAction = "initactivity";
    form().ActivityClick(2);
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(session().PendingAction, "");
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
}

TEST_F(ActivityClickTest, RebuildFilingSystemEndsOnTheFirstEntryChosenAfresh) {
    const int index = add("Rebuild Filing System");
    session().ProductCode = "pa";
    form().ActivityClick(index);
    EXPECT_EQ(activity().ListIndex, 0);
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_EQ(commands().CurrentCaption, " New " + activity().entries[0]);
}

TEST_F(ActivityClickTest, CustomParagraphMaintenanceOpensItsWindowAndKeepsTheCaption) {
    const int index = add("Custom Paragraph Maintenance");
    commands().CurrentCaption = " Smith";
    std::string panel, product;
    ui().onWindow("WQpmq", [&](ModalWindow& window) {
        panel = commands().CurrentCaption;
        product = session().ProductCode;
        window.closeBox();
    });
    form().ActivityClick(index);
    ASSERT_FALSE(ui().windowsShown.empty());
    EXPECT_EQ(ui().windowsShown.back(), "WQpmq");
    EXPECT_EQ(panel, " Custom Paragraph Maintenence");
    EXPECT_EQ(product, "cp");
    EXPECT_EQ(commands().CurrentCaption, " Smith");
    EXPECT_EQ(activity().ListIndex, 0) << "the list goes back to the activity in force";
    EXPECT_EQ(session().ProductCode, "wq") << "which is applied again";
}

TEST_F(ActivityClickTest, ACancelledSaveQuestionChangesNothing) {
    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    ui().queueReply(ButtonCancel);
    form().ActivityClick(2);
    ASSERT_FALSE(ui().shown.empty()) << "the save question was asked";
    EXPECT_EQ(activity().ListIndex, 0);
    EXPECT_EQ(session().ProductCode, "wq");
}

TEST_F(ActivityClickTest, A5DiscardsItsDefaultProductsChangesWithoutAsking) {
    session().CompanyCode = "a5";
    commands().UnsavedChanges = true;
    commands().ribbon("P_Save").enabled = true;
    form().ActivityClick(1);
    EXPECT_TRUE(ui().shown.empty()) << "nothing was asked";
    EXPECT_FALSE(commands().UnsavedChanges);
    EXPECT_FALSE(commands().ribbon("P_Save").enabled);
}

TEST_F(ActivityClickTest, ClicksWhileCodeChangesTheListDoNothing) {
    commands().SuppressUiEvents = true;
    form().ActivityClick(2);
    commands().SuppressUiEvents = false;
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_EQ(engine().scripts().neighbours().finishCommandCalls, 0);
}

TEST_F(ActivityClickTest, DocumentEntriesOfferTheirScannedImage) {
    const int none = add("WILL 0001 Smith O\xA0");
    form().ActivityClick(none);
    ASSERT_NE(box("Image"), nullptr);
    EXPECT_EQ(box("Image")->prompt, "There is not a scanned image available.");
    EXPECT_EQ(box("Image")->buttons, 64);
    EXPECT_EQ(activity().ListIndex, 0);

    const int scanned = add("W-LTR 0000000042C\xA0");
    engine().sessions().ClientReference = "C1";
    ui().queueReply(ButtonYes);
    form().ActivityClick(scanned);
    EXPECT_EQ(ui().shown.back().buttons, 36);
    EXPECT_EQ(form().commandValues.ScanRequest, "C1|WLTR|0000000042");
    EXPECT_EQ(engine().scripts().ScriptName, "GTSCAN");
}

TEST_F(ActivityClickTest, TheClientsDocumentsFollowALineOfDashes) {
    activity().entries.clear();
    engine().activity().ActivityDocumentLines = {"", "Will 1C", "", "Letter 3I", "", ""};
    FillActivityDocumentList(engine());
    EXPECT_EQ(activity().entries,
              (std::vector<std::string>{std::string(30, '-'), "Will 1C\xA0", "Letter 3I\xA0"}));
    activity().entries.clear();
    engine().activity().ActivityDocumentLines = {};
    FillActivityDocumentList(engine());
    EXPECT_EQ(activity().entries, (std::vector<std::string>{std::string(30, '-'), "No Documents Listed"}));
}

// SWITCH ACTIVITY and the callers that make a product current through the list: the entry
// is selected and clicked as a user's choice of it is.
TEST_F(ActivityClickTest, SwitchingTheActivityClicksTheProductsEntry) {
    SwitchActivity(engine(), "pa");
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(activity().ListIndex, 2);
    EXPECT_EQ(commands().CurrentCaption, " New " + activity().entries[2]);
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    commands().CurrentCaption = " Smith";
    SwitchActivity(engine(), "pa");
    EXPECT_EQ(commands().CurrentCaption, " Smith") << "the entry shown already is not chosen again";

    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    ui().queueReply(ButtonCancel);
    SwitchActivity(engine(), "wq");
    EXPECT_EQ(activity().ListIndex, 2) << "a cancelled save question leaves the list on the entry it showed";
    EXPECT_EQ(session().ProductCode, "pa");

    commands().SuppressUiEvents = true;
    SwitchActivity(engine(), "wq");
    commands().SuppressUiEvents = false;
    EXPECT_EQ(activity().ListIndex, 0) << "selected while events are held";
    EXPECT_EQ(session().ProductCode, "pa") << "but not clicked";
}

TEST_F(ActivityClickTest, AScriptsMessageBringsTheWindowToTheFront) {
    int raised = 0;
    form().onBringToFront = [&] { ++raised; };
    form().visible = false;
    ShowMainWindow(engine());
    EXPECT_TRUE(form().visible);
    EXPECT_EQ(raised, 1);
    form().TakeLaunchLine("Iserver,zz,wq,uvra");
    form().visible = false;
    ShowMainWindow(engine());
    EXPECT_FALSE(form().visible) << "the browser-hosted shell's page shows it";
    EXPECT_EQ(raised, 1);
    form_.reset();
    ShowMainWindow(engine());
    EXPECT_EQ(raised, 1) << "nothing without a main window";
}

}  // namespace
}  // namespace torvaline
