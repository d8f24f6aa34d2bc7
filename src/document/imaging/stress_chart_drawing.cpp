// A chart line's words start at character 13: the code before the first colon is the scale
// chart's, the code after it the factor chart's, and each code's seventh character picks the
// slice. Heights are fractions of the line pitch from the line's top; x of a score v is the
// chart's origin plus v hundredths of its width.
#include "document/imaging/stress_chart_drawing.h"

#include <functional>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "printing/printing.h"

namespace torvaline {

namespace {

constexpr Colour BandColour = Rgb(255, 192, 64);
constexpr Colour HighBarColour = Rgb(255, 128, 0);
constexpr int WordsStart = 13;  // the run's words follow its 12-character header
// Right edge of the factor labels, 180 units short of the factor chart's origin at 6700, so a
// label of any width ends clear of the frame.
constexpr double FactorLabelEnd = 6520;

// Turns a score into a horizontal position: on the scale chart a score of 70 lands at 1700 + 70 *
// 2500 / 100 = 3450.
struct ChartGeometry {
    double origin, width;
    double x(double v) const { return origin + v * width / 100; }
};
// The two charts share a row: this one spans 1700 to 4200 and the factor chart 6700 to 11200, with
// the factor labels in the gap between.
constexpr ChartGeometry ScaleChart{1700, 2500};
constexpr ChartGeometry FactorChart{6700, 4500};

// The surface a slice is drawn on: the printer through the output layer, or a page picture.
class ChartSurface {
public:
    // The picture number matters only when not printing. The canvas can then be null, so usable()
    // has to be checked before any drawing or measuring call.
    ChartSurface(Engine& engine, int picture) : engine_(engine) {
        printing_ = engine.surfaces().ToPrinter();
        canvas_ = printing_ ? &engine.surfaces().OutputDevice() : engine.surfaces().Part(picture);
    }
    bool usable() const { return canvas_ != nullptr; }
    // Set the font before calling text(), centred() or width(): both measuring and printing go by
    // the canvas's current font.
    void font(double size, bool bold) {
        canvas_->SetFontSize(size);
        canvas_->SetFontBold(bold);
    }
    void line(double x1, double y1, double x2, double y2, Colour colour = ColourBlack) {
        shape(x1, y1, x2, y2, colour, "");
    }
    void box(double x1, double y1, double x2, double y2, Colour colour) { shape(x1, y1, x2, y2, colour, "b"); }
    void filledBox(double x1, double y1, double x2, double y2, Colour colour) { shape(x1, y1, x2, y2, colour, "BF"); }
    void text(double x, double y, const std::string& words) {
        canvas_->SetCurrentX(x);
        canvas_->SetCurrentY(y);
        if (printing_)
            engine_.printing().output().PrintTextOut(2, words, true);
        else
            canvas_->Print(words, true);
    }
    void centred(double x, double y, const std::string& words) { text(x - canvas_->TextWidth(words) / 2, y, words); }
    double width(const std::string& words) const { return canvas_->TextWidth(words); }

private:
    // On a page picture the style is matched exactly: empty gives a line, lower-case "b" an
    // outline, and any other value a filled box.
    void shape(double x1, double y1, double x2, double y2, Colour colour, std::string_view style) {
        if (printing_) {
            engine_.printing().output().PrintLineOut(2, x1, y1, x2, y2, colour, style);
            return;
        }
        canvas_->Line(x1, y1, x2, y2, colour,
                      style.empty()  ? LineShape::Line
                      : style == "b" ? LineShape::Box
                                     : LineShape::FilledBox);
    }
    Engine& engine_;
    Canvas* canvas_ = nullptr;
    bool printing_ = false;
};

// One row's strip of one chart. It holds references to the surface and geometry, so both must
// outlive it. Fraction 1 of a row is fraction 0 of the next, which is how strips drawn by separate
// calls join into one continuous chart.
struct Slice {
    ChartSurface& surface;
    const ChartGeometry& chart;
    double top, pitch;
    // Fractions may leave the row: with top 2400 and pitch 240, -0.3 gives 2328, slightly above
    // the line, and 1.2 reaches into the next row.
    double at(double fraction) const { return top + fraction * pitch; }
    double x(double v) const { return chart.x(v); }

    void frameLines(double from, double to) {
        for (const double v : {0.0, 100.0, 50.0}) surface.line(x(v), at(from), x(v), at(to));
    }
    // Shades scores 35 to 50. It is filled, so it goes down before the frame lines; drawn later it
    // would cover part of the line at 50.
    void band(double from, double to) { surface.filledBox(x(35), at(from), x(50), at(to), BandColour); }
    void heading(const std::string& words) {
        surface.font(9, true);
        surface.centred(x(50), at(-0.3), words);
    }
    void frameTop() {
        band(0.5, 1);
        surface.line(x(0), at(0.5), x(100), at(0.5));
        frameLines(0.5, 1);
    }
    // Bars grow from the middle line, not from zero: on the scale chart 70 fills 2950 to 3450 in
    // orange with a black outline, while 30 fills 2450 to 2950 in solid black. Exactly 50 has no
    // width. The bar stops at 0.8 of the row, leaving a gap before the next, while band and frame
    // run the full height.
    void bar(double v) {
        band(0, 1);
        frameLines(0, 1);
        if (v > 50) {
            surface.filledBox(x(50), at(0), x(v), at(0.8), HighBarColour);
            surface.box(x(50), at(0), x(v), at(0.8), ColourBlack);
        } else {
            surface.filledBox(x(50), at(0), x(v), at(0.8), ColourBlack);
        }
    }
    // Closes the frame 0.3 into the row. The factor chart passes false because it prints the tens
    // as numbers where the tick marks would go.
    void axis(bool ticks) {
        band(0, 0.3);
        for (const double v : {50.0, 0.0, 100.0}) surface.line(x(v), at(0), x(v), at(0.3));
        surface.line(x(0), at(0.3), x(100), at(0.3));
        if (ticks)
            for (const double v : {10.0, 20.0, 30.0, 40.0, 60.0, 70.0, 80.0, 90.0})
                surface.line(x(v), at(0.3), x(v), at(0.6));
    }
    void axisNumbers() {
        surface.font(7, false);
        for (const double v : {0.0, 50.0, 100.0}) surface.centred(x(v), at(0.3), CStr(v));
    }
};

// Takes the right-hand code too, because slice 0 prints a title held there, from its eighth
// character on, in capitals. A code shorter than seven characters counts as a blank slice and
// draws nothing.
void drawScaleSlice(Slice slice, const std::string& code, const std::string& rightCode) {
    ChartSurface& surface = slice.surface;
    switch (Mid(code, 7, 1).empty() ? ' ' : Mid(code, 7, 1)[0]) {
        case '0':
            surface.font(10, true);
            surface.text(slice.x(0), slice.at(0), UCase(Mid(rightCode, 8)));
            break;
        case '1': slice.heading("SCALE SCORE"); break;
        case '2':
            surface.font(7, false);
            surface.centred(slice.x(25), slice.at(-0.2), "Normally");
            surface.centred(slice.x(25), slice.at(0.5), "Stressed");
            surface.centred(slice.x(75), slice.at(-0.2), "Clinically");
            surface.centred(slice.x(75), slice.at(0.5), "Stressed");
            surface.line(slice.x(50), slice.at(0.2), slice.x(50), slice.at(1.2));
            break;
        case '3': slice.frameTop(); break;
        // The score starts at the ninth character, one past the slice digit and a separator:
        // "STRESS4 62" draws a bar to 62.
        case '4': slice.bar(Val(Mid(code, 9))); break;
        case '5':
            slice.axis(true);
            slice.axisNumbers();
            break;
        default: break;
    }
}

// There is no slice 0 here: the scale side prints that row's title from this same code.
void drawFactorSlice(Slice slice, const std::string& code) {
    ChartSurface& surface = slice.surface;
    switch (Mid(code, 7, 1).empty() ? ' ' : Mid(code, 7, 1)[0]) {
        case '1': slice.heading("FACTOR SCORE"); break;
        case '2':
            surface.font(7, false);
            surface.centred(slice.x(25), slice.at(0.3), "Normally Stressed");
            surface.centred(slice.x(75), slice.at(0.3), "Clinically Stressed");
            surface.line(slice.x(50), slice.at(0.2), slice.x(50), slice.at(1.2));
            break;
        case '3': slice.frameTop(); break;
        // The text from the ninth character is split at its first comma into label and score, and
        // quotes are dropped from the label: "Worry",62 gives Worry and 62. Without a comma it is
        // all label and the score is 0, which fills the left half.
        case '4': {
            const std::string pair = Mid(code, 9);
            const int comma = InStr(pair, ",");
            const std::string label = Replace(comma == 0 ? pair : Left(pair, comma - 1), "\"", "");
            slice.bar(comma == 0 ? 0 : Val(Mid(pair, comma + 1)));
            // The size is set before the label is measured, since its width decides where it must
            // start to end at FactorLabelEnd.
            surface.font(6, false);
            surface.text(FactorLabelEnd - surface.width(label), slice.at(0), label);
            break;
        }
        case '5':
            slice.axis(false);
            surface.font(6, false);
            for (const double v : {10.0, 20.0, 30.0, 40.0, 60.0, 70.0, 80.0, 90.0})
                surface.centred(slice.x(v), slice.at(0.3), CStr(v));
            slice.axisNumbers();
            break;
        default: break;
    }
}

}  // namespace

// Returns the text unchanged when it is not a chart line, and an empty string once it has been
// taken as one, even if there was no surface to draw on. The row is counted in pitches from the
// top of the surface.
std::string DrawStressChartLine(Engine& engine, const std::string& text, int row, int pitch, int picture) {
    if (InStr(text, ":STRESS") == 0) return text;
    // The header's position bytes may hold any byte: the codes are read from the words on.
    const int colon = InStr(text, ":", WordsStart);
    // With the colon at position 21 the left code is characters 13 to 20. With nothing before the
    // colon it stays empty, and the scale chart's strip is left undrawn.
    const std::string leftCode = colon > WordsStart ? Mid(text, WordsStart, colon - WordsStart) : std::string{};
    std::string rightCode = Mid(text, colon + 1);
    if (!rightCode.empty() && rightCode.back() == ' ') rightCode.pop_back();  // the run's closing blank
    ChartSurface surface(engine, picture);
    if (!surface.usable()) return {};
    const double top = static_cast<double>(row) * pitch;
    drawScaleSlice({surface, ScaleChart, top, static_cast<double>(pitch)}, leftCode, rightCode);
    drawFactorSlice({surface, FactorChart, top, static_cast<double>(pitch)}, rightCode);
    return {};
}

}  // namespace torvaline
