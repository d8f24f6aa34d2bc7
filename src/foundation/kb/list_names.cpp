// The list-name table loaded from list1 and the lists, list answers put into the document
// language, term references substituted (bounded), and symbols escaped and restored.
#include "foundation/kb/list_names.h"
#include "foundation/kb/list_editions.h"

#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "store/cells/answer_store.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// The blanks at both ends belong to the mark, so "Q3" inside a longer word does not make a line a
// bilingual entry.
constexpr std::string_view SecondLanguageMark = " Q3 ";
constexpr std::string_view ListComma = "\xBC";  // "¼" stands for a comma in list texts
constexpr std::string_view TermComma = "\xBD";  // "½" stands for a comma in term texts
constexpr char LowComma = '\x82';               // a first character 130 is read as "é"
constexpr char AccentedE = '\xE9';
constexpr int SubscriptErrorNumber = 9;
// Term references substituted in one text at most: a term that brings its own reference
// back must not make the substitution endless.
constexpr int MaxTermSubstitutions = 1000;

// The header of the term line of each extra term language.
struct TermHeader {
    int language;
    // Compared with the start of a list's header line; the closing blank makes the name match
    // whole, so a list "LANG10" is not taken for "LANG1".
    std::string_view header;
};
constexpr TermHeader TermHeaders[] = {{3, "LANG1 "}, {4, "LANG2 "}, {5, "LANG3 "}};

// The symbols that texts must not read as references or markers, and their stand-ins.
constexpr std::string_view Symbols[][2] = {
    {"$", "\xDC"}, {"~", "\xDD"}, {"_", "\xDE"}, {"%", "\xDF"}, {"\"", "\xE0"},
};

constexpr CodeList patternEditions = "a1x";  // list names with "$" match as patterns

std::string listCommas(const std::string& text) { return Replace(text, ListComma, ","); }

std::string removeListNamesWords(const std::string& text) { return Trim(Replace(text, "LIST NAMES", "")); }

}  // namespace

// One slot more than MaxEntries, so entries are indexed directly from 1 and slot 0 stays blank.
ListNames::ListNames(Engine& engine) : engine_(engine) { ListNameTable.assign(MaxEntries + 1, std::string()); }

// Entries from list1 go in before those of the lists. ExpandListNames searches upwards, so on an
// exact match an entry of list1 wins over the same text in a list.
void ListNames::LoadListNames() {
    ListNameTable.assign(MaxEntries + 1, std::string());
    KbFile& kb = engine_.kbFile();
    int count = 0;
    const auto add = [&](const std::string& entry) {
        if (count == MaxEntries) return false;
        ListNameTable[static_cast<std::size_t>(++count)] = entry;
        return true;
    };
    const auto fail = [&] { engine_.messages().ShowMessage("ERROR", std::to_string(SubscriptErrorNumber), 48); };

    for (std::string line :
         kb.ReadKbMemberLines(kb.MakeKbFileName("list1", "q")).value_or(std::vector<std::string>())) {
        if (line.starts_with(LowComma)) line[0] = AccentedE;
        if (InStr(line, SecondLanguageMark) == 0) continue;
        if (!add(Mid(line, 10))) return fail();
    }

    std::string_view termHeader;
    for (const TermHeader& row : TermHeaders)
        if (row.language == TermLanguage) termHeader = row.header;
    std::string previous;
    const std::string lists = engine_.kbLists().ListsMemberName();
    for (std::string line : kb.ReadKbMemberLines(lists).value_or(std::vector<std::string>())) {
        // An empty header would be the start of every line, hence the first test. The header is
        // looked for in the line before, so the line kept is the items line, copied before its
        // first character is changed.
        if (!termHeader.empty() && previous.starts_with(termHeader)) LanguageTerms = line;
        previous = line;
        if (line.starts_with(LowComma)) line[0] = AccentedE;
        // Each item ends at "><", and text after the last one is not taken: "A Q3 B><C><" gives "A
        // Q3 B" and "C", of which only the first is added.
        for (std::size_t from = 0, at = line.find("><"); at != std::string::npos; at = line.find("><", from)) {
            const std::string piece = line.substr(from, at - from);
            from = at + 2;
            if (InStr(piece, SecondLanguageMark) > 0 && !add(piece)) return fail();
        }
    }
    ListNameCount = count;
}

void ListNames::ClearListNames() { ListNameTable.assign(MaxEntries + 1, std::string()); }

// Finds the entry whose text in the current language equals the answer, then reads that same entry
// in the other language. When nothing matches, or the session has one language, only the commas
// are changed.
std::string ListNames::ExpandListNames(const std::string& text, int wholeText) {
    std::string result = listCommas(text);
    Session& session = engine_.session();
    if (session.LanguageCount == 1) return result;

    // The language pair set here stays in the session after the call, unlike the swap made further
    // down, which is undone before returning.
    if (CodeIsOneOf(session.CompanyCode, AnswerLanguageEditions) &&
        session.ProductCode == GetDefaultProductCode(session)) {
        const bool second = GetLanguageNumber(engine_) == 2 || engine_.store().Look("AIN1H", "ANY") == "B";
        session.CurrentLanguage = second ? 1 : 2;
        session.OtherLanguage = second ? 2 : 1;
    }
    const std::string find = wholeText != 0 ? text : Trim(Mid(text, 3));
    const auto shown = [&](int entry) {
        return Trim(SelectQuestionTextVariant(engine_, ListNameTable[static_cast<std::size_t>(entry)], 0, 0, -1));
    };

    int first = 1;
    // ListNameCount is a public member, so it is capped to keep the index inside the table.
    int last = ListNameCount < MaxEntries ? ListNameCount : MaxEntries;
    bool pattern = false;
    // An entry matches by the text around its reference: "Child of $ABC only" takes "Child of Ann
    // only", since "Child of " begins it and " only" ends it. There is no early exit, so the last
    // entry that matches is used.
    if (CodeIsOneOf(session.CompanyCode, patternEditions)) {
        for (int entry = 1; entry <= last; ++entry) {
            const std::string entryText = listCommas(shown(entry));
            const int dollar = InStr(entryText, "$");
            if (dollar == 0) continue;
            const int blank = InStr(entryText, " ", dollar);
            const bool inside = blank > 0 && blank < static_cast<int>(entryText.size());
            if (!find.starts_with(Left(entryText, dollar - 1))) continue;
            if (inside && !find.ends_with(Mid(entryText, blank))) continue;
            first = entry;
            pattern = true;
        }
        if (pattern) last = first;
    }

    for (int entry = first; entry <= last; ++entry) {
        const std::string entryText = shown(entry);
        // An empty stored value leaves the blanks on both sides of the reference next to each
        // other, so double blanks are made single before comparing.
        const std::string substituted = listCommas(Replace(SubstituteFirstStoreValue(entryText), "  ", " "));
        if (InStr(substituted, find) == 0) continue;
        std::string exact = listCommas(entryText);
        if (InStr(exact, "$") > 0) exact = SubstituteFirstStoreValue(exact);
        // Containing the answer is not enough: "Son" is also found in "Son-in-law". A pattern
        // entry skips this test, having been matched by its two ends already.
        if (!pattern && removeListNamesWords(exact) != find) continue;

        // The entry's text is read again, and its references filled in, while the languages are
        // swapped. The old value must be put back before the return, or later texts would come out
        // in the wrong language.
        const int current = session.CurrentLanguage;
        session.CurrentLanguage = session.OtherLanguage;
        std::string other = listCommas(shown(entry));
        if (wholeText == 0) other = Left(text, 2) + other;
        other = pattern ? SubstituteStoreValues(engine_, other, 0) : SubstituteFirstStoreValue(other);
        session.CurrentLanguage = current;
        return removeListNamesWords(other);
    }
    return result;
}

// With "XXAnn" stored for ABC, "for $ABC now" becomes "for Ann now": the answer's first two
// characters are its status prefix and are dropped, and the blank ending the code is kept. Without
// a blank the code runs to the end of the text.
std::string ListNames::SubstituteFirstStoreValue(const std::string& text) {
    const int dollar = InStr(text, "$");
    if (dollar == 0) return text;
    const int blank = InStr(text, " ", dollar + 1);
    const std::string name = blank > 0 ? Mid(text, dollar + 1, blank - dollar - 1) : Mid(text, dollar + 1);
    const std::string value = Mid(engine_.store().Look(name, "ANY"), 3);
    return Left(text, dollar - 1) + value + (blank > 0 ? Mid(text, blank) : std::string());
}

std::string ListNames::SubstituteLanguageTerms(const std::string& text) {
    std::string out = text;
    const bool council = engine_.session().CompanyType == "council";
    int from = 1;
    for (int done = 0; done < MaxTermSubstitutions; ++done) {
        const int open = InStr(out, "^", from);
        if (open == 0) break;
        const int close = InStr(out, "^", open + 1);
        if (close == 0) break;
        const std::string reference = Mid(out, open, close - open + 1);
        const int at = InStr(LanguageTerms, reference);
        if (at == 0) break;
        const int entryEnd = InStr(LanguageTerms, "><", at);
        const std::string entry = entryEnd > 0 ? Mid(LanguageTerms, at, entryEnd - at) : Mid(LanguageTerms, at);
        // Skips the reference and the one character after it: in the entry "^K1^ wife" the
        // reference has 4 characters, so the term starts at character 6.
        std::string term = Trim(Mid(entry, static_cast<int>(reference.size()) + 2));
        // Must come before the "(JT)" step, whose underscores are meant to stay; escaping
        // afterwards would replace them too.
        if (council) EscapeSymbols(term);
        // A term marked "(JT)" keeps only what stands before the mark, joined by underscores: "the
        // owners (JT)" gives "the_owners".
        if (const int joint = InStr(term, "(JT)"); joint > 0) term = Replace(Trim(Left(term, joint - 1)), " ", "_");
        out = Left(out, open - 1) + term + Mid(out, close + 1);
        // The search goes on from the second character of the term just put in, not after it, so
        // references within a term are replaced as well; this is why the loop is counted.
        from = open + 1;
    }
    return Replace(out, TermComma, ",");
}

std::string ListNames::EscapeSymbols(std::string& text) {
    for (const auto& symbol : Symbols) text = Replace(text, symbol[0], symbol[1]);
    return text;
}

std::string ListNames::RestoreEscapedSymbols(std::string& text) {
    for (const auto& symbol : Symbols) text = Replace(text, symbol[1], symbol[0]);
    return text;
}

}  // namespace torvaline
