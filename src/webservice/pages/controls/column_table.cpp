// WriteColumnQuestion: the heading row of captions and each row's label and radios, in the
// desktop's geometry.
#include "webservice/pages/controls/column_table.h"

#include <cstdio>

#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/grids/column_questions.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/strip_body.h"

namespace torvaline {

namespace {

// The desktop's geometry in pixels (15 twips a pixel): the label area and each column.
constexpr int LabelPixels = 207;
constexpr int ColumnPixels = 80;
constexpr const char* RowColour = "#EBEBEB";

std::string colourText(int red, int green, int blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red & 255, green & 255, blue & 255);
    return text;
}

std::string cellStyle(int width, const std::string& colour) {
    return " style='width:" + std::to_string(width) + "px;border:1px solid black;background:" + colour + "'";
}

std::string tableOpening() {
    return "<TABLE border=0 cellPadding=2 cellSpacing=0 style='border-collapse:collapse;margin-left:20px'><TR>";
}

void writeHeading(Engine& engine, const ColumnHeadingParts& heading) {
    const std::string colour = colourText(heading.red, heading.green, heading.blue);
    std::string row = tableOpening() + "<TD" + cellStyle(LabelPixels, colour) + ">&nbsp;</TD>";
    for (int k = 1; k <= heading.columns; ++k)
        row += "<TH" + cellStyle(ColumnPixels, colour) + "><FONT color=white style='font-size:8pt'>" +
               EscapeHtml(heading.captions[static_cast<std::size_t>(k)]) + "</FONT></TH>";
    AppendQuestionHtml(engine, row + "</TR></TABLE>");
}

void writeRow(Engine& engine, StripWork& work, const std::string& text) {
    std::array<std::string, 6> items{};
    for (int k = 1; k <= 5 && k <= work.itemCount; ++k)
        items[static_cast<std::size_t>(k)] = work.texts[static_cast<std::size_t>(k)];
    const int columns = ColumnCount(items);
    const std::string label = Trim(Replace(text, "ColumnSelect", ""));
    std::string row = tableOpening() + "<TD" + cellStyle(LabelPixels, RowColour) + "><SPAN style='font-size:8pt'>" +
                      EscapeHtml(label) + "</SPAN></TD>";
    const std::string locked = work.locked ? " onFocus='this.blur' disabled" : "";
    for (int k = 1; k <= columns; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const std::string& letter = work.letters[at];
        const std::string checked = !letter.empty() && letter == work.answerLetter ? " checked" : "";
        // The column's caption names the radio for those who cannot see the heading above.
        row += "<TD align=center" + cellStyle(ColumnPixels, RowColour) + "><INPUT type=radio id=Q" + work.nn +
               " name=Q" + work.nn + " value=" + letter + checked + locked + " title='" +
               EscapeHtml(work.texts[at], HtmlEscape::Attribute) + "'></TD>";
    }
    AppendQuestionHtml(engine, row + "</TR></TABLE>");
    work.closed = true;
    SetStripState(engine, work, "1");
}

}  // namespace

bool WriteColumnQuestion(Engine& engine, StripWork& work, const std::string& text) {
    if (InStr(text, "ColumnHeading") > 0) {
        // A heading with fewer than five commas shows nothing, as on the desktop.
        if (const auto heading = ReadColumnHeading(text)) writeHeading(engine, *heading);
        return true;
    }
    if (InStr(text, "ColumnSelect") == 0) return false;
    writeRow(engine, work, text);
    return true;
}

}  // namespace torvaline
