// The history window's model: its columns read from the product INI file, the list filled
// from the record array, and the printed listing.
#include "document/editing/libraries/document_history.h"

#include <cmath>

#include "database/database_access.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "foundation/config/company_config.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "printing/printing.h"

namespace torvaline {

namespace {

// The printed page's scale and the place of its lines.
constexpr double PageScaleWidth = 2335;
constexpr double PageScaleHeight = 3380;
constexpr double PrintLeft = 80;
constexpr double RowStep = 50;

// Rounds down to whole pixels of 15 twips: 100 twips become 90.
double roundedToPixels(double twips) { return std::floor(twips / 15) * 15; }

}  // namespace

std::string HistoryCaption(const std::string& firstNames, const std::string& surname) {
    // The search starts at the second character, so a leading blank does not end the name. Empty
    // first names are fine too: nothing is found and they are used whole.
    const std::size_t blank = firstNames.find(' ', 1);
    const std::string first = blank == std::string::npos ? firstNames : firstNames.substr(0, blank + 1);
    return "History of: " + first + " " + surname;
}

DocumentHistoryWindow::DocumentHistoryWindow(Engine& engine, const std::string& firstNames, const std::string& surname)
    : engine_(engine) {
    // This flag and the toolbar setting are undone by the destructor, so both last exactly as long
    // as the window object.
    engine_.database().action.HistoryWindowOpen = true;
    engine_.SetMousePointer(11);
    engine_.commands().SetCommandEnabled("toolbar", 0);
    // The columns must be read before the list is filled, since fillHistoryList looks up each
    // field's column in `columns`.
    readColumns();
    caption = HistoryCaption(firstNames, surname);
    fillHistoryList();
    engine_.SetMousePointer(1);
}

DocumentHistoryWindow::~DocumentHistoryWindow() {
    engine_.commands().SetCommandEnabled("toolbar", 1);
    engine_.database().action.HistoryWindowOpen = false;
}

void DocumentHistoryWindow::closeBox() {
    if (ConfirmShutdown(engine_, 0) != "no") Close();
}

// An entry has the form caption|fields|sample. For "Date|DOCDATE|00/00/0000" the bars are at 4 and
// 12, so the fields are the 7 characters from 5, "DOCDATE". Parts left off at the end stay empty,
// and an entry without bars is all caption.
void DocumentHistoryWindow::readColumns() {
    const std::string prefix = engine_.catalogue().GetProductKeyPrefix();
    for (int n = 1; n <= ColumnCount; ++n) {
        const std::string value =
            engine_.company().ReadProductIni("History Dialog", "Column" + std::to_string(n) + prefix);
        HistoryColumn column;
        if (!value.empty()) {
            const std::size_t first = value.find('|');
            const std::size_t second = first == std::string::npos ? std::string::npos : value.find('|', first + 1);
            const std::string name = value.substr(0, first);
            if (!name.empty()) column.caption = name + " ";
            if (first != std::string::npos)
                column.fields =
                    value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            if (second != std::string::npos) column.sample = value.substr(second + 1);
        }
        // Entries that are empty are added too, so `columns` has ColumnCount elements and column k
        // is at k - 1; fillHistoryList depends on that.
        columns.push_back(column);
    }
    // A column with a caption is a list column as wide as its sample or caption on screen.
    Canvas& screen = engine_.surfaces().PseudoForm1();
    // The drawing surface belongs to the engine, so its scale is saved here and put back after
    // measuring.
    const Canvas::ScaleSettings kept = screen.SaveScale();
    screen.SetScaleMode(ScaleMode::Twips);
    for (HistoryColumn& column : columns) {
        // The width stays 0, which is how Print knows to leave the column out.
        if (column.caption.empty()) continue;
        column.width = std::max(roundedToPixels(screen.TextWidth(column.sample)),
                                roundedToPixels(screen.TextWidth(column.caption)));
        listWidth += column.width;
    }
    screen.RestoreScale(kept);
}

// Goes through the records field by field and sends each value to the column that lists the
// field's name. A value for column 1 starts a row and the other columns fill the latest row, so
// column 1's field has to come first in a record.
void DocumentHistoryWindow::fillHistoryList() {
    const DatabaseAccess& database = engine_.database();
    const ActionData& data = database.records.actionData;
    // The limit is one below the number of records read: a DbRowLimit of 4 reads records 1 to 5.
    for (int record = 1; record <= database.action.DbRowLimit + 1; ++record) {
        // Made anew for each record, so texts never carry over to the next one; slot 0 is unused.
        std::vector<std::string> texts(ColumnCount + 1);
        for (int field = 1; field <= ColumnCount; ++field) {
            const std::string& value = data.cell(field, FirstRecordColumn - 1 + record);
            // Tested before the name, so an empty value just moves on to the next field, while a
            // value without a field name ends the record.
            if (value.empty()) continue;
            const std::string& name = data.cell(field, FieldNameAt);
            if (name.empty()) break;
            int column = 0;
            // The search stops at the first match, so a name listed in two columns feeds only the
            // lower one.
            for (int k = 1; k <= ColumnCount && column == 0; ++k)
                if (!columns[static_cast<std::size_t>(k - 1)].fields.empty() &&
                    InStr(columns[static_cast<std::size_t>(k - 1)].fields, name) > 0)
                    column = k;
            // A field that no column lists is not shown.
            if (column == 0) continue;
            std::string& text = texts[static_cast<std::size_t>(column)];
            // Several fields may feed one column; their values are joined, each with a blank in
            // front, so "12" and "B" become " 12 B".
            text += " " + Trim(value);
            if (column == 1) {
                rows.push_back(std::vector<std::string>(ColumnCount));
                rows.back()[0] = text;
            } else if (!rows.empty()) {
                // Each value stays in its own column, also when an earlier one was empty.
                rows.back()[static_cast<std::size_t>(column - 1)] = text;
            }
        }
    }
}

void DocumentHistoryWindow::Print() {
    Printing& printing = engine_.printing();
    PrintOutput& output = printing.output();
    // The window says nothing after printing; a job that was not made asked "Printer Error".
    (void)printing.PrintSheetJob("3", 0, [&](Canvas& printer) {
        // The scale comes first because every position and width below is in these units.
        printer.SetScaleWidth(PageScaleWidth);
        printer.SetScaleHeight(PageScaleHeight);
        // Size and bold are set before the caption is measured, or it would not be centred.
        engine_.fontHelpers().SetPrinterFontSize(12);
        printer.SetFontBold(true);
        printer.SetCurrentX((PageScaleWidth - printer.TextWidth(caption)) / 2);
        printer.SetCurrentY(0);
        output.PrintTextOut(0, caption, true);
        printer.SetCurrentY(printer.CurrentY() + 2 * printer.TextHeight(caption));
        // Turns screen twips into page units: a list 4670 wide gives 0.5, so a column of 1000
        // twips takes 500 units. Without list columns the factor is 1, which avoids a division by
        // zero.
        const double fit = listWidth > 0 ? PageScaleWidth / listWidth : 1;
        // The font shrinks or grows by the same factor as the columns, so texts keep their
        // proportion to the column width.
        engine_.fontHelpers().SetPrinterFontSize(36 * fit);
        // The list columns: the configured columns with a caption.
        std::vector<std::size_t> shown;
        // Original indexes are kept, because a row has a slot for every configured column, shown
        // or not.
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k].width > 0) shown.push_back(k);
        // Captions and rows go through the same steps across the page, so they line up. It sets
        // only the horizontal position; the caller moves down between lines.
        const auto printLine = [&](const auto& textOf) {
            double x = PrintLeft;
            for (const std::size_t k : shown) {
                printer.SetCurrentX(x);
                output.PrintTextOut(0, textOf(k), true);
                x += fit * columns[k].width;
            }
        };
        printLine([&](std::size_t k) { return columns[k].caption; });
        printer.SetFontBold(false);
        for (const std::vector<std::string>& row : rows) {
            printer.SetCurrentY(printer.CurrentY() + RowStep);
            // A row that would run off the page goes on at the top of the next one.
            if (printer.CurrentY() + printer.TextHeight("H") > PageScaleHeight) {
                output.NewPrintPage(0);
                // Rows go on one step below the top edge; the column captions are not printed
                // again.
                printer.SetCurrentY(RowStep);
            }
            printLine([&](std::size_t k) { return k < row.size() ? row[k] : std::string(); });
        }
    });
    output.SetPrinterTransparent();
}

void ShowDocumentHistoryWindow(Engine& engine, const std::string& firstNames, const std::string& surname) {
    // The constructor has filled the table before the window is shown, and leaving this function
    // turns the toolbar back on through the destructor.
    DocumentHistoryWindow window(engine, firstNames, surname);
    engine.ui().showModalWindow("DocHistory", window);
}

}  // namespace torvaline
