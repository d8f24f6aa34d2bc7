// Script commands that write HTML pages and reports: START, ADD TO and END HTML PAGE write
// a page line by line, APPEND CONTENT copies a marked segment of a template with store
// values filled in, HTML REPORT builds the unit report from its template with group rows
// and running totals, and REPORT appends a 500-character comparison line to a text file.
// Store values put into HTML are escaped; the author's own mark-up is kept as written.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

void StartHtmlPage(ScriptContext& context, const std::string& argument);
void AddToHtml(ScriptContext& context, const std::string& argument);
void EndHtmlPage(ScriptContext& context, const std::string& argument);
void AppendContent(ScriptContext& context, const std::string& argument);
// The HTML REPORT words; the row's first value names the step ("load", "addEntry" with
// the column 1, 2 or 3 as second value, "endreport").
void HtmlReport(ScriptContext& context, const std::string& argument);
void ReportLine(ScriptContext& context, const std::string& argument);

// The argument with the spans "$" substitution put into it HTML-escaped; the rest as
// written.
std::string EscapeSubstitutedHtml(const ScriptContext& context, const std::string& argument);

}  // namespace torvaline
