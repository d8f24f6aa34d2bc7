// FormatAnswerForDisplay works on the first "$" again and again: every replacement removes
// that "$", and a "$" inside a stored answer arrives as "§", so the loop ends.
#include "questionnaire/presentation/answers/answer_references.h"

#include <array>
#include <string_view>

#include "document/assembly/paragraphs/reference_substitution.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/messages.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_searches.h"

namespace torvaline {

namespace {

// The edition that writes a nought (or nothing after a pound sign) as " Nil".
constexpr CodeList nilAmountEditions = "f9";

// The texts are handled as single-byte characters, so this mark and the two below are each one
// char. Removing one therefore shifts later positions by exactly one.
constexpr char MoneyMark = '\xF7';   // "÷" before a reference: show the answer as money
constexpr char DollarSign = '\xA7';  // "§": a "$" inside a stored answer
constexpr char NoBreakSpace = '\xA0';
constexpr std::string_view UnansweredMarker = "?........?";
// Editions that keep the generic inheritance codes as written.
constexpr CodeList OwnInheritanceEditions = "a6 a3 a5 e6";

struct FixedDescription {
    std::string_view code;
    std::string_view words;
};
// Codes stand here without padding because the lookup trims its key first. A row with empty words
// still counts as a hit: it replaces the quoted blanks that would otherwise be shown.
constexpr std::array<FixedDescription, 10> FixedDescriptions{{
    {"ANSIN12", "you"},
    {"^ANSIN12", "you"},
    {"GNAMES2", ""},
    {"SURNAM2", ""},
    {"GNAMES3", ""},
    {"SURNAM3", ""},
    {"^GNAMES2", "your partner"},
    {"^GNAMES3", "your partner"},
    {"^SURNAM2", "your Partner"},
    {"^SURNAM3", "your Partner"},
}};

bool councilLanguageTerms(const Engine& engine) {
    const Session& session = engine.session();
    return (CodeIsOneOf(session.CompanyCode, CouncilLanguageEditions) || session.CompanyType == "council") &&
           session.CurrentLanguage >= 3;
}

// Gives a code the fixed width of a cell name, 8 characters or 9 with a prefix, so that the
// two-character count appended to it starts at a fixed place. "INCOME" becomes "INCOME" and two
// blanks; a longer code is cut.
std::string paddedCode(const std::string& code) {
    const bool prefixed = !code.empty() && (code[0] == '@' || code[0] == '^' || code[0] == '~');
    const int width = prefixed ? 9 : 8;
    return Left(code + Space(width), width);
}

// Drops two characters, the ">" and the status after it; a value without ">" is returned whole.
std::string withoutStatus(const std::string& value) { return value.starts_with(">") ? Mid(value, 3) : value; }

// "1250" becomes "1,250". The pattern has no compulsory digit, so a formatted result can be empty,
// and that is shown as "Nil".
std::string moneyText(const std::string& value) {
    std::string money = Format(Val(value), "##,###,###");
    for (char& c : money)
        if (c == NoBreakSpace) c = ',';
    return money.empty() ? "Nil" : money;
}

// Removes "<B>" and "</B>", giving every word between them the prefix "BLD".
std::string boldWords(std::string text) {
    // Each pass takes out one opening tag, so the loop ends. "a <B>two words</B> b" becomes "a
    // BLDtwo BLDwords b".
    for (int at = InStr(text, "<B>"); at > 0; at = InStr(text, "<B>")) {
        text.erase(static_cast<std::size_t>(at - 1), 3);
        const int close = InStr(text, "</B>", at);
        // Without a closing tag the bold run reaches the end of the text.
        const int end = close > 0 ? close : static_cast<int>(text.size()) + 1;
        const std::string words = Trim(Mid(text, at, end - at));
        const std::string bold = words.empty() ? std::string() : "BLD" + Replace(words, " ", " BLD");
        text = Left(text, at - 1) + bold + (close > 0 ? Mid(text, close + 4) : std::string());
    }
    return text;
}

}  // namespace

std::string InheritedAnswer(Engine& engine, const std::string& code, int count) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, OwnInheritanceEditions) || IsFirstGroupEdition(session) ||
        session.CurrentQuestion <= 1)
        return {};
    // The three codes are looked for with their trailing blank, so `code` must arrive padded as
    // paddedCode leaves it; a bare "INH" would not be found.
    const char* cell = nullptr;
    if (InStr(code, "INH ") > 0)
        cell = "^IN26A   ";
    else if (InStr(code, "INW ") > 0)
        cell = "^IN27A   ";
    else if (InStr(code, "ANSIN28 ") > 0)
        cell = "^IN28A   ";
    if (cell == nullptr) return {};
    // The look-up runs with the question number lowered by one, and the number is put back
    // straight after. The return for a code without an override cell comes before this step, so it
    // leaves the session unchanged.
    --session.CurrentQuestion;
    std::string value = withoutStatus(engine.store().Look(cell + EncodeNumber2(count)));
    ++session.CurrentQuestion;
    return value == UnansweredMarker ? std::string() : value;
}

bool TextBoundForBrowser(Engine& engine) {
    const int launch = engine.session().ServiceLaunchMode;
    return engine.session().BrowserMode == 1 || launch == 1 || launch == 3;
}

int PreviousEntryCount(Engine& engine, bool withFirst) {
    Session& session = engine.session();
    const int current = session.CurrentQuestion;
    if (current >= 10000) return 0;
    if (current <= 1 && !withFirst) return 0;
    if (current < 1) return 0;
    // The table is read through the session's question number, which is moved for one call and
    // then restored. At question 5 this reads entry 4; at question 1, reached only with
    // `withFirst`, it reads entry 1 itself.
    session.CurrentQuestion = std::max(1, current - 1);
    const int count = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    session.CurrentQuestion = current;
    return count;
}

std::string FormatAnswerForDisplay(Engine& engine, std::string& text) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const bool browser = TextBoundForBrowser(engine);
    // Terms are substituted here for the question's own words and once more after the loop, when
    // the quoted answers are part of the text.
    if (councilLanguageTerms(engine)) text = engine.listNames().SubstituteLanguageTerms(text);
    for (int dollar = InStr(text, "$"); dollar > 0; dollar = InStr(text, "$")) {
        const int blank = InStr(text, " ", dollar + 1);
        // `end` is the position just past the reference. The blank found there is not consumed, so
        // it still separates the answer from the next word.
        int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
        const std::string reference = Mid(text, dollar + 1, end - dollar - 1);
        // The search starts at the second character, so at least one character of code stands
        // before the bracket. "INCOME(3)" gives the code "INCOME" and count 3.
        const int bracket = InStr(reference, "(", 2);
        const std::string code = paddedCode(bracket > 0 ? Left(reference, bracket - 1) : reference);
        const int bracketCount = bracket > 0 ? static_cast<int>(Val(Mid(reference, bracket + 1))) : 0;
        const int entryCount = PreviousEntryCount(engine, false);
        // A bracket count below 1 or a missing one falls back to the count of the previous table
        // entry.
        int count = bracketCount >= 1 ? bracketCount : entryCount;
        // Rounds the count down to a multiple of the step: count 7 with step 3 gives 6. The test
        // on the step also prevents a division by zero.
        if (Trim(code) == "_D286" && session.InstanceStep > 0) count -= count % session.InstanceStep;

        std::string value = Replace(engine.store().Look(code + EncodeNumber2(count)), "$", std::string(1, DollarSign));
        if (!value.empty()) {
            value = withoutStatus(value);
            // A value that begins with "?" once its status is gone is an open answer, so words
            // take its place.
            if (value.starts_with("?")) value = DescribeStoreReference(engine, value, code);
            if (dollar > 1 && text[static_cast<std::size_t>(dollar - 2)] == MoneyMark) {
                text.erase(static_cast<std::size_t>(dollar - 2), 1);
                // Erasing the mark moves the "$" and the end of the reference one place left. Both
                // positions must follow, or the splice at the end of the loop would cut the wrong
                // characters.
                --dollar;
                --end;
                value = moneyText(value);
            }
        }
        // An inherited answer replaces whatever was stored. It is looked up with the previous
        // entry's count, even when the reference has a bracket count.
        if (const std::string inherited = InheritedAnswer(engine, code, entryCount); !inherited.empty())
            value = inherited;
        if (CodeIsOneOf(edition, nilAmountEditions)) {
            // The pound sign may stand directly before the "$" or with one character between them,
            // as in "£$" and "£ $".
            const bool afterPound = (dollar > 1 && text[static_cast<std::size_t>(dollar - 2)] == '\xA3') ||
                                    (dollar > 2 && text[static_cast<std::size_t>(dollar - 3)] == '\xA3');
            if (Trim(value) == "0" || (value.empty() && afterPound)) value = " Nil";
        }
        if (CodeIsOneOf(edition, InsertMarkerEditions) && !Trim(code).starts_with("QTYFN") &&
            !Trim(code).starts_with("ANYFN"))
            value = ExpandInsertMarkers(engine, value, "  ");
        // Needed a second time, since descriptions, inherited answers and expanded markers enter
        // after the first replacement. A "$" left in the value would be read as a new reference on
        // the next pass.
        value = Replace(value, "$", std::string(1, DollarSign));
        // Only the inserted value is escaped, so the question's own mark-up stays. This comes
        // before the bold step, which then does not take a "<B>" typed in an answer for mark-up.
        if (browser) value = EscapeHtml(value);
        text = Left(text, dollar - 1) + value + Mid(text, end);
    }
    text = Replace(text, "<PRODID>", engine.scripts().Settings.PresentationStyle);
    if (councilLanguageTerms(engine)) text = engine.listNames().SubstituteLanguageTerms(text);
    text = boldWords(text);
    return text;
}

// The sources are tried in order of weight. An entry in the NULCVT list returns at once; otherwise
// the fixed words replace the quoted blanks, "this person" replaces those, and "this property"
// overrides them all.
std::string DescribeStoreReference(Engine& engine, const std::string& /*openValue*/, const std::string& code) {
    std::string result = "\"    \"";
    LoadNulcvtList(engine);
    const std::string trimmed = Trim(code);
    const std::string& list = engine.presentation().NulcvtList;
    if (const int at = InStr(list, "<" + trimmed + " "); at > 0) {
        // Skips "<", the code and one blank. For "<INCOME your pay>" at position 1 the words start
        // at 9 and run up to the ">".
        const int start = at + 1 + static_cast<int>(trimmed.size()) + 1;
        const int close = InStr(list, ">", start);
        return Mid(list, start, (close > 0 ? close : static_cast<int>(list.size()) + 1) - start);
    }
    const std::string first8 = Trim(Left(code, 8));
    for (const FixedDescription& row : FixedDescriptions)
        if (first8 == row.code) result = std::string(row.words);
    AnswerStore& store = engine.store();
    // The name lists are loaded on first need; an empty ReferredNames counts as not loaded.
    if (store.ReferredNames.empty()) LoadNameLists(engine);
    auto listed = [&](const std::string& records) {
        // Records are 10 characters long, of which the first 8 hold the name, with dots as filler.
        // A code with "^" also matches the name without it.
        for (std::size_t at = 0; at + 8 <= records.size(); at += 10) {
            const std::string name = Trim(Replace(records.substr(at, 8), ".", ""));
            if (name == trimmed || (trimmed.starts_with("^") && name == Mid(trimmed, 2))) return true;
        }
        return false;
    };
    if (listed(store.ReferredNames)) result = "this person";
    if (listed(store.ExcludedAddressNames)) result = "this property";
    return result;
}

void LoadNulcvtList(Engine& engine) {
    QuestionPresentation& p = engine.presentation();
    if (p.NulcvtLoaded) return;
    const auto lines = engine.kbFile().ReadKbMemberLinesShared(engine.kbLists().ListsMemberName());
    if (!lines) return;
    // Lines come in pairs, a name line and then its content, so the step is two and the bound
    // makes sure the content line exists.
    for (std::size_t k = 0; k + 1 < lines->size(); k += 2) {
        if (!(*lines)[k].starts_with("NULCVT")) continue;
        // The added ">" closes the last entry. If no NULCVT line is found the flag stays unset,
        // and the next call searches again.
        p.NulcvtList = (*lines)[k + 1] + "><";
        p.NulcvtLoaded = true;
        return;
    }
}

std::string ResolveDollarName(Engine& engine, std::string& text) {
    const int dollar = InStr(text, "$");
    if (dollar == 0) return text;
    const int blank = InStr(text, " ", dollar + 1);
    const int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
    // The code goes to the store as written, without padding or count, and the first two
    // characters of the result are dropped whether or not they begin with ">".
    const std::string value = Mid(engine.store().Look(Mid(text, dollar + 1, end - dollar - 1)), 3);
    text = Left(text, dollar - 1) + value + Mid(text, end);
    return text;
}

}  // namespace torvaline
