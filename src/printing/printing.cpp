// The printing room's operations: the printer object and its media, the paper jobs spooled
// and sent, the PDF writer made, and the print run's active state.
#include "printing/printing.h"

#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/output/margin_notes.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing_editions.h"
#include "questionnaire/flow/cross_reference.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose print head goes home first.
constexpr CodeList homeFirstEditions = "d8";
// Editions told when a paper job ends.
constexpr CodeList endDocMessageEditions = "c2";
// Editions that never take an envelope or paper size from the cross-reference.
constexpr CodeList fixedPaperSizeEditions = "a8 c4 b4 c5 b7";
// Editions whose pages never report content.
constexpr CodeList noPageContentEditions = "pa8";
// Editions with envelope sizes of their own.
constexpr CodeList envelopeEditions = "h8";
// Editions that never print duplex.
constexpr CodeList noDuplexEditions = "c2";

constexpr int exclamationOk = 48;
constexpr int buttonYes = 6;

// Moves what the run set on one canvas (font, scale, pens, position) to the canvas that
// takes its place when a job is split.
void CopyCanvasState(const Canvas& from, Canvas& to) {
    to.RestoreScale(from.SaveScale());
    (void)to.SetFontName(from.FontName());
    to.SetFontSize(from.FontSize());
    to.SetFontBold(from.FontBold());
    to.SetFontItalic(from.FontItalic());
    to.SetFontUnderline(from.FontUnderline());
    to.SetFontStrikethru(from.FontStrikethru());
    to.SetFontTransparent(from.FontTransparent());
    to.SetForeColor(from.ForeColor());
    to.SetDrawWidth(from.DrawWidth());
    to.SetCurrentX(from.CurrentX());
    to.SetCurrentY(from.CurrentY());
}

bool IsAcrobatName(const std::string& name) { return InStr(name, "Adobe PDF") > 0 || InStr(name, "PDFWriter") > 0; }

}  // namespace

std::string PrinterObject::media() const { return PaperSize == 9 ? "A4" : std::string(); }

Printing::Printing(Engine& engine)
    : engine_(engine),
      ownedPrinters_(std::make_unique<HeadlessPrinters>()),
      printers_(ownedPrinters_.get()),
      ownedWriters_(std::make_unique<RecordingPageWriters>(engine.fonts())),
      writers_(ownedWriters_.get()),
      output_(engine, this),
      painter_(engine, output_),
      list_(engine),
      forms_(std::make_unique<DrawnForms>(engine)),
      formPages_(std::make_unique<FormPages>(engine)),
      marginNotes_(std::make_unique<MarginNotes>(engine)),
      pdfForms_(std::make_unique<PdfForms>(engine)) {}

Printing::~Printing() {
    if (paper_.canvas || pdf_.canvas) engine_.surfaces().SetOutputDevice(nullptr);
}

void Printing::SetPrinters(Printers* printers) { printers_ = printers ? printers : ownedPrinters_.get(); }
void Printing::SetPageWriters(PageWriters* writers) { writers_ = writers ? writers : ownedWriters_.get(); }

void Printing::SetPrintingActive(int value) {
    output_.PrintingActive = value;
    engine_.surfaces().SetTarget(value == 1 ? RenderTarget::Printer : RenderTarget::Screen);
}

int Printing::PagesInOneJob() const { return engine_.systemOptions().ContinuousPages ? 1 : 0; }

// --- the canvases ------------------------------------------------------------------------

std::filesystem::path Printing::NewSpoolFile(const std::string& ending) {
    return spoolFolder() / ("form-" + std::to_string(::getpid()) + "-" + std::to_string(++spoolNumber_) + ending);
}

bool Printing::SendRawJob(const std::string& printer, const std::string& data, std::string& error) {
    PaperJobPart part;
    part.printer = printer;
    part.file = NewSpoolFile(".raw");
    part.title = engine_.messages().ApplicationTitle;
    part.raw = true;
    {
        std::ofstream out(part.file, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) {
            error = "the label could not be spooled";
            return false;
        }
    }
    const int job = printers_->send(part, error);
    std::error_code ignored;
    std::filesystem::remove(part.file, ignored);  // the server holds its own copy once sent
    return job != 0;
}

std::filesystem::path Printing::spoolFolder() const {
    const std::filesystem::path folder = engine_.configFolder() / "spool";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Spools hold the client's documents: the owner's only.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return folder;
}

Printing::Job* Printing::current() {
    Canvas* device = &engine_.surfaces().OutputDevice();
    if (pdf_.canvas && device == pdf_.canvas.get()) return &pdf_;
    if (paper_.canvas && device == paper_.canvas.get()) return &paper_;
    return nullptr;
}

bool Printing::openPaperJob() {
    const std::filesystem::path file =
        spoolFolder() / ("job-" + std::to_string(::getpid()) + "-" + std::to_string(++spoolNumber_) + ".pdf");
    const std::string title = PdfFileName.empty() ? engine_.messages().ApplicationTitle : PdfFileName;
    std::unique_ptr<Canvas> canvas = writers_->openPdf(file, title);
    if (!canvas) return false;
    if (paper_.canvas) CopyCanvasState(*paper_.canvas, *canvas);
    Job job;
    job.canvas = std::move(canvas);
    job.file = file;
    job.title = title;
    const bool placed = paper_.canvas && &engine_.surfaces().OutputDevice() == paper_.canvas.get();
    if (placed) engine_.surfaces().SetOutputDevice(job.canvas.get());
    paper_ = std::move(job);
    return true;
}

void Printing::discardPaperJob() {
    if (!paper_.canvas) return;
    if (&engine_.surfaces().OutputDevice() == paper_.canvas.get()) engine_.surfaces().SetOutputDevice(nullptr);
    const std::filesystem::path file = paper_.file;
    paper_ = Job{};
    std::error_code error;
    std::filesystem::remove(file, error);
}

bool Printing::sendPaperJob() {
    if (!paper_.canvas) return true;
    Job& job = paper_;
    if (job.pagesUsed > 0) {
        std::error_code error;
        if (!job.ended) {
            if (!job.canvas->EndDoc()) return false;
            job.ended = true;
            std::filesystem::permissions(
                job.file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
        }
        const std::vector<PaperBin> bins = printers_->bins(printer_.DeviceName);
        const auto slotOf = [&](int number) -> std::string {
            for (const PaperBin& bin : bins)
                if (bin.number == number) return bin.choice;
            return {};
        };
        // One job for each run of pages on one bin and one side setting, in page order; a
        // refused part stays to be sent again.
        int part = 0;
        for (int first = 1; first <= job.pagesUsed; ++part) {
            int last = first;
            while (last < job.pagesUsed && job.pageBins[last] == job.pageBins[first - 1] &&
                   job.pageTwoSided[last] == job.pageTwoSided[first - 1])
                ++last;
            if (part >= job.partsSent) {
                PaperJobPart sent;
                sent.printer = printer_.DeviceName;
                sent.file = job.file;
                sent.title = job.title;
                sent.firstPage = first;
                sent.lastPage = last;
                sent.inputSlot = slotOf(job.pageBins[first - 1]);
                sent.twoSided = job.pageTwoSided[first - 1];
                sent.media = printer_.media();
                std::string refusal;
                if (printers_->send(sent, refusal) <= 0) {
                    lastSendError = refusal;
                    return false;
                }
                ++jobsSent;
                ++job.partsSent;
            }
            first = last + 1;
        }
        std::filesystem::remove(job.file, error);
    }
    const bool placed = &engine_.surfaces().OutputDevice() == job.canvas.get();
    if (placed) {
        // The next job goes on at once, with what the run set on this one.
        std::unique_ptr<Canvas> ended = std::move(job.canvas);
        paper_.canvas = std::move(ended);
        // A job that cannot be opened leaves no sent job placed, to be sent again.
        if (!openPaperJob()) discardPaperJob();
    } else {
        paper_ = Job{};
    }
    return true;
}

void Printing::CreatePdfWriter() { pdfWriterMade_ = true; }

void Printing::ClearPdfDocument() {
    if (pdf_.canvas && &engine_.surfaces().OutputDevice() == pdf_.canvas.get())
        engine_.surfaces().SetOutputDevice(nullptr);
    std::error_code error;
    if (pdf_.canvas) std::filesystem::remove(pdf_.file, error);
    pdf_ = Job{};
    pdfWriterMade_ = true;
}

void Printing::PlaceOutput() {
    DrawingSurfaces& surfaces = engine_.surfaces();
    if (output_.PdfExportActive) {
        if (!pdf_.canvas) {
            CreatePdfWriter();
            // Written beside the file and renamed when the document ends, so that the file
            // appears only whole.
            const std::filesystem::path target = engine_.paths().toHostForWriting(PDFPath);
            pdf_.file = target;
            pdf_.file += ".part";
            pdf_.canvas = writers_->openPdf(pdf_.file, Mid(PDFPath, InStrRev(PDFPath, "\\") + 1));
            if (!pdf_.canvas) return;
            CopyCanvasState(surfaces.OutputDevice(), *pdf_.canvas);
        }
        surfaces.SetOutputDevice(pdf_.canvas.get());
        return;
    }
    if (!paper_.canvas) {
        if (!openPaperJob()) return;
        CopyCanvasState(surfaces.OutputDevice(), *paper_.canvas);
    }
    surfaces.SetOutputDevice(paper_.canvas.get());
}

bool Printing::PrintSheetJob(const std::string& paperType, int endMode, const std::function<void(Canvas&)>& draw) {
    engine_.SetMousePointer(11);
    std::string paper = paperType;
    SelectPaperForDocument(paper, 1);
    SetPrintingActive(1);
    PlaceOutput();
    draw(*output_.Target(0));
    engine_.SetMousePointer(1);
    const bool made = EndDocumentAsking(endMode, "printsheet");
    SetPrintingActive(0);
    ReleaseOutput();
    return made;
}

bool Printing::OpenScriptJob() {
    if (current() != nullptr) return true;
    if (runActive_) return false;
    PlaceOutput();
    scriptJob_ = current() != nullptr;
    // Its first page is begun at once: commands that draw on the printer itself count too.
    if (scriptJob_) beforeDrawing(0);
    return scriptJob_;
}

bool Printing::EndScriptJob() {
    const bool made = output_.EndPrintDocument(0);
    if (!scriptJob_) return made;
    scriptJob_ = false;
    ReleaseOutput();
    return made;
}

void Printing::ReleaseOutput() {
    discardPaperJob();
    if (pdf_.canvas) {
        if (&engine_.surfaces().OutputDevice() == pdf_.canvas.get()) engine_.surfaces().SetOutputDevice(nullptr);
        std::error_code error;
        std::filesystem::remove(pdf_.file, error);
        pdf_ = Job{};
    }
    engine_.surfaces().SetOutputDevice(nullptr);
}

bool Printing::endPdfDocument() {
    if (!pdf_.canvas) {
        PlaceOutput();
        if (!pdf_.canvas) return false;
    }
    const bool placed = &engine_.surfaces().OutputDevice() == pdf_.canvas.get();
    bool made = pdf_.canvas->EndDoc();
    const std::filesystem::path part = pdf_.file;
    std::filesystem::path target = part;
    target.replace_extension();
    std::error_code error;
    if (made && std::filesystem::exists(part, error)) {
        std::filesystem::permissions(part, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     error);
        std::filesystem::rename(part, target, error);
        made = !error;
    }
    if (placed) engine_.surfaces().SetOutputDevice(nullptr);
    pdf_ = Job{};
    return made;
}

// --- the route ---------------------------------------------------------------------------

bool Printing::pdfRoute() { return output_.PdfExportActive && output_.PrintingActive == 1; }

void Printing::beforeDrawing(int /*mode*/) {
    Job* job = current();
    if (!job || job->pageHasOutput) return;
    if (job->pagesUsed > 0) {
        Canvas& canvas = *job->canvas;
        const double x = canvas.CurrentX(), y = canvas.CurrentY();
        canvas.NewPage();
        canvas.SetCurrentX(x);
        canvas.SetCurrentY(y);
    }
    ++job->pagesUsed;
    job->pageBins.push_back(printer_.PaperBin);
    job->pageTwoSided.push_back(printer_.Duplex == 2);
    job->pageHasOutput = true;
}

int Printing::pageNumber(int /*mode*/) {
    Job* job = current();
    if (!job) return 1;
    return job->pageHasOutput ? job->pagesUsed : job->pagesUsed + 1;
}

bool Printing::backOfSheetShift() { return DuplexPrinting && engine_.store().Look("ANSY92F") == "A"; }

void Printing::newPage(int mode) {
    Job* job = current();
    Canvas& device = engine_.surfaces().OutputDevice();
    if (!job) {
        device.NewPage();
        return;
    }
    const auto home = [&] {
        device.SetCurrentX(0);
        device.SetCurrentY(0);
    };
    if (job == &pdf_) {
        job->pageHasOutput = false;
        home();
        return;
    }
    if (CodeIsOneOf(engine_.session().CompanyCode, homeFirstEditions)) {
        home();
        return;
    }
    // A continuation page of a one-sided run where the answers ask for one: a new job.
    if (mode == 2 && engine_.store().Look("ANSY105B") == "A" && !DuplexPrinting) {
        // A job the printer refused stays open; the document's end sends it or reports it.
        (void)sendPaperJob();
        home();
        return;
    }
    job->pageHasOutput = false;
    home();
}

bool Printing::endDocument(int mode) {
    Messages& messages = engine_.messages();
    const bool trace = output_.PrintTrace;
    bool made = true;
    Job* job = current();
    if (!job) return engine_.surfaces().OutputDevice().EndDoc();
    if (job == &pdf_) {
        made = endPdfDocument();
        // The printer's own job is abandoned, so nothing reaches paper.
        discardPaperJob();
    } else if (mode == 0) {
        made = sendPaperJob();
        if (CodeIsOneOf(engine_.session().CompanyCode, endDocMessageEditions))
            messages.ShowMessage("", "Printer.enddoc 1", 0);
    } else if (DuplexPrinting) {
        if (trace) messages.ShowMessage("", "Printer.newpage 1", 0);
        newPage(2);
        if (trace) messages.ShowMessage("", "Printer.newpage 1...done", 0);
    } else {
        made = sendPaperJob();
    }
    if (mode == 2) {
        if (trace) messages.ShowMessage("", "Set Default A4", 0);
        SetDefaultA4();
        if (trace) messages.ShowMessage("", "Set Default A4...done", 0);
    }
    return made;
}

void Printing::SetDefaultA4() {
    if (!CodeIsOneOf(engine_.session().CompanyCode, OwnPaperSizeEditions)) printer_.PaperSize = 9;
}

// --- printers and bins -------------------------------------------------------------------

void Printing::ReadPrinterBins() {
    PrinterCount = 0;
    PrinterNames.clear();
    BinNumbers.fill(0);
    BinNames.fill({});
    for (const std::string& name : printers_->names()) {
        PrinterNames.push_back(name);
        ++PrinterCount;
    }
    const std::vector<PaperBin> bins = printers_->bins(printer_.DeviceName);
    for (std::size_t i = 0; i < bins.size() && i < 99; ++i) {
        BinNames[i + 1] = Trim(bins[i].name.substr(0, 24));
        BinNumbers[i + 1] = bins[i].number;
    }
}

bool Printing::ChoosePrinter(const std::string& name) {
    const std::vector<std::string> names = printers_->names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    printer_.DeviceName = name;
    printer_.PaperBin = 0;
    ReadPrinterBins();
    return true;
}

int Printing::PageAlreadyStarted() {
    if (output_.PdfExportActive) return output_.PdfPageHasContent ? 1 : 0;
    if (CodeIsOneOf(engine_.session().CompanyCode, noPageContentEditions)) return 0;
    const Job* job = current();
    if (job && job->pageHasOutput) return 1;
    printer_.PaperSize = 9;
    return 0;
}

// A page takes the bin in force when its first output is drawn.
void Printing::SetOutputPaperBin(int bin) { printer_.PaperBin = bin; }

void Printing::binWarning(const std::string& setting, bool withFallback) {
    if (output_.PdfExportActive || output_.BinWarningShown) return;
    output_.BinWarningShown = true;
    std::string text = "Printer Bin selection not valid\r\nInvalid Printer Bin: " + setting;
    if (withFallback) text += "\r\nDefault Paper Bin Selected";
    engine_.messages().ShowMessage("Error", text, exclamationOk);
}

void Printing::SetPaperBinForKind(std::string& pattern, int position, bool set) {
    if (output_.PdfExportActive || IsAcrobatName(printer_.DeviceName)) return;
    Session& session = engine_.session();
    CrossReference& xref = engine_.crossReference();
    AnswerStore& store = engine_.store();
    const int remembered = printer_.PaperBin;
    const auto branch = [&](const char* name, std::string setting) {
        std::string value = store.Look(name);
        if (value.size() > 2 && value[1] == '*') value = Mid(value, 3);
        return Trim(value).empty() ? setting : Trim(value);
    };
    const std::array<std::string, 6> settings = {
        branch("BRANPAP1", xref.AccessCrossReference(3, "Engrossing Paper")),
        branch("BRANPAP2", xref.AccessCrossReference(3, "Letterhead Paper")),
        branch("BRANPAP3", xref.AccessCrossReference(3, "Continuation Paper")),
        xref.AccessCrossReference(3, "Copy Paper"),
        xref.AccessCrossReference(3, "Envelope"),
        std::string(),
    };
    if (pattern == "AUTO") pattern = store.Look("TMPSTMAI", "ANY") == "D" ? "24" : "4";
    PageAlreadyStarted();
    if (pattern.empty()) return;
    char kind = 0;
    if (position >= 1 && position <= static_cast<int>(pattern.size())) kind = pattern[position - 1];
    if (kind == 0 || kind == ' ') {
        const std::string trimmed = RTrim(pattern);
        kind = trimmed.empty() ? ' ' : trimmed.back();
    }
    if (kind < '1' || kind > '6') return;
    const bool testing = engine_.session().TestingMode;
    if (kind == '6' && (!CodeIsOneOf(session.CompanyCode, envelopeEditions) || testing)) return;
    if ((kind == '5' || kind == '6') && CodeIsOneOf(session.CompanyCode, envelopeEditions) && !testing)
        printer_.PaperSize =
            static_cast<int>(Val(xref.AccessCrossReference(3, kind == '5' ? "Envelope Size" : "Envelope Size2")));
    const std::string setting = settings[kind - '1'];
    if (setting == "N/A" || Trim(setting).empty()) return;
    int number = static_cast<int>(Val(setting));
    bool known = true;
    if (number == 0) {
        for (int slot = 1; slot <= 100 && !BinNames[slot].empty(); ++slot)
            if (BinNames[slot] == Trim(setting)) {
                number = BinNumbers[slot];
                break;
            }
        known = number != 0;
    } else {
        known = std::find(BinNumbers.begin() + 1, BinNumbers.end(), number) != BinNumbers.end();
    }
    ChosenBin = number;
    if (!set) {
        TargetPaperBin = number > 0 && known ? number : remembered;
        return;
    }
    if (known && number > 0) {
        SetOutputPaperBin(number);
        return;
    }
    // A bin the printer does not have: warned once a job, the previous bin kept.
    binWarning(setting, true);
    if (!CodeIsOneOf(session.CompanyCode, OwnPaperSizeEditions) && PageAlreadyStarted() == 0) {
        printer_.PaperSize = 9;
        SetOutputPaperBin(remembered);
    }
}

void Printing::SelectPaperForDocument(std::string& pattern, int position) {
    Messages& messages = engine_.messages();
    Session& session = engine_.session();
    const bool trace = output_.PrintTrace;
    engine_.SetMousePointer(11);
    if (trace) messages.ShowMessage("", "Setting bin", 0);
    SetPaperBinForKind(pattern, position, false);
    if (trace) messages.ShowMessage("", "Setting bin...done", 0);
    const bool pdfDriver = printer_.DeviceName == "Adobe PDFWriter" || printer_.DeviceName == "Adobe PDF";
    bool started = PageAlreadyStarted() == 1;
    if (started) {
        if (pattern.empty() || TargetPaperBin == printer_.PaperBin) {
            output_.NewPrintPage(2);
            printer_.Orientation = 1;
            output_.SetPrinterTransparent();
            return;
        }
        if (!pdfDriver && !output_.PdfExportActive && PagesInOneJob() == 0) {
            if (!EndDocumentAsking(2, "printthelist")) PrintAborted() = true;
        } else {
            output_.NewPrintPage(2);
        }
        printer_.Orientation = 1;
        SetPaperBinForKind(pattern, position, true);
    } else {
        if (TargetPaperBin == printer_.PaperBin) return;
        if (trace) messages.ShowMessage("", "Setting bin2", 0);
        SetPaperBinForKind(pattern, position, true);
        if (trace) messages.ShowMessage("", "Setting bin2...done", 0);
    }
    const std::string& edition = session.CompanyCode;
    if (!CodeIsOneOf(edition, fixedPaperSizeEditions) && !engine_.session().TestingMode) {
        CrossReference& xref = engine_.crossReference();
        if (pattern == "5")
            printer_.PaperSize = static_cast<int>(Val(xref.AccessCrossReference(3, "Envelope Size")));
        else if (pattern == "6" && (!started || CodeIsOneOf(edition, envelopeEditions)))
            printer_.PaperSize = static_cast<int>(Val(xref.AccessCrossReference(3, "Envelope Size2")));
        else
            printer_.PaperSize = 9;
    }
    output_.SetPrinterTransparent();
}

void Printing::SendCopierTrayCommands(const std::string& media) {
    const auto command = [](const std::string& type) {
        return "{ PRINT \\p para \"grestore matrix currentmatrix << /MediaWeight 75 /MediaColor () /MediaType (" +
               type + ") >> setpagedevice setmatrix gsave\" \\* MERGEFORMAT }";
    };
    CopierCommands = {command("Letterhead"), command("plain"), command("Continuation")};
    Messages& messages = engine_.messages();
    messages.ShowMessage("Xerox Codes", "Do you want to skip printing the Xerox tray commands?", 36);
    if (messages.MessageResult == buttonYes) return;
    const auto print = [&](const std::string& name, const std::string& text, const std::string& done) {
        messages.ShowMessage("", name + " commands", 0);
        output_.PrintTextOut(2, text, true);
        messages.ShowMessage("", name + done, 0);
    };
    if (media == "Letterhead")
        print("letterhead", CopierCommands[0], " commands..printed");
    else if (media == "Plain")
        print("plain", CopierCommands[1], " commands...printed");
    else if (media == "Continuation")
        print("continuation", CopierCommands[2], " commands...printed");
}

void Printing::SetPrinterOrientation(int orientation) { printer_.Orientation = orientation; }

void Printing::SetPrinterDuplex(const std::string& description) {
    if (CodeIsOneOf(engine_.session().CompanyCode, noDuplexEditions)) return;
    if (InStr(LCase(description), "duplex") > 0 || DuplexPrinting) {
        printer_.Duplex = 2;
        DuplexPrinting = true;
    } else {
        printer_.Duplex = 1;
        DuplexPrinting = false;
    }
}

bool IsPrintRunActive(Engine& engine) { return engine.printing().IsPrintRunActive(); }

}  // namespace torvaline
