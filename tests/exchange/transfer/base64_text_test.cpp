/*
 * Checks Base64 encoding of texts and bytes, and the conversions between text, bytes and code
 * points that feed it.
 */
#include "exchange/transfer/base64_text.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(Base64Text, FollowsTheRfc4648VectorsForEveryLengthModuloThree) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) EXPECT_EQ(EncodeBase64Text(c.text), c.base64) << c.text;
}

TEST(Base64Text, EncodesTheBytesAbove127AsThemselvesAndBreaksNoLines) {
    ByteArray high;
    for (int b = 128; b <= 255; ++b) high.push_back(static_cast<std::uint8_t>(b));
    const std::string encoded = EncodeBase64Bytes(high);
    EXPECT_EQ(encoded.substr(0, 8), "gIGCg4SF");
    EXPECT_EQ(encoded.substr(encoded.size() - 4), "/v8=");
    // 128 bytes make 43 groups of three, the last one short by a byte, so 172 characters ending in
    // a single "=".
    EXPECT_EQ(encoded.size(), 4u * ((128 + 2) / 3));
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(EncodeBase64Text("\xA3\xA7"), "o6c=");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(BytesToText(TextToBytes(std::string("\0\xFF", 2))), std::string("\0\xFF", 2));
}

TEST(Base64Text, ACodePointAbove255BecomesAQuestionMark) {
    // U+20AC does not fit a byte and becomes "?", while U+00FF still fits and stays 0xFF.
    EXPECT_EQ(BytesToText(CodePointsToBytes(U"a\u20ACb\u00FF")), "a?b\xFF");
    EXPECT_EQ(EncodeBase64Bytes(CodePointsToBytes(U"\u20AC")), EncodeBase64Text("?"));
}

}  // namespace
}  // namespace torvaline
