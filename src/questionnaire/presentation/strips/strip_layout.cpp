// Measuring: the text's width (with its "TAB(" widths) beside the answer area, or its lines
// when it is wider or holds a line break; each item's label, field and suffix, or its text
// lines. Arranging: the sums over the answer items (neither help, list nor yes/no items),
// the layout that the table of rules picks, then the yes/no words in their two right-hand
// columns, help and list items in the button column, and the answer items by the layout.
#include "questionnaire/presentation/strips/strip_layout.h"

#include <algorithm>
#include <string_view>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "questionnaire/presentation/text_measurement.h"
#include "script/commands/store/answer_forms.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose odd columns are as wide as the widest even item.
constexpr CodeList evenColumnEditions = "j1";

constexpr int MaxLabelColumn = 25000;
constexpr int MaxScreenItemHeight = 3000;
constexpr int Multi5Height = 1038;
constexpr int SumLimit = 10001;
constexpr int RowStep = 315;
// Editions whose "ALIGN1" fields start at 3700 rather than 5300.
constexpr CodeList NearAlignEditions = FirstGroupOwnEditions;

QuestionDefinition& definitionOf(Engine& engine) { return engine.presentation().Definition; }
std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool isAnswerItem(AnswerItemKind kind) {
    return kind != AnswerItemKind::HelpButton && kind != AnswerItemKind::ListButton &&
           kind != AnswerItemKind::YesNoWord;
}

// The question text the strip prints: a section heading's keyword and title are not part
// of it.
std::string printedText(const std::string& text) {
    const int heading = InStr(text, "HEADING");
    return heading > 0 ? Trim(Left(text, heading - 1)) : text;
}

// The label, the run of "*" up to the next blank or double quote (that character
// included), and the suffix, as the measure takes them.
struct FieldParts {
    std::string label, run, suffix;
};
FieldParts measuredParts(const std::string& text) {
    const int star = InStr(text, "*");
    int end = star;
    while (end <= static_cast<int>(text.size()) && text[at(end - 1)] != ' ' && text[at(end - 1)] != '"') ++end;
    FieldParts parts;
    parts.label = Left(text, star - 1);
    parts.run = Mid(text, star, end - star + 1);
    parts.suffix = Mid(text, end + 1);
    return parts;
}

// The number of lines a text needs at `width` in the canvas's font (at least one).
int linesAt(const Canvas& canvas, const std::string& text, double width) {
    int lines = 1;
    double used = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const double word = canvas.TextWidth(std::string_view(text).substr(start, end - start + 1));
        if (used > 0 && used + word > width) {
            ++lines;
            used = 0;
        }
        used += word;
        start = end + 1;
    }
    return lines;
}

void measureField(Engine& engine, Canvas& canvas, int k, const std::string& stored) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    StripMeasures& m = p.Measures;
    const FieldParts parts = measuredParts(d.AnswerChoices[k]);
    double labelWidth = canvas.TextWidth(parts.label);
    if (m.LabelMode) {
        labelWidth = std::min<double>(std::max<double>(m.LabelColumnWidth, labelWidth), MaxLabelColumn);
        m.LabelColumnWidth = static_cast<int>(labelWidth);
    }
    const double suffixWidth = canvas.TextWidth(parts.suffix);
    double width = 300 + suffixWidth + canvas.TextWidth(std::string(parts.run.size(), '0')) + labelWidth;
    width = std::min<double>(width, m.AnswerWidth - 400);
    if (engine.surfaces().ToPrinter() && d.AnswerChoices[2] == "N/a") width = std::min(width, 5500.0);
    d.ItemWidth[at(k)] = static_cast<std::int32_t>(width);

    std::string answer = stored.starts_with(">") ? Mid(stored, 3) : std::string();
    answer = Left(answer, static_cast<int>(parts.run.size()));
    std::string shown = FormatAnswerText(engine.session(), answer, p.BuiltStrip * 10, engine.page().StripMask);
    if (d.ItemMasks[at(k)].starts_with("!")) shown = Mid(d.ItemMasks[at(k)], 2) + shown;
    shown += GetMaskSuffix(engine, k);
    double room = width - labelWidth - suffixWidth;
    if (room - 150 > 300) room -= 150;
    room = std::max(room, 100.0);
    // The measuring label is one strip line high per line of the answer it shows.
    int height = linesAt(canvas, shown, room) * p.StripLineHeight + 60;
    if (!engine.surfaces().ToPrinter()) height = std::min(height, MaxScreenItemHeight);
    d.ItemHeight[at(k)] = height;
}

void measureOtherItem(Engine& engine, int k) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    std::string text = d.AnswerChoices[k];
    if (p.VoiceCommandsOn && p.Build.hasFocus == 1) text += "9999";
    MeasureTextLines(engine, text, p.Measures.AnswerWidth, 0);
    d.ItemWidth[at(k)] = p.MeasuredWidth + 300;
    d.ItemHeight[at(k)] = p.MeasuredHeight;
}

bool isYesOrNo(QuestionPresentation& p, const std::string& text) {
    return text == p.YesNoWords[QuestionPresentation::WordYES] || text == p.YesNoWords[QuestionPresentation::WordNO];
}

// The start of each layout: cursor x and y and the first yes/no row.
struct LayoutStart {
    char layout;
    int x, y, yesNoRow;
};

LayoutStart chooseLayout(Engine& engine) {
    QuestionPresentation& p = engine.presentation();
    const QuestionDefinition& d = p.Definition;
    const StripMeasures& m = p.Measures;
    const QuestionOptions& o = p.Options;
    const int h = m.LabelMode ? 100 : 0;
    const int top = m.LabelMode ? 60 : 90;
    const bool lineBreak = InStr(d.OverlayText, "\r") > 0;
    const bool valign = o.VAlign != 0;
    const int aw = m.AnswerWidth;
    const int tw = m.TextWidth;
    // Beside the text the fields keep the same distance from its end with labels or without
    // (and are tried for fit where they go): the text is drawn from x 300 with a blank before
    // each word, so a label column moved 100 to the left would start inside its last word.
    const int beside = tw + 400;
    const int columns = m.OddColumnWidth + m.EvenColumnWidth;
    const bool firstIsYesNo = isYesOrNo(p, d.AnswerChoices[1]);
    if (o.FixedPositions != 0 || o.Align1 != 0 || (aw - 400 >= tw + m.TotalWidth + 400 && !lineBreak && !valign)) {
        int x = beside;
        if (d.OverlayText.ends_with("_")) x = 400 - h;
        if (o.Align1 != 0) x = std::max(x, CodeIsOneOf(engine.session().CompanyCode, NearAlignEditions) ? 3700 : 5300);
        int y = top;
        if (m.TextHeight > 0) {
            y += m.TextHeight - p.StripLineHeight;
            if (p.StripLineHeight == 210) y -= 60;
            if (p.StripLineHeight == 255) y -= 30;
        }
        return {'A', x, y, top};
    }
    if (p.StripLineWidth >= columns && beside + columns < aw && !lineBreak && !valign) return {'B', beside, top, top};
    if (columns >= aw || valign) {
        if (beside + m.WidestItem < aw && (!lineBreak || valign)) return {'E', beside, top, 90};
        if (m.TotalWidth - h + 400 < aw && !valign) {
            const int y = m.TextHeight + (m.LabelMode ? 90 : 120);
            return {'C', 400 - h, y, firstIsYesNo ? 120 : y};
        }
        const int y = m.TextHeight + 120;
        return {'D', 400 - h, y, firstIsYesNo ? 120 : y};
    }
    const int y = m.TextHeight + (m.LabelMode ? 90 : 120);
    return {'F', p.TabOffset - h + 400, y, firstIsYesNo ? 90 : y};
}

void sumItems(Engine& engine) {
    QuestionDefinition& d = definitionOf(engine);
    StripMeasures& m = engine.presentation().Measures;
    m.TotalWidth = m.WidestItem = m.OddColumnWidth = m.EvenColumnWidth = 0;
    for (int k = 1; k <= d.ItemCount; ++k) {
        if (isAnswerItem(ItemKindOf(engine, k)) && m.TotalWidth < SumLimit) {
            const int width = d.ItemWidth[at(k)] + 300;
            m.TotalWidth += width;
            m.WidestItem = std::max(m.WidestItem, width);
            int& column = k % 2 == 1 ? m.OddColumnWidth : m.EvenColumnWidth;
            column = std::max(column, width);
            if (k % 2 == 0 && d.AnswerChoices[at(k)] == "N/a")
                m.EvenColumnWidth = m.OddColumnWidth + d.ItemWidth[at(k - 1)];
        }
        m.TotalWidth -= 300;
    }
    if (CodeIsOneOf(engine.session().CompanyCode, evenColumnEditions))
        m.OddColumnWidth = WidestEvenItem(engine, m.OddColumnWidth);
}

// Yes/no words in their two columns, help and list items in the button column.
bool placeSideItem(Engine& engine, int k) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    StripMeasures& m = p.Measures;
    const AnswerItemKind kind = ItemKindOf(engine, k);
    using W = QuestionPresentation::YesNoWord;
    if (kind == AnswerItemKind::YesNoWord) {
        const std::string& text = d.AnswerChoices[at(k)];
        const bool second = text == p.YesNoWords[W::WordNO] || text == p.YesNoWords[W::Wordna];
        d.ItemLeft[at(k)] = m.AnswerWidth + (second ? 1180 : 480);
        d.ItemTop[at(k)] = m.YesNoRow;
        if (second) m.YesNoRow += RowStep;
        return true;
    }
    if (kind != AnswerItemKind::HelpButton && kind != AnswerItemKind::ListButton) return false;
    const int helpAt = kind == AnswerItemKind::HelpButton ? p.HelpItemNumbers[at(k)] : 0;
    d.ItemLeft[at(k)] = helpAt > 0 ? helpAt : p.StripLineWidth - p.RightColumnWidth / 2 + 310;
    d.ItemTop[at(k)] = m.ButtonRow;
    m.ButtonRow += RowStep;
    return true;
}

}  // namespace

std::string StoredQuestionValue(Engine& engine) {
    if (engine.presentation().Build.question > 9999) return {};
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "POS";
    std::string option;
    return engine.store().AccessStore(slot, op, option);
}

void MeasureStripItems(Engine& engine, int strip) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    StripMeasures& m = p.Measures;
    Canvas& canvas = engine.page().Quest(strip).canvas();
    m.AnswerWidth = p.StripLineWidth - p.RightColumnWidth;
    m.LabelMode = false;
    m.LabelColumnWidth = 0;
    // The label column first, so that every label of the question lines up with the widest.
    for (int k = 1; k <= d.ItemCount; ++k) {
        std::string& text = d.AnswerChoices[at(k)];
        if (text.starts_with("HELP")) {
            m.LabelMode = true;
            continue;
        }
        bool mark = false;
        const std::string position = ParseItemTabStop(engine, text, &mark);
        d.ItemTabStop[at(k)] = mark;
        if (position.empty()) continue;
        m.LabelMode = true;
        m.LabelColumnWidth = std::min(std::max(m.LabelColumnWidth, static_cast<int>(Val(position))), MaxLabelColumn);
    }
    const std::string stored = StoredQuestionValue(engine);
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& text = d.AnswerChoices[at(k)];
        const AnswerItemKind kind = ItemKindOf(engine, k);
        if (InStr(text, "*") > 0 && kind != AnswerItemKind::ListButton && kind != AnswerItemKind::HelpButton)
            measureField(engine, canvas, k, stored);
        else
            measureOtherItem(engine, k);
        if (const int multi = InStr(d.OverlayText, "MULTI5"); multi > 0) {
            d.OverlayText.erase(at(multi - 1), 6);
            d.ItemHeight[at(k)] = Multi5Height;
        }
    }
}

void MeasureQuestionText(Engine& engine, int strip) {
    QuestionPresentation& p = engine.presentation();
    StripMeasures& m = p.Measures;
    m.AnswerWidth = p.StripLineWidth - p.RightColumnWidth;
    const std::string text = printedText(p.Definition.OverlayText);
    if (Trim(text).empty() || InStr(text, "Style =") > 0) {
        m.TextWidth = m.TextHeight = 0;
        return;
    }
    const double tabbed = MeasureTabbedText(engine, strip, text);
    if (tabbed > m.AnswerWidth || InStr(text, "\r\n") > 0) {
        MeasureTextLines(engine, text, m.AnswerWidth, 0);
        m.TextWidth = p.MeasuredWidth + 60;
        m.TextHeight = p.MeasuredHeight + 30;
    } else {
        m.TextWidth = static_cast<int>(tabbed) + 30;
        m.TextHeight = p.StripLineHeight + 90;
    }
}

char ArrangeStripItems(Engine& engine) {
    QuestionPresentation& p = engine.presentation();
    QuestionDefinition& d = p.Definition;
    StripMeasures& m = p.Measures;
    m.AnswerWidth = p.StripLineWidth - p.RightColumnWidth;
    sumItems(engine);
    const LayoutStart start = chooseLayout(engine);
    m.Layout = start.layout;
    m.YesNoRow = start.yesNoRow;
    m.ButtonRow = m.LabelMode ? 60 : 90;
    const int h = m.LabelMode ? 100 : 0;
    int x = start.x;
    int y = start.y;
    bool firstOdd = true;
    for (int k = 1; k <= d.ItemCount; ++k) {
        if (placeSideItem(engine, k)) continue;
        int& left = d.ItemLeft[at(k)];
        int& top = d.ItemTop[at(k)];
        std::int32_t& width = d.ItemWidth[at(k)];
        switch (start.layout) {
            case 'A':
                if (p.Options.FixedPositions != 0) {
                    left = k <= 5 ? PlaceBlankColumn(engine, k) : 0;
                    top = 90;
                    break;
                }
                if (k == 1 && m.AnswerWidth < m.TextWidth + width &&
                    ItemKindOf(engine, 1) == AnswerItemKind::BareField && width > m.TextWidth)
                    width -= m.TextWidth;
                [[fallthrough]];
            case 'C':
                left = x;
                top = y;
                x += width + 30;
                break;
            case 'B':
            case 'F':
                if (k % 2 == 1) {
                    if (!firstOdd) y += d.ItemHeight[at(k)] + (start.layout == 'B' ? 60 : 30);
                    firstOdd = false;
                    left = x;
                } else {
                    left = x + m.OddColumnWidth + 300;
                }
                top = y;
                break;
            case 'D':
                left = 400 - h;
                top = y;
                y += d.ItemHeight[at(k)] + 45;
                break;
            default:  // 'E'
                left = x;
                top = y;
                y += d.ItemHeight[at(k)] + 30;
                break;
        }
    }
    return start.layout;
}

void ArrangeStripFields(Engine& engine, int strip) {
    MeasureQuestionText(engine, strip);
    ArrangeStripItems(engine);
}

}  // namespace torvaline
