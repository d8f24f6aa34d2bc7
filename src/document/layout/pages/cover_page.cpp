// The cover of a will: the centred title at the top of the first page, chosen by product
// title, edition, the will's own heading or the commentary mode, and the cover sheet of
// two editions with the testator's name, address and date.
#include <algorithm>
#include <array>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/commentary.h"
#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/printing/canvas.h"
#include "printing/forms/form_calls.h"

namespace torvaline {

namespace {

// Editions whose Word cover title is not bold.
constexpr CodeList plainWordTitleEditions = "c9";
// The cover title's place and size, by edition: three times bold, twice, twice a line
// lower, none (at the top), in Gill Sans, Garamond or black letter, and at the margin.
constexpr CodeList threefoldCoverEditions = "e5 e6 g5 f2";
constexpr CodeList twofoldCoverEditions = "a6 a3 a9 c2 b2 a7 e2";
constexpr CodeList loweredTwofoldCoverEditions = "a2 a1 b6 a4";
constexpr CodeList topCoverEditions = "b9 c8";
constexpr CodeList gillSansCoverEditions = "c9";
constexpr CodeList garamondCoverEditions = "c4";
constexpr CodeList blackLetterCoverEditions = "f3 d8 f1 f6";
constexpr CodeList marginCoverEditions = "a5";
// The cover title's words: the product's title always in the editions of
// `productTitleEditions`, else by edition (translated or as written, "" for none, with the
// line moved by `lineStep`), else "-WILL-".
constexpr CodeList productTitleEditions = "f4 d5";
struct CoverTitleRow {
    CodeList editions;
    std::string_view title;
    bool translated;
    int lineStep;
};
// The search takes the first row that names the edition, so the order matters if an edition is
// ever listed twice.
constexpr std::array<CoverTitleRow, 7> coverTitles = {{
    {"d2 b1", "Will", true, 0},
    {"e5 e6 c4 f2 f3 d8 f6 f1 g5", "Last Will and Testament  ", false, 0},
    {"c9", "WILL", false, 0},
    {"a5", "Will", false, 0},
    {"a6", "This is the Last Will of", false, 0},
    {"b5 d1 d3 d4 b7 d9 h7 c1 c7 b9 c8 a3 a9 c2 b2 a7 e2 c5", "", false, 1},
    {"b4", "", false, -2},
}};
constexpr std::string_view defaultCoverTitle = "-WILL-";
constexpr CodeList untitledEditions = "a8";
// Editions with a cover sheet, and the edition whose title is "LAST WILL".
constexpr CodeList coverSheetEditions = "a9 c2";
constexpr CodeList lastWillTitleEditions = "a1";
// Editions (with the second group) whose will has no cover title but in the commentary.
constexpr CodeList noCoverTitleEditions = "b5 c1 c7 b9 c8 d1 d3 b7 c3 b8 d4 c6 c5";

// The text cut after the last blank within its first `within` characters: the first
// part (empty without a blank there) and the rest.
std::pair<std::string, std::string> cutAtBlank(const std::string& text, int within) {
    // The blank itself is dropped: "JOHN SMITH" cut within 7 finds the blank at 5 and gives "JOHN"
    // and "SMITH". Without a blank in reach the first part is empty and the whole text is the
    // rest.
    const int blank = InStrRev(Left(text, within), " ");
    if (blank == 0) return {std::string{}, text};
    return {Left(text, blank - 1), Mid(text, blank + 1)};
}

std::string upperDate(const DateTime& date) {
    static const std::array<const char*, 12> months = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                       "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                       "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // Keeps the index into the month names valid even for a date whose month is 0 or above 12.
    const int month = std::clamp(date.month, 1, 12);
    std::string day = std::to_string(date.day);
    if (day.size() < 2) day = "0" + day;
    return day + " " + months[static_cast<std::size_t>(month) - 1] + " " + std::to_string(date.year);
}

// Decides the title in run(), where later steps override earlier ones, and then writes it with
// placeTitle(). The title and the layout's current page line are the state the steps share, so
// their order settles both the words and the place. The title starts empty, and some branches rely
// on that.
class CoverPage : public FurnitureWriter {
public:
    using FurnitureWriter::FurnitureWriter;
    void run();

private:
    void coverSheet();
    void placeTitle();
    void centred(double factor, int bold);
    int commentary() const { return l.extensions().GetCommentaryMode(l); }
    std::string title_;
};

void CoverPage::coverSheet() {
    if (commentary() == 2) {
        l.CurrentPageLine += 2;
        return;
    }
    l.CurrentPageLine = 4;
    put(l.CurrentPageLine, 1, 1680, "WILL", 1);
    // Mode 0 appends the rule to the line that already holds "WILL"; mode 1 would replace that
    // word. The printer and the view get different starting positions.
    put(l.CurrentPageLine, 0, 2100, 2680, std::string(64, '='), 0);
    ++l.CurrentPageLine;
    put(l.CurrentPageLine++, 1, 0, "", 1);
    put(l.CurrentPageLine, 1, 1680, "MADE BY:", 1);
    std::string name = UCase(text("ANSIN12"));
    if (look("ANSIN14A") == "A") name += " also known as " + UCase(text("ANSIN14"));
    if (name.size() <= 54) {
        put(l.CurrentPageLine++, 0, 3000, name, 1);
    } else {
        // Looking for the blank within 55 characters leaves at most 54 in the first part, the same
        // limit as a name on one line. This part joins the "MADE BY:" line, so it is put with mode
        // 0.
        auto [first, rest] = cutAtBlank(name, 55);
        put(l.CurrentPageLine++, 0, 3000, first, 1);
        // A long remainder is cut once more, so the name takes three lines at most and the last
        // one holds whatever is left.
        if (rest.size() > 55) {
            auto [second, last] = cutAtBlank(rest, 55);
            row(3000, second, 1);
            rest = last;
        }
        row(3000, rest, 1);
    }
    std::string address = Trim(UCase(text("ADDR")));
    // Two cuts at most give three address lines: the first two hold up to 69 characters each, the
    // third takes the remainder at any length.
    for (int cut = 0; cut < 2 && address.size() > 69; ++cut) {
        auto [first, rest] = cutAtBlank(address, 70);
        row(3000, first);
        address = rest;
    }
    row(3000, address);
    if (look("ANSYST") != "SA") put(l.CurrentPageLine, 1, 3000, Trim(UCase(text("ANSIN15A"))));
    // Advances whether or not ANSIN15A was written, so "DATED:" stands on the same line in both
    // cases.
    ++l.CurrentPageLine;
    row(3000, "");
    put(l.CurrentPageLine, 1, 1680, "DATED:", 1);
    std::string date;
    // An "A" in either signature answer gives today's date. Failing that, a status of "E" gives
    // the answer stored in the document, and otherwise the space beside "DATED:" stays blank.
    if (look("ANSSIG1") == "A" || look("ANSSIG1A") == "A")
        date = upperDate(engine.clock().now());
    else if (InStr(l.StatusString, "E") > 0 || l.ChosenStatus == "E")
        date = UCase(text("\xD0PR105"));
    if (!date.empty()) put(l.CurrentPageLine, 0, 3000, date, 1);
    ++l.CurrentPageLine;
    row(1680, std::string(69, '='));
    // The sheet already carries its own "WILL", so the title chosen before it is dropped. A
    // heading read later in run() can still set a new one.
    title_.clear();
}

// The title is measured at its normal size and the width multiplied by factor. On a page 11000
// wide, a title of 1000 at factor 3 starts at (11000 - 3000) / 2 = 4000. Bold is switched as the
// title will have it, since that changes the width, and put back before writing.
void CoverPage::centred(double factor, int bold) {
    Canvas& printer = engine.surfaces().OutputDevice();
    const bool saved = printer.FontBold();
    printer.SetFontBold(bold != 0);
    const double width = printer.TextWidth(title_);
    printer.SetFontBold(saved);
    const std::int32_t x = RoundTwips((printer.ScaleWidth() - factor * width) / 2);
    put(l.CurrentPageLine, 1, x, title_, bold);
}

void CoverPage::placeTitle() {
    Canvas& printer = engine.surfaces().OutputDevice();
    // The font must be set before centred() is called, because the width is measured in the
    // printer's current font. The old font name is restored afterwards, while bold is always left
    // off.
    const auto withFont = [&](const std::string& font, bool bold, double factor, int boldCode) {
        const std::string saved = printer.FontName();
        ++l.CurrentPageLine;
        (void)printer.SetFontName(ResolvePrinterFont(engine, font));
        printer.SetFontBold(bold);
        centred(factor, boldCode);
        (void)printer.SetFontName(saved);
        printer.SetFontBold(false);
    };
    // Word output gets the title through its own call, without using the page line. In commentary
    // mode 2 it goes on to the branch below instead.
    if (l.WordOutput && commentary() != 2) {
        SendWordCoverTitle(l, title_, !CodeIsOneOf(s.CompanyCode, plainWordTitleEditions));
        return;
    }
    if (commentary() == 2) {
        ++l.CurrentPageLine;
        centred(1, 1);
        l.CurrentPageLine += CodeIsOneOf(s.CompanyCode, FirstGroupOwnEditions) ? 2 : -2;
        return;
    }
    const std::string& edition = s.CompanyCode;
    // The first list that names the edition decides; an edition in none of them gets the title at
    // four times the size in bold. The top cover editions write no title and only send the page
    // line back to 0.
    if (CodeIsOneOf(edition, threefoldCoverEditions))
        centred(3, 1);
    else if (CodeIsOneOf(edition, twofoldCoverEditions))
        centred(2, 0);
    else if (CodeIsOneOf(edition, loweredTwofoldCoverEditions)) {
        ++l.CurrentPageLine;
        centred(2, 0);
    } else if (CodeIsOneOf(edition, topCoverEditions))
        l.CurrentPageLine = 0;
    else if (CodeIsOneOf(edition, gillSansCoverEditions))
        withFont("Gill Sans MT", false, 3.4, 0);
    else if (CodeIsOneOf(edition, garamondCoverEditions))
        withFont("Garamond", true, 2, 0);
    else if (CodeIsOneOf(edition, blackLetterCoverEditions))
        withFont("Cloister_Black-Light", false, 3.4, 1);
    else if (CodeIsOneOf(edition, marginCoverEditions))
        put(l.CurrentPageLine, 1, 1100, title_);
    else
        centred(4, 1);
}

void CoverPage::run() {
    const SystemOptions& options = engine.systemOptions();
    const bool only = commentary() == 2;
    const std::string& edition = s.CompanyCode;
    if (only) {
        title_ = "COMMENTARY";
        if (options.CommentaryIncludeHeading == "No")
            title_.clear();
        else if (options.CommentaryIncludeHeading == "Replace")
            title_ = options.CommentaryReplaceHeading;
        else if (look("ANSEC42") == "A")
            title_ = "COMMENTARY AND DIRECTIONS FOR EXECUTING YOUR WILL";
        title_ = Replace(title_, " ", "_");
    } else if (!l.ProductTitle.empty() || CodeIsOneOf(edition, productTitleEditions)) {
        title_ = T(l.ProductTitle);
    } else {
        const auto row = std::find_if(coverTitles.begin(), coverTitles.end(),
                                      [&](const CoverTitleRow& r) { return CodeIsOneOf(edition, r.editions); });
        if (row == coverTitles.end()) {
            title_ = defaultCoverTitle;
        } else {
            const std::string title(row->title);
            if (!title.empty()) title_ = row->translated ? T(title) : title;
            // The line moves even when the row has no title: "b4" goes up two lines without
            // writing anything.
            l.CurrentPageLine += row->lineStep;
        }
        if (options.DocumentBorderStyle == 1 || CodeIsOneOf(edition, untitledEditions)) title_.clear();
    }
    // Has to come before the two steps below, because the sheet clears the title they may set.
    if (CodeIsOneOf(edition, coverSheetEditions)) coverSheet();
    if (CodeIsOneOf(edition, lastWillTitleEditions)) title_ = T("LAST WILL");
    if (!only) {
        const std::string heading = text("ANSYWH", "ANY");
        // The status prefix is already gone, so a heading needs at least three characters of its
        // own to replace the title.
        if (heading.size() > 2) title_ = T(heading);
    }
    l.CurrentPageLine += 2;
    // Placed after the heading so that these editions lose even a title of the will's own.
    // placeTitle() still runs with the empty title, as it also moves the page line.
    if (!only && (CodeIsOneOf(edition, noCoverTitleEditions) || IsSecondGroupEdition(s))) title_.clear();
    if (options.DocumentBorderStyle == 1) --l.CurrentPageLine;
    placeTitle();
}

}  // namespace

// Compares the first two characters of each catalogue row with the product code. The search does
// not stop at a match, so the last one wins; without a match the layout keeps the title it had.
void LookupProductTitle(DocumentLayout& layout) {
    const ProductCatalogue& catalogue = layout.engine().catalogue();
    const std::string& code = layout.engine().session().ProductCode;
    for (int i = 1; i <= ProductCatalogue::RowCount; ++i)
        if (!code.empty() && Left(catalogue.ProductRows[static_cast<std::size_t>(i)], 2) == code)
            layout.ProductTitle = catalogue.ProductTitles[static_cast<std::size_t>(i)];
}

void RenderCoverPage(DocumentLayout& layout) {
    // Must come first, since run() reads the product title to choose between it and the edition
    // table.
    LookupProductTitle(layout);
    CoverPage cover(layout);
    cover.run();
}

}  // namespace torvaline
