// The band's shapes are fixed twips from the strip's left and right edges; the closing strip
// mirrors them from its bottom edge. The overview list's entries begin with the section's
// first question in five characters and its colour digits at 6 to 8.
#include "questionnaire/presentation/strips/section_strips.h"

#include <algorithm>
#include <cmath>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Equals the y at which drawBand ends the tab, the lowest shape of the band, so the two must
// change together.
constexpr int SectionHeaderGap = 615;
constexpr double EndStripGrowth = 600;
constexpr double TitleFontSize = 10;

// Either the company type or the edition code is enough. Both drawing routines use it to decide
// whether escaped symbols in the title are restored.
bool councilWording(Engine& engine) {
    return engine.session().CompanyType == "council" ||
           CodeIsOneOf(engine.session().CompanyCode, CouncilWordingEditions);
}

// A filled disc, as rows of one pixel (15 twips) each.
void drawDisc(Canvas& canvas, double cx, double cy, double radius, Colour colour) {
    // With radius 80 the rows start at -80, -65 and so on up to 70, eleven in all. Each row's
    // width is taken at its middle. A radius of 16 gives a last middle of 21.5, outside the disc,
    // and the max with 0 keeps the square root valid there.
    for (double dy = -radius; dy < radius; dy += 15) {
        const double middle = dy + 7.5;
        const double half = std::sqrt(std::max(0.0, radius * radius - middle * middle));
        canvas.Line(cx - half, cy + dy, cx + half, cy + dy + 15, colour, LineShape::FilledBox);
    }
}

// The band: bar, tab, disc and fillets, y measured down from `top` (or up from `bottom` for
// the closing strip, where `flip` is true).
void drawBand(Canvas& canvas, double width, double height, bool flip, Colour colour) {
    // When flipped in a height of 1000, the bar's 130 to 545 becomes 870 to 455, so boxes get
    // their lower corner first. Unflipped, the height is not read and callers may pass 0.
    const auto at = [&](double y) { return flip ? height - y : y; };
    canvas.SetForeColor(colour);
    canvas.SetFillColor(colour);
    canvas.SetFillStyle(FillStyleSolid);
    canvas.Line(195, at(130), width - 580, at(545), colour, LineShape::FilledBox);
    canvas.Line(75, at(230), 200, at(615), colour, LineShape::FilledBox);
    drawDisc(canvas, 170, at(225), 80, colour);
    // Two short lines, 45 and 15 twips long, step down under the bar beside the tab and round the
    // inner corner.
    canvas.Line(200, at(560), 245, at(560), colour);
    canvas.Line(200, at(575), 215, at(575), colour);
}

// Leaves the canvas in bold title type, so each caller runs restore afterwards.
void writeTitle(Canvas& canvas, double y, const std::string& title) {
    canvas.SetDrawWidth(1);
    canvas.SetForeColor(ColourWhite);
    canvas.SetFontSize(TitleFontSize);
    canvas.SetFontBold(true);
    canvas.SetCurrentX(360);
    canvas.SetCurrentY(y);
    canvas.Print(title, true);
}

// Sets fixed defaults instead of values saved before the band: the question font size, no bold, x
// at 0 and a transparent fill.
void restore(Engine& engine, Canvas& canvas) {
    canvas.SetFontSize(engine.systemOptions().QuestionFontSize);
    canvas.SetFontBold(false);
    canvas.SetCurrentX(0);
    canvas.SetFillStyle(FillStyleTransparent);
}

}  // namespace

void DrawSectionHeading(Engine& engine, int strip, int red, int green, int blue, const std::string& title, int level,
                        int fill) {
    if (strip < 0 || strip >= StripCount) return;
    (void)level;  // clamped by the caller; the band looks the same at every level
    QuestStrip& quest = engine.page().Quest(strip);
    Canvas& canvas = quest.canvas();
    const Colour colour = GetStripColour(engine, Rgb(red, green, blue), false);
    const double width = quest.Width;
    // The whole strip is wiped first, so the heading has to be drawn before the fields of the same
    // strip.
    canvas.Line(0, 0, width, quest.Height, canvas.BackColor(), LineShape::FilledBox);
    // Starts at 180, behind the bar that spans 130 to 545, so no gap shows between band and fill.
    if (fill != 0) canvas.Line(200, 180, width - 580, quest.Height, colour, LineShape::FilledBox);
    drawBand(canvas, width, 0, false, colour);
    std::string shown = title;
    if (councilWording(engine)) ListNames::RestoreEscapedSymbols(shown);
    writeTitle(canvas, 230, shown);
    restore(engine, canvas);
}

void DrawQuestionnaireEnd(Engine& engine, int strip, int red, int green, int blue) {
    if (strip < 0 || strip >= StripCount) return;
    QuestStrip& quest = engine.page().Quest(strip);
    Canvas& canvas = quest.canvas();
    // The strip grows before the band is placed, because the band is measured from the new bottom:
    // 1000 becomes 1600 and the bar lies between 1055 and 1470. Every call adds another 600.
    quest.Height += EndStripGrowth;
    const double height = quest.Height;
    canvas.Line(0, height - 300, quest.Width, height, engine.page().BackColour(), LineShape::FilledBox);
    drawBand(canvas, quest.Width, height, true, GetStripColour(engine, Rgb(red, green, blue), false));
    std::string text = TranslateQuestionPhrase(engine, "End of Questionnaire");
    if (councilWording(engine)) {
        // Terms are substituted while the symbols are still escaped; the symbols are restored
        // last.
        text = engine.listNames().SubstituteLanguageTerms(text);
        ListNames::RestoreEscapedSymbols(text);
    }
    writeTitle(canvas, height - 430, text);
    restore(engine, canvas);
}

int OverviewEntryQuestion(std::string_view entry) {
    const std::string_view position = entry.substr(0, std::min<std::size_t>(entry.size(), 5));
    int question = 0;
    // Blanks are skipped, so "   12" gives 12 and an empty entry gives 0. Any other character
    // drops the digits read so far and hands all five characters to Val.
    for (const char c : position) {
        if (c >= '0' && c <= '9')
            question = question * 10 + (c - '0');
        else if (c != ' ' && c != '\t' && c != '\n')
            return static_cast<int>(Val(position));
    }
    return question;
}

int GetSectionHeaderGap(Engine& engine, int question) {
    const QuestionFlow& flow = engine.flow();
    // Entries count from 1 and OverviewCount is one past the last one in use.
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& entry = flow.OverviewList[static_cast<std::size_t>(k)];
        // A blank entry would read as question 0, so it is ruled out before the numbers are
        // compared.
        if (!Trim(Left(entry, 5)).empty() && OverviewEntryQuestion(entry) == question) return SectionHeaderGap;
    }
    return 0;
}

std::string GetSectionColourCode(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    const int question = engine.session().CurrentQuestion;
    std::string code;
    // There is no early exit, so the last match in list order wins: with sections starting at 1, 5
    // and 9, question 6 gets the colour of the one at 5.
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& entry = flow.OverviewList[static_cast<std::size_t>(k)];
        if (Val(Left(entry, 5)) <= question) code = Mid(entry, 6, 3);
    }
    return code;
}

}  // namespace torvaline
