// The e-mail address check (the characters and dots of each part) and the check digit of a
// 13-digit identity number.
#include "foundation/text/identity_checks.h"

#include <string>

#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int valid = 0;
constexpr int invalid = 1;

constexpr std::string_view domainCharacters = "1234567890abcdefghijklmnopqrstuvwxyz_-.";
// Sub-addresses ("name+tag@example.com") and names with an apostrophe ("o'brien@...")
// are ordinary local parts.
constexpr std::string_view localCharacters = "1234567890abcdefghijklmnopqrstuvwxyz_-.+'";

bool onlyCharactersOf(std::string_view part, std::string_view allowed) {
    for (char c : LCase(part))
        if (allowed.find(c) == std::string_view::npos) return false;
    return true;
}

bool wellDotted(std::string_view part) {
    return part.front() != '.' && part.back() != '.' && part.find("..") == std::string_view::npos;
}

int digitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ValidateEmailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return invalid;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    if (local.empty() || domain.empty()) return invalid;
    if (!onlyCharactersOf(local, localCharacters) || !onlyCharactersOf(domain, domainCharacters)) return invalid;
    if (!wellDotted(local) || !wellDotted(domain)) return invalid;
    if (domain.find('.') == std::string_view::npos) return invalid;
    return valid;
}

int ValidateIdNumber(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (!isDigit(text[i])) return invalid;
    const std::string number = Trim(text);
    if (number.empty()) return valid;
    if (number.size() != 13) return invalid;
    // The odd places are added; the even places, read as one number, are doubled and
    // their digits added.
    int oddSum = 0;
    long evenNumber = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        if (i % 2 == 0)
            oddSum += digitOf(number[i]);
        else
            evenNumber = evenNumber * 10 + digitOf(number[i]);
    }
    int doubledDigitSum = 0;
    for (long doubled = evenNumber * 2; doubled > 0; doubled /= 10) doubledDigitSum += static_cast<int>(doubled % 10);
    if (!isDigit(number[12])) return invalid;  // a letter is never a check digit
    const int total = oddSum + doubledDigitSum + digitOf(number[12]);
    return total % 10 == 0 ? valid : invalid;
}

}  // namespace torvaline
