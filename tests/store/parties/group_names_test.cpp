/*
 * Lays out small tables of numbered questions and checks the names that look() works out from
 * them: outstanding counts, group positions and members, the child list and the working letter.
 * The table comes first, then the answers by question number, then the session or page fields that
 * say how far a walk may go. Group names also need entries in the joint index, which ties a digit
 * such as the 1 of JNAME1 to question codes. Some lookups leave results in StoreGroups or the
 * session, so those are inspected after the call.
 */
#include "store/parties/group_names.h"

#include <algorithm>

#include "engine/session.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/question_index.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/page/page_model.h"
#include "store/question_table_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class GroupNamesTest : public QuestionTableTest {
protected:
    // The knowledge base's questions (their location and question indexes), built from a
    // question source.
    void useQuestions(const std::string& source) {
        // The product and its data file must be in place before the two index calls below, whose
        // results are dropped because they are made for the indexes they fill.
        UseProduct(engine(), "zz", "wq");
        BuildKbDataFile(home() / "data", "zzDATA.wqB", {{"zz.qst", source}});
        engine().questionLocations().LocateQuestion("INIT", 0);
        engine().questionIndex().GetAnswerIndexEntry(0, 0, "");
    }
    StoreGroups& groups() { return store().groups(); }
    // An entry of the joint index, as list "JINDEX" gives it.
    void joint(const std::string& first, const std::string& second, char digit) {
        // The index is three parallel strings: entry n, from zero, starts at offset 9n in both
        // code strings (eight padded characters and a \xBF) and at offset n in the markers. All
        // three and the count must grow together, or later entries are read out of step.
        JointIndexTable& index = engine().kbLists().JointIndex;
        index.firstCodes += PadTo(first, 8) + '\xBF';
        index.secondCodes += PadTo(second, 8) + '\xBF';
        index.markers += digit;
        ++index.count;
    }
};

TEST_F(GroupNamesTest, OutstandingQuestionsPassOverThoseTheIndexMarksOptional) {
    useQuestions(
        "question ANSA\n text \"A?\"\n item * \"\"\n"
        "question ANSB\n text \"B?\"\n item * \"\"\n status N\n"
        "question ANSC\n text \"C?\"\n item * \"\"\n");
    table({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}});
    // FirstQuestion stands one past the three questions, so all of them lie before it.
    session().FirstQuestion = 4;
    answer(1, "ANSA", ">*?........?");
    answer(2, "ANSB", ">*?........?");
    answer(3, "ANSC", ">*done");
    EXPECT_EQ(look("OSQUEST"), "1") << "the second question's index entry marks it optional";
    // Question 1 alone remains: question 2 holds the same placeholder but has status N, and
    // question 3 is answered. The list writes the number with three digits.
    EXPECT_EQ(groups().OutstandingList, "001");
    EXPECT_FALSE(engine().flow().OutstandingCountActive);
    EXPECT_EQ(session().CurrentQuestion, 4);
}

TEST_F(GroupNamesTest, OutstandingQuestionsRebuildTheListWhenNoneIsAsked) {
    table({{1, "ANSA"}});
    session().FirstQuestion = 0;
    EXPECT_EQ(look("OSQUEST"), "0");
    // Compared with the field rather than a number, so the check holds whatever FirstQuestion is
    // after the rebuild.
    EXPECT_EQ(session().RouteEnd, session().FirstQuestion) << "the route ends where the rebuilt list does";
}

TEST_F(GroupNamesTest, OutstandingSlotsCountFromThePagesFirstQuestion) {
    table({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}});
    answer(1, "ANSA", "Z");
    answer(2, "ANSB", ">*?..");
    engine().page().FirstShownQuestion = 3;
    EXPECT_EQ(look("OSQUEST2"), "2");
    engine().page().FirstShownQuestion = 1;
    // Question 1 is the whole range here, so its bare "Z" must itself count as outstanding.
    EXPECT_EQ(look("OSQUEST2"), "1") << "only the questions up to the page's first";
    engine().page().FirstShownQuestion = 0;
    EXPECT_EQ(look("OSQUEST2"), "0");
    EXPECT_EQ(look("OSQUEST3"), "1") << "question 1 when the page has none";
}

TEST_F(GroupNamesTest, TrustAgesCountBetweenTwentyTwoAndThirtyOutsideEditionA1) {
    table({{1, "ANSA"}, {2, "ANSB"}});
    answer(1, "ANSA", ">*shall not have attained the age of 21 years");
    answer(2, "ANSB", ">*shall not have attained the age of 25 years");
    edition("zz");
    // The age is read out of the wording: 25 counts in both editions, 21 in a1 alone. The blank at
    // the end of the name is part of it.
    EXPECT_EQ(look("AGETEST "), ">*1");
    edition("a1");
    EXPECT_EQ(look("AGETEST "), ">*2");
}

TEST_F(GroupNamesTest, GroupPositionCountsMembersAndGoesBackAtEachGroupQuestion) {
    table({{1, "JTWOA"}, {2, "GIFTA"}, {3, "GIFTB"}, {4, "JTWOB"}});
    answer(2, "GIFTA", ">*a");
    answer(3, "GIFTB", ">*b");
    // The digit '2' makes this an entry for JTWO. The second code is the one that matches a
    // question here, as GIFTA1 is not in the table.
    joint("GIFTA1", "GIFTA", '2');
    joint("GIFTB1", "GIFTB", '2');
    session().CurrentQuestion = 4;
    // Two members less one group question gives 1. JTWOB is the current question and so not yet
    // passed; once it is, two less two gives 0.
    EXPECT_EQ(look("JTWO"), ">*1") << "one group question passed, two members";
    session().CurrentQuestion = 5;
    EXPECT_EQ(look("JTWO"), ">*0");
    EXPECT_EQ(look("JONE"), ">*0");
}

TEST_F(GroupNamesTest, GroupMemberIsTheMemberOfTheCurrentRepetition) {
    table({{1, "JONEA"}, {2, "NAMEA"}, {3, "OTHER"}, {4, "JONEB"}, {5, "NAMEB"}});
    answer(2, "NAMEA", ">*Anne");
    answer(3, "OTHER", ">*x");
    answer(5, "NAMEB", ">*Ben");
    joint("NAMEA", "XXXXA", '1');
    joint("NAMEB", "XXXXB", '1');
    session().CurrentQuestion = 3;
    // JONEA is the last group question before question 3, so the member ending in A is taken. From
    // question 6 the last one is JONEB, which leads to the B member.
    EXPECT_EQ(look("JNAME1"), ">*Anne");
    session().CurrentQuestion = 6;
    EXPECT_EQ(look("JNAME1"), ">*Ben");
    // No entry carries the digit '2', and that gives a text of its own, unlike the empty result
    // when codes match no question.
    EXPECT_EQ(look("JNAME2"), "NO NAMES");
    EXPECT_EQ(look("JGROUP1"), "") << "the second codes do not name these members";
}

TEST_F(GroupNamesTest, GroupMemberTestLooksForTheNextMember) {
    table({{1, "JONEA"}, {2, "GIFTA"}, {3, "GIFTB"}});
    answer(2, "GIFTA", ">*a");
    answer(3, "GIFTB", ">*b");
    joint("G1", "GIFTA", '1');
    joint("G2", "GIFTB", '1');
    session().CurrentQuestion = 4;
    EXPECT_EQ(look("TESTG1"), "1") << "a second member follows the first repetition";
    // The table and index stay as they were, so JOINT1 alone turns the result empty. That differs
    // from "0", the result when the digit has no entries.
    write("JOINT1", "A");
    EXPECT_EQ(look("TESTG1"), "");
    EXPECT_EQ(look("TESTG2"), "0");
}

TEST_F(GroupNamesTest, ChildListWordsEachChildByGroupPersonAndStepMark) {
    table({{1, "_G103"}, {2, "_G108"}, {3, "_G104"}, {4, "_G110"}, {5, "_G111D"}});
    session().FirstQuestion = 6;
    give(1, "_G103", 10, ">*Anne");
    // Answers belong to a child by the instance (10 or 20), not by question order. For the first
    // child, B gives "daughter"; for the second, A gives "son", and the C in _G111D makes the
    // child a step-child or not depending on the client.
    give(3, "_G104", 10, "B");
    give(2, "_G108", 20, ">*Ben");
    give(4, "_G110", 20, "A");
    give(5, "_G111D", 20, "C");
    session().CurrentFileName = "Smith.wq2";  // the second client
    EXPECT_EQ(look("CHILDLIST"), "2");
    ASSERT_EQ(groups().ChildList.size(), 2u);
    EXPECT_EQ(groups().ChildList[0].name, ">*Anne");
    EXPECT_EQ(groups().ChildList[0].relationship, "daughter");
    EXPECT_EQ(groups().ChildList[1].relationship, "son") << "the second client's own child";
    // The file extension tells which client is served, so the same stored answers are worded
    // differently after this change.
    session().CurrentFileName = "Smith.wq1";
    // Looked up for its effect: the list is rebuilt, and the entries read before are out of date.
    look("CHILDLIST");
    EXPECT_EQ(groups().ChildList[1].relationship, "") << "a step-child is worded through the partner's name";
    std::string name = "-AALCD", value = ">*Mary", none;
    store().AccessStore(name, value, none);
    look("CHILDLIST");
    EXPECT_EQ(groups().ChildList[1].relationship, "step-son") << "edition zz keeps the word";
}

TEST_F(GroupNamesTest, WorkingLetterComesFromTheNearestSectionMarker) {
    table({{1, "SANNNNNB"}, {2, "ANSA"}, {3, "ANSB"}});
    answer(1, "SANNNNNB", ">*");
    answer(2, "ANSA", ">*a");
    answer(3, "ANSB", ">*b");
    session().CurrentQuestion = 3;
    EXPECT_EQ(look("WORKINGX"), "") << "question 1 is never looked at";
    table({{1, "ANSA"}, {2, "SANNNNNB"}, {3, "ANSB"}});
    answer(1, "ANSA", ">*a");
    answer(2, "SANNNNNB", ">*");
    session().CurrentQuestion = 3;
    // The letter is the last character of the marker's code, found by walking back from the
    // current question.
    EXPECT_EQ(look("WORKINGX"), "B");
}

}  // namespace
}  // namespace torvaline::testing
