// PrintDocumentPage: each line of a page painted from the buffer (line commands, runs, page
// count words), the footer set, the edition's font and width rules applied.
#include "document/imaging/printed_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/line_commands.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page_parts.h"
#include "document/imaging/stress_chart_drawing.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/table_entries.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_calls.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose documents print in Georgia.
constexpr CodeList georgiaDocumentEditions = "b3";
// Editions whose checking copy prints 4% wider.
constexpr CodeList widenedCheckingCopyEditions = "d7";
// Editions whose footer prints on the first page only (with the first group's own).
constexpr CodeList firstPageFooterEditions = "a6 a3";
// Editions whose footer prints smaller and higher.
constexpr CodeList smallFooterEditions = "a2";
// Editions whose pages carry a corner page number for the profiles WP6000 and WP1.
constexpr CodeList cornerPageNumberEditions = "b3";

}  // namespace

using namespace printed_page_parts;

// Gives the device's pixel density as a multiple of a 4.8-twip pixel, rounded down to quarters. At
// 2.4 twips per pixel the quotient 2 gives 2; at 20 it is 0.24, which rounds down to 0 and is
// returned as 1. The 0.0009 keeps a quotient that falls a hair short of a quarter from losing a
// whole step.
double ResolutionFactor(double twipsPerPixelX) {
    if (twipsPerPixelX <= 0) return 1;
    const double factor = std::floor((4.8 / twipsPerPixelX + 0.0009) * 4) / 4;
    return factor == 0 ? 1 : factor;
}

std::string PageCountWord(int pages) {
    if (pages <= 0) return "";
    std::string words = NumberToWords(pages);
    // Each word capitalised: "thirty one " becomes "Thirty One ".
    bool start = true;
    for (char& c : words) {
        if (start && c != ' ') c = UCaseChar(c);
        start = c == ' ';
    }
    // Compound numbers above twenty keep the trailing space that NumberToWords leaves: 30 gives
    // "Thirty", but 31 gives "Thirty One " with its space. ReplacePageCountWords measures and
    // inserts the word with that space included.
    if (pages < 21 || pages % 10 != 0) words = RTrim(words);
    return words;
}

// Turns a step's exceptions into an error number, with 0 meaning success. A PrinterStepError
// brings its own number and other standard exceptions count as 482; anything not derived from
// std::exception passes straight through.
int RunPrinterStep(PrinterStep step) {
    try {
        step();
        return 0;
    } catch (const PrinterStepError& error) {
        return error.number();
    } catch (const std::exception&) {
        return 482;
    }
}

// Runs the step again from its start for as long as the user answers Yes, so a step must bear
// being repeated after it has partly drawn. Any other answer sets PrintAborted, and from then on
// every guarded step is skipped and returns false until PrintDocumentPage clears the flag for its
// next page.
bool PrintedPage::guarded(PrinterStep step) {
    while (!PrintAborted) {
        const int number = RunPrinterStep(step);
        if (number == 0) return true;
        Messages& messages = engine_.messages();
        const std::string prompt = "There was a problem printing this document.\r\nError:" + std::to_string(number) +
                                   "\r\nin print_document_page\r\nTry to print again?";
        // Where nobody can answer, the box is taken as No, so a failing page never loops.
        HeadlessUi* headless = engine_.headlessUi();
        // A headless interface counts only while it is the engine's current one; otherwise its
        // replies and its record of shown boxes play no part here.
        if (headless && static_cast<Ui*>(headless) != &engine_.ui()) headless = nullptr;
        const bool nobody =
            messages.EngineHostMode || messages.MessagesSilenced || (headless && headless->replies.empty());
        int answer = 7;
        if (!nobody) {
            messages.ShowMessage("Printer Error", prompt, yesNoWarning);
            answer = messages.MessageResult;
        } else if (headless) {
            // The box nobody could answer is still recorded, so a headless run can tell which
            // error stopped the page.
            headless->shown.push_back({"Printer Error", prompt, yesNoWarning, {}, 0});
        }
        if (answer != buttonYes) PrintAborted = true;
    }
    return false;
}

// The size is kept until the document's font size or name changes, or the device is found with
// another font. The device's current size is not part of the test, so a step that changed only the
// size gets the kept value back.
double PrintedPage::baseSize() {
    const SystemOptions& options = engine_.systemOptions();
    const Canvas& device = engine_.surfaces().OutputDevice();
    // The layout's rule sets the device's font to the document's when they differ.
    if (!baseSizeKnown_ || options.FontSize != baseSizeFontSize_ || options.DocumentFontName != baseSizeFontName_ ||
        device.FontName() != options.DocumentFontName) {
        baseSize_ = engine_.layout().ApplyBigPrintFontSize();
        baseSizeFontSize_ = options.FontSize;
        baseSizeFontName_ = options.DocumentFontName;
        baseSizeKnown_ = true;
    }
    return baseSize_;
}

void PrintedPage::applyBaseSize(double factor) { engine_.fontHelpers().SetPrinterFontSize(baseSize() * factor); }

std::string PrintedPage::ReplacePageCountWords(const std::string& text, int bufferLine) {
    const int lines = engine_.layout().LinesPerPage();
    const int pages = lines > 0 ? bufferLine / lines : 0;
    std::string line = text;
    const std::string placeholder = "Twenty_Seven";
    if (const int at = InStr(line, placeholder); at > 0) {
        const std::string word = PageCountWord(pages);
        line = Left(line, at - 1) + word + Mid(line, at + static_cast<int>(placeholder.size()));
        const Canvas* view = engine_.surfaces().Part(0);
        const int shift =
            view ? static_cast<int>(std::nearbyint(view->TextWidth(word) - view->TextWidth(placeholder))) : 0;
        // The runs after the word move by its change of width; their marks come from the
        // run decoder, as a position byte or a field code may hold ">".
        for (const PageRun& run : shift ? DecodePageRuns(line) : std::vector<PageRun>{}) {
            if (run.start < static_cast<std::size_t>(at)) continue;
            // Both two-character position fields of the run are moved. The run starts were decoded
            // once for the whole line, so each replacement must stay two characters wide or the
            // later starts would point at the wrong bytes. A position pushed left of the edge is
            // held at 0.
            for (std::size_t field : {run.start + 3, run.start + 5}) {
                const std::int32_t moved = DecodeNumber2(line.substr(field, 2)) + shift;
                line.replace(field, 2, EncodeNumber2(moved < 0 ? 0 : moved));
            }
        }
    }
    if (const int at = InStr(line, "page(s)"); at > 0)
        line = Left(line, at - 1) + (pages < 2 ? "page" : "pages") + Mid(line, at + 7);
    return line;
}

// Paints one page in a fixed order: furniture and designs, heading and marks, the rows from the
// top down, then the foot. A page of 0 is taken as 1 and written back to the caller. After an
// abort the remaining painting is skipped, but the options are still put back.
void PrintedPage::PrintDocumentPage(int& page) {
    Session& session = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    DocumentLayout& layout = engine_.layout();
    FontHelpers& fonts = engine_.fontHelpers();
    Canvas& device = engine_.surfaces().OutputDevice();

    fonts.PendingFontName.clear();
    if (output_.PrintTrace) engine_.messages().ShowMessage("", "Print_document_page", 0);
    PrintAborted = false;
    if (page == 0) page = 1;
    page_ = page;
    takeRunRules();
    const int lines = layout.LinesPerPage();
    firstLine_ = (page - 1) * lines + 1;
    paintFurnitureFirst();

    layout.LargePrintAnswer = engine_.store().Look("BIGPRINT");
    // The Georgia rule and a font-size directive in a row both write to the shared options.
    // Keeping the values here and restoring them at the end confines such a change to this page.
    const double keptSize = options.FontSize;
    const std::string keptFont = options.DocumentFontName;
    if (CodeIsOneOf(session.CompanyCode, georgiaDocumentEditions))
        options.DocumentFontName = ResolvePrinterFont(engine_, "Georgia");

    xScale_ = CodeIsOneOf(session.CompanyCode, widenedCheckingCopyEditions) && CheckingCopy ? 1.04 : 1.0;
    FontSizeFromLine = false;
    guarded([&] { output_.SetPrinterTransparent(); });

    titleRuleDone_ = false;
    // The page's rows are painted from a copy, so that nothing painted changes the layout.
    // Each copy keeps its room from the page before.
    lines_.resize(static_cast<std::size_t>(std::max(lines - 1, 0)));
    // The last buffer line of each page is left out: with 50 lines per page, rows 0 to 48 are
    // copied.
    for (int row = 0; row <= lines - 2; ++row)
        lines_[static_cast<std::size_t>(row)] = layout.buffer().Line(firstLine_ + row);
    if (page_ == 1) paintLetterheadSlots();
    paintPageDesigns();

    // Needed before the rows are painted, because the rule commands multiply their pen width by
    // it.
    resolution_ = ResolutionFactor(device.TwipsPerPixelX());
    guarded([&] {
        device.SetScaleWidth(pageWidth);
        device.SetScaleHeight(pageHeight);
        TrySetFontName(device, options.DocumentFontName);
        applyBaseSize();
        device.SetFontItalic(false);
    });

    guarded([&] { paintWillHeading(); });
    if (!PrintAborted && output_.PrintingActive == 1) guarded([&] { paintMarks(); });

    Row row;
    row.y = 300;
    forgetBaseSize();
    for (row.row = 0; row.row <= lines - 2 && !PrintAborted; ++row.row) {
        row.bufferLine = firstLine_ + row.row;
        // The text is fetched only when its row's turn comes, because a chosen precedent in a row
        // above may have overwritten this entry of lines_.
        row.text = lines_[static_cast<std::size_t>(row.row)];
        paintRow(row);
        device.SetFontStrikethru(false);
        // Rows that paint nothing still advance, so row n stands at 300 plus n line pitches: at a
        // pitch of 240, row 10 is at 2700.
        row.y += layout.LinePitch;
    }
    forgetBaseSize();

    if (!PrintAborted) {
        paintEditedByNote();
        guarded([&] {
            device.SetFontUnderline(false);
            device.SetFontBold(false);
            TrySetFontName(device, options.EditFontName);
            applyBaseSize();
        });
        paintLetterheadFooter();
        paintSetFooter();
        paintFootTexts();
    }

    options.FontSize = keptSize;
    options.DocumentFontName = keptFont;
    FontSizeFromLine = false;
}

// Reads the footer text as a small command string, from left to right. The local copy is used up
// piece by piece while the layout keeps its codes, so a retry or a later page can read them again.
void PrintedPage::paintSetFooter() {
    const Session& session = engine_.session();
    DocumentLayout& layout = engine_.layout();
    FontHelpers& fonts = engine_.fontHelpers();
    Canvas& device = engine_.surfaces().OutputDevice();
    const bool everyPage =
        !CodeIsOneOf(session.CompanyCode, firstPageFooterEditions) && IsNotFirstGroupEdition(session);
    if (layout.FooterText.empty() || (page_ != 1 && !everyPage)) return;
    const bool a2 = CodeIsOneOf(session.CompanyCode, smallFooterEditions);
    guarded([&] {
        // The footer of the SETFOOTER command, piece by piece, from the foot up.
        std::string footer = layout.FooterText;
        // The leading line break is removed in the layout too, so later pages start from the
        // shortened text.
        if (Left(footer, 2) == "\r\n") layout.FooterText = footer = Mid(footer, 3);
        fonts.SetPrinterFontSize(a2 ? 7.5 : 9.5);
        const double h = device.TextHeight("");
        // The height is measured after the size is set, since the start is counted in lines of
        // that size. With a text height of 220 and no FooterNumber, the ordinary footer starts 4 *
        // 220 = 880 above the foot.
        const double y = pageHeight - (layout.FooterNumber ? layout.FooterNumber : a2 ? 6 : 4) * h;
        bool centre = false;
        // Only the first occurrence of each code is cut out, in this order: "CTRBLDText" becomes
        // "BLDText" and then "Text". The styles set here hold for all pieces, except that BLDOFF
        // can end the bold.
        for (const char* code : {"CTR", "ITL", "BLD", "\xA2ST"}) {
            std::string name = code;
            if (!holds(footer, name)) continue;
            if (name == "CTR") centre = true;
            if (name == "ITL") device.SetFontItalic(true);
            if (name == "BLD") device.SetFontBold(true);
            if (name == "\xA2ST") device.SetFontStrikethru(true);
            if (name == "\xA2ST" || HasFormatCode(footer, name))
                footer =
                    Replace(Left(footer, InStr(footer, code) + 2), code, "") + Mid(footer, InStr(footer, code) + 3);
        }
        footer = Trim(footer);
        device.SetCurrentY(y);
        // Each pass prints one piece or one blank line. The size is set anew every time, so FNT12
        // enlarges only the piece it stands before. Y is set once above, and the line breaks in
        // the printed text carry it down.
        while (true) {
            if (Left(footer, 5) == "FNT12") {
                fonts.SetPrinterFontSize(12);
                footer = Trim(Mid(footer, 6));
            } else {
                fonts.SetPrinterFontSize(a2 ? 8 : 9.5);
            }
            if (Left(footer, 2) == "&&") {
                footer = Trim(Mid(footer, 3));
                output_.PrintTextOut(2, "\r\n", true);
                continue;
            }
            if (Left(footer, 6) == "BLDOFF") {
                device.SetFontBold(false);
                std::string code = "BLDOFF";
                if (HasFormatCode(footer, code)) footer = Trim(Mid(footer, 7));
            }
            // Bracketed parts go before the text is split, so a "&&" inside braces starts no new
            // piece. An opening brace without its partner ends the search and stays in the text.
            for (int open = InStr(footer, "{"); open > 0; open = InStr(footer, "{")) {
                const int close = InStr(footer, "}", open);
                if (close == 0) break;
                footer = Left(footer, open - 1) + Mid(footer, close + 1);
            }
            const int split = InStr(footer, "&&");
            // Underscores become spaces only after the trimming, so they can hold an indent that
            // Trim would otherwise remove.
            const std::string piece = Replace(split ? Left(footer, split - 1) : footer, "_", " ");
            device.SetCurrentX(centre ? (pageWidth - device.TextWidth(piece)) / 2 : 100);
            footer = split ? Trim(Mid(footer, split + 3)) : std::string{};
            if (footer.empty()) {
                output_.PrintTextOut(2, piece, true);
                break;
            }
            output_.PrintTextOut(2, piece + "\r\n", true);
        }
    });
}

// Paints one row in stages, each of which may rewrite or empty the text for the next: tables,
// stress chart, page count words, line commands and finally the runs. The corner number and margin
// note come before the test for empty text, so they appear beside blank rows too. The page loop
// runs no row with fewer than two lines per page, so the divisions by lines never meet zero.
void PrintedPage::paintRow(Row& row) {
    DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    std::string& text = row.text;
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const int lines = layout.LinesPerPage();
    const std::string profile = Trim(layout.PrinterProfile);
    if (CodeIsOneOf(code, cornerPageNumberEditions) && (profile == "WP6000" || profile == "WP1") && row.row == 1)
        guarded([&] {
            // The corner page number, its right end 300 inside the page.
            const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
            const int page = (row.row + firstLine_ - 2) / lines + 1;
            PageNumberText = "Page " + std::to_string(page) + "/" + std::to_string(pages);
            device.SetCurrentX(device.ScaleWidth() - 300 - device.TextWidth(PageNumberText));
            device.SetCurrentY(device.ScaleHeight() - 600 - device.TextHeight("H"));
            output_.PrintTextOut(0, PageNumberText, true);
        });
    if (CodeIsOneOf(code, MarginNoteEditions))
        guarded([&] {
            const std::string note = GetPageMarginNote(layout, 1 + row.bufferLine / lines, row.bufferLine % lines);
            if (!note.empty()) PrintMarginText(engine_, note, static_cast<int>(row.y), 2);
        });
    if (PrintAborted) return;
    const bool tables = TableEntriesInUse(session);
    if (tables && holds(text, "TABLE<")) {
        text = DrawTableCells(text, row.y / layout.LinePitch, layout.LinePitch, 0);
        forgetBaseSize();
    }
    if (CodeIsOneOf(code, StressChartEditions)) {
        text = DrawStressChartLine(engine_, text, static_cast<int>(row.y / layout.LinePitch), layout.LinePitch, 0);
        forgetBaseSize();
    }
    if (holds(text, "Twenty_Seven") || holds(text, "page(s)")) text = ReplacePageCountWords(text, row.bufferLine);
    if (holds(text, "---Page Break ---")) text.clear();
    if (text.empty()) return;
    // A command can also empty the row while lineCommands returns false, as a precedent that names
    // itself does, so the text is tested again.
    if (lineCommands(row) || text.empty()) {
        forgetBaseSize();
        return;
    }

    // The runs as the layout keeps them while the row is the line it wrote.
    const PageLineBuffer& buffer = layout.buffer();
    std::vector<PaintedRun>& runs = runs_;
    runs.clear();
    // The layout's stored runs fit only the exact line it wrote. Once a page count word, a deleted
    // mark or a chosen precedent has changed the text, their places no longer match, and the runs
    // are decoded afresh.
    if (text == buffer.Line(row.bufferLine)) {
        for (const RunPlace& place : buffer.Runs(row.bufferLine))
            runs.push_back(
                {place.printerX, place.bold, place.italic, place.line, place.formatSize > 0, RunWords(text, place)});
    } else {
        decoded_ = DecodePageRuns(text);
        for (const PageRun& run : decoded_)
            runs.push_back({run.printerX, run.bold, run.italic, run.line, !run.format.empty(), run.words});
    }
    if (runs.empty()) return;
    row.enlarged = runs.front().italic % 10 == 1 || row.bufferLine == 2;
    guarded([&] { TrySetFontName(device, engine_.systemOptions().DocumentFontName); });
    if (!lineFontSize(row, runs)) return;
    for (const PaintedRun& run : runs) {
        if (PrintAborted) return;
        paintRun(row, run);
    }
}

// Prints the whole laid-out document on the given canvas and returns the number of pages painted,
// or -1 if a page holds fewer than two lines, printing was aborted or the document could not be
// ended. The canvas is only borrowed as output device for the length of the call.
int PrintLaidOutDocument(Engine& engine, Canvas& canvas) {
    DrawingSurfaces& surfaces = engine.surfaces();
    DocumentLayout& layout = engine.layout();
    const int lines = layout.LinesPerPage();
    if (lines < 2) return -1;
    // Rounds up to whole pages: at 50 lines per page, a last line of 100 gives floor(2.9999) = 2
    // and 101 gives floor(3.0199) = 3. An empty layout gives 0, so no page is painted.
    const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
    surfaces.SetOutputDevice(&canvas);
    PrintOutput output(engine);
    output.PrintingActive = 1;
    PrintedPage painter(engine, output);
    int painted = 0;
    for (int page = 1; page <= pages && !painter.PrintAborted; ++page) {
        // The page is changed before every page but the first, so no empty sheet follows the last.
        if (page > 1) output.NewPrintPage(2);
        // PrintDocumentPage may write to its argument, so it gets a copy and the loop counter
        // stays untouched.
        int number = page;
        painter.PrintDocumentPage(number);
        if (!painter.PrintAborted) ++painted;
    }
    // The document is ended after an abort as well, and while the canvas is still the output
    // device.
    const bool made = output.EndPrintDocument(2);
    surfaces.SetOutputDevice(nullptr);
    return made && !painter.PrintAborted ? painted : -1;
}

}  // namespace torvaline
