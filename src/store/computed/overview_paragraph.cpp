// The overview written as one text: section headings and answer lines in the mark-up of the
// mode asked for.
#include "store/computed/overview_paragraph.h"

#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "webservice/pages/popups/overview_list.h"

namespace torvaline {

namespace {

std::string underscored(std::string_view text) { return Replace(text, " ", "_"); }

// A heading is "+" and the section's title; modes "2" and "3" also drop the three characters
// the overview builder puts before the title.
std::string heading(std::string_view mode, const std::string& line) {
    if (mode == "1") return "<b>" + EscapeHtml(underscored(Mid(line, 2)), HtmlEscape::Attribute) + "</b> <br> ";
    if (mode == "2") return "BLD" + underscored(Mid(line, 5)) + " && ";
    if (mode == "3") return Mid(line, 5) + "\r\n";
    return Mid(line, 2) + " && ";
}

std::string answerLine(std::string_view mode, const std::string& line) {
    if (mode == "1")
        return "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; " + EscapeHtml(Mid(line, 2), HtmlEscape::Attribute) + " <br> ";
    if (mode == "2") return "TAB(300) " + Mid(line, 2) + " && ";
    if (mode == "3") return "TABX " + Mid(line, 2) + "\r\n";
    return Space(5) + Mid(line, 2) + " && ";
}

}  // namespace

std::string FormatOverviewParagraph(Engine& engine, std::string_view mode) {
    FormatOverviewAnswer(engine);
    return OverviewParagraph(OverviewListOf(engine).OverviewLines, mode);
}

std::string OverviewParagraph(const std::vector<std::string>& lines, std::string_view mode) {
    std::string paragraph;
    for (const std::string& line : lines) {
        if (Trim(line).empty()) continue;
        paragraph += line.starts_with("+") ? heading(mode, line) : answerLine(mode, line);
    }
    return paragraph;
}

}  // namespace torvaline
