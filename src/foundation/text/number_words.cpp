// Numbers written in words a group of three digits at a time, and decimals rounded to five
// places and written as fractions.
#include "foundation/text/number_words.h"

#include <array>
#include <string_view>

#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::array<std::string_view, 20> unitsWords = {
    "",    "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> tensWords = {"",      "ten",   "twenty",  "thirty", "forty",
                                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
// The scale of each group of three digits, from the billions down; the units group has none.
constexpr std::array<std::string_view, 4> scaleWords = {"billion", "million", "thousand", ""};

void appendWord(std::string& out, std::string_view word) {
    out.append(word);
    out += ' ';
}

// One group of three digits: "one hundred and five ", "thirty four ", "twelve ".
void appendGroup(std::string& out, int group) {
    const int hundreds = group / 100;
    const int tensAndUnits = group % 100;
    if (hundreds != 0) {
        appendWord(out, unitsWords[static_cast<std::size_t>(hundreds)]);
        appendWord(out, "hundred");
        if (tensAndUnits != 0) appendWord(out, "and");
    }
    if (tensAndUnits >= 1 && tensAndUnits <= 19) {
        appendWord(out, unitsWords[static_cast<std::size_t>(tensAndUnits)]);
        return;
    }
    if (const int tens = tensAndUnits / 10; tens != 0) appendWord(out, tensWords[static_cast<std::size_t>(tens)]);
    if (const int units = tensAndUnits % 10; units != 0) appendWord(out, unitsWords[static_cast<std::size_t>(units)]);
}

// A number as the program writes it (up to 15 significant digits, no zero before the
// point), cut after the fifth decimal: the precision to which fractions are matched.
std::string toFiveDecimals(double value) {
    std::string text = CStr(value);
    const int point = InStr(text, ".");
    if (point != 0 && static_cast<int>(text.size()) > point + 5) text.resize(static_cast<std::size_t>(point + 5));
    return text;
}

// The same rounded at the fifth decimal: a third entered as .33333 is cut, two thirds
// entered as .66667 rounded; both stand for the fraction.
std::string roundedToFiveDecimals(double value) { return Format(value, "#.#####"); }

// The decimals of a number as it is written (".33333" for 33.33333), so that the
// subtraction of the whole part adds no binary noise; "" for a whole number.
std::string writtenDecimals(double number, double fraction) {
    const std::string text = CStr(number);
    if (text.find_first_of("Ee") != std::string::npos) return toFiveDecimals(fraction);
    const int point = InStr(text, ".");
    return point == 0 ? std::string() : Mid(text, point, 6);
}

}  // namespace

std::string NumberToWords(std::int32_t number) {
    if (number <= 0) return {};
    const std::array<int, 4> groups = {number / 1000000000, number / 1000000 % 1000, number / 1000 % 1000,
                                       number % 1000};
    std::string out;
    out.reserve(160);  // the longest words of a number are well under this
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == 0) continue;
        appendGroup(out, groups[i]);
        if (!scaleWords[i].empty()) appendWord(out, scaleWords[i]);
    }
    return out;
}

std::string DecimalToFraction(double number) {
    const double whole = Int(number);
    const double fraction = number - whole;
    const std::string target = writtenDecimals(number, fraction);

    // The smallest denominator, and for it the smallest numerator, whose quotient reads
    // the same to five decimals, cut or rounded.
    for (int denominator = 1; denominator <= 100 && !target.empty(); ++denominator) {
        for (int numerator = 1; numerator <= 100; ++numerator) {
            const double quotient = static_cast<double>(numerator) / denominator;
            if (toFiveDecimals(quotient) != target && roundedToFiveDecimals(quotient) != target) continue;
            const std::string pair = std::to_string(numerator) + "/" + std::to_string(denominator);
            return whole > 0 ? CStr(whole) + " " + pair : pair;
        }
    }
    return fraction == 0 ? CStr(whole) : CStr(number);
}

std::string OverviewOrdinal(int n) {
    static constexpr std::string_view table =
        " 1st 2nd 3rd 4th 5th 6th 7th 8th 9th10th11th12th13th14th15th16th17th18th19th20th";
    if (n < 1) n = 1;
    if (n <= 20) {
        std::string entry(table.substr(static_cast<std::size_t>(n - 1) * 4, 4));
        return entry[0] == ' ' ? entry.substr(1) : entry;
    }
    const int last = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 13;
    const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

}  // namespace torvaline
