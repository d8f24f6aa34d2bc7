// A column question's heading read and its heading and row strips laid out, and a box
// diagram's rack drawn step by step (a failing step is skipped).
#include "questionnaire/presentation/grids/column_questions.h"

#include <algorithm>
#include <array>
#include <exception>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// A label line is printed from 360 and is meant to be at most LabelRoom wide, so it ends by 3360,
// before the first column at 3400. Five columns reach to 9400.
constexpr double LabelLeft = 300, ColumnsLeft = 3400, ColumnWidth = 1200, LabelRoom = 3000;
constexpr int OneLineRow = 630, TwoLineRow = 660;

// Each drawing step on its own: a failing one is skipped and the next is done.
template <typename Step>
void step(Step&& draw) {
    // Only exceptions derived from std::exception are swallowed; others still leave the function.
    // What a step drew before it failed stays on the canvas.
    try {
        draw();
    } catch (const std::exception&) {}
}

// The filled box comes first, because painted later it would cover the outlines. With two columns
// the outer box runs from 300 to 5800 and the column boxes from 3400 to 4600 and from 4600 to
// 5800.
void drawColumns(Canvas& canvas, double top, double bottom, int n, Colour fill) {
    canvas.Line(LabelLeft, top, ColumnsLeft + ColumnWidth * n, bottom, fill, LineShape::FilledBox);
    canvas.Line(LabelLeft, top, ColumnsLeft + ColumnWidth * n, bottom, ColourBlack, LineShape::Box);
    for (int k = 1; k <= n; ++k)
        canvas.Line(ColumnsLeft + ColumnWidth * (k - 1), top, ColumnsLeft + ColumnWidth * k, bottom, ColourBlack,
                    LineShape::Box);
}

void layoutHeading(Engine& engine, int strip, const std::string& text) {
    const auto heading = ReadColumnHeading(text);
    if (!heading) return;  // fewer than five commas: nothing is drawn
    const Colour colour = Rgb(heading->red, heading->green, heading->blue);
    const int n = heading->columns;
    Canvas& canvas = engine.page().Quest(strip).canvas();
    step([&] { drawColumns(canvas, 50, 400, n, colour); });
    // One step per caption, so a caption that fails does not keep the others from being printed.
    for (int k = 1; k <= n; ++k)
        step([&] {
            PrintColumnHeading(engine, strip, ColumnsLeft + ColumnWidth * (k - 1), ColumnWidth,
                               heading->captions[static_cast<std::size_t>(k)]);
        });
}

// Wraps the label onto two lines when it is too wide, draws the boxes and then the label over
// them, and leaves the height and the fixed positions in the options for the rest of the build.
std::string layoutRow(Engine& engine, int strip, const std::string& text) {
    QuestionPresentation& p = engine.presentation();
    const std::string label = Trim(Replace(text, "ColumnSelect", ""));
    // The label is measured on strip 0's canvas whichever strip is being drawn.
    Canvas& canvas = engine.page().Quest(0).canvas();
    std::string first = label, second;
    int height = OneLineRow;
    if (canvas.TextWidth(label) > LabelRoom) {
        height = TwoLineRow;
        int previous = 0;
        // Looks for the last blank up to which the text still fits. In "Left front tyre" the
        // blanks are at 5 and 11; if the first eleven characters are too wide, the lines are
        // "Left" and "front tyre". When no further blank is found the split is at the last one
        // seen, so the loop always ends.
        for (int blank = InStr(label, " ");; blank = InStr(label, " ", blank + 1)) {
            if (blank == 0 || canvas.TextWidth(Left(label, blank)) > LabelRoom) {
                // Without a fitting blank, as with one long word, the first line stays empty and
                // the whole label goes onto the second. The second line is not measured again.
                first = previous > 0 ? Left(label, previous - 1) : std::string();
                second = previous > 0 ? Mid(label, previous + 1) : label;
                break;
            }
            previous = blank;
        }
    }
    std::array<std::string, 6> items{};
    // Choices above ItemCount count as empty, whatever AnswerChoices holds there.
    for (std::size_t k = 1; k <= 5; ++k)
        items[k] = static_cast<int>(k) <= p.Definition.ItemCount ? p.Definition.AnswerChoices[k] : std::string();
    const int n = ColumnCount(items);
    step([&] { drawColumns(engine.page().Quest(strip).canvas(), -15, height, n, Rgb(235, 235, 235)); });
    step([&] {
        PrintColumnCaption(engine, strip, 360, first, 0);
        if (height == TwoLineRow) PrintColumnCaption(engine, strip, 360, second, 190);
    });
    // Set even when a drawing step above failed, so the layout does not depend on the drawing.
    p.Options.StripHeightOverride = height;
    p.Options.FixedPositions = 1;
    return engine.surfaces().ToPrinter() ? label : std::string();
}

}  // namespace

// Element 0 is unused and value 1 is not looked at, so the result is at least 1. Counting stops at
// the first gap: with values 1, 2 and 4 filled it gives 2. The limit of 5 keeps the index inside
// the array.
int ColumnCount(const std::array<std::string, 6>& values) {
    int n = 1;
    while (n < 5 && !values[static_cast<std::size_t>(n + 1)].empty()) ++n;
    return n;
}

// "ColumnHeading 101,Yes,No,,," has flags "101", which give red 128, green 0 and blue 128, and the
// captions "Yes" and "No" followed by three empty ones, so two columns.
std::optional<ColumnHeadingParts> ReadColumnHeading(const std::string& text) {
    std::array<int, 5> commas{};
    for (int found = 0, from = 1; found < 5; ++found) {
        const int comma = InStr(text, ",", from);
        if (comma == 0) return std::nullopt;
        commas[static_cast<std::size_t>(found)] = comma;
        from = comma + 1;
    }
    ColumnHeadingParts heading;
    // The limits keep the cut inside the text when fewer than three characters stand before the
    // first comma; flags missing at the end count as 0.
    const std::string flags = Mid(text, std::max(1, commas[0] - 3), std::min(3, commas[0] - 1));
    auto component = [&](std::size_t k) { return k < flags.size() && flags[k] == '1' ? 128 : 0; };
    heading.red = component(0);
    heading.green = component(1);
    heading.blue = component(2);
    for (std::size_t k = 1; k <= 5; ++k) {
        const int from = commas[k - 1] + 1;
        // The fifth caption takes the rest of the text, so commas after the fifth belong to it.
        heading.captions[k] = k < 5 ? Mid(text, from, commas[k] - from) : Mid(text, from);
    }
    heading.columns = ColumnCount(heading.captions);
    return heading;
}

// LoseLine is set before the strip number is tested, so it holds for a strip out of range too. A
// text without "ColumnHeading" is taken as a row.
std::string LayoutColumnQuestion(Engine& engine, int strip, const std::string& text) {
    QuestionPresentation& p = engine.presentation();
    p.Options.LoseLine = 1;
    if (strip < 0 || strip >= StripCount) return {};
    if (InStr(text, "ColumnHeading") > 0) {
        layoutHeading(engine, strip, text);
        return {};
    }
    return layoutRow(engine, strip, text);
}

int BuildBoxDiagram(Engine& engine, const std::string& definition, int strip) {
    if (strip < 0 || strip >= StripCount) return 0;
    QuestStrip& quest = engine.page().Quest(strip);
    Canvas& canvas = quest.canvas();
    const int comma = InStr(definition, ",");
    if (comma == 0) {
        quest.Height = 500;
        canvas.SetCurrentX(300);
        canvas.SetCurrentY(100);
        canvas.Print("BAD BOXDIAG DEFINITION");
        return 500;
    }
    // A rack past a strip's reach is drawn as far as a strip goes.
    const int columns = std::clamp(static_cast<int>(Val(Left(definition, comma - 1))), 0, 100);
    const int shelves = std::clamp(static_cast<int>(Val(Mid(definition, comma + 1))), 0, 100);
    // Reads a stored number, leaving out the two characters of prefix when the value starts with
    // ">": ">*4" gives 4. A result of 0 picks no box, since boxes and shelves count from 1.
    const auto number = [&](const char* name) {
        const std::string value = engine.store().Look(name, "ANY");
        return static_cast<int>(Val(value.starts_with('>') ? Mid(value, 3) : value));
    };
    const int pickedBox = number("DIAGBOX");
    const int pickedShelf = number("DIAGSHLF");
    // The rack starts at 200 and each shelf takes 210, which leaves 100 free below it. Three
    // shelves give 930.
    const int height = 300 + 210 * shelves;
    quest.Height = height;
    // Draws the depth in fifteen passes, `i` going from 1 to 99. Each pass moves the top and right
    // edges up by `i` and right by twice that, so the rack seems to recede to the upper right.
    for (int i = 1; i <= 99; i += 7) {
        const double right = 550 + 150.0 * columns + 2 * i;
        canvas.Line(550 + 2 * i, 200 - i, right, 200 - i, Rgb(224, 224, 224));
        canvas.Line(right, 200 - i, right, 200 + 210.0 * shelves - i, Rgb(128, 128, 128));
    }
    for (int j = 1; j <= columns; ++j) {
        for (int k = 1; k <= shelves; ++k) {
            const double left = 400 + 150.0 * j, top = 210.0 * k - 10;
            // Shelves count from the top. Box 2 on shelf 3 has its corner at 700, 620 and is red
            // when DIAGBOX is 2 and DIAGSHLF is 3. The fill, the small white plate and the outline
            // must be drawn in this order, as each lies over the one before.
            const Colour fill = j == pickedBox && k == pickedShelf ? Rgb(255, 0, 0) : Rgb(64, 64, 64);
            canvas.Line(left, top, left + 150, top + 210, fill, LineShape::FilledBox);
            canvas.Line(445 + 150.0 * j, 210.0 * k + 140, 505 + 150.0 * j, 210.0 * k + 155, ColourWhite,
                        LineShape::FilledBox);
            canvas.Line(left, top, left + 150, top + 210, Rgb(128, 128, 255), LineShape::Box);
        }
    }
    canvas.SetCurrentX(2400);
    canvas.SetCurrentY(100 + 105.0 * shelves);
    canvas.Print("Click to select box and view check quantity");
    return height;
}

}  // namespace torvaline
