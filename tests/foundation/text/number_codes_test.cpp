#include "foundation/text/number_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(NumberCodes, EncodeNumber2GivesHighByteFirstAndNulNulOutOfRange) {
    struct Case {
        std::int32_t value;
        std::string code;
    };
    const Case cases[] = {
        {0, bytes({0, 0})},     {256, bytes({1, 0})}, {65535, bytes({255, 255})},
        {65536, bytes({0, 0})}, {-1, bytes({0, 0})},  {13, bytes({0, 13})},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeNumber2(c.value), c.code) << c.value;
}

TEST(NumberCodes, EncodeNumber3GivesThreeBytesAndFailsOutOfRange) {
    struct Case {
        std::int32_t value;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {256, bytes({0, 1, 0})},  {70000, bytes({1, 17, 112})}, {16777215, bytes({255, 255, 255})},
        {16777216, std::nullopt}, {-1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeNumber3(c.value), c.code) << c.value;
}

TEST(NumberCodes, DecodersReadTheLeadingBytesAndGiveZeroForShortTexts) {
    EXPECT_EQ(DecodeNumber2("A"), 0);
    EXPECT_EQ(DecodeNumber2(bytes({255, 255})), 65535);
    EXPECT_EQ(DecodeNumber2(bytes({1, 0, 7})), 256);
    EXPECT_EQ(DecodeNumber3(bytes({1, 0, 16})), 65552);
    EXPECT_EQ(DecodeNumber3(bytes({1, 0})), 0);
    EXPECT_EQ(DecodeNumber3Padded("  A", -1), 65);
    EXPECT_EQ(DecodeNumber3Padded("  A", 0), 2105409);
    EXPECT_EQ(DecodeNumber3Padded("AA ", -1), 4276512);
}

TEST(NumberCodes, StripLeadingZerosChangesTheCallersText) {
    struct Case {
        std::string in;
        std::string result;
        std::string after;
    };
    const Case cases[] = {
        {"000", "", ""},
        {"0012 ", "12", "12 "},
        {" 012", " 012", " 012"},
    };
    for (Case c : cases) {
        std::string text = c.in;
        EXPECT_EQ(StripLeadingZeros(text), c.result) << c.in;
        EXPECT_EQ(text, c.after) << c.in;
    }
}

TEST(NumberCodes, CodesHoldingNulAndCrSurviveCopyCompareAndAFile) {
    const std::string code = bytes({0, 13, 0}) + EncodeNumber2(13 * 256 + 10);
    const std::string copy = code;
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy, code);
    EXPECT_NE(copy, bytes({0, 13, 1}) + EncodeNumber2(13 * 256 + 10));
    EXPECT_EQ(DecodeNumber2(copy.substr(3)), 13 * 256 + 10);

    testing::TempFolder temp;
    const auto file = temp.path() / "codes.bin";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(code.data(), static_cast<std::streamsize>(code.size()));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(back, code);
    EXPECT_EQ(DecodeNumber3(back), 13 * 256);
}

}  // namespace
}  // namespace torvaline
