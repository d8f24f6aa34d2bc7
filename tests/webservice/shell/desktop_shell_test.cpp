/*
 * Sends the desktop shell the messages its windows would send and checks the state it keeps.
 * Toolbar messages open and close the pull-down menus, popup messages choose a row, and
 * questionnaire and scroll bar messages serve the question area. The shell remembers the open
 * menu, its items and its width from call to call, so the order of calls within a test matters.
 * Further tests turn page addresses into requests and start the shell without a prepared host.
 */
#include "webservice/shell/desktop_shell.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_session.h"
#include "webservice/shell/browser_shell.h"

namespace torvaline {
namespace {

class DesktopShellTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start();
        // Made last, because it is given the engine and host that the steps above prepare. As a
        // member of the derived class it is also destroyed before the members of the base class.
        shell = std::make_unique<DesktopShell>(engine(), host());
    }
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(DesktopShellTest, TheSameMenuTwiceClosesIt) {
    // The message carries the menu's name, then left and top: File opens at 12, 40.
    shell->ProcessToolbarMessage("File:12:40");
    EXPECT_TRUE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "File");
    EXPECT_EQ(shell->Popup.left, 12);
    EXPECT_EQ(shell->Popup.top, 40);
    EXPECT_EQ(shell->Items.size(), ShellMenus()[0].items.size());
    // Each item takes 15 pixels and the frame 11, so a menu of ten items would be 161 high.
    EXPECT_EQ(shell->Popup.height, static_cast<int>(shell->Items.size()) * 15 + 11);
    EXPECT_EQ(shell->MenuInView, "File:12:40");

    // The identical message now closes the menu. LastMenu has to be emptied with it, and
    // PopupsShown stays at 1 because closing shows nothing new.
    shell->ProcessToolbarMessage("File:12:40");
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "");
    EXPECT_EQ(shell->PopupsShown, 1);

    // The list menu: its own width, at most ten rows high.
    shell->ProcessToolbarMessage("Activity:50:40");
    EXPECT_EQ(shell->Popup.width, 196);
    // Ten rows give 155 pixels. The page holds 15 entries, as the next check shows, and without
    // the limit they would need 230.
    EXPECT_EQ(shell->Popup.height, 10 * 15 + 5);
    EXPECT_NE(shell->PopupPage.find("var count = 15;"), std::string::npos);
    shell->ProcessToolbarMessage("unload");
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "");
    shell->ProcessToolbarMessage("Nonsense:1:1");
    EXPECT_FALSE(shell->PopupOpen);
}

TEST_F(DesktopShellTest, ItemsAreMeasuredWithoutTheirNextLayer) {
    // The cut is made at the bracket and keeps the blank before it. A label that starts with the
    // bracket is kept whole, as cutting it would leave nothing to show.
    EXPECT_EQ(fRemoveNextLayer("Questionnaire Style [Interview,Back Office]"), "Questionnaire Style ");
    EXPECT_EQ(fRemoveNextLayer("[All]"), "[All]");
    EXPECT_EQ(fRemoveNextLayer("Help"), "Help");
    shell->clearPuItems();
    shell->addPUItem("Questionnaire Style [Interview,Back Office]", "", false, true);
    const int bracketed = shell->PopupWidth;
    // Cleared between the two measurements so that each width comes from one item alone.
    shell->clearPuItems();
    shell->addPUItem("Questionnaire Style ", "", false, true);
    EXPECT_EQ(shell->PopupWidth, bracketed);
    // Two widths would also be equal if nothing had been measured, hence this lower bound.
    EXPECT_GT(bracketed, 100);

    shell->clearPuItems();
    // Offers 31 items where 30 fit. The surplus one is dropped and the earlier ones stay as they
    // were.
    for (int k = 1; k <= 31; ++k) shell->addPUItem("Item " + std::to_string(k), "", false, true);
    ASSERT_EQ(shell->Items.size(), 30u);
    EXPECT_EQ(shell->Items.back().label, "Item 30");
}

TEST_F(DesktopShellTest, ThePullDownShowsSeparatorsTicksAndDisabledRows) {
    shell->clearPuItems();
    // The arguments are the label, the shortcut, whether the row is ticked and whether it is
    // enabled. This row is therefore disabled, and the third one below is ticked.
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
    // The template's marker for the label must have been replaced in every row.
    EXPECT_EQ(page.find("[OptionText]"), std::string::npos);
}

TEST_F(DesktopShellTest, TheQuestionAreaAsksTheDispatcher) {
    // The dispatcher needs a session to answer for, so one is created first and the test stops if
    // that fails.
    const std::string id = newSession();
    ASSERT_FALSE(id.empty());
    const std::string page = shell->ProcessQuestionnaireMessage("NW");
    EXPECT_TRUE(host().HostedModeFlag);
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page, shell->QuestionPage);
    EXPECT_EQ(page.find("\"img/"), std::string::npos) << "images are found under the current folder";
    // An empty message is refused; a position is accepted and stored as the text it came in.
    EXPECT_FALSE(shell->ProcessScrollbarMessage(""));
    EXPECT_TRUE(shell->ProcessScrollbarMessage("3"));
    EXPECT_EQ(shell->ScrollPosition, "3");
    EXPECT_EQ(shell->ScrollBarSetup()[1], " 300");
}

TEST_F(DesktopShellTest, AMenuChoiceRunsTheMainWindowsCommandOfItsCaption) {
    std::vector<std::string> run;
    // Stands in for the main window: it records each control it is asked to run and reports
    // success, so the test can tell a command that ran from one that was refused.
    shell->RunMainCommand = [&](const std::string& control) {
        run.push_back(control);
        return true;
    };
    EXPECT_EQ(shell->MainCommandOf("Cut"), "MnuCut") << "the caption \"Cu&t\"";
    EXPECT_EQ(shell->MainCommandOf("Goto Section"), "MnuOverViewLocator");
    EXPECT_EQ(shell->MainCommandOf("-"), "");
    EXPECT_EQ(shell->MainCommandOf("Some other Option #1"), "");

    shell->ProcessToolbarMessage("File:12:40");
    // The chosen row's label cell, with the blank the template puts after it.
    EXPECT_TRUE(shell->ProcessPUMessage("Printer Setup\xA0"));
    EXPECT_EQ(run, std::vector<std::string>{"MnuPrinterSetup"});
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->LastMenu, "");
    // Not run: an item the shell shows disabled, one the main window has disabled, a
    // separator, and one the main window does not have.
    for (const auto& [menu, label] : std::vector<std::pair<std::string, std::string>>{
             {"File:1:1", "Last41"}, {"File:1:1", "Save"}, {"File:1:1", "-"}, {"Activity:1:1", "Create Modify Will"}}) {
        // Each round opens the menu again, which works because a refused choice closes it too. If
        // it had stayed open, the repeated File:1:1 would close it instead.
        shell->ProcessToolbarMessage(menu);
        EXPECT_FALSE(shell->ProcessPUMessage(label)) << label;
        EXPECT_FALSE(shell->PopupOpen) << label;
    }
    EXPECT_EQ(run.size(), 1u);
}

TEST_F(DesktopShellTest, TheOverviewWindowAnswersWithTheChosenQuestion) {
    // Puts the shell in the state it has while the overview is up. The text chosen there is a
    // question and not a menu caption, so it goes to PopupResult and no command runs.
    shell->LastToolbarMessage = "Overview";
    shell->PopupOpen = true;
    EXPECT_FALSE(shell->ProcessPUMessage("12"));
    EXPECT_FALSE(shell->PopupOpen);
    EXPECT_EQ(shell->PopupResult, "12");
}

TEST(ShellRequestAddressTest, TheServiceAddressesOfTheQuestionPageAreRequests) {
    const std::string id = "1ABCDEFGHIJKLM";
    // The escapes %7C and %3E become | and >. What follows WQ is the request NW, then the 14
    // characters of the session id, which are taken out, then the data, giving
    // NW|Quest=1||01:>*Ann.
    EXPECT_EQ(DesktopShell::RequestOfAddress("file:///Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&%7CQ%7Ctoken%7CWQNW" + id +
                                             "%7CQuest=1%7C%7C01:%3E*Ann"),
              "NW|Quest=1||01:>*Ann");
    EXPECT_EQ(DesktopShell::RequestOfAddress("/Velto/Vkt_iis2.asp?WCE=Read&WQF1" + id), "F1");
    // None of these is a request: two are other addresses, and two have the service's path but too
    // little after WQ. The answer is no value at all, which differs from an empty request.
    for (const std::string& other :
         {std::string("file:///tmp/page.htm"), std::string("/Velto/Vkt_iis2.asp?WCE=Read&WQXS"),
          std::string("/Velto/Vkt_iis2.asp?WCE=Read&WQ"), std::string("about:blank")})
        EXPECT_EQ(DesktopShell::RequestOfAddress(other), std::nullopt) << other;
}

// Derives from the plain engine fixture, so no host exists until the start-up makes one.
class BrowserShellStartTest : public testing::EngineTest {};

TEST_F(BrowserShellStartTest, TheStartUpShowsTheShellOverAHostOfItsOwn) {
    useFixture("kb:zz");
    testing::UseProduct(engine(), "zz", "wq");
    ShowBrowserShell(engine());
    EXPECT_TRUE(ui().toolWindows["fMUQ1"]);
    ASSERT_NE(engine().service().DesktopBrowserShell, nullptr);
    BrowserShell& made = BrowserShellOf(engine());
    // Addresses are compared, not contents: asking for the shell again must give the same object.
    EXPECT_EQ(&made, engine().service().DesktopBrowserShell.get()) << "one shell for the run";
    EXPECT_TRUE(made.host().HostedModeFlag);
    EXPECT_FALSE(engine().service().WebServiceRunning()) << "the desktop user answers the boxes";
}

}  // namespace
}  // namespace torvaline
