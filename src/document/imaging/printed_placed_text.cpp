// Text placed on the printed page by its cells and edges: the table cells of a line, text
// ending at the shared right edge and words centred across the page.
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
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page_parts.h"
#include "document/imaging/stress_chart_drawing.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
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

using namespace printed_page_parts;

// Cuts the cells off the text one by one, and for each paints a filled box and then its words.
// Words outside the cells are not painted here. A page picture that does not exist gives the text
// back untouched.
std::string PrintedPage::DrawTableCells(const std::string& text, double row, double pitch, int pagePicture) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas& printer = surfaces.OutputDevice();
    const bool printing = output_.PrintingActive == 1;
    Canvas* surface = printing ? &printer : surfaces.Part(pagePicture);
    if (!surface) return text;
    // The page picture stands in as the output device until the loop is done; a return added
    // inside the loop would skip putting the old device back.
    surfaces.SetOutputDevice(surface);
    std::string rest = text;
    bool painted = false;
    for (int at = InStr(rest, "TABLE<"); at > 0; at = InStr(rest, "TABLE<")) {
        surface->SetFontBold(false);
        const int next = InStr(rest, ">>>", at);
        // The cell stops one character short of ">>>": "TABLE<100,2050>Name >>>" gives
        // "TABLE<100,2050>Name", without the closing blank.
        std::string token = next ? Mid(rest, at, next - 1 - at) : Mid(rest, at);
        if (!next && !token.empty() && token.back() == ' ') token.pop_back();  // the run's closing blank
        // The text moves past this cell before the cell is checked, so the loop ends even when a
        // malformed cell is skipped below.
        rest = next ? Replace(Mid(rest, next + 3), "\xA3", "$") : std::string{};
        token = Replace(token, "\xA3", "$");
        const int comma = InStr(token, ","), close = comma ? InStr(token, ">", comma) : 0;
        if (!close) continue;
        // For "TABLE<100,2050>" the left edge is 2070 on a page picture and 1870 in print, and the
        // width is 2000.
        const double left = Val(Mid(token, 7, comma - 7)) + 1970 - (printing ? 200 : 0);
        const double width = Val(Mid(token, comma + 1, close - comma - 1)) - 50;
        std::string cell = Mid(token, close + 1);
        // Removes the first occurrence of a marker wherever it stands in the cell and says whether
        // there was one, so that markers are not printed as words.
        const auto take = [&cell](const std::string& marker) {
            const int found = InStr(cell, marker);
            if (found) cell = Left(cell, found - 1) + Mid(cell, found + static_cast<int>(marker.size()));
            return found > 0;
        };
        const bool fullHeight = take("<+>");
        // Stops at the first heading marker found; a second, different one would stay in the
        // printed words.
        const bool heading = take("<H>") || take("<H1>") || take("<H2>");
        const bool right = take("<R>");
        const bool centred = take("<C>");
        const bool bold = take("<B>");
        double top = row * pitch, height = pitch;
        if (!fullHeight) {
            // The gap is taken from the top only, so both kinds of box end on the same line: row 4
            // at pitch 300 runs from 1245 to 1500, or from 1200 with "<+>".
            top += 0.15 * pitch;
            height = 0.85 * pitch;
        }
        // The filled box has to come before the words, or it would cover them.
        output_.PrintLineOut(2, left, top, left + width, top + height,
                             heading ? Rgb(161, 213, 228) : Rgb(191, 243, 255), "BF");
        const double w = printer.TextWidth(Trim(cell));
        // Centring wins when a cell carries both markers. With left 1870, width 2000 and words 400
        // wide, x is 2656 centred, 3440 right and 1900 otherwise.
        const double x = centred ? left + width / 2 - 14 - w / 2 : right ? left + width - 30 - w : left + 30;
        surface->SetCurrentX(x);
        surface->SetCurrentY(top + 15);
        surface->SetForeColor(ColourBlack);
        surface->SetFontBold(bold);
        output_.PrintTextOut(2, cell, true);
        painted = true;
    }
    surfaces.SetOutputDevice(&printer);
    return painted ? std::string{} : text;
}

// Prints from the last character back to the first, each placed by its own width in the current
// font, so the caller sets the font beforehand. Empty text leaves RightEdge as it was, even when a
// fresh start was asked for.
void PrintedPage::PrintRightAligned(const std::string& text, int continueAt) {
    if (text.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    if (continueAt != -1) RightEdge = device.ScaleWidth() - 100;
    try {
        for (std::size_t k = text.size(); k-- > 0;) {
            const std::string character(1, text[k]);
            const double x = RightEdge - device.TextWidth(character);
            // On a scale 11400 wide the edge starts at 11300; "12" with digits 100 wide puts "2"
            // at 11200 and "1" at 11100, where a following call with -1 goes on.
            device.SetCurrentX(x);
            output_.PrintTextOut(2, character, true);
            RightEdge = x;
        }
    } catch (const std::exception&) {
        engine_.messages().ShowMessage("Center Text Error", "Error Centering Text", 0);
    }
}

// Measures all the words first, then prints them from one starting position on the current line.
// The font keeps the last word's bold setting afterwards.
void PrintedPage::PrintCentredWords(const std::string& text) {
    if (text.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    try {
        const std::vector<std::string> words = SplitAtBlanks(text);
        const auto bold = [](const std::string& word) { return Left(word, 3) == "BLD"; };
        double total = 0;
        for (const std::string& word : words) {
            // Bold changes the width, so each word is measured in the weight it will be printed
            // in, without its "BLD" code.
            device.SetFontBold(bold(word));
            total += device.TextWidth(bold(word) ? Mid(word, 4) : word);
        }
        device.SetCurrentX((device.ScaleWidth() - total) / 2);
        for (const std::string& word : words) {
            device.SetFontBold(bold(word));
            // An underscore holds a phrase together through the split at blanks: "BLDLast_Will" is
            // one bold word and prints as "Last Will".
            output_.PrintTextOut(2, " " + Replace(bold(word) ? Mid(word, 4) : word, "_", " "), true);
        }
    } catch (const std::exception&) {
        engine_.messages().ShowMessage("Center Text Error", "Error Centering Text", 0);
    }
}

}  // namespace torvaline
