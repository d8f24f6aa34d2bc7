// Script commands that choose the printer, list printers and bins into the record array,
// and print a ready PDF file.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

void SelectPrinter(ScriptContext& context, const std::string& argument);
void SelectDefaultPrinter(ScriptContext& context, const std::string& argument);
void PrintersToActionData(ScriptContext& context, const std::string& argument);
void PrinterBinsToActionData(ScriptContext& context, const std::string& argument);
void PrintPdf(ScriptContext& context, const std::string& argument);

// The pages of a PDF file's text (its page objects); 0 when none is found.
int CountPdfPages(const std::string& bytes);

}  // namespace torvaline
