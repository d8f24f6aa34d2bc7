// Table entries. A TABLEENTRY row runs to the next "&&": its fields after the first blank
// are width 1, cell 1, ... width 5, cell 5. Each row is wrapped cell by cell into up to 100
// cell lines, then written line by line: the row's first line behind the paragraph marker,
// each cell a "TABLE<left,width>codes" run that the painters draw as a cell, continuation
// lines marked "<+>".
#include "document/layout/table_entries.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/layout_seam.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

namespace {

constexpr int columnCount = 5;
constexpr int cellLineLimit = 100;
// A cell's text wraps this far before the column's right edge.
constexpr int cellMargin = 100;
constexpr double tableFontSize = 10;
constexpr char pound = '\xA3';
constexpr char section = '\xA7';
// Editions whose trusts with ATP1 "B" keep every "L" row with what follows.
constexpr CodeList keptTrustRowEditions = "b3";
// The combined emphasis codes a heading part loses, by edition.
struct HeadingCodeRow {
    CodeList editions;
    std::string_view code;
};
constexpr std::array<HeadingCodeRow, 2> lostHeadingCodes = {{{"a8", "UPRUDL"}, {"b2 a7", "BLDUPR"}}};
// Products that start their tables at the first line in the editions of `TableProductEditions`.
constexpr CodeList tableStartProducts = "ep";

// The printer's font as the table found it, put back when it is done.
class SavedPrinterFont {
public:
    explicit SavedPrinterFont(Canvas& printer)
        : printer_(printer),
          size_(printer.FontSize()),
          bold_(printer.FontBold()),
          italic_(printer.FontItalic()),
          underline_(printer.FontUnderline()) {}
    ~SavedPrinterFont() {
        printer_.SetFontSize(size_);
        printer_.SetFontBold(bold_);
        printer_.SetFontItalic(italic_);
        printer_.SetFontUnderline(underline_);
    }
    SavedPrinterFont(const SavedPrinterFont&) = delete;
    SavedPrinterFont& operator=(const SavedPrinterFont&) = delete;

private:
    Canvas& printer_;
    double size_;
    bool bold_, italic_, underline_;
};

bool takeAll(std::string& text, std::string_view code) {
    const bool found = InStr(text, code) > 0;
    if (found) text = Replace(text, code, "");
    return found;
}

// Braced groups removed; a "{" that no "}" closes ends the removal.
void removeBracedGroups(std::string& text) {
    for (int open = InStr(text, "{"); open > 0; open = InStr(text, "{")) {
        const int close = InStr(text, "}", open);
        if (close == 0) return;
        text = Left(text, open - 1) + Mid(text, close + 1);
    }
}

std::string secondPerson(std::string cell) {
    if (EqualsNoCase(Left(cell, 3), "my ")) cell = "Your" + Mid(cell, 3);
    for (int pass = 0; pass < 2; ++pass) cell = Replace(cell, " my ", " your ");
    std::replace(cell.begin(), cell.end(), section, pound);
    return cell;
}

bool isAmount(const std::string& cell) {
    if (cell.find(pound) == std::string::npos) return false;
    return std::all_of(cell.begin(), cell.end(),
                       [](char c) { return c == pound || c == ' ' || c == ',' || (c >= '0' && c <= '9'); });
}

std::string formatWord(const std::string& word) {
    std::string out = word;
    if (const std::size_t at = out.find(pound); at != std::string::npos)
        out = Format(Val(out.substr(at + 1)), "\xA3###,###,###,###,###");
    if (InStr(out, "%") > 0) out = Format(Int(Val(out) + 0.5), "###") + "%";
    if (out ==
            "\xA3"
            "0" ||
        out == "\xA3")
        out = "$Nil";
    return out;
}

struct Column {
    std::string format;
    std::vector<std::string> lines;  // the cell lines, from line 0
};

// Wraps a cell's words into lines no wider than the column less its margin.
std::vector<std::string> wrapCell(DocumentLayout& l, const std::string& cell, int width) {
    std::vector<std::string> lines(1);
    int used = 0;
    std::size_t at = 0;
    while (at < cell.size()) {
        const std::size_t blank = cell.find(' ', at);
        const std::size_t end = blank == std::string::npos ? cell.size() : blank + 1;
        std::string word = cell.substr(at, end - at);
        at = end;
        const bool keepsBlank = !word.empty() && word.back() == ' ';
        std::string core = formatWord(keepsBlank ? word.substr(0, word.size() - 1) : word);
        word = core + (keepsBlank ? " " : "");
        if (used + l.PrinterWidth(Trim(word)) > width - cellMargin && !lines.back().empty() &&
            static_cast<int>(lines.size()) < cellLineLimit) {
            lines.emplace_back();
            used = 0;
        }
        lines.back() += word;
        used += l.PrinterWidth(word);
    }
    return lines;
}

// The columns of one TABLEENTRY row.
std::vector<Column> layRowColumns(DocumentLayout& l, const std::string& row, Canvas& printer) {
    std::vector<Column> columns;
    const int blank = InStr(row, " ");
    if (blank == 0) return columns;
    std::vector<std::string> fields;
    const std::string list = Mid(row, blank + 1);
    for (std::size_t from = 0;;) {
        const std::size_t comma = list.find(',', from);
        fields.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::array<int, columnCount>& widths = l.Tables.ColumnWidths;
    int left = 0;
    for (int k = 0; k < columnCount && static_cast<std::size_t>(2 * k + 1) < fields.size(); ++k) {
        if (!Trim(fields[static_cast<std::size_t>(2 * k)]).empty())
            widths[static_cast<std::size_t>(k)] = ParseColumnWidth(Trim(fields[static_cast<std::size_t>(2 * k)]));
        std::string cell = Trim(fields[static_cast<std::size_t>(2 * k + 1)]);
        const int percentage = widths[static_cast<std::size_t>(k)];
        const int width =
            percentage == -1 ? std::max(0, TableWidth - left) : static_cast<int>(Int(TableWidth * percentage / 100.0));
        printer.SetFontBold(false);
        Column column;
        if (width > 0) {
            std::string heading;
            for (const char* kind : {"<H>", "<H1>", "<H2>"})
                if (takeAll(cell, kind)) heading = kind;
            std::string codes;
            for (const char* code : {"<R>", "<C>", "<B>"})
                if (takeAll(cell, code)) codes += code;
            if (InStr(codes, "<B>") > 0) printer.SetFontBold(true);
            column.format = "<" + std::to_string(left) + "," + std::to_string(width) + ">" + heading + codes;
            cell = secondPerson(cell);
            if (isAmount(cell)) std::erase(cell, ' ');
            column.lines = wrapCell(l, cell, width);
        }
        columns.push_back(std::move(column));
        left += width;
    }
    // Every column of a multi-line row yields a run on every line.
    std::size_t depth = 0;
    for (const Column& c : columns) depth = std::max(depth, c.lines.size());
    for (Column& c : columns) {
        const bool started = !c.lines.empty() && !c.lines[0].empty();
        c.lines.resize(depth);
        for (std::size_t k = 1; k < depth; ++k)
            if (started && c.lines[k].empty()) c.lines[k] = " ";
    }
    return columns;
}

void writeTableRow(DocumentLayout& l, const std::vector<Column>& columns, bool& firstRow) {
    if (columns.empty()) return;
    const std::size_t depth = columns[0].lines.size();
    for (std::size_t k = 0; k < depth; ++k) {
        if (columns[0].lines[k].empty()) continue;
        if (k == 0) l.TableStartLine = l.CurrentPageLine;
        if (InStr(columns[0].format, "<H1>") > 0 || InStr(columns[0].format, "<H2>") > 0) {
            l.TableHeadFirstLine = std::max(l.TableHeadFirstLine, l.KeepStartLine);
            l.TableHeadLastLine = std::max(l.TableHeadLastLine, l.CurrentPageLine);
        }
        const int lines = std::max(1, l.LinesPerPage());
        if ((l.CurrentPageLine % lines) + 1 >= lines) l.extensions().EmitPageEnd(l);
        if (firstRow) {
            std::int32_t x = 0, viewX = 0;
            l.buffer().WritePageLine(l.CurrentPageLine, 1, x, viewX, 1, 0, 0, "", ParagraphMarkerWords(l.CurrentRow),
                                     0);
            firstRow = false;
        } else {
            StartEmptyLine(l);
        }
        for (const Column& c : columns) {
            if (k >= c.lines.size() || c.lines[k].empty()) continue;
            const std::string words = "TABLE" + c.format + (k > 0 ? "<+>" : "") + RTrim(c.lines[k]);
            std::int32_t x = 0, viewX = 0;
            l.buffer().WritePageLine(l.CurrentPageLine, 0, x, viewX, 0, 0, 0, "0", words, 0);
        }
        ++l.CurrentPageLine;
    }
}

}  // namespace

bool TableEntriesInUse(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, TableEditions) ||
           (CodeIsOneOf(session.CompanyCode, TableProductEditions) && CodeIsOneOf(session.ProductCode, TableProducts));
}

bool LayTableEntries(DocumentLayout& layout, std::string& text) {
    if (!TableEntriesInUse(layout.engine().session())) return false;
    Canvas& printer = layout.engine().surfaces().OutputDevice();
    SavedPrinterFont saved(printer);
    printer.SetFontSize(tableFontSize);
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetFontUnderline(false);
    TableState& st = layout.Tables;
    const auto closeWithEmptyLine = [&] {
        StartEmptyLine(layout);
        ++layout.CurrentPageLine;
    };
    if (InStr(text, "<H1>") > 0) {
        layout.TableHeadFirstLine = 0;
        text = Replace(text, "BLDUPR", "");
        NoteHeadingLine(layout, text);
        if (st.TableOpen) closeWithEmptyLine();
    } else if (InStr(text, "TABLEENTRY") > 0) {
        text = Replace(text, "BLDUPR", "");
        NoteHeadingLine(layout, text);
    } else {
        layout.TableHeadFirstLine = layout.TableStartLine = 0;
        if (st.TableOpen) {
            closeWithEmptyLine();
            st.TableOpen = false;
        }
    }
    bool ran = false;
    bool firstRow = true;
    for (int guard = 0; InStr(text, "TABLEENTRY") > 0 && guard < 10000; ++guard) {
        if (!text.empty() && text.back() == '.') text = text.substr(0, text.size() - 1) + ", &&";
        st.TableOpen = true;
        removeBracedGroups(text);
        const int start = InStr(text, "TABLEENTRY");
        if (start == 0) break;
        const int breakAt = InStr(text, "&&", start);
        const std::string row = breakAt == 0 ? Mid(text, start) : Mid(text, start, std::max(0, breakAt - 1 - start));
        text = breakAt == 0 ? std::string{} : Trim(Mid(text, breakAt + 2));
        writeTableRow(layout, layRowColumns(layout, row, printer), firstRow);
        ran = true;
    }
    return ran;
}

bool LayoutExtensions::LayTableEntries(DocumentLayout& layout, std::string& text) {
    return torvaline::LayTableEntries(layout, text);
}

void NoteHeadingLine(DocumentLayout& layout, const std::string& text) {
    const Session& s = layout.engine().session();
    // Only the estate plan of the table product edition notes its table headings.
    const bool tables =
        CodeIsOneOf(s.CompanyCode, TableEditions) ||
        (CodeIsOneOf(s.CompanyCode, TableProductEditions) && CodeIsOneOf(s.ProductCode, tableStartProducts));
    if (tables) layout.TableStartLine = 0;
    if (tables && InStr(text, "TABLEENTRY") > 0) {
        if (InStr(text, "<H1>") > 0 || InStr(text, "<H2>") > 0) layout.KeepStartLine = layout.CurrentPageLine;
        return;
    }
    if (layout.Tables.HeadingHold) {
        layout.Tables.HeadingHold = false;
        return;
    }
    layout.KeepStartLine = layout.CurrentPageLine;
}

void NoteFsiHeadingLine(DocumentLayout& layout, const std::string& text, char rowType) {
    const Session& s = layout.engine().session();
    if (CodeIsOneOf(s.CompanyCode, keptTrustRowEditions) && layout.Answer("ATP1") == "B") {
        if (rowType == 'L') layout.KeepStartLine = layout.CurrentPageLine;
        return;
    }
    if (InStr(text, "FSI") == 0) return;
    if (rowType == 'L') {
        layout.KeepStartLine = layout.CurrentPageLine;
        layout.Tables.FsiHeading = true;
    } else if (rowType == 'P') {
        if (layout.Tables.FsiHeading)
            layout.Tables.FsiHeading = false;
        else
            layout.KeepStartLine = layout.CurrentPageLine;
    }
}

void StartEmptyLine(DocumentLayout& layout) {
    std::int32_t x = 0, viewX = 0;
    layout.buffer().WritePageLine(layout.CurrentPageLine, 1, x, viewX, 0, 0, 0, "", "", 0);
}

int ParseColumnWidth(const std::string& text) {
    if (text == "*") return -1;
    return LayoutNumber(Val(text));
}

void WriteHeadingLine(DocumentLayout& layout, std::string& text, int& first) {
    std::string caret;
    if (Left(text, 1) == "^") {
        caret = "^";
        text.erase(0, 1);
    }
    std::string format;
    if (const int link = InStr(text, " LINK "); link > 1) {
        const int close = InStr(text, ">>", link);
        const std::string name = close == 0 ? Mid(text, link + 6) : Mid(text, link + 6, close - link - 6);
        text = Left(text, link - 1) + (close == 0 ? std::string{} : Mid(text, close));
        const bool instance = Left(name, 3) == "_D7" || Left(name, 3) == "_D8" || Left(name, 3) == "_D9";
        format = name + EncodeNumber2(layout.ConditionNumber + (instance ? layout.InstanceDigit : 0));
    }
    const int close = InStr(text, ">>", 3);
    std::string heading = close == 0 ? Mid(text, 3) : Mid(text, 3, close - 3);
    if (InStr(heading, "UPR") > 0) heading = UCase(Replace(heading, "UPR", ""));
    text = close == 0 ? std::string{} : Trim(Mid(text, close + 2));
    int mode = 1;
    if (first == 1) {
        std::int32_t x = 0, viewX = 0;
        layout.buffer().WritePageLine(layout.CurrentPageLine, 1, x, viewX, 1, 0, 0, "",
                                      ParagraphMarkerWords(layout.CurrentRow), 0);
        mode = 0;
        first = 0;
    } else {
        first = 1;
    }
    std::int32_t x = layout.LeftMargin;
    if (Left(heading, 1) == "!") {
        heading.erase(0, 1);
        x += layout.PrinterWidth("00000000");
    }
    std::int32_t viewX = x;
    layout.buffer().WritePageLine(layout.CurrentPageLine, mode, x, viewX, 1, 0, 0, format, heading, 0);
    const auto advance = [&] {
        ++layout.CurrentPageLine;
        const int lines = std::max(1, layout.LinesPerPage());
        if ((layout.CurrentPageLine % lines) + 1 >= lines - layout.FootReserveLines - 2)
            layout.extensions().EmitPageEnd(layout);
    };
    advance();
    for (int k = 0; k < 2 && Left(text, 3) == "&& "; ++k) {
        if (k == 0) {
            std::int32_t mx = layout.LeftMargin, mv = layout.LeftMargin;
            layout.buffer().WritePageLine(layout.CurrentPageLine, 1, mx, mv, 0, 0, 0, "", "", 0);
            advance();
        }
        text.erase(0, 3);
    }
    text = caret + text;
}

void CleanHeadingCodes(DocumentLayout& layout, std::string& text) {
    const std::string& edition = layout.engine().session().CompanyCode;
    const auto row = std::find_if(lostHeadingCodes.begin(), lostHeadingCodes.end(),
                                  [&](const HeadingCodeRow& r) { return CodeIsOneOf(edition, r.editions); });
    if (row == lostHeadingCodes.end() || InStr(text, "<<") == 0) return;
    const std::string code(row->code);
    const int close = InStr(text, ">>");
    if (close > 1)
        text = Replace(Left(text, close - 1), code, "") + Mid(text, close);
    else
        text = Replace(text, code, "");
}

}  // namespace torvaline
