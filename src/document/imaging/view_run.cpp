// The view's run painter and the repaint of a clicked line: fonts at the view's size, the
// emphasis and change marking, the reserved words drawn as glyphs, boxes or pictures, and
// the words printed at the run's place with the picture's font put back after.
#include <cmath>
#include <filesystem>

#include "document/editing/edit_markers.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/imaging/view_pictures.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "document/layout/table_entries.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "printing/forms/form_calls.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Draws single runs of words on a page picture and repaints a line to show which of its runs was
// clicked. DrawViewRun sets font, size, colour and emphasis from the codes it is given, then picks
// one way of drawing by the words themselves, and afterwards clears the emphasis for the next run.
// FindParagraphAtLine decodes a buffer line again, compares each run's span with the click and
// sends the runs through DrawViewRun, the hit one in the clicked colour. It leaves the hit run's
// key in ClickedFieldKey.
constexpr double viewFontFactor = 0.6875;
constexpr Colour purple = Rgb(128, 0, 128);
constexpr Colour darkRed = Rgb(128, 0, 0);
// Editions whose default product shows no marker for the first paragraph.
constexpr CodeList unmarkedFirstEditions = "e2 d8 d1 d3 b7 c1 b9 c8 d4";
// Editions whose view shows no marker for the first paragraph in any product.
constexpr CodeList unmarkedFirstAnyProductEditions = "e7";
// Editions whose Georgia text shows smaller on screen.
constexpr CodeList smallGeorgiaViewEditions = "b3";
// The fonts of the will's title on screen: "Last Will" in Garamond or black letter,
// "WILL" in Gill Sans.
constexpr CodeList garamondWillTitleEditions = "a8 c4 b4";
constexpr CodeList blackLetterWillTitleEditions = "f3 d8 f6 f1";
constexpr CodeList gillSansWillTitleEditions = "c9";
// Editions whose view sets the text 400 twips further right.
constexpr CodeList indentedViewEditions = "a2";
// The size of the tick glyph on screen: 6 points, 8 points, else 9.
constexpr CodeList smallViewTickEditions = "a3 c4 b4";
constexpr CodeList mediumViewTickEditions = "d9";

bool startsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

// On failure Arial also replaces the document font in the shared options, so later runs compare
// against Arial and do not try the missing font again.
void setFontOrArial(Engine& engine, Canvas& picture, const std::string& name) {
    if (picture.SetFontName(name)) return;
    engine.systemOptions().DocumentFontName = "Arial";
    (void)picture.SetFontName("Arial");
}

// A glyph of the symbol font, or a filled mark of its size where the font is missing.
void printSymbol(Canvas& picture, char glyph, double size) {
    const std::string keptName = picture.FontName();
    const double keptSize = picture.FontSize();
    const double x = picture.CurrentX(), y = picture.CurrentY();
    if (picture.SetFontName("Wingdings")) {
        picture.SetFontSize(size);
        picture.Print(std::string(1, glyph), true);
    } else {
        // Points become twips at 20 each, and the mark takes 0.6 of that: size 9 gives a side of
        // 108, filled from 43.2 to 151.2 below y. The position then moves 129.6 to the right, so
        // following text clears the mark.
        const double side = size * 20 * 0.6;
        picture.Line(x, y + side * 0.4, x + side, y + side * 1.4, picture.ForeColor(), LineShape::FilledBox);
        picture.SetCurrentX(x + side * 1.2);
        picture.SetCurrentY(y);
    }
    (void)picture.SetFontName(keptName);
    picture.SetFontSize(keptSize);
}

}  // namespace

// Answers the path of an existing picture or an empty string, which callers take as no picture.
// "bmpTREE2" leads to the stem plus "_familyTree_2.bmp"; other words lead to the asset structure
// picture.
std::string StructurePictureFile(Engine& engine, const std::string& words) {
    const Session& session = engine.session();
    const std::string stem = Left(session.CurrentFileName, 15);
    // A file name that could leave the folder shows no picture.
    if (stem.find_first_of("/\\:") != std::string::npos || stem.find("..") != std::string::npos) return {};
    const std::string name =
        startsWith(words, "bmpTREE") ? stem + "_familyTree_" + Mid(words, 8, 1) + ".bmp" : stem + "_AssetStructure.bmp";
    // Checked a second time because the character taken from the words has joined the name since
    // the first check.
    if (name.find_first_of("/\\:") != std::string::npos) return {};
    const std::filesystem::path file = engine.paths().toHost(session.ExplorerPath) / "documentimages" / name;
    std::error_code error;
    // With the error code overload a missing or unreadable path answers false instead of throwing.
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string{};
}

// Both words and y are references and may come back changed: the words cleaned of marks, y moved
// for a structure picture. Callers that draw several runs at one height must pass a fresh copy of
// y each time.
void DocumentView::DrawViewRun(int /*runIndex*/, Colour colour, int boldCode, int enlarged, int lineCode, int x,
                               std::string& words, double titleFactor, int picture, int& y, int italic,
                               int /*bufferLine*/) {
    Canvas* target = engine_.surfaces().Part(picture);
    if (!target) return;
    Canvas& part = *target;
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    DocumentLayout& layout = engine_.layout();
    SystemOptions& options = engine_.systemOptions();
    words = Replace(words, "\xA7", "$");

    if (startsWith(words, "Pn0") || startsWith(words, "Pn1") || startsWith(words, "Pn2") || startsWith(words, "Pn3")) {
        // Paragraph markers show only while the edit tools are open. Either way they end here, so
        // their codes are not printed as text.
        if (!engine_.commands().EditToolsOpen) return;
        const bool defaultProduct = session.ProductCode == GetDefaultProductCode(session);
        const bool firstUnmarked =
            startsWith(words, "Pn001") &&
            (CodeIsOneOf(edition, unmarkedFirstAnyProductEditions) ||
             (defaultProduct && (IsSecondGroupEdition(session) || CodeIsOneOf(edition, unmarkedFirstEditions))));
        if (firstUnmarked) return;
        const int markerX = options.DocumentBorderStyle == 1 ? x + 760 : x;
        // Drops the "Pn", so "Pn012" is passed on as "012 ".
        std::string rowText = Mid(words, 3) + " ";
        DrawEditStatusMarker(engine_, colour == ClickedRunColour, 1, markerX, y, picture, rowText);
        return;
    }

    bool deleted = false;
    if (startsWith(words, DeletedMark)) {
        // The mark comes off before the words are compared with the reserved ones below, which
        // would otherwise not match.
        words = Mid(words, static_cast<int>(DeletedMark.size()) + 1);
        deleted = true;
    }

    FontHelpers& fonts = engine_.fontHelpers();
    // A pending font is used for one run and then cleared; the next run returns to the document
    // font if the two differ.
    if (!fonts.PendingFontName.empty()) {
        setFontOrArial(engine_, part, fonts.PendingFontName);
        fonts.PendingFontName.clear();
    } else if (part.FontName() != options.DocumentFontName) {
        setFontOrArial(engine_, part, options.DocumentFontName);
    }

    const double size = layout.ApplyBigPrintFontSize();
    if (titleFactor == 2 || enlarged == 1) {
        // Factor 2 enlarges by half on screen, not double: at 12 points this sets 0.6875 x 1.5 x
        // 12 = 12.375, against 8.25 for a plain run.
        part.SetFontSize(viewFontFactor * 1.5 * size);
    } else if (lastSizeSet_ != size * titleFactor) {
        const double factor = CodeIsOneOf(edition, smallGeorgiaViewEditions) && options.DocumentFontName == "Georgia"
                                  ? 0.61
                                  : viewFontFactor;
        part.SetFontSize(factor * titleFactor * size);
    }
    lastSizeSet_ = part.FontSize();

    if (startsWith(words, "Last Will") && CodeIsOneOf(edition, garamondWillTitleEditions))
        (void)part.SetFontName(ResolvePrinterFont(engine_, "Garamond"));
    else if (startsWith(words, "Last Will") && CodeIsOneOf(edition, blackLetterWillTitleEditions))
        (void)part.SetFontName(ResolvePrinterFont(engine_, "Cloister_Black-Light"));
    else if (startsWith(words, "WILL") && CodeIsOneOf(edition, gillSansWillTitleEditions))
        (void)part.SetFontName(ResolvePrinterFont(engine_, "Gill Sans MT"));

    part.SetForeColor(colour);
    // The tens digit of the line code strikes through and the units digit underlines: 10 strikes,
    // 1 underlines, 11 does both.
    part.SetFontStrikethru(lineCode / 10 > 0);
    part.SetFontItalic(italic != 0);
    part.SetFontBold(boldCode != 0);
    part.SetFontUnderline(lineCode % 10 > 0);
    // For these editions a run that is italic, not bold and has a line code is shown as struck
    // through text alone, so this must follow the general settings above.
    if (CodeIsOneOf(edition, ItalicDeletionAttorneyEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        boldCode == 0 && italic != 0 && lineCode != 0) {
        part.SetFontStrikethru(true);
        part.SetFontItalic(false);
        part.SetFontBold(false);
        part.SetFontUnderline(false);
    }
    if (engine_.sessions().CorporateMode && !QuestionnaireInView) {
        // Compares with the field colour exactly, so a clicked run keeps its own colour.
        if (colour == FieldRunColour) {
            part.SetFontUnderline(true);
            part.SetForeColor(purple);
        }
        // Comes after the field marking, so a deleted field is dark red but keeps its underline.
        if (deleted) {
            part.SetFontStrikethru(true);
            part.SetForeColor(darkRed);
        }
    }
    if (titleFactor == 3 && (IsFirstGroupEdition(session) || CodeIsOneOf(edition, ItalicTitleEditions)))
        part.SetFontItalic(true);

    part.SetCurrentX(x + (CodeIsOneOf(edition, indentedViewEditions) ? 400 : 0));
    part.SetCurrentY(y);
    lastY_ = y;

    words = Replace(Replace(Replace(words, "`", " "), "[", "("), "]", ")");
    if (!CodeIsOneOf(edition, AccentKeepingEditions))
        words = Replace(Replace(Replace(Replace(words, "\xD9", "["), "\xDA", "]"), "\xD2", "("), "\xD3", ")");
    // Kept because some cases below print at a size of their own; the size goes back once the
    // words are out.
    const double sizeInForce = part.FontSize();

    const std::string trimmed = Trim(words);
    if (startsWith(words, "\xAB")) {
        part.SetFontSize(5);
        part.Print(RTrim(Mid(words, 2)), true);
    } else if (startsWith(words, "bmpTREE") || startsWith(words, "bmpASST")) {
        // Moves y half a pitch down from the run's place, and the caller sees the change. The
        // picture is then placed from a point twenty rows above this y.
        y = CInt(part.CurrentY() + layout.LinePitch - layout.LinePitch / 2.0).value_or(y);
        const std::string file = StructurePictureFile(engine_, words);
        // Without a file, or when it fails to load, the reserved word itself is printed in the
        // picture's place.
        if (!file.empty() && engine_.surfaces().PrintBMP().LoadPicture(file)) {
            const double pitch = layout.LinePitch;
            engine_.viewPictures().PaintImageInRect(
                CInt(0.74 * x / 15).value_or(0), CInt(0.97 * 0.74 * (y - 20 * pitch) / 15).value_or(0),
                CInt(1.02 * 0.74 * 8350).value_or(0), CInt(0.93 * 20 * pitch).value_or(0), picture);
        } else {
            part.Print(RTrim(words), true);
        }
    } else if (trimmed == "(BOX)") {
        const double bx = part.CurrentX(), by = part.CurrentY();
        part.Line(bx, by, bx + 250, by + 390, ColourBlack, LineShape::Box);
        // The position goes back to the box's corner, so drawing the box does not shift what is
        // printed next.
        part.SetCurrentX(bx);
        part.SetCurrentY(by);
    } else if (trimmed == "\xBE") {
        printSymbol(part, static_cast<char>(110), 8);
    } else if (trimmed == "\xBA") {
        printSymbol(part, static_cast<char>(108),
                    CodeIsOneOf(edition, smallViewTickEditions)    ? 6
                    : CodeIsOneOf(edition, mediumViewTickEditions) ? 8
                                                                   : 9);
    } else if (startsWith(words, "FSI")) {
        part.Print(RTrim(Mid(words, 4)), true);
    } else {
        part.Print(RTrim(words), true);
    }

    part.SetFontSize(sizeInForce);
    // The emphasis stays with the canvas, so clearing it here keeps it from reaching text printed
    // without settings of its own.
    part.SetFontStrikethru(false);
    part.SetFontBold(false);
    part.SetFontUnderline(false);
    part.SetFontItalic(false);

    // The limit on y keeps the rules to a title near the top of the page, so the same word further
    // down draws none. Their height comes from the text height, measured after the size and
    // emphasis are put back.
    if (CodeIsOneOf(edition, RuledWillTitleEditions) && words == "WILL " && y < 700) {
        const double height = part.TextHeight(words);
        part.SetDrawWidth(1);
        part.Line(layout.LeftMargin + 1500, height - 300, layout.RightLimit - 1500, height - 300, ColourBlack);
        part.Line(layout.LeftMargin + 1500, height + 650, layout.RightLimit - 1500, height + 650, ColourBlack);
    } else if (CodeIsOneOf(edition, RuledFirstWillTitleEditions) && words == "Will " && y <= 499) {
        const double height = part.TextHeight(words);
        part.SetDrawWidth(2);
        part.Line(layout.LeftMargin + x, height + 150, layout.RightLimit + 150, height + 150, ColourBlack);
        part.SetDrawWidth(1);
    }
}

// Paints the whole line again and not just the hit run, so a run clicked earlier on this line
// loses its clicked colour. The key is cleared first and stays empty when no field is hit.
void DocumentView::FindParagraphAtLine(int bufferLine, int clickX) {
    ClickedFieldKey.clear();
    lastY_ = 0;
    DocumentLayout& layout = engine_.layout();
    const Session& session = engine_.session();
    // Falls back to 1 so that the divisions below cannot divide by zero.
    const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
    const int picture = ((bufferLine - 1) / lines) % 2;
    const int row = (bufferLine - 1) % lines;
    std::string text = layout.buffer().Line(bufferLine);

    PrintOutput output(engine_);
    PrintedPage printed(engine_, output);
    const bool tables = TableEntriesInUse(session);
    if (tables && text.find("TABLE<") != std::string::npos)
        text = printed.DrawTableCells(text, row, layout.LinePitch, picture);
    // The same rewriting as when the page was painted, so that the decoded runs carry the words
    // seen on screen.
    text = printed.ReplacePageCountWords(text, bufferLine);
    int y = 150 + row * layout.LinePitch;

    std::vector<PageRun> runs = DecodePageRuns(text);
    double titleFactor = 1;
    if (bufferLine == 2 && IsWillProduct(session))
        titleFactor = 3;
    else if (!runs.empty() && (runs.front().italic == 1 || runs.front().italic == 11))
        titleFactor = 2;
    if (text == "NULL") return;

    Canvas& measure = *engine_.surfaces().Part(0);
    int runIndex = 0;
    for (PageRun& run : runs) {
        const int x = run.viewX + 250;
        std::string words = run.deleted ? std::string(DeletedMark) + run.words : run.words;
        // Measured from the run's own words, so the deletion mark does not widen the clickable
        // span.
        const double width = measure.TextWidth(run.words);
        Colour colour = ColourBlack;
        const bool marker =
            startsWith(run.words, "Pn0") || startsWith(run.words, "Pn1") || startsWith(run.words, "Pn2");
        // Only fields and paragraph markers answer a click; other runs stay black. Both ends
        // count: a run at x 1250 and 900 wide is hit from 1250 to 2150. If two spans overlap, the
        // later run's key is the one kept.
        if (!run.format.empty() || marker) {
            if (x <= clickX && clickX <= x + width) {
                colour = ClickedRunColour;
                ClickedFieldKey = run.format;
            } else {
                colour = FieldRunColour;
            }
        }
        for (int open = InStr(words, "{"); open > 0; open = InStr(words, "{")) {
            const int close = InStr(words, "}", open);
            if (close == 0) break;
            words = Left(words, open - 1) + Mid(words, close + 1);
        }
        words = Replace(words, "_", " ");
        // Each run starts from the row's y, whatever DrawViewRun did to the copy before.
        int runY = y;
        DrawViewRun(runIndex++, colour, run.bold, 0, run.line, x, words, titleFactor, picture, runY,
                    run.italic > 9 ? 1 : 0, bufferLine);
    }
}

}  // namespace torvaline
