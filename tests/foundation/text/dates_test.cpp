/*
 * Checks date arithmetic, conversion between dates and digit strings, and the named checks applied
 * to date answers. The clock is fixed at 15 June 2026, so every comparison with today has a known
 * result. Edition, product and the date order in force change the outcome, and tests set them
 * through the session and the Dates object. Unreadable dates give an empty result or a failed
 * check, often with a "Date Error" box, so the tests count boxes as well as results.
 */
#include "foundation/text/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class DatesTest : public testing::EngineTest {
protected:
    // The base SetUp runs first, and the clock is then fixed. Expected values such as the age
    // limits below are worked out from this day and would all shift with another date.
    void SetUp() override {
        EngineTest::SetUp();
        clock().set({2026, 6, 15, 10, 30, 0, 0});
    }
    Dates& dates() { return engine().dates(); }
    // Sets both codes each time, so a product chosen for one check does not linger into the next;
    // "wq" is used where the product does not matter.
    void edition(const std::string& code, const std::string& product = "wq") {
        engine().session().CompanyCode = code;
        engine().session().ProductCode = product;
    }
    std::size_t boxesShown() { return ui().shown.size(); }
};

TEST_F(DatesTest, DayCountsFrom1800TakeTheCorrectionInTheFirstGroupAndA6) {
    struct Case {
        const char* edition;
        const char* date;
        const char* base;
        float count;
    };
    // With 1 January 1800 as base, some editions count one day more: 2 January gives 2 in a9 but 1
    // in zz. The base 1 January 1900 gets no such addition, and writing the base with hyphens
    // makes no difference. A date of "0" counts as 0 and shows no box.
    const Case cases[] = {
        {"zz", "02/01/1800", "01/01/1800", 1},
        {"a9", "02/01/1800", "01/01/1800", 2},
        {"c2", "02/01/1800", "01/01/1800", 2},
        {"b2", "02/01/1800", "01/01/1800", 2},
        {"a7", "02/01/1800", "01/01/1800", 2},
        {"e2", "02/01/1800", "01/01/1800", 2},
        {"a6", "02/01/1800", "01/01/1800", 2},
        {"a3", "02/01/1800", "01/01/1800", 1},
        {"d9", "02/01/1800", "01/01/1800", 1},
        {"a9", "02/01/1800", "01-01-1800", 2},
        {"zz", "02/01/1900", "01/01/1900", 1},
        {"a9", "02/01/1900", "01/01/1900", 1},
        {"zz", "31/12/1799", "01/01/1800", -1},
        {"zz", "15/03/1990", "01/01/1800", 69469},
        {"zz", "15/06/2026", "01/01/1800", 82710},
        {"a9", "15/06/2026", "01/01/1800", 82711},
        {"zz", "0", "01/01/1800", 0},
    };
    for (const Case& c : cases) {
        edition(c.edition);
        EXPECT_EQ(dates().DaysBetween(c.date, c.base), c.count) << c.edition << " " << c.date << " from " << c.base;
    }
    EXPECT_EQ(boxesShown(), 0u);
}

TEST_F(DatesTest, DayCountsKnowTheLeapYears) {
    edition("zz");
    EXPECT_EQ(dates().DaysBetween("01/03/1900", "28/02/1900"), 1.0f);  // 1900 is no leap year
    EXPECT_EQ(dates().DaysBetween("01/03/2000", "28/02/2000"), 2.0f);  // 2000 is one
    EXPECT_EQ(dates().DaysBetween("01/03/2024", "28/02/2024"), 2.0f);
    // 200 years of 365 days make 73000, the 48 leap days from 1804 to 1996 bring 73048, and 1
    // March 2000 lies 60 days into its year: 73108.
    EXPECT_EQ(dates().DaysBetween("01/03/2000", "01/01/1800"), 73108.0f);
    EXPECT_EQ(dates().DaysBetween("29/02/2000", "01/01/1800"), 73107.0f);
    // A day that the calendar lacks gives no count; it does not roll over to 1 March.
    EXPECT_EQ(dates().DaysBetween("29/02/1900", "01/01/1800"), std::nullopt);
}

TEST_F(DatesTest, AnUnreadableDateShowsDateErrorAndGivesNothing) {
    edition("zz");
    EXPECT_EQ(dates().DaysBetween("31/02/2000", "01/01/1800"), std::nullopt);
    ASSERT_EQ(boxesShown(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Date Error");
    EXPECT_EQ(ui().shown[0].prompt,
              "The date cannot be validated due to an error in checking the date.\r\nEnsure the date is correct and "
              "continue.");
    EXPECT_EQ(ui().shown[0].buttons, 48);

    EXPECT_EQ(dates().DaysBetween("someday", "01/01/1800"), std::nullopt);
    // The base is checked like the date itself. Each unreadable call adds one box, which makes
    // three with the first.
    EXPECT_EQ(dates().DaysBetween("15/03/1990", "base"), std::nullopt);
    EXPECT_EQ(boxesShown(), 3u);
}

TEST_F(DatesTest, DateErrorsStayQuietInEditionA3AndInTheBrowser) {
    edition("a3");
    EXPECT_EQ(dates().DaysBetween("31/02/2000", "01/01/1800"), std::nullopt);
    // The edition is set back to zz because a3 is quiet by itself; the silence that follows is
    // then due to the browser mode alone.
    edition("zz");
    dates().BrowserHostedMode = true;
    EXPECT_EQ(dates().DaysBetween("31/02/2000", "01/01/1800"), std::nullopt);
    EXPECT_EQ(boxesShown(), 0u);
}

TEST_F(DatesTest, DayCountToDateUndoesDaysBetweenInEveryEdition) {
    const char* dates_[] = {"01/01/1800", "02/01/1800", "31/12/1799", "29/02/2000", "01/03/1900", "15/06/2026"};
    for (const char* code : {"zz", "a9", "e2", "a6", "a3", "d9"}) {
        edition(code);
        for (const char* date : dates_) {
            const auto count = dates().DaysBetween(date, "01/01/1800");
            ASSERT_TRUE(count) << code << " " << date;
            // Zero arises in zz for the base day itself, and DayCountToDate takes 0 to mean "no
            // date", so that day cannot make the round trip.
            if (*count == 0) continue;  // a count of 0 is no date
            EXPECT_EQ(dates().DayCountToDate(CStr(*count), "01/01/1800"), date) << code << " " << *count;
        }
    }
}

TEST_F(DatesTest, DayCountToDateTakesTheCorrectionAsDaysBetweenDoes) {
    struct Case {
        const char* edition;
        const char* count;
        const char* base;
        const char* date;
    };
    // The extra day is taken off again: in a9 a count of 1 is the base day itself, in zz the day
    // after it. Counts are rounded first, so 1.6 becomes 2 and gives 3 January, while 0.4 becomes
    // 0. Zero, an unreadable base and a count beyond the calendar all give the placeholder.
    const Case cases[] = {
        {"zz", "1", "01/01/1800", "02/01/1800"},   {"a9", "1", "01/01/1800", "01/01/1800"},
        {"a6", "1", "01/01/1800", "01/01/1800"},   {"a3", "1", "01/01/1800", "02/01/1800"},
        {"a9", "1", "01/01/1900", "02/01/1900"},   {"zz", "0", "01/01/1800", "?........?"},
        {"a9", "0", "01/01/1800", "?........?"},   {"zz", "0.4", "01/01/1800", "?........?"},
        {"zz", "1.6", "01/01/1800", "03/01/1800"}, {"zz", "-1", "01/01/1800", "31/12/1799"},
        {"zz", "5", "nonsense", "?........?"},     {"zz", "99999999", "01/01/1800", "?........?"},
    };
    for (const Case& c : cases) {
        edition(c.edition);
        EXPECT_EQ(dates().DayCountToDate(c.count, c.base), c.date) << c.edition << " " << c.count;
    }
    // Unlike DaysBetween, this direction shows no box for a bad base; the placeholder is the sole
    // sign of failure.
    EXPECT_EQ(boxesShown(), 0u);
}

TEST_F(DatesTest, DigitFormsDropAndPutBackTheSeparators) {
    edition("zz");
    EXPECT_EQ(dates().DateToDigits("15-03-2001"), "15032001");
    EXPECT_EQ(dates().DateToDigits("15/03/2001"), "15032001");
    EXPECT_EQ(dates().DigitsToDate("15032001"), "15/03/2001");
    // Seven digits mean that a leading zero was lost, as happens when a date is kept as a number:
    // "1031990" is read as "01031990".
    EXPECT_EQ(dates().DigitsToDate("1031990"), "01/03/1990");
    EXPECT_EQ(dates().DigitsToDate("15/03/1990"), "15/03/1990");
    // Text that already has separators is returned as it stands, without padding the day or month.
    EXPECT_EQ(dates().DigitsToDate("1-3-1990"), "1-3-1990");
    EXPECT_EQ(dates().DigitsToDate("0"), "");
    EXPECT_EQ(dates().DigitsToDate(""), "");

    // For b1 with "d8" the digits are year first in both directions. The same edition with "sw"
    // keeps day first, so the product takes part in the choice.
    edition("b1", "d8");
    EXPECT_EQ(dates().DateToDigits("15/03/2001"), "20010315");
    EXPECT_EQ(dates().DigitsToDate("20010315"), "15/03/2001");
    edition("b1", "sw");
    EXPECT_EQ(dates().DateToDigits("15/03/2001"), "15032001");
}

TEST(DateTexts, MonthAbbreviationsAndDateCharacters) {
    EXPECT_EQ(MonthAbbreviation("01"), "JAN");
    EXPECT_EQ(MonthAbbreviation("09"), "SEP");
    EXPECT_EQ(MonthAbbreviation("12"), "DEC");
    // Text that is not a two-digit month from 01 to 12 is handed back unchanged, and that includes
    // "1" without its zero.
    EXPECT_EQ(MonthAbbreviation("13"), "13");
    EXPECT_EQ(MonthAbbreviation("00"), "00");
    EXPECT_EQ(MonthAbbreviation("1"), "1");

    EXPECT_TRUE(IsNumberOrDateText("12.5"));
    // Empty text passes because it holds no forbidden character. The test looks at characters
    // alone, so the range of two dates below passes as well.
    EXPECT_TRUE(IsNumberOrDateText(""));
    EXPECT_TRUE(IsNumberOrDateText("15/03/2001 - 16-03-2001"));
    EXPECT_FALSE(IsNumberOrDateText("12,5"));
    EXPECT_FALSE(IsNumberOrDateText("1st"));
}

// Whole days are counted, not the time of day: 23:59 on the first day still gives 0, and 8:00 on
// the second gives exactly one day of 86400 seconds.
TEST_F(DatesTest, SecondsSince2000CountToTheStartOfToday) {
    clock().set({2000, 1, 1, 23, 59, 0, 0});
    EXPECT_EQ(dates().CountSecondsSince2000(), 0);
    clock().set({2000, 1, 2, 8, 0, 0, 0});
    EXPECT_EQ(dates().CountSecondsSince2000(), 86400);
    clock().set({2026, 6, 15, 0, 0, 0, 0});
    // 26 years of 365 days, 7 leap days and 165 days up to 15 June make 9662 days.
    EXPECT_EQ(dates().CountSecondsSince2000(), 9662 * 86400);
}

// One answer put to one named check. The result is -1 for a pass and 0 for a failure; edition b1
// gives 1 for an empty answer, which other code can tell from both.
struct CheckCase {
    const char* edition;
    const char* answer;
    const char* check;
    int result;
};

// Today is 15/06/2026 on a day-first machine.
const CheckCase dayFirstChecks[] = {
    {"zz", "15/03/1990", "BADDATE", -1},
    {"zz", "15-03-1990", "BADDATE", -1},
    {"zz", "15031990", "BADDATE", -1},
    {"zz", "31/02/2000", "BADDATE", 0},
    {"zz", "15/03/1799", "BADDATE", 0},
    {"zz", "1/3/1990", "BADDATE", 0},
    {"zz", "15/13/1990", "BADDATE", 0},
    {"zz", "29/02/2000", "BADDATE", -1},
    {"zz", "29/02/1900", "BADDATE", 0},
    {"zz", "15/03/1990", "DDMMYYYY", -1},
    {"zz", "31/04/1990", "DDMMYYYY", 0},
    {"zz", "03/15/1990", "MMDDYYYY", -1},
    {"zz", "03151990", "MMDDYYYY", -1},
    {"zz", "15/03/1990", "MMDDYYYY", 0},
    {"zz", "03/15/1700", "MMDDYYYY", 0},
    {"zz", "1990/03/15", "YYYYMMDD", -1},
    {"zz", "19900315", "YYYYMMDD", -1},
    {"zz", "1990/02/30", "YYYYMMDD", 0},
    {"zz", "1700/01/01", "YYYYMMDD", 0},

    {"zz", "15/06/2026", "PASTDT", -1},
    {"zz", "01/01/2030", "PASTDT", -1},
    {"zz", "14/06/2026", "PASTDT", 0},
    {"zz", "31/02/2030", "PASTDT", 0},
    {"zz", "15/06/2026", "FUTURE", -1},
    {"zz", "01/01/1990", "FUTURE", -1},
    {"zz", "16/06/2026", "FUTURE", 0},
    {"zz", "15061990", "FUTURE", 0},
    {"zz", "15/06-1990", "FUTURE", 0},
    {"zz", "15/06/2026", "DATE95", -1},
    {"zz", "16/04/2026", "DATE95", -1},
    {"zz", "15/04/2026", "DATE95", 0},
    {"zz", "20/07/2026", "DATE95", -1},
    {"zz", "21/07/2026", "DATE95", 0},
    {"zz", "15062026", "DATE95", 0},

    {"zz", "15/06/2010", "AGEDATE", -1},
    {"zz", "16/06/2010", "AGEDATE", 0},
    {"zz", "1/1/1990", "AGEDATE", -1},
    {"zz", "1/1/2015", "AGEDATE", 0},
    {"zz", "1/1/20150", "AGEDATE", 0},
    {"a5", "15/06/2010", "AGEDATE", 0},
    {"a5", "15/06/2008", "AGEDATE", -1},
    {"a5", "16/06/2008", "AGEDATE", 0},
    {"a5", "14/06/2008", "AGEDATE", -1},
    {"a3", "15/06/2008", "AGEDATE", -1},
    {"a3", "14/06/2008", "AGEDATE", -1},
    {"a3", "1/1/2010", "AGEDATE", 0},
    {"zz", "abc", "AGEDATE", 0},
    {"a5", "15/06/2007", "AGEDATE", -1},
    {"zz", "15/06/1916", "AGEDATE2", -1},
    {"zz", "14/06/1916", "AGEDATE2", 0},
    {"zz", "16/06/1966", "AGEDATE3", -1},
    {"zz", "15/06/1966", "AGEDATE3", 0},
    {"zz", "15/06/2030", "AGEDATE3", -1},

    {"zz", "01/51", "MMYY", 0},
    {"zz", "12/50", "MMYY", -1},
    {"zz", "06/26", "MMYY", -1},
    {"zz", "0626", "MMYY", -1},
    {"zz", "05/26", "MMYY", 0},
    {"zz", "07-26", "MMYY", -1},
    {"zz", "6/26", "MMYY", 0},
    {"zz", "062026", "MMYY", 0},

    {"zz", "15/03/1990", "NOSUCH", 0},
    {"zz", "15/03/1990", "baddate", 0},
    {"zz", "", "BADDATE", 0},
    {"b1", "", "BADDATE", 1},
    {"b1", "", "FUTURE", 1},
    {"b1", "", "MMYY", 1},
};

// PASTDT refuses days before today and FUTURE refuses days after it; today passes both. DATE95
// accepts 60 days back, to 16/04/2026, and 35 days ahead, to 20/07/2026. FUTURE and DATE95 need
// separators, so "15061990" fails them, whereas BADDATE accepts it.
TEST_F(DatesTest, EveryNamedCheckPassesAndFailsOnADayFirstMachine) {
    // AGEDATE asks for 16 years in zz and 18 in a5, and the birthday itself counts: 15/06/2010
    // passes in zz and 16/06/2010 does not. AGEDATE2 refuses births more than 110 years ago, and
    // AGEDATE3 refuses anyone who has reached 60.
    for (const CheckCase& c : dayFirstChecks) {
        edition(c.edition);
        // MMYY accepts the current month and later ones. Years up to 50 belong to this century, so
        // "12/50" passes, while "01/51" is taken as long past and fails. Check names are matched
        // with their case: "baddate" is unknown and gives 0.
        EXPECT_EQ(dates().CheckDateAnswer(c.answer, c.check), c.result)
            << c.edition << " " << c.check << " '" << c.answer << "'";
    }
}

TEST_F(DatesTest, ChecksReadAnswersInTheOrderTheSettingsGive) {
    edition("zz");
    EXPECT_EQ(dates().DetectDateOrder(), 0);  // day first unless set

    dates().ShortDateOrder = DateOrder::MonthDayYear;
    EXPECT_EQ(dates().DetectDateOrder(), 1);
    // BADDATE and the checks named after a layout expect a fixed order whatever the machine uses,
    // so this day-first answer passes under each setting.
    EXPECT_EQ(dates().CheckDateAnswer("15/03/1990", "BADDATE"), -1);  // rearranged month first
    EXPECT_EQ(dates().CheckDateAnswer("15031990", "BADDATE"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("03/15/1990", "MMDDYYYY"), -1);
    // The checks against today read the answer in the machine's order instead: here this is 14
    // June, one day too early for PASTDT.
    EXPECT_EQ(dates().CheckDateAnswer("06/14/2026", "PASTDT"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("06/16/2026", "FUTURE"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("06/14/2026", "FUTURE"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("14/06/2026", "FUTURE"), 0);  // no 14th month
    EXPECT_EQ(dates().DaysBetween("03/15/1990", "01/01/1800"), 69469.0f);
    EXPECT_EQ(dates().CheckDateAnswer("07/26", "MMYY"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("05/26", "MMYY"), 0);

    // The setting takes effect on the next call, so one Dates object can go through the orders in
    // turn.
    dates().ShortDateOrder = DateOrder::YearMonthDay;
    EXPECT_EQ(dates().DetectDateOrder(), 2);
    EXPECT_EQ(dates().CheckDateAnswer("15/03/1990", "BADDATE"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("1990/03/15", "YYYYMMDD"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("2026/06/14", "PASTDT"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("2026/06/16", "PASTDT"), -1);
}

// The machine's locales, compiled from the system's locale sources into a folder of the
// test's own; a program takes its date order from the one in force.
TEST_F(DatesTest, AProgramReadsTheDateOrderOfTheMachinesShortDateFormat) {
    const std::filesystem::path locales = home() / "locales";
    std::filesystem::create_directories(locales);
    struct Case {
        const char* source;
        int order;
    };
    // glibc's short dates: en_US "03/15/1901", fr_FR "15/03/1901", sv_SE "1901-03-15", en_GB
    // "15/03/01" (a two-digit year names no order).
    const Case cases[] = {{"en_US", 1}, {"fr_FR", 0}, {"sv_SE", 2}, {"en_GB", -1}};
    // A variable that did not exist before must be removed again, since an empty value is not the
    // same as an unset one.
    const auto restore = [](const char* name, const char* was) {
        if (was)
            setenv(name, was, 1);
        else
            unsetenv(name);
    };
    const char* wasPath = std::getenv("LOCPATH");
    const char* wasTime = std::getenv("LC_TIME");
    const char* wasAll = std::getenv("LC_ALL");
    // The texts are copied because a later setenv may invalidate the pointers that getenv
    // returned. Afterwards the pointers serve just to tell whether a variable was set.
    const std::string keptPath = wasPath ? wasPath : "", keptTime = wasTime ? wasTime : "",
                      keptAll = wasAll ? wasAll : "";
    // All locales are built before the environment is touched, so a failing build leaves the test
    // with nothing to restore.
    for (const Case& c : cases) {
        const std::string name = std::string(c.source) + ".UTF-8";
        const std::string build = "localedef -c -i " + std::string(c.source) + " -f UTF-8 '" +
                                  (locales / name).string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(build.c_str()) & 0xff, 0) << build;
    }
    setenv("LOCPATH", locales.c_str(), 1);
    // LC_ALL overrides LC_TIME, so a value inherited from the machine would hide the locale chosen
    // for each case.
    unsetenv("LC_ALL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        setenv("LC_TIME", (std::string(c.source) + ".UTF-8").c_str(), 1);
        Dates& program = dates();
        // The order is read from the environment at this call, hence after LC_TIME has been set.
        program.UseMachineDateOrder();
        EXPECT_EQ(program.DetectDateOrder(), c.order);
        if (c.order < 0) {
            // Where the machine names no order the check gives -10, a value distinct from pass and
            // failure.
            EXPECT_EQ(program.CheckDateAnswer("31/02/1990", "BADDATE"), -10);
        }
        if (c.order == 1) {
            EXPECT_EQ(program.CheckDateAnswer("03/15/1990", "MMDDYYYY"), -1);
        }
    }
    setenv("LC_TIME", "C", 1);
    dates().UseMachineDateOrder();
    // The short date of the C locale has a two-digit year like that of en_GB, but here the result
    // is day first and not -1.
    EXPECT_EQ(dates().DetectDateOrder(), 0) << "the C locale: day first";
    restore("LOCPATH", wasPath ? keptPath.c_str() : nullptr);
    restore("LC_TIME", wasTime ? keptTime.c_str() : nullptr);
    restore("LC_ALL", wasAll ? keptAll.c_str() : nullptr);
    EXPECT_EQ(MachineDateOrder("no_SUCH.locale"), -1) << "a locale the machine does not have";
}

TEST_F(DatesTest, EditionA4ChecksYearFirstAnswers) {
    edition("a4");
    // Edition a4 reads and compares dates as year, month, day with hyphens, without any change to
    // ShortDateOrder.
    EXPECT_EQ(dates().CheckDateAnswer("1990-03-15", "YYYYMMDD"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("19900315", "YYYYMMDD"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("2026-06-14", "PASTDT"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("2026-06-16", "PASTDT"), -1);
    EXPECT_EQ(dates().CheckDateAnswer("2026-06-16", "FUTURE"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("20260614", "FUTURE"), 0);  // unseparated: "-" is looked for
    EXPECT_EQ(dates().CheckDateAnswer("2000-01-01", "AGEDATE"), -1);
}

TEST_F(DatesTest, AnUnreadableAnswerFailsTheChecksThatCompareWithToday) {
    edition("zz");
    for (const char* check : {"PASTDT", "FUTURE", "DATE95", "AGEDATE2", "AGEDATE3"})
        EXPECT_EQ(dates().CheckDateAnswer("31/02/2000", check), 0) << check;
    // Each of the five checks tries to read the date and shows one box, so a failed comparison and
    // an unreadable answer give the same 0 but differ on screen.
    EXPECT_EQ(boxesShown(), 5u);
    EXPECT_EQ(ui().shown.back().title, "Date Error");
    EXPECT_EQ(dates().CheckDateAnswer("31/02/2000", "AGEDATE"), 0);
    // However short, an answer that is no date never passes the age test.
    EXPECT_EQ(dates().CheckDateAnswer("99/99/99", "AGEDATE"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("abc", "AGEDATE"), 0);
    // The three AGEDATE calls add one box each to the five from the loop.
    EXPECT_EQ(boxesShown(), 8u);
    EXPECT_EQ(ui().shown.back().title, "Date Error");
}

TEST_F(DatesTest, ReadableAnswersAndUnseparatedFutureChecksShowNoMessage) {
    edition("zz");
    EXPECT_EQ(dates().CheckDateAnswer("1/1/1990", "AGEDATE"), -1);
    // A missing separator is noticed before the date is read, so these two checks fail without a
    // box.
    EXPECT_EQ(dates().CheckDateAnswer("15061990", "FUTURE"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("15061990", "DATE95"), 0);
    // BADDATE exists to find impossible dates, so it reports one through its result alone.
    EXPECT_EQ(dates().CheckDateAnswer("31/02/2000", "BADDATE"), 0);
    EXPECT_EQ(dates().CheckDateAnswer("13/26", "MMYY"), 0);
    EXPECT_EQ(boxesShown(), 1u);  // the 13th month of "MMYY" is no date
}

}  // namespace
}  // namespace torvaline
