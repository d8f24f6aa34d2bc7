// The printer set-up, classic print options and print preview models: each window's load, its
// ticks and fields, OK and Cancel.
#include "printing/run/classic_print.h"

#include <algorithm>
#include <cmath>

#include "database/database_access.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "printing/forms/form_calls.h"
#include "printing/forms/form_pages.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "printing/printing_editions.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions that offer neither the signing memo nor the checking copy.
constexpr CodeList noSigningMemoEditions = "j9 j6 h5 f8 g3 h2 j4";

// The paper code used by the two A4 checks in PrinterSelect, and the default of
// PrinterObject::PaperSize.
constexpr int a4 = 9;

// Day first and zero padded, so day 5 of month 3 starts "05/03/". PrintFromSetup stores this text
// as the file detail of a finished print.
std::string today(Engine& engine) {
    const DateTime now = engine.clock().now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.day, now.month, now.year);
    return text;
}

}  // namespace

// Codes count from 1 and the table from 0, so code 9 reads names[8], "A4". The range check must
// stay in step with the table's 15 entries.
std::string PaperSizeName(int code) {
    static const char* const names[] = {"Letter",    "Letter Small", "Tabloid", "Ledger", "Legal",
                                        "Statement", "Executive",    "A3",      "A4",     "A4 Small",
                                        "A5",        "B4",           "B5",      "Folio",  "Quarto"};
    if (code < 1 || code > 15) return "Unknown";
    return names[code - 1];
}

// The paper size is corrected on the printer object itself while loading, so it holds from the
// moment the window opens and does not wait for Ok.
void PrinterSelect::Load() {
    Printing& printing = engine_.printing();
    PrinterObject& printer = printing.printer();
    if (!CodeIsOneOf(engine_.session().CompanyCode, OwnPaperSizeEditions) && printer.PaperSize != a4)
        printer.PaperSize = a4;
    PrinterName = printing.printers().names();
    // Stays -1 when the current device is not among the installed names. Choose is then not called
    // from here, and Ok skips ChoosePrinter.
    Selected = -1;
    for (std::size_t k = 0; k < PrinterName.size(); ++k)
        if (PrinterName[k] == printer.DeviceName) Selected = static_cast<int>(k);
    if (Selected >= 0) Choose(Selected);
}

// Fills what the window shows for a row and leaves the printer object alone; the switch to that
// printer happens in Ok. Paper and orientation are read from the current printer object, whichever
// row is picked. An index outside the list changes nothing.
void PrinterSelect::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(PrinterName.size())) return;
    Selected = index;
    const PrinterObject& printer = engine_.printing().printer();
    // The queues are reached through the print server: the port is the queue's own name.
    PrinterPort = "cups:" + PrinterName[static_cast<std::size_t>(index)];
    PrinterPaper = PaperSizeName(printer.PaperSize);
    PrinterOrient = printer.Orientation == 1 ? "Portrait" : "Landscape";
}

void PrinterSelect::Ok() {
    Printing& printing = engine_.printing();
    // The names listed are the installed printers'.
    if (Selected >= 0) (void)printing.ChoosePrinter(PrinterName[static_cast<std::size_t>(Selected)]);
    // Checked again after ChoosePrinter, so outside the editions with their own paper the window
    // closes on A4 whatever the newly chosen printer brought with it.
    if (!CodeIsOneOf(engine_.session().CompanyCode, OwnPaperSizeEditions) && printing.printer().PaperSize != a4)
        printing.printer().PaperSize = a4;
    engine_.session().PendingAction = "Changed";
}

void PrinterSelect::Cancel() { engine_.session().MarkCancelled(); }

void ShowPrinterSelect(Engine& engine) {
    PrinterSelect window(engine);
    window.Load();
    // Marked before the window is shown, so closing it by any way other than Ok already counts as
    // cancelled. Ok sets its own pending action afterwards.
    engine.session().MarkCancelled();
    engine.ui().showModalWindow("PrinterSelect", window);
}

// Flips one developer switch per letter and reports the new state; true means the letter was used.
// With NDEBUG defined, no letter does anything and the result is false.
bool PrinterSelect::ControlKey(char letter) {
#ifdef NDEBUG
    // The developer switches are for development builds only.
    (void)letter;
    return false;
#else
    // Returns true so that a case can show its message and finish in one statement. The switch
    // must be flipped before the call, since `on` is passed by value.
    const auto report = [&](const std::string& what, bool on) {
        engine_.messages().ShowMessage("Note", what + (on ? " is ON" : " is OFF"), 0);
        return true;
    };
    QuestionnaireSessions& sessions = engine_.sessions();
    switch (letter) {
        case 'A': {
            bool& on = engine_.scripts().ShowScriptTrace;
            on = !on;
            return report("Show Script", on);
        }
        case 'B':
            sessions.ShowScriptLineTrace = !sessions.ShowScriptLineTrace;
            return report("Show Script Lines", sessions.ShowScriptLineTrace);
        case 'D': sessions.LogTimes = !sessions.LogTimes; return report("Database Timer Log", sessions.LogTimes);
        case 'F':
            sessions.ShowSnapTrace = !sessions.ShowSnapTrace;
            return report("Show Fields Returned", sessions.ShowSnapTrace);
        case 'S': {
            int& on = engine_.database().settings.ShowSqlTrace;
            // This switch is an int: any value other than 1 counts as off and becomes 1.
            on = on == 1 ? 0 : 1;
            return report("SQL", on == 1);
        }
        case 'T': {
            bool& on = engine_.session().TestingMode;
            on = !on;
            return report("TESTING", on);
        }
        default: return false;
    }
#endif
}

// The steps build on each other: first the general enabling, then the outstanding questions, then
// the drawn-form view, and later blocks overwrite flags set earlier. Moving a block changes which
// rule wins.
void PrintSetup::Load() {
    Session& s = engine_.session();
    QuestionnaireSessions& sessions = engine_.sessions();
    Printing& printing = engine_.printing();
    s.PendingAction.clear();
    DocumentLayout& layout = engine_.layout();
    // At least 1, because it divides the line count below.
    const int lines = std::max(1, layout.LinesPerPage());
    // Rounds up to whole pages: with 60 lines a page and a last line of 130, (130 + 59) / 60 gives
    // 3. An empty document gives 0, which the next step raises to 1.
    PageCount = printing.DocumentViewMode() == 1 ? (layout.LastPageLine() + lines - 1) / lines
                                                 : printing.formPages().FormPageCount;
    PageCount = std::max(1, PageCount);
    const bool corporate = sessions.CorporateMode;
    DraftShown = DraftEnabled = corporate;
    // The document can be printed when no required question is outstanding ("0") and a document is
    // open. The document, checking, page range and draft controls all depend on this.
    const bool documentPrint = engine_.store().Look("OSQUEST") == "0" && sessions.DocumentOpen;
    DocumentEnabled = options.IncludeDocument = documentPrint;
    CheckingEnabled = documentPrint;
    options.PrintForChecking = false;
    if (!documentPrint) options.PrintAsDraft = false;
    PagesEnabled = documentPrint;
    DraftEnabled = DraftEnabled && documentPrint;
    QuestionnaireEnabled = sessions.QuestionnaireOpen;
    // Ticked at the start only when no document is open; with both open the user has to tick it.
    // The question range follows the tick, as it does in TickQuestionnaire.
    options.IncludeQuestionnaire = sessions.QuestionnaireOpen && !sessions.DocumentOpen;
    QuestionsEnabled = options.IncludeQuestionnaire;
    const bool noMemoEditions = CodeIsOneOf(s.CompanyCode, noSigningMemoEditions);
    const bool memo =
        !noMemoEditions && engine_.store().Look("ANSSIG1", "ANY") == "B" && IsWillProduct(s) && sessions.DocumentOpen;
    MemoShown = MemoEnabled = options.MemoForSigning = memo;
    // The editions without the memo lose the checking copy too, so this has to come after
    // CheckingEnabled was set from documentPrint.
    if (noMemoEditions) CheckingShown = CheckingEnabled = false;
    CoverShown = CoverEnabled = options.CoverSheet = sessions.DocumentOpen;
    PrinterLine = printing.printers().defaultPrinter() + " on cups:" + printing.printers().defaultPrinter();
    options.Copies = 1;
    options.FirstPage = 1;
    options.LastPage = PageCount;
    options.FirstQuestion = 1;
    // With no questions the range is still 1 to 1, the same lower limit that LeaveQuestions
    // applies.
    options.LastQuestion = std::max(1, s.QuestionCount);
    const std::string outstanding = engine_.store().Look("OSQUEST");
    if (outstanding == "0") {
        // Replaces the visibility set above: with nothing outstanding, the draft tick is also
        // shown for a drawn form (mode 2) outside corporate mode.
        DraftShown = corporate || printing.DocumentViewMode() == 2;
        NoDocumentShown = false;
    } else {
        DraftShown = CoverShown = MemoShown = false;
        NoDocumentShown = true;
        const int count = static_cast<int>(Val(outstanding));
        OutstandingLine =
            std::to_string(count) + (count == 1 ? " Required Question Outstanding" : " Required Questions Outstanding");
    }
    // Outside a text document the draft tick is reused for the rider sheet, shown and ticked when
    // there is rider text. It runs last because it overrides the draft, cover and memo flags set
    // above; PrintFromSetup reads PrintAsDraft the same way.
    if (printing.DocumentViewMode() != 1 && sessions.DocumentOpen) {
        DraftCaption = "Print Rider Sheet";
        const bool riders = !printing.formPages().RiderTextTable[1].empty();
        DraftShown = DraftEnabled = options.PrintAsDraft = riders;
        CoverShown = MemoShown = false;
    }
}

// The cover sheet's tick follows the document's. The draft, checking and memo ticks keep their
// values and are just enabled or disabled.
void PrintSetup::TickDocument(bool ticked) {
    options.IncludeDocument = ticked;
    PagesEnabled = CoverEnabled = DraftEnabled = CheckingEnabled = MemoEnabled = ticked;
    options.CoverSheet = ticked;
}

// Draft and checking exclude each other: ticking one clears the other, while unticking one leaves
// the other as it was. TickChecking mirrors this.
void PrintSetup::TickDraft(bool ticked) {
    options.PrintAsDraft = ticked;
    if (ticked) options.PrintForChecking = false;
}

void PrintSetup::TickChecking(bool ticked) {
    options.PrintForChecking = ticked;
    if (ticked) options.PrintAsDraft = false;
}

void PrintSetup::TickQuestionnaire(bool ticked) {
    options.IncludeQuestionnaire = ticked;
    QuestionsEnabled = ticked;
}

// True means the entry was corrected. A value outside 1 to 100 goes back to 1, not to the nearest
// limit, so 150 becomes 1.
bool PrintSetup::LeaveCopies() {
    if (options.Copies >= 1 && options.Copies <= 100) return false;
    options.Copies = 1;
    return true;
}

// Unlike the copies, each end is moved to the nearest limit: with 5 pages, 0 becomes 1 and 9
// becomes 5. True when either end was changed.
bool PrintSetup::LeavePages() {
    bool corrected = false;
    for (int* page : {&options.FirstPage, &options.LastPage}) {
        if (*page < 1) *page = 1, corrected = true;
        if (*page > PageCount) *page = PageCount, corrected = true;
    }
    return corrected;
}

bool PrintSetup::LeaveQuestions() {
    const int count = std::max(1, engine_.session().QuestionCount);
    bool corrected = false;
    for (int* question : {&options.FirstQuestion, &options.LastQuestion}) {
        if (*question < 1) *question = 1, corrected = true;
        if (*question > count) *question = count, corrected = true;
    }
    return corrected;
}

// Printing does not start here: ShowPrintSetup looks for this pending action once the window has
// gone and then calls PrintFromSetup.
void PrintSetup::Ok() {
    engine_.session().PendingAction = "Print";
    closed = true;
}

void PrintSetup::Cancel() {
    engine_.session().MarkCancelled();
    closed = true;
}

void PrintSetup::closeBox() {
    // Any answer other than "no" closes the window as a cancel.
    if (ConfirmShutdown(engine_, 0) != "no") Cancel();
}

void ShowPrintSetup(Engine& engine) {
    if (!engine.printing().ViewOpenToPrint()) return;
    PrintSetup window(engine);
    window.Load();
    engine.ui().showModalWindow("PrintSetup", window);
    // A window that ended without Ok or Cancel is treated as cancelled. Load has cleared the
    // pending action, so a "Print" left from earlier cannot start a run.
    if (!window.closed) window.Cancel();
    if (engine.session().PendingAction == "Print") PrintFromSetup(engine, window.options);
}

// Prints in a fixed order: cover sheet, document copies, memo or riders, then questionnaire
// copies, all in one document that is ended once at the bottom. The memo and riders come once,
// however many copies are asked for.
void PrintFromSetup(Engine& engine, const ClassicPrintOptions& options) {
    Printing& printing = engine.printing();
    DocumentLayout& layout = engine.layout();
    QuestionnaireSessions& sessions = engine.sessions();
    const int mode = printing.DocumentViewMode();
    // The flag is shared with the painter and stops the loops below, so one left from an earlier
    // run would print nothing.
    printing.PrintAborted() = false;
    printing.SetPrintingActive(1);
    printing.PlaceOutput();
    PrintOutput& output = printing.output();
    if (mode == 1 && options.CoverSheet && Left(engine.session().CompanyCode, 2) != "j9") {
        print_coversheet(engine);
        // Asked for after each item, the last one included. That leaves no blank page at the end,
        // because the canvas starts a new page only when something is drawn on it.
        output.NewPrintPage(2);
    }
    if (options.IncludeDocument) {
        for (int copy = 1; copy <= options.Copies && !printing.PrintAborted(); ++copy) {
            // The session flag is borrowed to tell the layout whether this is a checking copy, so
            // its real value is kept and put back after each copy.
            const bool questionnaireOpen = sessions.QuestionnaireOpen;
            // The layout runs with the screen as target, and printing is switched on again before
            // any page is drawn.
            printing.SetPrintingActive(0);
            sessions.QuestionnaireOpen = !options.PrintForChecking;
            layout.LayoutDocument();
            printing.SetPrintingActive(1);
            for (int page = options.FirstPage; page <= options.LastPage && !printing.PrintAborted(); ++page) {
                Canvas& device = engine.surfaces().OutputDevice();
                device.SetScaleWidth(2335);
                device.SetScaleHeight(3380);
                // The painter gets a copy, so nothing it does to the number can move the page
                // loop.
                int number = page;
                if (mode == 1)
                    printing.painter().PrintDocumentPage(number);
                else
                    LoadPageImage(engine, page, 0);
                output.NewPrintPage(2);
            }
            // Runs after an abort as well, since the copy's loop body is always finished. The
            // document is laid out again with the real flag, so the screen is not left with the
            // checking copy's layout.
            sessions.QuestionnaireOpen = questionnaireOpen;
            printing.SetPrintingActive(0);
            layout.LayoutDocument();
            printing.SetPrintingActive(1);
        }
    }
    if (!printing.PrintAborted()) {
        if (options.MemoForSigning && mode == 1) {
            print_memo(engine);
            output.NewPrintPage(2);
        }
        if (options.PrintAsDraft && mode != 1) print_riders(engine);
    }
    if (options.IncludeQuestionnaire) {
        PrintedPagesState& state = printing.pages();
        // The question range reaches print_questionnaire through the shared page state, so it must
        // be set before the first copy.
        state.PrintQuestionFrom = options.FirstQuestion;
        state.PrintQuestionTo = options.LastQuestion;
        for (int copy = 1; copy <= options.Copies && !printing.PrintAborted(); ++copy) {
            print_questionnaire(engine);
            output.NewPrintPage(2);
        }
    }
    // A document whose job was never made is not recorded as printed.
    const bool made = printing.EndDocumentAsking(2, "printfromsetup");
    printing.SetPrintingActive(0);
    // Has to follow the end of the document: releasing discards a paper job that is still
    // unfinished.
    printing.ReleaseOutput();
    if (made && options.IncludeDocument) {
        const char* detail = options.PrintAsDraft ? "Draft=" : options.PrintForChecking ? "Check=" : "Original=";
        engine.fileDetails().SetFileDetail(detail, today(engine));
    }
}

void PrintPreview::Load() {
    const PrintList& list = engine_.printing().list();
    ZoomIndex = 0;
    Pages.clear();
    // A row with no pages still gets page 1, so the list is never empty after loading.
    for (int page = 1; page <= std::max(1, list.WillRowPages); ++page) Pages.push_back(page);
    PageIndex = 0;
    Title = list.WillRowTitle + " ";
}

void PrintPreview::closeBox() {
    if (ConfirmShutdown(engine_, 0) != "no") closed = true;
}

void ShowPrintPreview(Engine& engine) {
    PrintPreview window(engine);
    window.Load();
    engine.ui().showModalWindow("PrintPreview", window);
}

double PrintPreview::zoom() const {
    // Entry 0 fits the window: a height of 8100 gives (8100 - 1100) / 100 = 70. The other entries
    // are read as numbers from their text.
    return ZoomIndex == 0 ? (WindowHeight - 1100) / 100 : Val(Zooms[static_cast<std::size_t>(ZoomIndex)]);
}

void PrintPreview::PlacePreviewPicture() {
    const double zoom = this->zoom();
    // Negative when the fitted window is less than 1100 high; the last placement is then kept.
    if (zoom < 0) return;
    const Canvas& printer = engine_.surfaces().OutputDevice();
    PictureHeight = zoom * 100;
    // The width follows the proportions of the current output device, so this must run before
    // DrawPreviewImage makes the picture itself that device.
    PictureWidth = PictureHeight * printer.Width() / printer.Height();
    // At zoom 70 in a window 8100 high the picture is 7000 high, within the limit of 7000 + 200,
    // so it is centred with its top at 550 and needs no bars. The fitted zoom always lands here.
    if (PictureHeight <= WindowHeight - 900) {
        PictureLeft = (WindowWidth - PictureWidth) / 2;
        PictureTop = (WindowHeight - PictureHeight) / 2;
        VerticalBar = HorizontalBar = false;
    } else if (PictureWidth < WindowWidth - 650) {
        // Too high but narrow enough: centred across, starting at the top, with a bar for the
        // height alone.
        VerticalBar = true;
        HorizontalBar = false;
        PictureLeft = (WindowWidth - PictureWidth) / 2;
        PictureTop = 0;
    } else {
        VerticalBar = HorizontalBar = true;
        PictureLeft = 200;
        PictureTop = 0;
    }
}

void PrintPreview::DrawPreviewImage(Canvas& picture) {
    const double zoom = this->zoom();
    if (zoom < 0) return;
    PlacePreviewPicture();
    // The page grid: LinesPerPage bands, the last ones pink.
    DocumentLayout& layout = engine_.layout();
    const int lines = std::max(1, layout.LinesPerPage());
    // A scale of 0 is replaced by 1, as a zoom of 0 gives a picture without size.
    picture.SetScaleWidth(PictureWidth > 0 ? PictureWidth : 1);
    picture.SetScaleHeight(PictureHeight > 0 ? PictureHeight : 1);
    const double band = PictureHeight / lines;
    const int reserved = 0;
    picture.SetFillStyle(FillStyleSolid);
    for (int k = 0; k < lines; ++k) {
        // With nothing reserved this picks the last two bands: for 60 lines, k > 57 holds for 58
        // and 59.
        const bool last = k > lines - reserved - 3;
        picture.SetFillColor(last ? Rgb(255, 128, 255) : Rgb(255, 128, 128));
        picture.Line(0, k * band, PictureWidth, (k + 1) * band, last ? Rgb(255, 128, 255) : Rgb(255, 128, 128),
                     LineShape::FilledBox);
        // The darker outline goes over the filled band, so it has to be drawn second.
        picture.Line(0, k * band, PictureWidth, (k + 1) * band, last ? Rgb(192, 0, 192) : Rgb(192, 0, 0),
                     LineShape::Box);
    }
    PreviewScale = 1.6 * zoom / 100;
    DrawingSurfaces& surfaces = engine_.surfaces();
    // The picture is lent as output device for this one page and taken away again right after, so
    // the surfaces do not keep a pointer to a canvas the caller owns.
    surfaces.SetOutputDevice(&picture);
    int page = Pages.empty() ? 1 : Pages[static_cast<std::size_t>(PageIndex)];
    engine_.printing().painter().PrintDocumentPage(page);
    surfaces.SetOutputDevice(nullptr);
}

}  // namespace torvaline
