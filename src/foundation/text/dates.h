// Dates as the program writes them ("dd/mm/yyyy") and as day counts from a base date
// (normally 01/01/1800), the digit forms of export records, and the named checks that the
// questionnaire, the scripts and the will texts apply to a date answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The order of day, month and year in the machine's short-date format.
enum class DateOrder : int { DayMonthYear = 0, MonthDayYear = 1, YearMonthDay = 2 };

// The date order of a locale's short-date format ("" the process's locale): 15 March 1901
// written as "15/03/1901", "03/15/1901" or "1901/03/15" ("-" in place of both "/" too)
// gives 0, 1 or 2; any other form (a two-digit year, another separator) -1. The C locale
// names no order of its own and gives 0, the order stored dates are written in.
int MachineDateOrder(const std::string& localeName = {});

// The store's mark for an unanswered value, which also stands for a date that cannot be made.
inline constexpr std::string_view UnansweredDate = "?........?";

class Dates {
public:
    explicit Dates(Engine& engine) : engine_(engine) {}

    // The machine's date order: 0 day first, 1 month first, 2 year first, -1 when the
    // machine's short-date format is none of those.
    int DetectDateOrder() const { return UnknownDateOrder ? -1 : static_cast<int>(ShortDateOrder); }
    // Takes the order of the locale's short-date format (`MachineDateOrder`); an unknown
    // one leaves the answers read day first and every date check passing.
    void UseMachineDateOrder(const std::string& localeName = {});

    // Whole days from `base` to `date` (negative before the base), read in the machine's
    // order; base "01/01/1800" counts one day more in the editions that take the 1800
    // correction. "0" gives 0. An unreadable text gives nothing and shows "Date Error".
    [[nodiscard]] std::optional<float> DaysBetween(std::string_view date, std::string_view base);
    // The date `count` days after `base`, as "dd/mm/yyyy"; the inverse of DaysBetween,
    // with the same correction. A count of 0, or any failure, gives "?........?".
    std::string DayCountToDate(std::string_view count, std::string_view base) const;

    // The date without "/" and "-" ("ddmmyyyy"; "yyyymmdd" in edition b1 with product d8).
    std::string DateToDigits(std::string_view date) const;
    // "dd/mm/yyyy" from the digit form; a text holding "/" or "-" comes back unchanged,
    // seven digits are a day below 10 that lost its zero, and "0" gives "".
    std::string DigitsToDate(std::string_view digits) const;

    // Seconds from 01/01/2000 to the start of today.
    std::int32_t CountSecondsSince2000() const;

    // Applies the named check ("BADDATE", "FUTURE", "AGEDATE" ...) to a date answer:
    // -1 passes, 0 fails, 1 for an empty answer in edition b1. Callers treat any result
    // but 0 as a pass.
    int CheckDateAnswer(std::string_view answer, std::string_view checkName);

    // Settings.
    DateOrder ShortDateOrder = DateOrder::DayMonthYear;
    bool UnknownDateOrder = false;
    // Set while the questionnaire is shown in a browser, where no box may stop the page:
    // date errors are then not shown.
    bool BrowserHostedMode = false;

private:
    [[nodiscard]] std::optional<float> daysBetween(std::string_view date, std::string_view base, DateOrder order);
    bool takes1800Correction(std::string_view base) const;
    std::string todayText(DateOrder order) const;

    Engine& engine_;
};

// "JAN" ... "DEC" for "01" ... "12"; any other text comes back unchanged.
std::string MonthAbbreviation(std::string_view month);
// "January" ... "December" for 1 ... 12; "" for any other number.
std::string_view EnglishMonthName(int month);
// True when every character is one of "0123456789. -/" (so also for "").
[[nodiscard]] bool IsNumberOrDateText(std::string_view text);

// A date read from a text.
struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};
// A date of three numbers separated by "/" or "-", read in the machine's order of day, month
// and year; nothing when it is not a date.
[[nodiscard]] std::optional<DateParts> ReadDateValue(Engine& engine, std::string_view text);

}  // namespace torvaline
