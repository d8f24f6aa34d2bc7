// Number texts of paragraph labels. The number-word cells are ten characters wide, blank
// padded: a word number is the tens cell followed by the units cell, padding and all, as
// the printed labels of the word-numbering editions line up on those widths.
#include "document/layout/number_texts.h"

#include <array>
#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int wordCellWidth = 10;
// The editions whose hidden main number is written as 99.
constexpr CodeList hiddenMainEditions = "b1 d2 a2 a1 b6 a4 a5";
// Editions whose number texts lose a final ".".
constexpr CodeList finalDotlessEditions = "d5";

// One cell of the number-word tables: the number's words in capitals, blank padded.
std::string cell(int n) { return Left(UCase(Trim(NumberToWords(n))) + Space(wordCellWidth), wordCellWidth); }

// Returns the table cell itself, not a copy, so a change through this reference alters the row's
// code at once. The copies that the neighbouring rows keep in cells 3 and 5 do not follow by
// themselves.
std::string& codeOf(DocumentLayout& layout, int row) { return layout.engine().document().tables().Row(row)[4]; }

// The lower of the recorded count and the real size of the table, so loops that stop below it can
// index Document directly.
int rowCount(DocumentLayout& layout) {
    const DocumentTables& tables = layout.engine().document().tables();
    return std::min<int>(tables.ParagraphCount, static_cast<int>(tables.Document.size()));
}

// The first row of the last clause: the topmost of the rows at the foot of the document
// that carry the last clause's main number.
int firstRowOfLastClause(DocumentLayout& layout) {
    // Walks up from the foot. With main numbers 7, 8, 8 on rows 10, 11, 12, row 12 fixes the
    // clause as 8, row 11 becomes the answer and the 7 on row 10 ends the walk, giving 11. The
    // result is 0 when no row counts as numbered.
    const DocumentTables& tables = layout.engine().document().tables();
    int found = 0;
    int clause = -1;
    for (int row = rowCount(layout) - 1; row >= 1; --row) {
        const auto& cells = tables.Document[static_cast<std::size_t>(row)];
        std::string code = cells[4];
        // A code made only of NULs, as RemoveRowFromNumbering leaves behind, has to count as no
        // number. The erasing is done on a copy, so the table keeps its NULs.
        std::erase(code, '\0');
        const char type = cells[6].empty() ? ' ' : cells[6][0];
        if (code.empty() || type == 'F' || type == 'S') continue;
        const int level1 = NumberLevel1(cells[4]);
        if (clause < 0) clause = level1;
        if (level1 < clause) break;
        if (level1 == clause) found = row;
    }
    return found;
}

void appendPlainRun(DocumentLayout& layout, std::int32_t printerX, std::int32_t viewX, const std::string& words) {
    layout.buffer().WritePageLine(layout.CurrentPageLine, 0, printerX, viewX, 0, 0, 0, "", words, 0);
}

// Moves the pen as well as the indent, so the next words start at x and not where the label ended.
void setIndent(DocumentLayout& layout, int x) {
    layout.IndentPrinter = layout.IndentView = x;
    layout.PrinterX = layout.ViewX = static_cast<float>(x);
}

}  // namespace

bool UsesNumberTexts(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, NumberTextEditions) ||
           (CodeIsOneOf(session.CompanyCode, TrustNumberTextEditions) &&
            CodeIsOneOf(session.ProductCode, TrustNumberTextProducts));
}

bool IsRegisterLayout(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, RegisterEditions) && CodeIsOneOf(session.ProductCode, RegisterProducts);
}

// Changes the caller's text in place as well as returning it. The double dot goes first, because
// the hidden number is matched with its single dot: "99..3" becomes "99.3" and then "3", while a
// bare "99" becomes empty.
std::string NumberTextFix(DocumentLayout& layout, std::string& text) {
    const std::string& edition = layout.engine().session().CompanyCode;
    if (const int twice = InStr(text, ".."); twice > 0) text = Left(text, twice) + Mid(text, twice + 2);
    if (CodeIsOneOf(edition, hiddenMainEditions)) {
        if (const int at = InStr(text, "99."); at > 0)
            text = Left(text, at - 1) + Mid(text, at + 3);
        else if (InStr(text, "99") > 0)
            text.clear();
    }
    DropFinalDot(layout, text);
    layout.LastNumberText = text;
    return text;
}

std::string DropLeadingZero(std::string& text) {
    if (Left(text, 1) == "0") text.erase(0, 1);
    return text;
}

std::string DropFinalDot(DocumentLayout& layout, std::string& text) {
    if (CodeIsOneOf(layout.engine().session().CompanyCode, finalDotlessEditions) && text.size() > 1 &&
        text.back() == '.')
        text.pop_back();
    return text;
}

std::string SubClauseLabel(DocumentLayout& layout, int level, const std::string& letter) {
    // Counts from "a" as 1, so "c" gives 3; an empty letter gives 0.
    const int n = letter.empty() ? 0 : static_cast<unsigned char>(letter[0]) - 96;
    const std::string number = std::to_string(n);
    const std::string roman = RomanNumeral(n);
    const std::string asLetter = Left(letter, 1);
    // Per style, the label of levels 2 and 3; levels 1, 4 and 5 are the number.
    struct StyleLabels {
        // The table points at the local strings above, so it must stay inside this call and be
        // built after them.
        int style;
        const std::string* second;
        const std::string* third;
    };
    const std::array<StyleLabels, 5> styles = {{{1, &number, &roman},
                                                {2, &number, &asLetter},
                                                {3, &asLetter, &roman},
                                                {4, &number, &number},
                                                {5, &number, &asLetter}}};
    const int style = layout.engine().systemOptions().NumberingStyle;
    std::string label;
    // For the letter "c" at level 2, style 1 gives "(3)" and style 3 gives "(c)". A style that
    // matches no row leaves the label empty, and only the brackets are returned.
    for (const StyleLabels& s : styles) {
        if (s.style != style || level < 1 || level > 5) continue;
        label = level == 2 ? *s.second : level == 3 ? *s.third : number;
    }
    return "(" + label + ")";
}

std::string NumberWordCells(int n) {
    if (n < 1 || n > 99) return {};
    if (n <= 19) return cell(n);
    // 21 splits into 20 and 1, two cells and twenty characters in all; numbers up to 19 fill a
    // single cell of ten.
    return cell(n / 10 * 10) + cell(n % 10);
}

// A dot left in the label after a leading one is removed marks a main number: "3." is written in
// words at the pen position. Without one, as in ".b", the label is bracketed at a fixed column.
// Either way the caller's text is replaced by what was written.
void WordParagraphNumber(DocumentLayout& layout, std::string& text, const std::string& currentNumberText,
                         int keepIndent) {
    // Kept because text is overwritten below, before the choice of indent compares the original
    // with the current number text.
    const std::string passed = text;
    std::string label = Trim(text);
    if (Left(label, 1) == ".") label.erase(0, 1);
    if (InStr(label, ".") == 0) {
        const std::string current = Trim(currentNumberText);
        // A lone "i" or "v" can be a letter or a Roman numeral. A short current number such as
        // "3.i" makes it a letter, placed in the letter column; "3.2.i" has five characters and is
        // still tested as Roman.
        const bool shortRomanNumber = (Right(current, 2) == ".v" || Right(current, 2) == ".i") && current.size() <= 4;
        const bool roman = !label.empty() && !shortRomanNumber && [&] {
            for (int n = 1; n <= 20; ++n)
                if (RomanNumeral(n) == label) return true;
            return false;
        }();
        std::int32_t x = roman ? 3600 : 3200, viewX = x;
        appendPlainRun(layout, x, viewX, "(" + label + ")");
        // With keepIndent at 1 the label is written but the indent and pen stay where they were.
        // The branch for main numbers does not look at keepIndent.
        if (keepIndent != 1) setIndent(layout, roman ? 1600 : 1200);
        text = "(" + label + ")";
    } else {
        const int n = static_cast<int>(Val(label));
        // The row decides before the number does: the first row of the last clause reads "FINALLY"
        // whatever its number is.
        text = layout.CurrentRow == firstRowOfLastClause(layout) ? std::string("FINALLY") : NumberWordCells(n);
        std::int32_t printerX =
            RoundTwips(layout.PrinterX + static_cast<float>(layout.LeftMargin + layout.ExtraLeftOffset));
        std::int32_t viewX = RoundTwips(layout.ViewX + static_cast<float>(layout.LeftMargin + layout.ExtraLeftOffset));
        appendPlainRun(layout, printerX, viewX, text);
        setIndent(layout, Trim(passed) == Trim(currentNumberText) ? 800 : 1200);
    }
    // Cleared only now, because the positions of a main number above still add it; the next label
    // then starts without it.
    layout.ExtraLeftOffset = 0;
}

void RemoveRowFromNumbering(DocumentLayout& layout) {
    DocumentTables& tables = layout.engine().document().tables();
    const int current = layout.CurrentRow;
    const int count = rowCount(layout);
    // Row 0 and rows past the end are left alone, which also keeps the writes to the row before
    // within the table.
    if (current < 1 || current >= count) return;
    const int clause = NumberLevel1(codeOf(layout, current));
    int lastDecreased = 0;
    // Removing 3.1 from 3.1, 3.2, 3.3 turns the later two into 3.1 and 3.2. The walk ends at the
    // first row with another main number.
    for (int row = current + 1; row < count && NumberLevel1(codeOf(layout, row)) == clause; ++row) {
        std::string& code = codeOf(layout, row);
        if (NumberLevel2(code) > 0) {
            SetCodeCharAt(code, 2, LevelChar(NumberLevel2(code) - 1));
            lastDecreased = row;
        }
        // Each row keeps its neighbours' codes: cell 5 holds that of the row after, cell 3 the
        // first three characters of that of the row before. Both must be rewritten with every
        // change, or the rows disagree about the numbering.
        tables.Row(row - 1)[5] = code;
        if (row + 1 < static_cast<int>(tables.Document.size())) tables.Row(row + 1)[3] = Left(code, 3);
    }
    // If the last row moved has come down to 1, as when 3.2 follows a removed 3.1, it takes the
    // plain clause number 3.
    if (lastDecreased > 0 && NumberLevel2(codeOf(layout, lastDecreased)) == 1) {
        // The neighbours' copies of its code follow it.
        std::string& code = codeOf(layout, lastDecreased);
        SetCodeCharAt(code, 2, '\0');
        tables.Row(lastDecreased - 1)[5] = code;
        if (lastDecreased + 1 < static_cast<int>(tables.Document.size()))
            tables.Row(lastDecreased + 1)[3] = Left(code, 3);
    }
    codeOf(layout, current) = std::string(4, '\0');
    // Must follow the loop, which has just written the next row's code into cell 5 of this row.
    tables.Row(current)[3] = tables.Row(current)[5] = std::string(3, '\0');
    if (current + 1 < static_cast<int>(tables.Document.size())) tables.Row(current + 1)[3] = std::string(3, '\0');
}

// "````(c)" sets the letter number to 3 and returns "(c)" with whatever follows it. Other texts
// come back unchanged and leave the letter number as it was.
std::string AllNumbersLetterLabel(DocumentLayout& layout, const std::string& text) {
    if (Left(text, 4) != "````" || Mid(text, 7, 1) != ")") return text;
    layout.Labels.LetterNumber = static_cast<unsigned char>(text[5]) - 96;
    return Trim(Mid(text, 5));
}

// The tests run in order: bullet, then "\xBE", then a label closed by ")". The levels set by
// labels stay in the layout, so a later bullet is indented beneath them.
void ListIndentRule(DocumentLayout& layout, const std::string& words, int first) {
    const Session& s = layout.engine().session();
    if (!IsRegisterLayout(s) || Left(words, 1) == "(") return;
    const std::string head = Left(words, 4);
    const bool firstLine = first == -1;
    if (InStr(head, "*") > 0) {
        if (!firstLine) layout.ListBulletFlag = true;
        // Under a number and a letter the first line starts at 800 and later lines at 1200.
        setIndent(layout, (layout.ListNumberLevel + layout.ListLetterLevel + (firstLine ? 0 : 1)) * 400);
        return;
    }
    if (InStr(head, "\xBE") > 0) {
        setIndent(layout, firstLine ? 0 : 400);
        return;
    }
    // The bracket must be among the first two characters, so a label is one character long, as in
    // "a)" or "1)". Other words leave the indents unchanged.
    const int close = InStr(Left(words, 2), ")");
    if (close == 0) return;
    const std::string label = Left(words, close - 1);
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'y') {
        layout.ListLetterLevel = 1;
        const int indent = layout.ListNumberLevel * 400 + 400;
        layout.IndentPrinter = layout.IndentView = indent;
        // Makes a hanging label: below a number the indent is 800 and the first line starts at
        // 400, so the text after the label lines up with the lines below.
        layout.PrinterX = layout.ViewX = static_cast<float>(firstLine ? indent - 400 : indent);
        return;
    }
    const double number = Val(label);
    if (number >= 1 && number <= 98) {
        layout.ListNumberLevel = 1;
        layout.IndentPrinter = layout.IndentView = 400;
        layout.PrinterX = layout.ViewX = static_cast<float>(firstLine ? 0 : 400);
    }
}

void ClearRowNumberTexts(DocumentLayout& layout) { layout.RowNumberTexts.fill({}); }

void SetRowNumberText(DocumentLayout& layout, int row, const std::string& text) {
    if (row < 0 || row >= RowNumberTextSlots) return;
    layout.RowNumberTexts[static_cast<std::size_t>(row)] = text;
}

std::string RowNumberTextOf(const DocumentLayout& layout, int row) {
    // A row outside the list reads as empty, just like a row that has no number text, so callers
    // cannot tell the two apart.
    if (row < 0 || row >= RowNumberTextSlots) return {};
    return layout.RowNumberTexts[static_cast<std::size_t>(row)];
}

}  // namespace torvaline
