// The page layout of a grid: the definition is read into the strip's grid tables, the
// columns are measured and fitted to the main heading, empty cells repeat the cell above,
// and the rows are drawn (or recorded for the printer, or sent as engine records) before
// the list buttons and the marker bar.
#include "questionnaire/presentation/grids/grid_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/marked_text.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "questionnaire/presentation/strips/strip_pictures.h"
#include "script/commands/records/matrix_lists.h"
#include "store/cells/answer_store.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {

namespace {

// Editions whose empty cells have their own width.
constexpr CodeList emptyCellEditions = "a3";
// Editions whose grid headings are their own.
constexpr CodeList headingGridEditions = "a7";

constexpr int MaxDefinitionLines = 80;
// The marker bar fills 270 to 360 and the grid starts at 360, so MarkerRight and GridLeft must
// change together.
constexpr int MarkerLeft = 270, MarkerRight = 360, GridLeft = 360;
constexpr Colour MarkerRed = Rgb(192, 0, 0);

// Turns an int place into an array index. It does no range check, and a negative n would become a
// huge index, so callers keep n inside the table first.
std::size_t at(int n) { return static_cast<std::size_t>(n); }

// The value of a definition line: the text after "= " without its first and last character.
std::string lineValue(const std::string& line) {
    // The equals sign must have a blank after it. A line with a bare "=" gives an empty value, yet
    // readDefinitions still counts it as a row.
    const int equals = InStr(line, "= ");
    if (equals == 0) return {};
    std::string value = Mid(line, equals + 2);
    // Below two characters there is no enclosing pair to take off, and size() - 2 would wrap round
    // for a shorter value.
    if (value.size() < 2) return {};
    return value.substr(1, value.size() - 2);
}

// A text-entry cell's "*x" n: n asterisks, with the mask in brackets after them.
struct EntryCell {
    std::string text;
    int length = 0;
    std::string mask;
};

// The value must contain "*x"; readColumnLine tests that before calling. For "*x 5 (##)" the
// length is 5, the text becomes "***** (##)" and the mask "99".
EntryCell readEntryCell(const std::string& value) {
    EntryCell cell;
    const int star = InStr(value, "*x");
    std::size_t end = static_cast<std::size_t>(star + 1);  // 0-based, after "*x"
    std::size_t digits = end;
    while (digits < value.size() && value[digits] == ' ') ++digits;
    std::size_t stop = digits;
    while (stop < value.size() && stop - digits < 3 && std::isdigit(static_cast<unsigned char>(value[stop]))) ++stop;
    // At most three digits are taken, so stoi cannot overflow. Without digits the length is 10.
    cell.length = stop > digits ? std::stoi(value.substr(digits, stop - digits)) : 10;
    // With no number, the blanks already skipped are put back. "*x (##)" keeps its " (" straight
    // after the asterisks, which the mask test below needs.
    if (stop == digits) stop = end;
    cell.text = Left(value, star - 1) + std::string(static_cast<std::size_t>(cell.length), '*') + value.substr(stop);
    // The mask: " (" right after the asterisks, "#" read as "9".
    const int last = star + cell.length - 1;  // 1-based place of the last asterisk
    // The brackets stay in the cell text; only what is between them becomes the mask. A bracket
    // that is never closed leaves the mask empty.
    if (Mid(cell.text, last + 1, 2) == " (") {
        const int close = InStr(cell.text, ")", last + 2);
        if (close > 0) cell.mask = Replace(Mid(cell.text, last + 3, close - last - 3), "#", "9");
    }
    return cell;
}

// One layout pass over the strip being built, made for a single run(). The first letter of each
// CellKind entry steers the drawing: "h" is a heading, "H" a label, "D" an entry cell and "DCHECK"
// a yes/no cell. readDefinitions writes these letters and drawRow picks the drawing method by
// them. The object holds references into the engine, so it must not outlive it.
class GridLayout {
public:
    // BuiltStrip must be a valid strip, because it indexes GridCellTable here; LayoutGridQuestion
    // checks it beforehand.
    GridLayout(Engine& engine, int current)
        : engine_(engine),
          p_(engine.presentation()),
          page_(engine.page()),
          strip_(p_.BuiltStrip),
          current_(current != 0),
          grid_(page_.GridCellTable[at(strip_)]) {}

    void run();

private:
    Canvas& canvas() { return page_.Quest(strip_).canvas(); }
    // In this mode cells go out as engine records and nothing is painted, but focus stops and
    // printer boxes are still registered.
    bool engineMode() const { return engine_.session().ServiceLaunchMode == EngineHostLaunchMode; }
    bool printing() const { return p_.Build.recordLayout == 1; }
    bool locked() const { return p_.QuestionLocked != 0; }
    int rowFactor() const { return CodeIsOneOf(engine_.session().ProductCode, DoubleRowProducts) ? 2 : 1; }
    // With a line height of 240 a row is 345 high, or 615 for a double-row product.
    double rowHeight() const { return 75 + rowFactor() * (p_.StripLineHeight + 30); }
    // The four numbers are left, top, right and bottom. Callers may give fewer than five texts;
    // the rest are empty strings.
    void send(const std::string& command, std::array<int, 4> n, std::array<std::string, 5> t) {
        engine_.engineMessages().BuildEngineMessage(command, n, t);
    }
    // Does nothing unless the layout is being recorded, so the drawing methods call it without
    // testing.
    void record(double x, double y, double w, double h, const std::string& text) {
        if (printing()) p_.PrintedBoxTable.push_back({x, y, w, h, text});
    }

    void readDefinitions();
    void readColumnLine(int column, int row, std::string value);
    void fitToHeading();
    void repeatCells();
    void drawHeading(double& y);
    void drawRow(int row, double y);
    void drawEntryCell(int column, int row, double x, double y, double width, double h);
    void drawYesNoCell(int column, int row, double x, double y, double width, double h);
    void drawLabelCell(int column, int row, double x, double y, double width, double h);
    std::string columnTotal(int column);
    double addListButtons();
    void drawMarkerBar(double bottom);

    Engine& engine_;
    QuestionPresentation& p_;
    PageModel& page_;
    // grid_ is bound with strip_, and strip_ is read through p_. Members are initialised in the
    // order declared here, so p_, page_ and strip_ must stay above grid_.
    int strip_;
    bool current_;
    GridCells& grid_;
    // Rows filled so far in each column. Every column counts its own: the third line naming column
    // 2 lands in row 3, whatever the other columns hold.
    std::array<int, 11> rowsUsed_{};
    int lastColumn_ = 0;
    int lastRow_ = 0;
    double headingWidth_ = 0;
};

// Fills grid_ line by line and tracks the widest text of each column, the last column and row
// used, and the heading width. Lines of no known form are passed over.
void GridLayout::readDefinitions() {
    Canvas& c = canvas();
    for (std::string line : GridDefinitionLines(p_.Definition.OverlayText)) {
        // Drops the text from the colon after "HTML" up to the next quote: X HTML:abc"def becomes
        // X HTML"def. With no quote, everything from the colon on goes.
        if (const int html = InStr(line, "HTML:"); html > 0) {
            const int colon = html + 4;
            const int quote = InStr(line, "\"", colon);
            line = Left(line, colon - 1) + (quote > 0 ? Mid(line, quote) : std::string());
        }
        if (line.starts_with("Style =")) {
            grid_.Kind = lineValue(line);
        } else if (line.starts_with("MainHeading =")) {
            grid_.Heading = lineValue(line);
            // The font is changed only to measure the heading and is put back at once, because
            // column texts are measured on the same canvas.
            const double size = c.FontSize();
            const bool bold = c.FontBold();
            c.SetFontSize(12);
            c.SetFontBold(false);
            const double w = c.TextWidth("  " + grid_.Heading);
            c.SetFontSize(size);
            c.SetFontBold(bold);
            // Rounds up to the next multiple of 15, adding a full step when already on one: 1000
            // and 990 both become 1005.
            headingWidth_ = 15 * std::floor((w + 15) / 15);
        } else if (line.starts_with("Heading") || line.starts_with("Column")) {
            const int column = GridLineColumn(line);
            // Keeps column and row inside the tables before either is used as an index. A rejected
            // line takes up no row.
            if (column < 1 || column > GridSize || rowsUsed_[at(column)] >= GridSize || InStr(line, "=") == 0) continue;
            const int row = ++rowsUsed_[at(column)];
            lastColumn_ = std::max(lastColumn_, column);
            lastRow_ = std::max(lastRow_, row);
            if (line.starts_with("Heading")) {
                std::string& kind = grid_.CellKind[at(column)][at(row)];
                kind = "h" + lineValue(line);
                grid_.ColumnWidth[at(column)] =
                    std::max(grid_.ColumnWidth[at(column)], c.TextWidth(" " + StripLayoutCodes(kind)));
            } else {
                readColumnLine(column, row, lineValue(line));
            }
        }
    }
}

// Sorts one cell into entry, yes/no or label, stores its kind and widens the column if the cell
// needs it.
void GridLayout::readColumnLine(int column, int row, std::string value) {
    double minimum = 0;
    if (value.starts_with("ORW(")) {
        const int close = InStr(value, ")");
        // The number in "ORW(n)" is the least width, rounded down to a multiple of 15: ORW(500)
        // gives 495. The prefix is then cut off so that the rest is read as an ordinary cell.
        minimum = 15 * std::floor(Val(Mid(value, 5)) / 15);
        value = LTrim(close > 0 ? Mid(value, close + 1) : std::string());
    }
    std::string& kind = grid_.CellKind[at(column)][at(row)];
    double width = 0;
    // This test comes first, so a value with "*x" anywhere in it is an entry cell, whatever it
    // begins with.
    if (InStr(value, "*x") > 0) {
        const EntryCell cell = readEntryCell(value);
        kind = "D" + cell.text;
        grid_.CellMaxLength[at(column)][at(row)] = cell.length;
        grid_.CellMask[at(column)][at(row)] = cell.mask;
        width = canvas().TextWidth(" " + StripLayoutCodes(kind));
    } else if (value.starts_with("CHECKYNA") || value.starts_with("CHECKYN") || value.starts_with("CHECKNA")) {
        // The stored kind begins "DCHECK" with the button shape from character 7, which is where
        // drawYesNoCell reads it. CHECKNA takes half the width and later gets one focus stop
        // instead of two.
        kind = "D" + value;
        width = value.starts_with("CHECKNA") ? 630 : 1260;
        if (CodeIsOneOf(engine_.session().CompanyCode, emptyCellEditions) &&
            GetStripCellValue(engine_, strip_, column, row).empty() && column <= 9) {
            // This edition stores No as "No": an empty tick cell is written so.
            std::string slot = AccessQuestionTable(engine_, 2, {});
            std::string op = "STORENAM2";
            std::string option;
            const std::string name = engine_.store().AccessStore(slot, op, option);
            // The cell name is the first four characters of the stored name, a point, the column
            // and a two-digit row: ABCD with column 3, row 7 gives "ABCD.307". The column has one
            // digit, hence the limit of 9 above. The page's own copy is set next so that both hold
            // "No".
            WriteMatrixCell(engine_, Left(name, 4) + "." + std::to_string(column) + Format(row, "00"), "No");
            SetStripCellValue(engine_, strip_, column, row, "No");
        }
    } else {
        // An empty value still stores "H", so a cell defined as blank is not empty to repeatCells
        // and stays blank.
        kind = "H" + value;
        width = canvas().TextWidth(" " + StripLayoutCodes(kind));
    }
    width = std::max(width, minimum);
    grid_.ColumnWidth[at(column)] = std::max(grid_.ColumnWidth[at(column)], width);
}

// Makes heading and columns equally wide. Columns wider than the heading stretch the heading;
// narrower ones are scaled up to it in proportion.
void GridLayout::fitToHeading() {
    double sum = 0;
    for (int i = 1; i <= lastColumn_; ++i) sum += grid_.ColumnWidth[at(i)];
    // The test for zero also keeps the division below from running on a grid without columns.
    if (sum > headingWidth_ || sum <= 0) {
        headingWidth_ = std::max(headingWidth_, sum);
        return;
    }
    double others = 0;
    for (int i = 1; i <= lastColumn_; ++i) {
        double& w = grid_.ColumnWidth[at(i)];
        // Rounds each scaled width to a multiple of 15. Three columns of 300 under a heading of
        // 1005 scale to 335 and become 330 each.
        w = std::floor((w * headingWidth_ / sum + 7) / 15) * 15;
        if (i > 1) others += w;
    }
    // The first column takes the rounding remainder, so the widths add up exactly to the heading:
    // 1005 - 660 = 345 in that example.
    grid_.ColumnWidth[1] = headingWidth_ - others;
}

void GridLayout::repeatCells() {
    // Rows go from top to bottom, so a copied cell is itself copied on and one definition can fill
    // the whole column below it. Row 1 has nothing above it and may keep empty cells, which
    // drawRow leaves undrawn.
    for (int j = 2; j <= lastRow_; ++j)
        for (int i = 1; i <= lastColumn_; ++i)
            if (grid_.CellKind[at(i)][at(j)].empty()) grid_.CellKind[at(i)][at(j)] = grid_.CellKind[at(i)][at(j - 1)];
}

// Moves y past the heading: 300 for the box and 30 for the gap. Without a heading y is unchanged
// and the rows start at the top.
void GridLayout::drawHeading(double& y) {
    if (grid_.Heading.empty()) return;
    const double m = headingWidth_;
    // A copy, because DrawMarkedWord takes the codes out of the text it is given, while the record
    // below needs the heading with its codes.
    std::string text = grid_.Heading;
    if (engineMode()) {
        send("ZH", {GridLeft, static_cast<int>(y), GridLeft + static_cast<int>(m), static_cast<int>(y) + 300}, {text});
    } else {
        Canvas& c = canvas();
        c.Line(GridLeft, y, GridLeft + m, y + 300, page_.BackColour(), LineShape::FilledBox);
        c.Line(GridLeft, y, GridLeft + m, y + 300, ColourBlack, LineShape::Box);
        const double size = c.FontSize();
        c.SetFontSize(11);
        double x = 390;
        const std::string plain = StripLayoutCodes(Replace(text, "RGT", ""));
        if (InStr(text, "RGT") > 0) {
            text = Replace(text, "RGT", "");
            // The text ends 30 short of the right edge: with m = 1200 and a text 500 wide, x is
            // 1030 and the text ends at 1530 in a box ending at 1560.
            x = m + 330 - c.TextWidth(plain);
        } else if (InStr(text, "CTR") > 0) {
            text = Replace(text, "CTR", "");
            x = 345 + (m - 15 - c.TextWidth(plain)) / 2;
        }
        c.SetCurrentX(x);
        c.SetCurrentY(y + 30);
        DrawMarkedWord(engine_, text, strip_, 0);
        c.SetFontSize(size);
        // DrawMarkedWord leaves the font styles of its word set, so they are cleared before the
        // rows are measured and drawn.
        c.SetFontBold(false);
        c.SetFontItalic(false);
        c.SetFontUnderline(false);
    }
    record(GridLeft, y, m, 300, grid_.Heading + "HDG");
    y += 330;
}

// Records the cell, sends it or paints it, and gives it a focus stop when the question is not
// locked.
void GridLayout::drawEntryCell(int column, int row, double x, double y, double width, double h) {
    std::string& kind = grid_.CellKind[at(column)][at(row)];
    const std::string value = GetStripCellValue(engine_, strip_, column, row);
    const std::string align = InStr(kind, "RGT") > 0 ? "RGT" : InStr(kind, "CTR") > 0 ? "CTR" : "";
    record(x, y, width, h, value + align);
    if (engineMode()) {
        send("ZI", {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + h)},
             {kind + ":: " + std::to_string(column) + ", " + std::to_string(row), value});
    }
    const Colour fill = locked() ? Rgb(192, 192, 192) : ColourWhite;
    // This must follow the engine record above, which still sends the kind that a locked cell
    // loses here. An open cell gets a stop number made of strip, column and row: strip 2, column
    // 3, row 4 gives 3234.
    if (locked())
        kind.clear();
    else
        page_.AddFocusStop(3000 + strip_ * 100 + column * 10 + row);
    // Returns only after the focus stop is added, so the stops are the same in both modes.
    if (engineMode()) return;
    Canvas& c = canvas();
    c.Line(x, y, x + width, y + h, fill, LineShape::FilledBox);
    c.Line(x, y, x + width, y + h, ColourBlack, LineShape::Box);
    // The value is drawn off-screen and copied in, so a long value stays inside its cell.
    Canvas& drawing = p_.Pictures().Dummydraw();
    // Leaves 45 for the margins. A column narrower than 45 is treated as 100 wide, so the room
    // never goes negative.
    const double room = (width < 45 ? 100 : width) - 45;
    RecordingCanvas* recorded =
        &drawing == &p_.Pictures().recordedDummydraw() ? &p_.Pictures().recordedDummydraw() : nullptr;
    if (recorded) {
        // The drawing surface is shared by all cells; without this the text of the previous cell
        // would be carried into this one.
        recorded->calls.clear();
        // The picture size is a fifteenth of the layout size, so a room of 1200 gives 80. It is
        // held to at least 1 in both directions.
        recorded->setPictureSize(std::max(1, static_cast<int>(room / 15)),
                                 std::max(1, static_cast<int>((h - 30) / 15)));
    }
    drawing.SetBackColor(fill);
    drawing.Cls();
    drawing.SetFontSize(c.FontSize());
    drawing.SetForeColor(locked() ? Rgb(128, 128, 128) : c.ForeColor());
    double tx = 15;
    if (align == "RGT")
        tx = room - 15 - drawing.TextWidth(value);
    else if (align == "CTR")
        tx = (room - 15 - drawing.TextWidth(value)) / 2;
    drawing.SetCurrentX(tx);
    drawing.SetCurrentY(15);
    drawing.Print(value, true);
    CopyDrawingToStrip(engine_, strip_, x + 15, y + 15);
    if (!recorded) return;
    // A recorded picture carries its text into the strip's record.
    const Colour fore = c.ForeColor();
    for (const CanvasCall& call : recorded->callsOf(CanvasCall::Kind::Text)) {
        c.SetForeColor(call.colour);
        // The recorded position is relative to the picture, which sits 15 inside the cell: text at
        // 15 in a cell at 360 lands at 390.
        c.SetCurrentX(x + 15 + call.x);
        c.SetCurrentY(y + 15 + call.y);
        c.Print(call.text, true);
    }
    c.SetForeColor(fore);
}

// Draws a cell with its yes/no buttons and registers one focus stop for the shape "NA" and two for
// the others.
void GridLayout::drawYesNoCell(int column, int row, double x, double y, double width, double h) {
    const std::string& kind = grid_.CellKind[at(column)][at(row)];
    // "DCHECK" is six characters long, so "DCHECKYNA" gives "YNA" and "DCHECKNA" gives "NA".
    const std::string shape = Trim(Mid(kind, 7, 3));
    const std::string value = GetStripCellValue(engine_, strip_, column, row);
    // Anything other than "Yes", an empty cell included, is recorded as No.
    record(x, y, width, h, value == "Yes" ? "CTRYes" : "CTRNo");
    const int n = strip_ * 100 + column * 10 + row;
    // Remembers the count before this cell's stops are added, so that the focus test below can
    // tell whether the page's focus lies on one of them.
    const int before = page_.FocusStopCount;
    page_.AddFocusStop(3000 + n);
    if (shape != "NA") page_.AddFocusStop(18000 + n);
    if (engineMode()) {
        send("ZC", {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + h)},
             {kind + ":: " + std::to_string(column) + ", " + std::to_string(row), value});
        return;
    }
    Canvas& c = canvas();
    c.Line(x, y, x + width, y + h, ColourWhite, LineShape::FilledBox);
    c.Line(x, y, x + width, y + h, ColourBlack, LineShape::Box);
    // 0 means the focus is elsewhere, 1 the first button and 2 the second. The stop's number range
    // tells them apart: 3234 is below 15001 and gives 1, 18234 gives 2. FocusElement counts from
    // 1, the list from 0.
    int focus = 0;
    if (current_ && p_.FocusElement > before && p_.FocusElement <= page_.FocusStopCount)
        focus = page_.FocusStopList[at(p_.FocusElement - 1)] < 15001 ? 1 : 2;
    DrawYesNoButtons(engine_, strip_, x, y, width - 30, shape, value, current_, focus);
}

// Draws headings and fixed texts. Headings are white on a dark fill, labels use the
// questionnaire's text level on a light one.
void GridLayout::drawLabelCell(int column, int row, double x, double y, double width, double h) {
    const std::string& kind = grid_.CellKind[at(column)][at(row)];
    const bool heading = kind.starts_with('h');
    const bool a7 = CodeIsOneOf(engine_.session().CompanyCode, headingGridEditions);
    // Drops the kind letter. The kind is not empty here, because drawRow has matched its first
    // letter.
    std::string text = kind.substr(1);
    // The browser pages fill a "CTOTAL" cell with its column's sum; the page shows the same.
    if (text == "CTOTAL") text = "RGT" + columnTotal(column);
    record(x, y, width, h, text + "HDG");
    if (engineMode()) {
        send("ZL", {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + h)},
             {text});
        return;
    }
    Canvas& c = canvas();
    const Colour fill =
        heading ? (a7 ? Rgb(0, 128, 128) : Rgb(92, 92, 92)) : (a7 ? Rgb(128, 255, 255) : Rgb(180, 180, 180));
    c.Line(x, y, x + width, y + h, fill, LineShape::FilledBox);
    c.Line(x, y, x + width, y + h, ColourBlack, LineShape::Box);
    std::string align;
    // Only a code at the very start aligns the cell. It is cut off after the record and the engine
    // message, which both carry it.
    if (text.starts_with("RGT") || text.starts_with("CTR")) {
        align = text.substr(0, 3);
        text = text.substr(3);
    }
    const Colour fore = c.ForeColor();
    // Set before measuring so that the width matches the text as drawn; DrawMarkedWord then sets
    // the style again from the word's own codes.
    const bool bold = InStr(kind, "BLD") > 0;
    c.SetFontBold(bold);
    // "TICK" is drawn as a single symbol, so one letter stands in for its width.
    const double textWidth = c.TextWidth(text == "TICK" ? std::string("X") : StripLayoutCodes(text));
    double tx = x + 30;
    if (align == "RGT")
        tx = x + width - 15 - textWidth;
    else if (align == "CTR")
        tx = x + (width - 15 - textWidth) / 2;
    c.SetCurrentX(tx);
    c.SetCurrentY(y + 30);
    if (!heading)
        c.SetForeColor(
            Rgb(QuestionnaireTextLevel(engine_), QuestionnaireTextLevel(engine_), QuestionnaireTextLevel(engine_)));
    DrawMarkedWord(engine_, text, strip_, heading ? -1 : 0);
    c.SetFontBold(false);
    c.SetFontItalic(false);
    c.SetFontUnderline(false);
    // Puts back the colour that DrawMarkedWord or the label shade replaced, since entry cells draw
    // their values in the canvas's fore colour.
    c.SetForeColor(fore);
}

// The sum of the column's entry cells as the page shows a number: whole, or to two places.
std::string GridLayout::columnTotal(int column) {
    // Yes/no cells and labels are left out. Cells of 10 and 2 give "12", cells of 10 and 2.5 give
    // "12.50".
    double sum = 0;
    for (int row = 1; row <= lastRow_; ++row) {
        const std::string& kind = grid_.CellKind[at(column)][at(row)];
        if (kind.starts_with('D') && !kind.starts_with("DCHECK"))
            sum += Val(GetStripCellValue(engine_, strip_, column, row));
    }
    return sum == std::floor(sum) ? Format(sum, "0") : Format(sum, "0.00");
}

void GridLayout::drawRow(int row, double y) {
    const double h = rowHeight();
    QuestStrip& strip = page_.Quest(strip_);
    const QuestionOptions& o = p_.Options;
    // Gives each row from the second on its own list button, unless column 7 holds the N/A label.
    // A strip's codes end at strip * 10 + 9, so strip 2 stops at 29 and later rows get none.
    if (o.TablePowerSet != 0 && row >= 2 && grid_.CellKind[7][at(row)] != "HCTRN/A" &&
        p_.ButtonCounter < strip_ * 10 + 9) {
        const int code = ++p_.ButtonCounter;
        AddStripButton(engine_, code, p_.StripLineWidth - 500, y, 32, o.TablePowerSecond + "16DLIST16",
                       p_.Build.question, o.TablePowerFirst + "/");
        page_.StripButtonTable[at(code)].ListCode = o.TablePowerSecond + "DLIST16";
    }
    double x = GridLeft;
    for (int i = 1; i <= lastColumn_; ++i) {
        const double width = grid_.ColumnWidth[at(i)];
        // "DCHECK" has to be tested before the plain "D" that it also begins with. A cell of no
        // kind draws nothing but still takes its width, which keeps the later columns in place.
        const std::string& kind = grid_.CellKind[at(i)][at(row)];
        if (kind.starts_with("DCHECK"))
            drawYesNoCell(i, row, x, y, width, h);
        else if (kind.starts_with('D'))
            drawEntryCell(i, row, x, y, width, h);
        else if (kind.starts_with('H') || kind.starts_with('h'))
            drawLabelCell(i, row, x, y, width, h);
        x += width;
    }
    (void)strip;
}

// Makes a button for each help or list item among the answer choices and returns the lowest edge
// they need, or 0 when there are none.
double GridLayout::addListButtons() {
    QuestionDefinition& d = p_.Definition;
    double lowest = 0;
    double lastX = -1, lastY = -1;
    int listCounter = 0;
    for (int k = 1; k <= std::min(d.ItemCount, MaxItems); ++k) {
        std::string& item = d.AnswerChoices[at(k)];
        if (!item.starts_with("HELP ") && !item.starts_with("LIST") && !item.starts_with("DLIST")) continue;
        // Shares the strip's button codes with the row buttons from drawRow; items left when the
        // codes run out get no button.
        if (p_.ButtonCounter >= strip_ * 10 + 9) break;
        const int code = ++p_.ButtonCounter;
        ++listCounter;
        double x = p_.StripLineWidth - p_.RightColumnWidth / 2.0 + 310;
        if (item.starts_with("HELP ")) {
            // The help text is saved under the last digit of the code before the item is
            // overwritten below. item is a reference, so the question definition itself then holds
            // the list code.
            p_.HelpItemTexts[at(strip_)][at(code % 10)] = item;
            if (const double helpX = Val(Mid(item, 6)); helpX > 0) x = helpX;
            item = "LIST09SPECIAL6";
        }
        int number = 0;
        std::string listCode;
        if (item.starts_with("LIST")) {
            // "LIST09SPECIAL6" gives number 9, turned into 18, and the list code "SPECIAL6". A
            // "DLIST" item takes one digit as its number and keeps its whole text as the code.
            number = static_cast<int>(Val(Mid(item, 5, 2)));
            if (number == 9) number = 18;
            listCode = Mid(item, 7);
        } else {
            number = static_cast<int>(Val(Mid(item, 6, 1)));
            listCode = item;
        }
        // Under a heading the buttons step down row by row: with rows of 345, code 21 is placed at
        // 345 * 2 + 360 = 1050.
        const double y = grid_.Heading.empty() ? 60 : rowHeight() * (code % 10 + 1) + 360;
        // A button that would land exactly on the one before it moves 700 to the left.
        if (x == lastX && y == lastY) x -= 700;
        lastX = x;
        lastY = y;
        page_.RegisterField('P', code, p_.Build.question, listCounter);
        const std::string caption = p_.Options.TablePowerSet != 0 ? p_.Options.TablePowerFirst + "/" : "";
        AddStripButton(engine_, code, x, y, 2 * number, std::to_string(number), p_.Build.question, caption);
        page_.StripButtonTable[at(code)].ListCode = listCode;
        lowest = std::max(lowest, y + 60 + 285);
    }
    return lowest;
}

// Paints the bar left of the grid, red for the current question and in the page's back colour
// otherwise. Without a start gap its outline begins above the strip's top edge.
void GridLayout::drawMarkerBar(double bottom) {
    if (engineMode()) return;
    const bool noStartGap = p_.Options.NoStartGap != 0;
    Canvas& c = canvas();
    c.Line(MarkerLeft, noStartGap ? 0 : 60, MarkerRight, bottom - 7, current_ ? MarkerRed : page_.BackColour(),
           LineShape::FilledBox);
    c.Line(MarkerLeft, noStartGap ? -15 : 60, MarkerRight, bottom - 7, ColourBlack, LineShape::Box);
}

// Lays out the whole grid. The cell list is fetched before the definition is read, because reading
// a tick cell can already ask for its value.
void GridLayout::run() {
    Canvas& c = canvas();
    c.SetFontBold(false);
    c.SetFontItalic(false);
    const int level = QuestionnaireTextLevel(engine_);
    c.SetForeColor(Rgb(level, level, level));
    std::string slot = AccessQuestionTable(engine_, 2, {});
    std::string op = "POS";
    std::string option;
    page_.StripCellList[at(strip_)] = engine_.store().AccessStore(slot, op, option);
    [[maybe_unused]] const bool loaded = page_.LoadAnswerBox(strip_ * 10);
    assert(loaded);  // a strip on the page has its box
    AnswerBox& box = page_.Qtxt(strip_ * 10);
    box.Visible = false;
    box.BackColor = ColourWhite;
    box.Enabled = true;
    // Must come before reading: widths only ever grow and filled cells are not overwritten by
    // repeatCells, so leftovers of an earlier grid would show.
    grid_.Reset();
    readDefinitions();
    // Fitting needs the final width of every column, and repeating needs the last row, so both
    // wait for the full definition.
    fitToHeading();
    repeatCells();

    double y = p_.Options.NoStartGap != 0 ? -15 : 60;
    grid_.Top = y;
    drawHeading(y);
    const double h = rowHeight();
    QuestStrip& strip = page_.Quest(strip_);
    for (int j = 1; j <= std::min(lastRow_, GridSize); ++j) {
        // The strip is made taller before the row is drawn: with y = 60, rows of 345 and a height
        // of 400, 315 is added first. The test after the row adds a further row height if that was
        // not enough.
        if (strip.Height <= y + h) strip.Height += 75 + rowFactor() * p_.StripLineHeight;
        drawRow(j, y);
        y += h;
        if (y > strip.Height) strip.Height += h;
    }
    // Called after the rows, so the row buttons have taken their codes first. The buttons can
    // reach below the last row, and the bar and content height then follow them.
    const double bottom = std::max(y, addListButtons());
    drawMarkerBar(bottom);
    p_.StripContentHeight = static_cast<int>(bottom);
}

}  // namespace

std::vector<std::string> GridDefinitionLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives one empty line, and a closing CR LF adds one at the end. Blank lines count
    // towards the limit.
    while (start <= text.size() && static_cast<int>(lines.size()) < MaxDefinitionLines) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// "Column12 =" gives 12, and so does "Column123 =", since the third digit is not read.
// readDefinitions drops a line that gives 0.
int GridLineColumn(const std::string& line) {
    const std::size_t skip = line.starts_with("Heading") ? 7 : line.starts_with("Column") ? 6 : 0;
    if (skip == 0) return 0;
    std::size_t end = skip;
    while (end < line.size() && end - skip < 2 && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    return end > skip ? std::stoi(line.substr(skip, end - skip)) : 0;
}

std::string LayoutGridQuestion(Engine& engine, int current) {
    QuestionPresentation& p = engine.presentation();
    // Guards the strip index used throughout GridLayout. The answer is "1" here too, so the caller
    // cannot tell that nothing was laid out.
    if (p.BuiltStrip < 0 || p.BuiltStrip >= StripCount) return "1";
    if (engine.session().BrowserMode == 1) {
        LayoutGridHtml(engine, 1);
        return "1";
    }
    GridLayout(engine, current).run();
    return "1";
}

}  // namespace torvaline
