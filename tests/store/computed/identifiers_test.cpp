/*
 * Checks the two identifier makers against a clock set by hand, so the date part of an id can be
 * compared letter for letter. Digits turn into letters by two different alphabets: A to J stand
 * for 0 to 9 in unique ids, J G P Q W N F Z C S in reference ids. The last test depends on its
 * order of calls, since a reference id also depends on the one made before it.
 */
#include "store/computed/identifiers.h"

#include <gtest/gtest.h>

#include <set>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class IdentifiersTest : public testing::EngineTest {
protected:
    Identifiers& ids() { return engine().identifiers(); }
};

bool allIn(const std::string& text, const std::string& letters) {
    return text.find_first_not_of(letters) == std::string::npos;
}

// Year, month, day, hour and minute take two digits each: 26 03 07 09 05 becomes CG AD AH AJ AF.
// The 41 seconds leave no trace.
TEST_F(IdentifiersTest, UniqueIdIsTheMinuteInLettersAndTenRandomLetters) {
    clock().set({2026, 3, 7, 9, 5, 41, 250});
    const std::string id = ids().MakeUniqueId();
    ASSERT_EQ(id.size(), 20u);
    EXPECT_EQ(id.substr(0, 10), "CGADAHAJAF");
    EXPECT_TRUE(allIn(id, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << id;
}

TEST_F(IdentifiersTest, UniqueIdsOfOneMinuteDifferOnlyInTheirRandomLetters) {
    clock().set({2031, 12, 31, 23, 59, 0, 0});
    std::set<std::string> distinct;
    std::set<char> randomLetters;
    for (int i = 0; i < 50; ++i) {
        const std::string id = ids().MakeUniqueId();
        EXPECT_EQ(id.substr(0, 10), "DBBCDBCDFJ");
        for (char c : id.substr(10)) randomLetters.insert(c);
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), 50u);
    EXPECT_GT(randomLetters.size(), 20u);  // 500 draws reach nearly every letter
}

TEST_F(IdentifiersTest, ReferenceIdIsTheSecondAndTheHundredthsSinceMidnightInLetters) {
    // 26 03 07 09 05 30, then (9 * 3600 + 5 * 60 + 30) * 100 + 12 = 3273012 hundredths.
    clock().set({2026, 3, 7, 9, 5, 30, 129});
    // The 129 milliseconds are cut to 12 hundredths, not rounded to 13.
    EXPECT_EQ(ids().MakeReferenceId(),
              "J7"
              "PFJQJZJSJNQJ"
              "QPZQJGP");
    clock().set({2027, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(ids().MakeReferenceId(),
              "J7"
              "PZJGJGJJJJJJ"
              "JJJJJJJ");
}

TEST_F(IdentifiersTest, ReferenceIdsNeverRepeatWithinOneHundredth) {
    clock().set({2026, 3, 7, 23, 59, 59, 990});
    std::set<std::string> made;
    std::string last;
    // The clock stands still here, so the count must step on by itself. It runs past 8640000, the
    // hundredths in a day, without going back to zero.
    for (int i = 0; i < 5; ++i) {
        const std::string id = ids().MakeReferenceId();
        ASSERT_EQ(id.size(), 21u);
        EXPECT_TRUE(allIn(id.substr(2), "JGPQWNFZCS")) << id;
        made.insert(id);
        last = id;
    }
    EXPECT_EQ(made.size(), 5u);
    // The hundredths were stepped on from 8639999: the fifth is 8640003.
    EXPECT_EQ(last.substr(14), "CFWJJJQ");
    // A later second is read from the clock again.
    clock().set({2026, 3, 8, 0, 0, 1, 0});
    EXPECT_EQ(ids().MakeReferenceId().substr(14), "JJJJGJJ");
}

}  // namespace
}  // namespace torvaline
