#include "foundation/text/codepage.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

using namespace std::string_literals;

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << c;
    }
}

TEST(Codepage, AccentedLettersAmongLongPlainRunsKeepTheirPlaces) {
    // Plain runs of every length around an accented letter, wherever it falls in a word.
    for (std::size_t before = 0; before <= 17; ++before) {
        const std::string text = std::string(before, 'a') + "\xE9" + std::string(20, 'b') + "\x80" + "c";
        const std::string expected = std::string(before, 'a') + "\u00E9" + std::string(20, 'b') + "\u20AC" + "c";
        EXPECT_EQ(Cp1252ToUtf8(text), expected) << before;
    }
    EXPECT_EQ(Cp1252ToUtf8(std::string(24, 'x')), std::string(24, 'x'));
    EXPECT_EQ(Cp1252ToUtf8(""), "");
}

TEST(Codepage, KnownBytesMapToTheirCharacters) {
    struct Case {
        int byte;
        std::string utf8;
    };
    const Case cases[] = {
        {'A', "A"},        {0, "\0"s},        {13, "\r"},        {128, "\u20AC"},  // euro sign
        {130, "\u201A"},   {138, "\u0160"},   {146, "\u2019"},   {150, "\u2013"},
        {153, "\u2122"},   {159, "\u0178"},   {160, "\u00A0"},   {163, "\u00A3"},  // pound sign
        {233, "\u00E9"},   {255, "\u00FF"},   {129, "\xC2\x81"},  // the five undefined bytes keep their C1 control
        {141, "\xC2\x8D"}, {143, "\xC2\x8F"}, {144, "\xC2\x90"}, {157, "\xC2\x9D"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), c.utf8) << c.byte;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), byte) << c.byte;
    }
}

TEST(Codepage, UnrepresentableAndInvalidTextBecomesQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"\u4E2D", "?"},       // a character Windows-1252 lacks
        {"\U0001F600", "?"},   // beyond the basic plane
        {"\xC2\x80", "?"},     // a C1 control other than the five undefined bytes
        {"\xE9t\xE9", "?t?"},  // Windows-1252 bytes passed as UTF-8
        {"\xC3", "?"},         // cut short at the end
        {"\xE2\x82", "??"},
        {"\xC0\xAF", "??"},  // overlong forms
        {"\xE0\x80\xAF", "???"},
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\x80", "?"},                 // a lone continuation byte
        {"\xC3\xA9\xC3", "\xE9?"},
        {"a\0b"s, "a\0b"s},
        {"caf\u00E9 \u20AC5",
         "caf\xE9 \x80"
         "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

}  // namespace
}  // namespace torvaline
