/*
 * Checks how the text of page groups is read into lists of question codes, and how matching codes
 * one after another narrows the groups still active. Load fills the numbered lists, Reset makes
 * the groups active again, and Match must follow a Reset to find a group.
 */
#include "webservice/host/requests/question_groups.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(QuestionGroups, LinesBuildGroupsOfCodes) {
    QuestionGroups groups;
    groups.Load("Personal\r\n+SURNAME+FIRSTNAM\r\n+DOB\r\nChildren\r\n+_CHILD\r\n", "");
    ASSERT_EQ(groups.Count(), 3);
    // Lines starting with "+" are joined into one list until a heading opens the next group. After
    // the last group stands an empty one, "+", which is why two headings count three.
    EXPECT_EQ(groups.List(1), "+SURNAME+FIRSTNAM+DOB+");
    EXPECT_EQ(groups.List(2), "+_CHILD+");
    EXPECT_EQ(groups.List(3), "+");

    groups.Load("Heading\r\n+ SURNAME + DOB\r\n", "");
    EXPECT_EQ(groups.List(1), "+SURNAME+DOB+");
}

TEST(QuestionGroups, MatchingNarrowsTheActiveGroups) {
    QuestionGroups groups;
    groups.Load("Personal\r\n+SURNAME+FIRSTNAM\r\n+DOB\r\nChildren\r\n+_CHILD\r\n", "");
    groups.Reset();
    EXPECT_TRUE(groups.Match("SURNAME", "zz"));
    EXPECT_TRUE(groups.Match("DOB", "zz"));
    EXPECT_TRUE(groups.Active(1));
    // Only group 1 is left after SURNAME and DOB, and it lacks _CHILD, so this match leaves no
    // group active.
    EXPECT_FALSE(groups.Match("_CHILD", "zz"));
    EXPECT_FALSE(groups.Active(1) || groups.Active(2) || groups.Active(3));
    EXPECT_FALSE(groups.Match("SURNAME", "zz")) << "no group is left until the next reset";
    // With "a3" the code matches although no group is active.
    EXPECT_TRUE(groups.Match("_CHILD", "a3"));
    groups.Reset();
    EXPECT_TRUE(groups.Match("_CHILD", "zz"));
}

TEST(QuestionGroups, TheTwoMembersAreOneRun) {
    QuestionGroups groups;
    // The first text ends inside a line and the second goes on with it, so A and B fall in one
    // group.
    groups.Load("One\r\n+A", "+B\r\nTwo\r\n+C\r\n");
    EXPECT_EQ(groups.List(1), "+A+B+");
    EXPECT_EQ(groups.List(2), "+C+");
    groups.Load("", "");
    EXPECT_EQ(groups.Count(), 1);
    EXPECT_FALSE(groups.Match("A", "zz"));
}

TEST(QuestionGroups, MoreThanFiveHundredGroupsKeepTheFirstFiveHundred) {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "G\r\n+C" + std::to_string(i) + "\r\n";
    QuestionGroups groups;
    groups.Load(text, "");
    EXPECT_EQ(groups.Count(), QuestionGroups::MaxGroups);
    // Groups count from 1 and the codes from 0, so group 500 holds C499.
    EXPECT_EQ(groups.List(500), "+C499+");
}

}  // namespace
}  // namespace torvaline
