#include "foundation/text/number_words.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(NumberWords, WholeNumbersReadAsBritishWordsWithATrailingBlank) {
    struct Case {
        std::int32_t number;
        const char* words;
    };
    const Case cases[] = {
        {0, ""},
        {5, "five "},
        {10, "ten "},
        {19, "nineteen "},
        {20, "twenty "},
        {34, "thirty four "},
        {40, "forty "},
        {44, "forty four "},
        {100, "one hundred "},
        {105, "one hundred and five "},
        {140, "one hundred and forty "},
        {999, "nine hundred and ninety nine "},
        {1000, "one thousand "},
        {1005, "one thousand five "},
        {1234567, "one million two hundred and thirty four thousand five hundred and sixty seven "},
        {40040040, "forty million forty thousand forty "},
        {2000000000, "two billion "},
        {2147483647,
         "two billion one hundred and forty seven million four hundred and eighty three thousand "
         "six hundred and forty seven "},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberToWords(c.number), c.words) << c.number;
}

TEST(NumberWords, NoNumberIsSpelledFourty) {
    for (std::int32_t n = 1; n < 100000; n += 7) EXPECT_EQ(NumberToWords(n).find("fourty"), std::string::npos) << n;
}

TEST(NumberWords, DecimalsBecomeTheSimplestMatchingFraction) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {2.5, "2 1/2"},
        {0.25, "1/4"},
        {0.05, "1/20"},
        {16.66666, "16 2/3"},
        {14.28571, "14 2/7"},
        {3, "3"},
        {0.125, "1/8"},
        {1.75, "1 3/4"},
        {0.01, "1/100"},
        {7.0001, "7.0001"},
        {0.12344, ".12344"},
        // Thirds as people type them, cut or rounded at the fifth decimal.
        {33.33333, "33 1/3"},
        {0.66667, "2/3"},
        {16.66667, "16 2/3"},
        {66.66666, "66 2/3"},
        {0.33333, "1/3"},
        {66.66667, "66 2/3"},
        {0.16667, "1/6"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalToFraction(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace torvaline
