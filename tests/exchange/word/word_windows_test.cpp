// The Export and Email windows worked as a user would, and LOAD AND PRINT's word-processor
// road in command-file mode through our generator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "exchange/windows/email_window.h"
#include "exchange/windows/word_export_window.h"
#include "exchange/word/word_exchange.h"
#include "foundation/config/system_options.h"
#include "platform/mail/mail.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/files/session_state.h"
#include "support/sample_edition.h"
#include "support/services.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Binary mode keeps CRLF as it is in the file. A file that cannot be opened reads as empty, so
// comparing its content with any text fails.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportDocumentWindowTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // The current file, the export path and its folder must be there before Load, which takes
        // the offered name and folder from them and shows a message if the folder is missing.
        engine().session().CurrentFileName = "client.wq1";
        engine().systemOptions().ExportPath = "C:\\export\\";
        std::filesystem::create_directories(home() / "export");
        window_.emplace(engine());
        window_->Load();
    }
    // Puts each message into one "title: prompt" string, so that a single comparison checks how
    // many messages came, their order and their words.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const MessageBoxRequest& box : ui().shown) out.push_back(box.title + ": " + box.prompt);
        return out;
    }
    ExportWindow& window() { return *window_; }

private:
    std::optional<ExportWindow> window_;
};

// CheckFilename returns 1 for a refused name, after showing one message, and 0 for an accepted
// one. The part before the extension is what counts: it may not be blank or hold a second dot, and
// device names match in either case. "con" and "nul" are accepted as the code stands, and the
// table holds it to that.
TEST_F(ExportDocumentWindowTest, TheFileNameIsCheckedForItsBaseNameCharactersAndDeviceNames) {
    struct Case {
        const char* name;
        int refused;
        const char* message;
    };
    const Case cases[] = {
        {"aux.doc", 1, "This is a reserved device name\r\nuse a different filename"},
        {"AUX.txt", 1, "This is a reserved device name\r\nuse a different filename"},
        {"lpt1.rtf", 1, "This is a reserved device name\r\nuse a different filename"},
        {"clock$.doc", 1, "This is a reserved device name\r\nuse a different filename"},
        {"my.file.doc", 1, "This is not a valid filename"},
        {".doc", 1, "This is not a valid filename"},
        {"  .doc", 1, "This is not a valid filename"},
        {"a;b.doc", 1, "This is not a valid filename"},
        {"con.doc", 0, nullptr},
        {"nul.doc", 0, nullptr},
        {"client-wq1.doc", 0, nullptr},
    };
    for (const Case& c : cases) {
        // Messages gather across calls, so they are cleared to let each row count only its own.
        ui().shown.clear();
        EXPECT_EQ(window().CheckFilename(c.name), c.refused) << c.name;
        if (!c.message) {
            EXPECT_TRUE(ui().shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(ui().shown.size(), 1u) << c.name;
        EXPECT_EQ(ui().shown[0].title, "File Save");
        EXPECT_EQ(ui().shown[0].prompt, c.message) << c.name;
        EXPECT_EQ(ui().shown[0].buttons, 48);
    }
}

// The current file client.wq1 is offered as client-wq1.doc: its dot becomes a dash, since a name
// with two dots would be refused by the file name check. A type change then replaces only what
// follows the remaining dot.
TEST_F(ExportDocumentWindowTest, TheWindowOffersTheCurrentFileAndATypeChangeSwapsTheExtension) {
    EXPECT_EQ(window().Folder, "C:\\export\\");
    EXPECT_EQ(window().FileName, "client-wq1.doc");
    EXPECT_TRUE(window().SendMailEnabled);
    window().FileTypeClick(1);
    EXPECT_EQ(window().FileName, "client-wq1.rtf");
    window().FileTypeClick(6);
    EXPECT_EQ(window().FileName, "client-wq1.htm");
    EXPECT_EQ(ExportTypeExtension(3), ".txt");
    EXPECT_TRUE(ui().shown.empty());
    // The first window has already loaded, so the changed path affects only a window loaded after
    // this. The check just above proves that the single message comes from the second Load.
    engine().systemOptions().ExportPath = "C:\\nowhere\\";
    ExportWindow missing(engine());
    missing.Load();
    EXPECT_THAT(titles(),
                ElementsAre("Error Setting Export Path: Error in settings for export path\r\nPath:C:\\nowhere\\"));
}

TEST_F(ExportDocumentWindowTest, NoToTheReplaceQuestionSelectsTheBaseNameAndExportsNothing) {
    writeFile("export/client-wq1.doc", "mine");
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    ui().queueReply(ButtonNo);
    window().ExportButtonClick();
    EXPECT_THAT(titles(), ElementsAre("File Save: This file already exists\r\nDo you want to replace it?"));
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_EQ(window().SelectionStart, 0);
    // The length of "client-wq1": the user can type a new base name straight away and keep the
    // extension.
    EXPECT_EQ(window().SelectionLength, 10);
    EXPECT_TRUE(window().FileNameFocus);
    EXPECT_FALSE(window().Closed);
    EXPECT_EQ(readAll(home() / "export/client-wq1.doc"), "mine");
}

// Word processors mark an open document with a lock file beside it, either "~$" before the full
// name or ".~lock." before it and "#" after it. Either one must stop the export before anything is
// written.
TEST_F(ExportDocumentWindowTest, AWordProcessorsLockFileBesideTheTargetGivesTheWarning) {
    for (const std::string lock : {"export/~$client-wq1.doc", "export/.~lock.client-wq1.doc#"}) {
        writeFile(lock, "lock");
        ui().shown.clear();
        window().ExportButtonClick();
        EXPECT_THAT(titles(), ElementsAre("Warning: The document client-wq1.doc is currently open.\r\n"
                                          "Close this document or modify document filename then try again."))
            << lock;
        EXPECT_EQ(ui().mousePointer, 1) << "the normal pointer";
        EXPECT_FALSE(window().Closed);
        EXPECT_FALSE(std::filesystem::exists(home() / "export/client-wq1.doc"));
        // Removed so that the second pass meets only its own lock file. The window can be used
        // again because the warning left it open.
        std::filesystem::remove(home() / lock);
    }
}

TEST_F(ExportDocumentWindowTest, TheExportSavesTheChosenTypeAndClosesAndAFailedSaveKeepsItOpen) {
    window().FileTypeClick(1);
    window().ExportButtonClick();
    EXPECT_TRUE(window().Closed);
    EXPECT_TRUE(readAll(home() / "export/client-wq1.rtf").starts_with("{\\rtf1"));
    EXPECT_FALSE(engine().layout().WordOutput) << "the screen layout is rebuilt without word output";
    // A new window, as the first one closed after its successful export.
    ExportWindow again(engine());
    again.Load();
    // The folder's name belongs to an ordinary file, so no document can be written below it, even
    // by code that creates missing folders.
    again.Folder = "C:\\export\\missing-folder-file\\";
    writeFile("export/missing-folder-file", "a file where the folder should be");
    again.ExportButtonClick();
    EXPECT_FALSE(again.Closed);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Export Error");
}

// Edition a1's document header: nothing on the first page, "- n -" centred on the others,
// whole (the word processor's one-character clean-up has nothing to remove here).
TEST_F(ExportDocumentWindowTest, EditionA1NumbersThePagesAfterTheFirstBetweenDashes) {
    // The header depends on the edition, so the code must be set before the export builds the
    // document.
    engine().session().CompanyCode = "a1";
    window().FileTypeClick(0);
    window().ExportButtonClick();
    ASSERT_TRUE(window().Closed);
    const std::string rtf = readAll(home() / "export/client-wq1.doc");
    EXPECT_THAT(rtf, HasSubstr("\\titlepg{\\headerf \\pard\\par}"));
    EXPECT_THAT(rtf, HasSubstr("{\\header \\pard\\qc "));
    const std::size_t header = rtf.find("{\\header ");
    // Cuts out the header up to its closing \par. "{\header " is 9 characters long and \pard
    // follows it, which also begins with \par; starting the search at header + 10 passes over that
    // backslash.
    const std::string line = rtf.substr(header, rtf.find("\\par", header + 10) - header);
    const std::size_t before = line.find(" - }"), page = line.find("fldinst PAGE"), after = line.find("  -}");
    // npos is the largest value, so a missing page field or right dash could pass a less-than
    // comparison. Those two are checked for on their own; a missing left dash fails the first
    // comparison anyway.
    ASSERT_NE(page, std::string::npos) << line;
    EXPECT_LT(before, page) << line;
    EXPECT_NE(after, std::string::npos) << line;
    EXPECT_LT(page, after) << line;
}

// A template that cannot be used costs one message, and the builder is usable again afterwards. No
// template, given as an empty path or "N/A", is not an error and shows nothing.
TEST_F(ExportDocumentWindowTest, TemplateNoneGivesNoMessageAndABadTemplateTheErrorThenAnEmptyDocument) {
    WordExchange& word = engine().word();
    engine().systemOptions().TemplatePath = "templates\\will.rtf";
    writeFile("templates/notrtf.rtf", "plain");
    struct Case {
        const char* path;
        bool message;
    };
    for (const Case c : {Case{"", false}, Case{"N/A", false}, Case{"templates\\missing.rtf", true},
                         Case{"templates\\notrtf.rtf", true}, Case{"elsewhere\\will.rtf", true}}) {
        // The same exchange and message list serve all the rows, so both the messages and the path
        // are set afresh for each.
        ui().shown.clear();
        word.state.WordTemplatePath = c.path;
        word.OpenWordTemplate();
        EXPECT_EQ(ui().shown.size(), c.message ? 1u : 0u) << c.path;
        if (c.message) {
            EXPECT_EQ(ui().shown[0].title, "Word Template Error");
            EXPECT_EQ(ui().shown[0].prompt,
                      std::string("Error loading Word Template: ") + c.path + "\r\nTemplate was NOT loaded");
        }
        EXPECT_FALSE(word.builder().templateFailed()) << "the document goes on empty";
    }
}

// The e-mail window over a recording mail system, and once through the SMTP sink.
class EmailDocumentWindowTest : public testing::SampleEditionTest {
protected:
    // The plain pointer is taken before ownership moves to the engine. It is good only while the
    // engine keeps this mail object, so mail() must not be used after another one is set.
    void SetUp() override {
        SampleEditionTest::SetUp();
        auto recording = std::make_unique<RecordingMail>();
        mail_ = recording.get();
        engine().setMail(std::move(recording));
        engine().session().PdfDirectory = "pdf\\";
        writeFile("pdf/client.pdf", "%PDF-1.4");
    }
    // Fills the three boxes that the send button insists on, so that a test can go past the
    // checks.
    void fill(EmailWindow& window) {
        window.To = "client@example.test";
        window.Subject = "Your will";
        window.Body = "Attached.";
    }
    RecordingMail& mail() { return *mail_; }

private:
    RecordingMail* mail_ = nullptr;
};

// The steps build on one another: each fills the box that the previous message asked for, so the
// next click gets as far as the next check. Nothing is sent and the PDF stays, because no click
// gets past the checks.
TEST_F(EmailDocumentWindowTest, TheThreeChecksComeInOrderAndKeepTheWindowOpen) {
    EmailWindow window(engine());
    // The arguments of Load are SMS mode, the attachment, and whether that attachment is an
    // exported file.
    window.Load(false, "pdf\\client.pdf", false);
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "You must complete the To: box"},
        {[&] { window.To = "client@example.test"; }, "You must complete the Subject: box"},
        {[&] { window.Subject = "Your will"; }, "You must complete the Message: box"},
    };
    for (const auto& [change, message] : steps) {
        change();
        ui().shown.clear();
        window.SendButtonClick();
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, "Email Error");
        EXPECT_EQ(ui().shown[0].prompt, message);
        EXPECT_FALSE(window.Closed);
    }
    EXPECT_TRUE(mail().sent.empty());
    EXPECT_TRUE(std::filesystem::exists(home() / "pdf/client.pdf"));
}

// The empty string stands for a send that succeeds. The recorder keeps the message even when it
// reports a failure, so both passes find one message sent, a closed window and no PDF; only the
// title of the last message differs.
TEST_F(EmailDocumentWindowTest, ASendGoesWithItsCopyAndAttachmentAndThePdfGoesWhateverTheOutcome) {
    for (const std::string failure : {"", "the server said no"}) {
        // Written again in each pass, as the send before it deleted the file.
        writeFile("pdf/client.pdf", "%PDF-1.4");
        mail().failWith = failure;
        mail().sent.clear();
        ui().shown.clear();
        EmailWindow window(engine());
        window.Load(false, "pdf\\client.pdf", false);
        fill(window);
        window.CC = "office@example.test";
        window.SendButtonClick();
        ASSERT_EQ(mail().sent.size(), 1u);
        EXPECT_THAT(mail().sent[0].to, ElementsAre("client@example.test"));
        EXPECT_THAT(mail().sent[0].cc, ElementsAre("office@example.test"));
        EXPECT_EQ(mail().sent[0].attachments.size(), 1u);
        ASSERT_FALSE(ui().shown.empty());
        EXPECT_EQ(ui().shown.back().title, failure.empty() ? "Email Sent" : "Email Error");
        EXPECT_TRUE(window.Closed);
        EXPECT_FALSE(std::filesystem::exists(home() / "pdf/client.pdf")) << failure;
    }
}

// The PDF is removed only after a send, and only when it is not an exported file. Cancelling
// leaves it for the second window, which then does send it and still must not delete it.
TEST_F(EmailDocumentWindowTest, CancelKeepsThePdfAndAnExportedFileIsNeverDeleted) {
    EmailWindow cancelled(engine());
    cancelled.Load(false, "pdf\\client.pdf", false);
    cancelled.CancelButtonClick();
    EXPECT_TRUE(cancelled.Closed);
    EXPECT_TRUE(std::filesystem::exists(home() / "pdf/client.pdf"));
    EmailWindow exported(engine());
    exported.Load(false, "pdf\\client.pdf", true);
    fill(exported);
    exported.SendButtonClick();
    EXPECT_EQ(mail().sent.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(home() / "pdf/client.pdf"));
}

// In SMS mode the subject box carries the phone number and the message goes to the gateway's
// address. The "N/A" in the copy and attachment boxes is there for the user to read and must not
// be sent as an address or a file name.
TEST_F(EmailDocumentWindowTest, SmsModeNamesTheGatewayAndSendsNoCopyOrAttachment) {
    EmailWindow window(engine());
    window.Load(true, {}, false);
    EXPECT_EQ(window.Caption, "SMS Text");
    EXPECT_EQ(window.SubjectLabel, "Cell Number:");
    EXPECT_EQ(window.CC, "N/A");
    EXPECT_FALSE(window.CcEnabled);
    EXPECT_EQ(window.Attachment, "N/A");
    window.To = "sms@gateway.test";
    window.Subject = "07700900123";
    window.Body = "Your will is ready.";
    window.SendButtonClick();
    ASSERT_EQ(mail().sent.size(), 1u);
    EXPECT_TRUE(mail().sent[0].cc.empty());
    EXPECT_TRUE(mail().sent[0].attachments.empty());
    // Set before the second Load, which looks at the edition: the same SMS request now opens an
    // ordinary e-mail window.
    engine().session().CompanyCode = "a3";
    EmailWindow plain(engine());
    plain.Load(true, {}, false);
    EXPECT_EQ(plain.Caption, "Email") << "edition a3 has no SMS mode";
}

TEST_F(EmailDocumentWindowTest, TheCopyArrivesAsCcAtTheSink) {
    TORVALINE_NEED_SERVICE("TORVALINE_SMTP_PORT");
    MailSettings settings;
    settings.server = "smtp://127.0.0.1:" + testing::ServiceValue("TORVALINE_SMTP_PORT");
    settings.sender = "drafting@torvaline.test";
    // Replaces the recorder, so this test reads the spool folder and does not use mail().
    engine().setMail(std::make_unique<SmtpMail>(settings));
    EmailWindow window(engine());
    window.Load(false, "pdf\\client.pdf", false);
    fill(window);
    // An unusual subject picks this message out of a spool that may also hold messages from other
    // tests.
    window.Subject = "Your will 41c9";
    window.CC = "office@example.test";
    window.SendButtonClick();
    ASSERT_EQ(ui().shown.back().title, "Email Sent");
    // Stays empty if no spooled message has the subject, and both header checks then fail.
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(testing::ServiceValue("TORVALINE_SMTP_SPOOL"))) {
        const std::string text = readAll(entry.path());
        if (text.find("Your will 41c9") != std::string::npos) found = text;
    }
    EXPECT_THAT(found, HasSubstr("To: client@example.test"));
    EXPECT_THAT(found, HasSubstr("Cc: office@example.test"));
}

class LoadAndPrintToWordTest : public testing::SampleEditionTest {};

// Follows the whole road: the script command writes the command file, the generator is started,
// and it leaves the finished document in the client's folder.
TEST_F(LoadAndPrintToWordTest, CommandFileModeLeavesTheClientsDocumentWrittenByOurGenerator) {
    // The generator is put in the home folder, so that the run uses a copy beside the command file
    // it has to read.
    std::filesystem::copy_file(TORVALINE_WORD_GENERATOR, home() / "torvaline-word-generator");
    engine().systemOptions().UseVedUzazEdudevere = true;
    engine().session().SourcePath = "C:\\data\\";
    engine().sessions().ClientReference = "SMITH01";
    std::filesystem::create_directories(home() / "data");
    // An old block that must not survive. If the new commands were added after it, the generator
    // would also write old.doc, which the last checks rule out.
    writeFile("OLE_External.tmp", "Init\r\nClose:C:\\data\\old.doc\r\n\r\n");
    const std::string statement = "LOAD AND PRINT WILL,Word";
    // The command is found and run through the command table, as it would be in a script. The row
    // is asserted because the context and the handler call both use it.
    const CommandRow* row = FindCommand(statement);
    ASSERT_NE(row, nullptr);
    ScriptRun run;
    ScriptContext context{engine(), engine().scripts(), run, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
    const std::string commands = readAll(home() / "OLE_External.tmp");
    EXPECT_TRUE(commands.starts_with("Init2:")) << "a fresh command file: " << commands;
    EXPECT_TRUE(commands.ends_with("Close:C:\\data\\SMITH01-wq1.doc\r\n\r\n"));
    const std::filesystem::path document = home() / "data/SMITH01-wq1.doc";
    // The generator is a separate program that may finish after the handler returns, so the test
    // looks every 50 ms, at most 400 times or about 20 seconds, and goes on as soon as the
    // document appears.
    for (int wait = 0; wait < 400 && !std::filesystem::exists(document); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(readAll(document).starts_with("{\\rtf1"));
    EXPECT_FALSE(std::filesystem::exists(home() / "data/old.doc")) << "the old block is gone";
    // Both flags must be off again, or later script output and the screen layout would still be
    // treated as word-processor output.
    EXPECT_FALSE(engine().word().state.ScriptWordOutput);
    EXPECT_FALSE(engine().layout().WordOutput);
}

}  // namespace
}  // namespace torvaline
