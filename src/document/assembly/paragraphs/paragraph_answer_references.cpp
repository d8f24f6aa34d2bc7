// Answer references in paragraph texts: "$" and a variable name, replaced by the answer
// shaped for the document, with the variable tags the layout and the document view read.
#include <cmath>
#include <utility>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/assembly/wording/name_mentions.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/percent_words.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/parties/group_names.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Editions whose list names in the second language come from the first.
constexpr CodeList firstLanguageListEditions = "a2 a1";
// Editions whose fractions are found to a coarser tolerance.
constexpr CodeList coarseFractionEditions = "a9 c2 b2 a7 a1";
// Editions whose aliases read "also known as", and the one whose first client's alias does.
constexpr CodeList alsoKnownAsEditions = "b2";
constexpr CodeList firstClientAlsoKnownAsEditions = "a7";
// Editions whose names carry the birth date or identity number once: later mentions and
// first names drop it.
constexpr CodeList birthDetailNameEditions = "a1";
// Editions that print without answer tags in their print style.
constexpr CodeList untaggedPrintStyleEditions = "b9 a8 b5 c4 b4 c5 b7 c8";
// Editions whose inner emphasis passes the "also" wording.
constexpr CodeList alsoEmphasisEditions = "b2 a7";

constexpr int MajorStep = 400;

bool StartsWithAny(const std::string& text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes)
        if (text.starts_with(prefix)) return true;
    return false;
}

// Keys inserted without a tag.
bool IsExemptKey(const std::string& key) {
    return key == "SIGNTEXT" || StartsWithAny(key, {"QTYFN", "ANYFN", "GWP", "ANSY", "SHORTDT", "DATE"});
}

// Keys whose value gets its front tag but none inside it: the words are the answer's, the
// tags between them would be read as further fields.
bool IsFrontTagOnlyKey(const std::string& key) { return key.starts_with("TMPST"); }

// Names whose values carry mark-up by design: inserted as they are, not as typed answers.
bool CarriesMarkUp(const std::string& key) {
    return StartsWithAny(key, {"GWP", "CLNT", "DATE", "SIGNTEXT", "-SPTR", "SHORTDT"});
}

// Editions that write emphasised names in upper case: in forms, and (the emphasis dropped)
// everywhere.
constexpr CodeList UpperCaseNameEditions = FirstGroupOwnEditions;
constexpr CodeList UpperCaseOnlyEditions = "d3 d4 c8 b7";

// A value carrying "(born" or "(identity": the name alone when it was mentioned before, in the
// paragraph or the text built so far.
std::string ShortFormOnceMentioned(Engine& engine, const ParagraphBuild& build, const std::string& before,
                                   const std::string& value) {
    for (const char* word : {"born", "identity"}) {
        const int at = InStr(value, "(" + TranslateDocumentPhrase(engine, word));
        if (at == 0) continue;
        const int blank = InStrRev(Left(value, at - 1), " ");
        const std::string name = blank > 0 ? Left(value, blank - 1) : Left(value, at - 1);
        if (Trim(name).empty()) return value;
        const bool mentioned = InStr(PlainRunningText(before), name) > 0 || InStr(build.runningText, name) > 0;
        return mentioned ? name : value;
    }
    return value;
}

// A list answer put into the document language; editions a2 and a1 (and b1's d8) read it as
// the second language from the first.
std::string InDocumentLanguage(Engine& engine, const std::string& value) {
    Session& session = engine.session();
    const bool fromFirst =
        session.CurrentLanguage == 2 &&
        (CodeIsOneOf(session.CompanyCode, firstLanguageListEditions) || IsSecondWillProduct(session));
    if (!fromFirst) return engine.listNames().ExpandListNames(value, 1);
    const int questionnaire = session.CurrentLanguage;
    const int names = session.OtherLanguage;
    session.CurrentLanguage = 1;
    session.OtherLanguage = 2;
    const std::string expanded = engine.listNames().ExpandListNames(value, 1);
    session.CurrentLanguage = questionnaire;
    session.OtherLanguage = names;
    return expanded;
}

bool IsShareKey(const std::string& key) { return key == "_D286" || key == "_D786"; }

// The answer FRAC2SHR read with the current question at the last question.
bool UsesShareFractions(Engine& engine) {
    Session& session = engine.session();
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount;
    std::string value = engine.store().Look("FRAC2SHR");
    session.CurrentQuestion = saved;
    if (value.starts_with(">")) value = Mid(value, 3);
    return value == "A";
}

// How the tags inside an emphasised value carry its emphasis: each with the prefix, except
// those of an alias's "otherwise known as" (or "also known as") up to its "as", and from a
// given "(born" on.
struct InnerEmphasis {
    std::string prefix;
    bool alsoPasses = false;
    std::string bornMark;
};

// Each part of the value between its tags wrapped in the answer marks.
std::string Wrapped(const std::string& clean, const std::string& tag, bool tagged, const InnerEmphasis& emphasis = {}) {
    if (clean.empty()) return {};
    std::string out(1, AnswerStart);
    std::string word;
    bool passing = false;
    for (std::size_t k = 0; k < clean.size(); ++k) {
        const char c = clean[k];
        out += c;
        if (c != ' ') {
            word += c;
            continue;
        }
        if (tagged) {
            const std::string_view next = std::string_view(clean).substr(k + 1);
            if (passing && word == "as") passing = false;
            if (next.starts_with("otherwise") || (emphasis.alsoPasses && next.starts_with("also")) ||
                (!emphasis.bornMark.empty() && next.starts_with(emphasis.bornMark)))
                passing = true;
            out += std::string(1, AnswerEnd) + (passing ? std::string() : emphasis.prefix) + tag + AnswerStart;
        }
        word.clear();
    }
    out += AnswerEnd;
    return out;
}

std::string WithTags(const std::string& value, const std::string& tag) {
    std::string out;
    for (const char c : value) {
        out += c;
        if (c == ' ') out += tag;
    }
    return out;
}

}  // namespace

std::string PercentToFraction(Engine& engine, const std::string& text) {
    std::string share = text;
    if (const int open = InStr(share, "("); open > 0) share = Left(share, open - 1);
    share = Replace(Trim(share), "_", " ");
    const int slash = InStr(share, "/");
    const int blank = InStr(share, " ");
    double whole = 0;
    double numerator = 0;
    double denominator = 100;
    if (slash > 0 && blank > 0 && blank < slash) {
        whole = Val(Left(share, blank - 1));
        numerator = Val(Mid(share, blank + 1));
        denominator = Val(Mid(share, slash + 1));
    } else {
        numerator = Val(share);
        if (slash > 0) denominator = Val(Mid(share, slash + 1));
    }
    // The share and every quotient are held in double precision: in single precision the
    // window of a millionth lets a near fraction pass before the exact one ("332/997" for
    // 33.3, "413/981" for 42.1).
    double target = 0;
    if (denominator <= 0)
        target = whole / 100.0;
    else if (whole != 0)
        target = (whole + numerator / denominator) / 100.0;
    else
        target = numerator / denominator;
    const double tolerance = CodeIsOneOf(engine.session().CompanyCode, coarseFractionEditions) ? 0.001 : 0.000001;
    const auto fits = [&](int n, int d) {
        const double q = static_cast<double>(n) / d;
        return q - tolerance < target && target <= q + tolerance;
    };
    if (target > 0) {
        // For each numerator the denominators that fit lie between n / (target + tolerance)
        // and n / (target - tolerance): only those are tried, smallest first, so the first
        // pair is the one the full search finds.
        for (int n = 1; n <= 1000; ++n) {
            const int lowest = std::max(1, static_cast<int>(n / (target + tolerance)) - 1);
            const int highest =
                target > tolerance ? std::min(10000, static_cast<int>(n / (target - tolerance)) + 1) : 10000;
            for (int d = lowest; d <= highest; ++d)
                if (fits(n, d)) return std::to_string(n) + "/" + std::to_string(d);
        }
    }
    return Trim(text) + "%";
}

namespace {

// Characters that may open a reference's name, which then runs one character longer.
const std::string NamePrefixes = "\xF5\xE7@^~\x9C";
// The prefix characters a tag inside a value leaves out.
const std::string TagPrefixes = "@^~\x9C";
constexpr int NameWidth = 8;

// Where a reference's name ends (1-based, past the text when it runs to the end): at a
// blank, ")" or ":", or at a "_" three characters on; a share's "%" follows its reference,
// so it ends the name too.
int referenceEnd(const std::string& text, int dollar) {
    for (int k = dollar + 1; k <= static_cast<int>(text.size()); ++k) {
        const char c = text[static_cast<std::size_t>(k - 1)];
        if (c == ' ' || c == ')' || c == ':' || c == '%' || (c == '_' && k >= dollar + 3)) return k;
    }
    return static_cast<int>(text.size()) + 1;
}

// A name "NAME-k" reads instance k of the paragraph's major step.
void applyInstanceSuffix(const Session& session, std::string& key, int& base) {
    const std::string bare = key.starts_with("@") ? Mid(key, 2) : key;
    const int dash = InStr(bare, "-", 2);
    if (dash == 0) return;
    const int k = static_cast<int>(Val(Mid(bare, dash + 1)));
    base = base / MajorStep * MajorStep + (k - 1) * session.InstanceStep;
    key = (key.starts_with("@") ? "@" : "") + Left(bare, dash - 1);
}

// The stored answer as the document words it: marks, status prefix and the list's own notes
// gone, P.O. boxes and kept-together words joined, upper case for emphasised names where the
// edition wants it (some then drop the emphasis).
std::string shapedValue(Engine& engine, const ParagraphBuild& build, const std::string& text,
                        const std::string& plainKey, std::string value, bool keepTogether, bool shareWording,
                        bool& emphasised) {
    const std::string& edition = engine.session().CompanyCode;
    const int outputKind = engine.documentView().ProductOutputKind;
    if (keepTogether) value = Replace(value, " ", "_");
    if (emphasised && ((CodeIsOneOf(edition, UpperCaseNameEditions) && outputKind == 2) ||
                       CodeIsOneOf(edition, UpperCaseOnlyEditions))) {
        value = UCase(value);
        if (CodeIsOneOf(edition, UpperCaseOnlyEditions)) emphasised = false;
    }
    if (InStrNoCase(value, "po box") > 0) {
        value = Trim(value);
        const int po = InStrNoCase(value, "po box");
        value[static_cast<std::size_t>(po + 1)] = '_';
        if (static_cast<std::size_t>(po + 5) < value.size() && value[static_cast<std::size_t>(po + 5)] == ' ')
            value[static_cast<std::size_t>(po + 5)] = '_';
    }
    value = Replace(Replace(value, "$", "\xA7"), "\xBF", ",");
    if (InStr(text, "TABLEENTRY") > 0) value = Replace(value, ",", "\xB8");
    if (value.starts_with(">")) value = Mid(value, 3);
    // The answer's own marks and delete bytes go: only the build marks answers.
    std::erase_if(value, [](char c) { return c == AnswerStart || c == AnswerEnd || c == '\x7F'; });
    value = Trim(value);
    if (IsShareKey(plainKey) && shareWording) value = Replace(value, " ", "_");
    if (build.listNamesLoaded) value = InDocumentLanguage(engine, value);
    for (const char* gender : {"(male)", "(female)"})
        if (const int at = InStr(value, gender); at > 0)
            value = Left(value, at - 1) + Mid(value, at + static_cast<int>(std::string(gender).size()) + 1);
    value = Replace(Replace(value, "(of brother)", ""), "(of sister)", "");
    if (const int at = InStr(value, "[Registry:-"); at > 0) value = Left(value, std::max(0, at - 2));
    if (CodeIsOneOf(edition, InsertMarkerEditions) &&
        (!StartsWithAny(plainKey, {"ANYFN", "QTYFN"}) || plainKey.starts_with("SIGNTEXT")))
        value = ExpandInsertMarkers(engine, value, "  ");
    if (value == "0") value = " Nil";
    return value;
}

// A value that begins "all of", "c/o" ... says its own "of": the "of" just before the
// reference goes.
void dropRepeatedOf(std::string& before, const std::string& value) {
    for (const char* lead : {"all of ", "c/o ", "both of ", "care of "}) {
        if (!value.starts_with(lead)) continue;
        const std::string look = Right(before, 4);
        if (const int of = InStr(look, "of"); of > 0) {
            const int at = static_cast<int>(before.size()) - 4 + of;
            before = Left(before, at - 1) + Mid(before, at + 3);
        }
        return;
    }
}

// The client's name: with its alias at the first mention, the first name alone (where the
// edition allows) after it.
void nameTheClient(Engine& engine, ParagraphBuild& build, const std::string& plainKey, const std::string& bornWord,
                   std::string& value) {
    const std::string& edition = engine.session().CompanyCode;
    const bool firstClientName = StartsWithAny(plainKey, {"-AALCC", "-AALCF", "-AALCG"});
    const bool clientName = plainKey == "INW" || plainKey == "INH" || plainKey == "ANSIN28" || firstClientName;
    if (!clientName) return;
    if (!build.aliasGiven && !value.empty()) {
        // Each name answer has its alias answer; the first client's answers take the first
        // alias given.
        AnswerStore& store = engine.store();
        const auto aliasOf = [&](const char* name) { return Trim(TextAfterPrefix(store.Look(name))); };
        std::string alias;
        if (plainKey == "INW")
            alias = aliasOf("IN27A");
        else if (plainKey == "INH")
            alias = aliasOf("IN26A");
        else if (plainKey == "ANSIN28")
            alias = aliasOf("IN28A");
        else
            for (const char* name : {"IN27A", "IN26A", "IN28A"})
                if (alias.empty()) alias = aliasOf(name);
        if (!alias.empty()) {
            const bool also = CodeIsOneOf(edition, alsoKnownAsEditions) ||
                              (CodeIsOneOf(edition, firstClientAlsoKnownAsEditions) && firstClientName);
            value += (also ? " also known as " : " otherwise known as ") + alias;
            build.aliasGiven = true;
        }
        return;
    }
    const std::string& start = engine.document().paragraphs().DocumentStartLabel;
    if (!build.aliasGiven || !(Trim(start).empty() || start == "WP1     ")) return;
    if (engine.systemOptions().FirstNamesAllowed)
        if (const int blank = InStr(value, " "); blank > 0) value = Left(value, blank - 1);
    if (CodeIsOneOf(edition, birthDetailNameEditions))
        if (const int born = InStr(value, "(" + bornWord); born > 0) value = RTrim(Left(value, born - 1));
}

// A share as a fraction or in words; true when the "%" after the reference goes.
bool wordTheShare(Engine& engine, std::string& value) {
    const SystemOptions& options = engine.systemOptions();
    if (options.PercentAsShare || UsesShareFractions(engine)) {
        value = PercentToFraction(engine, value);
        if (UsesShareFractions(engine)) value += " share";
    } else {
        // The words are read from the share as written: "33_1/2" is the two words "33 1/2".
        value = Replace(value, " ", "_") + "_% " + engine.percentWords().PercentToWords(Replace(value, "_", " "));
    }
    return true;
}

// The value with the variable tags the layout and the document view read; the tags placed
// inside a value name the answer without its prefix character.
std::string taggedValue(Engine& engine, const std::string& plainKey, const std::string& value, bool emphasised,
                        bool shareWording, bool a3ep, const std::string& bornWord) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const int outputKind = engine.documentView().ProductOutputKind;
    const std::string tag = "{" + plainKey + "}";
    const bool prefixedKey = !plainKey.empty() && TagPrefixes.find(plainKey[0]) != std::string::npos;
    const std::string innerTag = prefixedKey ? "{" + plainKey.substr(1) + "}" : tag;
    const bool exempt = a3ep || IsExemptKey(plainKey) || value.empty();
    const bool holdsMarkUp = InStr(value, "BLD") > 0 || InStr(value, "UPR") > 0 || InStr(value, "TAB(") > 0;
    // Some editions print without tags in their print style.
    const bool printStyleUntagged = CodeIsOneOf(edition, untaggedPrintStyleEditions) && engine.printing().PrintStyle;
    const bool tagged = outputKind == 1 && !exempt && !holdsMarkUp && !printStyleUntagged;
    const bool innerTags = !IsFrontTagOnlyKey(plainKey);
    if (CarriesMarkUp(plainKey)) return exempt ? value : (tagged ? tag + WithTags(value, innerTag) : value);
    if (exempt) return Wrapped(value, tag, false);
    if (outputKind == 1 && emphasised && !holdsMarkUp) {
        const InnerEmphasis inner{InnerEmphasisPrefix(session), CodeIsOneOf(edition, alsoEmphasisEditions),
                                  CodeIsOneOf(edition, birthDetailNameEditions) ? "(" + bornWord : std::string()};
        return EmphasisPrefix(session) + tag + Wrapped(value, innerTag, innerTags, inner);
    }
    if (outputKind == 1 && shareWording) return tag + Wrapped(value, tag, false);
    if (tagged || (outputKind != 1 && !holdsMarkUp)) return tag + Wrapped(value, innerTag, tagged && innerTags);
    return Wrapped(value, tag, false);
}

}  // namespace

// Each pass replaces the first "$" reference left: its name read, the answer looked up at the
// paragraph's instance, shaped, named, worded and tagged, then put in its place.
std::string SubstituteAnswerReferences(Engine& engine, ParagraphBuild& build, const std::string& paragraph) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const SystemOptions& options = engine.systemOptions();
    const int outputKind = engine.documentView().ProductOutputKind;
    std::string text = paragraph;
    const bool a3ep =
        CodeIsOneOf(session.CompanyCode, EditorRightEditions) && CodeIsOneOf(session.ProductCode, EditorRightProducts);
    const std::string& edition = session.CompanyCode;
    const std::string bornWord = TranslateDocumentPhrase(engine, "born");
    build.lastKey.clear();
    for (;;) {
        text = Replace(text, "\r\n", " && ");
        text = Replace(text, "$-SPTR", "\xAC-SPTR");
        const int dollar = InStr(text, "$");
        if (dollar == 0) break;
        const int end = referenceEnd(text, dollar);
        std::string key = Mid(text, dollar + 1, end - dollar - 1);
        const bool prefixed = !key.empty() && NamePrefixes.find(key[0]) != std::string::npos;
        key = Left(key, prefixed ? NameWidth + 1 : NameWidth);
        const int consumed = static_cast<int>(Mid(text, dollar + 1, end - dollar - 1).size());
        int base = build.base;
        if (!a3ep && !key.starts_with("\xD0")) applyInstanceSuffix(session, key, base);
        bool emphasised = IsEmphasisedReference(engine, build.number, RTrim(key));
        // "@" keeps a value's words together: the store does it for an emphasised name, whose
        // tag keeps the "@"; otherwise the build does, and the "@" goes.
        bool keepTogether = false;
        if (key.starts_with("@") && !emphasised) {
            key = Mid(key, 2);
            keepTogether = true;
        }
        const std::string plainKey = RTrim(key);
        build.lastKey = plainKey;
        const bool digitRule = StartsWithAny(plainKey, {"_D7", "_D8", "_D9", "^_D7", "^_D8"}) &&
                               Val(Mid(plainKey, InStr(plainKey, "D") + 1, 3)) > 100;
        const std::string cell = Left(key + Space(NameWidth), std::max<int>(NameWidth, static_cast<int>(key.size()))) +
                                 EncodeNumber2(base + (digitRule ? build.digit : 0));
        std::string stored = store.Look(cell, InStr(key, "CLNTW1") > 0 ? "ANY" : "");
        const bool shareWording = outputKind == 1 && IsShareKey(plainKey) &&
                                  (options.PercentAsShare || options.PercentInWords || UsesShareFractions(engine));
        std::string value =
            shapedValue(engine, build, text, plainKey, std::move(stored), keepTogether, shareWording, emphasised);
        std::string before = Left(text, dollar - 1);
        dropRepeatedOf(before, value);
        nameTheClient(engine, build, plainKey, bornWord, value);
        // Edition a1 names a person with the birth date or identity number once: later the
        // name alone.
        if (CodeIsOneOf(edition, birthDetailNameEditions)) value = ShortFormOnceMentioned(engine, build, before, value);
        const bool dropPercent = shareWording && wordTheShare(engine, value);
        WordSecondMention(engine, build, plainKey, before, value);

        const std::string inserted = taggedValue(engine, plainKey, value, emphasised, shareWording, a3ep, bornWord);
        std::string after = Mid(text, dollar + 1 + consumed);
        if (dropPercent && !after.empty()) after = Mid(after, 2);
        text = before + inserted + after;
        text = Replace(Replace(text, "BLDBLD", "BLD"), "BLDUPRBLDUPR", "BLDUPR");
        text = Replace(text, "share share ", "share ");
    }
    std::string plain = PlainRunningText(text);
    if (const int commentary = InStr(plain, "COMMENTARY"); commentary > 0) plain = Left(plain, commentary - 1);
    build.runningText += plain + " ";
    return text;
}

}  // namespace torvaline
