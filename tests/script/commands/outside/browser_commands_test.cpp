// The hidden-browser commands with headless Chromium against form pages served here with
// cpp-httplib on 127.0.0.1, and POP UP, RESTART ISERVER and LAUNCH BROWSER without a page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "database/database_access.h"
#include "foundation/text/html_escape.h"
#include "platform/browser/hidden_browser.h"
#include "script/commands/outside/browser_commands.h"
#include "script/commands/outside/outside_state.h"
#include "script/script_fixture.h"
#include "support/services.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_process.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The httplib handlers run on the server's own threads while the test body runs on the main one,
// so posted_ is shared between them and mutex_ guards each access to it. The other members are set
// before a script runs and are just read afterwards.
class BrowserCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        server_.Get("/form", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<html><body><form><input name='Surname' value='O&apos;Brien &amp; &lt;Co&gt;'>"
                "<input id='Town' value='Ely'></form></body></html>",
                "text/html");
        });
        server_.Post("/post", [this](const httplib::Request& request, httplib::Response& response) {
            // The lock pairs with the one in posted(): a second post may arrive while the test
            // thread is copying the list.
            std::lock_guard lock(mutex_);
            posted_.push_back({request.get_param_value("Surname"), request.get_param_value("Forename")});
            response.set_content("<html><body>thanks</body></html>", "text/html");
        });
        server_.Get("/never", [](const httplib::Request&, httplib::Response& response) {
            // Four seconds outlast the Wait Seconds=2 written to zzprod.ini below, so the
            // browser's wait runs out before this answer comes. Raising the wait to four or more
            // would make the page load and the failure test break.
            std::this_thread::sleep_for(std::chrono::seconds(4));
            response.set_content("late", "text/html");
        });
        // Binding comes before the thread starts, so port_ is already known when url() builds an
        // address. The loop after it waits until the server accepts calls, as a script that ran
        // sooner could find nobody listening and a stop() too early might miss the server.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The folder's ini file names the Chromium program and shortens the page wait. It must be
        // in place before a script opens the browser.
        writeFile("zzprod.ini",
                  "[Hidden Browser]\r\nProgram=" + ServiceValue("TORVALINE_CHROMIUM") + "\r\nWait Seconds=2\r\n");
        // Rows 1, 2 and 4 get a field name and row 3 stays without one, so a reader that counted
        // fields instead of matching names would put Town in the wrong row.
        RecordArray& records = engine().database().records;
        (void)records.actionData.set(1, FieldNameAt, "Surname");
        (void)records.actionData.set(2, FieldNameAt, "Forename");
        (void)records.actionData.set(4, FieldNameAt, "Town");
    }
    void TearDown() override {
        // The browser goes first, while the server can still answer it. Then stop() makes
        // listen_after_bind() return, which lets join() finish; destroying a std::thread that is
        // still joinable would end the whole test program.
        OutsideStateOf(engine()).Browser.reset();
        server_.stop();
        thread_.join();
        ScriptTest::TearDown();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, so a caller can loop over it without holding mutex_.
    std::vector<std::pair<std::string, std::string>> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> posted_;
};

TEST_F(BrowserCommandsTest, BothTransactionsPostEveryFieldUnchanged) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FirstRecordColumn, "A & \"B\" <c> 'd'");
    (void)records.actionData.set(2, FirstRecordColumn, "Ann");
    // A script body starts inside its first angle bracket and leaves the last one open, so
    // commands are parted by "><". Text in doubled brackets is collected with one pair left:
    // <<one>> comes out as <one>.
    writeScripts({{"T", "DO HTML TRANSACTION " + url("/post") +
                            "><IF SUCCESS><<one>><END IF"
                            "><DO HTML TRANSACTION2 " +
                            url("/post") + "><IF SUCCESS><<two>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<one>\r\n<two>") << ::testing::PrintToString(messageTexts());
    // The count is asserted before the loop, because with no posts at all the loop would check
    // nothing and the test would pass.
    ASSERT_EQ(posted().size(), 2u);
    for (const auto& [surname, forename] : posted()) {
        // The value holds an ampersand, both kinds of quote and angle brackets. Equality here
        // shows that whatever escaping the page needs on the way is undone exactly once.
        EXPECT_EQ(surname, "A & \"B\" <c> 'd'");
        EXPECT_EQ(forename, "Ann");
    }
}

TEST_F(BrowserCommandsTest, SetHtmlReadsTheFieldsOfTheShownPage) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    writeScripts({{"T", "HTML NAVIGATE " + url("/form") + "><SET HTML><IF SUCCESS><<read>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<read>") << ::testing::PrintToString(messageTexts());
    const RecordArray& records = engine().database().records;
    // The page's attribute reads O&apos;Brien &amp; &lt;Co&gt;, so the cell must receive the
    // decoded text and not the markup.
    EXPECT_EQ(records.actionData.cell(1, FirstRecordColumn), "O'Brien & <Co>");
    // This input has an id but no name, so the match with row 4 has to come from the id.
    EXPECT_EQ(records.actionData.cell(4, FirstRecordColumn), "Ely");
}

TEST_F(BrowserCommandsTest, APageThatNeverLoadsFailsAfterTheWait) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    writeScripts({{"T", "HTML NAVIGATE " + url("/never") + "><IF FAILED><<failed>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<failed>");
}

TEST_F(BrowserCommandsTest, RestartNeedsATwoLetterCodeAndAnAddressAndLaunchOnlyWebOrOwnFiles) {
    // The first address is good but the code w is one letter; the second code is good but 1.2.3
    // has three parts. Each fault therefore gives its own message, and a failed command does not
    // stop the ones after it.
    writeScripts({{"T",
                   "RESTART ISERVER w,127.0.0.1:8080><IF FAILED><<code>><END IF"
                   "><RESTART ISERVER wq,1.2.3><IF FAILED><<address>><END IF"
                   "><LAUNCH BROWSER /etc/passwd"}});
    run("T");
    EXPECT_EQ(collected(), "<code>\r\n<address>");
    EXPECT_THAT(messageTexts(),
                ElementsAre(HasSubstr("Invalid service selected"), HasSubstr("Invalid IP address provided"),
                            HasSubstr("LAUNCH BROWSER opens web addresses")));
    // The message page's values sit in attributes of either quote: both quotes are escaped.
    EXPECT_EQ(EscapeHtml("a&\"<>'", HtmlEscape::Attribute), "a&amp;&quot;&lt;&gt;&#39;");

    // A scripted browser in the shared state takes the place of Chromium, so the address is
    // recorded instead of visited. The test keeps its own shared_ptr to read the calls afterwards.
    auto scripted = std::make_shared<ScriptedBrowser>();
    OutsideStateOf(engine()).Browser = scripted;
    writeScripts({{"T", "RESTART ISERVER wq,127.0.0.1:8080><IF SUCCESS><<sent>><END IF"}});
    // Drops what the first run collected; otherwise <code> and <address> would still stand before
    // <sent>.
    scripts().XmlStringBuffer.clear();
    run("T");
    EXPECT_EQ(collected(), "<sent>");
    // The two literals join into one string, so a single call is expected. The code wq appears in
    // it three times: within the two names between the bars and again after RS=.
    EXPECT_THAT(scripted->calls, ElementsAre("navigate 1 http://127.0.0.1:8080/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&"
                                             "|Q|.QVKT_Q_wq|wqDZRESTARTISERVER|Key=,,RS=wq"))
        << "the stop carries the service's restart key (none in this folder)";
}

// RESTART ISERVER against the service program itself: the hidden browser sends the stop with
// the service's restart key, the service ends, and started again it serves a new session.
TEST_F(BrowserCommandsTest, RestartIserverEndsTheRealServiceWhichStartsAgain) {
    TORVALINE_NEED_SERVICE("TORVALINE_CHROMIUM");
    // The service works on its own copy of the zz folder, so what it writes there, restart.key
    // included, stays out of the source tree.
    const std::filesystem::path serviceHome = home() / "service";
    std::filesystem::copy(KbDir() / "zz", serviceHome, std::filesystem::copy_options::recursive);
    auto service = std::make_unique<ServiceProcess>(serviceHome, "", "both", 0);
    ASSERT_TRUE(service->started());
    const int port = service->port();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(service->ready());
    // The script's machine holds the same restart key, readable by its owner only.
    std::filesystem::copy_file(serviceHome / "restart.key", home() / "restart.key");
    // With no further option, permissions() replaces the whole mode, so the result is owner read
    // and write whatever mode the copied file came with.
    std::filesystem::permissions(home() / "restart.key",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Opening a session first, with its 14-character id, proves that the service was really
    // serving before the stop.
    FrontBrowser browser;
    ASSERT_EQ(browser.open(port).size(), 14U);

    writeScripts({{"T", "RESTART ISERVER wq,127.0.0.1:" + std::to_string(port) + "><IF SUCCESS><<sent>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<sent>") << ::testing::PrintToString(messageTexts());
    // SUCCESS tells that the stop was sent, not that the process is gone, so its end is waited
    // for.
    EXPECT_TRUE(WaitFor([&] { return !service->running(); })) << "the stop with the key ends the service";

    // The new process is created before the assignment destroys the old object. That works because
    // the old process has ended by now and the port is read anew from the new one.
    service = std::make_unique<ServiceProcess>(serviceHome, "", "both", 0);
    ASSERT_TRUE(service->started());
    const int again = service->port();
    ASSERT_GT(again, 0);
    ASSERT_TRUE(service->ready());
    FrontBrowser next;
    const std::string id = next.open(again);
    ASSERT_EQ(id.size(), 14U);
    EXPECT_EQ(PageStart(next.get(again, "WQCL" + id + "RS=wq")), 1) << "started again, it serves the interview";
}

class PopUpTest : public HostTest {};

TEST_F(PopUpTest, AWindowOfFourHundredByThreeHundredIsCentredOnTheBrowsersScreen) {
    ServiceHost& service = start();
    // The command is called directly, without a script, and leaves its window script in
    // PendingOnLoadScript for the page.
    CmdPopUp(engine(), "help.htm,400,300");
    EXPECT_EQ(service.PendingOnLoadScript, "");  // two commas: nothing
    // The third comma is needed even when no options follow it; empty options give resizable=0 and
    // scrollbars=no.
    CmdPopUp(engine(), "help.htm,400,300,");
    // The offsets are half the space left over on a 640 by 480 screen: (640 - 400) / 2 = 120
    // across and (480 - 300) / 2 = 90 down. For 200 by 100 below, the same sum gives 220 and 190.
    EXPECT_THAT(service.PendingOnLoadScript,
                HasSubstr("\",\"NoTitle\",\"Width=400,height=300,screenX=120,screenY=90,top=90,"
                          "left=120,resizable=0,scrollbars=no\");"));
    EXPECT_THAT(service.PendingOnLoadScript, HasSubstr("WQWI"));
    EXPECT_THAT(service.PendingOnLoadScript, HasSubstr("help.htmRS="));
    CmdPopUp(engine(), "help.htm,200,100,RESIZE SCROLL");
    EXPECT_THAT(service.PendingOnLoadScript,
                HasSubstr("screenX=220,screenY=190,top=190,left=220,resizable=1,scrollbars=yes"));
}

}  // namespace
}  // namespace torvaline::testing
