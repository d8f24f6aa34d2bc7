// One page line on the document view: the line's special contents (rules, pictures, drawn
// forms, page numbers, tables, font directives, the fixed texts of some editions), then its
// runs, each handed to the run painter with its place, emphasis, colour and title factor.
#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/line_commands.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/imaging/stress_chart_drawing.h"
#include "document/imaging/view_pictures.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/table_entries.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/forms/form_calls.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Paints one line of the page buffer onto one of two page pictures, which the pages take in turn.
// paintPageLine draws what belongs to the page as a whole, passes the text through steps that draw
// parts of it and return the rest, then offers it to lineCommands. A true answer from there ends
// the line; otherwise the remaining text goes to paintRuns, which decodes it and hands its runs to
// DrawViewRun. A LineState goes through these calls and carries the left edge, run index, emphasis
// and last picture along, so a line's result can depend on lines painted before it.
constexpr Colour greyBand = Rgb(128, 128, 128);
constexpr std::string_view selectParaNote =
    "##### NOTE: Signing area will be automatically added when document is printed! #####";

bool holds(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// Mid counts from 1, so this drops the first two characters of the stored value: a cell holding
// "xxB" answers "B". Comparisons with the result must leave those two characters out.
std::string answerText(Engine& engine, const std::string& name) { return Mid(engine.store().Look(name), 3); }
// The title factors of the editions that enlarge a will's first three lines, largest first.
constexpr CodeList fourfoldTitleEditions = "d2 b1 a5";
constexpr CodeList blackLetterTitleEditions = "c9 f3 d8 f6 f1";
constexpr CodeList threefoldTitleEditions = "e5 e6 f2 g5";
constexpr CodeList garamondTitleEditions = "c4";
constexpr CodeList plainTitleEditions = "a2 a6 a3 a9 c2 b2 a7 e2 a1 b6 a4";
// Editions whose titles grow only in the commentary view.
constexpr CodeList commentaryTitleEditions = "b4 d1";
// Editions whose trust ("te") pages show their background pictures.
constexpr CodeList trustBackgroundEditions = "b3";
constexpr CodeList trustBackgroundProducts = "te";
// Editions whose view draws the will header over the page number (c1 centres its number
// without one).
constexpr CodeList viewWillHeaderEditions = "c7 b9";
// Editions whose view shows the page number centred.
constexpr CodeList centredViewPageNumberEditions = "d5 b2 a7 a2 a1 d3 d4 c8 b7";
// Products whose view pages print the client reference small at their foot.
constexpr CodeList referenceFootProducts = "ep";

// The title factor of runs that are not enlarged on the first three lines of a will.
double editionTitleFactor(Engine& engine) {
    // No code stands in two of these lists, so the order of the tests does not matter now; a code
    // added to a second list would take the factor of the list tested first.
    const std::string& edition = engine.session().CompanyCode;
    if (CodeIsOneOf(edition, fourfoldTitleEditions)) return 4;
    if (CodeIsOneOf(edition, blackLetterTitleEditions)) return 3.5;
    if (CodeIsOneOf(edition, threefoldTitleEditions)) return 3;
    if (CodeIsOneOf(edition, garamondTitleEditions)) return 2.4;
    if (CodeIsOneOf(edition, plainTitleEditions)) return 2.2;
    if (CodeIsOneOf(edition, commentaryTitleEditions)) return GetCommentaryMode(engine) == 2 ? 1.2 : 1;
    return 1;
}

// Text printed centred across a picture at y in the given size, the picture's size put back.
void printCentred(Canvas& picture, const std::string& text, double y, double size) {
    // Only the font size is put back; the colour and the print position stay as this leaves them.
    const double kept = picture.FontSize();
    picture.SetFontSize(size);
    picture.SetForeColor(ColourBlack);
    // The width has to be measured after the size is set. On a picture 8000 wide, a text 600 wide
    // starts at 4000 - 300 = 3700.
    picture.SetCurrentX(picture.ScaleWidth() / 2 - picture.TextWidth(text) / 2);
    picture.SetCurrentY(y);
    picture.Print(text);
    picture.SetFontSize(kept);
}

}  // namespace

double DocumentView::titleFactorOf(int bufferLine) const {
    return bufferLine >= 1 && bufferLine <= 3 && IsWillProduct(engine_.session()) ? editionTitleFactor(engine_) : 1;
}

// Works in a fixed order: page furniture, background, text rewriting, the band past the end, line
// commands, runs. The line is read from the buffer as a copy, so the rewriting below does not
// change the stored page.
void DocumentView::paintPageLine(int bufferLine, LineState& state) {
    DocumentLayout& layout = engine_.layout();
    DrawingSurfaces& surfaces = engine_.surfaces();
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const int lines = layout.LinesPerPage();
    const int row = (bufferLine - 1) % lines;
    const int pageIndex = (bufferLine - 1) / lines;
    const int picture = pageIndex % 2;
    const int pageNumber = pageIndex + 1;
    Canvas& part = *surfaces.Part(picture);

    if (CodeIsOneOf(edition, MarginNoteEditions)) {
        const std::string note = GetPageMarginNote(layout, 1 + bufferLine / lines, bufferLine % lines);
        if (!note.empty()) PrintMarginText(engine_, note, 150 + row * layout.LinePitch, picture);
    }
    const double width = surfaces.Part(0)->ScaleWidth();
    // Both pictures get their top edge again with every line painted, and the width of part 0
    // serves for both.
    for (int index = 0; index < 2; ++index) surfaces.Part(index)->Line(0, 0, width, 0, ColourBlack);

    // The note stands on the last row but one, at the left edge gathered from the runs painted so
    // far, which is why it cannot be placed earlier. A leftmostX of exactly 5000 holds it back.
    if (std::string note = EditedByNote(engine_); row == lines - 2 && !note.empty() && state.leftmostX != 5000) {
        // DrawViewRun takes y by reference and may move it, so it gets a variable of its own.
        int y = layout.LinePitch * (lines - 2) + 150;
        DrawViewRun(0, ColourBlack, 0, 0, 0, state.leftmostX, note, 0.7, picture, y, 0, bufferLine);
    }

    // Tying the page's head and foot texts to the second row paints them once for each page
    // instead of once for each line.
    if (row == 1) {
        const std::string dashed = "- " + std::to_string(pageNumber) + " -";
        // Rounds up to whole pages: 63 lines at 63 to the page give floor(1.9999) = 1, and 64
        // lines give floor(2.0158) = 2.
        const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
        if (CodeIsOneOf(edition, ClientReferenceFootEditions)) {
            const double kept = part.FontSize();
            part.SetForeColor(ColourBlack);
            // The client reference goes on the last page alone, 350 above the picture's lower
            // edge.
            if (pageIndex == pages - 1) {
                part.SetFontSize(6);
                part.SetFontBold(false);
                part.SetFontItalic(false);
                part.SetCurrentX(1450);
                part.SetCurrentY(part.ScaleHeight() - 350);
                part.Print(answerText(engine_, "-CLNTREF"));
            }
            if (CodeIsOneOf(session.ProductCode, referenceFootProducts)) {
                part.SetFontSize(6);
                part.SetCurrentX(1450);
                part.SetCurrentY(450);
                part.Print(EstatePlanningHeader(engine_));
                printCentred(part, dashed, part.ScaleHeight() - 450, 8);
            }
            part.SetFontSize(kept);
        }
        // This test stands outside the edition block above, so a page can carry this number at its
        // head as well as the one at its foot.
        if (HasRunningPageNumber(engine_, pageNumber)) printCentred(part, dashed, 450, 8);
    }

    // A change of picture since the previous line marks the start of a new page, so the background
    // is loaded once per page and not over lines already painted. While printing, nothing is
    // loaded here.
    if (!engine_.surfaces().ToPrinter() && picture != state.previousPicture &&
        CodeIsOneOf(edition, trustBackgroundEditions) && CodeIsOneOf(session.ProductCode, trustBackgroundProducts)) {
        // With answer "B" the one image is loaded at the first line and later pages get none; with
        // other answers the first page takes 990 and the following pages 991.
        if (answerText(engine_, "ATP1") == "B") {
            if (bufferLine == 1) {
                ColumnParity = 0;
                LoadPageImage(engine_, 995, 0);
            }
        } else {
            ColumnParity = bufferLine == 1 ? 0 : picture;
            LoadPageImage(engine_, bufferLine == 1 ? 990 : 991, 0);
        }
    }
    // Must follow the background test, which compares against the picture of the line before.
    state.previousPicture = picture;

    std::string text = layout.buffer().Line(bufferLine);
    PrintOutput output(engine_);
    PrintedPage printed(engine_, output);
    const bool tables = TableEntriesInUse(session);
    // Each step hands on what it has not drawn itself. A chart line comes back empty, so the page
    // count step is skipped for it and the line ends at the empty test below.
    if (tables && holds(text, "TABLE<")) text = printed.DrawTableCells(text, row, layout.LinePitch, picture);
    if (CodeIsOneOf(edition, StressChartEditions))
        text = DrawStressChartLine(engine_, text, row, layout.LinePitch, picture);
    if (!text.empty()) text = printed.ReplacePageCountWords(text, bufferLine);

    // Stands before the empty test so that blank rows after the document's end still get their
    // grey band, one pitch high.
    if (bufferLine > layout.LastPageLine()) {
        part.Line(0, row * layout.LinePitch, width, row * layout.LinePitch + layout.LinePitch, greyBand,
                  LineShape::FilledBox);
        return;
    }
    if (text.empty()) return;
    // The text goes by reference: when the answer is false, embedded commands may already have
    // been cut or blanked out, and paintRuns draws what is left.
    if (lineCommands(text, row, picture, bufferLine, state)) return;
    paintRuns(text, row, picture, bufferLine, state);
}

// Answers true when the line is finished and its runs must not be painted. Embedded forms, the
// signing note, the initials rule and the font directive do not end the line; they change the text
// or draw beside it, and the later tests still run. The order therefore matters where one line
// holds several commands.
bool DocumentView::lineCommands(std::string& text, int row, int picture, int bufferLine, LineState& state) {
    DocumentLayout& layout = engine_.layout();
    DrawingSurfaces& surfaces = engine_.surfaces();
    SystemOptions& options = engine_.systemOptions();
    const Session& session = engine_.session();
    Canvas& part = *surfaces.Part(picture);

    // Embedded drawn forms: "QEFORM" name "," height "," offset " ".
    for (int at = InStr(text, "QEFORM"); at > 0; at = InStr(text, "QEFORM")) {
        // Skips the six letters and the character after them. In "QEFORM ABC,120,433 " the name
        // starts at 8, the commas are at 11 and 15 and the blank is at 19, giving name "ABC",
        // height 120 and offset 433.
        const int nameStart = at + 7;
        const int c1 = InStr(text, ",", nameStart);
        const int c2 = c1 ? InStr(text, ",", c1 + 1) : 0;
        const int blank = c2 ? InStr(text, " ", c2 + 1) : 0;
        // Without a closing blank the command reaches to the end of the text. The blank is looked
        // for only after a second comma, so a command with fewer commas takes the rest of the line
        // with it.
        const int end = blank ? blank : static_cast<int>(text.size()) + 1;
        const std::string name = c1 ? Mid(text, nameStart, c1 - nameStart) : Mid(text, nameStart);
        const double height = c1 ? Val(Mid(text, c1 + 1, (c2 ? c2 : end) - c1 - 1)) : 0;
        const double offset = c2 ? Val(Mid(text, c2 + 1, end - c2 - 1)) : 0;
        // The height is used only for this test: a missing or zero height leaves the form undrawn,
        // though the command is still cut from the text.
        if (height > 0 && !name.empty()) {
            DrawFormFile(engine_, name, "");
            Canvas& area = surfaces.darea();
            // The drawing area is shared, so it is wiped white first; otherwise remains of an
            // earlier drawing would be copied to the page with this form.
            area.Line(0, 0, area.ScaleWidth(), area.ScaleHeight(), ColourWhite, LineShape::FilledBox);
            DrawForm(engine_, 0);
            DrawForm(engine_, 1);
            // The offset becomes pixels down the page, 433 / 4.33 = 100; where CInt gives no value
            // the form goes to the top.
            engine_.viewPictures().CopyDrawingAreaToPart(0, CInt(offset / 4.33).value_or(0), picture);
        }
        // Cutting the command out, drawn or not, is what lets the loop reach the next one and end.
        text = Left(text, at - 1) + Mid(text, end + 1);
    }

    if (holds(text, "SELECT_PARA")) text = Left(text, 31) + std::string(selectParaNote);

    if (IsWillProduct(session) && CodeIsOneOf(session.CompanyCode, InitialsLineEditions) &&
        GetCommentaryMode(engine_) != 2) {
        const Canvas& device = surfaces.OutputDevice();
        // The place depends on the output device and not on the row, so repeating this for further
        // lines draws over the same rule.
        part.Line(device.ScaleWidth() - 3400, device.ScaleHeight() - 200, device.Width() - 1000,
                  device.ScaleHeight() - 200, ColourBlack);
    }

    const bool slash = holds(text, "(Page/Pages)");
    if (slash || holds(text, "(Page of Pages)")) {
        paintPageNumber(text, row, picture, bufferLine, slash, state);
        return true;
    }

    if (const int at = InStr(text, "Spacer 0");
        at > 0 && options.DiagonalLineMode == 0 && !CodeIsOneOf(session.ProductCode, AttorneyProducts)) {
        // The diagonal rises from x1 on the row `count` rows down to x2 on this row. With pitch
        // 200, row 10 and count 5 it runs from y 3250 up to y 2250.
        const double x1 = NumberBefore(text, at, 6) + 250, x2 = NumberBefore(text, at, 3) + 250;
        // Skips the eight characters of the marker and one more: in "Spacer 0 12" with the marker
        // at 1, reading starts at 10 and gives 12.
        const int count = static_cast<int>(Val(Mid(text, at + 9, 5)));
        const std::string profile = Trim(layout.PrinterProfile);
        if (profile.empty() || profile == "WP1") {
            part.SetDrawWidth(1);
            part.Line(x1, 250 + layout.LinePitch * (count + row), x2, 250 + layout.LinePitch * row, ColourBlack);
        }
    }
    // Ends the line whether or not a diagonal was drawn, so the marker word is not printed as
    // text.
    if (holds(text, "Spacer")) return true;

    // An incomplete command falls through to the tests below instead of ending the line.
    if (const std::optional<PictureCommand> bitmap = FindBitmapCommand(text); bitmap && bitmap->complete) {
        paintPicture(bitmap->file, bitmap->x, bitmap->y, picture);
        return true;
    }
    if (const std::optional<PictureCommand> logoCommand = FindLogoCommand(text); logoCommand && logoCommand->complete) {
        // The literal is split because "A" is a hexadecimal digit and would otherwise be read as
        // part of the \xE5 escape. An empty answer still ends the line, without a picture.
        const std::string logo = answerText(engine_,
                                            "\xE5"
                                            "ANSYLOG");
        if (!logo.empty()) paintPicture(logo, logoCommand->x, logoCommand->y, picture);
        return true;
    }
    if (const std::optional<RuleOffCommand> rule = FindRuleOffCommand(text)) {
        part.SetDrawWidth(1);
        // Lies 150 below the y at which the runs of the same row are placed.
        part.Line(rule->x1 + 250, 300 + row * layout.LinePitch, rule->x2 + 250, 300 + row * layout.LinePitch,
                  ColourBlack);
        return true;
    }
    if (holds(text, "--RULE--")) {
        part.SetDrawWidth(2);
        part.Line(layout.LeftMargin + 200, 300 + row * layout.LinePitch, layout.RightLimit + 200,
                  300 + row * layout.LinePitch, ColourBlack);
        // The draw width stays with the canvas, so it goes back to 1 for the lines drawn after
        // this one.
        part.SetDrawWidth(1);
        return true;
    }
    if (const int m = InStr(text, "NEWFONTSIZE="); m > 0) {
        const int comma = InStr(text, ",", m);
        // For NEWFONTSIZE=12,"Times_New" starting at 1, the comma is at 15, so two characters from
        // 13 give size 12; the name starts at 17, past the opening quote, and becomes "Times New".
        // Both values go into the shared options and so stay in force for later lines.
        options.FontSize = Val(comma ? Mid(text, m + 12, comma - m - 12) : Mid(text, m + 12));
        if (comma) {
            if (const int quote = InStr(text, "\"", comma + 2); quote > 0)
                options.DocumentFontName = Replace(Mid(text, comma + 2, quote - comma - 2), "_", " ");
        }
        engine_.fontHelpers().SetPrinterFontSize(layout.ApplyBigPrintFontSize());
        FontSizeFromLine = true;
        const int end = InStr(text, ">>>", m);
        const int length = (end ? end : static_cast<int>(text.size()) + 1) - m;
        // Blanks of the same length replace the directive up to the ">>>", or to the end of the
        // text without one, so the characters after it keep their positions for the run decoding.
        SetMid(text, m, Space(length), length);
    }
    return holds(text, "---Page Break ---");
}

void DocumentView::paintPicture(const std::string& file, int x, int y, int picture) {
    // The file checks of the printed page: a plain name inside the new-data folder.
    PrintOutput output(engine_);
    const std::string path = PrintedPage(engine_, output).PictureFile(file);
    // A file that is refused or cannot be loaded draws nothing, and the callers still treat the
    // line as done.
    if (path.empty() || !engine_.surfaces().PrintBMP().LoadPicture(path)) return;
    // Three quarters of the value, then twips to pixels at 15 each: x 2000 gives 1500, then 100.
    // PaintImageOnScreenPage applies its own page factors after that, which brings this x to 74.
    engine_.viewPictures().PaintImageOnScreenPage(CInt(CInt(x * 0.75).value_or(0) / 15.0).value_or(0),
                                                  CInt(CInt(y * 0.75).value_or(0) / 15.0).value_or(0), picture);
}

// Takes each run's place and codes, records them in the state, cleans the words and passes them to
// DrawViewRun. Runs with nothing to show are skipped and do not advance the run index.
void DocumentView::paintRuns(std::string& text, int row, int picture, int bufferLine, LineState& state) {
    DocumentLayout& layout = engine_.layout();
    const Session& session = engine_.session();
    const bool titleLine = bufferLine >= 1 && bufferLine <= 3 && IsWillProduct(session);
    const bool italicTitles = IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, ItalicTitleEditions);
    const bool rules = CodeIsOneOf(session.CompanyCode, FirstGroupOwnEditions);
    const int y0 = 150 + row * layout.LinePitch;

    std::vector<PageRun> runs = DecodePageRuns(text);
    for (PageRun& run : runs) {
        const int x = run.viewX + 250;
        // A run at viewX 0 gives x = 250 and does not count as a left edge; the others can only
        // lower the value that the foot note uses.
        if (x > 250 && x < state.leftmostX) state.leftmostX = x;
        // The units digit 1 means enlarged and a code above 9 means italic: 1 is enlarged, 10
        // italic, 11 both. An enlarged run takes factor 2 even on a title line.
        const bool enlarged = run.italic % 10 == 1;
        int italicCode = run.italic;
        state.titleFactor = enlarged ? 2 : titleLine ? editionTitleFactor(engine_) : 1;
        if (titleLine && italicTitles && !enlarged) {
            italicCode = 10;
            if (run.start + 8 < text.size()) text[run.start + 8] = static_cast<char>(10);
        }
        state.bold = run.bold;
        state.italic = italicCode > 9 ? 1 : 0;
        state.lineCode = run.line;
        const Colour colour = run.format.empty() ? ColourBlack : FieldRunColour;

        std::string words = run.words;
        for (int open = InStr(words, "{"); open > 0; open = InStr(words, "{")) {
            const int close = InStr(words, "}", open);
            // An opening brace without its partner stays in the text; leaving the loop here keeps
            // it from finding the same brace forever.
            if (close == 0) break;
            words = Left(words, open - 1) + Mid(words, close + 1);
        }
        // Has to come before the "=" replacement below, which brings in underscores that are meant
        // to stay.
        words = Replace(words, "_", " ");
        if (rules) {
            words = Replace(words, "=", "_");
            // Only a blank followed by exactly 69 or 64 underscores becomes a drawn rule, the
            // shorter one starting 600 further right; other lengths are printed as text.
            const bool fullRule = words == " " + std::string(69, '_');
            const bool shortRule = words == " " + std::string(64, '_');
            if (fullRule || shortRule) {
                Canvas& part = *engine_.surfaces().Part(picture);
                part.SetDrawWidth(1);
                part.Line(layout.LeftMargin + (fullRule ? 200 : 800), 400 + row * layout.LinePitch,
                          layout.RightLimit + 200, 400 + row * layout.LinePitch, ColourBlack);
                continue;
            }
        }
        // Added after the cleaning and the rule comparison so that it disturbs neither;
        // DrawViewRun takes it off again.
        if (run.deleted) words = std::string(DeletedMark) + words;
        if (words.empty() || words == " ") continue;
        int y = y0;
        DrawViewRun(state.runIndex, colour, state.bold, 0, state.lineCode, x, words, state.titleFactor, picture, y,
                    state.italic, bufferLine);
        ++state.runIndex;
    }
}

// Settles the wording first, then the x, then draws the number as a single run in place of the
// whole line. In both chains the first matching case wins, so their order decides for editions
// that stand in several lists.
void DocumentView::paintPageNumber(std::string text, int row, int picture, int bufferLine, bool slash,
                                   LineState& state) {
    DocumentLayout& layout = engine_.layout();
    DrawingSurfaces& surfaces = engine_.surfaces();
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const std::string& product = session.ProductCode;
    const int lines = layout.LinesPerPage();
    const int page = 1 + (bufferLine - 1) / lines;
    const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
    const std::string separator = slash ? "/" : " " + TranslateDocumentPhrase(engine_, "of") + " ";
    const std::string word = TranslateDocumentPhrase(engine_, "Page ");
    const int at = InStr(text, slash ? "(Page/Pages)" : "(Page of Pages)");
    const auto written = [&](int shown, int of) {
        return word + std::to_string(shown) + separator + std::to_string(of);
    };

    std::string number;
    if (CodeIsOneOf(edition, BareNumberPageEditions)) {
        // Tested before the single page case, so these editions number even a document of one
        // page.
        number = std::to_string(page + engine_.printing().PageNumberOffset);
    } else if (pages == 1) {
        number = " ";
    } else if (at > 13) {
        // Keeps the words between character 13 and the marker: with the marker at 20, the seven
        // characters 13 to 19 go in front of the number.
        const std::string prefix = Mid(text, 13, at - 13);
        number = prefix + (CodeIsOneOf(edition, BracketedAttorneyPageEditions) && CodeIsOneOf(product, AttorneyProducts)
                               ? "(" + written(page, pages) + ")"
                               : written(page, pages));
    } else if (CodeIsOneOf(edition, TildePageNumberEditions)) {
        number = "~" + std::to_string(page) + "~";
    } else if (CodeIsOneOf(edition, OwnPageCountEditions) && CodeIsOneOf(product, AttorneyProducts)) {
        // Finds the part that holds this page from the listed first pages. With 12 pages, list
        // "4,9" and page 5, start becomes 4 and end 8, so the number reads 2 of 5. The list need
        // not be sorted, since start keeps the highest and end the lowest fitting value.
        int start = 1, end = pages;
        std::string list = layout.PageBreakList;
        while (!list.empty()) {
            const int comma = InStr(list, ",");
            const int listed = static_cast<int>(Val(comma ? Left(list, comma - 1) : list));
            list = comma ? Mid(list, comma + 1) : std::string{};
            if (listed <= 0) continue;
            if (listed <= page)
                start = std::max(start, listed);
            else if (listed - 1 < end)
                end = listed - 1;
        }
        number = written(page - start + 1, end - start + 1);
    } else if (CodeIsOneOf(edition, OwnPageCountEditions) && layout.LastPageNumber >= 1) {
        // Pages after the last numbered one get an empty number.
        number = page > layout.LastPageNumber ? std::string{} : written(page, layout.LastPageNumber);
    } else {
        number = written(page, pages);
    }

    Canvas& device = surfaces.OutputDevice();
    Canvas& part = *surfaces.Part(picture);
    // Size, italic and underline are set before TextWidth because the width decides where the
    // number starts.
    engine_.fontHelpers().SetPrinterFontSize(layout.ApplyBigPrintFontSize());
    device.SetFontItalic(false);
    device.SetFontUnderline(false);
    const double width = device.TextWidth(number);
    const int y0 = 150 + row * layout.LinePitch;
    const bool commentary = GetCommentaryMode(engine_) == 2;
    double x = layout.RightLimit - width + 300;
    const bool b8Centred = CodeIsOneOf(edition, AnsweredWillHeaderEditions) && answerText(engine_, "ANSY94N") == "A";
    if (!commentary && ((session.CompanyType == "council" && CodeIsOneOf(product, CouncilLetterProducts)) ||
                        CodeIsOneOf(edition, WillHeaderEditions) || b8Centred)) {
        const std::string profile = Trim(layout.PrinterProfile);
        if (CodeIsOneOf(product, WillQuestionnaireProducts) &&
            (b8Centred || CodeIsOneOf(edition, viewWillHeaderEditions)) && (profile.empty() || profile == "WP1")) {
            part.Line(1300, y0 - 50, device.ScaleWidth() - 300, y0 - 50, ColourBlack);
            const std::string owner = "Will of " + Trim(answerText(engine_, "ANSIN12"));
            part.SetFontUnderline(true);
            // Measured with the underline already on, this ends the name at the same x as the
            // rule's right end.
            part.SetCurrentX(device.ScaleWidth() - 300 - part.TextWidth(owner));
            part.SetCurrentY(320);
            part.Print(owner);
            part.SetFontUnderline(false);
            // Done before the centring below, so that the longer wording is the one measured.
            number = Replace(number, "/", " of ");
        }
        x = 200 + (device.ScaleWidth() - surfaces.Part(0)->TextWidth(number)) / 2;
    } else if (CodeIsOneOf(edition, centredViewPageNumberEditions)) {
        x = (device.ScaleWidth() - width) / 2;
        if (CodeIsOneOf(edition, FileNameFootEditions)) {
            const std::string& file = session.CurrentFileName;
            Canvas& target = *surfaces.Part((page - 1) % 2);
            target.SetCurrentX(1100);
            target.SetCurrentY(device.ScaleHeight() - 400);
            target.Print(Left(file, 7) == "Unnamed" ? std::string("Draft will") : file);
        }
    } else if (CodeIsOneOf(edition, BracketedAttorneyPageEditions) && CodeIsOneOf(product, AttorneyProducts)) {
        x = 1100;
    }
    number = Replace(number, "_", " ");
    // Follows the same digit rule as paintRuns, read from the line's first run.
    const bool enlarged = [&] {
        const std::vector<PageRun> runs = DecodePageRuns(text);
        return !runs.empty() && runs.front().italic % 10 == 1;
    }();
    int y = y0;
    // The line code and title factor are read from the state, where paintRuns stores them for each
    // run, and not from this line's own codes.
    DrawViewRun(state.runIndex, ColourBlack, CodeIsOneOf(edition, BoldPageNumberEditions) ? 1 : 0, enlarged ? 1 : 0,
                state.lineCode, static_cast<int>(x), number, state.titleFactor, picture, y, 0, bufferLine);
    ++state.runIndex;
}

}  // namespace torvaline
