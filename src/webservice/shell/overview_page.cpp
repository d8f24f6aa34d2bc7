// The overview template filled with a row per entry (headings coloured by level), shown in the
// shell's pop-up or the modal window, and the chosen question taken from its answer.
#include "webservice/shell/overview_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/pages/printed_pages.h"
#include "questionnaire/page/page_model.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/shell/browser_shell.h"
#include "webservice/shell/desktop_shell.h"

namespace torvaline {

namespace {

constexpr const char* CrLf = "\r\n";
constexpr const char* TemplateFile = "muqdata\\MUQOverView_1-00.htm";

std::string readTemplate(Engine& engine) {
    // The mapper turns the backslashed path into one the host can open. An unreadable file gives
    // an empty string, which BuildOverviewPage takes as no page.
    std::ifstream in(engine.paths().toHost(TemplateFile), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "#" and two hexadecimal digits per level 0, 1 or 2 (01, 80, FF).
std::string headingColour(const std::string& levels) {
    std::string colour = "#";
    // A character outside 0 to 2 is pulled to the nearer end (9 counts as 2), so the number stays
    // within 1 to 255 and fits two digits.
    for (const char level : levels) {
        const int d = std::clamp(level - '0', 0, 2);
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", d * 127 + 1);
        colour += digits;
    }
    return colour;
}

std::string headingRow(const std::string& pointer, const std::string& colour, int question, const std::string& text) {
    return "<TR><TD height=16 width=32><IMG id=hand src='img/" + pointer +
           "' ></TD><TD width=9 id=curve bgcolor=" + colour +
           "><IMG src='img/muqovlcurve.gif' ></TD><TD class=Heading id=Op name=" + PageNumber(question) +
           " bgcolor=" + colour + "><B>" + text + "</B></TD></TR>";
}

}  // namespace

// Zero takes the blank too, and -3 comes without one. Fractions keep up to fifteen significant
// digits.
std::string PageNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return value >= 0 ? " " + std::string(text) : std::string(text);
}

OverviewPage BuildOverviewPage(Engine& engine, const PixelRect& area) {
    OverviewPage result;
    ShellPopupGeometry& g = result.geometry;
    // On a 1024 by 768 area the pop-up is 724 by 468, 150 pixels in from each edge. The geometry
    // is set even when the template cannot be read.
    g.width = area.width - 300;
    g.height = area.height - 300;
    g.left = area.left + (area.width - g.width) / 2;
    g.top = area.top + (area.height - g.height) / 2;

    std::string page = readTemplate(engine);
    if (page.empty()) return result;
    FormatOverviewAnswer(engine);
    result.html = FillOverviewPage(engine, std::move(page), OverviewListOf(engine), g.width, g.height);
    return result;
}

std::string FillOverviewPage(Engine& engine, std::string page, const OverviewLineList& list, int w, int h) {
    const int current = engine.session().CurrentQuestion;
    int currentEntry = -1;
    // The entries must stand in rising question order, since the scan stops at the first one past
    // the current question. With entries for questions 1, 5 and 9 and question 6 current, the
    // second is taken; when none qualifies, -1 stays and no row gets the pointer.
    for (int k = 0; k < list.OverviewLineCount; ++k) {
        if (list.OverviewLineQuestions[static_cast<std::size_t>(k)] > current) break;
        if (!list.OverviewLines[static_cast<std::size_t>(k)].empty()) currentEntry = k;
    }

    std::string rows;
    int rowCount = 0;
    int currentRow = 0;
    std::string lastColour = headingColour("000");
    for (int k = 0; k < list.OverviewLineCount; ++k) {
        const std::string& entry = list.OverviewLines[static_cast<std::size_t>(k)];
        if (entry.empty()) continue;
        ++rowCount;
        const int question = list.OverviewLineQuestions[static_cast<std::size_t>(k)];
        const bool isCurrent = k == currentEntry;
        if (isCurrent) currentRow = rowCount;
        const std::string pointer = isCurrent ? "muqpointer.gif" : "muqblank.gif";
        if (entry.starts_with("+")) {
            // A heading is a plus sign, three level digits and its text: +210Gifts gives the
            // colour #FF8001 and the text Gifts.
            lastColour = headingColour(Mid(entry, 2, 3));
            rows += headingRow(pointer, lastColour, question, MarkupToHtml(engine, Mid(entry, 5))) + CrLf;
        } else {
            // The first character of any other entry is dropped. The font tag goes in after the
            // conversion, so it reaches the page as written.
            const std::string text = Replace(MarkupToHtml(engine, Mid(entry, 2)), "Selection required!",
                                             "<font color=#7f0000>Selection required!</font>");
            rows += "<TR><TD height=16 width=32><IMG id=hand src='img/" + pointer +
                    "' ></TD><TD width=9 id=curve><IMG src='img/muqblank.gif' ><TD class=Entry id=Op name=" +
                    PageNumber(question) + ">" + text + "</TD></TR>" + CrLf;
        }
    }

    // The template's numbers fit a pop-up of 600 by 344, and each keeps its distance from the
    // edge: 583 is 600 - 17, 305 is 344 - 39. These replacements come before the rows go in, so
    // they cannot alter an entry's text.
    page = Replace(page, "width=600", "width=" + PageNumber(w));
    page = Replace(page, "list1.style.width=590", "list1.style.width=" + PageNumber(w - 10));
    page = Replace(page, "list1.style.width=574", "list1.style.width=" + PageNumber(w - 26));
    page = Replace(page, "scrl1.style.left=583", "scrl1.style.left=" + PageNumber(w - 17));
    page = Replace(page, "maxScroll=266", "maxScroll=" + PageNumber(h - 78));
    page = Replace(page, "TOP: 305px;", "TOP: " + PageNumber(h - 39) + "px;");
    // A height of 468 gives (468 - 50) / 15, about 27.87, and 22 on the next line; the template's
    // 344 gives 19.6 and its own 14.
    page = Replace(page, "numtoshow=20", "numtoshow=" + PageNumber((h - 50) / 15.0) + ";");
    page = Replace(page, "PassValue1.value-14", "PassValue1.value-" + PageNumber(std::floor((h - 50) / 15.0 - 5)));

    // Finish carries the first question's number and the last heading's colour, or #010101 without
    // headings. It is not counted in rowCount.
    rows +=
        headingRow("muqblank.gif", lastColour, engine.session().FirstQuestion, MarkupToHtml(engine, "Finish")) + CrLf;
    if (const std::size_t start = page.find("<TR id=entry>"); start != std::string::npos) {
        // The sample block in the template spans two table rows, hence the search for a second
        // closing tag, 5 characters long. If the block or a tag is missing, no rows are put in.
        std::size_t end = page.find("</TR>", start);
        if (end != std::string::npos) end = page.find("</TR>", end + 5);
        if (end != std::string::npos) page.replace(start, end + 5 - start, rows);
    }
    page = Replace(page, "name=PassValue1 value=99", "name=PassValue1 value=" + PageNumber(rowCount + 5));
    // The list starts at the current row, but at most at rowCount - 16: row 12 of 40 gives 11, row
    // 38 gives 24. A short list, or no current row, gives 0.
    const int firstShown = std::max(0, std::min(currentRow - 1, rowCount - 16));
    return Replace(page, "Unit*20", "Unit*" + PageNumber(firstShown));
}

bool TakeOverviewAnswer(Engine& engine, const std::string& answer, std::string& result) {
    if (answer == "Print") {
        BuildOverviewReport(engine);
        result.clear();
        return false;
    }
    result = answer;
    return true;
}

bool OverviewWindow::answer(const std::string& value) {
    if (closed) return true;
    closed = TakeOverviewAnswer(engine_, value, result);
    return closed;
}

std::string ShowOverviewWindow(Engine& engine) {
    const MainCommands& commands = engine.commands();
    // The work area is in twips, 15 to a pixel, so 15360 becomes 1024.
    OverviewPage page =
        BuildOverviewPage(engine, {0, 0, commands.ScreenWorkWidth / 15, commands.ScreenWorkHeight / 15});
    if (page.html.empty()) {
        engine.messages().ShowMessage("Overview", std::string("The overview page cannot be read: ") + TemplateFile, 48);
        return "Cancel";
    }
    if (const auto& shell = engine.service().DesktopBrowserShell) shell->shell().LastToolbarMessage = "Overview";
    OverviewWindow window(engine, std::move(page));
    engine.ui().showModalWindow("fMUQ2", window);
    // The answer is the window's result, as every dialog leaves it.
    engine.page().SetDialogResult(window.closed ? window.result : "Cancel");
    return engine.page().DialogResult;
}

}  // namespace torvaline
