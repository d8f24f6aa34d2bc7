/*
 * Checks how a date text in day/month/year order is put into words: a single part, a whole style,
 * or the formal form with the year spelled out. The edition is not an argument of the formatter;
 * it is read from the session, so a case has to set it there before the call. A date without any
 * digits gives "NO DATE" in the part formatter, while the formal one still returns a sentence.
 */
#include "document/assembly/wording/dates_in_words.h"

#include "engine/session.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

using DatesInWordsTest = EngineTest;

struct DateCase {
    std::string edition;
    std::string date;
    std::string part;
    std::string expected;
};

TEST_F(DatesInWordsTest, PartsAndStylesByEdition) {
    // A blank inside the day or month counts like a leading zero, so " 5/ 3/2005" reads as 5
    // March, and a part of one blank gives the same style as an empty part.
    const std::vector<DateCase> cases = {
        {"", "05/03/2005", "Day", "5th"},
        {"", "05/03/2005", "Month", "March"},
        {"", "05/03/2005", "Year", "2005"},
        {"", "05/03/2005", "1", "5 March 2005"},
        {"", "05/03/2005", "3", "5th March 2005"},
        {"", "05/03/2005", "", "5th March, 2005"},
        {"", " 5/ 3/2005", " ", "5th March, 2005"},
        {"a1", "05/03/2005", "1", "5_March_2005"},
        {"a5", "05/03/2005", "", "5 March 2005"},
        {"b4", "05/03/2005", "", "5th March 2005"},
        {"a9", "05/03/2005", "1", "5 March, 2005"},
        {"", "?........?", "Day", "NO DATE"},
        {"", "", "1", "NO DATE"},
        {"", "          ", "", "NO DATE"},
    };
    for (const DateCase& test : cases) {
        engine().session().CompanyCode = test.edition;
        EXPECT_EQ(FormatDatePartInWords(engine(), test.date, test.part), test.expected)
            << test.edition << " " << test.date << " part '" << test.part << "'";
    }
}

TEST_F(DatesInWordsTest, OrdinalEndings) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3; from 21 on the last digit decides
    // again.
    const std::vector<std::pair<int, std::string>> days = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                           {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                           {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const auto& [day, text] : days) {
        // The day is padded to two digits, so 3 gives "03/01/2020", and January has room for 31.
        const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/01/2020";
        EXPECT_EQ(FormatDatePartInWords(engine(), date, "Day"), text);
    }
}

TEST_F(DatesInWordsTest, FormalDatesWithTheYearInWords) {
    // "and" joins the last two digits only when they are not zero: 2005 has it, 2000 does not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"05/03/2005", "5th day of March Two Thousand and Five"},
        {"01/01/2000", "1st day of January Two Thousand"},
        {"22/02/2021", "22nd day of February Two Thousand and Twenty One"},
        {"03/12/2030", "3rd day of December Two Thousand and Thirty"},
        {"31/07/1999", "31st day of July One Thousand Nine Hundred and Ninety Nine"},
        {"11/11/1890", "11th day of November One Thousand Eight Hundred and Ninety"},
        {"ab/cd/efgh", "0 day of"},
    };
    for (const auto& [date, expected] : cases) EXPECT_EQ(FormatDateInWords(engine(), date), expected) << date;
}

}  // namespace
}  // namespace torvaline::testing
