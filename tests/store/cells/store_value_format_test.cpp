/*
 * Pins how stored answers become display text: numbers, state abbreviations, and the day and month
 * read from a clock. Answers may open with the status prefix ">*", which the number and state
 * functions put back in front of their result, even when nothing follows it.
 */
#include "store/cells/store_value_format.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace torvaline {
namespace {

TEST(StoreValueFormat, NumbersAreRoundedAndGroupedByThousands) {
    struct Case {
        const char* value;
        const char* formatted;
    };
    // Zero and unreadable text both give an empty number, so ">*0" and ">*abc" leave the bare
    // prefix. Halves round away from zero: 2.5 gives 3. A comma counts as a separator when three
    // digits follow it, so "12,500" is read whole but "12,5" stops at 12.
    const Case cases[] = {
        {">*1234567", ">*1,234,567"},
        {"1234.6", "1,235"},
        {">*0", ">*"},
        {"0", ""},
        {">*abc", ">*"},
        {">*1,500.00", ">*1,500"},
        {"1,500.00", "1,500"},
        {"12,500", "12,500"},
        {">*1,234,567", ">*1,234,567"},
        {">*    1,500.00", ">*1,500"},
        {"12,5", "12"},  // not a thousands separator: the comma ends the number
        {"1,50000", "1"},
        {">*-2500", ">*-2,500"},
        {">*&H10", ">*16"},
        {">*1E999", ">*"},  // too large to read
        {">*2.5", ">*3"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatStoreNumber(c.value), c.formatted) << c.value;
}

TEST(StoreValueFormat, NumberTextsLoseANeedlessPoint) {
    struct Case {
        const char* text;
        const char* formatted;
    };
    // The pattern allows six decimals, so 0.1234567 rounds to 0.123457. Text that is no number
    // passes through but still loses a final point, except when the point is all there is.
    const Case cases[] = {
        {"12", "12"},
        {"12.25", "12.25"},
        {"1,500.00", "1500"},
        {"1,234,567.5", "1234567.5"},
        {"0.1234567", "0.123457"},
        {"-3", "-3"},
        {"Mr.", "Mr"},
        {"12 apples", "12 apples"},
        {"", ""},
        {"abc.", "abc"},
        {".", "."},
        {"12.", "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumberText(c.text, "##0.######"), c.formatted) << c.text;
}

TEST(StoreValueFormat, StateAbbreviationsGiveTheStatesName) {
    struct Case {
        const char* value;
        const char* expanded;
    };
    // Case is ignored, and an unknown name gives nothing rather than the name itself.
    const Case cases[] = {
        {">*nsw", ">*New South Wales"},
        {"ACT", "A.C.T."},
        {"nt", "Northern Territory"},
        {">*Qld", ">*Queensland"},
        {"SA", "South Australia"},
        {"tas", "Tasmania"},
        {"VIC", "Victoria"},
        {">*wa", ">*Western Australia"},
        {"Kent", ""},
        {">*Kent", ">*"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandStateAbbreviation(c.value), c.expanded) << c.value;
}

TEST(StoreValueFormat, TodaysDayAndMonthInWords) {
    struct Case {
        int day;
        const char* ordinal;
    };
    // 11, 12 and 13 take "th" although 21, 22 and 23 follow their last digit.
    const Case cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"}, {13, "13th"},
        {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {24, "24th"}, {30, "30th"}, {31, "31st"},
    };
    ManualClock clock;
    for (const Case& c : cases) {
        // January has 31 days, so all days in the table make valid dates.
        clock.set({2026, 1, c.day, 12, 0, 0, 0});
        EXPECT_EQ(FormatDayOrdinal(clock), c.ordinal) << c.day;
    }
    clock.set({2026, 9, 5, 12, 0, 0, 0});
    EXPECT_EQ(FormatMonthName(clock), "September");
    clock.set({2026, 12, 5, 12, 0, 0, 0});
    EXPECT_EQ(FormatMonthName(clock), "December");
}

}  // namespace
}  // namespace torvaline
