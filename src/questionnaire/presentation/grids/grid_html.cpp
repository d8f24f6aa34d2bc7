// The browser form of a grid: each definition line becomes a table cell of its column; text
// inputs, Yes/No radio pairs and column totals carry element names made of the question's
// place on the page, the column and the row, and each input has a script fragment that
// adds it to the posted "TableData" text. Stored values go in as HTML character data.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_references.h"
#include "questionnaire/presentation/grids/grid_layout.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// Editions whose grid cells have shades of their own.
constexpr CodeList shadedGridEditions = "e1 b1";

std::size_t at(int n) { return static_cast<std::size_t>(n); }
std::string two(int n) { return Format(n, "00"); }
constexpr const char* Q = "\"";

std::string numberText(double value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

// Builds one grid into the presentation's GridHtml. run() reads the definition lines into cells,
// then repeats cells downwards, puts in the stored values and joins cells sideways. Until the
// values go in, the word DATAZONE holds their place in the HTML.
class GridHtmlBuild {
public:
    // Place is kept within 1 to 99 so that it always fills two digits of an element name, and the
    // strip within the range of the page's strip list.
    GridHtmlBuild(Engine& engine, int place)
        : engine_(engine),
          p_(engine.presentation()),
          g_(engine.presentation().Grid),
          place_(std::clamp(place, 1, 99)),
          strip_(std::clamp(engine.presentation().BuiltStrip, 0, StripCount - 1)) {}

    void run();

private:
    bool ns() const { return engine_.service().BrowserKind == "NS"; }
    bool locked() const { return p_.QuestionLocked != 0; }
    // Place 3, column 2, row 1 gives "030201". The fixed six digits let repeatCells rename a
    // copied cell by plain replacement.
    std::string id(int column, int row) const { return two(place_) + two(column) + two(row); }
    std::string cell(bool heading, const std::string& alignment, const std::string& content) const;
    std::string takeAlignment(std::string& value) const;
    void readColumnLine(int column, std::string value);
    std::string textInput(int column, int row, const std::string& value, const std::string& alignment);
    void repeatCells();
    void fillValues();
    void joinCells();

    Engine& engine_;
    QuestionPresentation& p_;
    GridHtml& g_;
    int place_;
    int strip_;
    // The width of the column line being read, as a ready style attribute or empty; cell() and
    // textInput() both use it.
    std::string widthAttribute_;
    // The key class for the next inputs. It starts as the question's answer format and a marker in
    // a column line changes it for the lines that follow too, except "UCAS", which textInput()
    // clears after one input.
    std::string keyClass_;
    std::string tableColour_, cellColour_;
    std::array<std::array<std::string, 11>, 11> values_{};
};

// The result must begin with "<TD ", since joinCells inserts its colspan right after these four
// characters. `heading` makes a difference only in the editions with their own shades.
std::string GridHtmlBuild::cell(bool heading, const std::string& alignment, const std::string& content) const {
    const std::string& edition = engine_.session().CompanyCode;
    std::string colour = " bgcolor=" + cellColour_ + ">";
    if (CodeIsOneOf(edition, shadedGridEditions)) colour = heading ? " bgcolor=#dbdede>" : " bgcolor=#f3e2e2>";
    return "<TD " + widthAttribute_ + " " + alignment + colour + content + "</TD>";
}

// Cuts the alignment prefix off `value` and returns its style, so "CTRTotal" leaves "Total".
// Without a prefix the value is left alone.
std::string GridHtmlBuild::takeAlignment(std::string& value) const {
    if (value.starts_with("CTR")) {
        value = Trim(value.substr(3));
        return " style='text-align:center' ";
    }
    if (value.starts_with("RGT")) {
        value = Trim(value.substr(3));
        return " style='text-align:right' ";
    }
    return {};
}

// `value` must hold a "*", which marks the field; the text before and after the field is kept
// around the input. "kg *** each" gives a field of length 3 between "kg " and " each".
std::string GridHtmlBuild::textInput(int column, int row, const std::string& value, const std::string& alignment) {
    const std::string name = id(column, row);
    const int star = InStr(value, "*");
    int length = 0;
    int fieldEnd = InStr(value, " ", star);  // the blank after the field, 0 when none
    // "*x6" asks for a length of 6; "*x" without a number above 0 gets 10. Otherwise the length is
    // counted from the star to the next blank or the end of the text.
    if (Mid(value, star + 1, 1) == "x") {
        const double n = Val(Mid(value, star + 2));
        length = n > 0 ? static_cast<int>(n) : 10;
    } else {
        length = (fieldEnd > 0 ? fieldEnd : static_cast<int>(value.size()) + 1) - star;
    }
    const double widthNumber = Val(Mid(widthAttribute_, InStr(widthAttribute_, ":") + 1));
    // Without a width of its own, a field shorter than 20 gets 8 units a character, so length 6
    // gives 48.
    const std::string style =
        widthAttribute_.empty() && length < 20 ? "style='width:" + std::to_string(8 * length) + "'" : widthAttribute_;
    const std::string size =
        "size= " + std::string(" ") + numberText(widthAttribute_.empty() ? 0 : widthNumber / 12) + " ";
    std::string handlers;
    if (!keyClass_.empty()) {
        // The class passed to the browser's key handler differs from the one kept here: "UCAS" is
        // passed as an empty text and "ALFA" as "Alfa", while others such as "MF" and "NumD" go as
        // they are.
        std::string passed = keyClass_ == "UCAS"   ? std::string()
                             : keyClass_ == "ALFA" ? std::string("Alfa")
                                                   : keyClass_;
        if (ns()) {
            handlers += std::string(" onKeyPress=") + Q + "return KeyHandler(event,'" + passed + "')" + Q;
        } else {
            if (locked()) handlers += " disabled";
            handlers += std::string(" onKeydown=") + Q + "return KeyHandler(event,'" + passed + "')" + Q;
        }
        handlers += std::string(" onKeyup=") + Q + "return KeyUpHandler(event)" + Q;
        if (keyClass_ == "UCAS" || keyClass_ == "ALFA" || keyClass_ == "MF") {
            const std::string change = ns()                  ? "return uppercase(this)"
                                       : keyClass_ == "UCAS" ? "return uppercase(event)"
                                                             : "return uppercase(event);";
            handlers += std::string(" OnChange = ") + Q + change + Q;
        }
        // Holds for one input only; the next one has no handlers unless its line carries a marker
        // again.
        if (keyClass_ == "UCAS") keyClass_.clear();
    }
    // Returns before the total and the post fragment are added, as this form has no element the
    // scripts could read. The DATAZONE in it is still replaced by the stored value.
    if (ns() && locked()) {
        return "<TABLE width=99% BORDER=1 CELLSPACING=0 CELLPADDING=0 bordercolor=White><TR valign=top><TD valign=top "
               "bgcolor=#D0D0D0  height =10 bordercolor=Black>DATAZONE&nbsp;</TD></TABLE>";
    }
    // The "* 1" makes the browser script add numbers instead of joining texts. The expression is
    // left ending in "+", ready for the next field.
    g_.ColumnTotals[at(column)] += "document.MF.I" + name + ".value * 1 + ";
    // When the script runs, this gives the element's digits, its value and a bar, such as
    // "03020112|" for the value 12 in "030201". The "+" at the end lets fragments be strung
    // together.
    g_.PostFragments[at(column)][at(row)] = "'" + name + "'+document.MF.I" + name + ".value +'|'+";
    const std::string after = fieldEnd > 0 ? Mid(value, fieldEnd) : std::string();
    return Left(value, star - 1) + "<INPUT " + handlers + " " + size + " " + alignment + " value='DATAZONE' id=I" +
           name + " name=I" + name + " " + style + " maxlength=" + std::to_string(length) + ">" + after;
}

void GridHtmlBuild::readColumnLine(int column, std::string value) {
    // A line goes into the first free row of its column, so the order of the lines decides the
    // rows. When all rows are taken the line is ignored.
    int row = 1;
    while (row <= GridSize && !g_.Cells[at(column)][at(row)].empty()) ++row;
    if (row > GridSize) return;
    // Each marker found is removed from the text; with several in one line the last in this list
    // decides the key class.
    for (const auto& [marker, format] : {std::pair{"(G)", "MF"}, {"(U)", "UCAS"}, {"(DD/MM/CCYY)", "NumD"}}) {
        if (InStr(value, marker) == 0) continue;
        keyClass_ = format;
        value = Trim(Replace(value, marker, ""));
    }
    // The width must come before any alignment prefix, which is looked for at the start of what
    // remains. "ORW(1800)*x6" leaves "*x6" with a width of 120, the division by 15 turning twips
    // into pixels at 96 to the inch.
    if (value.starts_with("ORW(")) {
        const int close = InStr(value, ")");
        widthAttribute_ = " style='width:" + numberText(Val(Mid(value, 5)) / 15) + "' ";
        value = Trim(close > 0 ? Mid(value, close + 1) : std::string());
    } else {
        // Otherwise the width of an earlier line would carry over to this one.
        widthAttribute_.clear();
    }
    const std::string alignment = takeAlignment(value);
    g_.HighestColumn = std::max(g_.HighestColumn, column);
    g_.HighestRow = std::max(g_.HighestRow, row);
    const std::string name = id(column, row);
    std::string& html = g_.Cells[at(column)][at(row)];
    const std::string current = GetStripCellValue(engine_, strip_, column, row);
    if (value.empty()) {
        // An empty text still makes a cell, so it takes up its row and repeatCells does not fill
        // it from above.
        html = cell(false, alignment, "&nbsp;");
    } else if (value.starts_with("HTML:")) {
        // Tested before the "*" below, so a star inside ready HTML does not turn it into an input.
        html = cell(false, alignment, value.substr(5));
    } else if (value == "CHECKYN") {
        // Anything but exactly "Yes", including no stored value, ticks "No".
        const bool yes = current == "Yes";
        // Each radio stands in a label with its text, so that a click on "Yes" or "No" ticks it.
        html = cell(false, alignment,
                    "<LABEL><INPUT type='Radio'  value='Yes' id=D" + name + " name=D" + name +
                        (yes ? " checked>Yes</LABEL><LABEL><INPUT value='' type='radio' "
                             : " >Yes</LABEL><LABEL><INPUT value='' type='radio' ") +
                        " id=D" + name + " name=D" + name + (yes ? " >No</LABEL>" : " checked>No</LABEL>"));
        // Both radios share one name and "Yes" comes first, so element 0 is "Yes" and the posted
        // value is true or false.
        g_.PostFragments[at(column)][at(row)] = "'" + name + "'+document.MF.D" + name + "[0].checked +'|'+";
    } else if (value == "CTOTAL") {
        const std::string style = widthAttribute_.empty() ? "style='width:72'" : widthAttribute_;
        // The total is named by its column alone and gets no post fragment, so it is shown but not
        // posted.
        html = cell(false, alignment,
                    "<INPUT id=CTOTAL" + std::to_string(column) + " name=CTOTAL" + std::to_string(column) +
                        " disabled " + alignment + " " + style + " bgcolor=#990000 type=label value=0 onKeydown=" + Q +
                        "return KeyHandler(event,'lock')" + Q + ">");
        // The mark goes in front of what the fields above have gathered; fields further down still
        // add theirs behind it.
        g_.ColumnTotals[at(column)] = "INCLUDE" + g_.ColumnTotals[at(column)];
    } else if (InStr(value, "*") > 0) {
        html = cell(false, alignment, textInput(column, row, value, alignment));
    } else {
        html = cell(false, alignment, MarkupToHtml(engine_, value));
    }
    values_[at(column)][at(row)] = current;
}

// Fills each empty cell from the one above. Going downwards, a copy serves in turn as the model
// for the next row, so one input line under a heading is repeated down to the highest row of the
// grid.
void GridHtmlBuild::repeatCells() {
    for (int i = 1; i <= g_.HighestColumn; ++i) {
        for (int j = 2; j <= g_.HighestRow; ++j) {
            std::string& html = g_.Cells[at(i)][at(j)];
            if (!html.empty()) continue;
            html = g_.Cells[at(i)][at(j - 1)];
            std::string& fragment = g_.PostFragments[at(i)][at(j)];
            fragment = g_.PostFragments[at(i)][at(j - 1)];
            // A cell that posts nothing, such as plain text, needs no new names and is copied as
            // it is.
            if (fragment.empty()) continue;
            // The copy gets element names of its own row.
            const std::string from = id(i, j - 1), to = id(i, j);
            // This must happen before fillValues: the copy still holds DATAZONE here, so it does
            // not take over the value of the row above, and no digits of a stored value can be
            // mistaken for the element name.
            html = Replace(html, from, to);
            fragment = Replace(fragment, from, to);
            values_[at(i)][at(j)] = GetStripCellValue(engine_, strip_, i, j);
            // A radio pair shows the copy's own value.
            if (InStr(html, "type='Radio'") > 0) {
                const bool yes = values_[at(i)][at(j)] == "Yes";
                // Both ticks are taken out first and one is put back, so the pair ends up with
                // exactly one whatever the row above had.
                html = Replace(html, " checked>Yes", " >Yes");
                html = Replace(html, " checked>No", " >No");
                html = Replace(html, yes ? " >Yes" : " >No", yes ? " checked>Yes" : " checked>No");
            }
        }
    }
}

void GridHtmlBuild::fillValues() {
    for (int i = 1; i <= g_.HighestColumn; ++i) {
        for (int j = 1; j <= g_.HighestRow; ++j) {
            // Gathered column by column, and from top to bottom within a column, which is the
            // order of the posted values.
            g_.AllPostFragments += g_.PostFragments[at(i)][at(j)];
            std::string& html = g_.Cells[at(i)][at(j)];
            if (const std::size_t zone = html.find("DATAZONE"); zone != std::string::npos)
                html.replace(zone, 8, EscapeHtml(GetStripCellValue(engine_, strip_, i, j)));
        }
    }
}

// A cell containing "..." is emptied and the nearest filled cell to its left is widened by one
// column. With a text in column 1 and "..." in columns 2 and 3, the first cell gets colspan=2 and
// then colspan=3.
void GridHtmlBuild::joinCells() {
    for (int j = 1; j <= g_.HighestRow; ++j) {
        for (int i = 2; i <= g_.HighestColumn; ++i) {
            std::string& html = g_.Cells[at(i)][at(j)];
            if (html.find("...") == std::string::npos) continue;
            html.clear();
            int k = i - 1;
            while (k > 1 && g_.Cells[at(k)][at(j)].empty()) --k;
            std::string& left = g_.Cells[at(k)][at(j)];
            // With nothing filled to the left there is no cell to widen; the cell just stays
            // empty.
            if (left.empty()) continue;
            if (const int span = InStr(left, "colspan="); span > 0) {
                const int n = static_cast<int>(Val(Mid(left, span + 8)));
                int end = span + 8;
                // Steps over the old number, however many digits it has. `end` is 1-based, hence
                // the minus 1 in the index, and the cast is needed because isdigit is undefined
                // for negative characters.
                while (end <= static_cast<int>(left.size()) &&
                       std::isdigit(static_cast<unsigned char>(left[at(end - 1)])))
                    ++end;
                left = Left(left, span + 7) + std::to_string(n + 1) + Mid(left, end);
            } else {
                left = Left(left, 4) + "colspan=2 " + Mid(left, 5);
            }
        }
    }
}

void GridHtmlBuild::run() {
    const ServiceProfile& profile = engine_.service().Settings.Current();
    tableColour_ = profile.Text(ProfileKey::BackColour);
    cellColour_ = profile.Text(ProfileKey::QBackColour);
    // Clearing the grid would also drop the post fragments gathered so far, so they are kept aside
    // and this grid's fragments are added behind them.
    const std::string allBefore = g_.AllPostFragments;
    g_ = GridHtml{};
    g_.AllPostFragments = allBefore;
    keyClass_ = p_.AnswerFormatCode;
    std::string slot = AccessQuestionTable(engine_, 2, {});
    std::string op = "POS";
    std::string option;
    engine_.page().StripCellList[at(strip_)] = engine_.store().AccessStore(slot, op, option);

    for (const std::string& line : GridDefinitionLines(p_.Definition.OverlayText)) {
        const int equals = InStr(line, "=");
        if (equals == 0 || line.starts_with("Style =")) continue;
        // Only the first "=" divides the line, so the value may hold more of them. Double quotes
        // are removed everywhere in it.
        std::string value = Trim(Replace(Mid(line, equals + 1), "\"", ""));
        if (line.starts_with("MainHeading =")) {
            const std::string alignment = takeAlignment(value);
            g_.MainHeadingCell = cell(true, alignment, MarkupToHtml(engine_, value));
            continue;
        }
        const int column = GridLineColumn(line);
        // Also keeps the indexes within the cell arrays.
        if (column < 1 || column > GridSize) continue;
        if (line.starts_with("Heading")) {
            const std::string alignment = takeAlignment(value);
            // A heading is written to row 1 whatever stands there, so it must come before its
            // column's "Column" lines; the first of those would otherwise take row 1 and be
            // replaced.
            g_.Cells[at(column)][1] = cell(true, alignment, MarkupToHtml(engine_, value));
            g_.HighestColumn = std::max(g_.HighestColumn, column);
            g_.HighestRow = std::max(g_.HighestRow, 1);
        } else if (line.starts_with("Column")) {
            readColumnLine(column, value);
        }
    }
    // The order of these three is fixed. Values go in after the copying, so that each row gets its
    // own, and joining comes last, since the cells it empties would otherwise be filled again from
    // the row above.
    repeatCells();
    fillValues();
    joinCells();
    g_.TableOpen = "<TABLE border=0 cellPadding=1 cellSpacing=1 bgcolor=" + tableColour_ + ">";
    g_.TableClose = "</TABLE>";
    g_.TableFlag = "TABLE";
}

}  // namespace

void LayoutGridHtml(Engine& engine, int place) { GridHtmlBuild(engine, place).run(); }

}  // namespace torvaline
