/*
 * Checks how a message box's style number is taken apart and how HeadlessUi answers in place of a
 * person. Replies, file choices and window handlers are set up first, and each box, dialog or
 * window then uses what was prepared for it. With nothing prepared, a box gives its default button
 * or its way out, a file dialog is cancelled and a window is closed. What was shown is kept in
 * order for the checks.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(Ui, StyleSumsGiveButtonsIconAndDefault) {
    struct Case {
        int style;
        std::vector<int> buttons;
        MessageIcon icon;
        int defaultButton;
    };
    // A style is a sum of button set, icon and default button. For example 52 + 256 is 4 + 48 +
    // 256: Yes and No, the exclamation icon, and the second button, No, as default.
    const Case cases[] = {
        {0, {ButtonOk}, MessageIcon::None, ButtonOk},
        {16, {ButtonOk}, MessageIcon::Critical, ButtonOk},
        {36, {ButtonYes, ButtonNo}, MessageIcon::Question, ButtonYes},
        {49, {ButtonOk, ButtonCancel}, MessageIcon::Exclamation, ButtonOk},
        {52 + 256, {ButtonYes, ButtonNo}, MessageIcon::Exclamation, ButtonNo},
        {64, {ButtonOk}, MessageIcon::Information, ButtonOk},
        {2 + 512, {ButtonAbort, ButtonRetry, ButtonIgnore}, MessageIcon::None, ButtonIgnore},
        {3, {ButtonYes, ButtonNo, ButtonCancel}, MessageIcon::None, ButtonYes},
        {5, {ButtonRetry, ButtonCancel}, MessageIcon::None, ButtonRetry},
        {4 + 512, {ButtonYes, ButtonNo}, MessageIcon::None, ButtonYes},  // no third button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageButtonsOf(c.style), c.buttons) << c.style;
        EXPECT_EQ(MessageIconOf(c.style), c.icon) << c.style;
        EXPECT_EQ(DefaultButtonOf(c.style), c.defaultButton) << c.style;
    }
}

TEST(Ui, HeadlessFormAnswersFromItsQueueInOrder) {
    HeadlessUi ui;
    ui.queueReply(ButtonNo);
    ui.queueReply(ButtonCancel);
    EXPECT_EQ(ui.messageBox({"A", "first", 36, "", 0}), ButtonNo);
    EXPECT_EQ(ui.messageBox({"B", "second", 49, "", 0}), ButtonCancel);
    // The queue is empty by now, so the box's own default answers: style 36 gives Yes.
    EXPECT_EQ(ui.messageBox({"C", "third", 36, "", 0}), ButtonYes);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[1].title, "B");
}

TEST(Ui, UnattendedHeadlessFormBacksOutOfEveryBoxThatOffersAWayOut) {
    HeadlessUi ui;
    ui.cancelWhenUnanswered = true;
    // Cancel is taken where offered, otherwise No or Abort, and OK only when it stands alone. For
    // 5 + 16 and 4 this differs from the default button, which would be Retry and Yes.
    const std::pair<int, int> cases[] = {
        {5 + 16, ButtonCancel}, {3, ButtonCancel}, {4, ButtonNo}, {2, ButtonAbort}, {1, ButtonCancel}, {0, ButtonOk},
    };
    for (const auto& [style, answer] : cases) EXPECT_EQ(ui.messageBox({"T", "text", style, "", 0}), answer) << style;
    ui.queueReply(ButtonRetry);
    EXPECT_EQ(ui.messageBox({"T", "text", 5, "", 0}), ButtonRetry) << "a queued reply still comes first";
}

// The window raises only closedByBox itself; worked is left to the handler, so the two counts tell
// which way it was dealt with.
struct CountingWindow final : ModalWindow {
    int closedByBox = 0;
    int worked = 0;
    void closeBox() override { ++closedByBox; }
};

TEST(Ui, HeadlessWindowsAreWorkedByTheirHandlerOrClosedByTheirBox) {
    HeadlessUi ui;
    CountingWindow window;
    ui.showModalWindow("drivepath", window);
    EXPECT_EQ(window.closedByBox, 1) << "no handler: closed as by its close box";
    // The cast holds only because the window shown under this name is a CountingWindow.
    ui.onWindow("drivepath", [](ModalWindow& shown) { ++static_cast<CountingWindow&>(shown).worked; });
    ui.showModalWindow("drivepath", window);
    EXPECT_EQ(window.worked, 1);
    // Still 1: a handler takes the place of the closing.
    EXPECT_EQ(window.closedByBox, 1);
    EXPECT_EQ(ui.windowsShown, (std::vector<std::string>{"drivepath", "drivepath"}));
}

TEST(Ui, HeadlessFileDialogsAnswerFromTheirQueueAndCancelWhenItIsEmpty) {
    HeadlessUi ui;
    ui.queueFileChoice("C:\\files\\smith.wq1");
    // An empty choice uses up a place in the queue like any other.
    ui.queueFileChoice("");
    FileDialogRequest request;
    request.flags = 4100;
    EXPECT_EQ(ui.fileDialog(request), std::optional<std::string>("C:\\files\\smith.wq1"));
    EXPECT_EQ(ui.fileDialog(request), std::nullopt) << "an empty choice is a cancel";
    EXPECT_EQ(ui.fileDialog(request), std::nullopt);
    // Cancelled dialogs are recorded as well.
    ASSERT_EQ(ui.fileDialogs.size(), 3u);
    EXPECT_EQ(ui.fileDialogs[0].flags, 4100);
}

}  // namespace
}  // namespace torvaline
