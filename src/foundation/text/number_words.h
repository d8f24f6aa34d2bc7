// Whole numbers in English words and decimals as fractions, for documents that state sums
// and shares both in figures and in words.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

// 0 to 2,147,483,647 in lower-case words, each word followed by one blank, British style
// ("one hundred and five ", "thirty four "); 0 gives "".
std::string NumberToWords(std::int32_t number);

// The fractional part of a positive number as the simplest fraction n/d with d up to 100
// whose first five decimals, cut or rounded, are those the number is written with: "2 1/2"
// for 2.5, "1/4" for 0.25, "33 1/3" for 33.33333, "2/3" for 0.66667, "3" for 3; a number
// that no fraction matches comes back as its own text ("7.0001").
std::string DecimalToFraction(double number);

// The ordinal of n for overview lines: "1st" ... "20th" from the table, then the number with
// "st", "nd" or "rd" for a last digit 1, 2 or 3 and "th" otherwise, "th" also for the
// numbers ending in 11, 12 and 13 ("111th"); below 1 counts as 1.
std::string OverviewOrdinal(int n);

}  // namespace torvaline
