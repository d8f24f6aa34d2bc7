// Dates written out for documents.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// One part of a "DD/MM/YYYY" date (blanks allowed for leading zeros): "Day" the day with its
// ordinal ending ("5th"), "Month" the month's name, "Year" the year's digits; any other
// part the whole date in the edition's written style ("1", "3", "5" or the general one),
// the day and month translated into the document language. "NO DATE" for an empty or
// blank date, or one holding "?." (not answered).
std::string FormatDatePartInWords(Engine& engine, std::string_view date, std::string_view part);
// A "DD/MM/YYYY" date in the formal form: "5th day of March Two Thousand and Five", its
// words in the document language.
std::string FormatDateInWords(Engine& engine, const std::string& date);

}  // namespace torvaline
