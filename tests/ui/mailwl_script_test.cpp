// The sample will's MAILWL script: the drafted will printed into its PDF and mailed through
// the mail layer with a copy recipient, and the interview file zipped under a password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "app/sample_will.h"
#include "engine/engine.h"
#include "exchange/transfer/archive.h"
#include "platform/mail/mail.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_page_writers.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs one script against an engine whose mail layer is replaced by a recorder, then checks what
// the recorder caught and what was left on disk. Addresses, file name and password reach the
// script through store cells, so they must be written before it runs, as must the drafted will and
// the interview file.
class MailWillScriptTest : public testing::SampleEditionTest {};

TEST_F(MailWillScriptTest, TheWillGoesOutWithItsCopyAndTheInterviewIsZippedUnderThePassword) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    auto recording = std::make_unique<RecordingMail>();
    // Taken before the move: the engine owns the recorder afterwards, and this reference is the
    // test's remaining way to read it.
    RecordingMail& sent = *recording;
    engine().setMail(std::move(recording));
    writeFile("pdf/SMITH.WQ2", "HD the interview");
    engine().store().Write("TMPSTEML", ">*john.smith@example.test");
    engine().store().Write("TMPSTCCM", ">*office@example.test");
    engine().store().Write("TMPSTEM1", ">*SMITH.WQ2");
    engine().store().Write("TMPSTZPW", ">*s3cret words");
    PdfPageWriters writers(engine().fonts());
    engine().printing().SetPageWriters(&writers);
    engine().scripts().RunScript("MAILWL", "NO MESSAGE");
    // The engine holds a bare pointer to a local object and outlives this body, so it is cleared
    // here.
    engine().printing().SetPageWriters(nullptr);

    ASSERT_EQ(sent.sent.size(), 1u) << ::testing::PrintToString(ui().shown.size());
    const MailMessage& message = sent.sent[0];
    EXPECT_THAT(message.to, ElementsAre("john.smith@example.test"));
    EXPECT_THAT(message.cc, ElementsAre("office@example.test"));
    ASSERT_EQ(message.attachments.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(message.attachments[0]));
    EXPECT_THAT(message.body, HasSubstr("John Smith\r\nYour draft will"));

    const std::filesystem::path zip = home() / "pdf" / "SMITH.zip";
    // Entry names can be listed without the password; the encryption covers the contents.
    EXPECT_THAT(ArchiveEntryNames(zip), ElementsAre("SMITH.WQ2"));
    int code = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(zip_fopen(archive, "SMITH.WQ2", 0), nullptr);  // not without the password
    zip_file_t* opened = zip_fopen_encrypted(archive, "SMITH.WQ2", 0, "s3cret words");
    ASSERT_NE(opened, nullptr);
    char bytes[32] = {};
    // "HD the interview" is 16 bytes, so a full read shows the password decrypts the whole entry.
    EXPECT_EQ(zip_fread(opened, bytes, sizeof bytes), 16);
    zip_fclose(opened);
    zip_discard(archive);
}

}  // namespace
}  // namespace torvaline
