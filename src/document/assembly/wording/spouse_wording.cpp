// The partner words chosen by status answers and edition, rewritten in the text, put before a
// spouse's name, and swapped in the stored possessive phrases.
#include "document/assembly/wording/spouse_wording.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions that write "Civil Partner" with capitals.
constexpr CodeList capitalPartnerEditions = "d1";
// Editions whose partner of status B is "my friend".
constexpr CodeList friendWordingEditions = "a3";
// Editions whose spouse wording depends on the state answer ANSYST.
constexpr CodeList stateWordingEditions = "c2";
// Editions whose partner is always "partner".
constexpr CodeList partnerWordingEditions = "a6";

// Editions where a status "H" makes the partner a civil partner; the name word leaves out b4.
constexpr CodeList CivilPartnerEditions = "c2 e6 c3 b8 d4 c6 d9 d8 b5 a8 c4 b4 c5 d1 d3 b7 c1 c7 b9 c8";
// Used by SpouseWordForName, while RewriteSpouseWording takes the list above. An edition added to
// one list needs a decision about the other.
constexpr CodeList CivilPartnerNameEditions = "c2 e6 c3 b8 d4 c6 d9 d8 b5 a8 c4 c5 d1 d3 b7 c1 c7 b9 c8";
// Editions with the short partner-aware tables (with the second edition group).
constexpr CodeList PartnerAwareEditions = "e5 e6 f2 g5 d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6 b5 a8 c4 b4 c5 c9 f6 f3 d8 f1";
// In these editions a step-child is described through the partner's name, unless the status reads
// "B".
constexpr CodeList StepChildEditions = "a5 e6 c3 b8 d4 c6 d9 d5 d8 b5 a8 c4 b4 c5 b7 d1 d3 c1 c7 b9 c8";
// Editions (with the first group) that call a step-child the child of the named partner.
constexpr CodeList partnersChildEditions = "a6 a3";
// One of these reading "H" is enough for the civil partner word in the editions listed for it.
constexpr std::array<std::string_view, 6> StatusAnswers = {"ANSIN24", "ANSIN24A", "WIN24",
                                                           "WIN24A",  "ANSIN24Y", "ANSIN24Z"};

// The letters the rules test: G, Y, F, X, P, N and the derived S (wife side) and T (S',
// the husband side).
struct Letters {
    // `state` is empty unless the edition words its spouses by state, so the de facto words apply
    // by default.
    std::string G, Y, F, X, P, N, S, T, state;
    // A letter not named here is read as T, so a new letter in a rule's test needs its own case or
    // it silently tests the husband side.
    const std::string& of(char letter) const {
        switch (letter) {
            case 'G': return G;
            case 'Y': return Y;
            case 'F': return F;
            case 'X': return X;
            case 'P': return P;
            case 'N': return N;
            case 'S': return S;
            default: return T;
        }
    }
};

// The order of the names is the order of preference: later answers count only while the earlier
// ones are empty. With none filled the result is empty, which no rule's test matches.
std::string firstNonEmpty(Engine& engine, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::string value = engine.store().Look(name); !value.empty()) return value;
    return {};
}

// S and T look at overlapping answers in a different order. With ANSIN24 "E" and ANSIN24A "H", S
// reads "H" for the wife tables and T reads "E" for the husband tables.
Letters readLetters(Engine& engine, const std::string& stateCode) {
    AnswerStore& store = engine.store();
    Letters l;
    l.G = store.Look("ANSIN24G");
    l.Y = store.Look("ANSIN24Y");
    l.F = store.Look("ANSIN24F");
    l.X = store.Look("ANSIN24X");
    l.P = store.Look("ANSIN24P");
    l.N = store.Look("ANSIN25");
    l.S = firstNonEmpty(engine, {"ANSIN24A", "ANSIN24", "WIN24A", "ANSIN24Z"});
    l.T = firstNonEmpty(engine, {"ANSIN24", "ANSIN24A", "WIN24", "ANSIN24Y"});
    l.state = stateCode;
    return l;
}

// One rule of a table: when its test holds (and its edition and N guards), R becomes its
// word. Editions: {} any, else a list (and the first edition group where it says so). N guard: 'A' N must be
// "A", '!' N must not be. A test "N=B|G=B|F=B" holds when any of its parts does.
// Words: "$P" the partner word, "$DW"/"$DH" the de facto wife/husband or, in the states
// "SA", "TAS" and "ACT", the domestic partner.
// Which editions a rule is for: every edition (no list), or a list's, with the first
// group where it says so.
struct RuleEditions {
    // Without a list the rule holds for every edition, and withFirstGroup then makes no
    // difference.
    const CodeList* list = nullptr;
    bool withFirstGroup = false;
};
// Editions (with the first group) whose partner answer P "B" gives the partner word.
constexpr CodeList partnerAnswerEditions = "a6 a3";
// Editions whose de facto answers D, G and K give their own wife and husband words.
constexpr CodeList deFactoWordEditions = "a7";
// The first group's lower-case spouse words by the marriage answer N: the edition that
// writes "my de facto wife" itself, and those that write the domestic partner words.
constexpr CodeList ownDeFactoEditions = "a9";
// Edition a7 is also in the de facto list above, so both sets of rules apply to it and their order
// in a table decides the word.
constexpr CodeList domesticWordEditions = "c2 b2 a7";

// A blank nGuard means that N is not looked at. An empty word is a real result: it removes the
// phrase from the text, unlike a rule that does not hold, which leaves the word as it was.
struct Rule {
    RuleEditions editions;
    char nGuard;
    std::string_view test;
    std::string_view word;
};

// Wife pass, partner-aware editions.
constexpr Rule WifeAware[] = {
    {{}, ' ', "G=A", "$P"}, {{}, ' ', "G=B", ""}, {{}, ' ', "N=C", "my intended partner"}, {{}, ' ', "S=H", "$P"}};
// The common head of the other editions' wife tables (both cases).
#define WIFE_HEAD(intendedPartner)                                                                                 \
    {{}, ' ', "G=B", "my intended wife"}, {{}, ' ', "G=C", "$P"}, {{}, ' ', "S=E", "$P"}, {{}, ' ', "S=H", "$P"},  \
        {{}, ' ', "P=A", "$P"}, {{}, ' ', "Y=A", "$P"}, {{}, ' ', "Y=B", ""}, {{}, ' ', "Y=E", "my friend"},       \
        {{}, ' ', "Y=F", "my partner "}, {{}, ' ', "Y=G", "my intended wife "}, {{}, ' ', "N=C", intendedPartner}, \
        {{&partnerAnswerEditions, true}, ' ', "P=B", "$P"}, {                                                      \
        {}, ' ', "P=C", "$P"                                                                                       \
    }
// Order matters, since a later rule overrides an earlier one. When an edition of
// domesticWordEditions uses this table with G "B" and N "B", the head gives "my intended wife" and
// the later "$DW" rule makes it "my de facto wife", or "my domestic partner" in SA. With N "A" it
// stays "my intended wife". G "D" stands last and empties the word whatever came before.
constexpr Rule WifeLower[] = {WIFE_HEAD("my intended partner"),
                              {{&deFactoWordEditions}, ' ', "Y=K", "my wife"},
                              {{&deFactoWordEditions}, ' ', "Y=D", "my de facto wife"},
                              {{&deFactoWordEditions}, ' ', "Y=G", "my intended wife"},
                              {{&ownDeFactoEditions}, 'A', "G=A", "my wife"},
                              {{&ownDeFactoEditions}, 'A', "G=B", "my intended wife"},
                              {{&ownDeFactoEditions}, 'A', "G=C", "$P"},
                              {{&ownDeFactoEditions}, '!', "G=A", "my wife"},
                              {{&ownDeFactoEditions}, '!', "G=B", "my de facto wife"},
                              {{&ownDeFactoEditions}, '!', "G=C", "$P"},
                              {{&domesticWordEditions}, 'A', "G=A", "my wife"},
                              {{&domesticWordEditions}, 'A', "G=B", "my intended wife"},
                              {{&domesticWordEditions}, 'A', "G=C", "$P"},
                              {{&domesticWordEditions}, '!', "G=A", "my wife"},
                              {{&domesticWordEditions}, '!', "G=C", "$P"},
                              {{&domesticWordEditions}, '!', "N=B|G=B|F=B", "$DW"},
                              {{&domesticWordEditions}, '!', "N=D", "$P"},
                              {{}, ' ', "G=D", ""}};
// Used when the phrase in the text begins with a capital M. The words are still written small
// here, as inCaseOf sets the capital afterwards. It differs from the small-letter table in more
// than case: N "C" gives "my partner", and the edition rules follow FirstGroupOwnEditions.
constexpr Rule WifeUpper[] = {WIFE_HEAD("my partner"),
                              {{&FirstGroupOwnEditions}, 'A', "G=A", "my wife"},
                              {{&FirstGroupOwnEditions}, 'A', "G=B", "my intended wife"},
                              {{&FirstGroupOwnEditions}, 'A', "G=C", "$P"},
                              {{&FirstGroupOwnEditions}, '!', "G=A", "my wife"},
                              {{&FirstGroupOwnEditions}, '!', "G=B", "$DW"},
                              {{&FirstGroupOwnEditions}, '!', "G=C", "$P"},
                              {{}, ' ', "G=D", ""}};
#undef WIFE_HEAD

// Follows the wife table with F in place of G and T in place of S. As N "C" and T "H" come after F
// "B", either of them puts a word back where F "B" had emptied it.
constexpr Rule HusbandAware[] = {
    {{}, ' ', "F=A", "$P"}, {{}, ' ', "F=B", ""}, {{}, ' ', "N=C", "my intended partner"}, {{}, ' ', "T=H", "$P"}};
// The head shared by both husband tables, with F, X and T where the wife head has G, Y and S. It
// takes no argument because N "C" gives the same word in both cases. It must stay at the start of
// a table so that the edition rules after it can override it.
#define HUSBAND_HEAD                                                                                                 \
    {{}, ' ', "F=B", "my intended husband"}, {{}, ' ', "F=C", "$P"}, {{}, ' ', "T=E", "$P"}, {{}, ' ', "T=H", "$P"}, \
        {{}, ' ', "P=A", "$P"}, {{}, ' ', "X=A", "$P"}, {{}, ' ', "X=B", ""}, {{}, ' ', "X=E", "my friend"},         \
        {{}, ' ', "X=F", "my partner "}, {{}, ' ', "X=G", "my intended husband "},                                   \
        {{}, ' ', "N=C", "my intended partner"}, {{&partnerAnswerEditions, true}, ' ', "P=B", "$P"}, {               \
        {}, ' ', "P=C", "$P"                                                                                         \
    }
// The X rules of a7 stand after the F rules here, while in WifeLower the Y rules stand before the
// G rules. For a7, X "K" with F "C" therefore gives "my husband", but Y "K" with G "C" gives the
// partner word. Moving rows changes such results.
constexpr Rule HusbandLower[] = {HUSBAND_HEAD,
                                 {{&ownDeFactoEditions}, 'A', "F=A", "my husband"},
                                 {{&ownDeFactoEditions}, 'A', "F=B", "my intended husband"},
                                 {{&ownDeFactoEditions}, 'A', "F=C", "$P"},
                                 {{&ownDeFactoEditions}, '!', "F=A", "my husband"},
                                 {{&ownDeFactoEditions}, '!', "F=B", "my de facto husband"},
                                 {{&ownDeFactoEditions}, '!', "F=C", "$P"},
                                 {{&domesticWordEditions}, 'A', "F=A", "my husband"},
                                 {{&domesticWordEditions}, 'A', "F=B", "my intended husband"},
                                 {{&domesticWordEditions}, 'A', "F=C", "$P"},
                                 {{&domesticWordEditions}, '!', "F=A", "my husband"},
                                 {{&domesticWordEditions}, '!', "F=B", "$DH"},
                                 {{&domesticWordEditions}, '!', "F=C", "$P"},
                                 {{&domesticWordEditions}, '!', "N=D", "$P"},
                                 {{&deFactoWordEditions}, ' ', "X=K", "my husband"},
                                 {{&deFactoWordEditions}, ' ', "X=D", "my de facto husband"},
                                 {{&deFactoWordEditions}, ' ', "X=G", "my intended husband"},
                                 {{}, ' ', "F=D", ""}};
// The capital-letter counterpart, with the same head as HusbandLower but the edition rules of
// FirstGroupOwnEditions. With F "B", N "A" gives "my intended husband"; another N gives the de
// facto or domestic word.
constexpr Rule HusbandUpper[] = {HUSBAND_HEAD,
                                 {{&FirstGroupOwnEditions}, 'A', "F=A", "my husband"},
                                 {{&FirstGroupOwnEditions}, 'A', "F=B", "my intended husband"},
                                 {{&FirstGroupOwnEditions}, 'A', "F=C", "$P"},
                                 {{&FirstGroupOwnEditions}, '!', "F=A", "my husband"},
                                 {{&FirstGroupOwnEditions}, '!', "F=B", "$DH"},
                                 {{&FirstGroupOwnEditions}, '!', "F=C", "$P"},
                                 {{}, ' ', "F=D", ""}};
#undef HUSBAND_HEAD

// Used for every edition and for both cases. The wife-side letters G and Y each stand after their
// husband-side counterparts F and X, and Y comes last of all, so Y "K" wins over any other answer.
// No rule here uses "$P", so the edition's partner word does not come in by this table.
constexpr Rule PartnerPass[] = {{{}, ' ', "F=B", "my intended husband"},
                                {{}, ' ', "F=C", "my partner"},
                                {{}, ' ', "F=D", ""},
                                {{}, ' ', "F=E", "my friend"},
                                {{}, ' ', "G=B", "my intended wife"},
                                {{}, ' ', "G=C", "my partner"},
                                {{}, ' ', "G=D", ""},
                                {{}, ' ', "G=E", "my friend"},
                                {{}, ' ', "X=B", ""},
                                {{}, ' ', "X=D", "my de facto husband"},
                                {{}, ' ', "X=E", "my friend"},
                                {{}, ' ', "X=F", "my partner"},
                                {{}, ' ', "X=G", "my intended husband"},
                                {{}, ' ', "X=H", "my friend"},
                                {{}, ' ', "X=K", "my husband"},
                                {{}, ' ', "Y=B", ""},
                                {{}, ' ', "Y=D", "my de facto wife"},
                                {{}, ' ', "Y=E", "my friend"},
                                {{}, ' ', "Y=F", "my partner"},
                                {{}, ' ', "Y=G", "my intended wife"},
                                {{}, ' ', "Y=H", "my friend"},
                                {{}, ' ', "Y=K", "my wife"}};

// The name words: wife word, then husband word, each partner-aware and other.
constexpr Rule WifeNameAware[] = {
    {{}, ' ', "G=A", "$P"}, {{}, ' ', "G=B", ""}, {{}, ' ', "N=C", "my intended partner "}, {{}, ' ', "S=H", "$P"}};
// The words end in a blank because a name follows them directly. G "D" is not last here, unlike in
// the text tables, so a later rule can still give a word: G "D" with N "C" yields "my intended
// partner ".
constexpr Rule WifeNameOther[] = {{{}, ' ', "G=B", "my intended wife "},
                                  {{}, ' ', "G=C", "$P"},
                                  {{}, ' ', "G=D", ""},
                                  {{}, ' ', "Y=A", "$P"},
                                  {{}, ' ', "Y=B", ""},
                                  {{}, ' ', "Y=F", "my partner "},
                                  {{}, ' ', "Y=G", "my intended wife "},
                                  {{}, ' ', "S=E", "$P"},
                                  {{}, ' ', "S=H", "$P"},
                                  {{}, ' ', "N=C", "my intended partner "}};
// Same order as the wife's table, with F and T: F "B" alone leaves no word, but N "C" or T "H"
// after it does give one.
constexpr Rule HusbandNameAware[] = {
    {{}, ' ', "F=A", "$P"}, {{}, ' ', "F=B", ""}, {{}, ' ', "N=C", "my intended partner "}, {{}, ' ', "T=H", "$P"}};
// The marriage answer F comes first, then X, then the status T and at the end N. With F "B" and N
// "C" the result is "my intended partner ", not "my intended husband ".
constexpr Rule HusbandNameOther[] = {{{}, ' ', "F=B", "my intended husband "},
                                     {{}, ' ', "F=C", "$P"},
                                     {{}, ' ', "F=D", ""},
                                     {{}, ' ', "X=A", "$P"},
                                     {{}, ' ', "X=B", ""},
                                     {{}, ' ', "X=F", "my partner "},
                                     {{}, ' ', "X=G", "my intended husband "},
                                     {{}, ' ', "T=E", "$P"},
                                     {{}, ' ', "T=H", "$P"},
                                     {{}, ' ', "N=C", "my intended partner "}};

// The first group is an addition to the list, not a condition on it: an edition outside the group
// still matches when its code is listed.
bool editionMatches(const Session& session, const RuleEditions& editions) {
    if (editions.list == nullptr) return true;
    if (editions.withFirstGroup && IsFirstGroupEdition(session)) return true;
    return CodeIsOneOf(session.CompanyCode, *editions.list);
}

// Reads the test in parts between bars, each exactly a letter, "=" and a value. For "N=B|G=B|F=B"
// the parts start at 0, 4 and 8, and with G "B" the second one ends the search.
bool testHolds(const Letters& letters, std::string_view test) {
    for (std::size_t from = 0; from < test.size();) {
        const std::size_t bar = test.find('|', from);
        const std::string_view part =
            test.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        // The answer must be that single character and nothing more. A part of another length is
        // passed over, so a mistyped test never holds instead of failing.
        if (part.size() == 3 && letters.of(part[0]) == std::string(1, part[2])) return true;
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return false;
}

// The last rule that holds gives R; "" start values are given by the caller.
std::string chooseWord(const Session& session, const Letters& letters, std::span<const Rule> rules, std::string word,
                       const std::string& partnerWord) {
    // There is deliberately no early exit: all rules are tried and the last that holds decides.
    // When none holds, the start word given by the caller remains.
    for (const Rule& rule : rules) {
        if (!editionMatches(session, rule.editions)) continue;
        if (rule.nGuard == 'A' && letters.N != "A") continue;
        // An empty N passes this guard, so an unanswered marriage question is handled like any
        // answer other than "A".
        if (rule.nGuard == '!' && letters.N == "A") continue;
        if (!testHolds(letters, rule.test)) continue;
        // Matters for the "$DW" and "$DH" words alone. The state must read exactly so, in
        // capitals; an empty state gives the de facto words.
        const bool domestic = letters.state == "SA" || letters.state == "TAS" || letters.state == "ACT";
        if (rule.word == "$P")
            word = partnerWord;
        else if (rule.word == "$DW")
            word = domestic ? "my domestic partner" : "my de facto wife";
        else if (rule.word == "$DH")
            word = domestic ? "my domestic partner" : "my de facto husband";
        else
            word = std::string(rule.word);
    }
    return word;
}

// Compares the whole answer, so one that holds more than the letter does not count.
bool anyStatusReads(Engine& engine, const char* letter) {
    return std::any_of(StatusAnswers.begin(), StatusAnswers.end(),
                       [&](std::string_view name) { return engine.store().Look(std::string(name)) == letter; });
}

// The partner word in lower case, with the trailing blank the name word takes.
std::string partnerWord(Engine& engine, const CodeList& civilEditions, bool trailingBlank) {
    const Session& session = engine.session();
    std::string word = trailingBlank ? "my partner " : "my partner";
    if (CodeIsOneOf(session.CompanyCode, civilEditions) && anyStatusReads(engine, "H"))
        word = CodeIsOneOf(session.CompanyCode, capitalPartnerEditions) ? "my Civil Partner " : "my civil partner ";
    // This looks at SSEX rather than the status answers, and it comes last, so it would replace a
    // civil partner word for an edition found in both lists.
    if (CodeIsOneOf(session.CompanyCode, friendWordingEditions) && engine.store().Look("SSEX", "ANY") == "B")
        word = trailingBlank ? "my friend " : "my friend";
    return word;
}

// Decides which tables are used: partner-aware editions take the short ones for both cases, the
// others the long ones.
bool partnerAware(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, PartnerAwareEditions) || IsSecondGroupEdition(session);
}

// The word in the case of the phrase it replaces: a capital when the phrase began with one.
std::string inCaseOf(std::string word, bool upper) {
    // Changes the first character alone; an empty word has none and passes through unchanged.
    if (!word.empty()) word[0] = upper ? UCaseChar(word[0]) : LCaseChar(word[0]);
    return word;
}

bool isLetter(char c) {
    // Bytes from 0xC0 up count as letters, which takes in the accented letters of Latin-1. The
    // cast is needed where char is signed, as those bytes would otherwise be negative and fail the
    // comparison.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0xC0;
}

// One search phrase with its tables. An empty `aware` marks the partner pass, which is the same
// for all editions.
struct Pass {
    std::string_view phrase;
    std::span<const Rule> aware, lower, upper;
};

}  // namespace

// Makes three passes over the text, for wife, husband and partner. Each finds its phrase in the
// questionnaire language, so the text must already be in that language.
std::string RewriteSpouseWording(Engine& engine, const std::string& given) {
    const Session& session = engine.session();
    // Mid from 3 drops the first two characters of the stored answer, leaving the code that is
    // compared with "SA", "TAS" and "ACT".
    const std::string state =
        CodeIsOneOf(session.CompanyCode, stateWordingEditions) ? Mid(engine.store().Look("ANSYST"), 3) : std::string();
    std::string text = given;
    // The search goes on at at + 1 because the blank that ends the new " the " can begin the next
    // match: " my the my the " becomes " the my the " and then " the the ". Going on behind the
    // replacement would miss the second one.
    for (std::size_t at = text.find(" my the "); at != std::string::npos; at = text.find(" my the ", at + 1))
        text.replace(at, 8, " the ");
    const std::string partner = partnerWord(engine, CivilPartnerEditions, false);
    const Letters letters = readLetters(engine, state);
    const bool aware = partnerAware(session);
    // The partner pass must come last and sees what the first two wrote. A "my wife" turned into
    // "my partner" is tested again there: with Y "F" it stays "my partner", while with X "K" alone
    // a "my partner" from the wife pass would become "my husband".
    const Pass passes[] = {{"my wife", WifeAware, WifeLower, WifeUpper},
                           {"my husband", HusbandAware, HusbandLower, HusbandUpper},
                           {"my partner", {}, PartnerPass, PartnerPass}};
    for (const Pass& pass : passes) {
        const std::string phrase = LCase(TranslateQuestionPhrase(engine, std::string(pass.phrase)));
        // An empty translation would be found at every position, so the pass is left out.
        if (phrase.empty()) continue;
        // Positions found in the small-letter copy are used in the text itself, so the two must
        // have the same length and be kept in step.
        std::string lower = LCase(text);
        // Going on one character after the hit keeps a replacement that equals the phrase from
        // being found again, which would otherwise repeat without end.
        for (std::size_t hit = lower.find(phrase); hit != std::string::npos; hit = lower.find(phrase, hit + 1)) {
            // A phrase inside a longer word ("enemy wife") is not the client's spouse.
            if (hit > 0 && isLetter(text[hit - 1])) continue;
            // Taken from the text, not from the small-letter copy. It picks the table in editions
            // that are not partner-aware and sets the first letter of the new word.
            const bool upper = text[hit] == 'M';
            std::string word;
            if (pass.aware.empty())
                word = chooseWord(session, letters, PartnerPass, "my partner", partner);
            else if (aware)
                word = chooseWord(session, letters, pass.aware, std::string(pass.phrase), partner);
            else
                word = chooseWord(session, letters, upper ? pass.upper : pass.lower, std::string(pass.phrase), partner);
            // Translation comes before the case is set, since the phrase table is searched with
            // the spelling used in the rules and its translation may begin with another letter.
            word = inCaseOf(TranslateQuestionPhrase(engine, word), upper);
            std::size_t end = hit + phrase.size();
            // Covers a form written without an apostrophe: "my wifes" becomes "my partners". In
            // "my wife's" the next character is the apostrophe, so the ending simply stays in the
            // text behind the word.
            if (end < text.size() && text[end] == 's') {
                word += "s";
                ++end;
            }
            text = text.substr(0, hit) + word + text.substr(end);
            // The new word may be longer or shorter than the phrase, so the copy is made again
            // before the search goes on.
            lower = LCase(text);
        }
    }
    return text;
}

// Gives the word to stand before a spouse's name, or nothing when the reference does not begin
// with the stored wife's or husband's name. The reference itself is not changed.
std::string SpouseWordForName(Engine& engine, const std::string& reference) {
    const Session& session = engine.session();
    const std::string partner = partnerWord(engine, CivilPartnerNameEditions, true);
    std::string text = reference;
    // Removes all brace groups before the names are compared; a group that is never closed ends
    // the loop and stays in the text.
    for (int open = InStr(text, "{"); open > 0; open = InStr(text, "{")) {
        const int close = InStr(text, "}", open);
        if (close == 0) break;
        text = Left(text, open - 1) + Mid(text, close + 1);
    }
    // No state is passed because the name tables have no "$DW" or "$DH" rules.
    const Letters letters = readLetters(engine, {});
    const bool aware = partnerAware(session);
    // The stored name without its first two characters must open the reference, in any case. An
    // empty name is refused, as it would otherwise match every reference.
    const auto begins = [&](const char* name) {
        const std::string value = Mid(engine.store().Look(name), 3);
        return !value.empty() && EqualsNoCase(Left(text, static_cast<int>(value.size())), value);
    };
    std::string word;
    // "my wife " remains when no rule holds, while a rule with an empty word, such as G "D",
    // leaves the name without a word before it.
    if (begins("INW"))
        word = chooseWord(session, letters, aware ? std::span<const Rule>(WifeNameAware) : WifeNameOther, "my wife ",
                          partner);
    // Tested after the wife, so if both names open the reference the husband's word replaces hers.
    if (begins("INH"))
        word = chooseWord(session, letters, aware ? std::span<const Rule>(HusbandNameAware) : HusbandNameOther,
                          "my husband ", partner);
    // An empty word is returned at once; sent on, it would be looked up as a phrase and could be
    // listed as missing.
    return word.empty() ? word : TranslateQuestionPhrase(engine, word);
}

// Rewrites "step-son" and "step-daughter" through the partner's name; other words come back as
// given.
std::string DescribePartnerRelation(Engine& engine, const std::string& word) {
    const Session& session = engine.session();
    const std::string name =
        CodeIsOneOf(session.CompanyCode, partnerWordingEditions) ? "partner" : Mid(engine.store().Look("-AALCD"), 3);
    // Without a name the result is empty rather than the given word, so a caller that needs the
    // plain relation must keep it.
    if (name.empty()) return {};
    std::string result = word;
    // Either of the two status answers is enough, so `!reads("B")` below requires that neither is
    // "B".
    const auto reads = [&](const char* letter) {
        return engine.store().Look("ANSIN24", "ANY") == letter || engine.store().Look("ANSIN24A", "ANY") == letter;
    };
    // With the name "Ann", "step-son" becomes "Ann's son".
    if (CodeIsOneOf(session.CompanyCode, StepChildEditions) && !reads("B")) {
        if (word == "step-son") result = name + "'s son";
        if (word == "step-daughter") result = name + "'s daughter";
    }
    // Comes second so that it replaces the possessive form where both conditions hold. In edition
    // a6, where the name is always "partner", status "E" turns "step-daughter" into "the daughter
    // of my partner".
    if ((IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, partnersChildEditions)) && reads("E")) {
        if (word == "step-son") result = "the son of my " + name;
        if (word == "step-daughter") result = "the daughter of my " + name;
    }
    return result;
}

// Changes the wording in the stored answers themselves, not in a text passed in, so the effect
// lasts until another swap. The reverse code also turns phrases that already had the target
// wording, so a swap and its reverse need not restore the store.
void SwapPartnerWording(Engine& engine, const std::string& code) {
    struct Swap {
        std::string_view code, phrase, replacement;
    };
    // The code names the old wording first and the new one second. A code not listed here changes
    // nothing.
    constexpr Swap swaps[] = {{"HUSBANDS-PARTNERS", "my husband's", "my partner's"},
                              {"PARTNERS-HUSBANDS", "my partner's", "my husband's"},
                              {"WIFES-PARTNERS", "my wife's", "my partner's"},
                              {"PARTNERS-WIFES", "my partner's", "my wife's"}};
    const auto found = std::find_if(std::begin(swaps), std::end(swaps), [&](const Swap& s) { return s.code == code; });
    if (found == std::end(swaps)) return;
    // Both are translated because the stored phrases are searched in the questionnaire language.
    std::string phrase = TranslateQuestionPhrase(engine, std::string(found->phrase));
    std::string replacement = TranslateQuestionPhrase(engine, std::string(found->replacement));
    // If the replacement held the phrase, each further round would find it again inside the text
    // just written and make it grow. Equal translations stop here as well.
    if (phrase.empty() || InStr(replacement, phrase) > 0) return;
    // The store's change replaces one occurrence in each value: it runs as often as the
    // value holding the phrase most often needs.
    const StoreCells& cells = engine.store().cells();
    // The highest count in a single value is what matters, not the total: values holding the
    // phrase once, three times and not at all need three rounds, as one round deals with all
    // values together.
    int most = 0;
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const std::string& value = cells.Value(slot);
        int count = 0;
        // Counting goes on behind each match, so occurrences do not overlap, in line with
        // replacements made one after another.
        for (int at = InStr(value, phrase); at > 0; at = InStr(value, phrase, at + static_cast<int>(phrase.size())))
            ++count;
        most = std::max(most, count);
    }
    for (int k = 0; k < most; ++k) {
        // The three strings are made anew in each round, so every call starts from the same values
        // whatever AccessStore does with its arguments.
        std::string name = "CHANGETEXT";
        std::string op = phrase;
        std::string option = replacement;
        engine.store().AccessStore(name, op, option);
    }
}

}  // namespace torvaline
