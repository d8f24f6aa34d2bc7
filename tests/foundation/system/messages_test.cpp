/*
 * Checks the message box service in its three modes and the reading of the default printer. A
 * normal box is shown and its answer kept in MessageResult; a silenced one leaves no trace; an
 * engine-hosted one becomes a text record that is held until a title beginning with "SCRIPT" sends
 * the whole batch. The printer tests show that the name comes from the printing system while
 * driver and port are blanked.
 */
#include "foundation/system/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printing/printing.h"
#include "support/engine_fixture.h"
#include "support/engine_reply.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {
namespace {

class MessagesTest : public testing::EngineTest {
protected:
    Messages& messages() { return engine().messages(); }
};

// Spells out the expected wire form of one box: "M" with the button number, then "0", prompt,
// title and an empty last field, closed by the record end. A box with 48 therefore starts with
// "M48".
std::string mRecord(int buttons, const std::string& prompt, const std::string& title) {
    const std::string sep(1, EngineFieldSeparator);
    return "M" + std::to_string(buttons) + sep + "0" + sep + prompt + sep + title + sep + sep + EngineRecordEnd;
}

TEST_F(MessagesTest, ShownBoxRecordsItsTextsAndLeavesThePressedButton) {
    // The reply is queued first because ShowMessage takes its answer before it returns.
    ui().queueReply(ButtonNo);
    messages().ShowMessage("Confirm", "Delete the gift?", 36);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Confirm");
    EXPECT_EQ(ui().shown[0].prompt, "Delete the gift?");
    EXPECT_EQ(ui().shown[0].buttons, 36);
    EXPECT_EQ(messages().MessageResult, ButtonNo);
    EXPECT_EQ(ui().mousePointer, 1);
}

TEST_F(MessagesTest, UnansweredBoxGivesItsDefaultButton) {
    // The sum is 292: 4 asks for Yes and No, 32 for the question icon and 256 makes the second
    // button the default, hence No. The 64 below brings a single OK button, which is then the
    // default.
    messages().ShowMessage("Confirm", "Go on?", 4 + 32 + 256);  // Yes/No, second button default
    EXPECT_EQ(messages().MessageResult, ButtonNo);
    messages().ShowMessage("Note", "Saved", 64);
    EXPECT_EQ(messages().MessageResult, ButtonOk);
}

TEST_F(MessagesTest, SilencedBoxShowsNothingAndKeepsThePreviousResult) {
    ui().queueReply(ButtonYes);
    messages().ShowMessage("Confirm", "First?", 36);
    const int pointerChanges = ui().pointerChanges;
    messages().MessagesSilenced = true;
    // This No must stay unused. Had the silenced box been processed, the result would change from
    // Yes to No.
    ui().queueReply(ButtonNo);
    messages().ShowMessage("Confirm", "Second?", 36);
    EXPECT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().pointerChanges, pointerChanges);
    EXPECT_EQ(messages().MessageResult, ButtonYes);
}

TEST_F(MessagesTest, EngineHostedBoxesAreHeldUntilAScriptTitleSendsThemInOrder) {
    std::vector<std::string> sent;
    auto take = [&] {
        if (std::string reply = testing::TakeEngineReply(engine()); !reply.empty()) sent.push_back(reply);
    };
    messages().EngineHostMode = true;
    // Retry is an answer that none of these boxes offers, so finding it at the end proves that
    // hosted boxes leave the result alone.
    messages().MessageResult = ButtonRetry;

    messages().ShowMessage("Error", "Bad date", 48);
    messages().ShowMessage("Warning", "No gifts", 48);
    // Two held boxes yield an empty reply, which take() does not store.
    take();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(messages().HeldEngineMessages, mRecord(48, "Bad date", "Error") + mRecord(48, "No gifts", "Warning"));

    messages().ShowMessage("SCRIPTConfirm", "Save now?", 36);
    take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], mRecord(48, "Bad date", "Error") + mRecord(48, "No gifts", "Warning") +
                           mRecord(36, "Save now?", "SCRIPTConfirm"));
    EXPECT_TRUE(messages().HeldEngineMessages.empty());
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(messages().MessageResult, ButtonRetry);
}

TEST_F(MessagesTest, OnlyAnExactScriptPrefixOfSixCharactersSends) {
    messages().EngineHostMode = true;
    // The matching title must come last: it sends the three held before it along with itself,
    // which gives one delivery and an empty store. The others fail by length or by letter case.
    for (const char* title : {"SCRIP", "Script Error", "script", "SCRIPT "}) messages().ShowMessage(title, "x", 0);
    EXPECT_EQ(engine().engineMessages().Deliveries, 1);
    EXPECT_TRUE(messages().HeldEngineMessages.empty());
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

class DefaultPrinterTest : public testing::EngineTest {
protected:
    void writeWinIni(const std::string& device) {
        std::filesystem::create_directories(engine().configFolder());
        std::ofstream(engine().configFolder() / "win.ini", std::ios::binary)
            << "[windows]\r\ndevice=" << device << "\r\n";
    }
};

TEST_F(DefaultPrinterTest, TheDefaultIsThePrintingSystemsDefaultDestination) {
    // A win.ini of old naming another printer is not read.
    struct Case {
        std::string destination, name;
    };
    // With no default destination the name becomes empty; it does not fall back to the old name or
    // to win.ini.
    const Case cases[] = {
        {"TorvalinePDF", "TorvalinePDF"},
        {"Office Laser", "Office Laser"},
        {"", ""},
    };
    for (const Case& c : cases) {
        useFixture("");
        writeWinIni("Old Laser,winspool,Ne01:");
        engine().printing().headlessPrinters()->defaultDestination = c.destination;
        Messages& messages = engine().messages();
        // The fields are filled beforehand so that blank results prove they were overwritten and
        // not merely left unset.
        messages.DefaultPrinterName = "old name";
        messages.DefaultPrinterDriver = "old driver";
        messages.DefaultPrinterPort = "old port";
        messages.ReadDefaultPrinter();
        EXPECT_EQ(messages.DefaultPrinterName, c.name) << c.destination;
        EXPECT_EQ(messages.DefaultPrinterDriver, "") << c.destination;
        EXPECT_EQ(messages.DefaultPrinterPort, "") << c.destination;
    }
}

}  // namespace
}  // namespace torvaline
