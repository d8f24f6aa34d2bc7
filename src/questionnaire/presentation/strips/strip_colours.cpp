// A strip's colours by section and edition, the heading digits and column captions drawn,
// item tab stops measured, the blank column placed, and the per-build tables reset.
#include "questionnaire/presentation/strips/strip_colours.h"

#include <algorithm>
#include <array>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// The edition with strip colours of its own.
constexpr CodeList ownStripColourEditions = "d7";
// The edition that is asked for the council font (which only councils take).
constexpr CodeList councilFontEditions = "c1";

// Editions whose strips have a colour per product.
constexpr CodeList productColourEditions = "d1";

// The product code is compared exactly. A product that is not listed falls through to the
// unchanged colour.
struct ProductColour {
    const char* product;
    Colour colour;
};
constexpr std::array<ProductColour, 12> D1ProductColours{{
    {"wq", Rgb(70, 22, 107)},
    {"lw", Rgb(98, 52, 164)},
    {"lp", Rgb(120, 162, 47)},
    {"co", Rgb(255, 128, 0)},
    {"ew", Rgb(160, 0, 0)},
    {"bl", Rgb(220, 20, 20)},
    {"sj", Rgb(0, 131, 191)},
    {"cd", Rgb(255, 162, 0)},
    {"pa", Rgb(160, 0, 0)},
    {"rq", Rgb(0, 131, 191)},
    {"pw", Rgb(0, 90, 132)},
    {"sq", Rgb(160, 0, 0)},
}};

// Edition d7's strip colours: each heading colour and its strip colour at shade s, as
// offsets that the shade is taken from (a component marked keep is not shaded).
struct D7Colour {
    // Matched as a whole colour. The values are those SectionColour makes from digits 0 to 2, so
    // code "200" finds the first row.
    Colour given;
    std::array<int, 3> base;
    std::array<int, 3> shade;  // -1 subtract s, +1 add s, 0 keep
};
constexpr std::array<D7Colour, 10> D7Colours{{
    {Rgb(254, 0, 0), {255, 56, 49}, {-1, -1, -1}},
    {Rgb(0, 0, 254), {233, 122, 1}, {-1, -1, 0}},
    {Rgb(0, 127, 0), {234, 177, 0}, {-1, -1, 0}},
    {Rgb(127, 0, 0), {122, 200, 0}, {-1, -1, 0}},
    {Rgb(127, 0, 127), {1, 184, 156}, {0, 1, -1}},
    {Rgb(0, 127, 127), {0, 163, 232}, {0, -1, -1}},
    {Rgb(127, 127, 0), {103, 0, 179}, {-1, 0, -1}},
    {Rgb(0, 0, 127), {166, 0, 166}, {-1, 0, -1}},
    {Rgb(127, 127, 127), {240, 1, 167}, {-1, 0, -1}},
    {Rgb(254, 0, 254), {128, 128, 128}, {-1, -1, -1}},
}};

// Shift 0 is red, 8 green and 16 blue, the order in which the parts go back into Rgb.
int component(Colour colour, int shift) { return (colour >> shift) & 0xFF; }

Colour d7StripColour(Colour colour, bool alternate) {
    const int s = alternate ? 32 : 0;
    // White is let through before the table and the shading, so a white strip stays white on
    // alternate strips too.
    if (colour == Rgb(255, 255, 255)) return colour;
    for (const D7Colour& row : D7Colours) {
        if (row.given != colour) continue;
        std::array<int, 3> c{};
        // The main strip gets the base colour as it stands, the alternate one 32 steps away.
        // Heading (254, 0, 0) gives (255, 56, 49) and its alternate (223, 24, 17). The floor of 0
        // keeps a subtraction from going negative.
        for (std::size_t k = 0; k < 3; ++k) c[k] = std::max(0, row.base[k] + row.shade[k] * s);
        return Rgb(c[0], c[1], c[2]);
    }
    // A colour not in the table is shaded as one number. Red is its lowest byte, so with red at 32
    // or more only red changes.
    return std::max(0, colour - s);
}

}  // namespace

Colour GetStripColour(Engine& engine, Colour colour, bool alternate) {
    const Session& session = engine.session();
    // This test comes first, so it wins over the product and edition colours. The sums wrap round
    // at 256: 0 becomes 64 and 127 becomes 191, but 254 becomes 62.
    if (IsSecondGroupEdition(session))
        return Rgb((component(colour, 0) + 64) % 256, (component(colour, 8) + 64) % 256,
                   (component(colour, 16) + 64) % 256);
    if (CodeIsOneOf(session.CompanyCode, productColourEditions)) {
        for (const ProductColour& row : D1ProductColours)
            if (session.ProductCode == row.product) return row.colour;
    }
    // Other editions keep the section colour, and the alternate flag has no effect outside this
    // last branch.
    if (!CodeIsOneOf(session.CompanyCode, ownStripColourEditions)) return colour;
    return d7StripColour(colour, alternate);
}

Colour LightenStripColour(Engine& engine) {
    const PageModel& page = engine.page();
    // The cap also lowers parts that start above it: 200 and 255 both become 240, while 0 becomes
    // 64.
    auto lighten = [](int c) { return std::min(c + 64, 240); };
    return Rgb(lighten(page.BackRed), lighten(page.BackGreen), lighten(page.BackBlue));
}

int QuestionnaireTextLevel(Engine& engine) { return engine.scripts().Settings.QuestionnaireTextColour; }

void SetStripForeColour(Engine& engine, int redLevel, int strip) {
    const int level = QuestionnaireTextLevel(engine);
    // A red level of 0 stands for ordinary text, where all three parts are the text level. Level
    // 192 over black text gives (192, 0, 0).
    engine.page().Quest(strip).canvas().SetForeColor(Rgb(redLevel == 0 ? level : redLevel, level, level));
}

// A position past the end gives 0. Digits 0 to 2 give 0, 127 and 254, which stay inside a colour
// part.
int ColourDigit(const std::string& text, int position) { return static_cast<int>(Val(Mid(text, position, 1))) * 127; }

Colour SectionColour(const std::string& code) {
    return Rgb(ColourDigit(code, 1), ColourDigit(code, 2), ColourDigit(code, 3));
}

namespace {

// Draws at size 8 and puts the canvas's size and colour back, so the question text around it is
// not affected. The drawing position is left where the print ended.
void printAt(Engine& engine, int strip, double x, double y, const std::string& text, Colour colour) {
    Canvas& canvas = engine.page().Quest(strip).canvas();
    const double size = canvas.FontSize();
    const Colour fore = canvas.ForeColor();
    canvas.SetFontSize(8);
    canvas.SetForeColor(colour);
    canvas.SetCurrentX(x);
    canvas.SetCurrentY(y);
    canvas.Print(text);
    canvas.SetFontSize(size);
    canvas.SetForeColor(fore);
}

}  // namespace

void PrintColumnCaption(Engine& engine, int strip, double x, const std::string& text, double y) {
    printAt(engine, strip, x, y + 120, text, ColourBlack);
}

void PrintColumnHeading(Engine& engine, int strip, double x, double width, const std::string& text) {
    Canvas& canvas = engine.page().Quest(strip).canvas();
    const double size = canvas.FontSize();
    canvas.SetFontSize(8);
    // Measured at size 8 because printAt draws at that size; any other would put the heading off
    // centre. In a column at 3900 of width 1200, a text 400 wide starts at 4300.
    const double textWidth = canvas.TextWidth(text);
    canvas.SetFontSize(size);
    printAt(engine, strip, x + (width - textWidth) / 2, 130, text, ColourWhite);
}

TabbedWidth TabbedTextWidth(const Canvas& canvas, const std::string& input) {
    std::string text = input;
    double sum = 0;
    // Every pass removes one code, so the loop ends. A code without its closing bracket stops it
    // and is measured as ordinary text. "Name TAB(500) age" measures as "Name age" plus 500.
    for (int at = InStr(text, "TAB("); at > 0; at = InStr(text, "TAB(")) {
        const int close = InStr(text, ")", at);
        if (close == 0) break;
        sum += Val(Mid(text, at + 4, close - at - 4));
        text = Left(text, at - 1) + Trim(Mid(text, close + 1));
    }
    return {canvas.TextWidth(text) + sum, sum};
}

double MeasureTabbedText(Engine& engine, int strip, const std::string& text) {
    const TabbedWidth measured = TabbedTextWidth(engine.page().Quest(strip).canvas(), text);
    // A sum past 9000 is treated as no tab at all: the offset is 0 and the sum is also taken out
    // of the width returned. Exactly 9000 still counts.
    engine.presentation().TabOffset = measured.tabs > 9000 ? 0 : static_cast<int>(measured.tabs);
    return measured.tabs > 9000 ? measured.width - measured.tabs : measured.width;
}

std::string ParseItemTabStop(Engine& engine, std::string& text, bool* tabStopMark) {
    // Tab positions are written for a font size of 8.25; any other size spreads them by about a
    // fifth.
    const double factor = engine.systemOptions().QuestionFontSize != 8.25 ? 1.2121212 : 1;
    std::string position;
    if (const int at = InStr(text, "::"); at > 0) {
        int run = 0;
        while (at + run <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(at - 1 + run)] == ':') ++run;
        // Two colons give 1600, each further one adds 600, and the seventh is the last that
        // counts: three give 2200, seven or more 4600, before the font factor.
        const int steps = std::min(run, 7);
        position = Str(factor * (1600 + 600 * (steps - 2)));
        // The first colon stays as the label's own, so "Name::" becomes "Name:". At most six are
        // taken out, so a run longer than seven keeps more than one.
        const int removed = std::min(run - 1, 6);
        text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(removed));
        if (tabStopMark != nullptr) *tabStopMark = true;
    }
    // A label that begins with a colon loses all its colons, wherever they stand, with or without
    // a tab stop.
    if (text.starts_with(":")) text = Replace(text, ":", "");
    if (const int at = InStr(text, " TAB("); at > 0) {
        const int close = InStr(text, ")", at);
        if (close > 0) {
            // A " TAB(" code replaces a position found from colons. The code goes out together
            // with the blank before it and the blanks after it.
            position = Str(factor * Val(Mid(text, at + 5, close - at - 5)));
            text = Left(text, at - 1) + LTrim(Mid(text, close + 1));
            if (tabStopMark != nullptr) *tabStopMark = true;
        }
    }
    // Trimmed because Str puts a blank in front of a positive number.
    return Trim(position);
}

int PlaceBlankColumn(Engine& engine, int column) {
    if (column < 1 || column > 5) return 0;
    QuestionDefinition& d = engine.presentation().Definition;
    const bool printing = engine.surfaces().ToPrinter();
    // On paper the item text is left alone and the column lies 1000 twips further right: column 3
    // is at 6300 on the screen and 7300 in print. The top is set in both cases.
    if (!printing) d.AnswerChoices[static_cast<std::size_t>(column)] = "Blank";
    d.ItemTop[static_cast<std::size_t>(column)] = 90;
    return (printing ? 4900 : 3900) + 1200 * (column - 1);
}

namespace {

// These three spellings count; "n/A" does not.
bool holdsNa(const std::string& text) {
    return InStr(text, "N/A") > 0 || InStr(text, "N/a") > 0 || InStr(text, "n/a") > 0;
}

}  // namespace

int WidestEvenItem(Engine& engine, int width) {
    const QuestionDefinition& d = engine.presentation().Definition;
    // The measured width is used only when item 1 holds a field mark, exactly four items are
    // filled and none is an N/A item. In all other cases the caller's width comes back unchanged.
    if (InStr(d.AnswerChoices[1], "*") == 0) return width;
    int filled = 0;
    for (int k = 1; k <= MaxItems; ++k) {
        if (holdsNa(d.AnswerChoices[k])) return width;
        if (!d.AnswerChoices[k].empty()) ++filled;
    }
    if (filled != 4) return width;
    double widest = 0;
    // The even items are measured in the font of strip 1, whichever strip is being built. The 100
    // added is room beside the text.
    Canvas& canvas = engine.page().Quest(1).canvas();
    for (int k = 2; k <= MaxItems; k += 2) widest = std::max(widest, canvas.TextWidth(d.AnswerChoices[k]));
    return static_cast<int>(widest) + 100;
}

int ChooseAnswerRow(Engine& engine, int current, int alternative, int limit, int strip) {
    const QuestionDefinition& d = engine.presentation().Definition;
    if (InStr(d.AnswerChoices[1], "*") == 0) return current;
    int lists = 0;
    for (int k = 1; k <= MaxItems; ++k) {
        const std::string& text = d.AnswerChoices[k];
        if (text.empty()) continue;
        if (holdsNa(text)) return current;
        // An item counts once even if it holds both words, and "DLIST" counts through its "LIST".
        // Two such items keep the current row.
        if (InStr(text, "Defined") > 0 || InStr(text, "LIST") > 0) ++lists;
    }
    if (lists >= 2) return current;
    // The strip's first text box must already be in place when this is read. A box at 300 of width
    // 2000 ends at 2300, so a button at 5000 moves up to the alternative row.
    const AnswerBox& box = engine.page().Qtxt(strip * 10);
    return box.Left + box.Width < limit ? alternative : current;
}

void ApplyCouncilFont(Engine& engine, int strip) {
    const Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, councilFontEditions) && session.CompanyType != "council") return;
    // The company type decides: the edition alone does not get past this line.
    if (session.CompanyType != "council") return;
    QuestionPresentation& p = engine.presentation();
    Canvas& canvas = engine.page().Quest(strip).canvas();
    (void)canvas.SetFontName(p.LanguageFontName);
    canvas.SetFontSize(engine.systemOptions().QuestionFontSize);
}

void ResetBoxMarks(Engine& engine) { engine.presentation().BoxMarks.fill(-1); }

void ResetItemTables(Engine& engine) { engine.presentation().Definition.Reset(); }

}  // namespace torvaline
