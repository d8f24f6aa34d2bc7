// Script commands of the document assembly and printing: documents of the print list built
// and printed without the print dialog, the spooled job, and the product's documents
// printed into one PDF file.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

// REBUILD DOCUMENT: the document brought up to date with the answers (RedoDocument).
void RebuildDocument(ScriptContext& context, const std::string& argument);
// GET WILLS PRINTED: the report number and its code (MakeReportNumberCode).
void GetWillsPrinted(ScriptContext& context, const std::string& argument);
// MATHUSESSCOUNT=: "true" makes calculation-table references read the record counter.
void SetMathUsesSessionCount(ScriptContext& context, const std::string& argument);
// QUESTIONNAIRE MODE = : the section marker ("Q3") that picks question text variants.
void SetQuestionnaireMode(ScriptContext& context, const std::string& argument);
// SET QUESTIONNAIRE BACK COLOUR rrggbb (or "default"): the questionnaire page's colour.
void SetQuestionnaireBackColour(ScriptContext& context, const std::string& argument);

// CREATE DOCUMENT code,output[,USEFILE]: builds a document of the print list; output "PDF"
// prints it (into the export folder's PDF file once SET PDF FILENAME has named one, else
// on the current printer).
void CreateDocument(ScriptContext& context, const std::string& argument);
// READ DOCUMENTS, PRINT DOCUMENT code, SET DOCUMENT code.
void ReadDocuments(ScriptContext& context, const std::string& argument);
void PrintDocument(ScriptContext& context, const std::string& argument);
void SetDocument(ScriptContext& context, const std::string& argument);
// LOAD AND PRINT code / THISFILE / file.pdf.
void LoadAndPrint(ScriptContext& context, const std::string& argument);
// END PRINTJOB: the spooled job of SPOOL PRINTJOB ends.
void EndPrintJob(ScriptContext& context, const std::string& argument);
// ENDDOC: the print job's page or job ended as its continue flag says.
void EndDoc(ScriptContext& context, const std::string& argument);
// RELOAD LPA PDF: the power of attorney's form chosen again from its answers and loaded.
void ReloadLpaPdf(ScriptContext& context, const std::string& argument);
// SET TORVPDF ON, SET TORVPDF FILEPATH path.
void SetTorvPdfOn(ScriptContext& context, const std::string& argument);
void SetTorvPdfFilepath(ScriptContext& context, const std::string& argument);

// Prints the questionnaire's product documents into the PDF file at `pdfPath` (stored form).
void PrintProductDocumentsToPdf(Engine& engine, const std::string& pdfPath);

}  // namespace torvaline
