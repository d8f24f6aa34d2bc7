// Day counts to and from "dd/mm/yyyy", the digit forms of export records, the machine's date
// order, and the table of named date checks with the editions each applies to.
#include "foundation/text/dates.h"
#include "foundation/text/date_editions.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <langinfo.h>
#include <locale.h>

#include <ctime>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"

namespace torvaline {

namespace {

// Editions that show no date error.
constexpr CodeList quietDateErrorEditions = "a3";
// Editions that take an empty date as sound.
constexpr CodeList emptyDateEditions = "b1";

constexpr std::string_view usualBase = "01/01/1800";

// Editions whose day counts from 01/01/1800 are one day longer. Both directions take the
// correction, so a stored count always turns back into the date it was made from.
constexpr CodeList correctionEditionsBeyondFirstGroup = "a6";
// Editions in which "AGEDATE" asks for 18 years rather than 16.
constexpr CodeList adultAtEighteenEditions = "a5 a3";

constexpr int sixteenYears = 16;
constexpr int eighteenYears = 18;
constexpr double aboutHundredTenYears = 40177;
constexpr double aboutSixtyYears = 21914;

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Days since 01/01/1970 of a real calendar date, or nothing.
std::optional<long> dayNumber(const CivilDate& date) {
    using namespace std::chrono;
    if (date.year < 100 || date.year > 9999) return std::nullopt;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok()) return std::nullopt;
    return static_cast<long>(sys_days{ymd}.time_since_epoch().count());
}

std::optional<CivilDate> fromDayNumber(long number) {
    using namespace std::chrono;
    static const long first = *dayNumber({100, 1, 1});
    static const long last = *dayNumber({9999, 12, 31});
    if (number < first || number > last) return std::nullopt;
    const year_month_day ymd{sys_days{days{number}}};
    return CivilDate{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int digitsValue(std::string_view text) { return static_cast<int>(Val(text)); }

// Reads a date in the given order. Fields are separated by "/" or "-" (blanks around a
// field are allowed, as in " 5/ 3/2001"), or the text is eight digits. A first field of
// four digits is always a year-first date; a year-first machine reads a year-last text
// day first, the form the program writes. The year has four digits; a month above 12 is
// no date (day and month are never swapped).
std::optional<CivilDate> readDate(std::string_view text, DateOrder order) {
    const std::string trimmed = Trim(text);
    std::array<std::string, 3> fields;
    if (trimmed.find_first_of("/-") == std::string::npos) {
        if (trimmed.size() != 8 || !allDigits(trimmed)) return std::nullopt;
        if (order == DateOrder::YearMonthDay)
            fields = {Mid(trimmed, 1, 4), Mid(trimmed, 5, 2), Mid(trimmed, 7, 2)};
        else
            fields = {Mid(trimmed, 1, 2), Mid(trimmed, 3, 2), Mid(trimmed, 5, 4)};
    } else {
        std::size_t count = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = trimmed.find_first_of("/-", start);
            if (count == fields.size()) return std::nullopt;
            fields[count++] =
                Trim(std::string_view(trimmed).substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (count != fields.size()) return std::nullopt;
    }
    for (const std::string& field : fields)
        if (!allDigits(field) || field.size() > 4) return std::nullopt;

    CivilDate date;
    if (fields[0].size() == 4) {
        date = {digitsValue(fields[0]), digitsValue(fields[1]), digitsValue(fields[2])};
        if (fields[1].size() > 2 || fields[2].size() > 2) return std::nullopt;
    } else {
        if (fields[2].size() != 4 || fields[0].size() > 2 || fields[1].size() > 2) return std::nullopt;
        const bool monthFirst = order == DateOrder::MonthDayYear;
        date = {digitsValue(fields[2]), digitsValue(fields[monthFirst ? 0 : 1]),
                digitsValue(fields[monthFirst ? 1 : 0])};
    }
    if (!dayNumber(date)) return std::nullopt;
    return date;
}

bool isRealDate(std::string_view text, DateOrder order) { return readDate(text, order).has_value(); }

// The day count of the given birthday of someone born on the date: a birthday on 29
// February falls on 1 March in a common year.
long birthdayNumber(const CivilDate& born, int years) {
    const CivilDate birthday{born.year + years, born.month, born.day};
    if (const auto number = dayNumber(birthday)) return *number;
    return *dayNumber({birthday.year, 3, 1});
}

std::string twoDigits(int value) { return Format(value, "00"); }

std::string writtenDate(const CivilDate& date) {
    return twoDigits(date.day) + "/" + twoDigits(date.month) + "/" + Format(date.year, "0000");
}

// Day, month and year texts put together in the given order.
std::string inOrder(DateOrder order, std::string_view day, std::string_view month, std::string_view year,
                    std::string_view separator) {
    std::string out;
    auto put = [&](std::string_view a, std::string_view b, std::string_view c) {
        out.append(a).append(separator).append(b).append(separator).append(c);
    };
    switch (order) {
        case DateOrder::DayMonthYear: put(day, month, year); break;
        case DateOrder::MonthDayYear: put(month, day, year); break;
        case DateOrder::YearMonthDay: put(year, month, day); break;
    }
    return out;
}

bool isB1WithD8(const Session& session) { return IsSecondWillProduct(session); }

enum class CheckKind {
    DayFirst,
    MonthFirst,
    YearFirst,
    PastDate,
    Future,
    Recent,
    Age,
    AgeLimit110,
    AgeLimit60,
    MonthYear
};

struct NamedCheck {
    std::string_view name;
    CheckKind kind;
};

constexpr std::array<NamedCheck, 11> namedChecks = {{
    {"BADDATE", CheckKind::DayFirst},
    {"DDMMYYYY", CheckKind::DayFirst},
    {"MMDDYYYY", CheckKind::MonthFirst},
    {"YYYYMMDD", CheckKind::YearFirst},
    {"PASTDT", CheckKind::PastDate},
    {"FUTURE", CheckKind::Future},
    {"DATE95", CheckKind::Recent},
    {"AGEDATE", CheckKind::Age},
    {"AGEDATE2", CheckKind::AgeLimit110},
    {"AGEDATE3", CheckKind::AgeLimit60},
    {"MMYY", CheckKind::MonthYear},
}};

std::optional<CheckKind> findCheck(std::string_view name) {
    for (const NamedCheck& check : namedChecks)
        if (check.name == name) return check.kind;
    return std::nullopt;
}

}  // namespace

bool Dates::takes1800Correction(std::string_view base) const {
    if (Mid(base, 7, 4) != "1800") return false;
    const Session& session = engine_.session();
    return IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, correctionEditionsBeyondFirstGroup);
}

std::optional<float> Dates::DaysBetween(std::string_view date, std::string_view base) {
    return daysBetween(date, base, ShortDateOrder);
}

std::optional<float> Dates::daysBetween(std::string_view date, std::string_view base, DateOrder order) {
    if (date == "0") return 0.0f;
    const auto from = readDate(base, order);
    const auto to = readDate(date, order);
    if (!from || !to) {
        engine_.SetMousePointer(0);
        if (!BrowserHostedMode && !CodeIsOneOf(engine_.session().CompanyCode, quietDateErrorEditions))
            engine_.messages().ShowMessage("Date Error",
                                           "The date cannot be validated due to an error in checking the date.\r\n"
                                           "Ensure the date is correct and continue.",
                                           48);
        return std::nullopt;
    }
    const long days = *dayNumber(*to) - *dayNumber(*from);
    return static_cast<float>(days + (takes1800Correction(base) ? 1 : 0));
}

std::string Dates::DayCountToDate(std::string_view count, std::string_view base) const {
    const auto rounded = CLng(Val(count));
    if (!rounded || *rounded == 0) return std::string(UnansweredDate);
    const auto from = readDate(base, ShortDateOrder);
    if (!from) return std::string(UnansweredDate);
    const long days = *rounded - (takes1800Correction(base) ? 1 : 0);
    const auto date = fromDayNumber(*dayNumber(*from) + days);
    return date ? writtenDate(*date) : std::string(UnansweredDate);
}

std::string Dates::DateToDigits(std::string_view date) const {
    const std::string digits = Replace(Replace(date, "/", ""), "-", "");
    if (!isB1WithD8(engine_.session()) || digits.size() != 8) return digits;
    return Mid(digits, 5, 4) + Mid(digits, 3, 2) + Mid(digits, 1, 2);
}

std::string Dates::DigitsToDate(std::string_view digits) const {
    if (digits == "0" || digits.empty()) return {};  // no digits make no date
    if (digits.find_first_of("/-") != std::string_view::npos) return std::string(digits);
    const std::string text = digits.size() == 7 ? "0" + std::string(digits) : std::string(digits);
    if (isB1WithD8(engine_.session())) return Mid(text, 7, 2) + "/" + Mid(text, 5, 2) + "/" + Mid(text, 1, 4);
    return Mid(text, 1, 2) + "/" + Mid(text, 3, 2) + "/" + Mid(text, 5);
}

std::int32_t Dates::CountSecondsSince2000() const {
    const DateTime now = engine_.clock().now();
    const long days = *dayNumber({now.year, now.month, now.day}) - *dayNumber({2000, 1, 1});
    return static_cast<std::int32_t>(days * 86400L);
}

int MachineDateOrder(const std::string& localeName) {
    const locale_t locale = newlocale(LC_TIME_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return -1;
    const std::string name =
        localeName.empty() ? std::string(nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), locale)) : localeName;
    std::tm day{};
    day.tm_mday = 15;
    day.tm_mon = 2;
    day.tm_year = 1;
    std::array<char, 64> written{};
    const std::size_t length = strftime_l(written.data(), written.size(), nl_langinfo_l(D_FMT, locale), &day, locale);
    freelocale(locale);
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) return 0;
    const std::string shown(written.data(), length);
    constexpr std::array<std::string_view, 3> forms = {"15/03/1901", "03/15/1901", "1901/03/15"};
    for (std::size_t order = 0; order < forms.size(); ++order) {
        std::string dashed(forms[order]);
        std::replace(dashed.begin(), dashed.end(), '/', '-');
        if (shown == forms[order] || shown == dashed) return static_cast<int>(order);
    }
    return -1;
}

void Dates::UseMachineDateOrder(const std::string& localeName) {
    const int order = MachineDateOrder(localeName);
    UnknownDateOrder = order < 0;
    ShortDateOrder = order < 0 ? DateOrder::DayMonthYear : static_cast<DateOrder>(order);
}

std::string Dates::todayText(DateOrder order) const {
    const DateTime now = engine_.clock().now();
    return inOrder(order, twoDigits(now.day), twoDigits(now.month), Format(now.year, "0000"), "/");
}

int Dates::CheckDateAnswer(std::string_view answer, std::string_view checkName) {
    const Session& session = engine_.session();
    const bool yearFirstEdition = CodeIsOneOf(session.CompanyCode, YearFirstDateEditions);
    if (answer.empty() && CodeIsOneOf(session.CompanyCode, emptyDateEditions)) return 1;
    if (DetectDateOrder() < 0) return -10;

    const auto kind = findCheck(checkName);
    if (!kind) return 0;

    const bool separated = answer.find_first_of("/-") != std::string_view::npos;
    const char separator = answer.find('/') != std::string_view::npos   ? '/'
                           : answer.find('-') != std::string_view::npos ? '-'
                           : yearFirstEdition                           ? '-'
                                                                        : '/';
    const auto separatorCount = std::count(answer.begin(), answer.end(), separator);
    const DateOrder machine = ShortDateOrder;
    const DateOrder answerOrder = yearFirstEdition ? DateOrder::YearMonthDay : machine;
    const auto validity = [&] { return isRealDate(answer, answerOrder) ? -1 : 0; };

    switch (*kind) {
        case CheckKind::DayFirst:
        case CheckKind::MonthFirst:
        case CheckKind::YearFirst: {
            // Fixed positions: separators at 3 and 6 (5 and 8 year first); unseparated
            // answers are two, two and four digits (four, two and two year first).
            std::string day, month, year;
            if (*kind == CheckKind::YearFirst) {
                year = Mid(answer, 1, 4);
                month = Mid(answer, separated ? 6 : 5, 2);
                day = Mid(answer, separated ? 9 : 7, 2);
            } else {
                const std::string first = Mid(answer, 1, 2);
                const std::string second = Mid(answer, separated ? 4 : 3, 2);
                year = Mid(answer, separated ? 7 : 5, 4);
                day = *kind == CheckKind::DayFirst ? first : second;
                month = *kind == CheckKind::DayFirst ? second : first;
            }
            if (Val(year) < 1800) return 0;
            const std::string rearranged =
                inOrder(machine, day, month, year, separated ? std::string(1, separator) : "/");
            return isRealDate(rearranged, machine) ? -1 : 0;
        }
        case CheckKind::MonthYear: {
            std::string month, shortYear;
            if (answer.size() == 5 && separated && answer[2] == separator) {
                month = Mid(answer, 1, 2);
                shortYear = Mid(answer, 4, 2);
            } else if (answer.size() == 4) {
                month = Mid(answer, 1, 2);
                shortYear = Mid(answer, 3, 2);
            }
            if (!allDigits(month) || !allDigits(shortYear)) return 0;
            const std::string year = (Val(shortYear) > 50 ? "19" : "20") + shortYear;
            const auto first = daysBetween(inOrder(machine, "01", month, year, "/"), usualBase, machine);
            const DateTime now = engine_.clock().now();
            const auto currentFirst = daysBetween(
                inOrder(machine, "01", twoDigits(now.month), Format(now.year, "0000"), "/"), usualBase, machine);
            return first.value_or(0) >= currentFirst.value_or(0) ? -1 : 0;
        }
        default: break;
    }

    // The checks below compare the answer with today.
    if ((*kind == CheckKind::Future || *kind == CheckKind::Recent) && separatorCount != 2) return 0;
    const auto today = daysBetween(todayText(answerOrder), usualBase, answerOrder);
    const auto answered = daysBetween(answer, usualBase, answerOrder);
    if (!answered) return 0;  // an unreadable date passes no comparison, the age test included
    const double age = static_cast<double>(today.value_or(0)) - static_cast<double>(*answered);

    switch (*kind) {
        case CheckKind::PastDate:
            if (age > 0) return 0;
            break;
        case CheckKind::Future:
            if (age < 0) return 0;
            break;
        case CheckKind::Recent:
            if (age > 60 || age < -35) return 0;
            break;
        case CheckKind::Age: {
            // Of age from the birthday itself, counted in calendar years.
            const int years = CodeIsOneOf(session.CompanyCode, adultAtEighteenEditions) ? eighteenYears : sixteenYears;
            const auto born = readDate(answer, answerOrder);
            const DateTime now = engine_.clock().now();
            if (!born || *dayNumber({now.year, now.month, now.day}) < birthdayNumber(*born, years)) return 0;
            break;
        }
        case CheckKind::AgeLimit110:
            if (age > aboutHundredTenYears) return 0;
            break;
        case CheckKind::AgeLimit60:
            if (age > aboutSixtyYears) return 0;
            break;
        default: break;
    }
    return validity();
}

std::string_view EnglishMonthName(int month) {
    static constexpr std::array<std::string_view, 12> names = {"January",   "February", "March",    "April",
                                                               "May",       "June",     "July",     "August",
                                                               "September", "October",  "November", "December"};
    if (month < 1 || month > 12) return {};
    return names[static_cast<std::size_t>(month - 1)];
}

std::string MonthAbbreviation(std::string_view month) {
    if (month.size() != 2 || !allDigits(month)) return std::string(month);
    const std::string_view name = EnglishMonthName(digitsValue(month));
    return name.empty() ? std::string(month) : UCase(name.substr(0, 3));
}

bool IsNumberOrDateText(std::string_view text) {
    return text.find_first_not_of("0123456789. -/") == std::string_view::npos;
}

std::optional<DateParts> ReadDateValue(Engine& engine, std::string_view text) {
    const std::string date = Replace(Trim(text), "-", "/");
    const int first = InStr(date, "/");
    const int second = first > 0 ? InStr(date, "/", first + 1) : 0;
    if (second == 0) return std::nullopt;
    const std::array<int, 3> numbers = {static_cast<int>(Val(Left(date, first - 1))),
                                        static_cast<int>(Val(Mid(date, first + 1, second - first - 1))),
                                        static_cast<int>(Val(Mid(date, second + 1)))};
    DateParts parts;
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::DayMonthYear: parts = {numbers[0], numbers[1], numbers[2]}; break;
        case DateOrder::MonthDayYear: parts = {numbers[1], numbers[0], numbers[2]}; break;
        case DateOrder::YearMonthDay: parts = {numbers[2], numbers[1], numbers[0]}; break;
    }
    const std::chrono::year_month_day checked{std::chrono::year{parts.year},
                                              std::chrono::month{static_cast<unsigned>(parts.month)},
                                              std::chrono::day{static_cast<unsigned>(parts.day)}};
    if (parts.day < 1 || parts.month < 1 || !checked.ok()) return std::nullopt;
    return parts;
}

}  // namespace torvaline
