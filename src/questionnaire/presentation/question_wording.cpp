// The text adaptations, each a function over one question or item text: language terms,
// the service's conversions, second-person names, lists, bullets and layout codes.
#include "questionnaire/presentation/question_wording.h"

#include <algorithm>
#include <array>

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose name and relationship labels have an overlay.
constexpr CodeList overlayNameEditions = "d8";

constexpr char LineMark = '\xBF';  // the line break of quoted multi-line answers

// Either the edition or the company type qualifies, but languages 1 and 2 keep their wording in
// both cases.
bool councilLanguageTerms(const Engine& engine) {
    const Session& session = engine.session();
    return (CodeIsOneOf(session.CompanyCode, CouncilLanguageEditions) || session.CompanyType == "council") &&
           session.CurrentLanguage >= 3;
}

// The label counts near the start, up to position 7, or right after "BLD~" and a three-character
// code. In "Client's BLD~015Name:" the label is at 17 and "BLD~" at 10. Only the first occurrence
// is tested.
bool hasNameLabel(const std::string& text, const std::string& label) {
    const int at = InStr(text, label);
    if (at == 0) return false;
    return at <= 7 || (at > 7 && Mid(text, at - 7, 4) == "BLD~");
}

// A run of `marks` line marks separated by blanks: 2 * marks - 1 characters.
std::string markRun(int marks) {
    std::string run;
    for (int k = 0; k < marks; ++k) {
        if (k > 0) run += ' ';
        run += LineMark;
    }
    return run;
}

}  // namespace

// Splits at the first comma, so the replacement may hold commas or be empty, which deletes the
// found words. Entries without a comma or with nothing before it are skipped. Later conversions
// see the results of earlier ones.
void ApplyServiceConversions(Engine& engine, std::string& text) {
    for (const std::string& conversion : engine.presentation().QColConvert) {
        const int comma = InStr(conversion, ",");
        if (conversion.empty() || comma <= 1) continue;
        text = Replace(text, Left(conversion, comma - 1), Mid(conversion, comma + 1));
    }
}

// Changes the caller's text and also returns a copy of it. The overlay is added only while the
// text holds no "OVL", so a second call adds no second one.
std::string AdaptQuestionText(Engine& engine, std::string& text) {
    if (councilLanguageTerms(engine)) text = engine.listNames().SubstituteLanguageTerms(text);
    if (!text.empty()) ApplyServiceConversions(engine, text);
    if (CodeIsOneOf(engine.session().CompanyCode, overlayNameEditions) && InStr(text, "OVL") == 0 &&
        (hasNameLabel(text, "Name:") || hasNameLabel(text, "Relationship:"))) {
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "STORENAME";
        std::string option;
        text += " OVL $" + Trim(engine.store().AccessStore(slot, op, option)) + " ";
    }
    return text;
}

// Five partner codes all become ANSIN12, while ANSIN12 becomes -AALCC alone, so a second run does
// not restore the first text. AAAAA12 holds the original ANSIN12 places apart until the codes are
// replaced.
void SwapSecondPersonNames(Engine& engine, const std::string& questionVariable) {
    const std::string& file = engine.session().CurrentFileName;
    if (!questionVariable.starts_with("AQ") || !file.ends_with("2")) return;
    auto swap = [](std::string& text) {
        text = Replace(text, "ANSIN12", "AAAAA12");
        for (const char* code : {"-AALCA", "-AALCB", "-AALCC", "-AALCD", "-AALCE"})
            text = Replace(text, code, "ANSIN12");
        text = Replace(text, "AAAAA12", "-AALCC");
    };
    QuestionDefinition& d = engine.presentation().Definition;
    swap(d.OverlayText);
    for (int k = 1; k <= d.ItemCount; ++k) swap(d.AnswerChoices[k]);
}

void ReplaceInQuestionText(Engine& engine, const std::string& find, const std::string& replacement) {
    std::string& text = engine.presentation().Definition.OverlayText;
    text = Replace(text, find, replacement);
}

std::string RenderBullets(Engine& engine, const std::string& input) {
    // Without a line mark or a bullet only the trailing blanks go.
    if (input.find(LineMark) == std::string::npos && input.find("BULLET") == std::string::npos) return RTrim(input);
    std::string text = input;
    // Longest runs go first. Eight marks shrink to two in the first round and to one in the last,
    // so longer runs need no case of their own.
    for (int marks = 7; marks >= 2; --marks) {
        const std::string run = markRun(marks);
        for (;;) {
            const int at = InStr(text, run);
            if (at <= 1) break;  // none, or the run that begins the text stays
            // The empty places go; the mark that ends the line before them stays.
            text = Left(text, at - 1) + Mid(text, at + static_cast<int>(run.size()) - 1);
        }
    }
    // A mark at the very end has no entry after it; it goes first, so that "and" lands before a
    // real entry.
    text = RTrim(text);
    if (!text.empty() && text.back() == LineMark) text.pop_back();
    const int last = InStrRev(text, std::string(1, LineMark));
    // Drops the mark and the character after it: "Tom \xBF Ann \xBF Sue" becomes "Tom \xBF Ann and
    // Sue". The blank before "and" is the one that stood before the mark.
    if (last > 1) text = Left(text, last - 1) + "and " + Mid(text, last + 2);
    std::string bullet;
    if (engine.session().BrowserMode != 0) {
        bullet = " <img src=img/uvra<UDS>bullet<UDS>" + engine.scripts().Settings.PresentationStyle + ".gif>";
    } else {
        const bool councilPrint = engine.surfaces().ToPrinter() && engine.session().CompanyType == "council";
        bullet = std::string(1, councilPrint ? '\xBA' : '\xF4');
    }
    text = Replace(text, "BULLET", bullet);
    // The blank before a remaining mark goes, because PrepareQuestionText turns the mark into a
    // comma: "Tom, Ann and Sue".
    return Replace(text, std::string(" ") + LineMark, std::string(1, LineMark));
}

// The letter codes go first, then "~" with the three characters after it: "BLD~015Name" becomes
// "~015Name", then "Name". A "(UU" mask is looked for only when there is no "(##", and a mask
// without a closing bracket stays.
std::string StripLayoutCodes(const std::string& input) {
    std::string text = input;
    for (const char* code : {"BLD", "CTR", "ITL", "UDL"}) text = Replace(text, code, "");
    for (int at = InStr(text, "~"); at > 0; at = InStr(text, "~")) text = Left(text, at - 1) + Mid(text, at + 4);
    int open = InStr(text, "(##");
    if (open == 0) open = InStr(text, "(UU");
    if (open > 0) {
        const int close = InStr(text, ")", open);
        if (close > 0) text = Left(text, open - 1) + Mid(text, close + 1);
    }
    return text;
}

// p is where a CTR or RGT code is looked for, while a TAB code is searched in the first n
// characters. "AB TAB(20)CD EF" with n = 12 gives "AB TAB(20)CD  TAB(20)  EF". A text that begins
// with the TAB code comes back unchanged; one without any code gets two blanks at the break.
std::string CarryAlignmentCode(const std::string& text, int n, int p) {
    const std::string head = Left(text, n);
    const std::string rest = Mid(text, n + 1);
    if (Mid(text, p, 3) == "CTR" || Mid(text, p, 4) == " CTR") return head + " CTR" + rest;
    if (Mid(text, p, 3) == "RGT") return head + " RGT" + rest;
    const int tab = InStr(head, "TAB(");
    if (tab > 0) {
        const int close = InStr(head, ")", tab);
        const std::string code = close > 0 ? Mid(head, tab, close - tab + 1) : Mid(head, tab);
        if (text.starts_with(code)) return text;
        return head + "  " + code + " " + rest;
    }
    return head + "  " + rest;
}

// The order of the markers decides, not their place: "a Q3 b Q2 c" gives 8, the position of Q2.
int FindLanguageMarker(const std::string& text) {
    for (const char* marker : {"Q2", "Q3", "Q4", "Q5"})
        if (const int at = InStr(text, marker); at > 0) return at;
    return 0;
}

// The count runs to the next blank or the end: "*x5 ok" becomes "***** ok". Nothing after "*x"
// means 10, and a first character that is no digit means 0, which removes the code.
std::string ExpandStarRunsIn(const std::string& input) {
    std::string text = input;
    for (int at = InStr(text, "*x"); at > 0; at = InStr(text, "*x", at)) {
        const int blank = InStr(text, " ", at + 2);
        const int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
        const std::string digits = Mid(text, at + 2, end - at - 2);
        int count = 10;
        if (!digits.empty()) count = (digits[0] >= '0' && digits[0] <= '9') ? static_cast<int>(Val(digits)) : 0;
        count = std::clamp(count, 0, 999);
        text = Left(text, at - 1) + std::string(static_cast<std::size_t>(count), '*') + Mid(text, end);
        // Goes on behind the asterisks just written, so they are not searched again.
        at += count;
    }
    return text;
}

void ExpandStarRuns(Engine& engine) {
    QuestionDefinition& d = engine.presentation().Definition;
    for (int k = 1; k <= d.ItemCount; ++k) d.AnswerChoices[k] = ExpandStarRunsIn(d.AnswerChoices[k]);
}

int IsSingleLineOverlay(Engine& engine) {
    return InStr(engine.presentation().Definition.OverlayText, "\r") == 0 ? -1 : 0;
}

// Only one break goes; blanks or a second break behind it stay.
void TidyTextStart(std::string& text) {
    text = LTrim(text);
    if (text.starts_with("\r\n")) text.erase(0, 2);
}

// "KM my dog" and "KM dog" both become "dog". Without everyOccurrence the loop sets its position
// to 0 after one removal and ends.
std::string RemoveKmMy(const std::string& input, bool everyOccurrence) {
    std::string text = input;
    for (int at = InStr(text, "KM "); at > 0; at = everyOccurrence ? InStr(text, "KM ", at) : 0) {
        const std::string after = Mid(text, at + 3, 3);
        text = Left(text, at - 1) + Mid(text, at + (after == "my " || after == "My " ? 6 : 3));
    }
    return text;
}

std::string TranslatedPhrase(Engine& engine, const std::string& phrase) {
    return TranslateQuestionPhrase(engine, phrase);
}

// Without a closing bracket the code's end is unknown, and the text comes back whole.
std::string StripTabPrefix(const std::string& text) {
    if (!text.starts_with("TAB(")) return text;
    const int close = InStr(text, ")");
    return close > 0 ? LTrim(Mid(text, close + 1)) : text;
}

}  // namespace torvaline
