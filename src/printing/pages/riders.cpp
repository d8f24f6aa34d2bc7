// The rider sheet: the texts moved off the drawn forms' fields, numbered, on pages of 2335
// by 3380 units with lines 52 apart and a three-line head on every page.
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/text/text.h"
#include "printing/forms/form_calls.h"
#include "printing/forms/form_pages.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "session/users/client_references.h"

namespace torvaline {

namespace {

constexpr double pageWidth = 2335, pageHeight = 3380, pitch = 52, wrapWidth = 1800;
constexpr int firstLine = 10, lastLine = 60, riderSlots = 100;

// The product's name from the catalogue: the entry's text from its 3rd character, cut
// before a "(" or "(From)" that stands after its first character.
std::string productName(Engine& engine) {
    const std::string& code = engine.session().ProductCode;
    for (const std::string& row : engine.catalogue().Rows()) {
        if (row.size() < 2 || Left(row, 2) != code) continue;
        std::string name = Mid(row, 3);
        if (const int at = InStr(name, "(From)"); at > 1) name = Left(name, at - 1);
        if (const int at = InStr(name, "("); at > 1) name = Left(name, at - 1);
        return Trim(name);
    }
    return {};
}

// Keeps the next free line in line_ across all riders, so they follow one another down the page
// and on to the next.
class RiderSheet {
public:
    explicit RiderSheet(Engine& engine) : engine_(engine) {}
    void run();

private:
    Canvas& device() { return PrintDevice(engine_); }
    void head();
    void centred(double y, double size, const std::string& text) {
        // The size must be set before the text is measured, or the centring would use the previous
        // size.
        device().SetFontSize(size);
        PrintAt(engine_, (pageWidth - device().TextWidth(text)) / 2, y, text);
    }
    void newPage();
    void needRoom() {
        if (line_ > lastLine) newPage();
    }
    void printLine(std::string text);
    void printRider(int slot, const std::string& rider);

    Engine& engine_;
    int line_ = firstLine;
};

// Runs for every page. It ends on size 10, which the rider texts print in and printRider measures
// with.
void RiderSheet::head() {
    Canvas& d = device();
    d.SetScaleWidth(pageWidth);
    d.SetScaleHeight(pageHeight);
    const std::string font = ResolvePrinterFont(engine_, "Arial");
    if (!d.SetFontName(font.empty() ? "Arial" : font)) (void)d.SetFontName("Arial");
    d.SetFontBold(false);
    centred(156, 22, "Rider Sheet");
    centred(312, 14, productName(engine_));
    centred(416, 9, ComposeFileIdText(engine_, 2));
    d.SetFontSize(10);
}

void RiderSheet::newPage() {
    // Still belongs to the old page, so it comes before the page change. With line_ at 61 it
    // stands at 62 * 52 = 3224.
    PrintAt(engine_, 0, pitch * (line_ + 1), "Continued/...");
    PrintOutput& output = engine_.printing().output();
    output.NewPrintPage(2);
    output.SetPrinterTransparent();
    head();
    line_ = firstLine;
}

void RiderSheet::printLine(std::string text) {
    needRoom();
    if (text.rfind("\r\n", 0) == 0) {
        ++line_;
        text = Mid(text, 3);
        needRoom();
    }
    if (Trim(text).empty()) return;
    PrintAt(engine_, 450, pitch * line_, text);
    ++line_;
}

// The number and the first line of text share a line, so line_ does not move after the label. `k`
// is the end of the longest piece known to fit in 1800 units; it advances from blank to blank
// until the next word is too wide, a line break comes first or the text ends.
void RiderSheet::printRider(int slot, const std::string& rider) {
    needRoom();
    PrintAt(engine_, 150, pitch * line_, "Rider # " + std::to_string(slot));
    std::string rest = rider;
    int k = 1;
    while (!rest.empty()) {
        const int length = static_cast<int>(rest.size());
        if (k >= length) {
            printLine(rest);
            return;
        }
        int b = InStr(rest, " ", k + 1);
        if (b == 0) b = length + 1;
        // Searching from k + 1 passes over the break that `rest` begins with after a cut, so the
        // same break is not found twice.
        const int c = InStr(rest, "\r", k + 1);
        int take = 0;
        if (c > 0 && c < b) {
            // The line runs to the line break when the text before it fits.
            take = device().TextWidth(Left(rest, c - 1)) <= wrapWidth ? c - 1 : k;
        } else if (device().TextWidth(Left(rest, b)) > wrapWidth) {
            take = k;
        } else {
            k = b;
            continue;
        }
        // At least one character must go each time, or the loop would not end.
        if (take < 1) take = 1;
        printLine(Left(rest, take));
        rest = RTrim(Mid(rest, take + 1));
        k = 1;
    }
}

void RiderSheet::run() {
    const auto& riders = engine_.printing().formPages().RiderTextTable;
    // The table is read from slot 1. With that slot empty not even the head is printed.
    if (riders[1].empty()) return;
    head();
    line_ = firstLine;
    // The first empty slot ends the riders, even if later ones hold text.
    for (int slot = 1; slot <= riderSlots && !riders[static_cast<std::size_t>(slot)].empty(); ++slot)
        printRider(slot, riders[static_cast<std::size_t>(slot)]);
}

}  // namespace

void print_riders(Engine& engine) {
    RetryPrintStep(engine, "print_riders", [&] { RiderSheet(engine).run(); });
}

}  // namespace torvaline
