// Amounts and numbers shaped for documents, a status prefix kept in front, state names
// expanded, and today's day and month in words.
#include "store/cells/store_value_format.h"

#include <array>

#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"

namespace torvaline {

namespace {

struct StateName {
    std::string_view abbreviation;
    std::string_view name;
};
constexpr std::array<StateName, 8> stateNames = {{
    {"ACT", "A.C.T."},
    {"NSW", "New South Wales"},
    {"NT", "Northern Territory"},
    {"QLD", "Queensland"},
    {"SA", "South Australia"},
    {"TAS", "Tasmania"},
    {"VIC", "Victoria"},
    {"WA", "Western Australia"},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The status prefix of a value beginning ">", and the rest.
std::pair<std::string, std::string> splitPrefix(std::string_view value) {
    if (value.empty() || value.front() != '>') return {std::string(), std::string(value)};
    return {Left(value, 2), Mid(value, 3)};
}

// A comma between a digit and a group of exactly three digits.
bool isThousandsSeparator(std::string_view text, std::size_t i) {
    if (text[i] != ',' || i == 0 || !isDigit(text[i - 1]) || i + 4 > text.size()) return false;
    if (!isDigit(text[i + 1]) || !isDigit(text[i + 2]) || !isDigit(text[i + 3])) return false;
    return i + 4 == text.size() || !isDigit(text[i + 4]);
}

// Drops the thousands separators of an amount. Any other comma stays, and ends the number
// where it stands.
std::string withoutThousandsSeparators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isThousandsSeparator(text, i)) out += text[i];
    return out;
}

// A sign, digits with an optional point and decimals, and an optional exponent, with
// blanks only around it.
bool isNumberText(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::size_t i = 0;
    auto digitsFrom = [&] {
        const std::size_t start = i;
        while (i < trimmed.size() && isDigit(trimmed[i])) ++i;
        return i - start;
    };
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
    std::size_t digits = digitsFrom();
    if (i < trimmed.size() && trimmed[i] == '.') {
        ++i;
        digits += digitsFrom();
    }
    if (digits == 0) return false;
    if (i < trimmed.size() && (trimmed[i] == 'E' || trimmed[i] == 'e')) {
        ++i;
        if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
        if (digitsFrom() == 0) return false;
    }
    return i == trimmed.size();
}

}  // namespace

std::string FormatStoreNumber(std::string_view value) {
    const auto [prefix, rest] = splitPrefix(value);
    return prefix + Format(Val(withoutThousandsSeparators(rest)), "##,###,###");
}

std::string FormatNumberText(std::string_view text, std::string_view format) {
    const std::string plain = withoutThousandsSeparators(text);
    std::string out = isNumberText(plain) ? Format(Val(plain), format) : std::string(text);
    if (out.size() > 1 && out.back() == '.') out.pop_back();
    return out;
}

std::string ExpandStateAbbreviation(std::string_view value) {
    const auto [prefix, rest] = splitPrefix(value);
    const std::string abbreviation = UCase(Trim(rest));
    for (const StateName& state : stateNames)
        if (state.abbreviation == abbreviation) return prefix + std::string(state.name);
    return prefix;
}

std::string FormatDayOrdinal(const Clock& clock) {
    const int day = clock.now().day;
    const char* suffix = "th";
    if (day == 1 || day == 21 || day == 31) suffix = "st";
    if (day == 2 || day == 22) suffix = "nd";
    if (day == 3 || day == 23) suffix = "rd";
    return std::to_string(day) + suffix;
}

std::string FormatMonthName(const Clock& clock) { return std::string(EnglishMonthName(clock.now().month)); }

}  // namespace torvaline
