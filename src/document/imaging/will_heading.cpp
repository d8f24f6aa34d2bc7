// The decorative heading of a will's first page: a picture chosen by the heading style, or
// the user's heading words fitted in the font and size the answers give.
#include <cmath>
#include <filesystem>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose will heading is drawn only on the plain profile.
constexpr CodeList plainProfileHeadingEditions = "c3 b8 c6 h7";
// Editions whose will heading takes the style "H" (a heading) or "C" (centred) whatever
// ANSYHS says.
constexpr CodeList headingStyleEditions = "b5 a8 c5 h7";
// All five are in noCentredHeadingEditions too, so they get a heading only when
// DocumentBorderStyle 1 has since turned the C into D.
constexpr CodeList centredStyleEditions = "d5 d3 d4 c8 b7";
// Editions that draw no will heading, and those that draw none in the centred style.
constexpr CodeList noWillHeadingEditions = "b9";
constexpr CodeList noCentredHeadingEditions = "d3 d4 c8 b7 f4 d5";
// The products whose first page carries the will heading.
constexpr CodeList willHeadingProducts = "wq wi";

long Whole(double value) { return static_cast<long>(std::nearbyint(value)); }

// The picture suffix of a style for one, two or three columns, and whether the heading is
// drawn 1000 twips higher; "" for a text heading.
std::string PictureSuffix(const std::string& style, int columns, bool& higher) {
    higher = false;
    const auto pick = [&](const char* one, const char* two, const char* three) {
        return std::string(columns == 2 ? two : columns == 3 ? three : one);
    };
    if (style == "A" || style.empty() || style == "C") return pick("01", "01a", "01");
    if (style == "D") return pick("04", "04a", "04");
    if (style == "E") return pick("02", "02a", "02c");
    if (style == "F") return pick("05", "05a", "05");
    if (style == "G" || style == "H") {
        higher = columns != 1;
        return style == "G" ? pick("03", "03a", "03c") : pick("06", "06a", "06c");
    }
    // Any other letter, J among them, ends here, and the empty suffix sends DrawWillHeading on to
    // the text heading.
    return {};
}

std::string AnswerText(Engine& engine, const char* name) {
    std::string value = engine.store().Look(name);
    // A leading ">" is dropped together with the character after it, so ">1Arial" gives "Arial".
    if (Left(value, 1) == ">") value = Mid(value, 3);
    return value;
}

}  // namespace

// The caller's y and columns are changed in place: y may drop by 1000 and columns may become 1.
// Columns must be at least 1, since the printed widths are divided by it.
void DrawWillHeading(Engine& engine, PrintOutput& output, double& y, int& columns) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const std::string profile = engine.layout().PrinterProfile;
    const bool printing = output.PrintingActive == 1;
    if (profile != "WP1     " && !Trim(profile).empty() &&
        (CodeIsOneOf(edition, plainProfileHeadingEditions) || IsSecondGroupEdition(session)))
        return;
    std::string style = engine.store().Look("ANSYHS");
    if (CodeIsOneOf(edition, headingStyleEditions)) style = "H";
    if (CodeIsOneOf(edition, centredStyleEditions)) style = "C";
    // Later assignments win, so border style 1 overrides both the answer and the edition's fixed
    // style. The centred-style check below must follow, as it judges the final style.
    if (engine.systemOptions().DocumentBorderStyle == 1) style = "D";
    if (CodeIsOneOf(edition, noWillHeadingEditions)) return;
    if (style == "C" && CodeIsOneOf(edition, noCentredHeadingEditions)) return;
    // This has to precede the choice of suffix: three printed columns become one, so the
    // three-column pictures are reached only in the view.
    if (printing && columns > 2) columns = 1;

    Canvas& printer = engine.surfaces().OutputDevice();
    Canvas* view = engine.surfaces().Part(0);
    bool higher = false;
    std::string suffix = PictureSuffix(style, columns, higher);
    if (!suffix.empty()) {
        // The 01m picture replaces whichever suffix was chosen, but the shift of y still follows
        // the style: G with two columns is raised all the same.
        if (engine.store().Look("ANSIN23M") == "A") suffix = "01m";
        if (higher) y -= 1000;
        // A fixed name in the program's data folder.
        const std::filesystem::path file = engine.paths().toHost(engine.commands().startup.StartDirectory + "\\data\\" +
                                                                 edition + "willheading" + suffix + ".bmp");
        Canvas& picture = engine.surfaces().darea();
        if (output.PrintTrace) engine.messages().ShowMessage("", "Loading Image: " + file.string(), 0);
        // A picture that is absent or fails to load leaves the page without a heading; the words
        // are not used instead, and a shift already made to y stays.
        if (!std::filesystem::exists(file) || !picture.LoadPicture(file)) return;
        const double tpx = picture.TwipsPerPixelX(), tpy = picture.TwipsPerPixelY();
        const double sourceWidth = picture.Width() / tpx, sourceHeight = picture.Height() / tpy;
        if (printing) {
            // The picture takes 70% of a column and keeps its proportions. With a printer width of
            // 12000 and two columns, w is 4200, and a 200 by 50 source gives h 1050. x is 3000 -
            // 2100 - 300 = 600, then 6600 once moved to the right half.
            const double w = Whole(printer.Width() * 0.7 / columns);
            const double h = Whole(w / sourceWidth * sourceHeight);
            double x = Whole(printer.Width() / columns / 2 - w / 2 - 300);
            if (columns == 2) x += printer.Width() / 2;
            output.PaintPrinterPicture(0, picture, x, y + 700, w, h, 0, 0, sourceWidth, sourceHeight, RasterSourceCopy,
                                       file.string());
            if (output.PrintTrace) engine.messages().ShowMessage("", "Printed Image", 0);
        } else if (view) {
            const double w = Whole(view->Width() * 0.7);
            const double h = Whole(w / (1.34 * sourceWidth) * 1.34 * sourceHeight);
            view->PaintPicture(picture, {static_cast<double>(Whole(view->ScaleWidth() / 2 - w / 2)), y + 800, w, h},
                               {0, 0, sourceWidth, sourceHeight});
        }
        return;
    }

    std::string words = style == "J" ? std::string() : AnswerText(engine, "ANSYWH");
    if (style != "J" && words.empty()) words = "- Will -";
    Canvas* surface = printing ? &printer : view;
    if (!surface) return;
    // The surface outlives this call, so its font name and size are kept here and put back at the
    // end.
    const std::string keptFont = surface->FontName();
    const double keptSize = surface->FontSize();
    const std::string font = AnswerText(engine, "ANSYHF");
    if (!font.empty()) TrySetFontName(*surface, font);
    const std::string sizeText = AnswerText(engine, "ANSYHZ");
    double size = sizeText.empty() ? 40 : Val(sizeText);
    if (size <= 0) size = 40;
    surface->SetFontSize(size);
    // Both loops shrink the font by one until the words fit 70% of the column and a height of
    // 1000; the second starts from the size the first reached. At 1 or below they stop, and words
    // still too large are drawn as they are.
    const double limit = surface->ScaleWidth() * 0.7 / (printing ? columns : 1);
    while (surface->TextWidth(words) > limit && size > 1) surface->SetFontSize(--size);
    while (surface->TextHeight(words) > 1000 && size > 1) surface->SetFontSize(--size);
    double x = surface->ScaleWidth() / 2 - surface->TextWidth(words) / 2;
    // The centre moves to three quarters of the width, the middle of the right column: 9000 of
    // 12000.
    if (printing && columns == 2)
        x = surface->ScaleWidth() / 2 + surface->ScaleWidth() / 4 - surface->TextWidth(words) / 2;
    surface->SetCurrentX(x);
    surface->SetCurrentY(printing ? y + 600 : 700);
    if (printing)
        output.PrintTextOut(2, words, true);
    else
        surface->Print(words, true);
    TrySetFontName(*surface, keptFont);
    surface->SetFontSize(keptSize);
}

// Border style must be 0 and the profile plain to get through, so on this path DrawWillHeading's
// own profile test and its switch to D have no effect.
void PrintedPage::paintWillHeading() {
    const Session& session = engine_.session();
    const std::string profile = engine_.layout().PrinterProfile;
    if (page_ >= 2 || engine_.systemOptions().DocumentBorderStyle != 0) return;
    if (profile != "WP1     " && !Trim(profile).empty()) return;
    if (GetCommentaryMode(engine_) != 0 || !CodeIsOneOf(session.ProductCode, willHeadingProducts)) return;
    if (!CodeIsOneOf(session.CompanyCode, WillHeadingEditions) && !IsSecondGroupEdition(session)) return;
    if (output_.PrintTrace) engine_.messages().ShowMessage("", "printing heading", 0);
    // With one column no style raises the picture, so y stays 0, and both variables are dropped
    // after the call.
    double y = 0;
    int columns = 1;
    DrawWillHeading(engine_, output_, y, columns);
    if (output_.PrintTrace) engine_.messages().ShowMessage("", "printing heading...done", 0);
}

}  // namespace torvaline
