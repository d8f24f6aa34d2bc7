/*
 * Text set on the system and in-memory clipboards is read back unchanged.
 */
#include "ui/platform/qt_clipboard.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(QtClipboard, KeepsWindows1252TextAcrossTheSystemClipboard) {
    QtClipboard clipboard;
    // Split because a hex escape takes every hex digit that follows: "\x805" would be one escape,
    // not the euro sign and a 5.
    clipboard.SetText(
        "Caf\xE9 \x80"
        "5");
    EXPECT_EQ(clipboard.GetText(),
              "Caf\xE9 \x80"
              "5");
    EXPECT_TRUE(clipboard.HasText());
    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasText());
}

TEST(HeadlessClipboard, HoldsItsTextInMemory) {
    HeadlessClipboard clipboard;
    EXPECT_FALSE(clipboard.HasText());
    clipboard.SetText("a");
    EXPECT_EQ(clipboard.GetText(), "a");
}

}  // namespace
}  // namespace torvaline
