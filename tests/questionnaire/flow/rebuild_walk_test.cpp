/*
 * Drives the question list rebuild through small question sets written as text and checks what
 * each walk leaves behind: the labels asked, their status letters and count ids, the values stored
 * and the position to resume from. A test loads its questions, gives answers, then either calls
 * rebuild() or steps through single calls with rebuildCall(). Answers and question entries live in
 * the engine, so a second rebuild in one test starts from what the first stored, and several tests
 * depend on that. The endings other than END are covered too: goto cycles, a pending hot key and a
 * table near capacity.
 */
#include "questionnaire/flow/rebuild_walk.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

using Labels = std::vector<std::string>;

// The helpers work on the fixture's engine, so the position set by one call is where the next call
// goes on.
class RebuildWalkTest : public testing::FlowTest {
protected:
    // Text questions Q1 to Qn in a chain from IN2, the last going to `last`.
    static std::string chain(int n, const std::string& last = "END") {
        // chain(2) gives IN2 with variable V1 leading to Q2, and Q2 with V2 leading to END. Item
        // and goto name the same target, so the road is the same whether a walk takes the default
        // goto or branches on the placeholder an earlier walk stored.
        std::string set;
        for (int k = 1; k <= n; ++k) {
            const std::string next = k == n ? last : "Q" + std::to_string(k + 1);
            set += "question " + std::string(k == 1 ? "IN2" : "Q" + std::to_string(k)) + "\n  variable V" +
                   std::to_string(k) + "\n  item * \"\" " + next + "\n  goto " + next + "\n  default ?\n  status ?\n";
        }
        return set;
    }
    // Walks at most one window. It returns "OK" once the walk is over, for whatever reason, and an
    // empty string while there is more to do.
    std::string rebuildCall() { return AccessQuestionTable(engine(), 0, ""); }
    // Starts a walk from the first question, as a full rebuild does.
    void startWalk() {
        // Without this call the first rebuildCall would only fill the empty table and enter no
        // question, as AWalkOnAnEmptyTableOnlyFillsIt shows.
        AccessQuestionTable(engine(), 100, "");
        // Positions count from 1, and 0 means that no walk is under way.
        flow().SectionStartQuestion = 1;
    }
    std::string slotOfQuestion(int k) { return EntrySlotCode(flow().QuestionEntries, k); }
};

TEST_F(RebuildWalkTest, TheLockForwardLocationIsRememberedAtItsQuestion) {
    std::string set = chain(4);
    set.replace(set.find("Q3\n"), 3, "SETLKFWD\n");
    // Item, goto and definition must all be renamed or the chain would break at the third
    // question. The new text holds no " Q3", so every pass leaves one mention fewer and the loop
    // ends.
    for (std::size_t at; (at = set.find(" Q3\n")) != std::string::npos;) set.replace(at, 4, " SETLKFWD\n");
    useQuestions(set);
    EXPECT_EQ(flow().LockForwardQuestion, 0);
    rebuild();
    ASSERT_EQ(labels(), (Labels{"IN2", "Q2", "SETLKFWD", "Q4"}));
    EXPECT_EQ(flow().LockForwardQuestion, 3);
    // The number belongs to the loaded locations, so INIT has to put it back to 0.
    engine().questionLocations().LocateQuestion("INIT", 0);
    EXPECT_EQ(flow().LockForwardQuestion, 0) << "a product's locations start without the lock";
}

TEST_F(RebuildWalkTest, AnEmptyInterviewAsksTheOpeningQuestions) {
    useFlowFixture();
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6"}));
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    EXPECT_EQ(session().FirstQuestion, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(status(k), "?") << k;
        EXPECT_EQ(answerOf(k), ">*?........?") << "the walk stores the unanswered value";
    }
}

TEST_F(RebuildWalkTest, AMarriedClientAddsTheSpousesQuestionsAndASingleOneRemovesThem) {
    useFlowFixture();
    answer("MARRIED", "B");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN4", "IN4A", "IN5", "IN6"}));
    EXPECT_EQ(status(2), "B");
    // The slot has to be read now: after the next rebuild entry 3 belongs to another question.
    const std::string spouseSlot = slotOfQuestion(3);

    answer("MARRIED", "A");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6"}));
    // Looks the slot up in the whole table, which also catches an entry left beyond the last
    // question, where labels() would not show it.
    EXPECT_EQ(AccessQuestionTable(engine(), 11, spouseSlot), "0") << "no entry of the spouse is left";
}

TEST_F(RebuildWalkTest, ATrueConditionWithAGotoJumpsOverTheQuestion) {
    useFlowFixture();
    answer("MARRIED", "B");
    answer("SPDOBK", "B");
    rebuild();
    // IN5 is the question jumped over; with MARRIED alone at B it is asked between IN4A and IN6.
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN4", "IN4A", "IN6"}));
}

TEST_F(RebuildWalkTest, APassedQuestionLeavesNoEntryBehind) {
    useFlowFixture();
    answer("KIDS", "B");
    rebuild();
    EXPECT_EQ(labels().back(), "GUARD");
    answer("KIDS", "A");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6"})) << "the guardian is passed by";
    // The first walk had seven questions and entry 5 was CHNAME. The shorter walk must blank the
    // entries past its end, not just lower the count, and a blank label is eight NUL characters.
    EXPECT_EQ(EntryLabel(flow().QuestionEntries, 5), std::string(8, '\0'));
}

TEST_F(RebuildWalkTest, EachFurtherChildIsAskedUnderTheNextCountId) {
    useFlowFixture();
    answer("KIDS", "B");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6", "CHILD", "CHNAME", "MORE", "GUARD"}));
    // Questions ahead of the group carry 0. The first child's questions carry 10 and the second's
    // 20, and the id is part of the name an answer is stored under.
    EXPECT_EQ(countId(3), 0);
    EXPECT_EQ(countId(4), 10) << "_COUNT moves on to the next member";
    EXPECT_EQ(countId(6), 10);

    answer(instanced("_G103", 10), ">*Ann");
    answer(instanced("_G109", 10), "B");  // more children
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "IN3", "IN6", "CHILD", "CHNAME", "MORE", "CHILD", "CHNAME", "MORE", "GUARD"}));
    EXPECT_EQ(countId(7), 20);
    EXPECT_EQ(answerOf(5), ">*Ann");
    EXPECT_EQ(status(5), "*");
    EXPECT_EQ(answerOf(8), ">*?........?") << "the second child has a cell of its own";
}

TEST_F(RebuildWalkTest, AResumedWalkTakesTheCountIdOfTheEntryBeforeItsStart) {
    useFlowFixture();
    answer("KIDS", "B");
    answer(instanced("_G109", 10), "B");
    rebuild();
    const Labels whole = labels();
    ASSERT_EQ(whole[6], "CHILD");

    // Base 10 resumes at entry 7 (the second child) with the count id of entry 6.
    flow().SectionStartQuestion = 10;
    // A resumed walk steps back three entries from its base, 10 to 7 here, and CHILD there moves
    // the count id on by ten: 10 from entry 6 becomes 20.
    rebuildCall();
    EXPECT_EQ(labels(), whole);
    EXPECT_EQ(countId(7), 20) << "the entry's own count id would have given 30";
    EXPECT_EQ(countId(10), 20);
}

TEST_F(RebuildWalkTest, TheSecondRebuildFollowsThePlaceholdersTheFirstStored) {
    // The first walk takes an unanswered question's default goto and stores ">*?........?";
    // the second reads that as a text answer and branches by its class "*": to the first
    // item of type "A". Here that item goes elsewhere than the default goto.
    useQuestions(
        "question IN2\n variable CHOICE\n item A \"Yes\" YES\n item B \"No\" NO\n goto NO\n"
        " default ?\n status ?\n"
        "question YES\n item * \"\" END\n goto END\n default ?\n"
        "question NO\n item * \"\" END\n goto END\n default ?\n");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "NO"}));
    EXPECT_EQ(status(1), "?");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "YES"}));
    EXPECT_EQ(status(1), "*");
}

TEST_F(RebuildWalkTest, AKnowledgeBaseWhoseFirstItemsBranchLikeTheirDefaultsWalksTheSameRoadTwice) {
    useFlowFixture();
    rebuild();
    const Labels first = labels();
    rebuild();
    EXPECT_EQ(labels(), first);
    EXPECT_EQ(status(2), "*") << "the stored placeholder now counts as a text answer";
}

TEST_F(RebuildWalkTest, AGotoCycleEndsTheWalkAfterTheLoopLogIsWritten) {
    useQuestions(
        "question IN2\n item * \"\" LOOP1\n goto LOOP1\n"
        "question LOOP1\n cond * NOTHING =\n cond G LOOP2\n"
        "question LOOP2\n cond * NOTHING =\n cond G LOOP1\n");
    // The loop log is written below this path, so it must be set before the walk that writes it.
    session().SourcePath = "files\\";
    rebuild();
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    // NOTHING has no answer, so both conditions hold and each G line jumps to the other location.
    // Neither is entered as a question, so the table never grows and its capacity cannot be what
    // ends the walk.
    EXPECT_EQ(labels(), (Labels{"IN2"}));
    const auto log = engine().paths().toHost("files\\" + LoopLogName(engine()));
    std::string text;
    ASSERT_TRUE(ReadWholeFile(log, text)) << log;
    EXPECT_GT(text.size(), 20000u);
    // The trace pads labels to eight characters, hence the three blanks after LOOP1.
    EXPECT_TRUE(text.starts_with("LOOP1   :Condition 1:GOTOLOOP2   \r\n"));
}

TEST_F(RebuildWalkTest, ACircleOfPassedLocationsEndsTheWalkToo) {
    useQuestions(
        "question IN2\n item * \"\" ROUND1\n goto ROUND1\n"
        "question ROUND1\n item * \"\" ROUND2\n cond * NOTHING =\n"
        "question ROUND2\n item * \"\" ROUND1\n cond * NOTHING =\n");
    // These conditions have no G line, so each location is passed by and left through its item:
    // IN2, ROUND1, ROUND2, ROUND1 and so on. The walk has to notice this circle without any goto
    // from a condition.
    rebuild();
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    EXPECT_EQ(labels(), (Labels{"IN2"}));
}

TEST_F(RebuildWalkTest, OneCallWalksOneWindowAndTheNextGoesOn) {
    useQuestions(chain(40));
    startWalk();
    // From base 1 the window reaches position 16 and the walk goes on at 17. The second call
    // reaches 17 + 15 = 32 and leaves 33. The third could go as far as 48, so it meets the end at
    // 40 and returns "OK".
    rebuildCall();
    EXPECT_EQ(flow().SectionStartQuestion, 17) << "15 positions beyond the base";
    EXPECT_EQ(session().QuestionCount, 17);
    EXPECT_EQ(session().FirstQuestion, 17);
    EXPECT_EQ(engine().page().Entry.AutoInsertRuns, 1);
    EXPECT_EQ(rebuildCall(), "");
    EXPECT_EQ(flow().SectionStartQuestion, 33) << "resumed at 14, walked to 15 beyond 17";
    EXPECT_EQ(rebuildCall(), "OK");
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    EXPECT_EQ(session().QuestionCount, 40);
    EXPECT_EQ(labels().back(), "Q40");
}

TEST_F(RebuildWalkTest, AWalkOnAnEmptyTableOnlyFillsIt) {
    useQuestions(chain(3));
    flow().SectionStartQuestion = 1;
    EXPECT_EQ(rebuildCall(), "");
    EXPECT_EQ(flow().QuestionEntries.size(), 600u * 14);
    EXPECT_EQ(session().QuestionCount, 0);
    // The table is filled now, and three questions fit in one window, so this call both walks and
    // finishes.
    EXPECT_EQ(rebuildCall(), "OK");
    EXPECT_EQ(session().QuestionCount, 3);
}

TEST_F(RebuildWalkTest, APendingHotKeyEndsTheWalkAtOnce) {
    useQuestions(chain(5));
    startWalk();
    engine().page().PendingAnswerEdit = "F3";
    // "OK" says only that no further call is needed, not that the questions were walked: none has
    // been entered here.
    EXPECT_EQ(rebuildCall(), "OK");
    EXPECT_EQ(session().QuestionCount, 0);
}

TEST_F(RebuildWalkTest, OnlyALongWalkThatReachedItsEndPurgesUnaskedAnswers) {
    // "EXTRA" is the answer of no question asked.
    const auto unaskedKept = [&] { return engine().store().Look("EXTRA", "ANY") == ">*kept"; };
    // 900 questions are the most a finished walk may have without purging; the 901 of the next
    // case are the fewest that purge.
    useQuestions(chain(900), {}, "d3");  // an edition of 1000 questions
    answer("EXTRA", ">*kept");
    rebuild();
    EXPECT_EQ(session().QuestionCount, 900);
    EXPECT_TRUE(unaskedKept());

    useQuestions(chain(901), {}, "d3");
    answer("EXTRA", ">*kept");
    rebuild();
    EXPECT_EQ(session().QuestionCount, 901);
    EXPECT_FALSE(unaskedKept());

    // A walk cut short by a loop or a hot key deletes no answer.
    useQuestions(chain(905, "LOOP1") + "question LOOP1\n cond * NOTHING =\n cond G LOOP1\n", {}, "d3");
    answer("EXTRA", ">*kept");
    rebuild();
    // 905 is above the purge limit, so it is the ending in the loop, not the length, that spares
    // the answer.
    EXPECT_EQ(session().QuestionCount, 905);
    EXPECT_TRUE(unaskedKept());
    flow().SectionStartQuestion = 905;  // resumes at 902 and stops there, 901 questions on
    engine().page().PendingAnswerEdit = "F3";
    rebuildCall();
    EXPECT_EQ(session().QuestionCount, 901);
    EXPECT_TRUE(unaskedKept());
}

TEST_F(RebuildWalkTest, NearCapacityTheWarningComesOnceAndTheWalkStopsShortOfTheEnd) {
    useQuestions(chain(650));
    rebuild();
    // This must be an ASSERT, because the next line reads the first element and would be out of
    // range if no message had come.
    ASSERT_EQ(engine().headlessUi()->shown.size(), 1u);
    const MessageBoxRequest& warning = engine().headlessUi()->shown[0];
    EXPECT_EQ(warning.title, "Questionnaire Warning");
    EXPECT_EQ(warning.prompt,
              "The questionnaire buffer is near capacity\r\nAdding further considerations may cause loss of "
              "information.\r\nPlease save your questionnaire now.");
    EXPECT_EQ(warning.buttons, 48);
    EXPECT_EQ(flow().SectionStartQuestion, 0);
    // The chain has 650 questions, so the walk was stopped at 591 by the capacity and not by END.
    EXPECT_EQ(session().QuestionCount, 591);
    rebuild();
    EXPECT_EQ(engine().headlessUi()->shown.size(), 1u) << "shown once";
}

// A walk stopped at the table's capacity keeps every question it entered as the route, also
// in an edition whose one wide window reaches the capacity before any window ends, and an
// answer's rebuild from the middle keeps them.
TEST_F(RebuildWalkTest, AWalkStoppedAtCapacityKeepsItsQuestionsAsTheRoute) {
    // `locations` is the length of the chain and `questions` how many of them the walk enters
    // before the capacity stops it; the first must be the larger or the case would end at END.
    struct Case {
        std::string edition;
        int locations, questions;
    };
    for (const Case& c : {Case{"zz", 650, 591}, Case{"k7", 650, 591}, Case{"a3", 1100, 991}}) {
        useQuestions(chain(c.locations), {}, c.edition);
        engine().messages().MessagesSilenced = true;
        rebuild();
        ASSERT_EQ(session().QuestionCount, c.questions) << c.edition;
        EXPECT_EQ(session().FirstQuestion, c.questions) << c.edition;
        EXPECT_EQ(session().RouteEnd, c.questions) << c.edition;
        // A failing ASSERT_EQ returns from this lambda alone: it stops at the first wrong label,
        // but the test goes on with its next step.
        const auto walked = [&](const std::string& where) {
            for (int k = 1; k <= c.questions; ++k)
                ASSERT_EQ(Trim(EntryLabel(flow().QuestionEntries, k)), k == 1 ? "IN2" : "Q" + std::to_string(k))
                    << c.edition << " " << where << " question " << k;
        };
        walked("full rebuild");

        engine().sessions().QuestionnaireOpen = true;
        engine().page().PageDrawSuspended = -1;
        answer("V300", ">*changed");
        // The rebuild starts from the current question, so this must name the question whose
        // variable V300 was just answered.
        session().CurrentQuestion = 300;
        RebuildQuestionList(engine(), "PART");
        walked("after an answer");
        // With narrow windows the rebuild may have walked only part of the way. The route end is
        // compared only when the walk is over.
        if (flow().SectionStartQuestion == 0) {
            EXPECT_EQ(session().RouteEnd, c.questions) << c.edition;
        }
    }
}

TEST_F(RebuildWalkTest, ACallLabelAsksTheFollowUpAndReturnsToItsLabel) {
    useQuestions(
        "question IN2\n variable CLNAME\n item * \"\" *SUB1\n goto *SUB1\n default ?\n"
        "question *A\n variable *A\n item * \"\" *RETURN\n goto *RETURN\n default ?\n"
        "question SUB1\n item * \"\" END\n goto END\n default ?\n");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "*A", "SUB1"}));
    // Entry 2 is the follow-up *A. The label after the star in *SUB1 is kept with it, padded to
    // eight characters, and *RETURN goes there.
    EXPECT_EQ(ExtrasReturnLabel(flow().QuestionExtras, 2), "SUB1    ");
    // The follow-up's answer gets a name of its own, made from the caller's variable CLNAME and a
    // lower-case a.
    EXPECT_EQ(ExtrasDerivedName(flow().QuestionExtras, 2), "CLNAMEa ");
}

TEST_F(RebuildWalkTest, AReturnWithNoCallBeforeItEndsTheWalk) {
    useQuestions("question IN2\n item * \"\" *RETURN\n goto *RETURN\n default ?\n");
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2"}));
    // With no label to return to, the walk must finish here rather than stay open for a further
    // call.
    EXPECT_EQ(flow().SectionStartQuestion, 0);
}

TEST_F(RebuildWalkTest, ABackReferenceTakesTheBranchOfTheQuestionBeforeTheDetails) {
    // Unanswered, the question goes to its details by its default goto; after them DBACK
    // goes where the question's answer class leads.
    useQuestions(
        "question IN2\n variable WHOFOR\n item A \"Me\" NEXT\n item B \"Other\" OTHER\n goto DADD1\n"
        " status ?\n"
        "question DADD1\n item * \"\" DBACK\n goto DBACK\n default ?\n"
        "question NEXT\nquestion OTHER\n");
    rebuild();
    // NEXT is the target of item A. Following the default goto again would lead back to DADD1 and
    // never leave the details.
    EXPECT_EQ(labels(), (Labels{"IN2", "DADD1", "NEXT"}));
}

TEST_F(RebuildWalkTest, ARelationshipCheckedQuestionAsksItsDetailsBeforeItsBranch) {
    useQuestions(
        "question IN2\n item * \"\" Q2\n goto Q2\n default ?\n"
        "question Q2\n item * \"\" REL\n goto REL\n default ?\n"
        "question REL\n variable RELATION\n item A \"Son\" NEXT\n item B \"Other\" OTHER\n goto NEXT\n"
        " check\n"
        "question DADD1\n item * \"\" DBACK\n goto DBACK\n default ?\n"
        "question NEXT\nquestion OTHER\n",
        {}, "a9");
    answer("RELATION", "B");
    // Neither an item nor the goto of REL names DADD1; its check line brings the details in. DBACK
    // then takes the branch of answer B, which is OTHER.
    rebuild();
    EXPECT_EQ(labels(), (Labels{"IN2", "Q2", "REL", "DADD1", "OTHER"}));
}

// The trace's goto counts and the overview's positions are written as Str writes numbers.
TEST(WholeNumberTextTest, WritesAsStrDoes) {
    // The values take in zero, both signs and the step from one digit to two, where the two ways
    // of writing could differ.
    for (const long n : {0L, 1L, 9L, 10L, 37L, 12345L, -1L, -250L})
        EXPECT_EQ(WholeNumberText(n), Str(static_cast<double>(n))) << n;
}

}  // namespace
}  // namespace torvaline
