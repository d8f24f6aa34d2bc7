/*
 * Checks how gifts and their record values move when AND92A changes between "A" or "B" and "C". A
 * change to "C" removes the first gift and moves the later ones down; a change back frees the
 * first place and moves them up. UpdateGiftRecords compares the current answer with
 * RememberedAnswer, so a first call has to set that before any later answer can move something.
 * Gift answers move by instance number, in steps of InstanceStep, while the records move by place.
 * Tests also compare the answers outside the gift block before and after, since a move must leave
 * those alone.
 */
#include "store/answers/gift_records.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "platform/ui.h"
#include "store/files/interview_file.h"
#include "store/interview_fixture.h"
#include "store/store_fixture.h"

namespace torvaline {
namespace {

// A slot's cell and value, to compare the store before and after a move.
struct Answer {
    std::string cell;
    std::string value;
    // The maps of answers are compared with EXPECT_EQ, which needs equality for their values.
    bool operator==(const Answer&) const = default;
};

// Opens an interview with three gifts: Anna at instance 4800, Ben at 4810 with a share at 4811,
// and Carl at 4820.
class GiftRecordsTest : public testing::StoreTest {
protected:
    void SetUp() override {
        useFixture("gifts");
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        load("brown.wq1");
        routeAllBut({});
        // With step 10, gift n starts at instance 4800 + 10 * (n - 1), so the third starts at
        // 4820.
        engine().session().InstanceStep = 10;
    }

    void load(const std::string& fileName) {
        writeFile(fileName, testing::BuildInterviewFixture(home() / (fileName + ".src")));
        access("LOAD", fileName);
    }

    GiftRecords& gifts() { return store().gifts(); }
    std::string record(int place) { return look(GiftRecordName(0, place)); }
    // Values are written bare and read back with ">*" in front, so "record 1" is expected as
    // ">*record 1".
    void setRecords(const std::map<int, std::string>& values) {
        for (const auto& [place, value] : values) write(GiftRecordName(0, place), value);
    }
    // AND92A answered anew, then the page's update after the answer.
    void answerAnd92a(const std::string& letter) {
        write("AND92A", letter);
        gifts().UpdateGiftRecords();
    }
    std::string valueAt(const std::string& code, int instance) { return look(instanced(code, instance), "ANY"); }
    // Searches the whole store, to show that a removed gift was not left behind under another
    // instance. Text in a free slot does not count.
    bool holdsValue(const std::string& value) {
        const StoreCells& cells = store().cells();
        for (int slot = 1; slot <= cells.StoreSize(); ++slot)
            if (!cells.IsFree(slot) && cells.Value(slot) == value) return true;
        return false;
    }

    // Every used slot whose instance lies outside the gift block, by slot.
    std::map<int, Answer> answersOutsideTheBlock() {
        // Keyed by slot, so an answer that kept its cell and value but changed its slot would
        // still show up as a difference.
        std::map<int, Answer> answers;
        const StoreCells& cells = store().cells();
        for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
            const int instance = cells.Instance(slot);
            if (cells.IsFree(slot) || (instance >= GiftRecords::FirstInstance && instance <= GiftRecords::LastInstance))
                continue;
            answers[slot] = {cells.Cell(slot), cells.Value(slot)};
        }
        return answers;
    }
};

TEST_F(GiftRecordsTest, RemovingTheFirstGiftMovesTheLaterOnesDownAndKeepsEveryOtherAnswer) {
    // Place 20 is the last one, and places 4 to 19 stay empty, so the test sees both a run of
    // neighbours and the end of the series.
    setRecords({{1, "record 1"}, {2, "record 2"}, {3, "record 3"}, {20, "record 20"}});
    gifts().UpdateGiftRecords();  // the first call after opening only remembers "A"
    const std::map<int, Answer> before = answersOutsideTheBlock();

    answerAnd92a("C");

    EXPECT_EQ(valueAt("_G201", 4800), ">*Ben Brown");
    EXPECT_EQ(valueAt("_G202", 4800), ">*son");
    EXPECT_EQ(valueAt("_D786", 4801), ">*50");  // the share moves with its item
    EXPECT_EQ(valueAt("_G201", 4810), ">*Carl Brown");
    EXPECT_EQ(valueAt("_G202", 4810), ">*nephew, by marriage");
    EXPECT_EQ(valueAt("_G201", 4820), "");
    EXPECT_EQ(valueAt("_D786", 4811), "");
    EXPECT_FALSE(holdsValue(">*Anna Brown"));
    EXPECT_FALSE(holdsValue(">*daughter"));
    EXPECT_EQ(record(1), ">*record 2");
    EXPECT_EQ(record(2), ">*record 3");
    EXPECT_EQ(record(3), "");
    EXPECT_EQ(record(19), ">*record 20");
    EXPECT_EQ(record(20), ">*record 20");  // the highest place keeps its value
    std::map<int, Answer> after = answersOutsideTheBlock();
    after.erase(3);  // AND92A itself was answered anew
    std::map<int, Answer> expected = before;
    expected.erase(3);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(gifts().RememberedAnswer, "C");
}

TEST_F(GiftRecordsTest, InsertingMakesTheFirstPlaceFreeAndMovesEveryGiftUp) {
    // "C" has to be remembered first, so that the later "B" counts as a change back and inserts a
    // place.
    write("AND92A", "C");
    gifts().UpdateGiftRecords();
    setRecords({{1, "record 1"}, {2, "record 2"}, {20, "record 20"}});
    const std::map<int, Answer> before = answersOutsideTheBlock();

    answerAnd92a("B");

    EXPECT_EQ(valueAt("_G201", 4800), "");
    EXPECT_EQ(valueAt("_G201", 4810), ">*Anna Brown");
    EXPECT_EQ(valueAt("_G202", 4810), ">*daughter");
    EXPECT_EQ(valueAt("_G201", 4820), ">*Ben Brown");
    // The share was at 4811, the second instance of Ben's gift, and keeps that offset when the
    // gift moves from 4810 to 4820.
    EXPECT_EQ(valueAt("_D786", 4821), ">*50");
    EXPECT_EQ(valueAt("_G201", 4830), ">*Carl Brown");
    EXPECT_EQ(record(1), "");
    EXPECT_EQ(record(2), ">*record 1");
    EXPECT_EQ(record(3), ">*record 2");
    EXPECT_EQ(record(20), "");  // place 20 took place 19's, which was empty
    // The counter marker becomes the group counter; everything else is kept.
    std::map<int, Answer> after = answersOutsideTheBlock();
    EXPECT_EQ(after[14].cell, "_COUNT    ");
    after.erase(3);
    after.erase(14);
    std::map<int, Answer> expected = before;
    expected.erase(3);
    expected.erase(14);
    EXPECT_EQ(after, expected);
}

TEST_F(GiftRecordsTest, RemovingThenInsertingGivesTheLaterGiftsTheirPlacesBack) {
    gifts().UpdateGiftRecords();
    answerAnd92a("C");
    // The insertion does not bring Anna back: her answers went with the removal, so the first
    // place is empty and Ben returns to 4810.
    answerAnd92a("A");
    EXPECT_EQ(valueAt("_G201", 4800), "");
    EXPECT_EQ(valueAt("_G201", 4810), ">*Ben Brown");
    EXPECT_EQ(valueAt("_D786", 4811), ">*50");
    EXPECT_EQ(valueAt("_G201", 4820), ">*Carl Brown");
}

TEST_F(GiftRecordsTest, WithStepTwentyTheRecordValuesMoveTwoPlaces) {
    engine().session().InstanceStep = 20;
    setRecords({{1, "record 1"}, {3, "record 3"}, {4, "record 4"}});
    gifts().UpdateGiftRecords();
    answerAnd92a("C");
    // A step of 20 covers two record places, 20 / 10, so record 3 goes to place 1 and record 4 to
    // place 2.
    EXPECT_EQ(record(1), ">*record 3");
    EXPECT_EQ(record(2), ">*record 4");
    // Step 20: the first item is 4800 to 4819, so gift 2 (4810, 4811) goes with it and
    // gift 3 (4820) moves down to 4800.
    EXPECT_EQ(valueAt("_G201", 4800), ">*Carl Brown");
    EXPECT_EQ(valueAt("_D786", 4811), "");

    answerAnd92a("A");
    // The insertion also works by two places: the first two come out empty, and the value at place
    // 1 returns to place 3.
    EXPECT_EQ(record(1), "");
    EXPECT_EQ(record(2), "");
    EXPECT_EQ(record(3), ">*record 3");
    EXPECT_EQ(valueAt("_G201", 4820), ">*Carl Brown");
}

TEST_F(GiftRecordsTest, OnlyChangesBetweenAOrBAndCMoveGifts) {
    setRecords({{1, "record 1"}, {2, "record 2"}});
    gifts().UpdateGiftRecords();
    // None of these answers is a change to "C", so nothing moves. Not even "B" replaces the
    // remembered "A".
    for (const std::string letter : {"B", "A", "D", ""}) {
        answerAnd92a(letter);
        EXPECT_EQ(valueAt("_G201", 4800), ">*Anna Brown") << letter;
        EXPECT_EQ(gifts().RememberedAnswer, "A") << letter;
    }
    // The change to "C" is judged from the remembered "A".
    answerAnd92a("C");
    EXPECT_EQ(valueAt("_G201", 4800), ">*Ben Brown");
    EXPECT_EQ(record(1), ">*record 2");
}

TEST_F(GiftRecordsTest, TheFirstCallOnlyRemembersTheAnswer) {
    // The opened interview is answered "C" before anything is remembered. With nothing to compare,
    // the call must not treat this as a removal, so Anna stays.
    write("AND92A", "C");
    gifts().UpdateGiftRecords();
    EXPECT_EQ(gifts().RememberedAnswer, "C");
    EXPECT_EQ(valueAt("_G201", 4800), ">*Anna Brown");
}

TEST_F(GiftRecordsTest, TheAnswerIsReadAtTheEndOfTheRouteAndTheCurrentQuestionKept) {
    // AND92A (slot 3) is asked by question 40, after the current question.
    std::vector<int> slots(40, 900);
    // Questions count from 1, so index 39 is question 40, and the route end of 41 lies just behind
    // it.
    slots[39] = 3;
    askSlots(slots);
    engine().session().RouteEnd = 41;
    engine().session().CurrentQuestion = 5;
    // Seen from question 5 the answer reads as empty, so the update has to look from the end of
    // the route and then put the current question back.
    ASSERT_EQ(look("AND92A"), "");
    gifts().UpdateGiftRecords();
    EXPECT_EQ(gifts().RememberedAnswer, "A");
    EXPECT_EQ(engine().session().CurrentQuestion, 5);
}

TEST_F(GiftRecordsTest, OpeningAnotherInterviewForgetsTheRememberedAnswer) {
    gifts().UpdateGiftRecords();
    ASSERT_EQ(gifts().RememberedAnswer, "A");
    // This is the name GiftRecordName(0, 1) gives. The value is there to show that loading the
    // interview again also drops record values.
    write("-R00101", "record 1");
    // The same will opened again with AND92A "C": its gifts must not be judged against the
    // answer of the interview open before.
    load("brown.wq1");
    write("AND92A", "C");
    EXPECT_EQ(gifts().RememberedAnswer, "");
    EXPECT_EQ(record(1), "");

    // Had the "A" from before survived the load, this call would see a change from "A" to "C" and
    // remove Anna.
    gifts().UpdateGiftRecords();
    EXPECT_EQ(valueAt("_G201", 4800), ">*Anna Brown");
    EXPECT_EQ(gifts().RememberedAnswer, "C");
}

TEST_F(GiftRecordsTest, AnInsertionWithEveryPlaceTakenIsRefusedAndChangesNothing) {
    // Instance 5190 is 4800 + 39 * 10, the fortieth place. Moving up would push this gift to 5200,
    // so the insertion has to be refused.
    write(instanced("_G201", 5190), ">*the fortieth gift");
    write("AND92A", "C");
    gifts().UpdateGiftRecords();
    setRecords({{1, "record 1"}});
    const std::string namesBefore = store().cells().StoreNames();

    answerAnd92a("A");

    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Gifts");
    EXPECT_EQ(store().cells().StoreNames(), namesBefore);
    EXPECT_EQ(valueAt("_G201", 5190), ">*the fortieth gift");
    EXPECT_EQ(record(1), ">*record 1");
    // The remembered answer stays "C" although AND92A now says "A", so the refused change is not
    // taken as done.
    EXPECT_EQ(gifts().RememberedAnswer, "C");
}

TEST_F(GiftRecordsTest, ClearingEmptiesEveryRecordSeriesAndTheMarker) {
    // Places 1 and 20 are the two ends of each of the three series, so a loop that stops short at
    // either end would be noticed.
    for (int series = 0; series < 3; ++series)
        for (const int place : {1, 20}) write(GiftRecordName(series, place), "x");
    write("-RRUN", "0");
    gifts().ClearGiftStores();
    for (int series = 0; series < 3; ++series)
        for (const int place : {1, 20}) EXPECT_EQ(look(GiftRecordName(series, place)), "") << series << place;
    EXPECT_EQ(look("-RRUN"), "");
    // The name is "-R", the series, "01" and the place in two digits, so series 1 and place 7 give
    // "-R10107".
    EXPECT_EQ(GiftRecordName(1, 7), "-R10107");
}

}  // namespace
}  // namespace torvaline
