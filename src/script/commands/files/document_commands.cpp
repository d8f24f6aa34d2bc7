// The document commands: a print-list document found, built and printed or placed as a PDF,
// the spooled job begun and ended, and the product's documents read into one PDF.
#include "script/commands/files/document_commands.h"

#include "script/control/answer_lists.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/assembly/paragraphs/report_codes.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/forms/view_drawing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/word/word_print.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/files/printer_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// The edition whose questionnaire print ends at the first "PR" ("DM") answer slot.
constexpr CodeList printEndAtPrEditions = "a3";

// Editions that keep a PDF job open after the document.
constexpr CodeList openPdfJobEditions = "a7 a6";

// Editions that begin a new print page after the last page too.
constexpr CodeList pagePerDocumentPageEditions = "d8";
// Products whose printed questions end at the DM question rather than PR.
constexpr CodeList printEndAtDmProducts = "cm";

constexpr int exclamationOk = 48;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsPrintableKind(const std::string& kind) { return kind == "1" || kind == "6" || kind == "7"; }

// The first of the print list's first `limit` rows with `code` (and a printable kind when
// asked), after the list is read again.
PrintListRow* FindListedDocument(Engine& engine, const std::string& code, int limit, bool printable) {
    PrintList& list = engine.printing().list();
    list.BuildPrintList();
    for (int n = 1; n <= std::min(limit, list.PrintListCount); ++n) {
        PrintListRow& row = list.row(n);
        if (row.Code == code && (!printable || IsPrintableKind(row.Kind))) return &row;
    }
    return nullptr;
}

// Selects exactly the rows with `code` and prints them once in script mode; true when one
// matched.
bool PrintListedDocument(Engine& engine, const std::string& code) {
    PrintList& list = engine.printing().list();
    list.BuildPrintList();
    bool found = false;
    for (int n = 1; n <= list.PrintListCount; ++n) {
        PrintListRow& row = list.row(n);
        row.Status = row.Code == code ? "1" : "0";
        found = found || row.Code == code;
    }
    if (!found) return false;
    list.PrintCopies = 1;
    engine.printing().printthelist();
    return true;
}

std::string Padded(const std::string& text, std::size_t width) {
    std::string padded = text.substr(0, std::min(width, text.size()));
    padded.resize(width, ' ');
    return padded;
}

// The canvas the document's pages go to: the PDF writer's file in the export folder once a
// PDF file has been named, else the current printer's job. False (after a message) when
// the PDF file would lie outside the configured folders.
bool PlaceDocumentOutput(Engine& engine) {
    Printing& printing = engine.printing();
    PdfFileState& state = engine.scripts().PdfFiles;
    if (state.PdfNameGiven) {
        const std::string path = state.ExportFolder + printing.PdfFileName;
        if (!ConfinedHostPath(engine, path)) {
            engine.messages().ShowMessage("Printer Error", "The PDF file cannot be written at " + path, exclamationOk);
            return false;
        }
        if (!printing.output().PdfExportActive) printing.PDFPath = path;
        printing.output().PdfExportActive = true;
    }
    printing.SetPrintingActive(1);
    printing.PlaceOutput();
    return true;
}

// The last question the questionnaire's print reaches: the last one asked; in edition a3
// the first whose answer slot begins "PR" ("DM" for the product "cm").
int QuestionnairePrintEnd(Engine& engine) {
    const int count = engine.session().QuestionCount;
    if (!CodeIsOneOf(engine.session().CompanyCode, printEndAtPrEditions)) return count;
    const std::string end = CodeIsOneOf(engine.session().ProductCode, printEndAtDmProducts) ? "DM" : "PR";
    const std::string& entries = engine.flow().QuestionEntries;
    for (int k = 1; k <= count; ++k)
        if (Left(EntrySlotCode(entries, k), 2) == end) return k;
    return count;
}

int LaidOutPages(DocumentLayout& layout) {
    const int lines = std::max(1, layout.LinesPerPage());
    return std::max(1, (layout.LastPageLine() + lines - 1) / lines);
}

void PrintBuiltPages(Engine& engine, int pages, bool spooling) {
    Printing& printing = engine.printing();
    for (int page = 1; page <= pages && !printing.PrintAborted(); ++page) {
        Canvas& device = engine.surfaces().OutputDevice();
        device.SetScaleWidth(11400);
        device.SetScaleHeight(16550);
        int number = page;
        printing.painter().PrintDocumentPage(number);
        if (page < pages || CodeIsOneOf(engine.session().CompanyCode, pagePerDocumentPageEditions))
            printing.output().NewPrintPage(0);
    }
    if (spooling) {
        printing.output().NewPrintPage(0);
    } else {
        if (!printing.output().EndPrintDocument(0)) engine.scripts().ReportFailure();
        printing.output().PdfExportActive = false;
    }
}

}  // namespace

void RebuildDocument(ScriptContext& context, const std::string& /*argument*/) { RedoDocument(context.engine); }

void GetWillsPrinted(ScriptContext& context, const std::string& /*argument*/) { MakeReportNumberCode(context.engine); }

void SetMathUsesSessionCount(ScriptContext& context, const std::string& argument) {
    context.engine.document().calculations().MathUsesSessionCount = Trim(argument) == "true";
}

void SetQuestionnaireMode(ScriptContext& context, const std::string& argument) {
    context.engine.presentation().QuestMode = Trim(argument);
}

void SetQuestionnaireBackColour(ScriptContext& context, const std::string& argument) {
    SetQuestionnaireColour(context.engine, Trim(argument));
}

void CreateDocument(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    PdfFileState& state = engine.scripts().PdfFiles;
    const int comma = InStr(argument, ",");
    if (comma == 0) {
        engine.messages().ShowMessage("Script Error", "Bad parameter setting for CREATE DOCUMENT", exclamationOk);
        return;
    }
    const std::string code = Trim(Left(argument, comma - 1));
    const std::string rest = Mid(argument, comma + 1);
    const int second = InStr(rest, ",");
    const std::string output = Trim(second > 0 ? Left(rest, second - 1) : rest);
    const std::string option = second > 0 ? Trim(Mid(rest, second + 1)) : std::string();
    const bool spooling = context.scripts.Settings.SpoolPrintJob;
    if (spooling && state.SpoolJobName.empty()) state.SpoolJobName = code;
    state.LastDocumentCode = code;
    // A spooled document begins on a page of its own unless the job is kept open for it.
    if (spooling && (printing.PrintingActive() == 1 || !printing.KeepJobOpen)) {
        const Canvas& device = engine.surfaces().OutputDevice();
        if (device.CurrentX() != 0 || device.CurrentY() != 0) printing.output().NewPrintPage(0);
    }
    if (CodeIsOneOf(engine.session().CompanyCode, openPdfJobEditions) && output == "PDF") printing.KeepJobOpen = true;
    if (code == "QUEST") {
        PrintedPagesState& pages = printing.pages();
        pages.PrintQuestionFrom = 1;
        pages.PrintQuestionTo = QuestionnairePrintEnd(engine);
        if (PlaceDocumentOutput(engine)) {
            print_questionnaire(engine);
            // The questionnaire's pages end the job, or a spooled job goes on on a new page.
            if (spooling) {
                printing.output().NewPrintPage(0);
            } else {
                if (!printing.output().EndPrintDocument(0)) context.Fail();
                printing.output().PdfExportActive = false;
            }
        }
        if (!spooling) printing.KeepJobOpen = false;
        printing.SetPrintingActive(0);
        return;
    }
    PrintListRow* found = FindListedDocument(engine, code, 60, true);
    if (!found) return;
    const PrintListRow row = *found;
    DocumentLayout& layout = engine.layout();
    layout.PrinterProfile = Padded(row.ProfileName, 8);
    printing.PrintAsCopy = EndsWith(code, "-C") || InStr(row.Description, "(Copy)") > 0;
    printing.PrintForChecking = EndsWith(code, "-CH") || InStr(row.Description, "(Checking)") > 0;
    printing.PrintAsDraft = EndsWith(code, "-D") || InStr(row.Description, "(Draft)") > 0;
    printing.painter().DuplicateCopy = printing.PrintAsCopy;
    printing.painter().CheckingCopy = printing.PrintForChecking;
    printing.painter().DraftCopy = printing.PrintAsDraft;
    engine.printing().formPages().FormDefinitionName = code;
    if (!context.scripts.ForceExitScript) engine.scripts().RunScript("INFO", "NO MESSAGE");

    const bool print = output == "PDF";
    if (row.Kind == "1" || row.Kind == "6") {
        printing.PrintPass = InStr(LCase(row.Description), "commentary") > 0 ? 2 : 0;
        if (option == "USEFILE") {
            // The document as the interview file named by FILELOC holds it, with its edits.
            LoadInterviewFileEdits(
                engine, UnderCurrentFolder(engine, Trim(TextAfterPrefix(engine.store().Look("FILELOC", "ANY")))));
            layout.LayoutDocument();
        } else {
            engine.document().paragraphs().AccessParagraphList(0);
            BuildDocument(engine);
        }
        const int pages = LaidOutPages(layout);
        if (print && PlaceDocumentOutput(engine)) {
            if (spooling && state.SpooledDocumentStarted) printing.output().NewPrintPage(0);
            state.SpooledDocumentStarted = spooling;
            engine.store().Write("-DOCPGS", ">*" + std::to_string(pages));
            PrintBuiltPages(engine, pages, spooling);
        }
    } else if (print) {
        // A document of page images: each image is a page of its own.
        engine.document().paragraphs().AccessParagraphList(0);
        BuildDocument(engine);
        if (PlaceDocumentOutput(engine)) PrintBuiltPages(engine, LaidOutPages(layout), spooling);
    }
    engine.printing().formPages().FormDefinitionName.clear();
    printing.SetPrintingActive(0);
    printing.PrintPass = 0;
}

void EndPrintJob(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    PdfFileState& state = engine.scripts().PdfFiles;
    printing.SetPrintingActive(1);
    if (!printing.output().EndPrintDocument(2)) context.Fail();
    printing.SetPrintingActive(0);
    printing.output().PdfExportActive = false;
    context.scripts.Settings.SpoolPrintJob = false;
    state.SpooledDocumentStarted = false;
}

void EndDoc(ScriptContext& context, const std::string& /*argument*/) {
    if (!context.engine.printing().output().EndPrintDocument(2)) context.Fail();
}

void ReloadLpaPdf(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.printing().pdfForms().Load_PDF_Form();
}

void SetTorvPdfOn(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.printing().ClearPdfDocument();
    context.scripts.Settings.ProgressShown = true;
}

// The trimmed path, or for "PDFFILEPATH" the output folder with the name SET PDF FILENAME
// gave, is where the next PDF is written.
void SetTorvPdfFilepath(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    printing.CreatePdfWriter();
    const std::string path = Trim(argument);
    printing.PDFPath = path == "PDFFILEPATH" ? engine.session().OutputFolder + printing.PdfFileName : path;
}

void ReadDocuments(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.printing().list().BuildPrintList();
}

void PrintDocument(ScriptContext& context, const std::string& argument) {
    context.scripts.MarkSucceeded(PrintListedDocument(context.engine, argument));
}

void SetDocument(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    if (const PrintListRow* row = FindListedDocument(engine, Trim(argument), 30, false)) {
        PdfFileState& state = engine.scripts().PdfFiles;
        state.CurrentDocumentCode = row->Code;
        state.CurrentDocumentKind = row->Kind;
    }
    engine.printing().formPages().LookupDocumentId();
}

namespace {

// The file: address of a local path, each byte outside the unreserved set and "/" escaped.
std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// A word-processor file is printed as the PDF a headless LibreOffice makes of it, in a
// folder of its own in the spool; without LibreOffice, or when the conversion fails or
// takes over a minute, the script fails with "Load and Print Error".
void PrintWordProcessorFile(ScriptContext& context, const std::string& code) {
    Engine& engine = context.engine;
    const std::string path = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, code)));
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    const auto fail = [&](const std::string& description, const char* stage) {
        context.Fail();
        engine.messages().ShowMessage(description + "-" + stage, "Load and Print Error", 0);
    };
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return fail("File not found", "Stage 1");
    const std::filesystem::path folder = engine.printing().NewSpoolFile("");
    std::filesystem::create_directories(folder, error);
    // The conversion's folder goes whatever the outcome.
    struct RemoveFolder {
        const std::filesystem::path& folder;
        ~RemoveFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removeFolder{folder};
    // A profile of its own in the conversion's folder: with the user's shared profile a
    // second conversion is handed to a word processor already running, and is lost when
    // that one is stopped at its own time limit.
    StartRequest request;
    request.program = "soffice";
    request.arguments = {"-env:UserInstallation=" + FileUrl(folder / "profile"),
                         "--headless",
                         "--norestore",
                         "--convert-to",
                         "pdf",
                         "--outdir",
                         folder.string(),
                         file->string()};
    Processes& processes = engine.processes();
    const std::optional<int> started = processes.start(request);
    if (!started) return fail("The word processor is not installed", "Stage 2");
    constexpr int conversionMillis = 60000;
    const WaitResult waited = processes.wait(*started, conversionMillis);
    // Ended whether or not it was still running by now; the missing file is reported below.
    if (waited.outcome == WaitOutcome::TimedOut) (void)processes.end(*started);
    const std::filesystem::path converted = folder / (file->stem().string() + ".pdf");
    std::string refusal;
    if (waited.outcome != WaitOutcome::Ended || waited.exitCode != 0 ||
        !SendPdfFile(engine, converted, file->filename().string(), refusal))
        return fail(refusal.empty() ? "The document could not be converted" : refusal, "Stage 3");
    context.Succeed();
}

}  // namespace

void LoadAndPrint(ScriptContext& context, const std::string& argument) {
    const std::string code = Trim(argument);
    if (EndsWith(code, ",Word")) {
        LoadAndPrintToWord(context, Left(code, static_cast<int>(code.size()) - 5), [&](const std::string& listed) {
            context.scripts.MarkSucceeded(PrintListedDocument(context.engine, listed));
        });
        return;
    }
    const std::string ending = LCase(Right(code, 4));
    if (ending == ".pdf") {
        PrintPdf(context, code);
        return;
    }
    if (ending == ".doc") {
        PrintWordProcessorFile(context, code);
        return;
    }
    // THISFILE prints the form of the client the interview is for.
    const std::string listed =
        code == "THISFILE" ? (context.engine.store().Look("AIN1H", "ANY") == "A" ? "A4QEF1" : "A4QEF2") : code;
    context.scripts.MarkSucceeded(PrintListedDocument(context.engine, listed));
}

void PrintProductDocumentsToPdf(Engine& engine, const std::string& pdfPath) {
    Printing& printing = engine.printing();
    ScriptInterpreter& scripts = engine.scripts();
    printing.ClearPdfDocument();
    printing.KeepJobOpen = true;
    printing.CreatePdfWriter();
    printing.PDFPath = pdfPath;
    printing.output().PdfExportActive = true;
    scripts.Settings.SpoolPrintJob = true;
    scripts.PdfFiles.SpoolJobName.clear();
    const std::string& file = engine.session().CurrentFileName;
    const int dot = InStr(file, ".");
    const std::string type = LCase(dot > 0 ? Mid(file, dot + 1, 2) : std::string());
    std::string document;
    if (type == "wq" || type == "wi")
        document = "WILL";
    else if (type == "pa")
        document = "POA";
    else if (type == "sj")
        document = "SJDOC";
    else if (type == "ew")
        document = "EWDOC";
    else if (type == "lw")
        document = "LWDOC";
    // The documents go into the one PDF file in turn, each from a new page.
    bool started = false;
    const auto printOne = [&](const std::string& code) {
        if (code == "QUEST") {
            // The whole questionnaire, from its first question to its last.
            printing.SetPrintingActive(1);
            printing.PlaceOutput();
            PrintedPagesState& pages = printing.pages();
            pages.PrintQuestionFrom = 1;
            pages.PrintQuestionTo = engine.session().QuestionCount;
            print_questionnaire(engine);
            started = true;
            return;
        }
        PrintList& list = printing.list();
        list.BuildPrintList();
        bool found = false;
        for (int n = 1; n <= list.PrintListCount; ++n) {
            list.row(n).Status = list.row(n).Code == code ? "1" : "0";
            found = found || list.row(n).Code == code;
        }
        if (!found) return;
        printing.SetPrintingActive(1);
        printing.PlaceOutput();
        if (started) printing.output().NewPrintPage(0);
        for (int n = 1; n <= list.PrintListCount; ++n) {
            PrintListRow& row = list.row(n);
            if (row.Status != "1" || (row.Kind != "1" && row.Kind != "6")) continue;
            engine.layout().UsePrinterProfile(Padded(row.ProfileName, 8));
            engine.document().paragraphs().AccessParagraphList(0);
            BuildDocument(engine);
            PrintBuiltPages(engine, LaidOutPages(engine.layout()), true);
        }
    };
    printOne("QUEST");
    if (!document.empty()) printOne(document);
    scripts.Settings.SpoolPrintJob = false;
    scripts.PdfFiles.SpooledDocumentStarted = false;
    printing.SetPrintingActive(1);
    // The export that asks for the file looks at the file made.
    (void)printing.output().EndPrintDocument(2);
    printing.SetPrintingActive(0);
    printing.output().PdfExportActive = false;
    printing.KeepJobOpen = false;
}

}  // namespace torvaline
