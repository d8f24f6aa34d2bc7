// A stored number fitted to a decimal mask, the address-word tests of items and questions, and
// a document page's number text.
#include "questionnaire/presentation/answers/answer_formatting.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"

namespace torvaline {

namespace {

// Editions whose masked numbers are trimmed.
constexpr CodeList trimmedNumberEditions = "j1 e8";

// These are matched as substrings of a lower-cased caption, so an entry with a capital could not
// match, and a word inside a longer one counts: "estate" matches "state".
constexpr std::array<std::string_view, 20> ItemWords{
    "email",   "address", "otherwise", "name", "surname",       "road",   "town",  "city",   "postcode", "post code",
    "country", "county",  "number",    "ref",  "communication", "suburb", "state", "po box", "status:",  " no."};
// These are compared with the question text as written: "Town" matches and "town" does not, while
// "Name" and "name" are both listed.
constexpr std::array<std::string_view, 19> QuestionWords{
    "email",          "Address",       "Otherwise", "otherwise", "Name",      "address",   "name",
    "Charity Number", "Road",          "Town",      "City",      "Postcode",  "Post Code", "Country",
    "County",         "communication", "Suburb",    "PO Box",    "Activities"};
constexpr std::array<std::string_view, 3> QuestionLowerWords{"number", "ref", " no."};

template <std::size_t N>
bool holdsAny(const std::string& text, const std::array<std::string_view, N>& words) {
    for (std::string_view word : words)
        if (InStr(text, word) > 0) return true;
    return false;
}

}  // namespace

// With mask "9999.99", "12.5" gives "  12.50": four places for the integer part, then the point
// and two decimals. "12345" gives "2345.00", because the cut drops digits on the left, so a caller
// that stores the result must compare the numbers first.
std::string FormatNumberToMask(const std::string& value, const std::string& mask, const std::string& edition) {
    const bool trimmed = CodeIsOneOf(edition, trimmedNumberEditions);
    const double number = Val(value);
    if (!std::isfinite(number)) return "FORMAT.ERROR";
    std::string text = CStr(number);
    if (InStr(text, "E") > 0) return "FORMAT.ERROR";
    const int maskPoint = InStr(mask, ".");
    // A whole number gets a point here so that the decimals can be padded: 12 becomes "12." and
    // then ".00" under a two-decimal mask.
    if (maskPoint > 0 && InStr(text, ".") == 0) text += ".";
    const int point = InStr(text, ".");
    // The width counts the point itself; a mask without a point has width 0, which drops any
    // fraction.
    const int decimalWidth = maskPoint > 0 ? static_cast<int>(mask.size()) - maskPoint + 1 : 0;
    const std::string decimals = point > 0 ? Left(Mid(text, point) + "000", decimalWidth) : std::string();
    const std::string integer = point > 0 ? Left(text, point - 1) : text;
    // This comes after the number tests, so a "," mask still gives "FORMAT.ERROR" for a number
    // with an exponent.
    if (InStr(mask, ",") > 0) return trimmed ? Trim(value) : value;
    const int integerWidth = maskPoint > 0 ? maskPoint - 1 : static_cast<int>(mask.size());
    const std::string padded = Space(11) + integer;
    const std::string result = Right(padded, integerWidth) + decimals;
    return trimmed ? Trim(result) : result;
}

int HasAddressWordInItem(const std::string& caption) { return holdsAny(LCase(caption), ItemWords) ? 1 : 0; }

int HasAddressWordInQuestion(const std::string& text) {
    return holdsAny(text, QuestionWords) || holdsAny(LCase(text), QuestionLowerWords) ? 1 : 0;
}

void FormatPageNumber(Engine& engine, int page, int pages) {
    std::string format = engine.productSettings().PageNumberFormat;
    if (format.empty()) format = "Page # of #";
    const int first = InStr(format, "#");
    if (first == 0) {
        format += std::to_string(page);
    } else {
        // For page 2 of 5, "Page # of #" first becomes "Page 2 of #"; the search then resumes at
        // the same position and fills the second "#" with 5.
        format = Left(format, first - 1) + std::to_string(page) + Mid(format, first + 1);
        if (const int second = InStr(format, "#", first); second > 0)
            format = Left(format, second - 1) + std::to_string(pages) + Mid(format, second + 1);
    }
    engine.presentation().PageNumberText = page >= 2 ? format : std::string();
}

}  // namespace torvaline
