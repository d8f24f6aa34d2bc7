// Store values shaped for documents: amounts with thousands separators, numbers without
// a needless decimal point, Australian state names, and today's day and month in words.
// A value beginning ">" keeps its two-character status prefix in front of the result.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Clock;

// The value's number, rounded and grouped by thousands (">*1234567" gives ">*1,234,567";
// 0, and a number too large to read, give the prefix alone). A stored amount that carries
// thousands separators ("1,500.00") reads as its whole number.
std::string FormatStoreNumber(std::string_view value);
// A number text formatted by `format` ("##0.######" writes 12 and 12.25); text that is
// not a number comes back as it is. Either way a result longer than one character loses
// a trailing "." ("abc." gives "abc").
std::string FormatNumberText(std::string_view text, std::string_view format);
// "NSW" gives "New South Wales" and so on, in any case; other text gives "" (so a
// prefixed value gives its prefix alone).
std::string ExpandStateAbbreviation(std::string_view value);
// Today's day of the month as "1st", "2nd", "3rd", "4th" ... "31st".
std::string FormatDayOrdinal(const Clock& clock);
// Today's month as "January" ... "December".
std::string FormatMonthName(const Clock& clock);

}  // namespace torvaline
