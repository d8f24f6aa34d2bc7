// COMPARE's operands read (answers, dates, quoted texts, joined names) and tested, the
// outcome flags set; VERSION COMPARE by its number parts; CHECK VALID REFERENCE.
#include "script/interpreter/compare_conditions.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "script/commands/store/store_population.h"

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/identity_checks.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "questionnaire/flow/question_flow.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/files/interview_file.h"
#include "webservice/pages/controls/xml_value_lookup.h"

namespace torvaline {

namespace {

// Editions whose conditions never join names with "+".
constexpr CodeList noJoinedNamesEditions = "b1";
// Product codes with the same effect as the editions above: a match on either list is enough for
// isJoinedNames to refuse, and the "+" then stays part of one name.
constexpr CodeList noJoinedNamesProducts = "iw";
// Editions whose "sw" and "iw" products test WILLNO as a number.
constexpr CodeList numericWillNumberEditions = "b1";
constexpr CodeList numericWillNumberProducts = "sw iw";

// Editions whose right operand always runs to the end of the text (no range).
constexpr CodeList wholeRightOperandEditions = FirstGroupOwnEditions;
// Right operands that turn the test into a check of the left answer. They are compared whole and
// in upper case, after trimming, so a quoted "FUTURE" is ordinary text.
constexpr std::array<std::string_view, 4> dateCheckWords = {"CHKDATE", "BADDATE", "FUTURE", "AGEDATE"};

// The text between a leading double quote and the next one (or the end).
std::string quotedText(std::string_view operand) {
    // The search starts at position 2 to pass over the opening quote. For "AB" in quotes the
    // closing one is at 4, so two characters are taken from position 2; text after the closing
    // quote is dropped.
    const int close = InStr(operand, "\"", 2);
    return close == 0 ? Mid(operand, 2) : Mid(operand, 2, close - 2);
}

// The name inside a form such as "?(" name ")": the text after the opening, less a closing
// parenthesis.
std::string nameInParentheses(std::string_view operand, std::size_t openingLength) {
    std::string name = Mid(operand, static_cast<int>(openingLength) + 1);
    // One parenthesis at most is taken off, so a name that carries an instance keeps its own:
    // "?(NAME(2))" gives "NAME(2)".
    if (!name.empty() && name.back() == ')') name.pop_back();
    return name;
}

// VB InStr semantics: an empty text holds nothing, and an empty needle is in every other text.
bool occursIn(std::string_view text, std::string_view needle) { return InStr(text, needle) > 0; }

// A date "day/month/year" as a comparable key; nothing when the text is no such date.
std::optional<std::tuple<double, double, double>> dayMonthYear(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        // Both separators are accepted, even mixed in one date. The last part has no separator
        // after it and is added once the loop ends.
        if (c == '/' || c == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    if (parts.size() != 3) return std::nullopt;
    for (const std::string& p : parts)
        if (Trim(p).empty()) return std::nullopt;
    // Year first, then month, then day, because tuples compare from the left: 05/03/2020 becomes
    // (2020, 3, 5), which is before (2020, 4, 1) for 01/04/2020. The calendar is not checked, so
    // 31/02 still gives a key.
    return std::make_tuple(Val(parts[2]), Val(parts[1]), Val(parts[0]));
}

// A value beginning "?" (the unanswered marker) counts as empty in a text comparison.
std::string answeredText(const std::string& value) { return value.starts_with("?") ? std::string{} : value; }

// One COMPARE test. run splits the text into left, right and range, lets the special words and the
// date checks decide first, and otherwise reads both values and compares them as text or numbers.
// range_ is filled by run and not cleared again, so an object serves a single run.
class CompareTest {
public:
    CompareTest(Engine& engine, std::string_view lookupOption, std::string_view mode, std::string_view op,
                bool lowerCase)
        : engine_(engine),
          session_(engine.session()),
          option_(lookupOption),
          mode_(mode),
          op_(op),
          lowerCase_(lowerCase) {}

    bool run(const std::string& text);

private:
    bool locating() { return engine_.flow().LocatingQuestion != 0; }

    // A read of a name as written, with the current question at the first question.
    std::string lookAtFirstQuestion(const std::string& name) {
        // Callers may already have moved the current question to the last one, so the value found
        // here is put back and not the one from before the test. The right operand is read after
        // this and depends on it.
        const int test = session_.CurrentQuestion;
        session_.CurrentQuestion = session_.FirstQuestion;
        std::string value = LookStore(engine_, name, option_);
        session_.CurrentQuestion = test;
        return value;
    }

    // The cell of a name: "NAME(n)" for instance n, else the current instance.
    std::string cellOf(const std::string& name) {
        // "NAME(3)" has its parenthesis at 5: the name is the four characters before it, and Val
        // reads "3)" as 3. A text that begins with "(" has no name in front and is taken whole,
        // with the current instance.
        const int open = InStr(name, "(");
        if (open > 1) return StoreCellName(Left(name, open - 1), static_cast<std::int32_t>(Val(Mid(name, open + 1))));
        return StoreCellName(name, CurrentInstance(engine_));
    }

    bool isJoinedNames(const std::string& operand) const {
        // Quoted texts and names beginning "CPI+" hold a "+" of their own and must not be split.
        if (CodeIsOneOf(session_.CompanyCode, noJoinedNamesEditions) ||
            CodeIsOneOf(session_.ProductCode, noJoinedNamesProducts))
            return false;
        return InStr(operand, "+") > 0 && !operand.starts_with("CPI+") && !operand.starts_with("\"");
    }

    // "A+B": the two answers without their prefixes, joined by a blank.
    std::string joinedValue(const std::string& operand) {
        // Split at the first "+" only: for "A+B+C" the second name is "B+C". Callers test
        // isJoinedNames first, so a "+" is present. The blank is added even when an answer is
        // empty, which the final comparison trims away at the ends.
        const int plus = InStr(operand, "+");
        return WithoutStatusPrefix(LookStore(engine_, Left(operand, plus - 1), option_)) + " " +
               WithoutStatusPrefix(LookStore(engine_, Mid(operand, plus + 1), option_));
    }

    std::string leftValue(const std::string& left);
    bool specialLeftWord(const std::string& left, const std::string& right, bool& outcome);
    bool statusOrInString(const std::string& left, std::string right);
    bool dateOrPasswordCheck(const std::string& left, const std::string& check);
    bool numberComparison(const std::string& left, const std::string& right) const;

    Engine& engine_;
    Session& session_;
    std::string option_;
    std::string mode_;
    std::string op_;
    bool lowerCase_;
    std::string range_;
};

// The order of the steps matters: special words and date checks read the operands in their own way
// and must decide before leftValue reads the left one as a name, and the early returns for LEN,
// "?(" and "!(" come before lower case and the range are applied.
bool CompareTest::run(const std::string& text) {
    KeptCurrentQuestion kept(session_);
    // Right-hand names are read with the current question at the last one, unless a question is
    // being located, when it stays where it is. Ordinary left-hand names go back to the first
    // question in leftValue.
    if (!locating()) session_.CurrentQuestion = session_.QuestionCount;

    const int comma = InStr(text, ",");
    // Without a comma there is no right operand and the condition fails.
    if (comma == 0) return false;
    const std::string left = Trim(Left(text, comma - 1));
    std::string rest = Mid(text, comma + 1);
    // Quotes do not protect a comma. With NAME,"a,b" the right operand is cut to "a and the rest
    // becomes the range; in mode "C", or with a left operand beginning "!", it stays "a,b" and
    // range_ stays empty.
    const bool wholeRight =
        left.starts_with("!") || mode_ == "C" || CodeIsOneOf(session_.CompanyCode, wholeRightOperandEditions);
    const int second = wholeRight ? 0 : InStr(rest, ",");
    if (second > 0) {
        range_ = Trim(Mid(rest, second + 1));
        rest = Left(rest, second - 1);
    }
    std::string right = Trim(rest);

    double start = 0;
    double length = 0;
    // A range "2:3" sets start 2 and length 3. A range without a colon, such as "LEN(4)", leaves
    // start at 0, so no part is cut out below.
    if (const int colon = InStr(range_, ":"); colon > 0) {
        start = Val(Left(range_, colon - 1));
        length = Val(Mid(range_, colon + 1));
    }

    bool outcome = false;
    if (specialLeftWord(left, right, outcome)) return outcome;
    // Here left is the name whose answer is checked and right is the kind of check, not a value to
    // compare with.
    if (std::find(dateCheckWords.begin(), dateCheckWords.end(), right) != dateCheckWords.end() || right == "PASSWORD")
        return dateOrPasswordCheck(left, right);

    std::string leftText = leftValue(left);
    // For councils an amount of 0.00 counts as no answer, so a test for "<>" fails on it.
    if (session_.CompanyType == "council" && Trim(leftText) == "0.00") leftText.clear();

    std::string rightText;
    if (isJoinedNames(right)) {
        rightText = joinedValue(right);
    } else {
        // The stored value loses its first two characters before it is converted. The result takes
        // the place of the operand and goes on through the tests that follow.
        if (right.starts_with("DECRYPTED(")) {
            const std::string stored = Mid(LookStore(engine_, nameInParentheses(right, 10)), 3);
            right = EncodeStoredText(session_, stored, 1, 0);
        }
        // A minimum length, not a comparison of values: "LEN(5)" succeeds for "ABCDE" and for
        // longer texts. The length is that of the untrimmed left value.
        if (right.starts_with("LEN(")) return leftText.size() >= Val(nameInParentheses(right, 4));
        // "?(NAME)" succeeds when the left value contains the stored value of NAME, "!(NAME)" when
        // it does not. An empty left value contains nothing, so "!(" succeeds on it; an empty
        // stored value is found in every other text.
        if (right.starts_with("?(") || right.starts_with("!(")) {
            const std::string wanted = Mid(LookStore(engine_, nameInParentheses(right, 2)), 3);
            const int at = InStr(leftText, wanted);
            if (right.starts_with("!(")) return at == 0;
            if (at == 0) return false;
            // The count starts one character after the beginning of the match, not after its end.
            // For "ABCDE" with "CD" the match is at 3, "DE" remains, and 2 is below the limit of
            // "LEN(3)".
            if (range_.starts_with("LEN(")) return Mid(leftText, at + 1).size() < Val(nameInParentheses(range_, 4));
            return true;
        }
        // A quoted operand is a literal, "?NAME" is a stored answer, and anything else is taken as
        // it stands, so a bare name on the right is compared as text and not looked up.
        if (right.starts_with("\""))
            rightText = quotedText(right);
        else if (right.starts_with("?"))
            rightText = WithoutStatusPrefix(LookStore(engine_, cellOf(Mid(right, 2)), option_));
        else
            rightText = right;
    }

    if (lowerCase_) {
        leftText = LCase(leftText);
        rightText = LCase(rightText);
    }
    // The range cuts the left value alone: "2:3" turns "ABCDE" into "BCD", which is then compared
    // with the whole right value.
    if (start > 0) leftText = Mid(leftText, static_cast<int>(start), static_cast<int>(length));

    if (mode_ == "1") return numberComparison(leftText, rightText);

    leftText = answeredText(leftText);
    rightText = answeredText(rightText);
    // "<>" on the right asks whether the left value is answered. It must come after answeredText,
    // so that a value beginning "?" counts as unanswered.
    if (rightText == "<>") return !Trim(leftText).empty();
    return Trim(leftText) == Trim(rightText);
}

// The special left words; true when one of them decided the test.
bool CompareTest::specialLeftWord(const std::string& left, const std::string& right, bool& outcome) {
    // Here the right operand is searched for in the user's status keys as written; quotes around
    // it are not removed.
    if (left == "STATUSKEY") {
        outcome = occursIn(engine_.status().UserStatusKeys, right);
        return true;
    }
    // In mode "instring" this takes every left operand other than STATUSKEY, so the later special
    // words and the ordinary comparison are not reached.
    if (left == "STATUS" || mode_ == "instring") {
        outcome = statusOrInString(left, right);
        return true;
    }
    // The right operand is the name of the answer to check. A result of 0 from ValidateIdNumber
    // counts as success.
    if (left == "MODULUS") {
        outcome = ValidateIdNumber(WithoutStatusPrefix(lookAtFirstQuestion(right))) == 0;
        return true;
    }
    // With a right operand other than "1", JET and SAVEREQUIRED are not special and are read as
    // ordinary names.
    if (left == "JET" && right == "1") {
        const DatabaseSettings& database = engine_.database().settings;
        outcome = database.Environment == DatabaseEnvironment::Jet || database.JetOnly;
        return true;
    }
    if (left == "SAVEREQUIRED" && right == "1") {
        outcome = engine_.commands().UnsavedChanges;
        return true;
    }
    return false;
}

bool CompareTest::statusOrInString(const std::string& left, std::string right) {
    if (right.size() > 2 && right.front() == '"' && right.back() == '"')
        right = Mid(right, 2, static_cast<int>(right.size()) - 2);
    if (left == "STATUS") {
        const std::string status = engine_.session().StatusString;
        const int at = InStrNoCase(status, right);
        return at > 0 && !right.empty() && Mid(status, at, static_cast<int>(right.size())) == right;
    }
    // Names beginning "_" get the current instance; others are read as written, without the
    // "NAME(n)" form that cellOf understands. The option is "ANY" whatever the row's look-up
    // option says.
    const std::string name = left.starts_with("_") ? StoreCellName(left, CurrentInstance(engine_)) : left;
    return occursIn(WithoutStatusPrefix(LookStore(engine_, name, "ANY")), right);
}

bool CompareTest::dateOrPasswordCheck(const std::string& left, const std::string& check) {
    const std::string value = lookAtFirstQuestion(cellOf(left));
    if (check == "PASSWORD") {
        // Fails as soon as one character occurs a third time: "AABB" passes, "AAAB" does not.
        // Upper and lower case count as different characters, and the cast keeps the index within
        // 0 to 255 where char is signed.
        std::array<int, 256> counts{};
        for (const char c : value)
            if (++counts[static_cast<unsigned char>(c)] > 2) return false;
        return true;
    }
    Dates& dates = engine_.dates();
    // CHKDATE succeeds when both the BADDATE and the FUTURE check return something other than 0;
    // the other words run one check under their own name.
    if (check == "CHKDATE")
        return dates.CheckDateAnswer(value, "BADDATE") != 0 && dates.CheckDateAnswer(value, "FUTURE") != 0;
    return dates.CheckDateAnswer(value, check) != 0;
}

std::string CompareTest::leftValue(const std::string& left) {
    // Joined names are tested first; quoted texts cannot be caught by that, as isJoinedNames
    // leaves them out. A "!" value is returned as the XML look-up gives it, with no status prefix
    // to drop.
    if (isJoinedNames(left)) return joinedValue(left);
    if (left.starts_with("\"")) return quotedText(left);
    if (left.starts_with("!")) return LookupXmlNodeValue(engine_, Mid(left, 2));

    const std::string cell = cellOf(left);
    std::string value = locating() ? LookStore(engine_, cell, option_) : lookAtFirstQuestion(cell);
    // This branch writes to the store in the middle of a test. The value is compared before its
    // prefix is dropped, so an "A" stored with a prefix is left alone.
    if (CodeIsOneOf(session_.ProductCode, numericWillNumberProducts) &&
        CodeIsOneOf(session_.CompanyCode, numericWillNumberEditions) && left == "WILLNO" && value == "A") {
        // An old will number answered with the bare letter is taken as "not applicable".
        WriteStore(engine_, "WILLNO", ">B");
        return {};
    }
    return WithoutStatusPrefix(value);
}

bool CompareTest::numberComparison(const std::string& left, const std::string& right) const {
    // Without an operator the test is "left is at most right": 5 against 5 succeeds, 6 against 5
    // fails.
    if (op_.empty()) return !(Val(right) < Val(left));
    const bool later = op_ == ">";
    // A slash in the left value makes both sides dates; the right one may use dashes. If either
    // does not have three filled parts the test fails for ">" and for "<" alike.
    if (InStr(left, "/") > 0) {
        const auto leftDate = dayMonthYear(left);
        const auto rightDate = dayMonthYear(right);
        if (!leftDate || !rightDate) return false;
        return later ? *leftDate > *rightDate : *leftDate < *rightDate;
    }
    return later ? Val(left) > Val(right) : Val(left) < Val(right);
}

// The version text without its dots as a 16-bit number; nothing for text too large.
std::optional<std::int16_t> versionNumber(std::string_view text) { return CInt(Val(Replace(text, ".", ""))); }

// "1.10" gives 1 and 10. The part after the last dot is added too, so the result holds at least
// one number, and an empty part counts as 0.
std::vector<double> versionParts(std::string_view text) {
    std::vector<double> parts;
    int from = 1;
    for (;;) {
        const int dot = InStr(text, ".", from);
        parts.push_back(Val(dot == 0 ? Mid(text, from) : Mid(text, from, dot - from)));
        if (dot == 0) break;
        from = dot + 1;
    }
    return parts;
}

void setOutcome(ScriptContext& context, bool success) {
    if (success)
        context.Succeed();
    else
        context.Fail();
}

}  // namespace

bool EvaluateCompare(Engine& engine, const std::string& text, std::string_view lookupOption, std::string_view mode,
                     std::string_view op, bool lowerCase) {
    // A new object for each condition, so no range is carried over from the one before.
    return CompareTest(engine, lookupOption, mode, op, lowerCase).run(text);
}

std::string CompareVersions(std::string_view text) {
    // The first blank separates the versions. A text that begins with a blank has an empty first
    // version, which reads as 0 and ends in "ERROR".
    const int blank = InStr(text, " ");
    if (blank == 0) return "ERROR";
    const std::string first = Left(text, blank - 1);
    const std::string second = Trim(Mid(text, blank + 1));
    const auto firstNumber = versionNumber(first);
    const auto secondNumber = versionNumber(second);
    // The joined digits serve as a validity test and play no part in the order: "1.10" reads as
    // 110 and passes, "0.0" reads as 0 and is refused, and "4.10.00" reads as 41000, beyond 16
    // bits, and is refused too.
    if (!firstNumber || !secondNumber || *firstNumber == 0 || *secondNumber == 0) return "ERROR";
    // Part by part, so that 1.10 is later than 2.0 is not: joined digits would say 110 > 20.
    std::vector<double> a = versionParts(first);
    std::vector<double> b = versionParts(second);
    // The shorter version is filled with zeros, so "1.2" equals "1.2.0". The vectors then compare
    // from the left, and the first part that differs decides.
    const std::size_t count = std::max(a.size(), b.size());
    a.resize(count, 0);
    b.resize(count, 0);
    if (a < b) return "LESSTHAN";
    if (b < a) return "GREATERTHAN";
    return "EQUALS";
}

bool CheckValidReference(Engine& engine, const std::string& argument) {
    std::string name = argument;
    std::optional<std::int16_t> length;
    if (const int comma = InStr(argument, ","); comma > 0) {
        name = Left(argument, comma - 1);
        // A length beyond 16 bits gives no value, and the number is then checked without being
        // padded.
        length = CInt(Val(Mid(argument, comma + 1)));
    }
    if (!name.empty() && name.front() == '$') name.erase(0, 1);

    std::string value = Mid(LookStore(engine, name, "ANY"), 3);
    // With length 8 a stored "123" becomes "00000123" and is written back with the prefix ">*".
    // This happens before the range test, so an empty answer is stored as eight zeros although the
    // check then fails.
    if (length && *length > 0 && value.size() < static_cast<std::size_t>(*length)) {
        value = std::string(static_cast<std::size_t>(*length) - value.size(), '0') + value;
        WriteStore(engine, Trim(name), ">*" + value);
        PopulateData(engine, {});
    }
    const double number = Val(value);
    return number >= 1 && number <= 99999999;
}

void CmdCompare(ScriptContext& context, const std::string& argument) {
    // A row that names no values hands over empty texts, which means a plain text comparison that
    // respects case.
    const CommandValues& values = context.row.values;
    setOutcome(context, EvaluateCompare(context.engine, argument, values[0], values[1], values[2], values[3] == "-1"));
}

void CmdVersionCompare(ScriptContext& context, const std::string& argument) {
    // The outcome flags are not touched here; a script has to test the stored result.
    WriteStore(context.engine, "-vResult", CompareVersions(argument));
}

void CmdCheckValidReference(ScriptContext& context, const std::string& argument) {
    setOutcome(context, CheckValidReference(context.engine, argument));
}

}  // namespace torvaline
