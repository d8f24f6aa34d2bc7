// Script commands over dates: day counts in the record array, dates moved from today or
// from a stored date, the age test, day and month exchanged, and the date formats.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// "dd/mm/yyyy[ time]" as "yyyy-mm-dd[ time]"; "yyyy-mm-dd" comes back unchanged; any other
// text shows "Unexpected date format: " and gives "".
std::string Date_UK2SA(Engine& engine, const std::string& text);
// Today plus `days`, as "dd/mm/yyyy"; "01/01/1800" when the date cannot be formed.
std::string DateFromToday(Engine& engine, std::int16_t days);
// A date and time in a format of "DD", "MM", "YYYY", "YY", "HH", "MM" (minutes after
// "HH:"), "NN" and "SS" (any case); other characters stand as they are.
std::string FormatDateText(int year, int month, int day, int hour, int minute, int second, const std::string& format);

// CALCULATE DAYS date: "-REMDAYS" receives ">*" and the number of days from the date to
// today (0 for a date in the future, and for a text that is no date or lies too far back
// for the 16-bit count).
void CalculateDays(ScriptContext& context, const std::string& argument);
// DATE2LONG and LONG2DATE field,base (the word tells which).
void DayCountField(ScriptContext& context, const std::string& argument);
void ForwardDate(ScriptContext& context, const std::string& argument);
void ResolveEvent(ScriptContext& context, const std::string& argument);
void TestAge(ScriptContext& context, const std::string& argument);
void SwopDateFormat(ScriptContext& context, const std::string& argument);
void SetDateFormat(ScriptContext& context, const std::string& argument);
void ChangeDateFormat(ScriptContext& context, const std::string& argument);
void CheckDateFormat(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
