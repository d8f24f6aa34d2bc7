// The HTML page commands writing a page line by line, APPEND CONTENT's template segment with
// store values filled (rounds bounded), and the unit report with group rows and totals.
#include "script/commands/xml/html_pages.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/answers/answer_references.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

constexpr int exclamationOk = 48;
constexpr int reportLineWidth = 500;
// APPEND CONTENT fills a value's own "$" names again; a value that names itself would
// never end, so the filling stops after this many rounds.
constexpr int contentReferenceRounds = 1000;
// The template has to contain this mark. Each new piece goes in just before it, so the mark moves
// down and the pieces stay in the order they were added.
constexpr const char* endMarker = "<!END>";
// Opens a table row and its second cell and leaves them open. The column 2 entries follow inside
// that cell until totalRow closes both.
constexpr const char* groupRow =
    "<tr><td valign=top align=left width=20%><p><!column1></p></td><td valign=bottom align=right width=80% ><p>";
// Holds no end marker, so once HtmlReport has put it into ReportText later insertions fail too,
// and the error page stays until the next "load".
constexpr const char* reportError = "<html><head></head><body><p>Error generating report</p></body></html>";

// Accepts ".htm" or "html" anywhere in the name and in any letter case: "Page.HTML" and "page.htm"
// pass, "page.txt" and an empty name do not.
bool IsHtmlName(const std::string& name) {
    const std::string lower = LCase(name);
    return !name.empty() && (InStr(lower, ".htm") > 0 || InStr(lower, "html") > 0);
}

// Gives nothing for a path outside the configured folders; the callers test for that before they
// touch a file.
std::optional<std::filesystem::path> hostPath(Engine& engine, const std::string& path) {
    return ConfinedHostPath(engine, UnderCurrentFolder(engine, path));
}

// The page commands' failure: the message, FAILED and SUCCESS cleared.
void pageFailed(ScriptContext& context, const std::string& message) {
    context.engine.messages().ShowMessage("Error", message, exclamationOk);
    context.Fail();
}

// Appends `text` to the page file; false on any error or a path outside the folders.
bool appendToPage(Engine& engine, const std::string& name, const std::string& text, bool replace = false) {
    const std::optional<std::filesystem::path> host = hostPath(engine, name);
    if (!host) return false;
    std::error_code error;
    // A folder that cannot be created is not reported here, because the open that follows then
    // fails and gives false.
    if (host->has_parent_path()) std::filesystem::create_directories(host->parent_path(), error);
    std::ofstream out(*host, std::ios::binary | std::ios::out | (replace ? std::ios::trunc : std::ios::app));
    if (!out) return false;
    out << text;
    // Closing before the test flushes the buffered text, so a write that fails late, as on a full
    // disk, still gives false.
    out.close();
    return static_cast<bool>(out);
}

std::string storeValueOf(Engine& engine, const std::string& name, const std::string& option) {
    std::string value = LookStore(engine, name, option);
    // A leading ">" marks a two-character prefix: "> Smith" becomes "Smith", while a value without
    // the mark stays whole.
    if (value.starts_with('>')) value.erase(0, 2);
    return value;
}

// The unit report's files in the folder for new questionnaire files.
std::string reportFile(Engine& engine, const std::string& name) { return engine.session().NewDataPath + name; }

// Puts `piece` in front of the end marker; false when the report has none.
bool insertIntoReport(std::string& report, const std::string& piece) {
    const std::size_t at = report.find(endMarker);
    if (at == std::string::npos) return false;
    report.insert(at, piece);
    return true;
}

// Closes the cell and row that groupRow opened and adds a ruled row below. The byte \xA3 is the
// pound sign in Windows-1252, and 1234.5 is shown as "1,234.50".
std::string totalRow(double total) {
    return "<p> <b>Total = \xA3 " + Format(total, "#,##0.00") +
           "</b></p></td></tr><tr><td><hr></hr></td><td><hr></hr></td></tr>";
}

}  // namespace

std::string EscapeSubstitutedHtml(const ScriptContext& context, const std::string& argument) {
    return TransformSubstitutedParts(context, argument, [](const std::string& part) { return EscapeHtml(part); });
}

void StartHtmlPage(ScriptContext& context, const std::string& argument) {
    const std::string name = Trim(CleanSubstitutedParts(context, argument));
    // Starting replaces an existing page, where AddToHtml and EndHtmlPage append. The name is
    // tested first, so a refused name never empties a file.
    if (!IsHtmlName(name) || !appendToPage(context.engine, name, "<html>\r\n", true))
        return pageFailed(context, "Unable to create html page");
    context.Succeed();
}

void AddToHtml(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    const std::string cleaned = CleanSubstitutedParts(context, argument);
    const int cleanComma = InStr(cleaned, ",");
    // The name comes from the cleaned argument, the text from the raw one with its substituted
    // spans escaped. A comma missing from either leaves the name empty, which the name test below
    // refuses.
    const std::string name = comma > 0 && cleanComma > 0 ? Trim(Left(cleaned, cleanComma - 1)) : std::string();
    const std::string text = comma > 0 ? EscapeSubstitutedHtml(context, Mid(argument, comma + 1)) : std::string();
    if (!IsHtmlName(name) || text.empty() || !appendToPage(context.engine, name, text + "\r\n"))
        return pageFailed(context, "Unable to add to html page");
    context.Succeed();
}

void EndHtmlPage(ScriptContext& context, const std::string& argument) {
    std::string name = Trim(CleanSubstitutedParts(context, argument));
    // Has to come before the name test, which would refuse a bare name: "summary" becomes
    // "summary.htm", while a name with a dot anywhere is left alone.
    if (!name.empty() && InStr(name, ".") == 0) name += ".htm";
    if (!IsHtmlName(name) || !appendToPage(context.engine, name, "</html>\r\n"))
        return pageFailed(context, "Unable to complete html page");
    context.Succeed();
}

void AppendContent(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    if (second == 0) return;
    const std::string cleaned = CleanSubstitutedParts(context, argument);
    const int cleanFirst = InStr(cleaned, ",");
    const int cleanSecond = InStr(cleaned, ",", cleanFirst + 1);
    // Blanks inside both file names are dropped, so "unit page.htm" means "unitpage.htm".
    const std::string source = Replace(Trim(Left(cleaned, cleanFirst - 1)), " ", "");
    const std::string target = Replace(Trim(Mid(cleaned, cleanFirst + 1, cleanSecond - cleanFirst - 1)), " ", "");
    const std::string segment = Trim(Mid(argument, second + 1));
    const std::optional<std::filesystem::path> sourceHost = hostPath(engine, source);
    const std::optional<std::filesystem::path> targetHost = hostPath(engine, target);
    if (!sourceHost || !targetHost) {
        context.ScriptError("APPEND CONTENT: a file lies outside the working folders");
        return context.Fail();
    }
    // A source that cannot be read counts as empty; if a segment was named, the target page then
    // receives the "not found" text.
    const std::string whole = ReadWholeFile(*sourceHost).value_or(std::string());
    std::string content = whole;
    if (!segment.empty()) {
        // The segment runs from the end of the tag that holds its name to the next comment. In
        // "<!--HEAD--><h1>Hi</h1><!--END-->" the name HEAD is found at 5, the tag ends at 11 and
        // the next comment starts at 23, so the 11 characters from 12 are taken: "<h1>Hi</h1>".
        const int found = InStr(whole, segment);
        const int open = found > 0 ? InStr(whole, ">", found) : 0;
        const int close = open > 0 ? InStr(whole, "<!--", open) : 0;
        if (found == 0 || open == 0)
            content = "SubSegment of Source file '" + segment + "' not found.";
        else if (close == 0)
            content = "Terminator for subSegment of Source file '" + segment + "' not found.";
        else
            content = Mid(whole, open + 1, close - open - 1);
    }
    // Each round fills the first "$" name left in the content and searches again from the start,
    // because the text has moved and the value may hold names itself.
    for (int round = 0; round < contentReferenceRounds; ++round) {
        const int dollar = InStr(content, "$");
        if (dollar == 0) break;
        const int blank = InStr(content, " ", dollar + 1);
        const int tag = InStr(content, "<", dollar + 1);
        // A name ends at the nearest blank or "<", or at the end of the content. In "Dear
        // $NAME</p>" the "$" is at 6 and the "<" at 11, so the 4 characters from 7 are looked up
        // and the "<" is kept.
        int end = static_cast<int>(content.size()) + 1;
        if (blank > 0) end = blank;
        if (tag > 0 && tag < end) end = tag;
        const std::string value = storeValueOf(engine, Mid(content, dollar + 1, end - dollar - 1), "ANY");
        // An empty value still takes the place of its "$" name, as "&nbsp;", so the next round
        // moves on to another name.
        content =
            Left(content, dollar - 1) + (value.empty() ? std::string("&nbsp;") : EscapeHtml(value)) + Mid(content, end);
    }
    (void)appendToPage(engine, target, content);
}

// Builds the report in ReportText over several calls: "load" resets the state, "addEntry" inserts
// pieces and "endreport" closes the last group. The file is written at "endreport", or at once
// when a step fails.
void HtmlReport(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    DataFileState& state = context.scripts.DataFiles;
    const std::string_view step = context.row.values[0];
    bool sound = true;
    if (step == "load") {
        const std::optional<std::filesystem::path> host =
            hostPath(engine, reportFile(engine, "UnitReportTemplate.htm"));
        const std::optional<std::string> text = host ? ReadWholeFile(*host) : std::nullopt;
        state.ReportText = text.value_or(std::string());
        state.ReportGroup.clear();
        state.ReportGroupOpen = false;
        state.ReportRunningTotal = 0;
        sound = text.has_value();
        // The first two characters of the stored value are dropped whatever they are, unlike in
        // storeValueOf: "> Spring" gives "Spring".
        state.ReportText = Replace(state.ReportText, "[TITLE]", EscapeHtml(Mid(LookStore(engine, "-rTitle"), 3)));
        state.ReportText = Replace(state.ReportText, "[SDATE]", EscapeHtml(Mid(LookStore(engine, "SDATE"), 3)));
        state.ReportText = Replace(state.ReportText, "[EDATE]", EscapeHtml(Mid(LookStore(engine, "EDATE"), 3)));
    } else if (step == "addEntry") {
        const std::string text = EscapeSubstitutedHtml(context, argument);
        const std::string_view column = context.row.values[1];
        // A repeated group text adds nothing, so "North", "North", "South" give two group rows.
        // The open flag is needed for the first group, whose text could equal the cleared
        // ReportGroup.
        if (column == "1" && (!state.ReportGroupOpen || text != state.ReportGroup)) {
            // The total of the finished group goes in before the running total is cleared and
            // before the new row, or it would be lost or land under the wrong group.
            if (state.ReportGroupOpen) sound = insertIntoReport(state.ReportText, totalRow(state.ReportRunningTotal));
            state.ReportRunningTotal = 0;
            state.ReportGroup = text;
            state.ReportGroupOpen = true;
            sound = sound && insertIntoReport(state.ReportText, Replace(groupRow, "<!column1>", text));
        } else if (column == "2") {
            sound = insertIntoReport(state.ReportText, text);
        } else if (column == "3" && !Trim(argument).empty() && LCase(Trim(argument)) != "nil") {
            // Amounts are summed and not shown by themselves: 100 and 50.5 appear as 150.50 in the
            // group's total row. Blank and "nil" entries are passed over.
            state.ReportRunningTotal += Val(argument);
        }
        state.ReportText = Replace(state.ReportText, "<br>  <br>", "<br>");
    } else if (step == "endreport") {
        // No later group closes the last one, so its total is added here; a report without groups
        // gets none.
        if (state.ReportGroupOpen) sound = insertIntoReport(state.ReportText, totalRow(state.ReportRunningTotal));
        state.ReportRunningTotal = 0;
        state.ReportGroupOpen = false;
    }
    // From here on ReportText is the error page, and it is written at once, even in the middle of
    // a report.
    if (!sound) state.ReportText = reportError;
    if (step != "endreport" && sound) return;
    const std::optional<std::filesystem::path> out = hostPath(engine, reportFile(engine, "UnitReport.htm"));
    if (out) (void)ReplaceFileWhole(*out, state.ReportText);
}

void ReportLine(ScriptContext& context, const std::string& argument) {
    const int mark = InStr(argument, "\xBB");
    if (mark == 0) return;
    const RecordArray& records = context.engine.database().records;
    // With no compared row both values are empty, and the line is still written.
    const int row = context.scripts.Records.LastComparedFieldRow;
    const std::string line = Left(argument, mark - 1) + "CIF=" + (row > 0 ? records.value(row) : std::string()) +
                             " & WILLS=" + (row > 0 ? records.field(row, FirstRecordColumn + 1) : std::string());
    const int comma = InStr(line, ",");
    if (comma == 0) return;
    const std::string cleaned = CleanSubstitutedParts(context, argument);
    if (InStr(cleaned, ",") == 0) return;
    const std::string file = Trim(Left(cleaned, InStr(cleaned, ",") - 1));
    const std::optional<std::filesystem::path> host = hostPath(context.engine, file);
    if (!host) {
        context.ScriptError("REPORT: the file '" + file + "' lies outside the working folders");
        return context.Fail();
    }
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    // Padding first and cutting afterwards makes the width exact: a text of 60 characters gets 440
    // blanks, and one of 600 loses its last 100.
    out << Left(Mid(line, comma + 1) + Space(reportLineWidth), reportLineWidth) << "\r\n";
}

}  // namespace torvaline
