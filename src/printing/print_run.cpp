// The print run: every chosen row of the print list in list order, the whole list once per
// copy, each item handed to the routine of its kind; then the printer, folder, fonts and
// the document view put back.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "database/locks/lock_files.h"
#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/editing/edit_state.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "exchange/windows/email_window.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_calls.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/output/barcodes.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose copies are marked "Copy (Do NOT sign)".
constexpr CodeList doNotSignCopyEditions = "a4";
// The edition that prints from the interview's own folder, scans its QUESTA questionnaire and records every printed
// row.
constexpr CodeList ownFolderEditions = "a5";
// The edition whose "cm" questionnaire print stops at the "DM" slots.
constexpr CodeList dmEndEditions = "a3";
constexpr CodeList dmEndProducts = "cm";
// The edition that runs A_INFO, numbers its image pages from the row, marks no copies and keeps amended documents.
constexpr CodeList infoScriptEditions = "a9";
// The edition whose "D7PDF" rows and kind-5 forms print ready-made files.
constexpr CodeList readyPdfEditions = "d7";
// The edition whose kind-1 rows print their image pages.
constexpr CodeList imagePageEditions = "f7";
// The edition whose "cm" product keeps its answers while it prints.
constexpr CodeList cmAnswersKeptEditions = "e4";
constexpr CodeList cmAnswersKeptProducts = "cm";
// The edition that rebuilds only its will documents for print, and runs GTINT in a batch run.
constexpr CodeList willOnlyRebuildEditions = "a2";
// The edition that runs its form scripts after the E4QEF forms.
constexpr CodeList e4FormScriptEditions = "e4";
// The edition that prints in Georgia on the `georgiaProfiles`.
constexpr CodeList georgiaEditions = "b3";

// Editions that print the questionnaire question by question.
constexpr CodeList everyQuestionPrintEditions = "a9 a3";

// Printer profiles on which edition b3 prints in Georgia.
constexpr std::array<std::string_view, 4> georgiaProfiles = {"WP1", "WP2000", "WP5000", "WP6000"};
// Editions whose PDF takes the interview file's name.
constexpr CodeList pdfNamedAfterFileEditions = "a1 a4";
// Editions that write no "Printed - " line into the case status history.
constexpr CodeList noPrintedHistoryEditions = "e5 b1 d2 a2 a4 a1 b6";
// Editions that log each printed form through the LOGPRT script (besides the second group).
constexpr CodeList printLogEditions = "e2 b5 a8 c4 b4 c5 c9 d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6 e7 a2 a1 k9";
// Editions whose form definition names run to 8 characters rather than 6.
constexpr CodeList longFormNameEditions = "a2 a1";
// Editions whose "mt" product keeps its answers while it prints (besides the second group).
constexpr CodeList mtAnswersKeptEditions = "c3 b8 c6";
constexpr CodeList mtAnswersKeptProducts = "mt";
// Editions that put the document's bar code on its first page.
constexpr CodeList firstPageBarcodeEditions = "d2 b1";
// Editions whose print list row kind sets the document view mode.
constexpr CodeList rowKindViewModeEditions = "a9 d3 d4";
// Editions that look the document id up again once the form is named.
constexpr CodeList documentIdAfterNameEditions = "c5 a9 d3 d4";
// Editions that run the PRINT1 script after their A4QEF1 and A4QEF2 forms.
constexpr CodeList print1ScriptEditions = "a4 a1 b6";
// Editions whose built documents are laid out without page numbers.
constexpr CodeList unnumberedLayoutEditions = "b3 a4 d7 a2 a1 b5 a8 c4 b4 c5 b7 c9 e9 h8";
// Editions that write no "Printed - " line for a built document (besides the second group).
constexpr CodeList builtUnrecordedEditions =
    "e2 c3 b8 d4 c6 a5 e7 d1 d3 b7 c1 c7 b9 c8 b5 a8 c4 b4 c5 c9 f6 f3 d8 f1 e5 b1 d2 a2 a4 a1 b6";
// Editions whose file copy goes on paper type 4 rather than 3.
constexpr CodeList fourthPaperCopyEditions = "a8 c4 b4 c5 b7";
// Editions that leave PDF export on after a run (besides the first group).
constexpr CodeList pdfExportKeptEditions = "a1 a8 c4 b4 a3";
// Editions that skip the FILEGT script after printing a form.
constexpr CodeList fileRefreshFreeEditions = "b1 d2";
// Editions whose printer profile goes back to WP1 after a run.
constexpr CodeList wp1AfterRunEditions = "b1 d2";

// Editions that run PRELST before printing.
constexpr CodeList preListScriptEditions = "a1";

constexpr int yesNoWarning = 52;
constexpr int buttonYes = 6;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The count written between "(" and " Off)" in a description; 0 without one.
int OffCount(const std::string& description) {
    const int off = InStr(description, " Off)");
    if (off == 0) return 0;
    const int open = InStrRev(description, "(", off);
    if (open == 0) return 0;
    return static_cast<int>(Val(Mid(description, open + 1, off - open - 1)));
}

}  // namespace

void Printing::info(const std::string& text) { engine_.commands().status.InfoText = text; }

void Printing::trace(const std::string& text) {
    if (output_.PrintTrace) engine_.messages().ShowMessage("", text, 0);
}

std::string Printing::paddedProfile(const PrintListRow& row) const { return Left(row.ProfileName + Space(8), 8); }

bool Printing::AskPrinterError(int number, const std::string& routine) {
    Messages& messages = engine_.messages();
    // The printer's own reason for refusing the job, when it gave one, is told too.
    const std::string reason = lastSendError.empty() ? std::string() : "\r\n" + lastSendError;
    lastSendError.clear();
    const std::string prompt = "There was a problem printing this document.\r\nError:" + std::to_string(number) +
                               "\r\nin " + routine + reason + "\r\nTry to print again?";
    trace("printthelist error" + std::to_string(number));
    // Where nobody can answer (messages silenced, service, batch), the box counts as No.
    HeadlessUi* headless = engine_.headlessUi();
    if (headless && static_cast<Ui*>(headless) != &engine_.ui()) headless = nullptr;
    const bool nobody = messages.EngineHostMode || messages.MessagesSilenced || engine_.sessions().BatchRunActive ||
                        (headless && headless->replies.empty());
    if (nobody) {
        if (headless) headless->shown.push_back({"Printer Error", prompt, yesNoWarning, {}, 0});
        return false;
    }
    messages.ShowMessage("Printer Error", prompt, yesNoWarning);
    return messages.MessageResult == buttonYes;
}

bool Printing::EndDocumentAsking(int mode, const std::string& routine) {
    while (!output_.EndPrintDocument(mode))
        if (!AskPrinterError(482, routine)) return false;
    return true;
}

void Printing::RunPrintCommand() {
    Session& session = engine_.session();
    const std::string answer = ConfirmSaveChanges(engine_, 0);
    if (answer == "Cancel") return;
    if (answer == "No") {
        engine_.messages().ShowMessage("Print Unavailable", "Unable to print whilst Save outstanding\r\nSave Now?", 36);
        if (engine_.messages().MessageResult != buttonYes) return;
        SaveQuestionnaire(engine_);
        if (session.PendingAction == "Cancel") return;
    }
    StartPrinting();
    output_.PdfExportActive = false;
}

bool Printing::ViewOpenToPrint() {
    const QuestionnaireSessions& views = engine_.sessions();
    if (views.QuestionnaireOpen || views.DocumentOpen) return true;
    SoundBeep(engine_);
    engine_.messages().ShowMessage("Invalid Selection", "No Document or Questionnaire being Viewed", 48);
    return false;
}

void Printing::StartPrinting() {
    Session& session = engine_.session();
    if (!ViewOpenToPrint()) return;
    if (CodeIsOneOf(session.CompanyCode, preListScriptEditions)) engine_.scripts().RunScript("PRELST", "NO MESSAGE");
    PrintDialog dialog(engine_);
    dialog.Show();
    if (session.PendingAction == "Cancel") {
        output_.PdfExportActive = false;
        return;
    }
    // The print run follows the dialog in every installation: the dialog's Print is the
    // user's request to print.
    const std::string profile = engine_.layout().PrinterProfile;
    const bool forEmail = list_.EmailRequested;
    PdfFileState& pdfFiles = engine_.scripts().PdfFiles;
    pdfFiles.LastMovedPdfPath.clear();
    printthelist();
    engine_.layout().PrinterProfile = profile;
    output_.PdfExportActive = false;
    // A PDF printed for e-mail and moved into place by this run (the e-mail lock let go).
    if (forEmail && !pdfFiles.LastMovedPdfPath.empty()) ShowEmailWindow(engine_, false, pdfFiles.LastMovedPdfPath);
}

void Printing::printthelist() {
    Session& session = engine_.session();
    QuestionnaireSessions& views = engine_.sessions();
    DocumentLayout& layout = engine_.layout();
    SystemOptions& options = engine_.systemOptions();
    const std::string& edition = session.CompanyCode;
    runActive_ = true;
    runEnded_ = false;
    // However the run ends, the e-mail lock this station holds is let go.
    struct EmailLockRelease {
        Engine& engine;
        ~EmailLockRelease() { UnlockEmail(engine); }
    } emailLock{engine_};

    info("Print job started...");
    views.PreviousFileName.clear();
    if (engine_.session().TestingMode) {
        const std::string surname = LCase(Mid(engine_.store().Look("SURNAME"), 3));
        const std::string note = LCase(Mid(engine_.store().Look("ANSIN12"), 3));
        if (surname == "printtest" || InStr(note, "printtest") > 0) output_.PrintTrace = true;
    }
    savedFolder_ = engine_.paths().homeFolder().string();
    savedFilePossible_ = views.FilePossible;
    views.FilePossible = false;
    savedProfile_ = layout.PrinterProfile;
    PrintAsCopy = PrintForChecking = PrintAsDraft = false;
    PrintAborted() = false;
    SetPrintingActive(1);
    PrintedCount = 0;
    savedLineCount_ = layout.LastPageLine();
    savedFontSize_ = engine_.surfaces().OutputDevice().FontSize();
    savedFontName_ = options.DocumentFontName;
    savedFormName_ = formPages().FormDefinitionName;
    engine_.SetMousePointer(11);
    if (!views.BatchRunActive) engine_.scripts().RunScript("INFO", "NO MESSAGE");

    if (list_.SmsRequested) {
        list_.SmsRequested = false;
        ShowEmailWindow(engine_, true, {});
        PrintPass = 0;
        SetPrintingActive(0);
        runActive_ = false;
        return;
    }
    if (list_.PdfViaPrinterDriver || list_.EmailRequested) {
        savedDevice_ = printer_.DeviceName;
        if (CodeIsOneOf(edition, pdfNamedAfterFileEditions)) {
            const int dot = InStr(session.CurrentFileName, ".");
            PdfFileName = (dot > 0 ? Left(session.CurrentFileName, dot - 1) : session.CurrentFileName) + ".pdf";
            output_.PdfExportActive = true;
            CreatePdfWriter();
            PDFPath = session.PdfDirectory + PdfFileName;
        } else if (!ChoosePrinter(PdfPrinterName)) {
            // Without its PDF printer the run would put on paper what was asked for as a file.
            engine_.messages().ShowMessage("Print", "The PDF printer \"" + PdfPrinterName + "\" is not installed.", 0);
            PrintAborted() = true;
        } else {
            PdfFileName =
                PdfPrinterName == "Adobe PDFWriter" ? "Torvaline.pdf" : engine_.messages().ApplicationTitle + ".pdf";
        }
    }
    trace("Enumerating Print list to find job");
    PlaceOutput();
    SetPrinterOrientation(1);

    for (int copy = 1; copy <= list_.PrintCopies && !PrintAborted(); ++copy) {
        for (int n = 1; n <= list_.PrintListCount && !PrintAborted() && !runEnded_; ++n) {
            PrintListRow& row = list_.row(n);
            const bool selected = row.Status == "1";
            if (selected) {
                // A failing step asks "Printer Error": Yes prints the item again.
                for (;;) {
                    try {
                        printRow(row);
                        break;
                    } catch (const PrinterStepError& error) {
                        if (!AskPrinterError(error.number(), "printthelist")) {
                            PrintAborted() = true;
                            break;
                        }
                    }
                }
                if (runEnded_) break;
            }
            endOfRow(row, selected);
        }
    }
    if (runEnded_) {
        runActive_ = false;
        SetPrintingActive(0);
        ReleaseOutput();
        return;
    }
    endOfRun();
    runActive_ = false;
}

bool Printing::printPageItem(PrintListRow& row) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const std::string& code = row.Code;
    const bool cover = Left(code, 6) == "CSHEET";
    const bool quest = code == "QUEST" || code == "QUESTA";
    if (!cover && !quest && code != "BSHEET" && code != "MEMO" && code != "RIDER") return false;
    if (!CodeIsOneOf(edition, noPrintedHistoryEditions))
        WriteCaseStatusHistory(engine_, "Printed - " + row.Description, "H");
    if (!cover) engine_.SetMousePointer(11);
    SelectPaperForDocument(row.PaperType, 1);
    if (cover) {
        engine_.SetMousePointer(11);
        print_coversheet(engine_);
        if (Mid(code, 7, 1) == "C") {
            std::string mark = CodeIsOneOf(edition, doNotSignCopyEditions) ? "Copy (Do NOT sign) " : "Copy";
            painter_.DrawDocumentMark(mark);
        }
    } else if (code == "BSHEET") {
        print_backsheet(engine_);
    } else if (code == "MEMO") {
        print_memo(engine_);
    } else if (code == "RIDER") {
        print_riders(engine_);
    } else {
        PrintedPagesState& state = pages_;
        state.PrintQuestionFrom = static_cast<int>(Val(row.FromPage));
        state.PrintQuestionTo = static_cast<int>(Val(row.ToPage));
        // A row without a range ("-") prints every question.
        if (Val(row.ToPage) <= 0) state.PrintQuestionTo = session.QuestionCount;
        if (Val(row.FromPage) <= 0) state.PrintQuestionFrom = 1;
        const bool scanA5 = code == "QUESTA" && CodeIsOneOf(edition, ownFolderEditions);
        const std::string stop =
            CodeIsOneOf(edition, dmEndEditions) && CodeIsOneOf(session.ProductCode, dmEndProducts) ? "DM" : "PR";
        if (scanA5) {
            const int saved = session.CurrentQuestion;
            int first = 0, last = 0;
            for (int q = 1; q <= session.QuestionCount; ++q) {
                session.CurrentQuestion = q;
                if (Left(AccessQuestionTable(engine_, 1, ""), 2) == "AQ") {
                    if (first == 0) first = q;
                    last = q;
                }
            }
            session.CurrentQuestion = saved;
            state.PrintQuestionFrom = first;
            state.PrintQuestionTo = last;
        } else if (CodeIsOneOf(edition, everyQuestionPrintEditions)) {
            for (int q = 1; q <= session.QuestionCount; ++q) {
                session.CurrentQuestion = q;
                if (Left(AccessQuestionTable(engine_, 1, ""), 2) == stop) {
                    state.PrintQuestionTo = q - 1;
                    break;
                }
            }
        }
        engine_.SetMousePointer(11);
        print_questionnaire(engine_, {});
    }
    return true;
}

void Printing::printRow(PrintListRow& row) {
    Session& session = engine_.session();
    DocumentLayout& layout = engine_.layout();
    const std::string& edition = session.CompanyCode;
    const std::string description = LCase(row.Description);
    trace("Setting A4 paper");
    SetDefaultA4();
    PrintPass = 0;
    layout.PrintPass = 0;
    const auto relayout = [&](int pass) {
        PrintPass = pass;
        layout.PrintPass = pass;
        layout.LayoutDocument();
        rebuiltForPrint_ = false;
    };
    if (InStr(description, "commentary imbedded") > 0) relayout(1);
    if (InStr(description, "commentary only") > 0) relayout(2);
    rebuiltForPrint_ = false;
    trace("Starting printing  of " + row.Code);
    if (!output_.PdfExportActive) SetPrinterDuplex(row.Description);
    trace("Duplex/Simplex set");
    if (CodeIsOneOf(edition, infoScriptEditions)) engine_.scripts().RunScript("A_INFO", "NO MESSAGE");
    engine_.SetMousePointer(11);
    SetSigningAreaSize(engine_);
    painter_.FormOverlayName = row.Code;
    if (!engine_.sessions().BatchRunActive &&
        (session.CompanyType == "council" || CodeIsOneOf(edition, printLogEditions) || IsSecondGroupEdition(session))) {
        engine_.store().Write("KSTORE99", row.Code);
        engine_.scripts().RunScript("LOGPRT", "NO MESSAGE");
    }
    const std::string& code = row.Code;
    if (pdfForms().PrintPdfFormRow(row)) return;
    if (printPageItem(row)) return;
    if (CodeIsOneOf(edition, readyPdfEditions) && Left(code, 5) == "D7PDF") {
        if (printReadyPdf(row)) runEnded_ = true;
        return;
    }
    if (CodeIsOneOf(edition, imagePageEditions) && row.Kind == "1") printImagePages(row);
    if (row.Kind == "1" || Mid(code, 3, 3) == "QEF" || Left(code, 2) == "ST" || Left(code, 2) == "NH" ||
        Left(code, 4) == "BILL" || Left(code, 4) == "WILL" || Left(code, 3) == "POA") {
        printComposedDocument(row);
        return;
    }
    if (row.Kind == "5" || row.Kind == "6") {
        printBuiltDocument(row);
        return;
    }
    // No routine prints this item.
}

int Printing::DocumentViewMode() const { return engine_.documentView().ProductOutputKind; }

void Printing::SetDocumentViewMode(int mode) { engine_.documentView().ProductOutputKind = mode; }

int Printing::pageCount() {
    DocumentLayout& layout = engine_.layout();
    const int lines = std::max(1, layout.LinesPerPage());
    return static_cast<int>(Int(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
}

void Printing::setMarks(bool copy, bool checking, bool draft) {
    PrintAsCopy = painter_.DuplicateCopy = copy;
    PrintForChecking = painter_.CheckingCopy = checking;
    PrintAsDraft = painter_.DraftCopy = draft;
}

void Printing::FinishImagePage() {
    if (PagesInOneJob() == 1) {
        Canvas* printer = output_.Target(0);
        if (printer && (printer->CurrentX() != 0 || printer->CurrentY() != 0)) output_.NewPrintPage(0);
    } else if (!EndDocumentAsking(0, "printthelist")) {
        PrintAborted() = true;
    }
    output_.SetPrinterTransparent();
}

void Printing::printImagePages(const PrintListRow& row) {
    // The edition's pre-printed pages that go ahead of these documents.
    static const std::vector<std::pair<std::string, std::vector<int>>> pages = {
        {"SL1", {901, 902, 903, 904, 905, 906}},
        {"SL2", {901, 902, 903, 904, 905, 906}},
        {"SL1-D1", {901, 902, 903, 904, 905, 906}},
        {"SL2-D2", {901, 902, 903, 904, 905, 906}},
        {"SV1", {901, 902, 903, 904, 905, 906}},
        {"SV1-D1", {901, 902, 903, 904, 905, 906}},
        {"AL1", {911}},
        {"AL2", {911}},
        {"AL1-D1", {911}},
        {"AL2-D2", {911}},
    };
    for (const auto& [code, images] : pages) {
        if (code != row.Code) continue;
        for (const int image : images) {
            LoadPageImage(engine_, image, 0);
            FinishImagePage();
        }
        return;
    }
}

void Printing::printFormPage(const PrintListRow& row, int page) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    DocumentView& view = engine_.documentView();
    const int savedMode = DocumentViewMode();
    if (savedMode == 1) SetDocumentViewMode(2);
    const int savedImage = view.ImageIndex;
    view.ImageIndex = page;
    formPages().ImageIndex = page;
    formPages().LookupDocumentId();
    formPages().FormDefinitionName = Trim(Left(row.Code, CodeIsOneOf(edition, longFormNameEditions) ? 8 : 6));
    if (CodeIsOneOf(edition, infoScriptEditions))
        view.ImageIndex = page + static_cast<int>(Val(row.FirstImagePage)) - 1;
    if (!engine_.sessions().DocumentOpen) {
        engine_.SetMousePointer(11);
        engine_.document().paragraphs().AccessParagraphList(0);
    }
    if (PrintAsCopy && !CodeIsOneOf(edition, infoScriptEditions)) {
        std::string mark = CodeIsOneOf(edition, doNotSignCopyEditions) ? "Copy (Do NOT sign) " : "Copy";
        painter_.DrawDocumentMark(mark);
    }
    engine_.layout().PrinterProfile = paddedProfile(row);
    engine_.SetMousePointer(11);
    RedoDocument(engine_);
    if (PrintForChecking) {
        std::string mark = "For Checking";
        painter_.DrawDocumentMark(mark);
    }
    view.ImageIndex = savedImage;
    formPages().ImageIndex = savedImage;
    SetDocumentViewMode(savedMode);
}

void Printing::reloadInterview(const PrintListRow& row) {
    Session& session = engine_.session();
    QuestionnaireSessions& views = engine_.sessions();
    const std::string& edition = session.CompanyCode;
    const std::string& product = session.ProductCode;
    if (!engine_.productSettings().BinaryFileRequired || !(views.FilePossible || row.Kind == "1")) return;
    // Edition a5 reloads from the interview's own folder, where its saves go.
    const std::string& ownFolder = engine_.store().InterviewFolder;
    const std::string folder =
        CodeIsOneOf(edition, ownFolderEditions) && !ownFolder.empty() ? ownFolder : session.SourcePath;
    // A never-saved interview has no file: the answers in hand print, and none is lost.
    const std::string path = folder + session.CurrentFileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(engine_.paths().toHost(path), error)) return;
    SetSigningAreaSize(engine_);
    engine_.SetMousePointer(11);
    const bool keepAnswers =
        session.CompanyType == "council" ||
        (CodeIsOneOf(product, mtAnswersKeptProducts) &&
         (IsSecondGroupEdition(session) || CodeIsOneOf(edition, mtAnswersKeptEditions))) ||
        (CodeIsOneOf(product, cmAnswersKeptProducts) && CodeIsOneOf(edition, cmAnswersKeptEditions));
    if (!keepAnswers) {
        std::string name = "LOAD", file = path, option;
        engine_.store().AccessStore(name, file, option);
        RebuildQuestionList(engine_, "FULL");
        if (CodeIsOneOf(edition, willOnlyRebuildEditions) && views.BatchRunActive)
            engine_.scripts().RunScript("GTINT", "NO MESSAGE");
        // Edition a9 keeps an edited or amended document built afresh and saved with it.
        const std::string& chosen = engine_.layout().ChosenStatus;
        if (CodeIsOneOf(edition, infoScriptEditions) &&
            (InStr(session.StatusString, "E") > 0 || InStr(session.StatusString, "M") > 0 || chosen == "E" ||
             chosen == "M")) {
            session.PendingAction = "CreateandKeep";
            RedoDocument(engine_);
            // The file was loaded by its name, so the save reserves none that could fail.
            (void)CmdSaveFile(engine_);
            session.PendingAction.clear();
        }
    }
    engine_.SetMousePointer(11);
    if (!CodeIsOneOf(edition, fileRefreshFreeEditions) && !views.BatchRunActive)
        engine_.scripts().RunScript("FILEGT", "NO MESSAGE");
    engine_.status().RefreshStatusMenu();
    engine_.layout().PrinterProfile = paddedProfile(row);
}

void Printing::printComposedDocument(PrintListRow& row) {
    Session& session = engine_.session();
    QuestionnaireSessions& views = engine_.sessions();
    DocumentLayout& layout = engine_.layout();
    const std::string& edition = session.CompanyCode;
    const std::string& code = row.Code;
    const bool form = UCase(Mid(code, 3, 3)) == "QEF";
    if (CodeIsOneOf(edition, rowKindViewModeEditions)) {
        const int kind = static_cast<int>(Val(row.Kind));
        SetDocumentViewMode(kind == 7 ? 2 : kind);
    }
    std::string paper = Trim(row.PaperType);
    if ((CodeIsOneOf(edition, readyPdfEditions) || session.CompanyType == "council") && Mid(code, 6, 1) == "5") {
        // A landscape item: the job so far ends and the printer turns.
        if (!EndDocumentAsking(0, "printthelist")) PrintAborted() = true;
        printer_.Orientation = 2;
        output_.SetPrinterTransparent();
    } else {
        SelectPaperForDocument(paper, 1);
    }
    formPages().LookupDocumentId();
    formPages().FormDefinitionName = Trim(Left(code, CodeIsOneOf(edition, longFormNameEditions) ? 8 : 6));
    if (CodeIsOneOf(edition, documentIdAfterNameEditions)) formPages().LookupDocumentId();
    if (!(CodeIsOneOf(edition, willOnlyRebuildEditions) && InStr(UCase(code), "WILL") == 0)) {
        rebuiltForPrint_ = true;
        SetPrintingActive(0);
        layout.PrinterProfile.clear();
        // The document prints from the interview as saved.
        reloadInterview(row);
        if (layout.PrinterProfile.empty()) layout.PrinterProfile = paddedProfile(row);
        engine_.SetMousePointer(11);
        RebuildQuestionList(engine_, "FULL");
        engine_.document().paragraphs().AccessParagraphList(0);
        const bool questionnaireWas = views.QuestionnaireOpen, documentWas = views.DocumentOpen;
        views.QuestionnaireOpen = Mid(code, 5, 3) != "-CH";
        views.DocumentOpen = true;
        if (!views.BatchRunActive) engine_.scripts().RunScript("INFO", "NO MESSAGE");
        // A drawn form is always rebuilt; a text document with the user's edits is only laid
        // out again, so that the edits print.
        const bool formName = UCase(Mid(formPages().FormDefinitionName, 3, 3)) == "QEF";
        engine_.SetMousePointer(11);
        if (formName || DocumentEditState(engine_) != 2) {
            if (DocumentViewMode() != 1) session.PendingAction = "Create";
            RedoDocument(engine_);
        } else {
            layout.LayoutDocument();
        }
        if (!list_.ToPageEdited && !form) row.ToPage = std::to_string(pageCount());
        views.QuestionnaireOpen = questionnaireWas;
        views.DocumentOpen = documentWas;
        SetPrintingActive(1);
    }
    if (!CodeIsOneOf(edition, noPrintedHistoryEditions)) WriteCaseStatusHistory(engine_, "Printed - " + code, "H");
    setMarks(false, false, false);
    setMarks(EndsWith(code, "-C") || InStr(row.Description, "(Copy)") > 0,
             EndsWith(code, "-CH") || InStr(row.Description, "(Checking)") > 0,
             EndsWith(code, "-D") || InStr(row.Description, "(Draft)") > 0);
    int extra = std::max(0, OffCount(row.Description) - 1);
    int from = static_cast<int>(Val(row.FromPage)), to = static_cast<int>(Val(row.ToPage));
    if (CodeIsOneOf(edition, e4FormScriptEditions) && (code == "E4QEF001" || code == "E4QEF002" || code == "E4QEF003"))
        from = to = static_cast<int>(Val(Right(code, 1)));
    if (from < 1 || to < 1) from = to = 1;
    for (;;) {
        for (int page = from; page <= to; ++page) {
            engine_.SetMousePointer(11);
            if (page >= 2) SelectPaperForDocument(paper, page);
            Canvas& device = engine_.surfaces().OutputDevice();
            device.SetScaleWidth(11400);
            device.SetScaleHeight(16550);
            if (DocumentViewMode() == 1 && !form) {
                // Editions d2 and b1 put the document's bar code on its first page.
                if (page == 1 && CodeIsOneOf(edition, firstPageBarcodeEditions)) {
                    const std::string asked = engine_.store().Look("ANSYBCP", "ANY");
                    if ((Left(asked, 1) == ">" ? Mid(asked, 3) : asked) == "B") PrintDocumentBarcode(engine_);
                }
                engine_.SetMousePointer(11);
                int number = page;
                painter_.PrintDocumentPage(number);
            } else {
                printFormPage(row, page);
            }
            if (PrintAborted()) break;
        }
        ++PrintedCount;
        if (extra <= 0) break;
        --extra;
        SelectPaperForDocument(paper, 1);
    }
    setMarks(false, false, false);
    if (CodeIsOneOf(edition, print1ScriptEditions) && (code == "A4QEF1" || code == "A4QEF2"))
        engine_.scripts().RunScript("PRINT1", "NO MESSAGE");
}

void Printing::printBuiltDocument(PrintListRow& row) {
    Session& session = engine_.session();
    DocumentLayout& layout = engine_.layout();
    const std::string& edition = session.CompanyCode;
    layout.UnnumberedLayout = CodeIsOneOf(edition, unnumberedLayoutEditions);
    const int savedMode = DocumentViewMode();
    SetDocumentViewMode(1);
    const std::pair<int, int> savedSigning = {layout.FootReserveLines, layout.FootReserveFixed};
    layout.FootReserveLines = 0;
    layout.FootReserveFixed = 3;
    setMarks(InStr(row.Description, "(Copy)") > 0, InStr(row.Description, "(Checking)") > 0,
             InStr(row.Description, "(Draft)") > 0);
    const int extra = std::max(0, OffCount(row.Description) - 1);
    if (!CodeIsOneOf(edition, builtUnrecordedEditions) && !IsSecondGroupEdition(session))
        WriteCaseStatusHistory(engine_, "Printed - " + row.Code, "H");
    std::string paper = Trim(row.PaperType);
    // Every page of the built document, the continuation paper chosen from page 2; the
    // pages outside the range are passed over.
    const auto printPages = [&](int from, int to, std::string& pagePaper, int pagePosition) {
        const int pages = pageCount();
        for (int page = 1; page <= pages; ++page) {
            engine_.SetMousePointer(11);
            if (page >= 2) SelectPaperForDocument(pagePaper, pagePosition == 0 ? page : pagePosition);
            Canvas& device = engine_.surfaces().OutputDevice();
            device.SetScaleWidth(2335);
            device.SetScaleHeight(3380);
            if (page >= from && page <= to) {
                int number = page;
                painter_.PrintDocumentPage(number);
            }
            if (PrintAborted()) break;
        }
    };
    const auto restore = [&] {
        layout.FootReserveLines = savedSigning.first;
        layout.FootReserveFixed = savedSigning.second;
        SetDocumentViewMode(savedMode);
        setMarks(false, false, false);
    };
    layout.PrinterProfile = paddedProfile(row);
    for (int copy = 0; copy <= extra && !PrintAborted(); ++copy) {
        if (CodeIsOneOf(edition, georgiaEditions) &&
            std::ranges::find(georgiaProfiles, Trim(layout.PrinterProfile)) != georgiaProfiles.end())
            engine_.systemOptions().DocumentFontName = "Georgia";
        SelectPaperForDocument(paper, 1);
        engine_.SetMousePointer(11);
        engine_.document().paragraphs().AccessParagraphList(0);
        engine_.SetMousePointer(11);
        BuildDocument(engine_);
        if (WordOutput) {
            layout.PrinterProfile.clear();
            restore();
            return;
        }
        if (row.FromPage == "-") {
            row.FromPage = "1";
            row.ToPage = std::to_string(pageCount());
        }
        if (Val(row.ToPage) < 1) row.ToPage = std::to_string(pageCount());
        if (row.Kind == "6")
            printPages(1, pageCount(), paper, 0);
        else
            printPages(static_cast<int>(Val(row.FromPage)), static_cast<int>(Val(row.ToPage)), paper, 0);
        ++PrintedCount;
    }
    layout.PrinterProfile.clear();
    if (row.Kind == "5" && !PrintAborted()) {
        // The file copy, every page.
        PrintAsCopy = painter_.DuplicateCopy = true;
        if (!CodeIsOneOf(edition, noPrintedHistoryEditions))
            WriteCaseStatusHistory(engine_, "Printed - " + row.Code, "H");
        layout.PrinterProfile = paddedProfile(row);
        std::string copyPaper = CodeIsOneOf(edition, fourthPaperCopyEditions) ? "4" : "3";
        SelectPaperForDocument(copyPaper, 1);
        engine_.document().paragraphs().AccessParagraphList(0);
        BuildDocument(engine_);
        std::string continuation = "3";
        printPages(1, pageCount(), continuation, 1);
        layout.PrinterProfile.clear();
    }
    restore();
    if (CodeIsOneOf(edition, ownFolderEditions)) WriteCaseStatusHistory(engine_, "Printed - " + row.Code, "H");
}

bool Printing::printReadyPdf(PrintListRow& row) {
    CreatePdfWriter();
    const std::string file = engine_.session().NewDataPath + row.Code + ".pdf";
    std::string reason;
    const std::filesystem::path path = engine_.paths().toHost(file);
    if (!std::filesystem::exists(path))
        reason = "The file " + file + " could not be found";
    else {
        PaperJobPart part;
        part.printer = printer_.DeviceName;
        part.file = path;
        part.title = row.Code;
        part.firstPage = 1;
        part.lastPage = 9999;
        part.media = printer_.media();
        if (printers_->send(part, reason) > 0)
            ++jobsSent;
        else if (reason.empty())
            reason = "The printer refused the file";
    }
    ScriptInterpreter& scripts = engine_.scripts();
    if (reason.empty()) {
        scripts.ReportSuccess();
        ++PrintedCount;
        // The run goes on with the next chosen row.
        return false;
    }
    scripts.ReportFailure();
    engine_.messages().ShowMessage("Print", reason, 0);
    return false;
}

void Printing::endOfRow(PrintListRow& row, bool selected) {
    const bool duplex = DuplexPrinting;
    DuplexPrinting = false;
    if (selected && !WordOutput) {
        if (SpoolPrintJob || output_.PdfExportActive) {
            trace("Before pNewPage 2");
            output_.NewPrintPage(2);
            trace("After pNewPage 2");
        } else {
            trace("Before EndDoc 2");
            // A job the printer refused: Yes sends it again, No stops the run.
            if (!EndDocumentAsking(2, "printthelist")) PrintAborted() = true;
            trace("After EndDoc 2");
        }
    }
    DuplexPrinting = duplex;
    trace("Reset duplex");
    if (PrintPass != 0) {
        PrintPass = 0;
        engine_.layout().PrintPass = 0;
        rebuiltForPrint_ = false;
    }
    engine_.layout().UnnumberedLayout = false;
    if (selected && PrintedCount > 0 && list_.PdfViaPrinterDriver) LastPrintedItemCode = row.Code;
    trace("Next...");
}

void Printing::endOfRun() {
    Session& session = engine_.session();
    QuestionnaireSessions& views = engine_.sessions();
    DocumentLayout& layout = engine_.layout();
    const std::string& edition = session.CompanyCode;
    trace("End print job");
    if (output_.PdfExportActive && !SpoolPrintJob) {
        trace("End document - pEndDoc 2");
        // The run ends whether or not the user has it sent again.
        (void)EndDocumentAsking(2, "printthelist");
    }
    info("Print Job completed");
    list_.EmailRequested = false;
    engine_.SetMousePointer(1);
    info("Reloading current document");
    output_.SetPrinterTransparent();
    SetPrintingActive(0);
    painter_.FormOverlayName.clear();
    ReleaseOutput();
    engine_.surfaces().OutputDevice().SetFontSize(savedFontSize_ > 0 ? savedFontSize_ : 12);
    engine_.systemOptions().DocumentFontName = savedFontName_;
    layout.PrinterProfile = CodeIsOneOf(edition, wp1AfterRunEditions) ? "WP1     " : savedProfile_;
    formPages().FormDefinitionName = savedFormName_;
    if (views.DocumentOpen && rebuiltForPrint_) {
        // The screen's document, as it was before the print rebuilt it.
        info("Rendering Document");
        layout.LayoutDocument();
    }
    views.FilePossible = savedFilePossible_;
    if (list_.PdfViaPrinterDriver) {
        // The printer of before the run; one removed meanwhile leaves the current one.
        (void)ChoosePrinter(savedDevice_);
        list_.PdfViaPrinterDriver = false;
    }
    if (!views.BatchRunActive && !CodeIsOneOf(edition, pdfExportKeptEditions) && !IsFirstGroupEdition(session))
        output_.PdfExportActive = false;
    PrintPass = 0;
    layout.PrintPass = 0;
    info("Print process completed");
}

}  // namespace torvaline
