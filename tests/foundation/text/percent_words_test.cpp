#include "foundation/text/percent_words.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class PercentWordsTest : public testing::EngineTest {
protected:
    std::string words(std::string_view percentage) { return engine().percentWords().PercentToWords(percentage); }
};

TEST_F(PercentWordsTest, PercentagesOfTheSampleEditionReadInWords) {
    useFixture("kb:zz");
    struct Case {
        const char* percentage;
        const char* words;
    };
    const Case cases[] = {
        {"25", "(Twenty five percent)"},
        {"100", "(One hundred percent)"},
        {" 40 ", "(Forty percent)"},
        {"12.5", "(Twelve point five percent)"},
        {"12.25", "(Twelve point two five percent)"},
        {"3/8", "(Three eighths percent)"},
        {"3/7", "(Three sevenths percent)"},
        {"25 1/2", "(Twenty five and one half percent)"},
        {"33 1/3", "(Thirty three and one third percent)"},
        {"10 3/7", "(Ten and three sevenths percent)"},
        {"10 3/7 more words", "(Ten and three sevenths percent)"},
    };
    for (const Case& c : cases) EXPECT_EQ(words(c.percentage), c.words) << c.percentage;
}

TEST_F(PercentWordsTest, AKeyWithoutARecordGivesNoWords) {
    useFixture("kb:zz");
    for (const char* percentage : {"250", "12.x", "", "1/1000", "7/13", "25 abc", "abc"})
        EXPECT_EQ(words(percentage), "") << percentage;
}

TEST_F(PercentWordsTest, TheHeadingLineIsNeverARecord) {
    writeFile("percent.dat", "1 12    heading\r\n1 12    twelve\r\n1 5     five\r\n");
    EXPECT_EQ(words("12.5"), "(Twelve point five percent)");
    EXPECT_EQ(words("5"), "(Five percent)");
}

TEST_F(PercentWordsTest, TheTableIsReadOnceAndAgainOnlyWhileEmpty) {
    EXPECT_EQ(words("5"), "");  // no table yet
    writeFile("percent.dat", "");
    EXPECT_EQ(words("5"), "");
    writeFile("percent.dat", "words\r\n1 5     five\r\n");
    EXPECT_EQ(words("5"), "(Five percent)");
    std::filesystem::remove(home() / "percent.dat");
    EXPECT_EQ(words("5"), "(Five percent)");
}

TEST(SumPercentages, SharesMakingExactlyOneHundredGive100) {
    struct Case {
        const char* text;
        int sum;
    };
    const Case cases[] = {
        {"~50% to John and ~50% to Mary", 100},
        {"~50% to John and ~49.99% to Mary", 0},
        {"~50] % to John and ~50% to Mary", 100},
        {"John 50 % and Mary 50%", 100},
        {"~25%~25%~50%", 100},
        {"~abc% and ~100%", 100},
        {"50% and 50%", 0},  // the first share has no blank or "~" before it
        {"", 0},
        {"%", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SumPercentages(c.text), c.sum) << c.text;
}

}  // namespace
}  // namespace torvaline
