// The layout's text helpers around typed answers (enclosed in the bytes 1 and 2): nothing
// inside an answer is replaced or found, and the measured words lose the marks and guards.
#include "document/layout/answer_marks.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(AnswerMarks, ReplacesOnlyOutsideTypedAnswers) {
    struct Case {
        std::string text;
        const char* find;
        const char* with;
        std::string expected;
    };
    const Case cases[] = {
        {"a TABX b", "TABX", " ", "a   b"},
        {"TABX \x01TABX\x02 TABX", "TABX", "T", "T \x01TABX\x02 T"},
        {"nothing to do \x01here\x02", "_PAGES_", "Twenty_Seven", "nothing to do \x01here\x02"},
        // An empty word to replace finds nothing rather than standing still.
        {"row text", "", "x", "row text"},
        {"", "TABX", " ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceOutsideAnswers(c.text, c.find, c.with), c.expected);
    }
}

TEST(AnswerMarks, FindsTheFirstPlaceOutsideTypedAnswers) {
    EXPECT_EQ(FindOutsideAnswers("ab IFSSP", "IFSSP"), 4);
    EXPECT_EQ(FindOutsideAnswers("\x01IFSSP\x02 IFSSP", "IFSSP"), 9);
    EXPECT_EQ(FindOutsideAnswers("\x01IFSSP\x02", "IFSSP"), 0);
    EXPECT_EQ(FindOutsideAnswers("ITL x ITL", "ITL", 2), 7);
}

TEST(AnswerMarks, MeasuredWordsLoseMarksAndGuards) {
    EXPECT_EQ(MeasuredWords("\x01J\x7fohn\x02 Smith"), "John Smith");
    EXPECT_EQ(MeasuredWords("plain"), "plain");
}

TEST(AnswerMarks, LineBreaksStandBetweenBlanks) {
    EXPECT_EQ(SpaceLineBreaks("one&&two"), "one && two");
    EXPECT_EQ(SpaceLineBreaks("one && two"), "one && two");
    EXPECT_EQ(SpaceLineBreaks("a&&&&b"), "a && && b");
}

}  // namespace
}  // namespace torvaline
