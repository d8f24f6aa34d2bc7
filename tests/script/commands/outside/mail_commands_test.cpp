// The e-mail commands: the slots and their limits, the body's line breaks and links, and the
// three sends, through a recording mail system and once through the SMTP sink.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "platform/mail/mail.h"
#include "script/commands/outside/mail_commands.h"
#include "script/commands/outside/outside_state.h"
#include "script/script_fixture.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The engine owns the recording mail system and mail_ merely points into it. The pointer holds
// until setMail() is called again, so a test that installs another mail system must not use mail()
// afterwards.
class MailCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        auto recording = std::make_unique<RecordingMail>();
        // The raw pointer has to be taken before the move, which leaves recording empty.
        mail_ = recording.get();
        engine().setMail(std::move(recording));
        // The attachment rule depends on this folder: pdf\will.pdf lies inside it and may be sent,
        // while a file in another folder of the same home is refused.
        engine().session().PdfDirectory = "pdf\\";
        writeFile("pdf/will.pdf", "%PDF-1.4");
    }
    OutgoingMail& outgoing() { return OutsideStateOf(engine()).Mail; }
    RecordingMail& mail() { return *mail_; }

private:
    RecordingMail* mail_ = nullptr;
};

TEST_F(MailCommandsTest, ASixthRecipientShowsTheLimitAndKeepsTheFive) {
    std::string body = "NEW EMAIL";
    // Each round closes the command before it and opens the next, so the body ends with a command
    // left open, as writeScripts() takes it.
    for (int k = 1; k <= 6; ++k) body += "><ADD EMAIL RECIPIENT r" + std::to_string(k) + "@example.test";
    writeScripts({{"T", body}});
    run("T");
    // The sixth address neither replaces a stored one nor adds a slot: r6 is missing and r1 to r5
    // keep their order.
    EXPECT_THAT(outgoing().MailRecipients, ElementsAre("r1@example.test", "r2@example.test", "r3@example.test",
                                                       "r4@example.test", "r5@example.test"));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error: T");
    EXPECT_EQ(ui().shown[0].prompt, "Unable to define more than 5 recipients\r\nError in ADD_EMAIL_RECIPIENTS");
    EXPECT_EQ(ui().shown[0].buttons, 16);
}

TEST_F(MailCommandsTest, TheSlotLimitsAndTheMissingNewEmailHaveTheirMessages) {
    // The early copy recipient comes before NEW EMAIL has made the slots, so it fails with the
    // bare error text and no mention of a limit.
    std::string body = "ADD EMAIL CC RECIPIENT early@example.test><NEW EMAIL";
    for (int k = 1; k <= 11; ++k) body += "><ADD EMAIL CC RECIPIENT c" + std::to_string(k) + "@example.test";
    // The same file is added six times. Duplicates are not merged: five fill the slots and the
    // sixth brings the message.
    for (int k = 1; k <= 6; ++k) body += "><ADD EMAIL ATTACHMENT pdf\\will.pdf";
    writeScripts({{"T", body}});
    run("T");
    EXPECT_THAT(
        messageTexts(),
        ElementsAre("Script Error: T: Error in ADD_EMAIL_CCRECIPIENTS",
                    "Script Error: T: Unable to define more than 10 CC recipients\r\nError in ADD_EMAIL_CCRECIPIENTS",
                    "Script Error: T: Unable to define more than 5 attachments\r\nError in ADD_EMAIL_ATTACHMENT"));
    // Index 9 is the last of the ten slots. Holding c10 shows that the early address took no slot
    // and that c11 did not overwrite the last one.
    EXPECT_EQ(outgoing().MailCcRecipients[9], "c10@example.test");
}

TEST_F(MailCommandsTest, AddressesAndAttachmentPathsAreCleanedAsTheyAreStored) {
    writeScripts({{"T",
                   "NEW EMAIL><ADD EMAIL RECIPIENT fred smith@example.test"
                   "><ADD EMAIL ATTACHMENT C:\\out files\\a:b.pdf"}});
    run("T");
    // A space in an address turns into an underscore instead of being dropped.
    EXPECT_EQ(outgoing().MailRecipients[0], "fred_smith@example.test");
    // In a path, spaces are dropped and a colon becomes a dash, except the one after the drive
    // letter: C:\out files\a:b.pdf gives C:\outfiles\a-b.pdf.
    EXPECT_EQ(outgoing().MailAttachments[0], "C:\\outfiles\\a-b.pdf");
}

TEST_F(MailCommandsTest, TheBodyBreaksLinesAtDoubleAmpersandsAndClosesLinks) {
    writeScripts({{"T",
                   "SET EMAIL BODY Dear Client && See <a href='http://x.test/my will.pdf'>it</a>&&"
                   "<a href='a b'>b</a>"}});
    run("T");
    // The blanks on both sides of && go with it, so "Client && See" breaks without a trailing or
    // leading space. Inside the quotes of an href spaces are removed, as in "my will.pdf", while
    // those in the text and between a and href stay.
    EXPECT_EQ(engine().scripts().Settings.EmailBody,
              "Dear Client\r\nSee <a href='http://x.test/mywill.pdf'>it</a>\r\n<a href='ab'>b</a>");
    // The second link has no closing quote, so its end is unknown and its space is left alone.
    EXPECT_EQ(StripSpacesInLinks("href='a b' and href='c d"), "href='ab' and href='c d");
}

TEST_F(MailCommandsTest, EachSendCarriesRecipientsCopiesAndAttachmentsAndSetsSuccess) {
    // One NEW EMAIL serves all three sends: the recipients, copy, attachment and subject stay in
    // their slots after a send, and the next send uses them again.
    writeScripts({{"T",
                   "NEW EMAIL><ADD EMAIL RECIPIENT a@example.test><ADD EMAIL CC RECIPIENT c@example.test"
                   "><ADD EMAIL ATTACHMENT pdf\\will.pdf><SET EMAIL SUBJECT Your will><SET EMAIL BODY Hello"
                   "><SEND EMAIL><IF SUCCESS><<sent1>><END IF><SEND OUTLOOK EMAIL><IF SUCCESS><<sent2>><END IF"
                   "><SEND NOTES EMAIL><IF SUCCESS><<sent3>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<sent1>\r\n<sent2>\r\n<sent3>");
    ASSERT_EQ(mail().sent.size(), 3u);
    for (const MailMessage& message : mail().sent) {
        // Five slots exist but one is filled; the empty ones must not reach the message as blank
        // addresses.
        EXPECT_THAT(message.to, ElementsAre("a@example.test"));
        EXPECT_THAT(message.cc, ElementsAre("c@example.test"));
        ASSERT_EQ(message.attachments.size(), 1u);
        // Just the file name is compared, because the folder in front of it is this test's home.
        EXPECT_EQ(message.attachments[0].filename(), "will.pdf");
        EXPECT_EQ(message.subject, "Your will");
    }
    EXPECT_EQ(mail().sent[0].body, "Hello");
    // The second message is the Outlook one, whose body gets two line breaks before and two after.
    // The plain send above passes the body as it is.
    EXPECT_EQ(mail().sent[1].body, "\r\n\r\nHello\r\n\r\n");
}

TEST_F(MailCommandsTest, AFailedSendOrAnAttachmentOutsideTheFoldersSetsFailed) {
    // From here on the recording mail system fails a send with this text, until the string is
    // cleared again.
    mail().failWith = "550 mailbox unavailable";
    writeScripts({{"T",
                   "NEW EMAIL><ADD EMAIL RECIPIENT a@example.test><SEND EMAIL><IF FAILED><<failed1>><END IF"
                   "><SEND NOTES EMAIL><IF FAILED><<failed2>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<failed1>\r\n<failed2>");
    // Two sends fail but one box is expected: both set FAILED, and a script can't rely on a
    // message coming with it.
    EXPECT_THAT(messageTexts(), ElementsAre("Error Sending Email: Error 1 - 550 mailbox unavailable Occured in "
                                            "Script function SEND_MAIL"));

    // With the mail system working again, a failure in the second half can come from nothing but
    // the attachment.
    mail().failWith.clear();
    mail().sent.clear();
    writeFile("secret/keys.txt", "k");
    writeScripts({{"T",
                   "NEW EMAIL><ADD EMAIL RECIPIENT a@example.test><ADD EMAIL ATTACHMENT secret\\keys.txt"
                   "><SEND EMAIL><IF FAILED><<refused>><END IF"}});
    run("T");
    // A substring is enough, since the text collected by the first run may still stand before it.
    EXPECT_THAT(collected(), HasSubstr("<refused>"));
    // The empty list shows that the refusal comes before the mail system is called, so the message
    // does not go out without its attachment either.
    EXPECT_TRUE(mail().sent.empty());
}

TEST_F(MailCommandsTest, AnHtmlOutlookBodyTakesItsImagesFromTheLocalWebServer) {
    // The product code completes the ini key: with wq the page address is looked up under
    // ASPURLwq, the key that sentBody writes.
    engine().session().ProductCode = "wq";
    const std::string body =
        "<HTML><img src='https://www.example.test/site/img/logo.gif'> <img src=\"img/x.gif\"></HTML>";
    // Sends the same body once for a given page address and returns what the mail system received.
    // The slots are filled directly, after CmdNewEmail() has made them, so the script is just the
    // send itself.
    const auto sentBody = [&](const std::string& page) {
        writeFile("zzprod.ini", "[TIIS Settings]\r\nASPURLwq=" + page + "\r\n");
        mail().sent.clear();
        CmdNewEmail(engine());
        outgoing().MailRecipients[0] = "a@example.test";
        engine().scripts().Settings.EmailBody = body;
        writeScripts({{"T", "SEND OUTLOOK EMAIL"}});
        run("T");
        return mail().sent.empty() ? std::string("(not sent)") : mail().sent[0].body;
    };
    EXPECT_EQ(
        sentBody("http://localhost:8080/Velto/Vkt_iis2.asp"),
        "\r\n\r\n<HTML><img src='http://localhost:8080/velto/img/logo.gif'> <img src=\"img/x.gif\"></HTML>\r\n\r\n")
        << "a relative link stays";
    // The page address here is not a local one, so the images keep their links and the body gains
    // nothing but its line breaks.
    EXPECT_EQ(sentBody("https://www.example.test/Velto/Vkt_iis2.asp"), "\r\n\r\n" + body + "\r\n\r\n");
}

TEST_F(MailCommandsTest, TheNotesSendAnnouncesEachStepWithTheTraceMarker) {
    // This switch makes the Notes send show a box before and after each step. The boxes must not
    // disturb the result, so SUCCESS is checked as well.
    engine().database().settings.TraceMode = true;
    writeScripts({{"T",
                   "NEW EMAIL><ADD EMAIL RECIPIENT a@example.test><ADD EMAIL ATTACHMENT pdf\\will.pdf"
                   "><SEND NOTES EMAIL><IF SUCCESS><<sent>><END IF"}});
    run("T");
    EXPECT_EQ(collected(), "<sent>");
    std::vector<std::string> steps;
    for (const MessageBoxRequest& box : ui().shown) steps.push_back(box.prompt);
    // Every step appears as a pair, the second with "...done". Attachments are numbered from 1,
    // and a second file would add another pair.
    EXPECT_THAT(
        steps, ElementsAre("Creating Notes Session", "Creating Notes Session...done", "Opening Notes mailbox",
                           "Opening Notes mailbox...done", "Creating mail document", "Creating mail document...done",
                           "Writing email", "Writing email...done", "Adding attachment 1", "Adding attachment 1...done",
                           "Sending the email", "Sending the email...done"));
}

TEST_F(MailCommandsTest, TheSinkReceivesTwoRecipientsOneCopyAndOneAttachment) {
    TORVALINE_NEED_SERVICE("TORVALINE_SMTP_PORT");
    writeFile("zzprod.ini", "[Mail]\r\nSMTP Server=127.0.0.1:" + ServiceValue("TORVALINE_SMTP_PORT") +
                                "\r\nSender=wills@torvaline.test\r\n");
    // This destroys the recording mail system, so mail() is not to be used in the rest of this
    // test. The new one takes its server and sender from the ini file written above.
    engine().setMail(std::make_unique<ConfiguredMail>(engine()));
    writeScripts(
        {{"T",
          "NEW EMAIL><ADD EMAIL RECIPIENT one@example.test><ADD EMAIL RECIPIENT two@example.test"
          "><ADD EMAIL CC RECIPIENT copy@example.test><ADD EMAIL ATTACHMENT pdf\\will.pdf"
          "><SET EMAIL SUBJECT Will " +
              home().parent_path().filename().string() + "><SET EMAIL BODY Line one && Line two><SEND EMAIL"}});
    run("T");
    // The flag is read directly because the script ends with the send and collects no text.
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1) << ::testing::PrintToString(messageTexts());
    std::string found;
    // A hundred rounds of 50 milliseconds give the sink about five seconds. The spool may hold
    // other messages too, so the right one is found by its subject, which carries the name of this
    // test's folder.
    for (int k = 0; k < 100 && found.empty(); ++k) {  // the sink writes its file after it answers
        for (const auto& entry : std::filesystem::directory_iterator(ServiceValue("TORVALINE_SMTP_SPOOL"))) {
            // Binary mode keeps the CR LF pairs that the check of the body's line break needs.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("Will " + home().parent_path().filename().string()) != std::string::npos)
                found = text.str();
        }
        if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The copy recipient must be among the addresses handed to the server, after the two main
    // ones; a Cc header alone would deliver nothing to it.
    EXPECT_THAT(found, HasSubstr("X-RcptTo: one@example.test, two@example.test, copy@example.test"));
    EXPECT_THAT(found, HasSubstr("Line one\r\nLine two"));
    EXPECT_THAT(found, HasSubstr("filename=\"will.pdf\""));
}

}  // namespace
}  // namespace torvaline::testing
