// Printing: the printer object and the PDF writer under the output layer, the printers and
// their paper bins, the print list and its dialog, the print run and the print manager.
//
// Both routes draw on a canvas placed as the output device while a run prints: the PDF
// writer's file, or the spool of a paper job (a PDF file that is sent to the printer when
// the job ends, split into one job for each run of pages on one bin). A new page is started
// on the canvas only when something is drawn on it, so no blank page ends a job or a file.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "platform/printing/page_writers.h"
#include "platform/printing/printers.h"
#include "printing/output/barcodes.h"
#include "printing/pages/page_state.h"
#include "printing/print_list.h"

namespace torvaline {

class DrawnForms;
class Engine;
class FormPages;
class MarginNotes;
class PdfForms;

// The printer object as the run sets it: the device, its bin, paper, orientation and
// duplex, and the job being spooled.
struct PrinterObject {
    std::string DeviceName;
    int PaperBin = 0;     // 0: the printer's own default
    int PaperSize = 9;    // 9 is A4
    int Orientation = 1;  // 1 portrait, 2 landscape
    int Duplex = 1;       // 1 simplex, 2 two-sided
    std::string media() const;
};

// Whether a print run is running.
[[nodiscard]] bool IsPrintRunActive(Engine& engine);

class Printing final : public PrintRoute {
public:
    explicit Printing(Engine& engine);
    ~Printing() override;

    // The platform forms; the engine starts with the headless ones.
    void SetPrinters(Printers* printers);
    void SetPageWriters(PageWriters* writers);
    Printers& printers() { return *printers_; }
    PageWriters& pageWriters() { return *writers_; }
    HeadlessPrinters* headlessPrinters() { return ownedPrinters_.get(); }
    RecordingPageWriters* recordingWriters() { return ownedWriters_.get(); }

    PrintOutput& output() { return output_; }
    // Drawn forms, form pages with the printer fonts, and the margin notes.
    DrawnForms& forms() { return *forms_; }
    FormPages& formPages() { return *formPages_; }
    MarginNotes& marginNotes() { return *marginNotes_; }
    PrintedPage& painter() { return painter_; }
    PrinterObject& printer() { return printer_; }
    // What the cover sheet, memo, printed questionnaire, riders and overview share.
    PrintedPagesState& pages() { return pages_; }

    // 1 while layout and drawing go to the print output, 0 for the screen image. The print
    // run's own value; it hands the same target to the drawing surfaces, where layout,
    // imaging and the questionnaire's strips read it.
    void SetPrintingActive(int value);
    int PrintingActive() const { return output_.PrintingActive; }
    bool& PrintAborted() { return painter_.PrintAborted; }

    // The PDF writer.
    void CreatePdfWriter();
    // Starts an empty PDF document for the next export.
    void ClearPdfDocument();
    std::string PDFPath;  // the stored path the next PDFEndDoc writes
    // Places the canvas of the current route as the output device: the PDF writer while
    // PDF export is on, else the paper job on the current printer.
    void PlaceOutput();
    // Ends the run's use of the canvases: an unfinished paper job is discarded, the
    // recording output device put back.
    void ReleaseOutput();

    void SetDefaultA4();

    // A script's printing outside a print run (PRINT, the cards and labels) goes to a job
    // of its own on the current printer, opened by its first drawing: true when the drawing
    // now reaches a job, the run's or that one.
    [[nodiscard]] bool OpenScriptJob();
    // Ends the document; the script's own job is sent to the printer and the canvases
    // released. False when the job could not be made or was refused.
    [[nodiscard]] bool EndScriptJob();

    // What the window `wqbarcode` shows and keeps for the label bar codes.
    LabelBarcodeSettings LabelBarcode;

    // A small print job of its own (notes, comments, a history list) on the paper of document
    // type `paperType`: the busy pointer while `draw` paints the output device, the job ended
    // with `endMode` (PrintOutput::EndPrintDocument) and the canvases released. False when
    // the job was not made and the user did not have it sent again ("Printer Error").
    [[nodiscard]] bool PrintSheetJob(const std::string& paperType, int endMode,
                                     const std::function<void(Canvas&)>& draw);

    // The printers and bins.
    std::vector<std::string> PrinterNames;  // slots from 0
    int PrinterCount = 0;
    std::array<int, 101> BinNumbers{};  // slots 1 to 100
    std::array<std::string, 101> BinNames;
    int TargetPaperBin = 0;
    int ChosenBin = 0;
    std::array<std::string, 3> CopierCommands;  // letterhead, plain, continuation
    void ReadPrinterBins();
    // Makes the named installed printer current and reads its bins; false when none has
    // that name (the printer stays).
    [[nodiscard]] bool ChoosePrinter(const std::string& name);
    void SetPaperBinForKind(std::string& pattern, int position, bool set);
    void SelectPaperForDocument(std::string& pattern, int position);
    int PageAlreadyStarted();
    void SetOutputPaperBin(int bin);
    void SendCopierTrayCommands(const std::string& media);
    // The copier media the script command names, or "not built" for none.
    void SetPrinterOrientation(int orientation);
    void SetPrinterDuplex(const std::string& description);

    bool DuplexPrinting = false;
    // The edition's PDF printer driver queue and the file name it writes.
    std::string PdfPrinterName;
    std::string PdfFileName;
    // Where "Each Page Seperate" asks for each change of bin to be its own job: 0, else 1.
    int PagesInOneJob() const;

    // The print list and the dialog.
    PrintList& list() { return list_; }

    // The print run over the chosen rows of the list.
    void printthelist();
    // File Print: the save check, then StartPrinting; the PDF export is off after.
    void RunPrintCommand();
    void StartPrinting();
    // Whether a questionnaire or document is open to print; beeps and says so when not.
    [[nodiscard]] bool ViewOpenToPrint();
    [[nodiscard]] bool IsPrintRunActive() const { return runActive_; }
    int PrintPass = 0;
    bool SpoolPrintJob = false;
    // The printed forms' stop line ("SET FORM STOP = ") and the page-number offset and
    // total the scripts set ("PAGE NUMBER OFFSET ", "PAGE NUMBER TOTAL "); each script run
    // starts them afresh.
    std::string FormStopLine;
    int PageNumberOffset = 0;
    int PageNumberTotal = 0;
    void ResetScriptPageNumbers() {
        PageNumberOffset = 0;
        PageNumberTotal = 0;
    }
    // The print test's trace of the document redo, shown step by step; the fill setting and
    // the print style that decide whether the built document's page lines are justified.
    bool PrintTestTrace = false;
    // The form page image printed last, and the reference of the document printed last.
    int FormImagePage = 0;
    std::string LastDocumentReference;
    bool FillSetting = false;
    bool PrintStyle = false;
    // A script's print job stays open after a document for the next one to join it.
    bool KeepJobOpen = false;
    bool WordOutput = false;
    bool PrintAsCopy = false, PrintForChecking = false, PrintAsDraft = false;
    std::string LastPrintedItemCode;
    // The run's items printed (rows and extra copies), for the PDF move.
    int PrintedCount = 0;
    // Asks "Printer Error" for a failing step of `routine`; true for Yes. Nobody to answer
    // counts as No.
    [[nodiscard]] bool AskPrinterError(int number, const std::string& routine);
    // Ends the document on the target; a job that was not made asks "Printer Error" for
    // `routine`, and Yes sends it again. False when it stayed unmade (No, or nobody to answer).
    [[nodiscard]] bool EndDocumentAsking(int mode, const std::string& routine);
    // Ends a page printed from a full-page image: a new page when the printer's position
    // moved (one job), else the job ends ("Each Page Seperate").
    void FinishImagePage();
    // The document view's mode: 1 a text document, 2 a drawn form (its page images).
    int DocumentViewMode() const;
    void SetDocumentViewMode(int mode);

    // PrintRoute.
    [[nodiscard]] bool pdfRoute() override;
    void beforeDrawing(int mode) override;
    void newPage(int mode) override;
    [[nodiscard]] bool endDocument(int mode) override;
    int pageNumber(int mode) override;
    [[nodiscard]] bool backOfSheetShift() override;

    // A new spool file of the owner's spool folder, for a job written outside the canvases.
    std::filesystem::path NewSpoolFile(const std::string& ending);
    // Sends bytes in the printer's own language (a label's ZPL) to the printer as a raw
    // job; false with `error` set when it could not be spooled or the printer refused it.
    [[nodiscard]] bool SendRawJob(const std::string& printer, const std::string& data, std::string& error);
    // The power-of-attorney PDF forms.
    PdfForms& pdfForms() { return *pdfForms_; }

    // Jobs sent since the engine started: the count and the last refusal.
    int jobsSent = 0;
    std::string lastSendError;

private:
    struct Job {
        std::unique_ptr<Canvas> canvas;
        std::filesystem::path file;
        std::string title;
        int pagesUsed = 0;           // pages with output
        bool pageHasOutput = false;  // the current page has output
        std::vector<int> pageBins;   // the bin of each page with output
        std::vector<bool> pageTwoSided;
        bool ended = false;  // the spool is written; parts are being sent
        int partsSent = 0;
    };
    [[nodiscard]] bool openPaperJob();
    void discardPaperJob();
    [[nodiscard]] bool sendPaperJob();
    [[nodiscard]] bool endPdfDocument();
    std::filesystem::path spoolFolder() const;
    Job* current();
    void binWarning(const std::string& setting, bool withFallback);

    // The items of the run.
    void printRow(PrintListRow& row);
    // The cover sheet, backsheet, memo, riders and printed questionnaire; false for other rows.
    [[nodiscard]] bool printPageItem(PrintListRow& row);
    void printComposedDocument(PrintListRow& row);
    void printBuiltDocument(PrintListRow& row);
    void printImagePages(const PrintListRow& row);
    void reloadInterview(const PrintListRow& row);
    void printFormPage(const PrintListRow& row, int page);
    int pageCount();
    void setMarks(bool copy, bool checking, bool draft);
    [[nodiscard]] bool printReadyPdf(PrintListRow& row);
    void endOfRow(PrintListRow& row, bool selected);
    void endOfRun();
    void info(const std::string& text);
    void trace(const std::string& text);
    std::string paddedProfile(const PrintListRow& row) const;
    bool runEnded_ = false;
    bool runActive_ = false;
    bool scriptJob_ = false;  // the output device is a script's own job
    bool rebuiltForPrint_ = false;
    std::string savedFolder_, savedProfile_, savedFontName_, savedDevice_, savedFormName_;
    double savedFontSize_ = 0;
    int savedLineCount_ = 0;
    bool savedFilePossible_ = false;

    Engine& engine_;
    std::unique_ptr<HeadlessPrinters> ownedPrinters_;
    Printers* printers_ = nullptr;
    std::unique_ptr<RecordingPageWriters> ownedWriters_;
    PageWriters* writers_ = nullptr;
    PrintOutput output_;
    PrintedPage painter_;
    PrinterObject printer_;
    PrintedPagesState pages_;
    PrintList list_;
    std::unique_ptr<DrawnForms> forms_;
    std::unique_ptr<FormPages> formPages_;
    std::unique_ptr<MarginNotes> marginNotes_;
    std::unique_ptr<PdfForms> pdfForms_;
    Job paper_;
    Job pdf_;
    bool pdfWriterMade_ = false;
    int spoolNumber_ = 0;
};

}  // namespace torvaline
