// Paragraph labels. Two families:
//   - editions a2, a1 and b3 "te" take the row's number text from the numbering, whose
//     leading ">" characters give the label's level and x, and place its bracketed pieces
//     at the list levels;
//   - the others build the label from the level numbers of the numbering code: a new main
//     number shows its main part, a continued one only its last part, after the width of
//     what it leaves out.
// State kept across rows (LabelState): the "+" continuations and the third-level carry,
// the inline sub-labels of the paragraph, the IFSSP of the row before, the level-4 text of
// the row before and the number texts laid out.
#include "document/layout/paragraph_labels.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/paragraph_number.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/clause_references.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/layout_seam.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/word_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

namespace {

// Editions that show the whole label of a new main number, however long the row.
constexpr CodeList wholeLabelEditions = "d5 f4 d4 a3 d2 b1 a2 a1 b6 a4 b3 a5";
// Editions whose labels are written in number words.
constexpr CodeList wordLabelEditions = "d3 b7 c8 d4";
// Editions that number even their unnumbered row types.
constexpr CodeList labelEveryRowEditions = "b6 a4";
// Editions where a signing row of type "S" is numbered like an ordinary row.
constexpr CodeList numberedSigningEditions = "d5 f4";
// Editions whose signing start the page end and fitting place themselves.
constexpr CodeList ownSigningStartEditions = "a5 b2 a7 b1 d2 f4 d5";
constexpr std::string_view unnumberedTypes = "MIFLS";
constexpr std::string_view eightZeros = "00000000";
constexpr int inlineLabelMinimum = 150;
constexpr int subLevelStart = 1500;
constexpr int noMainPartStart = 4000;
constexpr char hiddenNumberMark[] = ">>>>>";
// The reference view's levels stand this far from the page's left edge.
constexpr float referenceColumnX = 10900;
// A level-5 number of 99 hides the main number; the hidden main number formats as 99.
constexpr int hiddenMainLevel = 99;
// The key character (0-based) that marks a revision row, "R" or "U", in a key that runs on
// after it.
constexpr std::size_t revisionMarkAt = 10;
// Editions whose blank number label hides the number.
constexpr CodeList blankHidesNumberEditions = "a2";
// Editions whose number labels stand at the margin, not 100 twips in.
constexpr CodeList marginLabelEditions = "a3";
// Editions whose reference view shows the lower levels and the clause code beside a row.
constexpr CodeList referenceCodeEditions = "a1 a2";
// Editions whose first row's text starts after its label.
constexpr CodeList indentedFirstRowEditions = "a1";
// Editions whose text starts at the margin when the foot is fixed.
constexpr CodeList marginTextOnFixedFootEditions = "a2";
// Editions whose number texts come from the row's own numbering.
constexpr CodeList rowNumberTextEditions = "a2";
// Editions that write no inline sub-label in numbering style 6.
constexpr CodeList noInlineSubLabelEditions = "g7 a2 a1 b3";
// Editions whose first row of a new section (level 3 at 1 under a new level 2) is an
// introduction row without the lower levels.
constexpr CodeList sectionIntroductionEditions = "a5";
// Editions whose reference view shows the level numbers at the right.
constexpr CodeList referenceLevelEditions = "a4";
// Editions whose level-4 numbers show only on the plain profile.
constexpr CodeList plainProfileLevelFourEditions = "a4";
// Editions whose "<<HEAD" rows are labelled.
constexpr CodeList headRowLabelEditions = "d2 b1";
// Editions whose labels end in "." and show only when they change.
constexpr CodeList changedLabelEditions = "a3 e2";
// Editions whose text under a fixed foot keeps its offset only outside the "fp" designs.
constexpr CodeList fixedFootOffsetEditions = "a4";
constexpr CodeList fixedFootOffsetProducts = "fp";
// Editions that place the will's signing start at the attestation.
constexpr CodeList attestedSigningStartEditions = "b2 a7";
// Editions whose will's signing start stands its own distance up.
constexpr CodeList signingDistanceEditions = "a5";
// Products whose "L" rows start at the label's indent rather than after it.
constexpr CodeList indentedLetterProducts = "tq pq";

std::array<std::string, 10>& cellsOf(DocumentLayout& l, int row) { return l.engine().document().tables().Row(row); }

int rowCount(DocumentLayout& l) {
    const DocumentTables& tables = l.engine().document().tables();
    return std::min<int>(tables.ParagraphCount, static_cast<int>(tables.Document.size()));
}

struct Widths {
    int printer = 0;
    int view = 0;
};

// The widths of a text in the document font, bold or not, on the printer and the view.
Widths measure(DocumentLayout& l, const std::string& text, bool bold) {
    if (text.empty()) return {};
    Canvas& printer = l.engine().surfaces().OutputDevice();
    Canvas* view = l.ScreenCase() ? l.engine().surfaces().Part(0) : nullptr;
    const bool printerBold = printer.FontBold();
    const bool viewBold = view && view->FontBold();
    printer.SetFontBold(bold);
    if (view) view->SetFontBold(bold);
    const Widths w{l.PrinterWidth(text), l.ViewWidth(text)};
    printer.SetFontBold(printerBold);
    if (view) view->SetFontBold(viewBold);
    return w;
}

// A label run on the row's current line; in word-processor output only the marker runs
// reach the page lines.
void appendRun(DocumentLayout& l, float printerX, float viewX, const std::string& words, int bold) {
    if (l.WordOutput || words.empty()) return;
    std::int32_t px = RoundTwips(printerX + static_cast<float>(l.LeftMargin));
    std::int32_t vx = RoundTwips(viewX + static_cast<float>(l.LeftMargin));
    l.buffer().WritePageLine(l.CurrentPageLine, 0, px, vx, bold, 0, 0, "", words, l.DeletedRow);
}

void placeText(DocumentLayout& l, int x) {
    l.IndentPrinter = l.IndentView = x;
    l.NumberingOffset = x;
    l.PrinterX = l.ViewX = static_cast<float>(x);
}

// The nearest earlier row that is not deleted holds only ".": the row numbers afresh.
bool followsDotRow(DocumentLayout& l, int row) {
    for (int r = row - 1; r >= 1; --r) {
        const auto& cells = cellsOf(l, r);
        if (Left(cells[1], 1) == "D") continue;
        return Trim(cells[7]) == ".";
    }
    return false;
}

bool referenceDisplay(DocumentLayout& l) {
    LabelState& st = l.Labels;
    if (st.ReferenceDisplay < 0)
        st.ReferenceDisplay = l.engine().commands().BuildInfoOn ||
                              l.engine().company().ReadProductIni("Debug Default", "Show References") == "Yes";
    return st.ReferenceDisplay == 1;
}

std::string joinLevels(std::initializer_list<int> levels) {
    std::string out;
    for (const int n : levels) out += (out.empty() ? "" : ".") + std::to_string(n);
    return out;
}

// Lower-case letters in parentheses inside the text become the style's sub-clause label.
void replaceLetterLabels(DocumentLayout& l, std::string& text, int level) {
    for (std::size_t at = FindOutside(text, "("); at != std::string::npos && at + 2 < text.size();
         at = FindOutside(text, "(", at + 1)) {
        const char letter = text[at + 1];
        if (letter < 'a' || letter > 'z' || text[at + 2] != ')') continue;
        const std::string label = SubClauseLabel(l, level, std::string(1, letter));
        text.replace(at, 3, label);
    }
}

}  // namespace

void LayNumberTextLabel(DocumentLayout& l, int row, std::string label, std::string& text) {
    Engine& engine = l.engine();
    const Session& s = engine.session();
    const std::string& edition = s.CompanyCode;
    auto& cells = cellsOf(l, row);
    const std::string& code = cells[4];
    const bool b3te =
        CodeIsOneOf(edition, TrustNumberTextEditions) && CodeIsOneOf(s.ProductCode, TrustNumberTextProducts);
    l.IndentPrinter = l.IndentView = 0;
    if ((CodeIsOneOf(edition, blankHidesNumberEditions) && label == " ") || InStr(cells[0], "#HIDE#") > 0)
        label = hiddenNumberMark;
    const bool suppressed = l.FootReserveFixed != 0;
    if (suppressed) label.clear();
    const int b = CodeIsOneOf(edition, marginLabelEditions) ? 0 : 100;
    int levels = 0;
    while (levels < 5 && levels < static_cast<int>(label.size()) && label[static_cast<std::size_t>(levels)] == '>')
        ++levels;
    constexpr std::array<int, 5> levelX = {800, 1600, 2400, 3200, 1000};
    int x = 0;
    if (levels == 5)
        x = Mid(code, 3, 1) == "S" ? b + levelX[4] : 0;
    else if (levels > 0)
        x = b + levelX[static_cast<std::size_t>(levels - 1)];
    label = Mid(label, levels + 1);
    if (levels == 1) {
        label += " ";
        SendWordLabelLevel(l);
    }
    NumberTextFix(l, label);
    if (!Trim(label).empty()) {
        SetRowNumberText(l, row, label);
        RecordNumberText(l, label);
        l.Labels.CurrentNumberText = label;
    }
    if (!label.empty() && label[0] != '(' && InStr(label, ")") > 0) {
        // "Clause (b)": the words at x 0, each bracketed piece at the next list level.
        std::vector<std::string> pieces;
        std::size_t from = 0;
        for (std::size_t open = label.find('('); open != std::string::npos && pieces.size() < 4;
             open = label.find('(', open + 1)) {
            pieces.push_back(label.substr(from, open - from));
            from = open;
        }
        pieces.push_back(label.substr(from));
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::string piece = Replace(pieces[k], "()", "");
            if (piece.empty()) continue;
            const float px = k == 0 ? 0.0f : static_cast<float>(b + levelX[k - 1]);
            appendRun(l, px, px, piece, 0);
            SendWordLabelPiece(l, piece, k == 1);
        }
    } else if (!Trim(label).empty()) {
        int bold = 0;
        if (b3te) {
            if (std::count(label.begin(), label.end(), '.') < 2) {
                bold = 1;
                label += "FSI";
            } else {
                label.pop_back();
            }
        }
        appendRun(l, static_cast<float>(x), static_cast<float>(x), label, bold);
        SendWordText(l, label, 0, 0, 0);
    }
    if (referenceDisplay(l) && CodeIsOneOf(edition, referenceCodeEditions) && code.size() > 6) {
        appendRun(l, 0, 0, joinLevels({NumberLevel4(code), NumberLevel5(code), NumberLevel6(code), NumberLevel7(code)}),
                  0);
        appendRun(l, referenceColumnX - static_cast<float>(l.LeftMargin),
                  referenceColumnX - static_cast<float>(l.LeftMargin), Left(code, 3), 0);
    }
    int start = 0;
    if (row == 1 && !CodeIsOneOf(edition, indentedFirstRowEditions) && !b3te)
        start = 0;
    else if (!CodeIsOneOf(s.ProductCode, indentedLetterProducts) || Mid(code, 3, 1) != "L")
        start = x + 800 + b;
    else
        start = b;
    if (suppressed && CodeIsOneOf(edition, marginTextOnFixedFootEditions)) start = 0;
    placeText(l, start);
    if (CodeIsOneOf(edition, NumberTextEditions)) replaceLetterLabels(l, text, std::max(levels, 1) + 1);
    if (!label.empty()) SendWordIndent(l);
}

namespace {

// Editions a2, a1 and b3 "te": the number text from the numbering.
void layNumberText(DocumentLayout& l, int row, std::string& text) {
    Engine& engine = l.engine();
    const bool a2 = CodeIsOneOf(engine.session().CompanyCode, rowNumberTextEditions);
    LayNumberTextLabel(l, row, a2 ? RowNumberText(engine, row, 0) : NumberText(engine, row, 0, {}), text);
}

// The label of a row with no number: the row's type sets its offset and right limit.
void layUnnumbered(DocumentLayout& l, char type, std::int32_t setMargin) {
    l.ExtraLeftOffset = 0;
    if (type == 'F') {
        l.RightLimit = l.engine().systemOptions().DocumentBorderStyle == 1 ? 6000 : 5000;
        SendWordRowType(l, 'F');
    }
    if (type == 'I') {
        l.ExtraLeftOffset = measure(l, std::string(eightZeros), false).printer;
        SendWordRowType(l, 'I');
    }
    if (setMargin != 0) l.ExtraLeftOffset = setMargin;
}

// Style 6 writes a list label "(a)" at the start of a text as the next sub-number, and the
// later rows of the clause move on by one at level 2.
void layInlineSubLabel(DocumentLayout& l, int row, std::string& text, int level1, int level2, int level3) {
    const Session& s = l.engine().session();
    if (l.engine().systemOptions().NumberingStyle != 6 || CodeIsOneOf(s.CompanyCode, noInlineSubLabelEditions)) return;
    LabelState& st = l.Labels;
    // A ticked label names its letter: the sub-number goes on from the one before it.
    if (const std::string ticked = AllNumbersLetterLabel(l, LTrim(text)); ticked != LTrim(text)) {
        text = ticked;
        st.SubLabelCount = std::max(0, st.LetterNumber - 1);
    }
    const std::string head = LTrim(text);
    if (head.size() < 3 || head[0] != '(' || head[1] < 'a' || head[1] > 'z' || head[2] != ')') return;
    text = LTrim(head.substr(3));
    ++st.SubLabelCount;
    int a1 = level1, a2 = level2 == 0 ? st.SubLabelCount : level2, a3 = level2 == 0 ? 0 : level3 + st.SubLabelCount,
        a4 = 0;
    const std::string label = FormatParagraphNumber(l.engine(), a1, a2, a3, a4);
    const Widths w = measure(l, label, true);
    appendRun(l, l.PrinterX + static_cast<float>(l.ExtraLeftOffset), l.ViewX + static_cast<float>(l.ExtraLeftOffset),
              label, 1);
    SendWordBoldLabel(l, label, true);
    l.PrinterX += static_cast<float>(std::max(w.printer, inlineLabelMinimum));
    l.ViewX += static_cast<float>(std::max(w.view, inlineLabelMinimum));
    if (level2 != 0) return;
    for (int r = row + 1; r < rowCount(l); ++r) {
        auto& cells = cellsOf(l, r);
        if (Left(cells[1], 1) == "D" || NumberLevel1(cells[4]) != level1) break;
        if (NumberLevel2(cells[4]) > 0) SetCodeCharAt(cells[4], 2, LevelChar(NumberLevel2(cells[4]) + 1));
    }
}

// A row's numbering as the level label reads it: its type, its code without the levels a
// revision row ("R" or "U" in the key) or a section's introduction row leaves out, and
// whether it opens a new main number after the row before it.
struct LevelRow {
    char type = ' ';
    std::string code;
    bool newMain = false;
};

LevelRow levelRowOf(DocumentLayout& l, int row, const std::array<std::string, 10>& cells) {
    const std::string& edition = l.engine().session().CompanyCode;
    LevelRow r;
    r.type = cells[6].empty() ? ' ' : cells[6][0];
    if (CodeIsOneOf(edition, numberedSigningEditions) && r.type == 'S') r.type = 'K';
    r.code = cells[4];
    const std::string& key = cells[1];
    if (key.size() > revisionMarkAt + 1 && (key[revisionMarkAt] == 'R' || key[revisionMarkAt] == 'U'))
        for (int level = 1; level <= 3; ++level) SetCodeCharAt(r.code, level, '\0');
    std::string previous = cells[3];
    if (previous.empty() || followsDotRow(l, row)) previous = std::string(3, '\0');
    if (CodeIsOneOf(edition, sectionIntroductionEditions) && NumberLevel3(r.code) == 1 &&
        Left(r.code, 2) != Left(cells[5], 2)) {
        for (int level = 2; level <= 4; ++level)
            if (static_cast<int>(r.code.size()) >= level) SetCodeCharAt(r.code, level, '\0');
        r.type = 'I';
    }
    if (r.code.empty() || r.code == "0") r.code = std::string(3, '\0');
    r.newMain = r.type != 'I' && NumberLevel1(r.code) != NumberLevel1(previous);
    return r;
}

// The three levels the label counts: a "+" in the text continues the clause, one level 2
// back and one level 3 on for each; a final row or one without a main number has none.
struct LabelLevels {
    int level1 = 0, level2 = 0, level3 = 0;
};

LabelLevels labelLevelsOf(LabelState& st, const LevelRow& r, std::string& text) {
    // A new clause starts its own count of continuations and inline sub-labels.
    if (r.newMain) st.ContinuationCount = st.SubLabelCount = 0;
    if (const std::size_t plus = FindOutside(text, "+"); plus != std::string::npos) {
        text.erase(0, plus + 1);
        ++st.ContinuationCount;
        ++st.LevelThreeCarry;
    } else {
        st.LevelThreeCarry = 0;
    }
    LabelLevels v;
    v.level1 = NumberLevel1(r.code);
    v.level2 = std::max(0, NumberLevel2(r.code) - st.ContinuationCount);
    v.level3 = NumberLevel3(r.code) + st.LevelThreeCarry;
    if (r.type == 'F' || v.level1 == 0) v.level1 = v.level2 = v.level3 = 0;
    return v;
}

// The reference view: the row's key, condition and levels after its text, and in some
// editions the levels again at the right.
void appendReferenceLevels(DocumentLayout& l, const std::string& key, const std::string& code, const LabelLevels& v,
                           std::string& text) {
    text += "-WP" + Mid(key, 3, 6) + ":" + std::to_string(l.ConditionNumber + l.InstanceDigit) + "-" +
            joinLevels({v.level1, v.level2, v.level3, NumberLevel4(code)});
    if (!CodeIsOneOf(l.engine().session().CompanyCode, referenceLevelEditions)) return;
    const std::string shown = code.size() < 4 ? joinLevels({v.level1, v.level2, v.level3})
                                              : joinLevels({NumberLevel4(code), v.level1, v.level2, v.level3});
    const float x = referenceColumnX - static_cast<float>(l.LeftMargin);
    appendRun(l, x, x, "-." + shown, 1);
}

// The paragraph number of the levels; a hidden main number leaves only what follows it.
std::string formattedLabel(DocumentLayout& l, const LabelLevels& v, bool caretLower, bool hideMain) {
    int a1 = hideMain ? hiddenMainLevel : v.level1, a2 = std::max(v.level2 - (caretLower ? 1 : 0), 0),
        a3 = v.level3 + l.Labels.SubLabelCount, a4 = 0;
    std::string label = FormatParagraphNumber(l.engine(), a1, a2, a3, a4);
    if (hideMain) {
        label = Mid(label, InStr(label, ".") + 1);
        DropLeadingZero(label);
    }
    return label;
}

// What of the label shows: a new main number up to its first "." (or whole), a continued
// one after its last split point, the part before it kept hidden for its width.
struct ShownLabel {
    std::string shown, hidden;
    bool mainShown = true;
};

ShownLabel splitLabel(DocumentLayout& l, const std::string& label, const std::string& text, int flag, bool hideMain) {
    const Session& s = l.engine().session();
    const int firstDot = InStr(label, ".");
    const int secondDot = firstDot > 0 ? InStr(label, ".", firstDot + 1) : 0;
    ShownLabel parts{label, {}, !hideMain};
    if (flag != 0) {
        const bool shortens = l.engine().systemOptions().NumberingStyle != 6 &&
                              !CodeIsOneOf(s.CompanyCode, wholeLabelEditions) && !IsFirstGroupEdition(s) &&
                              text.size() > 4 && InStr(Right(text, 4), ">>") == 0;
        if (shortens && firstDot > 0) parts.shown = Left(label, firstDot);
    } else if (const int split = secondDot > 0 ? secondDot : firstDot; split > 0) {
        parts.hidden = Left(label, split);
        parts.shown = Mid(label, split + 1);
        parts.mainShown = false;
    }
    return parts;
}

// The level-4 number of a row that has one (before the signing): one that changed stands on
// its own at the margin; one that did not leads the label.
void placeLevelFour(DocumentLayout& l, const std::string& code, std::string& shown) {
    LabelState& st = l.Labels;
    std::string levelFour = std::to_string(NumberLevel4(code)) + ".";
    if (levelFour == "0.") levelFour.clear();
    if (CodeIsOneOf(l.engine().session().CompanyCode, plainProfileLevelFourEditions) &&
        !Trim(l.PrinterProfile).empty() && l.PrinterProfile != "WP1     ")
        levelFour.clear();
    if (!levelFour.empty()) {
        if (Left(levelFour, 2) != Left(st.PreviousLevelFour, 2)) {
            appendRun(l, 0, 0, levelFour, 1);
            SendWordBoldLabel(l, levelFour, false);
        } else {
            shown = levelFour + shown;
        }
    }
    st.PreviousLevelFour = levelFour;
}

// The label as the edition and numbering style write it: with a final "." shown only when
// it changed, or in style 3 bracketed (a main number) or set in by four blanks.
void styleShownLabel(DocumentLayout& l, ShownLabel& label) {
    std::string& shown = label.shown;
    LabelState& st = l.Labels;
    if (CodeIsOneOf(l.engine().session().CompanyCode, changedLabelEditions)) {
        shown += ".";
        if (shown == st.PreviousShownLabel)
            shown.clear();
        else
            st.PreviousShownLabel = shown;
        return;
    }
    if (l.engine().systemOptions().NumberingStyle != 3) return;
    if (!label.mainShown) {
        shown = "    " + shown;
        return;
    }
    std::string number;
    for (const char c : shown)
        if (c != '(' && c != ')' && c != '.') number += c;
    shown = "(" + StripLeadingZeros(number) + ")  ";
}

// The shown label written bold after the hidden part's width, the text starting no nearer
// than the sub-level (or no-main-part) start.
void writeShownLabel(DocumentLayout& l, const ShownLabel& label, bool commentaryOnly) {
    const Widths hiddenWidth = measure(l, label.hidden, true);
    const Widths shownWidth = measure(l, label.shown, true);
    if (!commentaryOnly) {
        appendRun(l, l.PrinterX + static_cast<float>(hiddenWidth.printer),
                  l.ViewX + static_cast<float>(hiddenWidth.view), label.shown, 1);
        SendWordBoldLabel(l, label.shown, !l.FootReserveFixed);
    }
    l.PrinterX += static_cast<float>(shownWidth.printer + hiddenWidth.printer);
    l.ViewX += static_cast<float>(shownWidth.view + hiddenWidth.view);
    const float least = static_cast<float>(label.mainShown ? subLevelStart : noMainPartStart);
    l.PrinterX = std::max(l.PrinterX, least);
    l.ViewX = std::max(l.ViewX, least);
    l.NumberingOffset = RoundTwips(l.PrinterX);
}

// The text's extra left offset after a label: eight zeros wide, none under a fixed foot
// (but in the editions that keep it outside the "fp" designs on WP100 and WP200).
void setLabelTextOffset(DocumentLayout& l) {
    const Session& s = l.engine().session();
    const bool keepsOffset = CodeIsOneOf(s.CompanyCode, fixedFootOffsetEditions);
    const bool fixedAreaOffset = keepsOffset && CodeIsOneOf(s.ProductCode, fixedFootOffsetProducts) &&
                                 (l.PrinterProfile == "WP100   " || l.PrinterProfile == "WP200   ");
    if (!l.FootReserveFixed || (keepsOffset && !fixedAreaOffset))
        l.ExtraLeftOffset = measure(l, std::string(eightZeros), false).printer;
    else if (keepsOffset)
        l.ExtraLeftOffset = 0;
}

// The other editions: the label from the level numbers.
void layLevelLabel(DocumentLayout& l, int row, std::string& text, bool afterIfssp) {
    Engine& engine = l.engine();
    const Session& s = engine.session();
    const std::string& edition = s.CompanyCode;
    LabelState& st = l.Labels;
    auto& cells = cellsOf(l, row);
    const std::int32_t setMargin = l.ExtraLeftOffset;
    const LevelRow numbering = levelRowOf(l, row, cells);
    const LabelLevels levels = labelLevelsOf(st, numbering, text);
    const bool caretLower = numbering.newMain && st.RowCaret;
    st.RowCaret = false;
    const int flag = l.NumberedParagraphRule(numbering.newMain ? 1 : 0);
    if (referenceDisplay(l)) appendReferenceLevels(l, cells[1], numbering.code, levels, text);

    const bool unnumbered = unnumberedTypes.find(numbering.type) != std::string_view::npos || levels.level1 == 0;
    const bool headRow = CodeIsOneOf(edition, headRowLabelEditions) && InStr(cells[7], "<<HEAD") > 0;
    if ((unnumbered && !CodeIsOneOf(edition, labelEveryRowEditions) && !headRow) || l.DeletedRow != 0) {
        layUnnumbered(l, numbering.type, setMargin);
        return;
    }
    if (afterIfssp) {
        text = "(" + std::to_string(levels.level3) + ") " + text;
        st.ContinuationCount = st.LevelThreeCarry = st.SubLabelCount = 0;
        return;
    }

    const bool hideMain = l.HideMainNumber || NumberLevel5(numbering.code) == hiddenMainLevel;
    ShownLabel label = splitLabel(l, formattedLabel(l, levels, caretLower, hideMain), text, flag, hideMain);
    if (cells[4].size() > 3 && !st.SigningStarted) placeLevelFour(l, numbering.code, label.shown);
    styleShownLabel(l, label);

    NumberTextFix(l, label.shown);
    SetRowNumberText(l, row, label.shown);
    RecordNumberText(l, label.shown);
    const std::string current = st.CurrentNumberText;
    st.CurrentNumberText = label.shown;
    const bool commentaryOnly = GetCommentaryMode(engine) == 2;
    if (CodeIsOneOf(edition, wordLabelEditions) && CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts)) {
        if (!commentaryOnly) WordParagraphNumber(l, label.shown, current, 0);
        return;
    }
    writeShownLabel(l, label, commentaryOnly);
    setLabelTextOffset(l);
    layInlineSubLabel(l, row, text, levels.level1, levels.level2, levels.level3);
}

// The line a signing section started on, searched up the page: 3 lines above the current
// one when the page holds text above it, else the first line after the page's running
// number, less the foot reserve.
void placeAttestedSigningStart(DocumentLayout& l) {
    const int lines = std::max(1, l.LinesPerPage());
    const int pageFirst = l.CurrentPageLine / lines * lines;
    for (int line = l.CurrentPageLine; line >= pageFirst && line >= 0; --line) {
        const std::string& text = l.buffer().Line(line);
        if (InStr(text, "Page Break") > 0) continue;
        std::string words;
        for (const PageRun& run : DecodePageRuns(text))
            if (!IsParagraphMarker(run.words)) words += run.words;
        if (words.size() > 19) {
            l.SigningStartLine = l.SigningStartMark = l.CurrentPageLine - 3;
            return;
        }
    }
    int numberLine = pageFirst;
    for (int line = pageFirst; line >= 1; --line)
        if (InStr(l.buffer().Line(line), "(Page of Pages)") > 0) {
            numberLine = line;
            break;
        }
    l.CurrentPageLine = std::max(0, numberLine + 1 - l.FootReserveLines);
    l.SigningStartLine = l.SigningStartMark = l.CurrentPageLine;
}

// The default-product signing start of edition a5: three lines up after a short page
// start (whose lines are emptied first), else four or five.
int a5SigningDistance(DocumentLayout& l) {
    const int lines = std::max(1, l.LinesPerPage());
    const bool justifiedAbove =
        l.CurrentPageLine >= 4 && ReadJustificationRequest(l.buffer().Line(l.CurrentPageLine - 4)).has_value();
    if (!justifiedAbove && l.CurrentPageLine % lines < 9) {
        const int from = std::max(0, l.CurrentPageLine - l.FootReserveLines - 11);
        for (int line = from; line <= l.CurrentPageLine; ++line) l.buffer().SetLine(line, {});
        l.CurrentPageLine = from;
        return 3;
    }
    return justifiedAbove ? 5 : 4;
}

}  // namespace

void TakeNumberingControls(DocumentLayout& layout, std::string& text) {
    layout.Labels.RowCaret = Left(text, 1) == "^" && text != "^";
    if (Left(text, 2) == "^\\")
        text.erase(0, 2);
    else if (Left(text, 1) == "^" || Left(text, 1) == "\\")
        text.erase(0, 1);
}

void LayParagraphNumber(DocumentLayout& layout, int row, std::string& text) {
    LabelState& st = layout.Labels;
    // IFSSP asks for the label of the row after it: that row takes the request.
    const bool afterIfssp = st.AfterIfssp;
    if (afterIfssp) layout.InlineLabelPending = false;
    st.AfterIfssp = layout.InlineLabelPending;
    st.NumberedIndent = false;
    st.IndentPending = false;
    layout.NumberingOffset = 0;
    if (UsesNumberTexts(layout.engine().session()))
        layNumberText(layout, row, text);
    else
        layLevelLabel(layout, row, text, afterIfssp);
    ExpandRbtcpCode(layout, text);
}

void LayoutExtensions::LayParagraphNumber(DocumentLayout& layout, int row, std::string& text) {
    torvaline::LayParagraphNumber(layout, row, text);
}

void LayoutExtensions::RemoveRowFromNumbering(DocumentLayout& layout, int row) {
    layout.CurrentRow = row;
    torvaline::RemoveRowFromNumbering(layout);
}

void NoteSigningRow(DocumentLayout& layout) {
    const Session& s = layout.engine().session();
    const std::string& edition = s.CompanyCode;
    if (!CodeIsOneOf(edition, ownSigningStartEditions)) {
        layout.Labels.SigningStarted = true;
        layout.SigningStartLine = layout.SigningStartMark = layout.CurrentPageLine;
        AdjustSigningStart(layout);
        layout.SigningBlockMoved = 0;
        SendWordIndentRemoved(layout);
        return;
    }
    if (CodeIsOneOf(edition, attestedSigningStartEditions)) {
        if (IsWillProduct(s)) placeAttestedSigningStart(layout);
        return;
    }
    const int distance = CodeIsOneOf(edition, signingDistanceEditions) && s.ProductCode == GetDefaultProductCode(s)
                             ? a5SigningDistance(layout)
                             : 0;
    layout.SigningStartLine = layout.SigningStartMark = layout.CurrentPageLine - distance;
    layout.FootReserveLines = 0;
    layout.SigningBlockMoved = 0;
    SendWordIndentRemoved(layout);
}

}  // namespace torvaline
