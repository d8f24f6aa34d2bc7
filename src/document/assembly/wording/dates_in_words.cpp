// A date's numbers read and written in words (ordinal day, month name, the year in number
// words), in the order and joining the edition uses.
#include "document/assembly/wording/dates_in_words.h"

#include <array>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose dates in words are read day first.
constexpr CodeList dayFirstDateEditions = "a4";

// Two characters per day, so day 3 starts at offset 2 * 3 - 2 = 4 and gives "rd".
constexpr std::string_view ordinalSuffixes = "stndrdthththththththththththththththththstndrdthththththththst";
// These editions write the plain day number, except in style "3", which has the ordinal
// everywhere.
constexpr CodeList ordinalFreeEditions = "a5 e5";
constexpr CodeList untranslatedStyle5Editions = "a2 a1";
constexpr CodeList commaEditions = FirstGroupOwnEditions;
// An edition that is also in commaEditions still counts as comma style, since that list is tested
// first.
constexpr CodeList commaFreeEditions = "d8 a2 a1 e5 a6 a3 a5";
// These may count as comma style and yet get no comma; they then keep ordinary blanks, as the "_"
// joining applies only outside comma style.
constexpr CodeList noCommaEditions = "a8 c4 b4 c5";
// Editions whose dates without commas hold together with "_" for blanks.
constexpr CodeList unbrokenDateEditions = "a1";

struct DateNumbers {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Reads fixed positions and doesn't check the separators: "05/03/2005" gives day 5, month 3, year
// 2005. A date in another order must be rearranged first.
DateNumbers numbersOf(std::string_view date) {
    return {static_cast<int>(Val(Mid(date, 1, 2))), static_cast<int>(Val(Mid(date, 4, 2))),
            static_cast<int>(Val(Mid(date, 7, 4)))};
}

std::string withOrdinal(int day) {
    std::string text = CStr(day);
    // The range test keeps the offset inside the suffix table; a day outside 1 to 31 is written
    // without an ending.
    if (day >= 1 && day <= 31) text += ordinalSuffixes.substr(static_cast<std::size_t>(2 * day - 2), 2);
    return text;
}

std::string monthName(int month) { return std::string(EnglishMonthName(month)); }

// Edition a4 keeps its dates in another order; they are written day first before use.
std::string inDayFirstForm(Engine& engine, std::string_view date) {
    if (!CodeIsOneOf(engine.session().CompanyCode, dayFirstDateEditions)) return std::string(date);
    // A date that can't be read is passed on unchanged, so the caller's test for empty and
    // unanswered dates still sees it.
    const auto parts = ReadDateValue(engine, date);
    if (!parts) return std::string(date);
    // The zero padding puts every part where numbersOf looks for it: day 5, month 3 becomes
    // "05/03/2005".
    return Format(parts->day, "00") + "/" + Format(parts->month, "00") + "/" + Format(parts->year, "0000");
}

// Indexed by the number itself; the empty entry 0 lets a round year such as 2000 add no further
// word.
constexpr std::array<std::string_view, 21> numberWords = {
    "",         "One",     "Two",     "Three",     "Four",     "Five",     "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
// The first two entries are never needed for words, because values below 21 come from numberWords.
constexpr std::array<std::string_view, 10> tensWords = {"",      "",      "Twenty",  "Thirty", "Forty",
                                                        "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// A year outside 1900 to 2099 in the number words, each word with a capital.
std::string yearInNumberWords(int year) {
    std::string words = Trim(NumberToWords(year));
    // A capital goes on the first letter and on each letter after a blank, but "and" inside the
    // text stays small: "one thousand eight hundred and five" becomes "One Thousand Eight Hundred
    // and Five".
    for (std::size_t k = 0; k < words.size(); ++k)
        if (k == 0 || words[k - 1] == ' ')
            if (words.compare(k, 4, "and ") != 0) words[k] = UCaseChar(words[k]);
    return words;
}

// Sets the translator's date context for as long as it lives.
class DateContext {
public:
    explicit DateContext(Engine& engine) : context_(engine.document().translation().TranslationContext) {
        context_ = "Date in document";
    }
    // The context is emptied, not set back to an earlier value, so these objects should not be
    // nested. Copying is ruled out because the copy's end would clear the context too early.
    ~DateContext() { context_.clear(); }
    DateContext(const DateContext&) = delete;
    DateContext& operator=(const DateContext&) = delete;

private:
    std::string& context_;
};

}  // namespace

// The date must already be day first and answered: unlike FormatDatePartInWords, this neither
// rearranges it nor returns "NO DATE". Each fragment is translated by itself, so the fragments
// have to match the phrases the translator is given elsewhere.
std::string FormatDateInWords(Engine& engine, const std::string& date) {
    const DateContext context(engine);
    const auto T = [&](std::string_view phrase) { return TranslateQuestionPhrase(engine, std::string(phrase)); };
    const DateNumbers numbers = numbersOf(date);
    std::string text = T(withOrdinal(numbers.day)) + " " + T("day of") + " " + T(monthName(numbers.month));
    if (numbers.year < 1900 || numbers.year > 2099) {
        text += " " + T(yearInNumberWords(numbers.year));
    } else {
        if (numbers.year < 2000)
            text += " " + T("One Thousand Nine Hundred and") + " ";
        else if (numbers.year == 2000)
            text += " " + T("Two Thousand");
        else
            text += " " + T("Two Thousand and") + " ";
        // The last two digits are one word up to 20 and tens plus units above: 2005 gives "Five",
        // 1985 "Eighty Five". For 2030 the unit is empty, and the blank left over is trimmed at
        // the end.
        const int y = numbers.year % 100;
        if (y < 21)
            text += T(numberWords[static_cast<std::size_t>(y)]);
        else
            text += T(std::string(tensWords[static_cast<std::size_t>(y / 10)]) + " " +
                      std::string(numberWords[static_cast<std::size_t>(y % 10)]));
    }
    // Fragments that bring their own blanks, or translate to nothing, leave double blanks; each
    // turn removes one until none is left.
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
    return Trim(text);
}

std::string FormatDatePartInWords(Engine& engine, std::string_view givenDate, std::string_view part) {
    // The rearranging comes first, as everything below reads day, month and year by position.
    const std::string date = inDayFirstForm(engine, givenDate);
    if (Trim(date).empty() || InStr(date, "?.") > 0) return "NO DATE";

    const DateNumbers numbers = numbersOf(date);
    // These three parts return early and untranslated; only the whole-date styles go through the
    // translator.
    if (part == "Day") return withOrdinal(numbers.day);
    if (part == "Month") return monthName(numbers.month);
    if (part == "Year") return CStr(numbers.year);

    const std::string& edition = engine.session().CompanyCode;
    // Style "3" takes the ordinal in every edition and style "1" in none; for other styles the
    // edition decides.
    const bool ordinal = part == "3" || (!CodeIsOneOf(edition, ordinalFreeEditions) && part != "1");
    const std::string day = ordinal ? withOrdinal(numbers.day) : CStr(numbers.day);

    std::string text;
    if (part == "5" && CodeIsOneOf(edition, untranslatedStyle5Editions))
        text = day + " " + monthName(numbers.month);
    else
        text = TranslateDocumentPhrase(engine, day) + " " + TranslateDocumentPhrase(engine, monthName(numbers.month));

    const bool commaStyle = part != "3" && (CodeIsOneOf(edition, commaEditions) ||
                                            (!CodeIsOneOf(edition, commaFreeEditions) && part != "1"));
    if (commaStyle) {
        // In the comma editions, a document starting with the label "WP1", padded to eight
        // characters, goes without the comma.
        const bool letterStart = CodeIsOneOf(edition, commaEditions) && DocumentStartLabel(engine) == "WP1     ";
        if (!CodeIsOneOf(edition, noCommaEditions) && !letterStart) text += ",";
    } else if (CodeIsOneOf(edition, unbrokenDateEditions)) {
        // Every blank is replaced, also those inside a translated month: "5 March 2005" becomes
        // "5_March_2005".
        return Replace(text + " " + CStr(numbers.year), " ", "_");
    }
    return text + " " + CStr(numbers.year);
}

}  // namespace torvaline
