// The number texts of the paragraph numbers. Each level is written by the numbering style
// (the formatters read the style value as a level-kind selector: 1 number, number, roman;
// 2 number, number, letter; 3 and 5 number, letter, roman; 4 numbers only; 0 and 6 and any
// other nothing), gaps between written levels are filled with "()", and the keyed editions
// show a row relative to the numbered row above: a level equal to the row above's is a ">"
// that the layout indents without printing.
#include "document/editing/numbering/numbering_codes.h"

#include <algorithm>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/editing_editions.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr std::string_view hiddenNumbersEdition = "b3";   // nothing printed while ATP1 is "B"
constexpr std::string_view bracketedEdition = "a2";       // "1(2)(iii)": no dots, sub-levels in brackets
constexpr std::string_view fullFirstLevelEdition = "a1";  // every level written out, no brackets

// Twenty cells of five characters, blank-padded.
constexpr std::string_view romanTable =
    "i    ii   iii  iv   v    vi   vii  viii ix   x    xi   xii  xiii xiv  xv   xvi  xvii xviiixix  xx   ";
static_assert(romanTable.size() == 100);

const std::array<std::string, 10>* rowAt(Engine& engine, int row) {
    DocumentTables& tables = engine.document().tables();
    if (row < 0 || static_cast<std::size_t>(row) >= tables.Document.size()) return nullptr;
    return &tables.Document[static_cast<std::size_t>(row)];
}

bool isDeletedKey(const std::string& key) { return !key.empty() && key[0] == 'D'; }

std::string typeLetterOf(const std::string& code) { return Mid(code, TypeLetterAt, 1); }
bool isBlankType(const std::string& letter) { return Trim(letter).empty(); }

// How the levels of one number are written.
struct LevelStyle {
    std::string separator = ".";
    std::string open;
    std::string close;
};

LevelStyle styleFor(const Session& session) {
    if (session.CompanyCode == bracketedEdition) return {"", "(", ")"};
    return {};
}

// The five level texts of level codes, gaps filled.
std::array<std::string, 5> levelTexts(int style, const LevelStyle& form, const std::array<int, 5>& n) {
    enum Kind { Number, Letter, Roman, None };
    Kind second = Number;
    Kind third = Number;
    switch (style) {
        case 1: third = Roman; break;
        case 2: third = Letter; break;
        case 3:
        case 5:
            second = Letter;
            third = Roman;
            break;
        case 4: break;
        default: return {};
    }
    auto write = [](Kind kind, int number) {
        if (kind == Letter) return std::string(1, static_cast<char>(96 + number));
        if (kind == Roman) return RomanNumeral(number);
        return std::to_string(number);
    };
    std::array<std::string, 5> t;
    if (n[0] > 0) t[0] = std::to_string(n[0]) + form.separator;
    const std::array<Kind, 4> kinds = {second, third, Number, Number};
    for (std::size_t k = 1; k < 5; ++k)
        if (n[k] > 0) t[k] = form.open + write(kinds[k - 1], n[k]) + form.close + form.separator;
    if (!t[2].empty() && t[1].empty()) t[1] = "()";
    if (t[1].empty() && t[2].empty() && !t[3].empty()) t[1] = t[2] = "()";
    if (!t[3].empty() && t[2].empty()) t[2] = "()";
    return t;
}

std::array<int, 5> levelsOf(const std::string& levelText) {
    std::array<int, 5> n{};
    for (int k = 0; k < 5; ++k) n[static_cast<std::size_t>(k)] = CodeCharAt(levelText, k + 1);
    return n;
}

bool unknownLevels(const std::array<int, 5>& n) {
    return (n[0] == 5 && n[1] == 6 && n[2] == 7) || (n[1] == 5 && n[2] == 6 && n[3] == 7);
}

std::string plainForm(const std::array<std::string, 5>& t) {
    std::string joined;
    for (const std::string& part : t) joined += part;
    std::erase_if(joined, [](char c) { return c == '>' || c == ' '; });
    return joined;
}

int countOf(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// A row repeating the number above on every level shows as many ">" as the row above
// shows levels (its brackets counted, less one), or one blank.
template <typename Format>
std::string repeatedNumber(DocumentEditing& editing, Format formatRowAbove) {
    editing.RepeatGuard = true;
    const std::string above = formatRowAbove();
    editing.RepeatGuard = false;
    const int g = countOf(above, '>');
    const int p = std::max(countOf(above, '(') - 1, 0);
    return g == 0 && p == 0 ? std::string(" ") : std::string(static_cast<std::size_t>(g + p), '>');
}

// The level text (characters 4 onward, five Chr(0) after) of the nearest row above `row`
// that shows a number; "" when none.
std::string previousLevels(Engine& engine, int row, bool underscore) {
    for (int above = row - 1; above >= 1; --above)
        if (IsNumberedRow(engine, above, underscore))
            return Mid((*rowAt(engine, above))[4], FirstLevelAt) + std::string(5, '\0');
    return {};
}

}  // namespace

int CodeCharAt(std::string_view text, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return 0;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
}

char LevelChar(int n) {
    if (n < 0 || n > 255) throw NumberingOverflow();
    return static_cast<char>(static_cast<unsigned char>(n));
}

std::string LevelChars(std::initializer_list<int> levels) {
    std::string text;
    for (const int n : levels) text += LevelChar(n);
    return text;
}

void SetCodeCharAt(std::string& text, int position, char c) {
    if (position < 1) return;
    if (text.size() < static_cast<std::size_t>(position)) text.resize(static_cast<std::size_t>(position), '\0');
    text[static_cast<std::size_t>(position - 1)] = c;
}

std::string PadLevels(std::string_view text, std::size_t length) {
    std::string padded(text.substr(0, std::min(length, text.size())));
    padded.resize(length, '\0');
    return padded;
}

bool UsesKeyedLayout(const Session& session) { return CodeIsOneOf(session.CompanyCode, KeyedNumberingEditions); }

std::string RomanNumeral(int n) {
    if (n < 1 || n > 20) return {};
    return Trim(romanTable.substr(static_cast<std::size_t>(n - 1) * 5, 5));
}

bool IsNumberedRow(Engine& engine, int row, bool underscore) {
    const auto* columns = rowAt(engine, row);
    if (!columns) return false;
    if (isDeletedKey((*columns)[1]) || isBlankType(typeLetterOf((*columns)[4]))) return false;
    const std::string text = Trim((*columns)[7]);
    return !text.empty() && text != "." && !(underscore && text == "_");
}

std::string NumberText(Engine& engine, int row, int plain, const std::string& levels) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    if (edition == hiddenNumbersEdition && engine.store().Look("ATP1") == "B") return {};
    const auto* columns = rowAt(engine, row);
    if (columns && isDeletedKey((*columns)[1])) return ">";

    std::string typeLetter;
    std::string previous;
    std::string current = levels;
    if (levels.empty()) {
        const std::string code = columns ? (*columns)[4] : std::string();
        typeLetter = typeLetterOf(code);
        current = Mid(code, FirstLevelAt) + std::string(5, '\0');
        previous = previousLevels(engine, row, true);
    }
    const std::array<int, 5> n = levelsOf(current);
    if (isBlankType(typeLetter) && unknownLevels(n)) return "??.??";

    const std::array<std::string, 5> t = levelTexts(engine.systemOptions().NumberingStyle, styleFor(session), n);
    if (plain == 1 || !UsesKeyedLayout(session)) return plainForm(t);

    const bool everyLevel = edition == fullFirstLevelEdition;
    const bool b3 = edition == hiddenNumbersEdition;
    auto same = [&](int k) { return Left(previous, k) == Left(current, k); };
    std::string x = ((!same(1) && row != 2) || everyLevel || (b3 && row == 2)) ? t[0] : std::string(">");
    for (int k = 2; k <= 4; ++k) {
        if (same(k) && !everyLevel) {
            x += ">";
        } else if (b3 && x == std::string(static_cast<std::size_t>(k - 1), '>')) {
            for (int j = 0; j < k; ++j) x += t[static_cast<std::size_t>(j)];
        } else {
            x += t[static_cast<std::size_t>(k - 1)];
        }
    }
    x += same(5) && !everyLevel ? std::string(">") : t[4];
    if (everyLevel) std::erase_if(x, [](char c) { return c == '(' || c == ')'; });
    if (b3 && typeLetter == "I") return {};
    DocumentEditing& editing = engine.editing();
    if (x == ">>>>>" && !editing.RepeatGuard)
        return repeatedNumber(editing, [&] { return NumberText(engine, row - 1, 0, {}); });
    return x;
}

std::string RowNumberText(Engine& engine, int row, int plain) {
    const auto* columns = rowAt(engine, row);
    if (columns && isDeletedKey((*columns)[1])) return ">";
    const std::string code = columns ? (*columns)[4] : std::string();
    const std::string previous = previousLevels(engine, row, false);
    std::string current = PadLevels(Mid(code, FirstLevelAt), 5);

    // A first sub-number with no second one after it is not shown.
    const int last = engine.document().tables().ParagraphCount;
    auto laterRowStarts = [&](const std::string& prefix) {
        for (int later = row + 1; later <= last; ++later) {
            const auto* other = rowAt(engine, later);
            if (other && Mid((*other)[4], FirstLevelAt, static_cast<int>(prefix.size())) == prefix) return true;
        }
        return false;
    };
    // Tested from the deepest level up; a level whose second number exists ends the tests.
    for (int level = 4; level >= 2; --level) {
        const bool deeperEmpty = level == 4 || CodeCharAt(current, level + 1) == 0;
        if (CodeCharAt(current, level) != 1 || !deeperEmpty) continue;
        if (laterRowStarts(current.substr(0, static_cast<std::size_t>(level - 1)) + '\x02')) break;
        current[static_cast<std::size_t>(level - 1)] = '\0';
    }

    const std::array<int, 5> n = levelsOf(current);
    if (isBlankType(typeLetterOf(code)) && unknownLevels(n)) return "??.??";
    const std::array<std::string, 5> t = levelTexts(engine.systemOptions().NumberingStyle, LevelStyle{"", "(", ")"}, n);
    if (plain == 1) return plainForm(t);
    std::string x;
    for (int k = 1; k <= 5; ++k)
        x += Left(previous, k) == Left(current, k) ? std::string(">") : t[static_cast<std::size_t>(k - 1)];
    DocumentEditing& editing = engine.editing();
    if (x == ">>>>>" && !editing.RepeatGuard)
        return repeatedNumber(editing, [&] { return RowNumberText(engine, row - 1, 0); });
    return x;
}

}  // namespace torvaline
