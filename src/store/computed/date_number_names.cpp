// Today's dates and times in their layouts, due dates, ages and birth dates, random numbers and
// identifiers, and the scanned-image key.
#include "store/computed/date_number_names.h"

#include <filesystem>

#include "document/assembly/wording/dates_in_words.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/dates.h"
#include "foundation/text/random_source.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "store/computed/name_table.h"
#include "store/parties/party_roles.h"

namespace torvaline {

namespace {

// DueDateInWords counts days from this date and turns the sum back into a date from it, so both
// calls must use the same base. With day and month both 01, it reads the same whether the day or
// the month comes first.
constexpr std::string_view dayCountBase = "01/01/1800";

std::string number(double value) { return CStr(value); }
std::string two(int value) { return Format(value, "00"); }
std::string four(int value) { return Format(value, "0000"); }

// Today in the machine's date order, the order every date check reads dates in.
std::string today(Engine& engine) {
    // The clock is read once, so day, month and year belong to the same moment even around
    // midnight.
    const DateTime now = engine.clock().now();
    const std::string day = two(now.day), month = two(now.month), year = four(now.year);
    // For 5 March 2024 the orders give "03/05/2024", "2024/03/05" and, from the last return,
    // "05/03/2024".
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::MonthDayYear: return month + "/" + day + "/" + year;
        case DateOrder::YearMonthDay: return year + "/" + month + "/" + day;
        case DateOrder::DayMonthYear: break;
    }
    return day + "/" + month + "/" + year;
}

}  // namespace

// Day first whatever ShortDateOrder says, unlike today(), so the text does not suit date functions
// that read the machine's order.
std::string ShortDate(const Clock& clock) {
    const DateTime now = clock.now();
    return two(now.day) + "/" + two(now.month) + "/" + four(now.year);
}

std::string ShortTime(const Clock& clock) {
    const DateTime now = clock.now();
    return two(now.hour) + ":" + two(now.minute);
}

// In March 2024 "MONTHYR" gives ">*March 2024"; any other key sent here gives ">*032024".
std::string MonthAndYear(NameCall& call) {
    const DateTime now = call.engine.clock().now();
    if (call.key8() == "MONTHYR") return ">*" + std::string(EnglishMonthName(now.month)) + " " + four(now.year);
    return ">*" + two(now.month) + four(now.year);
}

// From the 15th on, the month given is the next one.
std::string BillingMonth(NameCall& call) {
    const DateTime now = call.engine.clock().now();
    int month = now.month;
    int year = now.year;
    // The month is raised inside the condition, and only when the day test has passed. On 15
    // December 2024 it becomes 13, wraps to 1 and moves the year on: ">*012025".
    if (now.day > 14 && ++month > 12) {
        month = 1;
        ++year;
    }
    return ">*" + two(month) + four(year);
}

std::string DueDateInWords(NameCall& call) {
    Engine& engine = call.engine;
    // The two characters after "DUEDAT" are the days to add, so "DUEDAT14" means a fortnight from
    // today.
    const double days = Val(Mid(call.name, 7, 2));
    // today() is used rather than ShortDate because the text is read back in the machine's date
    // order. Without a day count the result is empty.
    const auto todayCount = engine.dates().DaysBetween(today(engine), dayCountBase);
    if (!todayCount) return {};
    const std::string due = engine.dates().DayCountToDate(CStr(*todayCount + days), dayCountBase);
    return FormatDatePartInWords(engine, due, "");
}

std::string InterviewFileDate(NameCall& call) {
    Engine& engine = call.engine;
    const Session& session = engine.session();
    std::string file = LCase(session.CurrentFileName);
    const int dot = InStr(file, ".");
    // Only the two characters "e5" are replaced and the rest of the extension stays: "smith.e5x"
    // becomes "smith.", then LastWillProduct, then "x".
    if (dot > 0 && Mid(file, dot + 1, 2) == "e5")
        file = Left(file, dot) + call.engine.productSettings().LastWillProduct + Mid(file, dot + 3);
    if (InStr(file, "unnamed.") > 0) return ShortDate(engine.clock());
    std::error_code error;
    // With the error code passed in, a failed lookup counts as no file instead of throwing, and
    // today's date is given.
    if (!std::filesystem::is_regular_file(engine.paths().toHost(session.SourcePath + file), error))
        return ShortDate(engine.clock());
    return GetFileDate(engine, session.SourcePath + file);
}

// The age in whole years reached on the last birthday.
std::string AgeInYears(NameCall& call) {
    // The first two characters of the stored answer are dropped before the date is read. An
    // unreadable date gives "0", not an empty value.
    const auto birth = ReadDateValue(call.engine, Mid(call.raw("DOB1"), 3));
    if (!birth) return "0";
    const DateTime now = call.engine.clock().now();
    int years = now.year - birth->year;
    // Born 20 June 1980, a person is 43 on 19 June 2024 and 44 the day after.
    if (now.month < birth->month || (now.month == birth->month && now.day < birth->day)) --years;
    return number(years);
}

std::string BirthDateFromId(NameCall& call) {
    const Session& session = call.session();
    // Both the company and the product must be in their lists; otherwise the value is empty and no
    // identity number is looked at.
    if (!CodeIsOneOf(session.CompanyCode, AlternativeWillEditions) ||
        !CodeIsOneOf(session.ProductCode, AlternativeWillProducts))
        return {};
    return DateOfBirthFromIdNumber(call.engine, call.key8() == "ID2DOB2" ? 2 : 1);
}

std::string SigningDate(NameCall& call) {
    // Any answer other than exactly "A" leaves the signing date empty.
    return call.raw("ANSSIG1", "ANY") == "A" ? call.raw("SHORTDT") : std::string{};
}

// The date and time of the request with a random tail, 20 characters.
std::string RandomIdentifier(NameCall& call) {
    const Clock& clock = call.engine.clock();
    const DateTime now = clock.now();
    // A day has at most 8,640,000 hundredths, few enough for a float to hold each whole one
    // exactly.
    const float hundredths = static_cast<float>(clock.secondsSinceMidnight() * 100.0);
    const std::string stamp = number(now.year) + number(now.month) + number(now.day) + number(now.hour) +
                              number(now.minute) + Trim(StrSingle(hundredths)) + number(RandomBelow(12000));
    // The parts are not padded, so the stamp varies in length. Zeros fill a short one, and a long
    // one loses its leading year digits, which keeps the random tail. The prefix is added after
    // the cut and is not among the 20 characters.
    return ">*" + Right("0000000000000" + stamp, 20);
}

// Zeros in front keep the width at eight: 42 gives "00000042".
std::string RandomNumber(NameCall&) { return Right("00000000" + number(RandomBelow(12345679)), 8); }

// At most three of the random digits survive the cut to 8 characters, as the stored
// identifiers have always been made.
std::string NewNumberId(NameCall&) { return ">*" + Left("12345" + number(RandomBelow(9999)), 8); }

std::string ScanImageKey(NameCall& call) {
    // "MGXKEY1" gives index 0 and "MGXKEY3" index 2. The key must have a seventh character from
    // "1" up, within the size of ScanImageKeys.
    const int key = call.key8()[6] - '1';
    return call.engine.commands().startup.ScanImageKeys[static_cast<std::size_t>(key)];
}

}  // namespace torvaline
