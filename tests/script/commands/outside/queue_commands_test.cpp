// The queue transactions inside the web service host (embedded queue, manual clock): the
// QMESSAGE records, and DO XML TRANSACTION's reply, error summary, time-out with its
// module restart, and the waiting page other browsers get meanwhile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "database/database_access.h"
#include "foundation/config/company_config.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/outside/queue_commands.h"
#include "script/commands/xml/xml_state.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/host_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class QueueCommandsTest : public HostTest {
protected:
    // The home folder, the queue module script and the application path are all in place before a
    // test calls start(), because starting the host also starts the module found there.
    void SetUp() override {
        HostTest::SetUp();
        // The script stays alive for 60 seconds, far longer than a test needs, and exec makes the
        // sleep take over the shell's process, so stopping the started process leaves no child
        // sleeping behind it.
        writeFile("app/QuarnelQueueModule", "#!/bin/sh\nexec sleep 60\n");
        // A newly written file normally has no execute permission, and the module could not be
        // started without it.
        std::filesystem::permissions(home() / "app/QuarnelQueueModule", std::filesystem::perms::owner_all);
        engine().company().ApplicationPath = "app\\";
    }
    OutsideCommandState& outside() { return OutsideStateOf(engine()); }
};

TEST_F(QueueCommandsTest, TwoQueueRecordsGoOutWithOneLabelAndNoServiceFailsTheSend) {
    engine().scripts().Records.CurrentTableKind = "QMESSAGEQUOTE";
    engine().scripts().Settings.PresentationStyle = "S1";
    (void)engine().database().records.actionData.set(1, 5, "<Quote/>");
    // The same record goes out further down once start() has run, so this false comes from the
    // service state and not from the record.
    EXPECT_FALSE(WriteRecordToQueue(engine()));  // the service is not running yet
    start();
    ASSERT_TRUE(WriteRecordToQueue(engine()));
    // The manual clock moves on one second between the two sends, so the bodies differ in their
    // time (10:00:00, then 10:00:01) while the labels must still be equal.
    clock().advanceMillis(1000);
    ASSERT_TRUE(WriteRecordToQueue(engine()));
    // The queue is named after the current table kind, QMESSAGEQUOTE, set at the top of the test.
    const std::string path = ".\\PRIVATE$\\QMESSAGEQUOTE";
    const auto first = queue.Peek(path, 0, 0);
    const auto second = queue.Peek(path, 1, 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->label, second->label);
    // The time is followed by the date with nothing between them, then the presentation style,
    // then the text from row 1, column 5.
    EXPECT_THAT(first->body, HasSubstr("|IN|10:00:0015/06/2026|S1|<Quote/>"));
    EXPECT_THAT(second->body, HasSubstr("|IN|10:00:0115/06/2026|S1|<Quote/>"));
}

TEST_F(QueueCommandsTest, AReplyWithErrorsBecomesTheErrorSummary) {
    start();
    // The reply has to be in the queue before RunXmlTransaction is called, since that call returns
    // only when the transaction has ended. Here the date comes before the time, the other way
    // round from the records sent above.
    EXPECT_TRUE(queue.Send(ServiceHost::ExternalQueuePath, "",
                           "|OUT|15/06/202610:00:00|<Quote><ErrorAddress id='1'>Post code\r\n</ErrorAddress></Quote>"));
    XmlStateOf(engine()).XmlMessageBuffer = "<Quote/>";
    RunXmlTransaction(engine());
    // The id attribute 1 turns into the section title Address, and the error text "Post code" with
    // its line break comes out as "Postcode&&".
    EXPECT_EQ(XmlStateOf(engine()).QuoteReplyText,
              "<Quote><Errors>The following errors were encountered for data passed to the Quote system: && && "
              "BLDSection: Address&&Postcode&&</Errors></Quote>");
    // Only start() has started the module; a transaction that gets its reply leaves it running.
    EXPECT_EQ(outside().QueueModuleStarts, 1);
}

TEST_F(QueueCommandsTest, WhileTheTransactionWaitsAnotherBrowserGetsTheWaitingPageAndATimeOutRestartsTheModule) {
    start();
    // The other browser's request is posted first, so it is already pending while the transaction
    // holds the host; its page is collected afterwards with reply().
    post("WAITINGCLIENT1", "NX", "Q5");
    XmlStateOf(engine()).XmlMessageBuffer = "<Quote/>";
    RunXmlTransaction(engine());
    // No reply was queued, so the transaction runs into its time-out and reports Failed.
    EXPECT_EQ(XmlStateOf(engine()).QuoteReplyText, "<Quote><Failed>1</Failed></Quote>");
    // One start comes from start() and the second from the time-out.
    EXPECT_EQ(outside().QueueModuleStarts, 2);
    const std::string page = reply("WAITINGCLIENT1");
    EXPECT_THAT(page, HasSubstr("<P><B>Please wait...</B><BR>\r\n"));
    EXPECT_THAT(page, HasSubstr("document.location.replace(NavUrl);"));
    // The address ends in WQ followed by the posted NX, client name and Q5 run together, so the
    // reloaded page repeats the same request.
    EXPECT_THAT(page, HasSubstr("WQNXWAITINGCLIENT1Q5';\r\n"));
    EXPECT_TRUE(std::filesystem::exists(home() / "XML2Quarnel.txt"));
}

TEST(WaitingPage, HasItsTwentyTwoLines) {
    const std::string page = WaitingPage("http://x/a");
    EXPECT_THAT(page, StartsWith("<HTML>\r\n<HEAD>\r\n"));
    EXPECT_THAT(page, HasSubstr("\r\nvar NavUrl='http://x/a';\r\nfunction window_onload() {\r\n"));
    EXPECT_THAT(page, HasSubstr("<BODY  LANGUAGE=javascript onload='return window_onload()'>\r\n"));
    // Each line ends in a line feed, the last one included, so counting line feeds counts lines.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 22);
}

}  // namespace
}  // namespace torvaline::testing
