/*
 * Pins the computed names that give dates, ages, random numbers, parts of the client reference and
 * fixed constants. Tests of dates set the clock with at before they read, because the values
 * follow the current time; the rest set an answer or a session field. Where a value cannot be
 * known beforehand, its length, beginning or kind of characters is checked instead.
 */
#include <cctype>

#include "engine/session.h"
#include "session/files/session_state.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

using DateNumberNamesTest = NamesTest;

// An empty text fails, so a missing number is not taken for a good one. The cast is needed because
// std::isdigit is undefined for negative values, which a plain char may hold.
bool allDigits(const std::string& text) {
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

TEST_F(DateNumberNamesTest, SubscriptionMonthTurnsToTheNextMonthOnTheFifteenth) {
    struct Case {
        int year, month, day;
        const char* expected;
    };
    // The days on both sides of the change are tried. In December the month wraps and the year
    // moves with it, so 15 December 2026 gives 012027.
    for (const Case& c : {Case{2026, 5, 14, ">*052026"}, Case{2026, 5, 15, ">*062026"}, Case{2026, 12, 15, ">*012027"},
                          Case{2026, 12, 14, ">*122026"}}) {
        at(c.year, c.month, c.day);
        EXPECT_EQ(look("GETSUBMONTH"), c.expected) << c.day << "/" << c.month;
    }
}

TEST_F(DateNumberNamesTest, TodayIsGivenInSeveralLayouts) {
    at(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(look("SYSDATE"), "07/03/2026");
    EXPECT_EQ(look("SYSTIME"), "14:05");
    EXPECT_EQ(look("SYSDATEB"), "07/03/2026 14:05");
    EXPECT_EQ(look("THISYEAR"), "2026");
    // The first two digits of the year, so 2026 gives 20 and not 21.
    EXPECT_EQ(look("THISCENT"), "20");
    EXPECT_EQ(look("MONTHYR"), ">*March 2026");
    EXPECT_EQ(look("MONYEAR"), ">*032026");
}

// The age is the difference in years, less one until the birthday comes: 2026 - 1990 is 36, but on
// 7 March it is still 35.
TEST_F(DateNumberNamesTest, AgeIsCountedInWholeYearsToTheLastBirthday) {
    write("DOB1", ">*08/03/1990");
    at(2026, 3, 7);
    EXPECT_EQ(look("DOBCHK"), "35") << "the day before the birthday";
    at(2026, 3, 8);
    EXPECT_EQ(look("DOBCHK"), "36");
    // In a year without 29 February the birthday counts from 1 March, so 28 February still gives
    // 25.
    write("DOB1", ">*29/02/2000");
    at(2026, 2, 28);
    EXPECT_EQ(look("DOBCHK"), "25");
    at(2026, 3, 1);
    EXPECT_EQ(look("DOBCHK"), "26");
    // A date that cannot be read gives 0 instead of an empty value.
    write("DOB1", ">*not known");
    EXPECT_EQ(look("DOBCHK"), "0");
}

TEST_F(DateNumberNamesTest, DueDateIsWrittenInWords) {
    at(2026, 3, 7);
    // The last two characters of the name are the count. The wording is not pinned, only that a
    // date comes and that it differs from today's.
    const std::string inTen = look("DUEDAT10");
    EXPECT_NE(inTen, "");
    EXPECT_NE(inTen, "NO DATE");
    EXPECT_EQ(look("DUEDATxx"), look("DUEDAT00")) << "a count that is not a number is today";
    EXPECT_NE(look("DUEDAT00"), inTen);
}

TEST_F(DateNumberNamesTest, RandomNamesKeepTheirShapes) {
    at(2026, 3, 7, 9, 8, 7);
    // One draw could have the right shape by luck, for example when no leading zero is needed, so
    // many are made at one fixed time.
    for (int draw = 0; draw < 50; ++draw) {
        const std::string number = look("RANDOMNO");
        EXPECT_EQ(number.size(), 8u);
        EXPECT_TRUE(allDigits(number)) << number;
        const std::string id = look("RANDOMID");
        EXPECT_EQ(id.size(), 22u);
        EXPECT_TRUE(id.starts_with(">*")) << id;
        const std::string numbered = look("NEWNUMID");
        EXPECT_TRUE(numbered.starts_with(">*12345")) << numbered;
        // The status prefix and 12345 take seven characters, which leaves at most three for the
        // part that varies.
        EXPECT_LE(numbered.size(), 10u);
    }
}

TEST_F(DateNumberNamesTest, ClientReferenceIsCutIntoItsParts) {
    // One letter, five digits and then the branch. LOGNUM cuts differently: it takes the first
    // five characters, letter included, and so loses the 5.
    engine().sessions().ClientReference = "W12345BRX";
    EXPECT_EQ(look("COMREF"), "W12345BRX");
    EXPECT_EQ(look("WILLPFX"), "W");
    EXPECT_EQ(look("WILLNUM"), "12345");
    EXPECT_EQ(look("WILLBNCH"), "BRX");
    EXPECT_EQ(look("WILLREF"), "W12345.BRX");
    EXPECT_EQ(look("LOGNUM"), "W1234");
    // Too short to reach the branch, which must give an empty value and not an error.
    engine().sessions().ClientReference = "W12";
    EXPECT_EQ(look("WILLBNCH"), "");
}

TEST_F(DateNumberNamesTest, ConstantsAreFixed) {
    EXPECT_EQ(look("ZERO"), "0");
    // ZERO and ALLZERO are matched by how the name begins, so any ending gives the same value.
    EXPECT_EQ(look("ZEROES_OF_ANY_KIND"), "0");
    EXPECT_EQ(look("ONE"), "1");
    EXPECT_EQ(look("NULL"), "");
    EXPECT_EQ(look("DUMMY"), ">*1");
    EXPECT_EQ(look("DUMMYSTR"), ">*DUMMY");
    EXPECT_EQ(look("ALLONES"), std::string(60, '1'));
    EXPECT_EQ(look("ALLZEROX"), std::string(60, '0'));
    EXPECT_EQ(look("DEF_YES"), "A");
    EXPECT_EQ(look("DEF_NO"), "B");
}

// Today stands in for the date as long as there is no file to take one from, either because the
// interview is unnamed or because its file is not on disk.
TEST_F(DateNumberNamesTest, TrueDateOfANewInterviewIsToday) {
    at(2026, 3, 7);
    session().CurrentFileName = "Unnamed.wq1";
    EXPECT_EQ(look("TRUEDATE"), "07/03/2026");
    session().SourcePath = "files\\";
    session().CurrentFileName = "Smith.wq1";
    EXPECT_EQ(look("TRUEDATE"), "07/03/2026") << "a file not saved yet";
    writeFile("files/smith.wq1", "HD5");
    // With the file there, the length of a dd/mm/yyyy date is checked but not which day it is.
    EXPECT_EQ(look("TRUEDATE").size(), 10u);
}

TEST_F(DateNumberNamesTest, SigningDateIsTheShortDateOnceSigned) {
    at(2026, 3, 7);
    // Nothing is given until the signing question is answered, so a document cannot show a date
    // too early.
    EXPECT_EQ(look("SIGNDATE"), "");
    write("ANSSIG1", "A");
    EXPECT_EQ(look("SIGNDATE"), "7th March, 2026") << "today in words, as \"SHORTDT\" gives it";
}

TEST_F(DateNumberNamesTest, IdentifiersComeFromTheIdentifierMaker) {
    // The bare identifier has no status prefix, while the reference below has one before its "J7".
    EXPECT_EQ(look("NewUnique").size(), 20u);
    const std::string reference = look("J7NEWTX");
    EXPECT_TRUE(reference.starts_with(">*J7")) << reference;
}

}  // namespace
}  // namespace torvaline::testing
