// The prefix rules of AccessStore: the shaping mark taken off, the name reduced to its code
// and instance, and the value read shaped (surname, initials, words, case, separators).
#include "store/cells/value_shaping.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/dates_in_words.h"
#include "document/layout/commentary.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/text/dates.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_tidy.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/control/info_store.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/cells/store_value_format.h"
#include "store/store_editions.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// The edition whose dates in words never take the weekday.
constexpr CodeList weekdayFreeDateEditions = "a3";
// The edition whose TMPSTEMA values are not tidied.
constexpr CodeList untidiedEmailEditions = "d8";

// Editions whose e-mail answers hold underscores for blanks.
constexpr CodeList underscoredEmailEditions = "d8";

// The prefix marks, as Windows-1252 bytes.
constexpr char markCutAtDash = '\xF0';     // ð
// The marks are single bytes because the tests look at name[0] alone; a mark written as two UTF-8
// bytes would not be recognised.
constexpr char markStateNames = '\xB3';    // ³
constexpr char markProperCase = '\xF5';    // õ
constexpr char markNumber = '\xF7';        // ÷
constexpr char markLetterNumber = '\xA2';  // ¢
constexpr char markWeekdayDate = '\xD0';   // Ð
constexpr char markFirstClient = '\xB9';   // ¹
constexpr char markLastAsked = '\xC6';     // Æ
constexpr char markInfoStore = '\xDE';     // Þ
constexpr char markUpperCase = '\xA3';     // £
constexpr char markUpperCase2 = '\x9C';    // character 156
constexpr char markDateInWords = '\xE7';   // ç
constexpr char markRecordField = '\xE0';   // à
constexpr char markAnyRoute = '\xE5';      // å
constexpr char markLastName = '~';
constexpr char markFirstNames = '\xE6';   // æ
constexpr char markMiddleNames = '\xB2';  // ²
constexpr char markInitials = '\xAC';     // ¬

constexpr CodeList firstWordEditions = "b2 a7 a5 a3";
// Listed with the "^", as the test runs before the name is reduced.
constexpr std::array<std::string_view, 3> firstWordNames = {"^USERNAME", "^ANSG1415", "^ANG1415"};
// These editions ask FormatDatePartInWords for part "1" when a "ç" name is shaped; the others ask
// for " ".
constexpr CodeList digitDateEditions = "d2 b1 d7 a1";
constexpr CodeList upperDateEditions = "d7 a1";
constexpr CodeList weekdayFreeEditions = "d1 e9 b3 a9 c2 b2 b9 c8 c3 b8 c6";
// Editions whose "Ð" dates keep their blanks; elsewhere the blanks become underscores.
constexpr CodeList blankDateEditions = "a8 c4 b4 c5";
// Initials: editions that append " _" (so the surname stays an initial), that separate
// initials by blanks, that keep the surname's case, and that leave the surname out.
constexpr CodeList initialsTailEditions = "b5 a8 c4 b4 c5 b3 a3 a2 a1 b7 c9";
constexpr CodeList blankInitialsEditions = "b5 a3 e5 a2 a1 a8 c4 b4 c5 b7 c9";
constexpr CodeList surnameCaseEditions = "c6 b9 d1 d3 c1 c7 c8 c3 b8 d4 e5 b5 a8 c4 b4 c5 b7 c9 f6 f3 d8 f1 j5";
constexpr CodeList initialsOnlyEditions = "a9 b4 a2 b5 a8 c4 c5 b7 c9 a1 c2 b2 a7";
constexpr CodeList underscoreKeepingEditions = "b3 c2 b2 a7 a9 b5 a8 c4 b4 c5 b7 e1 b1 a5";
// Products whose dates in words never open with the weekday.
constexpr CodeList weekdayFreeProducts = "lp f6";
// Products whose names are read from their first word.
constexpr CodeList firstWordProducts = "e5";
// Written without trailing blanks, because they are compared with Key8View, which trims the name:
// "FILNO" matches "FILNO   ".
constexpr std::array<std::string_view, 5> untidiedNames = {"TMPSTDTA", "TMPSTIDX", "FILEINDX", "TEMPNAME", "FILNO"};
constexpr std::array<std::string_view, 4> wholeCodeAtStarts = {"DB", "ANSY", "CLNT", "TMPST"};
// Sunday comes first because the list is indexed by c_encoding(), which numbers the days from
// Sunday as 0.
constexpr std::array<std::string_view, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
// The one three-part surname whose particles stay in lower case.
constexpr std::string_view particleSurname = "Van_Der_Merwe";

// Marks that only set a shaping flag; the name is then reduced by rule S (or SN for "³").
struct ShapingMark {
    // The flag is a pointer to member, so one table row ties a mark to the field it sets and
    // takeShapingMark serves both tables.
    char mark;
    bool ShapingFlags::*flag;
};
constexpr std::array<ShapingMark, 3> resolverMarks = {{{markCutAtDash, &ShapingFlags::cutAtDash},
                                                       {markStateNames, &ShapingFlags::stateNames},
                                                       {markProperCase, &ShapingFlags::properCase}}};
constexpr std::array<ShapingMark, 4> namePartMarks = {{{markLastName, &ShapingFlags::lastName},
                                                       {markFirstNames, &ShapingFlags::firstNames},
                                                       {markMiddleNames, &ShapingFlags::middleNames},
                                                       {markInitials, &ShapingFlags::initialsForm}}};

// Takes at most one mark per call. A name that starts with none of the table's marks is left
// exactly as it was, neither padded nor cut.
void takeShapingMark(std::string& name, ShapingFlags& flags, std::span<const ShapingMark> marks) {
    if (name.empty()) return;
    const auto found =
        std::find_if(marks.begin(), marks.end(), [&](const ShapingMark& mark) { return mark.mark == name[0]; });
    if (found == marks.end()) return;
    flags.*(found->flag) = true;
    name = NormaliseStoreName(name);
}

// The name rules: L takes characters 2 to 9 and the instance at 10 and 11; LN characters
// 2 to 9 without instance (NUL characters made blanks); A characters 2 to 8 and the
// instance at 9 and 10. Rule S and SN are NormaliseStoreName's.
std::string ruleL(std::string_view name) { return PadTo(Mid(name, 2, 8), 8) + Mid(name, 10, 2); }
std::string ruleLN(std::string_view name) { return PadTo(Mid(Replace(name, std::string(1, '\0'), " "), 2, 8), 8); }
// Here the code has seven characters and the instance follows it directly: "@ANSG14105" gives
// "ANSG141 05", with a blank put in as the eighth.
std::string ruleA(std::string_view name) { return PadTo(Mid(name, 2, 7), 8) + Mid(name, 9, 2); }

// "÷" and "Ð" read the name up to the first blank, or by rule S when it has none.
std::string innerName(std::string_view name) {
    // Whatever follows the blank is dropped, an instance included: "÷ANSG19 05" reads "ANSG19".
    const int blank = InStr(name, " ");
    return blank > 0 ? Mid(name, 2, blank - 2) : NormaliseStoreName(name);
}

// Takes copies, so the caller's name, op and option stay as they are whatever the inner read does
// to its arguments.
std::string readName(Engine& engine, std::string name, std::string op, std::string option) {
    return engine.store().AccessStore(name, op, option);
}

// The shape sees only the text, so a name or date routine never has to deal with the ">" and its
// companion. A value without a prefix is shaped whole.
template <typename Shape>
std::string onTextAfterPrefix(const std::string& value, Shape shape) {
    return StatusPrefixOf(value) + shape(TextAfterPrefix(value));
}

std::string twoDigitsBlankPadded(int number) {
    std::string text = CStr(number);
    return text.size() < 2 ? " " + text : text;
}

// A day that does not exist, such as 31 February, gives "" and the caller then writes no weekday.
// Without the check the conversion would run over into March and name the weekday of another day.
std::string weekdayOf(const DateParts& date) {
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok()) return {};
    return std::string(weekdayNames[weekday(sys_days(ymd)).c_encoding()]);
}

// "Ð": the date with its weekday, in words, behind the value's prefix. A date that is not
// fully answered keeps its "?." so that it is written "NO DATE", never as today.
std::optional<std::string> weekdayDateInWords(Engine& engine, const std::string& name, const std::string& option) {
    // Read with "LOOK" whatever op the caller gave; only the option is passed on.
    const std::string value = readName(engine, innerName(name), "LOOK", option);
    const std::string prefix = StatusPrefixOf(value);
    const std::string text = TextAfterPrefix(value);
    // A value that is a prefix alone gives "" and loses the prefix too.
    if (text.empty()) return std::string{};

    std::string date = text;
    std::string weekday;
    // A text holding "?." skips the date reading and goes on unchanged, with no weekday. Any other
    // text that cannot be read as a date ends here with no value, which ApplyReadingPrefix turns
    // into "".
    if (InStr(text, "?.") == 0) {
        const auto parts = ReadDateValue(engine, text);
        if (!parts) return std::nullopt;
        weekday = weekdayOf(*parts);
        // Day and month are filled to two places with blanks and the year to four with zeros, so
        // the 5th of March begins " 5/ 3/".
        date = twoDigitsBlankPadded(parts->day) + "/" + twoDigitsBlankPadded(parts->month) + "/" +
               Format(parts->year, "0000");
    }

    const Session& session = engine.session();
    // Counted in the name with its mark. In "ÐANS19 4" the blank at 7 ends the code that innerName
    // reads, and the "4" at 8 chooses the form.
    const std::string selector = Mid(name, 8, 1);
    std::string words;
    if (selector == "7") {
        words = FormatDatePartInWords(engine, date, "Day");
    } else if (selector == "8") {
        words = FormatDatePartInWords(engine, date, "Month");
    } else if (selector == "9") {
        words = FormatDatePartInWords(engine, date, "Year");
    } else {
        // Selector "4" asks for the same words as "1"; the difference is that the test below never
        // gives it a weekday.
        words = FormatDatePartInWords(engine, date, selector == "4" ? "1" : selector);
        const bool withWeekday = !weekday.empty() && !CodeIsOneOf(session.CompanyCode, weekdayFreeDateEditions) &&
                                 selector != "3" && selector != "4" &&
                                 !CodeIsOneOf(session.ProductCode, weekdayFreeProducts) &&
                                 !CodeIsOneOf(session.CompanyCode, weekdayFreeEditions);
        if (withWeekday) words = weekday + " " + words;
    }
    // Done after the weekday is joined on, so the blank behind it is replaced as well. The prefix
    // is added afterwards and stays untouched.
    if (!CodeIsOneOf(session.CompanyCode, blankDateEditions)) words = Replace(words, " ", "_");
    return prefix + words;
}

// "Æ": the answer of the last question asked so far whose slot holds the code.
std::string lastAskedInstance(Engine& engine, const std::string& code) {
    Session& session = engine.session();
    // The table is read for whichever question is current, so the loop moves the session's
    // CurrentQuestion and has to put it back.
    const int current = session.CurrentQuestion;
    std::string match;
    for (int question = 1; question <= current; ++question) {
        session.CurrentQuestion = question;
        const std::string cell = engine.store().cells().Cell(DecodeNumber3(AccessQuestionTable(engine, 2, {})));
        // There is no early exit: a later match replaces an earlier one, so the last wins. The
        // whole cell code is kept, because its instance tells which of the repeated answers to
        // read.
        if (Left(cell, 8) == code) match = cell;
    }
    // Restored before the read below, so that the answer is looked up from the question the user
    // is really on.
    session.CurrentQuestion = current;
    return match.empty() ? std::string{} : readName(engine, match, "LOOK", {});
}

// "à": the current database record's value for the name.
std::string recordFieldValue(Engine& engine, const std::string& name, const ShapingFlags& flags) {
    std::string rest = Mid(name, 2);
    bool underscores = false;
    // "à" may be followed by "@", which asks for underscores. It is removed first, so that the
    // code starts at the front for the tests below.
    if (rest.starts_with("@")) {
        rest.erase(0, 1);
        underscores = true;
    }
    // These codes use all eight characters. Other names are cut to seven, so what follows the
    // seventh is ignored.
    const bool wholeCode = rest.starts_with("TR_") || rest.starts_with("TMPST");
    std::string value = ReadMappedFieldValue(engine, Left(rest, wholeCode ? 8 : 7));
    if (flags.upperCase) value = UCase(value);
    return underscores ? Replace(value, " ", "_") : value;
}

bool firstWordWanted(Engine& engine, const std::string& name) {
    const Session& session = engine.session();
    // One of these conditions is enough. The list of names is compared with the "^" still in
    // front, so the name must not have been reduced yet.
    return GetCommentaryMode(engine) != 0 || CodeIsOneOf(session.CompanyCode, firstWordEditions) ||
           IsPrintRunActive(engine) || engine.systemOptions().FirstNamesAllowed ||
           engine.productSettings().ProductKind != DocumentProduct ||
           CodeIsOneOf(session.ProductCode, firstWordProducts) || StartsWithAny(name, firstWordNames);
}

std::string firstWordOf(const std::string& value) {
    const std::string trimmed = value.starts_with(">") ? Left(value, 2) + Trim(Mid(value, 3)) : Trim(Mid(value, 3));
    const int blank = InStr(trimmed, " ");
    // The blank after the word is kept: ">*John Smith" gives ">*John ". ShapeValue's later look
    // over the value finds that blank at the end and counts the value as one to tidy.
    return blank > 0 ? Left(trimmed, blank) : trimmed;
}

std::string upperCased(const std::string& value) {
    // The two prefix characters keep their case, as a changed prefix would be a different status.
    // A value of one or two characters is capitalised whole.
    if (value.size() <= 2 || !value.starts_with(">")) return UCase(value);
    return Left(value, 2) + UCase(Mid(value, 3));
}

// Capitals after the first two "_" of a surname ("Van_der_berg" -> "Van_Der_Berg"), but
// the particles of the one listed surname stay small ("van_der_Merwe").
std::string capitaliseParticles(std::string surname) {
    if (EqualsNoCase(surname, particleSurname)) {
        // The two particles and their underscores fill eight characters, so the last part begins
        // at character 9. Only its first letter is raised; the rest keeps the case it came in.
        std::string last = Mid(surname, 9);
        if (!last.empty()) last[0] = UCaseChar(last[0]);
        return LCase(Left(surname, 8)) + last;
    }
    std::size_t from = 0;
    // Each round starts behind the underscore found before, so "a_b_c_d" becomes "a_B_C_d". An
    // underscore at the very end has no letter after it and stops the loop.
    for (int particle = 0; particle < 2; ++particle) {
        const std::size_t at = surname.find('_', from);
        if (at == std::string::npos || at + 1 >= surname.size()) break;
        surname[at + 1] = UCaseChar(surname[at + 1]);
        from = at + 1;
    }
    return surname;
}

// "¬": the initials of the forenames and the surname ("J.P. Smith"), by edition.
std::string initialsForm(Engine& engine, const std::string& value) {
    const Session& session = engine.session();
    std::string text = RTrim(value);
    // The added "_" becomes the last word and takes the surname's place below, so the real surname
    // is counted among the initials: "John Smith" gives "J" and "S".
    if (CodeIsOneOf(session.CompanyCode, initialsTailEditions) || IsFirstGroupEdition(session)) text += " _";

    const int lastBlank = InStrRev(text, " ");
    std::string surname = lastBlank > 0 ? Mid(text, lastBlank + 1) : std::string{};

    const char separator = CodeIsOneOf(session.CompanyCode, blankInitialsEditions) ? ' ' : '.';
    std::string initials;
    // Starts at character 3, so the value must carry its two-character prefix. ">*John Paul Smith"
    // collects "J.P.S.", loses the last pair and, where the surname is written, ends as ">*J.P.
    // Smith".
    const std::string words = Mid(text, 3);
    for (std::size_t at = 0; at < words.size(); ++at) {
        // Only a character at the start or just after a blank is taken, so double blanks add no
        // empty initials.
        if (words[at] == ' ' || (at > 0 && words[at - 1] != ' ')) continue;
        initials += words[at];
        initials += separator;
    }
    // The last word is the surname: its initial goes again.
    initials = Trim(initials).size() == 2 ? std::string{} : Left(initials, static_cast<int>(initials.size()) - 2);

    // Has to come before capitaliseParticles, because lowering the surname afterwards would undo
    // the capitals set there. "SMITH" becomes "Smith".
    if (!CodeIsOneOf(session.CompanyCode, surnameCaseEditions) && !IsSecondGroupEdition(session))
        surname = Left(surname, 1) + LCase(Mid(surname, 2));
    surname = capitaliseParticles(surname);

    const std::string prefix = Left(text, 2);
    if (CodeIsOneOf(session.CompanyCode, initialsOnlyEditions)) return prefix + initials;
    return prefix + initials + " " + surname;
}

// One "?" at the start of the text is enough, with or without a prefix; this is wider than a
// comparison with the full mark.
bool isUnansweredMark(const std::string& value) {
    const std::string first = value.starts_with(">") ? Mid(value, 3, 1) : Left(value, 1);
    return first == "?";
}

}  // namespace

// Takes names with a "." among the first eight characters, laid out as a four-character code, the
// row at 6, the column at 7 and 8 and the instance at 9 and 10. "ANTQ.31205" asks for row 3,
// column 12 and leaves "ANTQ    05". False means the name was not touched.
bool ReduceTableCellName(std::string& name, ShapingFlags& flags) {
    // A sum ("+" and a code) reads its table cells itself.
    if (name.starts_with("+") || std::string_view(name).substr(0, 8).find('.') == std::string_view::npos) return false;
    // With characters 6 to 8 blank the name is still reduced, but no cell is chosen, so the whole
    // table answer is read.
    if (!Trim(Mid(name, 6, 3)).empty()) {
        flags.tableCell = true;
        flags.tableRow = static_cast<int>(Val(Mid(name, 6, 1)));
        flags.tableColumn = static_cast<int>(Val(Mid(name, 7, 2)));
    }
    name = PadTo(Left(name, 4), 8) + Mid(name, 9, 2);
    return true;
}

void TakeResolverPrefix(std::string& name, ShapingFlags& flags) { takeShapingMark(name, flags, resolverMarks); }

std::string ShapeResolvedValue(Engine& /*engine*/, const std::string& resolved, bool underscores,
                               const ShapingFlags& flags, bool withStateNames) {
    std::string value = underscores ? Replace(resolved, " ", "_") : resolved;
    // Text that is no state abbreviation is lost here, as the expansion then gives the prefix
    // alone. The caller decides through `withStateNames` whether this step runs at all.
    if (withStateNames && flags.stateNames) value = ExpandStateAbbreviation(value);
    if (flags.cutAtDash) {
        const int dash = InStr(resolved, "-");
        if (dash > 0) value = Trim(Left(resolved, dash - 1));
    }
    return value;
}

// A mark ends in one of three ways: "¢" sets a flag, reduces the name and carries on; "Þ" passes
// its value to the final stage with its flags set; the others do their own read and return a
// finished value. Any other first character leaves the name and flags unchanged.
PrefixOutcome ApplyReadingPrefix(Engine& engine, std::string& name, std::string& op, std::string& option,
                                 ShapingFlags& flags) {
    if (name.empty()) return PrefixOutcome::carryOn();
    switch (name[0]) {
        case markNumber:
            // The inner read gets the caller's op and option, unlike "Ð", which always looks.
            return PrefixOutcome::returning(FormatStoreNumber(readName(engine, innerName(name), op, option)));
        case markLetterNumber:
            flags.letterNumber = true;
            name = NormaliseStoreName(name);
            return PrefixOutcome::carryOn();
        case markWeekdayDate:
            return PrefixOutcome::returning(weekdayDateInWords(engine, name, option).value_or(std::string{}));
        case markFirstClient: {
            AnswerStore& store = engine.store();
            // PersonView belongs to the store and would steer later reads too, so it is set to 1
            // for this one read and then put back.
            const int saved = store.PersonView;
            store.PersonView = 1;
            // "¹ANSG14105" becomes "ANSG141 05": the blank fills the code to eight characters, so
            // the instance stands at 9 and 10.
            std::string inner = Mid(name, 2, 7) + " " + Mid(name, 9);
            const std::string value = store.AccessStore(inner, op, option);
            store.PersonView = saved;
            return PrefixOutcome::returning(value);
        }
        // Padded to eight because the search compares it with the first eight characters of each
        // slot code. An instance in the name is ignored; the search finds its own.
        case markLastAsked: return PrefixOutcome::returning(lastAskedInstance(engine, PadTo(Mid(name, 2, 7), 8)));
        case markInfoStore:
            // The mark goes before the lookup, and the rest is kept whole, with no padding and no
            // cut to eight characters.
            name = Mid(name, 2);
            flags.underscores = true;
            flags.infoStoreRead = true;
            return PrefixOutcome::toFinalStage(LookupInfoStore(engine, name));
        default: return PrefixOutcome::carryOn();
    }
}

PrefixOutcome ApplyFormPrefix(Engine& engine, std::string& name, ShapingFlags& flags) {
    if (name.empty()) return PrefixOutcome::carryOn();
    const Session& session = engine.session();
    switch (name[0]) {
        case markUpperCase:
        case markUpperCase2:
            flags.upperCase = true;
            name = ruleL(name);
            return PrefixOutcome::carryOn();
        case markDateInWords:
            flags.dateInWords = true;
            // Rule L keeps characters 10 and 11 as the instance. NormaliseStoreName would drop
            // them from a "TMPST" name and would cut other codes to seven characters.
            name = CodeIsOneOf(session.ProductCode, FullCaretProducts) || Mid(name, 2, 5) == "TMPST"
                       ? ruleL(name)
                       : NormaliseStoreName(name);
            return PrefixOutcome::carryOn();
        case markRecordField: return PrefixOutcome::returning(recordFieldValue(engine, name, flags));
        // Reads the seven-character code without an instance, and with "LOOK" and "ANY" in place
        // of the caller's op and option.
        case markAnyRoute: return PrefixOutcome::returning(readName(engine, Mid(name, 2, 7), "LOOK", "ANY"));
        case '^':
            // Asked before the next line reduces the name, because the listed names are recognised
            // by their "^".
            if (firstWordWanted(engine, name)) flags.firstWord = true;
            name = UsesFullCaretCode(session, name) ? ruleL(name) : NormaliseStoreName(name);
            return PrefixOutcome::carryOn();
        default: return PrefixOutcome::carryOn();
    }
}

void ApplyUnderscorePrefix(std::string& name, ShapingFlags& flags) {
    if (!name.starts_with("@")) return;
    flags.underscores = true;
    // For these names the character after the seventh belongs to the code. Rule A would read
    // "@TMPSTDTA" as "TMPSTDT" with "A" as its instance; rule LN gives "TMPSTDTA".
    const bool wholeCode = name.starts_with("@SHORTDT") || name.starts_with("@AINBRNAM") ||
                           Mid(name, 2, 7) == "SURNAME" || StartsWithAny(Mid(name, 2), wholeCodeAtStarts);
    name = wholeCode ? ruleLN(name) : ruleA(name);
}

void ApplyNamePartPrefix(std::string& name, ShapingFlags& flags) { takeShapingMark(name, flags, namePartMarks); }

// Turns a name relative to the current place into a real one: characters 2 and 3 are the suffix, 9
// and 10 the instance. While a document is built, the base comes from the paragraph list and
// differs for "*" and "#"; otherwise both marks use the question table.
void ResolveRelativeName(Engine& engine, std::string& name) {
    if (!name.starts_with("*") && !name.starts_with("#")) return;
    const bool star = name[0] == '*';
    const std::string suffix = Trim(Mid(name, 2, 2));
    const std::string instance = Mid(name, 9, 2);

    std::string code;
    if (IsDocumentBuilding(engine)) {
        code = RTrim(AccessParagraphList(engine, star ? 11 : 14)) + suffix;
    } else {
        Session& session = engine.session();
        const int current = session.CurrentQuestion;
        std::string base;
        // Walks back from the current question to the nearest one that has column 12 filled and
        // gives a base in column 13. The table is read for the current question, so the session is
        // moved along and restored after the loop.
        for (int question = current; question >= 1 && base.empty(); --question) {
            session.CurrentQuestion = question;
            if (!Trim(AccessQuestionTable(engine, 12, {})).empty()) base = RTrim(AccessQuestionTable(engine, 13, {}));
        }
        session.CurrentQuestion = current;
        // Suffix "a" means the base itself; another suffix replaces its last character, so base
        // "ANTQ5a" with "b" gives "ANTQ5b". With no base found the code is empty and the name
        // becomes eight blanks and the instance.
        code = suffix == "a" || base.empty() ? base : Left(base, static_cast<int>(base.size()) - 1) + suffix;
    }
    name = PadTo(code, 8) + instance;
}

namespace {

// The characters the shaping looks for: "_", "." and a blank (which counts when another
// blank or the end follows it).
constexpr auto looked = [] {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>('_')] = table[static_cast<unsigned char>('.')] = true;
    table[static_cast<unsigned char>(' ')] = true;
    return table;
}();

}  // namespace

bool ShapeValueKeeps(const Engine& engine, const std::string& name, const std::string& value,
                     const ShapingFlags& flags) {
    return flags == ShapingFlags{} && UnflaggedValueKeeps(engine, name, value);
}

// Must be false for every value that ShapeValue would change with no flag set, so a new step there
// that runs without a flag needs its test here as well. False only sends the value the long way;
// it may still come back the same.
bool UnflaggedValueKeeps(const Engine& engine, const std::string& name, const std::string& value) {
    return !name.starts_with("TMPST") && ValueTextKeeps(value) && UnflaggedNameKeeps(engine, name);
}

bool ValueTextKeeps(std::string_view value) {
    const char* const text = value.data();
    const std::size_t size = value.size();
    for (std::size_t at = 0; at < size; ++at) {
        // The cast matters: a byte from 0x80 up can be negative as a plain char and would index
        // before the table.
        if (!looked[static_cast<unsigned char>(text[at])]) [[likely]]
            continue;
        // A single blank between words passes, so "John Smith" is kept; "John  Smith", "J. Smith"
        // and a blank at the end are not.
        if (text[at] != ' ' || at + 1 == size || text[at + 1] == ' ') return false;
    }
    return true;
}

bool UnflaggedNameKeeps(const Engine& engine, const std::string& name) {
    // "TMPST" names always take the full shaping, where an unanswered value is turned into "".
    if (name.starts_with("TMPST")) return false;
    return !(CodeIsOneOf(engine.session().CompanyCode, untidiedEmailEditions) && InStr(name, "TMPSTEMA") > 0);
}

std::string ShapeValue(Engine& engine, const std::string& name, std::string value, const ShapingFlags& flags,
                       bool& returnsAtOnce) {
    const Session& session = engine.session();
    // Set before the early return below, so the caller never reads a value left from an earlier
    // call.
    returnsAtOnce = false;
    if (ShapeValueKeeps(engine, name, value, flags)) return value;

    // Comes first, so that the later steps work on the text of the one cell and not on the whole
    // "[r,c=text]" answer.
    if (flags.tableCell)
        value = GetGridCellText(value, flags.tableRow, flags.tableColumn, engine.systemOptions().ReturnTableNoText);
    if (flags.firstWord) value = firstWordOf(value);
    if (flags.upperCase) value = upperCased(value);
    if (flags.lastName)
        value = onTextAfterPrefix(value, [&](const std::string& text) { return SplitFullName(session, text, "last"); });
    if (flags.dateInWords) {
        // The whole text goes through as a date, with the prefix held back and put in front again.
        const std::string part = CodeIsOneOf(session.CompanyCode, digitDateEditions) ? "1" : " ";
        value = onTextAfterPrefix(value,
                                  [&](const std::string& text) { return FormatDatePartInWords(engine, text, part); });
        // The capitals above were applied to the date before it was words, so these editions need
        // them once more.
        if (CodeIsOneOf(session.CompanyCode, upperDateEditions) && flags.upperCase) value = UCase(value);
        // A date in words is finished: the name, dash, underscore and tidying steps below are
        // skipped, and the caller is told so.
        returnsAtOnce = true;
        return value;
    }
    if (flags.firstNames)
        value = onTextAfterPrefix(value,
                                  [&](const std::string& text) { return SplitFullName(session, text, "firstnames"); });
    if (flags.middleNames)
        value =
            onTextAfterPrefix(value, [&](const std::string& text) { return SplitFullName(session, text, "middle"); });
    if (flags.properCase)
        value = onTextAfterPrefix(value, [&](const std::string& text) { return CapitaliseName(session, text); });
    if (flags.stateNames) value = ExpandStateAbbreviation(value);
    // Meant for a bare capital letter at the front: "A" gives 1 and "C" gives 3, the character
    // code less 64. An empty value stays empty.
    if (flags.letterNumber) value = value.empty() ? std::string{} : CStr(static_cast<unsigned char>(value[0]) - 64);
    if (flags.cutAtDash) {
        // Only the first dash counts: "North - East" gives "North". A dash in first place leaves
        // "".
        const int dash = InStr(value, "-");
        if (dash > 0) value = Trim(Left(value, dash - 1));
    }
    if (flags.initialsForm) value = initialsForm(engine, value);
    // One look over the value tells whether the underscores or the tidying can change it:
    // most values hold no "_", no "." and no blank at the end or beside another.
    bool underscore = false, tidyable = false;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char c = value[at];
        if (c == '_')
            underscore = true;
        else if (c == '.')
            tidyable = true;
        else if (c == ' ' && (at + 1 == value.size() || value[at + 1] == ' '))
            tidyable = true;
    }
    // The look above was made with the underscores still in place. Turning them into blanks can
    // leave one at the end or beside another, so the value is marked for tidying again.
    if (underscore && !CodeIsOneOf(session.CompanyCode, underscoreKeepingEditions)) {
        value = UnderscoresToSpaces(value);
        tidyable = true;
    }
    // Has to follow the step above, which would turn these new underscores back into blanks.
    // Blanks at the end are trimmed first, so that they do not become underscores.
    if (flags.underscores ||
        (CodeIsOneOf(session.CompanyCode, underscoredEmailEditions) && InStr(name, "TMPSTEMA") > 0)) {
        value = Replace(RTrim(value), " ", "_");
        tidyable = true;
    }
    // Works on the value as shaped so far, so the test allows for a prefix; the prefix is cleared
    // along with the mark.
    if (name.starts_with("TMPST") && isUnansweredMark(value)) value.clear();
    // A "." anywhere in the value prevents the tidying, even if blanks were changed above. The
    // listed names are compared by their first eight characters without trailing blanks, so an
    // instance does not matter.
    if (tidyable && !TextIsOneOf(Key8View(name), untidiedNames) && value.find('.') == std::string::npos)
        TidyAnswerTextInPlace(session, value, name);
    return value;
}

}  // namespace torvaline
