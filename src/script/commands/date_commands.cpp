// The date commands: day counts in records, dates moved from today or an answer, the age test,
// day and month exchanged, and the date formats set and checked.
#include "script/commands/date_commands.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/commands/records/field_conversions.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The parts are checked against the calendar before conversion, so 31 February or month 13 gives
// no day instead of rolling into the next month.
std::optional<sys_days> dayOf(int year, int month, int day) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return sys_days(date);
}

// A clock reading that forms no valid date falls back to sys_days{}, 1 January 1970, so callers
// need no failure path.
sys_days today(Engine& engine) {
    const DateTime now = engine.clock().now();
    return dayOf(now.year, now.month, now.day).value_or(sys_days{});
}

std::string twoDigits(unsigned n) { return Right("0" + std::to_string(n), 2); }

// The machine's short date of a day, in the date order of the settings.
std::string shortDate(Engine& engine, sys_days day) {
    const year_month_day date(day);
    const std::string d = twoDigits(static_cast<unsigned>(date.day()));
    const std::string m = twoDigits(static_cast<unsigned>(date.month()));
    const std::string y = Right("000" + std::to_string(static_cast<int>(date.year())), 4);
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::MonthDayYear: return m + "/" + d + "/" + y;
        case DateOrder::YearMonthDay: return y + "/" + m + "/" + d;
        case DateOrder::DayMonthYear: break;
    }
    return d + "/" + m + "/" + y;
}

std::optional<sys_days> storedDay(Engine& engine, const std::string& text) {
    const auto parts = ReadDateValue(engine, text);
    if (!parts) return std::nullopt;
    return dayOf(parts->year, parts->month, parts->day);
}

// Mid counts from 1, so starting at 3 drops the two leading characters of the store text:
// ">*25/12/2024" gives "25/12/2024".
std::string lookWithoutPrefix(Engine& engine, const std::string& name) { return Mid(LookStore(engine, name, ""), 3); }

// The first and second comma of an argument split it in three; a missing comma counts as
// the end of the text.
struct ThreeParts {
    std::string first, second, third;
};
ThreeParts splitThree(const std::string& text) {
    ThreeParts parts;
    const int a = InStr(text, ",");
    if (a == 0) {
        parts.first = text;
        return parts;
    }
    parts.first = Left(text, a - 1);
    // The search starts after the first comma, and further commas stay in the third part:
    // "A,B,C,D" gives "A", "B" and "C,D".
    const int b = InStr(text, ",", a + 1);
    parts.second = b > 0 ? Mid(text, a + 1, b - a - 1) : Mid(text, a + 1);
    if (b > 0) parts.third = Mid(text, b + 1);
    return parts;
}

}  // namespace

std::string FormatDateText(int year, int month, int day, int hour, int minute, int second, const std::string& format) {
    std::string out;
    // True while the last field was an H run, so that an M run is read as minutes: in "MM HH:MM"
    // the first MM is the month and the second the minutes.
    bool afterHour = false;
    const std::string upper = UCase(format);
    for (std::size_t i = 0; i < upper.size();) {
        const auto runOf = [&](char c) {
            std::size_t n = 0;
            while (i + n < upper.size() && upper[i + n] == c) ++n;
            return n;
        };
        const char c = upper[i];
        const std::size_t n = (c == 'D' || c == 'M' || c == 'Y' || c == 'H' || c == 'N' || c == 'S') ? runOf(c) : 0;
        const auto number = [&](int value, std::size_t width) {
            std::string text = std::to_string(value);
            if (text.size() < width) text.insert(0, width - text.size(), '0');
            return text;
        };
        if (n == 0) {
            out += format[i];
            // A colon or a blank keeps the flag, another literal clears it, so in "HH-MM" the MM
            // is the month.
            if (c != ':' && c != ' ') afterHour = false;
            ++i;
            continue;
        }
        switch (c) {
            case 'D': out += number(day, n >= 2 ? 2 : 1); break;
            case 'M': out += afterHour ? number(minute, 2) : number(month, n >= 2 ? 2 : 1); break;
            // Three or more Y give four digits; one or two give the year within its century, 2024
            // as "24".
            case 'Y': out += n >= 3 ? number(year, 4) : number(year % 100, 2); break;
            case 'H': out += number(hour, n >= 2 ? 2 : 1); break;
            case 'N': out += number(minute, 2); break;
            case 'S': out += number(second, 2); break;
            default: break;
        }
        afterHour = c == 'H';
        i += n;
    }
    return out;
}

std::string Date_UK2SA(Engine& engine, const std::string& text) {
    // The form is told by where the separators stand. "31/12/2024 10:30" is cut at fixed positions
    // into "2024-12-31", and the time from character 12 follows after a new blank, giving
    // "2024-12-31 10:30".
    if (Mid(text, 3, 1) == "/" && Mid(text, 6, 1) == "/") {
        const std::string date = Mid(text, 7, 4) + "-" + Mid(text, 4, 2) + "-" + Mid(text, 1, 2);
        return text.size() <= 10 ? date : date + " " + Mid(text, 12);
    }
    if (Mid(text, 5, 1) == "-" && Mid(text, 8, 1) == "-") return text;
    engine.messages().ShowMessage("", "Unexpected date format: " + text + "\r\nencountered in Date_UK2SA", 0);
    return {};
}

std::string DateFromToday(Engine& engine, std::int16_t days) {
    const year_month_day date(today(engine) + std::chrono::days(days));
    if (!date.ok() || static_cast<int>(date.year()) < 100 || static_cast<int>(date.year()) > 9999) return "01/01/1800";
    return twoDigits(static_cast<unsigned>(date.day())) + "/" + twoDigits(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<int>(date.year()));
}

void CalculateDays(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    long days = 0;
    if (const auto date = storedDay(engine, argument)) {
        const long difference = (today(engine) - *date).count();
        if (difference <= std::numeric_limits<std::int16_t>::max()) days = difference < 0 ? 0 : difference;
    }
    // Written on each path, so a count from an earlier call does not remain after an argument that
    // is no date.
    engine.store().Write("-REMDAYS", ">*" + std::to_string(days));
}

// Both words share this walk: DATE2LONG turns a date into its number of days from the base, the
// other word turns a count back into a date from the base.
void DayCountField(ScriptContext& context, const std::string& argument) {
    const bool toCount = context.row.values[0] == "DATE2LONG";
    const int comma = InStr(argument, ",");
    if (comma == 0) {
        context.ScriptError("Error in Script " + std::string(context.row.values[0]) +
                            "\r\nScript Line: " + context.statement + "\r\nMissing parameter..." + argument);
        return;
    }
    const std::string field = Left(argument, comma - 1);
    const std::string base = Replace(Mid(argument, comma + 1), "\"", "");
    Dates& dates = context.engine.dates();
    // The lambda's result goes back to the walk; a date that DaysBetween cannot count gives an
    // empty text.
    WalkFieldValues(context.engine.database().records, field, 50, FieldWalk::StopAtEmpty, [&](const std::string& v) {
        if (!toCount) return dates.DayCountToDate(v, base);
        const auto count = dates.DaysBetween(v, base);
        return count ? CStr(*count) : std::string();
    });
}

// The argument is target, source, days. A blank source means today, but a source text that is no
// date ends the command with the target untouched.
void ForwardDate(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const ThreeParts parts = splitThree(argument);
    const std::string source = lookWithoutPrefix(engine, parts.second);
    std::optional<sys_days> from = Trim(source).empty() ? std::optional(today(engine)) : storedDay(engine, source);
    if (!from) return;
    double days = Val(parts.third);
    // A missing count reads as 0 and becomes two weeks, so an explicit 0 does the same.
    if (days == 0) days = 14;
    // Bounded before the cast, since converting an out-of-range double to long is undefined and a
    // far-off day would leave the year range of chrono.
    if (days < -3'000'000 || days > 3'000'000) return;
    const sys_days moved = *from + std::chrono::days(static_cast<long>(days));
    if (!year_month_day(moved).ok()) return;
    WriteStore(engine, parts.first, shortDate(engine, moved));
}

// The stored value is a lead text, a plus sign and a number of days; what stands before the first
// plus is kept. With 1 March 2025 as today, ">*+14" becomes ">*15/03/2025". A value without a plus
// is left alone.
void ResolveEvent(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string value = LookStore(engine, argument, "");
    const int plus = InStr(value, "+");
    if (plus == 0) return;
    const double n = Val(Mid(value, plus + 1));
    // The fraction is cut off first, so "+7.9" moves 7 days; a number CInt has no result for
    // counts as 0 and gives today.
    const auto days = CInt(std::trunc(n));
    WriteStore(engine, argument, Left(value, plus - 1) + DateFromToday(engine, days.value_or(0)));
}

// Both dates are counted from one base and the counts subtracted, so a date exactly 30 days back
// succeeds and one 29 days back fails. The base reads the same day first or month first. A date
// that cannot be counted also fails the test.
void TestAge(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    const std::string name = comma > 0 ? Left(argument, comma - 1) : argument;
    Dates& dates = engine.dates();
    const auto d1 = dates.DaysBetween(lookWithoutPrefix(engine, name), "01/01/1800");
    const auto d2 = dates.DaysBetween(shortDate(engine, today(engine)), "01/01/1800");
    if (d1 && d2 && *d2 - *d1 >= 30)
        context.Succeed();
    else
        context.Fail();
}

void SwopDateFormat(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    // Failure is set first, so the early return below leaves the script with it; reaching the end
    // turns it into success.
    context.Fail();
    const int comma = InStr(argument, ",");
    if (comma == 0) {
        engine.messages().ShowMessage("", "error swopping date values", 0);
        return;
    }
    const std::string date = lookWithoutPrefix(engine, Left(argument, comma - 1));
    const std::string target = Left(Mid(argument, comma + 1) + Space(8), 8);
    // The pieces are taken by position: "25/12/2024" becomes "12/25/2024".
    WriteStore(engine, target, ">*" + Mid(date, 4, 2) + "/" + Mid(date, 1, 2) + "/" + Right(date, 4));
    context.Succeed();
}

void SetDateFormat(ScriptContext& context, const std::string& argument) {
    context.engine.database().settings.DateFormat = argument;
}

// The value under the name is read, formatted and written back to the same name. Without a comma
// nothing happens; a text that is no date shows a message and the value stays.
void ChangeDateFormat(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string name = Left(argument, comma - 1);
    std::string format = Mid(argument, comma + 1);
    const std::string date = lookWithoutPrefix(engine, name);
    const auto day = storedDay(engine, Left(date, 10));
    if (!day) {
        engine.messages().ShowMessage("", "Error in Change Date Format\r\n" + argument, 0);
        return;
    }
    int hour = 0, minute = 0, second = 0;
    // More than 10 characters means a time follows the date, and the format gets time fields too:
    // with "YYYY-MM-DD", the value "25/12/2024 09:05:00", read day first, becomes "2024-12-25
    // 09:05:00". The MM after HH comes out as minutes through the flag in FormatDateText.
    if (date.size() > 10) {
        format += " HH:MM:SS";
        const std::string time = Trim(Mid(date, 11));
        hour = static_cast<int>(Val(Mid(time, 1, 2)));
        minute = static_cast<int>(Val(Mid(time, 4, 2)));
        second = static_cast<int>(Val(Mid(time, 7, 2)));
    }
    const year_month_day ymd(*day);
    WriteStore(engine, name,
               FormatDateText(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                              static_cast<int>(static_cast<unsigned>(ymd.day())), hour, minute, second, format));
}

// A format is tested by its result: today written in it must equal the text of shortDate. Under
// the day-first order "DD/MM/YYYY" succeeds, while "DD/MM/YY" fails because shortDate writes four
// year digits.
void CheckDateFormat(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const sys_days now = today(engine);
    const year_month_day ymd(now);
    const std::string formatted =
        FormatDateText(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                       static_cast<int>(static_cast<unsigned>(ymd.day())), 0, 0, 0, argument);
    if (formatted == shortDate(engine, now))
        context.Succeed();
    else
        context.Fail();
}

}  // namespace torvaline
