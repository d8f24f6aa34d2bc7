// The margin notes kept per page and per line, and a note drawn as wrapped text in the margin
// with its inline codes.
#include "printing/output/margin_notes.h"

#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions with margin notes.
constexpr CodeList marginNoteEditions = "d7";

// Text runs from LeftX to RightLimit, a column 1800 wide, or 1500 once a bullet has moved the line
// start to IndentX.
constexpr double LeftX = 350, IndentX = 650, RightLimit = 2150;
constexpr double ViewFontScale = 0.6875;

// Font name and size are left as they are.
void formatsOff(Canvas& canvas) {
    canvas.SetFontBold(false);
    canvas.SetFontItalic(false);
    canvas.SetFontUnderline(false);
    canvas.SetFontStrikethru(false);
}

}  // namespace

// The tables are filled here because the line getter and setter index PageLineNotes directly and
// need it at full size.
MarginNotes::MarginNotes(Engine& engine) : engine_(engine) { InitMarginNotes(); }

void MarginNotes::InitMarginNotes() {
    PageNotes.fill({});
    // The extra cell is index 0, which lineCell uses to mean "refused", so cells 1 to 2000 can be
    // indexed without a shift.
    PageLineNotes.assign(LineCellCount + 1, {});
}

std::optional<std::string> MarginNotes::GetMarginNote(int page) const {
    if (page < 1 || page > PageCount) return std::nullopt;
    return PageNotes[static_cast<std::size_t>(page)];
}

// Notes already stored on the next four pages are overwritten, so pages should be set in ascending
// order. Setting page 28 also changes 29 and 30.
bool MarginNotes::SetMarginNote(int page, const std::string& text) {
    if (page < 1 || page > PageCount) return false;
    PageNotes[static_cast<std::size_t>(page)] = text;
    // "ABCDE0XYZ" continues as "ABCDE1XYZ"; a text shorter than five characters just gets the "1"
    // at its end.
    const std::string continuation = Left(text, 5) + "1" + Mid(text, 7);
    for (int next = page + 1; next <= page + 4 && next <= PageCount; ++next)
        PageNotes[static_cast<std::size_t>(next)] = continuation;
    return true;
}

int MarginNotes::lineCell(int page, int line) const {
    // One past the page's first cell, so the first line of page 1 has a cell of its own.
    const long cell = static_cast<long>(page - 1) * CellsPerPage + line + 1;
    return cell < 1 || cell > LineCellCount ? 0 : static_cast<int>(cell);
}

std::optional<std::string> MarginNotes::GetPageMarginNote(int page, int line) const {
    if (!CodeIsOneOf(engine_.session().CompanyCode, marginNoteEditions)) return std::string{};
    const int cell = lineCell(page, line);
    if (cell == 0) return std::nullopt;
    return PageLineNotes[static_cast<std::size_t>(cell)];
}

// Other editions report success without storing anything, so callers need no edition test of their
// own.
bool MarginNotes::SetPageMarginNote(int page, int line, const std::string& text) {
    if (!CodeIsOneOf(engine_.session().CompanyCode, marginNoteEditions)) return true;
    const int cell = lineCell(page, line);
    if (cell == 0) return false;
    PageLineNotes[static_cast<std::size_t>(cell)] = text;
    return true;
}

// Word widths are measured with the printer's font even when drawing on a page picture, so the
// lines break at the same words on screen and on paper.
int MarginNotes::PrintMarginText(double y, const std::string& text, int target) {
    if (text.empty()) return 0;
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas& printer = surfaces.OutputDevice();
    Canvas* view = target == 0 || target == 1 ? surfaces.Part(target) : nullptr;
    Canvas& on = view ? *view : printer;
    const double printerSize = printer.FontSize();
    const double viewSize = view ? view->FontSize() : 0;
    if (view) {
        (void)view->SetFontName("Arial");
        view->SetFontSize(8.25 * ViewFontScale);
        view->SetForeColor(engine_.commands().EditToolsOpen ? ColourWhite : ColourBlack);
    }
    (void)printer.SetFontName("Arial");
    printer.SetFontSize(8.25);
    bool hanging = false;
    int lines = 1;
    double currentX = LeftX;
    on.SetCurrentX(LeftX);
    on.SetCurrentY(y + 30);
    // The empty print ends the line and moves down; the start position then has to be set again,
    // indented if a bullet has come before.
    auto lineBreak = [&] {
        ++lines;
        on.Print("", false);
        currentX = hanging ? IndentX : LeftX;
        on.SetCurrentX(currentX);
    };
    const std::vector<std::string> words = SplitAtBlanks(text);
    for (std::string word : words) {
        // Bold, italic, underline and strike-through last for one word, so each word must carry
        // its own codes.
        formatsOff(printer);
        if (view) formatsOff(*view);
        bool usedUp = false;
        // Codes may be stacked: "BLDITLTotal" loses one prefix per pass and prints "Total" in bold
        // italics. FS= takes up the whole word, and its size holds for the words after it.
        for (;;) {
            const std::string code = Left(word, 3);
            if (code == "FS=") {
                printer.SetFontSize(Val(Mid(word, 4)));
                usedUp = true;
                break;
            }
            void (Canvas::*format)(bool) = code == "BLD"      ? &Canvas::SetFontBold
                                           : code == "ITL"    ? &Canvas::SetFontItalic
                                           : code == "UDL"    ? &Canvas::SetFontUnderline
                                           : code == "\xA2ST" ? &Canvas::SetFontStrikethru
                                                              : nullptr;
            if (!format) break;
            (printer.*format)(true);
            if (view) (view->*format)(true);
            word = Mid(word, 4);
        }
        if (usedUp) continue;
        if (word == "&&") {
            lineBreak();
            continue;
        }
        // The bullet starts no new line itself; that takes an "&&" before it. The indent then
        // holds to the end of the note.
        if (word == "*") {
            const std::string name = on.FontName();
            (void)on.SetFontName("Wingdings");
            on.Print("n", true);
            (void)on.SetFontName(name);
            hanging = true;
            currentX = IndentX;
            on.SetCurrentX(IndentX);
            continue;
        }
        // Underscores become blanks only after the split, so "Mr_Smith" is kept together on one
        // line.
        const std::string drawn = " " + Replace(word, "_", " ");
        // A word of width 300 at 1900 would reach 2200, past the limit, and moves down. At LeftX
        // it is drawn however wide it is, since a break there would gain nothing.
        if (currentX > LeftX && currentX + printer.TextWidth(drawn) >= RightLimit) lineBreak();
        if (word.empty()) continue;
        on.Print(drawn, true);
        currentX += printer.TextWidth(drawn);
    }
    printer.SetFontSize(printerSize);
    formatsOff(printer);
    if (view) {
        view->SetFontSize(viewSize);
        formatsOff(*view);
    }
    return lines;
}

}  // namespace torvaline
