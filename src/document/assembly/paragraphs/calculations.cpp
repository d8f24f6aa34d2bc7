// CALC bodies reduced operator by operator with dates and shares, the STORE values kept, and
// the calculation table loaded and read for "$MATH".
#include "document/assembly/paragraphs/calculations.h"

#include <algorithm>
#include <array>
#include <optional>

#include "database/database_access.h"
#include "document/assembly/assembly_editions.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/precedent_index.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_page_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose calculation keeps a body holding a number.
constexpr CodeList numericBodyEditions = "e5";
// Editions besides the first group whose calculations count by session.
constexpr CodeList sessionCountEditions = "a3";
// Editions whose date operands (AGE, MONTHS, DAYS) run ten characters, not eight.
constexpr CodeList longDateOperandEditions = "d8";
// Editions whose "contains" compares the texts, not the numbers.
constexpr CodeList textContainsEditions = "d8 b3";

constexpr int MajorStep = 400;
// Takes the place of the whole body after a division by zero, and is kept as it stands, with no
// turning into "Nil".
constexpr std::string_view ErrorText = "##Error##";
constexpr CodeList PoundEditions = "b3 g2 g9 f8 g4 a6 a3 a5 f2 h1";
// Products whose calculations wait for the precedent review outside the calculation steps.
constexpr CodeList reviewedCalculationProducts = "c2";

// The marker texts are all five characters long: the search for ")" and the start of the body
// count on that length.
struct Marker {
    std::string_view text;
    int format;
};
// The format is what formatResult switches on: 0 and 4 cut to a whole number, 2 and 3 give that
// many decimals, 1 writes the number plainly and -1 does the same but keeps a zero as "0".
constexpr std::array<Marker, 7> Markers = {
    {{"CALC(", 1}, {"CAL0(", 0}, {"CAL2(", 2}, {"CAL3(", 3}, {"CAL4(", 4}, {"CALI(", -1}, {"CALF(", 999}}};
// Must equal the "CALF(" entry of Markers. A body of this format bypasses the operators and goes
// to complementShare.
constexpr int ShareFormat = 999;

enum class Op {
    Add,
    Subtract,
    Multiply,
    Divide,
    Greater,
    Less,
    Equal,
    NotEqual,
    Min,
    Max,
    Contains,
    Age,
    Days,
    Months,
    Store
};
// The text includes the blank after the operator, so "-5" and "1/2" are operands, while "- 5" and
// "1 / 2" are calculations.
struct Operator {
    std::string_view text;
    Op op;
};
// No text here begins another, so two operators cannot match at one place and the order of the
// table does not matter. The "> " inside "<> " is passed over because it follows "<" and not a
// blank.
constexpr std::array<Operator, 15> Operators = {{{"+ ", Op::Add},
                                                 {"- ", Op::Subtract},
                                                 {"* ", Op::Multiply},
                                                 {"/ ", Op::Divide},
                                                 {"> ", Op::Greater},
                                                 {"< ", Op::Less},
                                                 {"= ", Op::Equal},
                                                 {"<> ", Op::NotEqual},
                                                 {"' ", Op::Min},
                                                 {"# ", Op::Max},
                                                 {"? ", Op::Contains},
                                                 {"AGE ", Op::Age},
                                                 {"DAYS ", Op::Days},
                                                 {"MOS ", Op::Months},
                                                 {"STORE ", Op::Store}}};

Calculations& state(Engine& engine) { return engine.document().calculations(); }

// After an erase the search goes on from the same place, so a run of three or more blanks also
// shrinks to one.
void collapseBlanks(std::string& text) {
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
}

std::size_t findOutside(const std::string& text, std::string_view needle, std::size_t from = 0) {
    return FindOutside(text, std::string(needle), from);
}

// Ends an operand. A blank typed inside an answer does not count, so an answer of several words
// stays one operand.
std::size_t nextBlankOutside(const std::string& text, std::size_t from) { return findOutside(text, " ", from); }

// A "DD/MM/YYYY" date: ten characters with two "/".
bool isLongDate(const std::string& text) { return text.size() == 10 && std::count(text.begin(), text.end(), '/') == 2; }

// The number of a result in the calculation's format; a zero result as " Nil" (or "0").
std::string formatResult(double value, int format) {
    // The blank before "Nil" stays in the body between steps; the STORE step allows for it, and
    // Val reads the word as 0.
    if (value == 0) return format == -1 ? "0" : " Nil";
    switch (format) {
        // A fraction below one has no whole part and gives an empty text, not "Nil".
        case 0: return Int(value) == 0 ? std::string() : CStr(Int(value));
        case 2: return Format(value, "#############.00");
        case 3: return Format(value, "############.000");
        case 4: return CStr(Int(value));
        default: return CStr(value);
    }
}

// Two-digit years belong to this century up to the clock's year, else to the last.
int fullYear(Engine& engine, int twoDigits) {
    // With the clock in 2024, 24 becomes 2024 and 25 becomes 1925.
    const int thisYear = engine.clock().now().year % 100;
    return twoDigits <= thisYear ? 2000 + twoDigits : 1900 + twoDigits;
}

// The marks have to go first, since Val would stop at the opening mark and give 0.
double numberOf(const std::string& text) { return Val(WithoutAnswerMarks(text)); }

// The arithmetic and the comparisons count a "DD/MM/YYYY" operand as its day number; the
// age, days and months operators read their operands as the dates themselves.
bool readsDatesAsDayNumbers(Op op) {
    switch (op) {
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Greater:
        case Op::Less:
        case Op::Equal:
        case Op::NotEqual: return true;
        default: return false;
    }
}

// What reduceBody reports besides the text: whether it stopped at a zero divisor, and the name a
// STORE asked for, empty for none.
struct Reduction {
    bool divisionByZero = false;
    std::string storeName;
};

// One calculation's body reduced operator by operator, left to right.
std::string reduceBody(Engine& engine, std::string body, int format, Reduction& reduction) {
    const std::string& edition = engine.session().CompanyCode;
    // Each step consumes one operator, so the loop ends; the guard keeps it so on any input.
    for (std::size_t guard = body.size() + 2; guard > 0; --guard) {
        // The leftmost operator is taken whatever its kind, so there is no precedence: "2 + 3 * 4"
        // becomes "5 * 4" and then 20.
        std::size_t at = std::string::npos;
        const Operator* chosen = nullptr;
        for (const Operator& candidate : Operators) {
            // An operator opens the body or follows a blank.
            std::size_t found = findOutside(body, candidate.text);
            while (found != std::string::npos && found > 0 && body[found - 1] != ' ')
                found = findOutside(body, candidate.text, found + 1);
            if (found < at) {
                at = found;
                chosen = &candidate;
            }
        }
        if (chosen == nullptr) break;

        // The blank before the operator is dropped with it. An operator that opens the body gets 0
        // as its left operand, so "- 5" gives -5.
        std::string leftText = at >= 2 ? body.substr(0, at - 1) : "0";
        leftText = WithoutAnswerMarks(leftText);
        if (leftText.starts_with('"')) leftText = Replace(leftText, "\"", "");

        // STORE takes the rest of the body as its name, so it has to be the last operator; what
        // stands before it is the result.
        if (chosen->op == Op::Store) {
            reduction.storeName = RTrim(body.substr(at + chosen->text.size()));
            // A "_" in the name is replaced by the two-digit item number and the name padded to
            // eight characters. With instance question 845 and a step of 20, 845 % 400 is 45, 45 /
            // 20 is 2, and "TOT_" is stored as "TOT03   ". GetCalcStoreValue adds such entries up
            // when asked for "TOT_".
            if (const int under = InStr(reduction.storeName, "_"); under > 0) {
                const int minor = std::max(1, engine.session().InstanceStep);
                const int item = (state(engine).InstanceQuestionNumber % MajorStep) / minor + 1;
                reduction.storeName = Left(Left(reduction.storeName, under - 1) + Format(item, "00") + Space(8), 8);
            }
            // The search starts at the second character so that the leading blank of " Nil" does
            // not cut the result to nothing.
            const std::size_t blank = body.find(' ', 1);
            body = blank == std::string::npos ? body : body.substr(0, blank);
            continue;
        }

        std::size_t rightStart = at + chosen->text.size();
        std::string rightText;
        std::size_t restStart = rightStart;
        // These operands are measured by width: the end is the first blank at or after eight (or
        // ten) characters, so a blank within that width does not end the operand.
        if (chosen->op == Op::Age || chosen->op == Op::Months || chosen->op == Op::Days) {
            const std::size_t length = CodeIsOneOf(edition, longDateOperandEditions) ? 10 : 8;
            if (chosen->op == Op::Days) --rightStart;  // "DAYS" and a blank, then the count
            const std::size_t end = nextBlankOutside(body, std::min(body.size(), rightStart + length));
            restStart = end == std::string::npos ? body.size() : end + 1;
            rightText = WithoutAnswerMarks(Trim(body.substr(
                std::min(body.size(), rightStart), end == std::string::npos ? std::string::npos : end - rightStart)));
        } else if (body.compare(rightStart, 2, "+ ") == 0 || body.compare(rightStart, 2, "- ") == 0) {
            restStart = rightStart;
        } else if (rightStart < body.size() && body[rightStart] == '"') {
            const std::size_t blank = body.find(' ', rightStart);
            const std::size_t quote = blank == std::string::npos ? std::string::npos : body.find('"', blank);
            const std::size_t end = quote == std::string::npos ? body.size() : quote + 1;
            rightText = Replace(body.substr(rightStart, end - rightStart), "\"", "");
            restStart = end < body.size() && body[end] == ' ' ? end + 1 : end;
        } else {
            // A plain operand runs to the next blank outside an answer, or to the end of the body.
            const std::size_t end = nextBlankOutside(body, rightStart);
            rightText = body.substr(std::min(body.size(), rightStart),
                                    end == std::string::npos ? std::string::npos : end - rightStart);
            restStart = end == std::string::npos ? body.size() : end + 1;
        }
        rightText = WithoutAnswerMarks(rightText);
        const std::string rest = restStart < body.size() ? body.substr(restStart) : std::string();

        double left = Val(leftText);
        double right = Val(rightText);
        // The texts are replaced along with the numbers because "=" and "<>" compare the texts. A
        // date without a day number counts as 0.
        if (readsDatesAsDayNumbers(chosen->op)) {
            if (isLongDate(leftText)) {
                left = engine.dates().DaysBetween(leftText, "01/01/1800").value_or(0);
                leftText = CStr(left);
            }
            if (isLongDate(rightText)) {
                right = engine.dates().DaysBetween(rightText, "01/01/1800").value_or(0);
                rightText = CStr(right);
            }
        }

        // Filled by the age, days and months operators, which return finished text; the others
        // leave it empty and have their number formatted below.
        std::string written;
        double result = 0;
        switch (chosen->op) {
            case Op::Add: result = left + right; break;
            case Op::Subtract: result = left - right; break;
            case Op::Multiply: result = left * right; break;
            case Op::Divide:
                // The reduction ends here: operators further right, a STORE included, are not
                // reached, so this body names nothing to store.
                if (right == 0) {
                    reduction.divisionByZero = true;
                    return std::string(ErrorText);
                }
                result = left / right;
                break;
            case Op::Greater: result = left > right ? 1 : 0; break;
            case Op::Less: result = left < right ? 1 : 0; break;
            // Compared as trimmed texts, not as numbers: "5 = 5.0" is not equal.
            case Op::Equal: result = Trim(leftText) == Trim(rightText) ? 1 : 0; break;
            case Op::NotEqual: result = Trim(leftText) != Trim(rightText) ? 1 : 0; break;
            case Op::Min: result = std::min(left, right); break;
            case Op::Max: result = std::max(left, right); break;
            // The listed editions give 1 or 0. The others give the position InStr finds, so a
            // result other than 0 means found.
            case Op::Contains:
                if (CodeIsOneOf(edition, textContainsEditions))
                    result = InStr(leftText, rightText) > 0 ? 1 : 0;
                else
                    result = InStr(Str(left), Str(right));
                break;
            case Op::Age: written = AgeBetween(engine, leftText, rightText); break;
            case Op::Days: written = DaysOlderThan(engine, leftText, rightText); break;
            case Op::Months: written = MonthsToGo(engine, leftText, rightText); break;
            // Dealt with before the operands are read; the case is here to complete the switch.
            case Op::Store: break;
        }
        // The format applies to every step and not just to the last: "CAL0( 7 / 2 * 2 )" makes 3.5
        // into 3 and ends at 6.
        if (written.empty()) written = formatResult(result, format);
        // The result becomes the left operand of the next operator, with the blank that the
        // operator search needs before it.
        body = written + " " + rest;
    }
    return body;
}

// The complementary share of a "CALF(" body: 100 less the share it gives.
std::string complementShare(const std::string& body) {
    // A share with a decimal point comes back as a plain number, "12.5" as "87.5"; the other forms
    // go through FormatSharePercent and carry "%".
    const std::string text = WithoutAnswerMarks(Trim(body));
    if (InStr(text, ".") > 0) return CStr(100 - Val(text));
    // In "33 1/3" the blank parts the whole 33 from the numerator 1, and 3 follows the slash: 100
    // less 33.333 is written "66 2/3%". A denominator of 0 leaves the whole part alone.
    if (const int slash = InStr(text, "/"); slash > 0) {
        const int blank = InStr(Left(text, slash - 1), " ");
        const double whole = blank > 0 ? Val(Left(text, blank - 1)) : 0;
        const double numerator = blank > 0 ? Val(Mid(text, blank + 1)) : Val(text);
        const double denominator = Val(Mid(text, slash + 1));
        const double share = denominator > 0 ? whole + numerator / denominator : whole;
        return FormatSharePercent(100 - share);
    }
    return FormatSharePercent(100 - Val(text));
}

struct FoundCalculation {
    std::size_t start = std::string::npos;  // the marker
    std::size_t close = std::string::npos;  // its ")", or the text's end
    int format = 1;
};

// Finds the innermost calculation: from the leftmost marker it moves on to the next marker as long
// as that one starts before the current ")". The caller replaces what is found and asks again, so
// "CALC( 2 + CALC( 3 * 4 ) )" becomes "CALC( 2 + 12 )" and then 14.
FoundCalculation findCalculation(const std::string& text) {
    const auto leftmostFrom = [&](std::size_t from) {
        FoundCalculation found;
        for (const Marker& marker : Markers) {
            const std::size_t at = findOutside(text, marker.text, from);
            // A marker that does not occur gives npos, which is not less than any start, so it
            // cannot be picked.
            if (at < found.start) found = {at, std::string::npos, marker.format};
        }
        return found;
    };
    FoundCalculation found = leftmostFrom(0);
    while (found.start != std::string::npos) {
        const std::size_t close = findOutside(text, ")", found.start + 5);
        found.close = close == std::string::npos ? text.size() : close;
        const FoundCalculation inner = leftmostFrom(found.start + 1);
        if (inner.start == std::string::npos || inner.start >= found.close) break;
        found = inner;
    }
    return found;
}

// A "{" without its "}" takes the rest of the body with it. The search resumes at the same place,
// where the following text has moved up.
std::string removeBraceGroups(std::string body) {
    for (std::size_t open = body.find('{'); open != std::string::npos; open = body.find('{', open)) {
        const std::size_t close = body.find('}', open);
        body.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    return body;
}

}  // namespace

// Replaces the calculations in the text one at a time, innermost first, and leaves the text around
// them. A STORE receives the whole finished text, not just the value of the calculation that named
// it; with several, the last one reduced gives the name.
std::string EvaluateCalculation(Engine& engine, const std::string& givenText, int stripBraces) {
    const Session& session = engine.session();
    std::string text = givenText;
    collapseBlanks(text);
    // A quoted blank is how referenceValue writes a missing answer. It counts as 0, and the blanks
    // are collapsed first so that a longer quoted run matches too.
    text = Replace(text, "\" \"", "0");
    if (CodeIsOneOf(session.CompanyCode, PoundEditions) || IsFirstGroupEdition(session))
        text = Replace(text, "\xA3", "$");

    std::string storeName;
    for (std::size_t guard = text.size() + 1; guard > 0; --guard) {
        const FoundCalculation found = findCalculation(text);
        if (found.start == std::string::npos) break;
        // Skips the five-character marker and one blank. The body has to begin after that blank,
        // as a character in its place would be lost; the minimum makes "CALC()" an empty body.
        const std::size_t bodyStart = std::min(found.close, found.start + 6);
        std::string body = text.substr(bodyStart, found.close - bodyStart);
        if (stripBraces == 1) body = removeBraceGroups(body);
        // An inner calculation may have left "Nil" here. It must be "0" again before "=" compares
        // it as text.
        body = Replace(body, "Nil", "0");
        collapseBlanks(body);
        // A share ends the whole evaluation: the text around the marker is dropped and nothing is
        // stored.
        if (found.format == ShareFormat) return Trim(complementShare(body));

        Reduction reduction;
        body = reduceBody(engine, body, found.format, reduction);
        if (!reduction.storeName.empty()) storeName = reduction.storeName;
        if (!reduction.divisionByZero) {
            // A quote or "?." still in the body means a missing or non-numeric operand, and the
            // result counts as 0. The listed edition keeps the body if it begins with a number
            // above 0.
            if (!(CodeIsOneOf(session.CompanyCode, numericBodyEditions) && numberOf(body) > 0) &&
                (InStr(body, "\"") > 0 || InStr(body, "?.") > 0))
                body = "0";
            body = Trim(body);
            // Catches zeros that formatResult did not write, such as "CALC( 0 )", which has no
            // operator, or the "0" of DaysOlderThan.
            if (body == "0" && found.format != -1) body = "Nil";
        }
        // Steps over the ")"; the minimum covers a calculation that ran to the end of the text
        // without one.
        const std::size_t end = std::min(text.size(), found.close + 1);
        text = text.substr(0, found.start) + body + text.substr(end);
    }
    if (!storeName.empty()) {
        if (const int at = InStr(storeName, "???"); at > 0)
            storeName = Left(storeName, at - 1) + Format(state(engine).InstanceQuestionNumber % MajorStep, "000") +
                        Mid(storeName, at + 3);
        if (!engine.presentation().StripBuildActive) SetCalcStoreValue(engine, storeName, Trim(text));
    }
    return Trim(text);
}

// Both dates are read day first. The year difference counts in full once the birthday is reached:
// from 10/06/1980 it is 39 on 09/06/2020 and 40 the day after.
std::string AgeBetween(Engine& engine, const std::string& from, const std::string& to) {
    // Day plus 31 times month puts the days of a year in order, since no day is above 31.
    const auto key = [](const std::string& date) { return Val(Mid(date, 1, 2)) + 31 * Val(Mid(date, 4, 2)); };
    double fromYear = 0;
    double toYear = 0;
    // The left date alone decides how both years are read, so the two dates must have the same
    // form.
    if (from.size() == 10) {
        fromYear = Val(Mid(from, 7, 4));
        toYear = Val(Mid(to, 7, 4));
    } else {
        fromYear = fullYear(engine, static_cast<int>(Val(Mid(from, 7, 2))));
        toYear = fullYear(engine, static_cast<int>(Val(Mid(to, 7, 2))));
    }
    const double age = toYear - fromYear - 1 + (key(from) <= key(to) ? 1 : 0);
    return CStr(age);
}

std::string DaysOlderThan(Engine& engine, const std::string& date, const std::string& count) {
    const double then = engine.dates().DaysBetween(date, "01/01/1800").value_or(0);
    const DateTime now = engine.clock().now();
    std::string today;
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::DayMonthYear:
            today = Format(now.day, "00") + "/" + Format(now.month, "00") + "/" + Format(now.year, "0000");
            break;
        case DateOrder::MonthDayYear:
            today = Format(now.month, "00") + "/" + Format(now.day, "00") + "/" + Format(now.year, "0000");
            break;
        case DateOrder::YearMonthDay:
            today = Format(now.year, "0000") + "/" + Format(now.month, "00") + "/" + Format(now.day, "00");
            break;
    }
    // "01/01/1800" reads the same with day or month first; the year-first order needs its own
    // spelling.
    const std::string base = engine.dates().ShortDateOrder == DateOrder::YearMonthDay ? "1800/01/01" : "01/01/1800";
    const double todayNumber = engine.dates().DaysBetween(today, base).value_or(0);
    // Strictly more days are needed: a date exactly `count` days old gives "0".
    return todayNumber - then > Val(count) ? "1" : "0";
}

// Twelve less the months begun between the dates: from 15/01/2020 to 16/03/2020 is two months and
// a begun third, so 9; to 15/03/2020 it is 10. Past twelve months the result goes below zero.
std::string MonthsToGo(Engine& engine, const std::string& from, const std::string& to) {
    const int fromDay = static_cast<int>(Val(Mid(from, 1, 2)));
    const int fromMonth = static_cast<int>(Val(Mid(from, 4, 2)));
    // An empty or unreadable left date has neither day nor month.
    if (fromDay == 0 && fromMonth == 0) return "0";
    // As for an age: a ten-character left date gives both dates four-digit years.
    const auto yearOf = [&](const std::string& date) {
        if (from.size() == 10) return static_cast<int>(Val(Mid(date, 7, 4)));
        return fullYear(engine, static_cast<int>(Val(Mid(date, 7, 2))));
    };
    const int fromYear = yearOf(from);
    const int toDay = static_cast<int>(Val(Mid(to, 1, 2)));
    const int toMonth = static_cast<int>(Val(Mid(to, 4, 2)));
    const int toYear = yearOf(to);
    int months = toMonth - fromMonth;
    if (fromYear < toYear) months += 12 * (toYear - fromYear);
    if (fromDay < toDay) ++months;
    return CStr(12 - months);
}

// Writes a share as a whole number and a fraction with denominators up to 100, by trying them all
// against the decimal part.
std::string FormatSharePercent(double share) {
    const double whole = Int(share);
    const double part = share - whole;
    // Seven characters are compared, so the rounding noise of a subtraction does not hide a
    // fraction such as 2/3.
    const std::string partText = Left(Str(part), 7);
    int numerator = 0;
    int denominator = 0;
    // Both loops run downwards and a later match overwrites an earlier one, which leaves the
    // smallest terms: 0.5 ends as 1/2 and not 50/100.
    for (int d = 100; d >= 1; --d)
        for (int n = 100; n >= 1; --n)
            if (Left(Str(static_cast<double>(n) / d), 7) == partText) numerator = n, denominator = d;
    // No fraction was found: a whole share prints as "75%", another as its decimal number.
    if (denominator == 0) return (part == 0 ? CStr(whole) : CStr(share)) + "%";
    if (whole < 0) return {};
    const std::string fraction = std::to_string(numerator) + "/" + std::to_string(denominator) + "%";
    return whole > 0 ? CStr(whole) + " " + fraction : fraction;
}

// A name with "_" gives the sum of the entries that begin with the part before it, and the
// caller's `name` is shortened to that part. With "TOT01   " at 100 and "TOT02   " at 50, "TOT_"
// gives "150". Another name must match the stored one exactly, padding included; an unknown name
// gives an empty text.
std::string GetCalcStoreValue(Engine& engine, std::string& name) {
    const auto& slots = state(engine).CalculationStore;
    if (const int under = InStr(name, "_"); under > 0) {
        name = Left(name, under - 1);
        double sum = 0;
        // The scan may stop at the first empty slot because SetCalcStoreValue fills them in order
        // and ClearCalcStore empties them all together.
        for (int k = 1; k <= Calculations::StoreSize && !slots[static_cast<std::size_t>(k)].first.empty(); ++k)
            if (slots[static_cast<std::size_t>(k)].first.starts_with(name))
                sum += Val(slots[static_cast<std::size_t>(k)].second);
        return Trim(CStr(sum));
    }
    for (int k = 1; k <= Calculations::StoreSize && !slots[static_cast<std::size_t>(k)].first.empty(); ++k)
        if (slots[static_cast<std::size_t>(k)].first == name) return slots[static_cast<std::size_t>(k)].second;
    return {};
}

void SetCalcStoreValue(Engine& engine, const std::string& name, const std::string& value) {
    auto& slots = state(engine).CalculationStore;
    for (int k = 1; k <= Calculations::StoreSize; ++k) {
        auto& slot = slots[static_cast<std::size_t>(k)];
        // The same name is overwritten and a new one takes the first free slot, so a name occurs
        // once. With no slot left the value is dropped after the message.
        if (slot.first.empty() || slot.first == name) {
            slot = {name, value};
            return;
        }
    }
    engine.messages().ShowMessage("Store Limit Error", "Out of Calculation Space\r\nAnswer Not Stored", 48);
}

void ClearCalcStore(Engine& engine) { state(engine).CalculationStore.fill({}); }

// Returns 1 whether or not the member could be read; if not, both tables keep what they held.
// Entries the member does not mention keep their text as well.
int LoadCalculationTable(Engine& engine) {
    Calculations& calc = state(engine);
    ++calc.TableLoads;
    Session& session = engine.session();
    const std::string product = session.ProductCode;
    const std::string& other = engine.scripts().ScriptProductOverride;
    // The product is switched just while the file name is made, and put back before anything else
    // can read it.
    if (!other.empty()) session.ProductCode = other;
    std::string member = engine.kbFile().MakeKbFileName("calc", "q");
    session.ProductCode = product;
    const auto lines = engine.kbFile().ReadKbMemberLines(member);
    if (!lines) return 1;
    for (const std::string& line : *lines) {
        if (line.empty()) continue;
        const int blank = InStr(line, " ");
        const int number = static_cast<int>(Val(blank > 0 ? Left(line, blank - 1) : line));
        // The text starts after the blank and two further characters; a line without a blank
        // empties its entry.
        const std::string text = blank > 0 ? Mid(line, blank + 3) : std::string();
        if (number <= Calculations::FirstTableSize)
            calc.FirstTable[static_cast<std::size_t>(std::max(0, number))] = text;
        else if (number - Calculations::FirstTableSize <= Calculations::SecondTableSize) {
            // The second table gets its size at the first entry that needs it, which is why
            // CalculationTableText checks its actual size.
            if (calc.SecondTable.empty()) calc.SecondTable.resize(Calculations::SecondTableSize + 1);
            calc.SecondTable[static_cast<std::size_t>(number - Calculations::FirstTableSize)] = text;
        }
    }
    return 1;
}

// A number outside both tables, or in a second table not yet sized, gives an empty text.
std::string CalculationTableText(Engine& engine, int number) {
    const Calculations& calc = state(engine);
    if (number >= 0 && number <= Calculations::FirstTableSize) return calc.FirstTable[static_cast<std::size_t>(number)];
    const int second = number - Calculations::FirstTableSize;
    if (second >= 1 && static_cast<std::size_t>(second) < calc.SecondTable.size())
        return calc.SecondTable[static_cast<std::size_t>(second)];
    return {};
}

namespace {

// The instance a "$" reference of a table entry reads when it names none of its own.
int defaultInstance(Engine& engine) {
    // Outside the precedent review the location comes from the question before the current one, so
    // the current question is stepped back for the read and then restored. Without an earlier
    // question the instance is 0.
    if (engine.document().paragraphs().PrecedentReviewActive != 0) return InstanceBase(engine);
    Session& session = engine.session();
    if (session.CurrentQuestion < 2 || session.CurrentQuestion > 9999) return 0;
    const int kept = session.CurrentQuestion;
    --session.CurrentQuestion;
    const int location = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    session.CurrentQuestion = kept;
    return location;
}

// The value of one "$" reference of a table entry, ready to stand in the calculation.
std::string referenceValue(Engine& engine, const std::string& reference) {
    const Session& session = engine.session();
    // Names run to eight characters, or nine with one of these leading signs; anything longer is
    // cut, a ":" or "(" part included.
    std::string name = Left(reference + Space(9), 9);
    if (!(name.starts_with('+') || name.starts_with('@') || name.starts_with('^') || name.starts_with('~')))
        name = Left(name, 8);
    int start = 0;
    int length = 0;
    // "ABC:2:3" asks for three characters from the second, so "HELLO" gives "ELL". Without the
    // second ":" the length is 0 and no cut is made.
    if (const int colon = InStr(name, ":"); colon > 0) {
        const int second = InStr(name, ":", colon + 1);
        start = static_cast<int>(Val(Mid(name, colon + 1)));
        length = second > 0 ? static_cast<int>(Val(Mid(name, second + 1))) : 0;
        name = Left(name, colon - 1);
    }
    int instance = defaultInstance(engine);
    int explicitInstance = 0;
    // "ABC(3)" names instance 3. The search starts at the second character, so a name is not left
    // empty.
    if (const int open = InStr(name, "(", 2); open > 0) {
        explicitInstance = static_cast<int>(Val(Mid(name, open + 1)));
        name = Left(name, open - 1);
    }
    const int counter = engine.database().NextNumber;
    const bool sessionCount = state(engine).MathUsesSessionCount &&
                              (CodeIsOneOf(session.CompanyCode, sessionCountEditions) || IsFirstGroupEdition(session));
    // In these cases the record counter and script offset replace an instance given in
    // parentheses.
    if (CodeIsOneOf(session.CompanyCode, RecordNumberBaseEditions) || sessionCount)
        explicitInstance = counter + engine.scripts().ScriptOffset;
    // Comes last, so a leading "." overrides both: it takes the counter without the offset.
    if (name.starts_with('.')) {
        explicitInstance = counter;
        name = Mid(name, 2);
    }
    // The instance is rounded down to a multiple of the step: 845 with a step of 20 reads 840.
    if (RTrim(name) == "_D286") {
        const int minor = std::max(1, session.InstanceStep);
        instance = instance / minor * minor;
    }
    // An explicit instance goes before the default one, and a name that has neither an instance
    // nor a leading "_" is looked up bare.
    std::string cell = RTrim(name);
    if (explicitInstance >= 1)
        cell = Left(cell + Space(8), 8) + EncodeNumber2(explicitInstance);
    else if (cell.starts_with('_'))
        cell = Left(cell + Space(8), 8) + EncodeNumber2(instance);
    std::string value = engine.store().Look(cell);
    // After a ">" the two-character prefix is kept and the cut counts from behind it; the prefix
    // itself goes further down.
    if (start > 0 && length > 0)
        value = value.starts_with('>') ? Left(value, 2) + Mid(value, start + 2, length) : Mid(value, start, length);
    // Quoted so that it cannot be taken for a minus sign; if it is left as the result, the quotes
    // turn the body into 0.
    if (value == "-") return "\"-\"";
    if (value.starts_with('>')) value = Mid(value, 3);
    if (value.empty() || InStr(value, "?.") > 0) return "\" \"";
    if (CodeIsOneOf(session.CompanyCode, LettersAsNumbersEditions) &&
        CodeIsOneOf(session.ProductCode, LettersAsNumbersProducts)) {
        // A to E become 1 to 5, so "C" counts as 3.
        if (value.size() == 1 && value[0] >= 'A' && value[0] <= 'E')
            value = std::string(1, static_cast<char>('1' + value[0] - 'A'));
        else if (value == "Z")
            value = "0";
    }
    // The answer stands between the answer marks: nothing in it is read as calculation
    // language, and its operand is read without them.
    return AnswerStart + Replace(value, ",", "") + AnswerEnd;
}

}  // namespace

// Expands a table entry in a fixed order: nested entries, then answers, then empty terms, and last
// the evaluation. Answers come after the nesting so that a typed "$MATH" is not expanded.
std::string EvaluateMathExpression(Engine& engine, const std::string& numberText) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.ProductCode, reviewedCalculationProducts) &&
        engine.document().paragraphs().PrecedentReviewActive == 0 &&
        (engine.page().CalculationState == 0 || engine.page().CalculationState == 2) &&
        AccessQuestionTable(engine, 15, "") == "1")
        return {};
    std::string work = CalculationTableText(engine, static_cast<int>(Val(numberText)));
    // Nested entries first, before any answer is read; an entry naming itself ends the
    // expansion rather than growing without end.
    for (int rounds = 0; rounds < 100; ++rounds) {
        // The reference is eight characters, "$MATH" and a three-digit number.
        const int at = InStr(work, "$MATH");
        if (at == 0) break;
        work = Left(work, at - 1) + CalculationTableText(engine, static_cast<int>(Val(Mid(work, at + 5, 3)))) +
               Mid(work, at + 8);
    }
    for (std::size_t at = work.find('$'); at != std::string::npos; at = work.find('$', at)) {
        // A "$" typed in an answer is plain text and is stepped over.
        if (InsideAnswer(work, at)) {
            ++at;
            continue;
        }
        std::size_t end = work.find(' ', at + 1);
        if (end == std::string::npos) end = work.size();
        const std::string value = referenceValue(engine, work.substr(at + 1, end - at - 1));
        work = work.substr(0, at) + value + work.substr(end);
        // Continues behind the inserted value, so it is not searched again.
        at += value.size();
    }
    // Drops added and subtracted empty terms until a pass changes nothing, as one removal can
    // bring another such term together. The blank at the end of the pattern keeps "+ 0.5" whole.
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* empty : {"+ 0 ", "- 0 ", "+ \" \" ", "- \" \" "}) {
            const std::string before = work;
            work = Replace(work, empty, "");
            changed = changed || work != before;
        }
    }
    // A body that is a single answer has no operator to strip its marks, so they are taken off
    // here.
    return WithoutAnswerMarks(EvaluateCalculation(engine, work, 0));
}

}  // namespace torvaline
