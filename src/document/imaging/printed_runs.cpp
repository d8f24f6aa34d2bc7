// The runs of a printed row: the line's title and enlarged sizes, each run's emphasis, its
// words cleaned of the layout's codes, and the special forms a run's words name.
#include "document/imaging/printed_page.h"

#include <algorithm>
#include <array>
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

using namespace printed_page_parts;

namespace {

// The size factor of a will's title lines, with the bold and font some editions give them.
struct TitleSize {
    double factor = 4;
    int bold = -1;  // -1 as the run says
    const char* font = nullptr;
};

// The title sizes of the editions that give their own; every other edition takes four times
// the base size.
struct TitleSizeRow {
    CodeList editions;
    TitleSize size;
};
constexpr std::array<TitleSizeRow, 7> titleSizes = {{
    {"e5 e6 a2 f2 g5 b6 a4", {3}},
    {"b4", {2.4, 1}},
    {"c9", {3.2, 0, "Gill Sans MT"}},
    {"c4", {2.4, 1, "Garamond"}},
    {"f3 d8 f6 f1", {3.5, -1, "Cloister_Black-Light"}},
    {"a6 a3 a9 c2 b2 a7 e2", {2}},
    {"a1", {2.5}},
}};

TitleSize titleSize(const std::string& code) {
    for (const TitleSizeRow& row : titleSizes)
        if (CodeIsOneOf(code, row.editions)) return row.size;
    return {};
}

// Editions whose will titles grow on the first lines, and the edition that prints
// "LAST WILL" in their place.
constexpr CodeList enlargedTitleEditions = "a6 a3 a2 a1 b6 a4";
constexpr CodeList lastWillHeadingEditions = "a1";
// Editions whose enlarged runs are not bold, and of those the ones that keep them upright.
constexpr CodeList plainEnlargedEditions = "a6 a3 a5";
constexpr CodeList uprightEnlargedEditions = "a9 c2 b2";
// Editions whose pound signs print as dollar signs.
constexpr CodeList dollarSignEditions = "a3";
// Editions whose tick glyph prints at 7 points, not 9.
constexpr CodeList smallTickEditions = "d9 a8 c4 b4 c5 b7";
// Editions whose "cm" first page sets its heading rows closer together.
constexpr CodeList closeHeadingRowEditions = "a3";
constexpr CodeList closeHeadingRowProducts = "cm";

}  // namespace

void PrintedPage::takeRunRules() {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    runRules_.italicDeletions =
        CodeIsOneOf(code, ItalicDeletionAttorneyEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts);
    runRules_.ruledSignatureLines = CodeIsOneOf(code, FirstGroupOwnEditions);
    runRules_.closeHeadingRows =
        CodeIsOneOf(code, closeHeadingRowEditions) && CodeIsOneOf(session.ProductCode, closeHeadingRowProducts);
    runRules_.ruledWillTitle = CodeIsOneOf(code, RuledWillTitleEditions);
    runRules_.ruledFirstWillTitle = CodeIsOneOf(code, RuledFirstWillTitleEditions);
    runRules_.keepsAccents = CodeIsOneOf(code, AccentKeepingEditions);
    runRules_.ownEqualsSign = CodeIsOneOf(code, FirstGroupOwnEditions);
    runRules_.dollarSigns = CodeIsOneOf(code, dollarSignEditions);
    runRules_.smallTicks = CodeIsOneOf(code, smallTickEditions);
    runRules_.willProduct = IsWillProduct(session);
    runRules_.initialsLine = runRules_.willProduct && CodeIsOneOf(code, InitialsLineEditions);
    runRules_.commentary = GetCommentaryMode(engine_);
}

bool PrintedPage::lineFontSize(Row& row, std::vector<PaintedRun>& runs) {
    Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    Canvas& device = engine_.surfaces().OutputDevice();
    const int commentary = runRules_.commentary;
    bool ownText = true;
    // A heading printed in place of a title line: centred, bold, at its own size.
    const auto heading = [&](const std::string& words, double size, double y) {
        engine_.fontHelpers().SetPrinterFontSize(size);
        device.SetFontBold(true);
        device.SetFontStrikethru(false);
        const std::string text = TranslateDocumentPhrase(engine_, words);
        device.SetCurrentX((device.ScaleWidth() - device.TextWidth(Replace(text, " ", "_"))) / 2);
        device.SetCurrentY(y);
        output_.PrintTextOut(0, text, true);
        ownText = false;
    };
    guarded([&] {
        if (runRules_.willProduct && row.bufferLine >= 1 && row.bufferLine <= 3) {
            const TitleSize title = titleSize(code);
            applyBaseSize(title.factor);
            if (title.bold >= 0) device.SetFontBold(title.bold == 1);
            if (title.font) TrySetFontName(device, ResolvePrinterFont(engine_, title.font));
            if (commentary == 2) {
                const SystemOptions& options = engine_.systemOptions();
                std::string words = "COMMENTARY";
                if (options.CommentaryIncludeHeading == "No")
                    words.clear();
                else if (options.CommentaryIncludeHeading == "Replace")
                    words = options.CommentaryReplaceHeading;
                else if (answerText(engine_, "ANSEC42") == "A")
                    words = "COMMENTARY AND DIRECTIONS FOR EXECUTING YOUR WILL";
                const bool shortHeading = words.size() < 20;
                heading(words, shortHeading ? 18 : 14, shortHeading ? 600 : 400);
            } else if (!runs.empty() && (CodeIsOneOf(code, enlargedTitleEditions) || IsFirstGroupEdition(session))) {
                if (CodeIsOneOf(code, lastWillHeadingEditions)) {
                    heading("LAST WILL", 18, 800);
                } else {
                    applyBaseSize(2);
                    if (CodeIsOneOf(code, ItalicTitleEditions)) {
                        device.SetFontItalic(true);
                        runs.front().italic = 10;
                    }
                }
            }
        } else if (row.enlarged) {
            applyBaseSize(1.5);
            if (IsFirstGroupEdition(session) || CodeIsOneOf(code, plainEnlargedEditions)) {
                runs.front().bold = 0;
                if (!CodeIsOneOf(code, uprightEnlargedEditions)) runs.front().italic = 10;
            }
        } else {
            applyBaseSize(commentary == 2 ? 0.96 : 1);
        }
    });
    return ownText;
}

namespace {

// The bytes that the clean-up of a run's words may change; most words hold none of them.
constexpr std::array<bool, 256> cleanedBytes = [] {
    std::array<bool, 256> bytes{};
    for (const char c : {'\xA7', '{', '`', '_', '[', ']', '\xD9', '\xDA', '\xD2', '\xD3', '=', '\xA3'})
        bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
}();

}  // namespace

std::string_view PrintedPage::cleanWords(std::string_view runWords, std::string& words) const {
    if (std::ranges::none_of(runWords, [](char c) { return cleanedBytes[static_cast<unsigned char>(c)]; }))
        return runWords;
    words.assign(runWords);
    std::ranges::replace(words, '\xA7', '$');
    // Every part from "{" to the next "}" is left out; a "{" before a typed answer's fill
    // byte opens no group.
    for (std::size_t from = 0;;) {
        std::size_t open = words.find('{', from);
        while (open != std::string::npos && open + 1 < words.size() && words[open + 1] == typedAnswerFill)
            open = words.find('{', open + 1);
        if (open == std::string::npos) break;
        const std::size_t close = words.find('}', open);
        if (close == std::string::npos) break;
        words.erase(open, close - open + 1);
        from = open;
    }
    for (char& c : words) {
        if (c == '`' || c == '_')
            c = ' ';
        else if (c == '[')
            c = '(';
        else if (c == ']')
            c = ')';
    }
    if (!runRules_.keepsAccents)
        for (char& c : words) {
            if (c == '\xD9')
                c = '[';
            else if (c == '\xDA')
                c = ']';
            else if (c == '\xD2')
                c = '(';
            else if (c == '\xD3')
                c = ')';
        }
    if (runRules_.ownEqualsSign) std::ranges::replace(words, '=', '_');
    if (runRules_.dollarSigns) std::ranges::replace(words, '\xA3', '$');
    return words;
}

void PrintedPage::paintRun(Row& row, const PaintedRun& run) {
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    // The run's words are copied only when their clean-up changes them.
    std::string cleaned;
    const std::string_view words = cleanWords(run.words, cleaned);
    if (IsParagraphMarker(words)) return;  // every paragraph marker, whatever its number
    guarded([&] {
        // The size before the run is put back after it, so an enlarged run enlarges itself only.
        const double keptSize = device.FontSize();
        device.SetFontBold(run.bold != 0);
        device.SetFontItalic(run.italic > 9);
        device.SetFontUnderline(false);
        device.SetFontUnderline(run.line % 10 > 0 || (CheckingCopy && run.format));
        device.SetFontStrikethru(run.line / 10 > 0 || row.deleted);
        if (run.italic % 10 == 1) applyBaseSize(1.5);
        device.SetCurrentX(std::floor(run.printerX * xScale_));
        device.SetCurrentY(row.y);
        device.SetForeColor(ColourBlack);
        if (runRules_.italicDeletions && device.FontItalic() && device.FontUnderline() && !device.FontBold()) {
            // This product's italic underlined words are deletions: struck through and plain.
            device.SetFontStrikethru(true);
            device.SetFontItalic(false);
            device.SetFontUnderline(false);
        }
        if (runRules_.ruledSignatureLines &&
            (words == " " + std::string(69, '_') || words == " " + std::string(64, '_'))) {
            // A signature line drawn as a rule, long or short.
            const bool pdf = holds(UCase(device.DeviceName()), "PDFW");
            device.SetDrawStyle(DrawStyleSolid);
            device.SetDrawWidth(pdf ? static_cast<int>(resolution_ * 10) : 5);
            output_.PrintLineOut(2, words.size() == 70 ? 1680 : 2380, row.y + 250, 10950, row.y + 250, ColourBlack,
                                 "B");
            device.SetDrawWidth(1);
        } else {
            paintWords(row, words);
        }
        if (!titleRuleDone_ && (runRules_.ruledWillTitle || runRules_.ruledFirstWillTitle)) titleRules(words);
        fonts.SetPrinterFontSize(keptSize);
        device.SetFontUnderline(false);
        device.SetFontItalic(false);
        device.SetFontBold(false);
    });
}

void PrintedPage::titleRules(std::string_view words) {
    const DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    if (layout.PrinterProfile != "WP1     ") return;
    const bool c9 = runRules_.ruledWillTitle && words.starts_with("WILL ");
    const bool a5 = runRules_.ruledFirstWillTitle && words.starts_with("Will ") && page_ == 1;
    if (!c9 && !a5) return;
    device.SetDrawMode(DrawModeCopyPen);
    device.SetFillStyle(FillStyleTransparent);
    device.SetDrawStyle(DrawStyleInsideSolid);
    const double width = device.TextWidth(words), height = device.TextHeight(words);
    if (c9) {
        // Two rules after the title word, above and below it.
        device.SetDrawWidth(static_cast<int>(resolution_ * 2));
        for (const double y : {height - 300, height + 500})
            output_.PrintLineOut(2, layout.LeftMargin + width + 100, y, layout.RightLimit - 2300, y, ColourBlack, "");
        device.SetDrawWidth(1);
    } else {
        device.SetDrawWidth(static_cast<int>(resolution_ * 10));
        output_.PrintLineOut(2, layout.LeftMargin + width, height, layout.RightLimit, height, ColourBlack, "");
    }
    titleRuleDone_ = true;
}

namespace {

// The bytes that open the words of a special run (a case or size code, a structure picture, a
// signature, a box or a glyph, small print, an FSI run) or the blanks in front of a box or
// glyph; words opening with any other byte are printed as they are unless they name a form.
constexpr std::array<bool, 256> specialRunOpenings = [] {
    std::array<bool, 256> bytes{};
    for (const char c : {'/', 'b', 'S', '(', ' ', '\xBE', '\xBA', '\xAB', 'F'})
        bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
}();

}  // namespace

void PrintedPage::paintWords(Row& row, std::string_view runWords) {
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    // The words as printed: without the typed answers' fill bytes and the trailing blanks.
    std::string without;
    const auto printed = [&without](std::string_view text) {
        text = text.substr(0, trimmedEnd(text));
        if (text.find(typedAnswerFill) == std::string_view::npos) return text;
        without.assign(text);
        std::erase(without, typedAnswerFill);
        return std::string_view(without);
    };
    if (!runWords.empty() && !specialRunOpenings[static_cast<unsigned char>(runWords.front())] &&
        !(runRules_.closeHeadingRows && page_ == 1) && findQef(runWords) == std::string::npos) {
        // The plain words of most runs.
        if (output_.PrintTrace) engine_.messages().ShowMessage("", "printing text:" + std::string(runWords), 0);
        output_.PrintTextOut(2, printed(runWords), true);
        return;
    }
    {
        // The words are copied only when a case or size code in front changes them.
        const auto recased = [](std::string_view text) {
            return text.starts_with("/DF") || text.starts_with("/UC") || text.starts_with("/LC");
        };
        std::string changed;
        if (recased(runWords)) changed.assign(runWords);
        while (recased(changed)) {
            if (Left(changed, 3) == "/DF") {
                fonts.SetPrinterFontSize(11);
                changed = RTrim(Mid(changed, 4));
            }
            if (const int at = InStr(changed, "/UC"); at > 0)
                changed = Left(changed, at - 1) + UCase(Mid(changed, at + 3));
            if (const int at = InStr(changed, "/LC"); at > 0)
                changed = Left(changed, at - 1) + LCase(Mid(changed, at + 3));
        }
        const std::string_view words = recased(runWords) ? std::string_view(changed) : runWords;
        const std::string_view trimmed = trimmedBlanks(words);
        const auto glyph = [&](char character, double size) {
            const std::string font = device.FontName();
            const double kept = device.FontSize();
            TrySetFontName(device, "wingdings");
            device.SetFontSize(size);
            output_.PrintTextOut(0, std::string(1, character), true);
            TrySetFontName(device, font);
            device.SetFontSize(kept);
        };
        const std::string treeFile =
            words.starts_with("bmpTREE1") || words.starts_with("bmpTREE2") || words.starts_with("bmpASST.")
                ? StructurePictureFile(engine_, std::string(words))
                : std::string{};
        const std::size_t form = findQef(words);
        if (words.starts_with("SIGNBMP")) {
            PrintSignatureImage(Trim(Mid(words, 8)));
        } else if (!treeFile.empty() && engine_.surfaces().PrintBMP().LoadPicture(treeFile)) {
            // The picture fills the 20 rows above its line.
            const Canvas& holder = engine_.surfaces().PrintBMP();
            const double pitch = engine_.layout().LinePitch;
            output_.PaintPrinterPicture(
                0, holder, 2000, device.CurrentY() - 20 * pitch, 7900,
                20 * pitch * (output_.PdfExportActive ? 1 : 1.282), 0, 0, holder.Width() / holder.TwipsPerPixelX(),
                holder.Height() / holder.TwipsPerPixelY(), RasterSourceCopy, treeFile, resolution_, 1);
        } else if (trimmed == "(BOX)") {
            const double x = device.CurrentX(), y = device.CurrentY();
            output_.PrintLineOut(2, x, y, x + 250, y + 390, ColourBlack, "B");
            device.SetCurrentX(x);
            device.SetCurrentY(y);
        } else if (trimmed == "\xBE") {
            glyph('\x6E', 6);
        } else if (trimmed == "\xBA") {
            glyph('\x6C', runRules_.smallTicks ? 7 : 9);
        } else if (words.starts_with('\xAB')) {
            fonts.SetPrinterFontSize(7);
            output_.PrintTextOut(0, printed(std::string_view(words).substr(1)), true);
        } else if (form != std::string::npos && form + 6 < words.size() && words[form + 6] == '.') {
            paintFormRun(std::string(words));
        } else if (words.starts_with("FSI")) {
            output_.PrintTextOut(2, printed(std::string_view(words).substr(3)), true);
        } else if (runRules_.closeHeadingRows && page_ == 1) {
            // The first page's heading rows of this product stand closer together.
            if (row.row <= 10) {
                device.SetCurrentY(7 * engine_.layout().LinePitch + 0.8 * engine_.layout().LinePitch * (row.row - 7));
                fonts.SetPrinterFontSize(8);
            }
            output_.PrintTextOut(2, printed(words), true);
        } else {
            if (output_.PrintTrace) engine_.messages().ShowMessage("", "printing text:" + std::string(words), 0);
            output_.PrintTextOut(2, printed(words), true);
        }
    }
}

void PrintedPage::paintFormRun(std::string words) {
    Canvas& device = engine_.surfaces().OutputDevice();
    words = Trim(Replace(Replace(words, "\r", ""), "\n", ""));
    if (words.size() > 1 && words.back() == '.') words.pop_back();
    // The drawn-form painter sets its own font and scale; this run's are put back after it.
    const std::string name = device.FontName();
    const double size = device.FontSize();
    const bool bold = device.FontBold(), italic = device.FontItalic(), strike = device.FontStrikethru(),
               underline = device.FontUnderline();
    const double width = device.ScaleWidth(), height = device.ScaleHeight();
    DrawFormFile(engine_, words, "");
    forgetBaseSize();
    TrySetFontName(device, name);
    device.SetFontSize(size);
    device.SetFontBold(bold);
    device.SetFontItalic(italic);
    device.SetFontStrikethru(strike);
    device.SetFontUnderline(underline);
    device.SetScaleWidth(width);
    device.SetScaleHeight(height);
}

}  // namespace torvaline
