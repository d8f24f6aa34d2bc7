/*
 * Checks which store codes are shared by two clients and how the others are respelled for the
 * second. IsPerPersonStore sorts the codes, SecondPersonCode makes the second spelling, and
 * StoreCodeForPerson applies it when PersonView is 2. The last test follows the session's language
 * through a refresh.
 */
#include "store/cells/person_codes.h"

#include "engine/session.h"
#include "store/store_fixture.h"

namespace torvaline::testing {
namespace {

TEST(PersonCodes, SharedAndPerPersonCodes) {
    for (const char* shared : {"ANSIN11", "INH", "JOINT2", "ADDR1", "TMPSTXXX", "AIN1H", "ANSY12"})
        EXPECT_EQ(IsPerPersonStore(shared), 0) << shared;
    for (const char* own : {"GNAMES", "_D786", "WADD", "ansin11"}) EXPECT_EQ(IsPerPersonStore(own), 1) << own;
}

TEST(PersonCodes, TheSecondClientsSpellingOrsTheSecondCharacterWith96) {
    // D is 0x44, and 0x44 | 0x60 is 0x64, a small d. A digit changes too: 1 is 0x31 and becomes
    // 0x71, the letter q. A code of one character has nothing to change.
    EXPECT_EQ(SecondPersonCode("_D786"), "_d786");
    EXPECT_EQ(SecondPersonCode("GNAMES"), "GnAMES");
    EXPECT_EQ(SecondPersonCode("A1"), "Aq");
    EXPECT_EQ(SecondPersonCode("X"), "X");
}

using PersonCodesTest = StoreTest;

TEST_F(PersonCodesTest, OnlyTheSecondClientUsesTheVariant) {
    EXPECT_EQ(StoreCodeForPerson(engine(), "_D786"), "_D786");
    store().PersonView = 2;
    EXPECT_EQ(StoreCodeForPerson(engine(), "_D786"), "_d786");
    EXPECT_EQ(StoreCodeForPerson(engine(), "ANSIN11"), "ANSIN11");
    // These codes keep their spelling even while the second client is served.
    for (const char* kept : {"WPTEXT", "RIS4A", "POWER"}) EXPECT_EQ(StoreCodeForPerson(engine(), kept), kept);
}

TEST_F(PersonCodesTest, LanguageRefreshEndsInTheLanguageShown) {
    // From 1: 1 -> 2 -> 1; from 2: 2 -> 1 -> 2; from 3: 3 -> 1 -> 2.
    for (const auto& [current, ends] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}}) {
        // The refresh itself changes the language, so each round sets its own starting point.
        engine().session().CurrentLanguage = current;
        RefreshAnswerLanguage(engine());
        EXPECT_EQ(engine().session().CurrentLanguage, ends) << current;
        EXPECT_EQ(engine().session().OtherLanguage, ends) << current;
        EXPECT_TRUE(store().cells().IsFree(1)) << "\"CDICHANGE\" is never stored as an answer";
    }
}

}  // namespace
}  // namespace torvaline::testing
