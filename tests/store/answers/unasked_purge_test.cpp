/*
 * Exercises PurgeUnaskedAnswers, which frees the cells of answers whose questions are not on the
 * route and empties their values. Tests store answers, set the route either through routeAllBut or
 * by writing question entries by hand, purge, and then look at the cells directly. The purge must
 * leave the housekeeping slots alone, put the question position back and clear the walk flag.
 */
#include "store/answers/unasked_purge.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "store/files/interview_file.h"
#include "store/store_fixture.h"

namespace torvaline {
namespace {

class UnaskedPurgeTest : public testing::StoreTest {
protected:
    StoreCells& cells() { return store().cells(); }
    // Stores an answer and gives its slot number, the form in which the route and the cells refer
    // to it.
    int slotOfName(const std::string& name) { return slotOf(write(name, ">*answer")); }
};

TEST_F(UnaskedPurgeTest, AnswerOffTheRouteIsFreedAndItsValueEmptied) {
    const int asked = slotOfName("ANSIN11");
    const int unasked = slotOfName("ANSIN12");
    routeAllBut({unasked});
    PurgeUnaskedAnswers(engine());
    EXPECT_EQ(cells().Value(asked), ">*answer");
    EXPECT_TRUE(cells().IsFree(unasked));
    EXPECT_EQ(cells().Value(unasked), "");
}

TEST_F(UnaskedPurgeTest, EditionJ7PurgesNothing) {
    // Apart from the edition this is the setup of the first test, so the edition alone keeps the
    // cell.
    engine().session().CompanyCode = "j7";
    const int unasked = slotOfName("ANSIN12");
    routeAllBut({unasked});
    PurgeUnaskedAnswers(engine());
    EXPECT_FALSE(cells().IsFree(unasked));
}

TEST_F(UnaskedPurgeTest, TemporariesAndAddressesOffTheRouteAreFreedOutsideTheirRules) {
    const int temporary = slotOfName("TMPSTREF");
    const int address = slotOfName("ADDR1");
    routeAllBut({temporary, address});
    PurgeUnaskedAnswers(engine());
    EXPECT_TRUE(cells().IsFree(temporary));
    EXPECT_TRUE(cells().IsFree(address));
}

TEST_F(UnaskedPurgeTest, HousekeepingSlotsAreNeverTouched) {
    // Slots 991 and 1000 lie in the housekeeping range, above the 990 slots that names can take.
    cells().SetValue(991, "help topics");
    cells().SetValue(1000, " 12");
    std::set<int> everySlot;
    for (int slot = 1; slot <= 1000; ++slot) everySlot.insert(slot);
    // With no slot at all on the route, only the purge's own limit can protect the housekeeping
    // values.
    routeAllBut(everySlot);
    PurgeUnaskedAnswers(engine());
    EXPECT_EQ(cells().Value(991), "help topics");
    EXPECT_EQ(cells().Value(1000), " 12");
}

TEST_F(UnaskedPurgeTest, QuestionPositionIsRestoredAndTheWalkFlagCleared) {
    engine().session().CurrentQuestion = 40;
    engine().session().FirstQuestion = 31;
    // The route of the last walk ends at question 31: the answer of question 32 is unasked.
    AccessQuestionTable(engine(), 100, "");
    // An entry is 14 characters, so question n starts at (n - 1) x 14 + 1: question 31 at 421 and
    // question 32 at 435. The three characters written there give the slot that holds the
    // question's answer.
    SetMid(engine().flow().QuestionEntries, 30 * 14 + 1, *EncodeNumber3(1));
    SetMid(engine().flow().QuestionEntries, 31 * 14 + 1, *EncodeNumber3(2));
    cells().SetCell(1, "ASKED");
    cells().SetCell(2, "UNASKED");
    // Set beforehand so that the check at the end shows the purge clearing it.
    engine().flow().WholeQuestionnairePass = true;
    PurgeUnaskedAnswers(engine());
    EXPECT_FALSE(cells().IsFree(1));
    EXPECT_TRUE(cells().IsFree(2));
    EXPECT_EQ(engine().session().CurrentQuestion, 40);
    EXPECT_FALSE(engine().flow().WholeQuestionnairePass);
}

}  // namespace
}  // namespace torvaline
