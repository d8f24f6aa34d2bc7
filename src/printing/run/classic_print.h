// The three smaller print windows as models: the printer set-up `PrinterSelect` (the
// installed printers, A4 paper, the developer switches), the classic print options
// `PrintSetup` with `PrintFromSetup`, and the print preview `PrintPreview` with its page
// grid. Their Qt forms only show these values and forward the user's actions.
#pragma once

#include <string>
#include <vector>

#include "platform/printing/canvas.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

// The name of a paper size code ("A4" for 9; "Unknown" for a code not in the table).
std::string PaperSizeName(int code);

class PrinterSelect final : public ModalWindow {
public:
    explicit PrinterSelect(Engine& engine) : engine_(engine) {}
    void closeBox() override { Cancel(); }
    void Load();
    // Choosing an entry of the list shows that printer's port, paper and orientation.
    void Choose(int index);
    void Ok();
    void Cancel();
    // A key with Ctrl held; true when the dialog took it (a developer switch).
    [[nodiscard]] bool ControlKey(char letter);

    std::vector<std::string> PrinterName;
    int Selected = -1;  // none
    std::string PrinterPort, PrinterPaper, PrinterOrient;

private:
    Engine& engine_;
};

// The main menu's "Printer Setup": the printer set-up loaded and shown modally; PendingAction
// is "Changed" after OK, "Cancel" else.
void ShowPrinterSelect(Engine& engine);

// The classic options.
struct ClassicPrintOptions {
    bool CoverSheet = false, IncludeDocument = false, PrintAsDraft = false, PrintForChecking = false,
         MemoForSigning = false, IncludeQuestionnaire = false;
    int FirstPage = 1, LastPage = 1, FirstQuestion = 1, LastQuestion = 1, Copies = 1;
};

class PrintSetup final : public ModalWindow {
public:
    explicit PrintSetup(Engine& engine) : engine_(engine) {}
    // Closing the window asks the shutdown question; it ends the dialog as Cancel.
    void closeBox() override;
    void Load();
    void TickDocument(bool ticked);
    void TickDraft(bool ticked);
    void TickChecking(bool ticked);
    void TickQuestionnaire(bool ticked);
    // Leaving a box: values out of range are corrected (true when one was).
    [[nodiscard]] bool LeaveCopies();
    [[nodiscard]] bool LeavePages();
    [[nodiscard]] bool LeaveQuestions();
    void Ok();
    void Cancel();

    ClassicPrintOptions options;
    int PageCount = 1;
    bool DraftShown = false, DraftEnabled = false, CheckingShown = true, CheckingEnabled = false;
    bool DocumentEnabled = false, PagesEnabled = false, QuestionnaireEnabled = false, QuestionsEnabled = false;
    bool MemoShown = false, MemoEnabled = false, CoverShown = false, CoverEnabled = false;
    bool NoDocumentShown = false;  // the red "No Document Print!"
    std::string OutstandingLine;   // the red line under it
    std::string DraftCaption = "Print as Draft";
    std::string PrinterLine;
    bool closed = false;

private:
    Engine& engine_;
};

// Prints what the classic options chose.
void PrintFromSetup(Engine& engine, const ClassicPrintOptions& options);

// The File menu's "Print Options..." of counter installations: the classic options shown
// modally, then printed through PrintFromSetup when the user chose Print.
void ShowPrintSetup(Engine& engine);

class PrintPreview final : public ModalWindow {
public:
    explicit PrintPreview(Engine& engine) : engine_(engine) {}
    void closeBox() override;
    void Load();
    // Sizes and places the page picture for the chosen zoom in the window.
    void PlacePreviewPicture();
    // Paints the chosen page at the chosen zoom into `picture` (the preview's picture box).
    void DrawPreviewImage(Canvas& picture);
    Engine& engine() { return engine_; }

    std::vector<std::string> Zooms = {"Fit", "50%", "100%", "150%", "200%", "300%"};
    int ZoomIndex = 0;
    std::vector<int> Pages;
    int PageIndex = 0;
    std::string Title;
    double WindowWidth = 12000, WindowHeight = 9000;
    // What the drawing gave: the picture's size and place, the scroll bars.
    double PictureWidth = 0, PictureHeight = 0, PictureLeft = 0, PictureTop = 0;
    bool VerticalBar = false, HorizontalBar = false;
    double PreviewScale = 0;
    bool closed = false;

private:
    double zoom() const;
    Engine& engine_;
};

// The print dialog's Preview: the will row's pages shown modally.
void ShowPrintPreview(Engine& engine);

}  // namespace torvaline
