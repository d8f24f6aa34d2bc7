// The ink signature's window model: the states of its buttons, the grey-level encoding and
// what confirming a signature does to the interview.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "foundation/config/file_details.h"
#include "printing/signature/signature_capture.h"
#include "session/files/questionnaire_save.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// An image of a single colour in the size of a signature, used as a blank sheet or as a base for a
// few changed pixels.
PixelImage filled(std::uint32_t argb) {
    return {SignatureColumns, SignatureRows, std::vector<std::uint32_t>(SignatureColumns * SignatureRows, argb)};
}

TEST(SignatureEncodingTest, WhiteIsEveryBitSetBlackIsZeroAndLevelsGoByRed) {
    const std::string white = EncodeSignatureImage(filled(0xFFFFFFFF));
    ASSERT_EQ(white.size(), 23632u);
    // The cast matters: where char is signed, a byte with every bit set reads as -1 and would not
    // equal 255.
    EXPECT_TRUE(std::all_of(white.begin(), white.end(), [](char c) { return static_cast<unsigned char>(c) == 255; }));
    const std::string black = EncodeSignatureImage(filled(0xFF000000));
    EXPECT_TRUE(std::all_of(black.begin(), black.end(), [](char c) { return c == 0; }));
    // Pixel k of a byte puts its level's high bit in bit 2k and its low bit in bit 2k + 1.
    PixelImage mixed = filled(0xFF000000);
    mixed.argb[0] = 0xFF2A0000;  // red 42: level 1
    mixed.argb[1] = 0xFF7F0000;  // red 127: level 2
    mixed.argb[3] = 0xFFD40000;  // red 212: level 3
    const std::string text = EncodeSignatureImage(mixed);
    // Pixel 0 has level 1 and sets bit 1, pixel 1 has level 2 and sets bit 2, pixel 2 stays black,
    // and pixel 3 has level 3 and sets bits 6 and 7: 2 + 4 + 64 + 128 = 198.
    EXPECT_EQ(static_cast<unsigned char>(text[0]), (1 << 1) | (1 << 2) | (1 << 6) | (1 << 7));
}

class SignatureCaptureTest : public testing::SampleEditionTest {};

TEST_F(SignatureCaptureTest, ConfirmWaitsForInkAndTheTickThenLocksTheInterview) {
    SignatureCapture window(engine());
    window.Load();
    EXPECT_EQ(window.SignDate, "Dated: 01/01/2026 09:00");
    window.setSigner("Mary Jones");
    EXPECT_EQ(window.Signer, "Name: Mary Jones");
    // A tick set before there is ink does not count later: after the stroke Confirm is still off
    // until the tick is set again.
    window.SetComplete(true);
    EXPECT_FALSE(window.ConfirmEnabled) << "no ink yet";
    EXPECT_FALSE(window.ConfirmSignature());
    window.AddStroke({{10, 10}, {200, 100}});
    EXPECT_TRUE(window.ClearEnabled);
    EXPECT_FALSE(window.ConfirmEnabled);
    window.SetComplete(true);
    EXPECT_TRUE(window.ConfirmEnabled);
    // Clearing takes the tick away with the ink, so both steps have to be done again before
    // confirming.
    window.ClearSignature();
    EXPECT_FALSE(window.ConfirmEnabled);
    EXPECT_FALSE(window.CompleteTicked);
    EXPECT_FALSE(window.CompleteEnabled);

    window.AddStroke({{10, 10}, {200, 100}});
    window.SetComplete(true);
    // Saving is switched off beforehand, and confirming must still leave the interview with
    // unsaved changes.
    SetSaveEnabled(engine(), false);
    ASSERT_TRUE(window.ConfirmSignature());
    const std::string& text = engine().interviewFiles().SignatureText;
    ASSERT_EQ(text.size(), 23632u);
    // A blank image encodes to nothing but 255, so one differing byte shows that the stroke
    // reached the stored text.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) != 255; }));
    EXPECT_EQ(engine().fileDetails().GetFileDetail("LockedApplication"), "Yes");
    EXPECT_TRUE(HasUnsavedChanges(engine()));
    EXPECT_FALSE(engine().interviewFiles().SignatureImage.points.empty());
}

}  // namespace
}  // namespace torvaline
