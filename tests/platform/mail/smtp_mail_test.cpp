// The SMTP form of the mail layer against the SMTP sink of scripts/services.sh, and the
// checks that refuse a message before anything is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/session.h"
#include "platform/mail/mail.h"
#include "support/engine_fixture.h"
#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The spooled messages that hold `marker`.
std::vector<std::string> SpooledWith(const std::string& marker) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(ServiceValue("TORVALINE_SMTP_SPOOL"))) {
        if (entry.path().filename().string().starts_with(".")) continue;
        // Binary mode keeps the CRLF pairs that the body check looks for.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(marker) != std::string::npos) found.push_back(text.str());
    }
    return found;
}

MailSettings SinkSettings() {
    MailSettings settings;
    settings.server = "smtp://127.0.0.1:" + ServiceValue("TORVALINE_SMTP_PORT");
    settings.sender = "drafting@torvaline.test";
    settings.connectSeconds = 10;
    return settings;
}

class SmtpMailTest : public EngineTest {};

TEST_F(SmtpMailTest, TheSinkReceivesRecipientsCopyAndAttachmentWithTheBodyLines) {
    TORVALINE_NEED_SERVICE("TORVALINE_SMTP_PORT");
    writeFile("out/Will of Smith.pdf", "%PDF-1.4 the will");
    MailMessage message;
    message.to = {"client@example.test", "partner@example.test"};
    message.cc = {"office@example.test"};
    message.subject = "Your will \x96 draft";  // an en dash in Windows-1252
    // The spool outlives the test: the message is found by a marker of this run alone.
    const std::string marker = "Dear Client " + home().parent_path().filename().string();
    message.body = marker + "\r\nYour will is attached.";
    message.attachments = {home() / "out/Will of Smith.pdf"};
    ASSERT_EQ(SmtpMail(SinkSettings()).send(message), "");

    std::vector<std::string> spooled;
    // At most 100 waits of 50 ms, about five seconds in all; the loop ends as soon as a message
    // turns up.
    for (int k = 0; k < 100 && spooled.empty(); ++k) {  // the sink writes its file after it answers
        spooled = SpooledWith(marker);
        if (spooled.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One message for three recipients, not a copy for each.
    ASSERT_EQ(spooled.size(), 1u);
    const std::string& text = spooled[0];
    EXPECT_THAT(text, HasSubstr("X-MailFrom: drafting@torvaline.test"));
    // The envelope list holds the copy address too, after the To addresses; a mail server delivers
    // by the envelope and not by the headers.
    EXPECT_THAT(text, HasSubstr("X-RcptTo: client@example.test, partner@example.test, office@example.test"));
    EXPECT_THAT(text, HasSubstr("To: client@example.test, partner@example.test"));
    EXPECT_THAT(text, HasSubstr("Cc: office@example.test"));
    // The dash is outside ASCII, so the subject travels as a Base64 encoded word after conversion
    // from Windows-1252 to UTF-8.
    EXPECT_THAT(text, HasSubstr("Subject: =?UTF-8?B?"));
    EXPECT_THAT(text, HasSubstr(marker + "\r\nYour will is attached."));
    EXPECT_THAT(text, HasSubstr("filename=\"Will of Smith.pdf\""));
    EXPECT_THAT(text, HasSubstr("JVBERi0xLjQgdGhlIHdpbGw="));  // the attachment in Base64
}

TEST_F(SmtpMailTest, ABadMessageIsRefusedBeforeAnythingIsSent) {
    writeFile("note.txt", "x");
    // The what text names the row when a check fails; reason is a part of the expected text, not
    // all of it.
    struct Case {
        const char* what;
        MailMessage message;
        const char* reason;
    };
    // The fields of a message are to, cc, subject, body and attachments, in that order. Each row
    // spoils one of them, so the reason can come from that field alone. In the two CRLF rows the
    // text after the break would otherwise become a Bcc header of its own.
    const Case cases[] = {
        {"no recipient", {{}, {}, "s", "b", {}}, "no recipient"},
        {"a header in an address", {{"a@b.test\r\nBcc: c@d.test"}, {}, "s", "b", {}}, "Not an e-mail address"},
        {"an address without @", {{"Fred_Smith"}, {}, "s", "b", {}}, "Not an e-mail address"},
        {"a bad copy address", {{"a@b.test"}, {"<x@y.test>"}, "s", "b", {}}, "Not an e-mail address"},
        {"a line break in the subject", {{"a@b.test"}, {}, "s\r\nBcc: c@d.test", "b", {}}, "line break"},
        {"a missing attachment", {{"a@b.test"}, {}, "s", "b", {home() / "gone.pdf"}}, "Attachment not found"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(MailMessageFault(c.message), HasSubstr(c.reason)) << c.what;
        // These settings name no server. Since the message's fault is returned and not the lack of
        // a server, send() checks the message first.
        EXPECT_THAT(SmtpMail(MailSettings{}).send(c.message), HasSubstr(c.reason)) << c.what;
    }
    // The same kind of message with a file that exists passes, so the attachment rule looks at the
    // disk and does not refuse attachments as such.
    EXPECT_EQ(MailMessageFault({{"a@b.test"}, {}, "s", "b", {home() / "note.txt"}}), "");
}

TEST_F(SmtpMailTest, NoServerOrAClosedPortGivesAReason) {
    const MailMessage message{{"a@b.test"}, {}, "s", "b", {}};
    EXPECT_THAT(SmtpMail(MailSettings{}).send(message), HasSubstr("No mail server"));
    MailSettings closed;
    closed.server = "127.0.0.1:1";
    closed.sender = "x@y.test";
    // Only the presence of a reason is checked, so the test does not depend on how the connection
    // fails.
    EXPECT_THAT(SmtpMail(closed).send(message), Not(""));
}

TEST_F(SmtpMailTest, TheSettingsComeFromTheMailSectionOfTheProductIniFile) {
    writeFile("zzprod.ini",
              "[Mail]\r\nSMTP Server=smtps://mail.example.test:465\r\nSMTP User=drafter\r\n"
              "SMTP Password=pw\r\n");
    // The company code picks the file: zz leads to zzprod.ini. It must be set before the settings
    // are read.
    engine().session().CompanyCode = "zz";
    const MailSettings settings = MailSettingsFor(engine());
    EXPECT_EQ(settings.server, "smtps://mail.example.test:465");
    EXPECT_EQ(settings.userName, "drafter");
    EXPECT_EQ(settings.password, "pw");
    // The ini text gives no sender, so this is the default.
    EXPECT_EQ(settings.sender, "torvaline@localhost");
}

}  // namespace
}  // namespace torvaline::testing
