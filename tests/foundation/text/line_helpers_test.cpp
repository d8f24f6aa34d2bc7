#include "foundation/text/line_helpers.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(LineHelpers, JoiningTurnsLineBreaksIntoAmpersandsAndTrimsOnlyTheResult) {
    struct Case {
        const char* text;
        const char* variable;
        const char* result;
    };
    const Case cases[] = {
        {"A\r\nB", "A && B", "A && B"},
        {"A\r\n\r\n\r\nB", "A && && && B", "A && && && B"},
        {" Line one \r\nLine  two\r\n", " Line one && Line two && ", "Line one && Line two &&"},
        {"no breaks", "no breaks", "no breaks"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(JoinLinesWithAmpersands(text), c.result) << c.text;
        EXPECT_EQ(text, c.variable) << c.text;
    }
}

TEST(LineHelpers, SplittingGivesTheLinesBackEachButTheLastEndingInABlank) {
    std::string text = "First line\r\nSecond line\r\nThird";
    JoinLinesWithAmpersands(text);
    EXPECT_EQ(SplitAmpersandLines(text), "First line \r\nSecond line \r\nThird");
    EXPECT_EQ(text, "First line \r\nSecond line \r\nThird");

    std::string untrimmed = "  a && b  ";
    EXPECT_EQ(SplitAmpersandLines(untrimmed), " a \r\nb ");
}

TEST(LineHelpers, RemoveCharactersTakesOutEveryGivenCharacter) {
    EXPECT_EQ(RemoveCharacters("a$b~c_d$", "$~_"), "abcd");
    EXPECT_EQ(RemoveCharacters("unchanged", ""), "unchanged");
    EXPECT_EQ(RemoveCharacters(std::string("a\0b\rc", 5), std::string("\0\r", 2)), "abc");
}

}  // namespace
}  // namespace torvaline
