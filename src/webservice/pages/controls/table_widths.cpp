// Rows run from "<TR>" to the next "</TR>" (or the end); in each, every "<TD" tag's width
// (after "width=", "width =" or "width:", up to the next blank or the tag's end) is summed,
// and the last "*" width of the row becomes the remainder of 570.
#include "webservice/pages/controls/table_widths.h"

#include "foundation/text/text.h"

namespace torvaline {

namespace {

struct StarCell {
    int at = 0;  // 1-based in the row
    int length = 0;
};

std::string fitRow(const std::string& row) {
    double sum = 0;
    StarCell star;
    for (int cell = InStr(row, "<TD"); cell > 0; cell = InStr(row, "<TD", cell + 3)) {
        const int close = InStr(row, ">", cell);
        const std::string tag = close > 0 ? Mid(row, cell, close - cell + 1) : Mid(row, cell);
        const std::string lower = LCase(tag);
        int word = 0;
        int wordLength = 0;
        for (const char* name : {"width=", "width =", "width:"}) {
            word = InStr(lower, name);
            wordLength = static_cast<int>(std::string_view(name).size());
            if (word > 0) break;
        }
        if (word == 0) continue;
        const int start = word + wordLength;
        const int blank = InStr(tag, " ", start + 1);
        int end = static_cast<int>(tag.size()) + 1;
        if (close > 0) end = static_cast<int>(tag.size());
        if (blank > 0 && blank < end) end = blank;
        const std::string value = Mid(tag, start, end - start);
        sum += Val(value);
        if (Trim(value) == "*") star = {cell + start - 1, end - start};
    }
    if (star.at == 0) return row;
    long remainder = CLng(FittedPageWidth - sum).value_or(0);
    if (remainder < 0) remainder = 1;
    return Left(row, star.at - 1) + std::to_string(remainder) + Mid(row, star.at + star.length);
}

}  // namespace

std::string FitTableWidths(const std::string& html) {
    std::string text = Replace(html, "100%", "570");
    int from = 1;
    for (int row = InStr(text, "<TR>", from); row > 0; row = InStr(text, "<TR>", from)) {
        const int close = InStr(text, "</TR>", row);
        const int length = close > 0 ? close + 5 - row : static_cast<int>(text.size()) - row + 1;
        const std::string fitted = fitRow(Mid(text, row, length));
        text = Left(text, row - 1) + fitted + Mid(text, row + length);
        from = row + static_cast<int>(fitted.size());
    }
    return text;
}

}  // namespace torvaline
