// Script commands that choose the printer, list printers, bins and fonts into the record
// array, write text, an audit listing and bar codes straight onto the output device, and
// print a ready PDF file; with the client data tags of the questionnaire print.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

void SelectPrinter(ScriptContext& context, const std::string& argument);
void SelectDefaultPrinter(ScriptContext& context, const std::string& argument);
void PrintersToActionData(ScriptContext& context, const std::string& argument);
void PrinterBinsToActionData(ScriptContext& context, const std::string& argument);
void PrintPdf(ScriptContext& context, const std::string& argument);
// Sends a ready PDF file (a host path) to the current printer as one job; false with
// `refusal` set when it is not a readable PDF or the printer refused it.
[[nodiscard]] bool SendPdfFile(Engine& engine, const std::filesystem::path& file, const std::string& title,
                               std::string& refusal);
void PrinterFontsToActionData(ScriptContext& context, const std::string& argument);
// PRINT, PRINTX =, PRINTY =, PRINTER FONTNAME =, PRINTER FONTSIZE =, PRINTER INIT, PRINT END.
void CmdPrint(ScriptContext& context, const std::string& argument);
void CmdPrintX(ScriptContext& context, const std::string& argument);
void CmdPrintY(ScriptContext& context, const std::string& argument);
void CmdPrinterFontName(ScriptContext& context, const std::string& argument);
void CmdPrinterFontSize(ScriptContext& context, const std::string& argument);
void CmdPrinterInit(ScriptContext& context, const std::string& argument);
void CmdPrintEnd(ScriptContext& context, const std::string& argument);
void CmdPrintAudit(ScriptContext& context, const std::string& argument);
void CmdPrintHeader(ScriptContext& context, const std::string& argument);
void CmdPrintBarcode(ScriptContext& context, const std::string& argument);

// The machine-readable client lines of the questionnaire print: one line a tag, drawn left
// of the page (x -5000) so they travel in the output without showing on paper.
void PrintClientDataTags(Engine& engine);

// The pages of a PDF file's text (its page objects); 0 when none is found.
int CountPdfPages(const std::string& bytes);

}  // namespace torvaline
