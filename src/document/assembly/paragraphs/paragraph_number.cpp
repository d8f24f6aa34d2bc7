// FormatParagraphNumber: the level numbers written in the current style, with the editions'
// letter, plain and two-digit forms.
#include "document/assembly/paragraphs/paragraph_number.h"

#include <array>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose level-3 numbers under no level 2 move up a level and are lettered into
// the text with a tab, and whose level-2 numbers are plain.
constexpr CodeList letteredSubClauseEditions = "a3";
// Editions whose level-3 numbers under no level 2 are two digits in styles 0 and 1.
constexpr CodeList twoDigitThirdLevelEditions = "a6 c3 b8 c7 c6 d1 b9";
// Editions whose roman level-3 numbers stand in brackets.
constexpr CodeList bracketedRomanEditions = "a2 a1";
// Editions whose level-2 and level-3 numbers both stand in brackets.
constexpr CodeList bracketedLevelEditions = "a8 c4 b4 c5";
// The number indent of style 6: 1100 a dot, or 1350 always.
constexpr CodeList wideStyleSixIndentEditions = "b5 c1 c7 b9";
constexpr CodeList fixedStyleSixIndentEditions = "b4";
// Editions whose style 4 leaves the level-1 number out below 1.
constexpr CodeList styleFourEditions = "b1 d2 a2 a1 b6 a4 f7";

constexpr std::array<const char*, 21> Romans = {"",    "i",    "ii",  "iii",  "iv",    "v",   "vi",
                                                "vii", "viii", "ix",  "x",    "xi",    "xii", "xiii",
                                                "xiv", "xv",   "xvi", "xvii", "xviii", "xix", "xx"};

std::string Letter(int n) { return std::string(1, static_cast<char>(n + 96)); }

// A letter level; above 26 the level is reduced by 26 and written with an "a" in front.
std::string LetterLevel(int& level) {
    if (level > 26) {
        level -= 26;
        return "a" + Letter(level);
    }
    return Letter(level);
}

std::string Plain(int n) { return std::to_string(n); }

std::string TwoDigits(int n) { return Format(n, "00"); }

}  // namespace

std::string FormatParagraphNumber(Engine& engine, int& level1, int& level2, int& level3, int& level4) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    DocumentAssembly& document = engine.document();
    const int style = engine.systemOptions().NumberingStyle;
    if (level1 < 0 || level2 < 0 || level3 < 0 || level4 < 0) return "Error";

    std::string t1 = Plain(level1);
    if (style == 3) t1 = "(" + UCase(Trim(NumberToWords(level1))) + ")";
    if (CodeIsOneOf(edition, letteredSubClauseEditions) && level2 == 0 && level3 != 0) {
        level2 = level3;
        level3 = level4;
        level4 = 0;
    }
    std::string t2;
    if (level2 > 0) {
        if (style == 2)
            t2 = LetterLevel(level2);
        else if (IsNotFirstGroupEdition(session) && !CodeIsOneOf(edition, letteredSubClauseEditions))
            t2 = TwoDigits(level2);
        else
            t2 = Plain(level2);
        if (style == 4) t2 = Plain(level2);
    }
    std::string t3;
    if (level3 > 0) {
        if (style == 0 || style == 1) {
            if (CodeIsOneOf(edition, twoDigitThirdLevelEditions) && level2 == 0)
                t3 = TwoDigits(level3);
            else if (level3 < 160)
                t3 = LetterLevel(level3);
        }
        if (level2 != 0 && (style == 0 || style == 2 || style == 3)) {
            t3 = level3 <= 20 ? Romans[static_cast<std::size_t>(level3)] : "";
            if (CodeIsOneOf(edition, bracketedRomanEditions) && !t3.empty()) t3 = "(" + t3 + ")";
        } else if (level2 == 0 && (style == 2 || style == 3)) {
            t3 = Letter(level3);
        }
        if (style == 4) t3 = Plain(level3);
    }
    if (CodeIsOneOf(edition, bracketedLevelEditions) && !t2.empty() && !t3.empty()) {
        t2 = "(" + t2 + ")";
        t3 = "(" + t3 + ")";
    }
    std::string r = t1 + ".";
    if (!t2.empty()) r += t2;
    if (!t3.empty()) r += "." + t3;

    if (style == 6) {
        r = level1 < 1 ? std::string() : Plain(level1);
        for (const int level : {level2, level3, level4})
            if (level > 0) r += "." + Plain(level);
        int dots = 0;
        for (const char c : r) dots += c == '.';
        if (dots == 0) r += ".";
        if (InStr(Left(document.TranslatedText, 3), ")") > 0 && level3 == 0 && level4 == 0) ++dots;
        int unit = 1000;
        if (CodeIsOneOf(edition, wideStyleSixIndentEditions)) unit = 1100;
        if (CodeIsOneOf(edition, fixedStyleSixIndentEditions)) {
            document.NumberIndent = 1350;
        } else {
            document.NumberIndent = dots < 1 ? unit : unit * dots;
        }
        return r;
    }
    if (CodeIsOneOf(edition, styleFourEditions) && style == 4) {
        r = level1 < 1 ? std::string() : t1;
        if (!t2.empty()) r += "." + t2;
        if (!t3.empty()) r += "." + t3;
    }
    if (const int twice = InStr(r, ".."); twice > 0) r = Left(r, twice) + Mid(r, twice + 2);
    if (r == "0.") r.clear();
    if (CodeIsOneOf(edition, letteredSubClauseEditions) && level3 != 0) {
        std::string& text = document.TranslatedText;
        const std::string letter = Letter(level3);
        if (!text.starts_with("("))
            text = letter + ") TAB(600) " + text;
        else
            text = "xxx" + Mid(text, 2, 2) + " TAB(600) " + Mid(text, 5);
        const int first = InStr(r, ".");
        const int second = first > 0 ? InStr(r, ".", first + 1) : 0;
        if (second > 0)
            r = Left(r, second);
        else
            r += ".";
    }
    return r;
}

}  // namespace torvaline
