#include "webservice/shell/desktop_shell.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "webservice/host/host_fixture.h"

namespace torvaline {
namespace {

class DesktopShellTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start();
        shell = std::make_unique<DesktopShell>(engine(), host());
    }
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(DesktopShellTest, TheSameMenuTwiceClosesIt) {
    shell->ProcessToolbarMessage("File:12:40");
    EXPECT_TRUE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "File");
    EXPECT_EQ(shell->Popup.left, 12);
    EXPECT_EQ(shell->Popup.top, 40);
    EXPECT_EQ(shell->Items.size(), ShellMenus()[0].items.size());
    EXPECT_EQ(shell->Popup.height, static_cast<int>(shell->Items.size()) * 15 + 11);
    EXPECT_EQ(shell->MenuInView, "File:12:40");

    shell->ProcessToolbarMessage("File:12:40");
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "");
    EXPECT_EQ(shell->PopupsShown, 1);

    // The list menu: its own width, at most ten rows high.
    shell->ProcessToolbarMessage("Activity:50:40");
    EXPECT_EQ(shell->Popup.width, 196);
    EXPECT_EQ(shell->Popup.height, 10 * 15 + 5);
    EXPECT_NE(shell->PopupPage.find("var count = 15;"), std::string::npos);
    shell->ProcessToolbarMessage("unload");
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "");
    shell->ProcessToolbarMessage("Nonsense:1:1");
    EXPECT_FALSE(shell->PopupOpen);
}

TEST_F(DesktopShellTest, ItemsAreMeasuredWithoutTheirNextLayer) {
    EXPECT_EQ(fRemoveNextLayer("Questionnaire Style [Interview,Back Office]"), "Questionnaire Style ");
    EXPECT_EQ(fRemoveNextLayer("[All]"), "[All]");
    EXPECT_EQ(fRemoveNextLayer("Help"), "Help");
    shell->clearPuItems();
    shell->addPUItem("Questionnaire Style [Interview,Back Office]", "", false, true);
    const int bracketed = shell->PopupWidth;
    shell->clearPuItems();
    shell->addPUItem("Questionnaire Style ", "", false, true);
    EXPECT_EQ(shell->PopupWidth, bracketed);
    EXPECT_GT(bracketed, 100);

    shell->clearPuItems();
    for (int k = 1; k <= 31; ++k) shell->addPUItem("Item " + std::to_string(k), "", false, true);
    ASSERT_EQ(shell->Items.size(), 30u);
    EXPECT_EQ(shell->Items.back().label, "Item 30");
}

TEST_F(DesktopShellTest, ThePullDownShowsSeparatorsTicksAndDisabledRows) {
    shell->clearPuItems();
    shell->addPUItem("Copy", "Ctrl-C", false, false);
    shell->addPUItem("-", "", false, true);
    shell->addPUItem("Show Getting Started Panel", "", true, true);
    const std::string page = shell->Prepare_Popup();
    EXPECT_NE(page.find("<TD style='color:#8BACE6' width=*>Copy&nbsp;</TD><TD align=right>&nbsp;Ctrl-C</TD><TD width=4>"
                        "<IMG src='img/Option8.gif'>"),
              std::string::npos);
    EXPECT_NE(page.find("<TD width=*>&nbsp;</TD><TD align=right>&nbsp;</TD><TD width=4><IMG src='img/Option9.gif'>"),
              std::string::npos);
    EXPECT_NE(page.find("Tick1.gif'></TD><TD width=*>Show Getting Started Panel&nbsp;"), std::string::npos);
    EXPECT_EQ(page.find("[OptionText]"), std::string::npos);
}

TEST_F(DesktopShellTest, TheQuestionAreaAsksTheDispatcher) {
    const std::string id = newSession();
    ASSERT_FALSE(id.empty());
    const std::string page = shell->ProcessQuestionnaireMessage("NW");
    EXPECT_TRUE(host().HostedModeFlag);
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page, shell->QuestionPage);
    EXPECT_EQ(page.find("\"img/"), std::string::npos) << "images are found under the current folder";
    EXPECT_FALSE(shell->ProcessScrollbarMessage(""));
    EXPECT_TRUE(shell->ProcessScrollbarMessage("3"));
    EXPECT_EQ(shell->ScrollPosition, "3");
    EXPECT_EQ(shell->ScrollBarSetup()[1], " 300");
}

}  // namespace
}  // namespace torvaline
