// FormItemPainter: each drawn-form item stroked on the printer or a screen picture (shapes,
// lines, arrows, ticks, pictures, bar codes) or measured.
#include "printing/forms/form_items.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "document/imaging/view_pictures.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/forms/drawn_forms.h"
#include "printing/output/barcodes.h"
#include "printing/output/pictures.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose pictures are chosen by the product's picture list and ANSE500.
constexpr CodeList institutionPictureEditions = "a1";
// The edition whose D7BITMAP picture prints at its own place.
constexpr CodeList bitmapFormEditions = "d7";

// Editions whose ticks show the first letter of the item's text.
constexpr CodeList ownLetterTickEditions = "j8 e4";
// Editions that print form pictures at a quarter of their size.
constexpr CodeList quarterPictureEditions = "d7 b5 a8 c4 b4 c5 b7";

// Editions whose small boxes are drawn their own way.
constexpr CodeList ownFormBoxEditions = "d6";

constexpr double Pi = 3.14159265358979323846;

double X(double centimetres) { return std::floor(570 * centimetres); }
// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4,
// where std::round would give 3 and 4.
double RoundEven(double value) { return std::nearbyint(value); }

}  // namespace

// Turns a box in centimetres into a centre-to-edge size in twips; 285 is half of 570. A 2 x 1 cm
// box gives rx 570, ry 285, aspect 0.5 and radius 570; a 1 x 2 cm box gives aspect 2 and again
// radius 570.
EllipseGeometry EllipseOf(float width, float height) {
    EllipseGeometry g;
    g.rx = static_cast<int>(std::floor(285 * static_cast<double>(width)));
    g.ry = static_cast<int>(std::floor(285 * static_cast<double>(height)));
    // A radius of 0 is raised to 1, because rx divides here and DrawEllipse later divides by ry
    // squared.
    if (g.rx == 0) g.rx = 1;
    if (g.ry == 0) g.ry = 1;
    g.aspect = static_cast<double>(g.ry) / g.rx;
    g.radius = g.rx >= g.ry ? g.rx : g.ry;
    return g;
}

// An empty path means there is no file to draw; the callers test for it before loading.
std::filesystem::path SafeDataFile(Engine& engine, const std::string& picture) {
    return engine.printing().painter().PictureFile(picture, false);
}

// Shrinks a size to fit and keeps its proportions; it never enlarges. The height test works on the
// result of the width test: 7000 x 8700 into 3500 x 2900 first becomes 3500 x 4350, then 2333.3 x
// 2900. Each ratio is used before its own side is overwritten.
void FitInto(double& w, double& h, double maxW, double maxH) {
    if (w > maxW && w > 0) {
        h = h * maxW / w;
        w = maxW;
    }
    if (h > maxH && h > 0) {
        w = w * maxH / h;
        h = maxH;
    }
}

// Undoes EllipseOf's radius and aspect pair and draws the ellipse from straight lines, straight on
// the target even while printing. A null fill leaves the inside untouched. The fill is drawn
// before the outline so that the outline stays on top. The radius must not be 0.
void DrawEllipse(Canvas& target, double cx, double cy, double radius, double aspect, Colour colour,
                 const Colour* fill) {
    // The radius belongs to the longer axis.
    const double rx = aspect <= 1 ? radius : radius / aspect;
    const double ry = aspect <= 1 ? radius * aspect : radius;
    if (fill) {
        for (double dy = -ry; dy <= ry; dy += 15) {
            const double half = rx * std::sqrt(std::max(0.0, 1 - (dy * dy) / (ry * ry)));
            target.Line(cx - half, cy + dy, cx + half, cy + dy, *fill);
        }
    }
    // The outline is 72 chords of 5 degrees each, every one starting where the one before it
    // ended, so the ring closes.
    constexpr int steps = 72;
    for (int n = 0; n < steps; ++n) {
        const double a = 2 * Pi * n / steps, b = 2 * Pi * (n + 1) / steps;
        target.Line(cx + rx * std::cos(a), cy - ry * std::sin(a), cx + rx * std::cos(b), cy - ry * std::sin(b), colour);
    }
}

// The item's radius field is its line weight in millimetres (57 twips). Adding 0.99 before the
// floor rounds nearly every fraction up: radius 1 gives 13.57 + 0.99, so 14, and a penFactor of
// 0.5 makes that 7. A weight of 0 still gets a pen of 1.
int FormItemPainter::PrinterPen(float radius, double penFactor) {
    const int pen = static_cast<int>(penFactor * std::floor(0.99 + 57 * static_cast<double>(radius) / 4.2));
    return std::max(pen, 1);
}

// The same rule at 15 twips a pixel: radius 0.5 gives 1.9 + 0.99 and so a pen of 2.
int FormItemPainter::ScreenPen(float radius) {
    return std::max(static_cast<int>(std::floor(0.99 + 57 * static_cast<double>(radius) / 15)), 1);
}

// The one place where straight strokes part ways: printed ones go through the print output, which
// takes the shape as a style text, the others go directly to the canvas. The caller sets pen and
// fill on the target beforehand.
void FormItemPainter::stroke(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    if (printing_) {
        const char* style = shape == LineShape::Box ? "b" : shape == LineShape::FilledBox ? "bf" : "";
        engine_.printing().output().PrintLineOut(2, x1, y1, x2, y2, colour, style);
    } else {
        target_.Line(x1, y1, x2, y2, colour, shape);
    }
}

void FormItemPainter::draw(int index, const FormItem& item) {
    (void)index;
    // The position is fetched by index while everything else comes from item, so both must name
    // the same table entry.
    const double left = forms_.FormItemLeft(index), top = forms_.FormItemTop(index);
    const bool measuring = forms_.FormMeasureMode == -1;
    const std::string& type = item.type;
    if (type == "TextFrame") {
        // Text frames are handed on before the measuring tests below, so they reach DrawTextFrame
        // in measure mode as well. For them the radius field is the line density.
        forms_.DrawTextFrame(X(left), X(top) + forms_.FormTopOffset, 570 * static_cast<double>(item.width),
                             X(item.height), item.fontName, item.fontSize, item.justification, item.format, item.radius,
                             ParseFormColour(item.drawColour), item.text);
        return;
    }
    const bool isFrame = type == "RectangleFrame" || type == "ShadedRectangle" || type == "SolidRectangle";
    const bool isLine = type == "RightAngleLine" || type == "OddAngleLine";
    if (measuring && (isFrame || isLine)) {
        if (!printing_) {
            // A frame ends at top plus height, but a line's height field is already the position
            // of its far end: a line from 5 to 12 cm ends at 12 cm, 6840 twips, not at 17.
            const double bottom = isFrame ? X(top + item.height) : X(item.height - offsetY_);
            // The extents grow item by item from their start values, 0 for the bottoms and 99999
            // for the top, so the first shape measured replaces them. While printing, nothing is
            // recorded.
            forms_.FormBottom = std::max(forms_.FormBottom, bottom);
            forms_.FormShapeBottom = std::max(forms_.FormShapeBottom, bottom);
            forms_.FormTop = std::min(forms_.FormTop, X(top));
        }
        return;
    }
    // Circles, arrows, ticks, pictures and bar codes are neither drawn nor counted while
    // measuring.
    if (measuring && type != "Landscape") return;
    if (isFrame)
        frame(item, left, top);
    else if (isLine)
        line(item, left, top);
    else if (type == "CircleFrame" || type == "ShadedCircle" || type == "SolidCircle")
        ellipse(item, left, top);
    else if (type == "RArrow" || type == "DArrow" || type == "LChamfa")
        arrow(item, left, top);
    else if (type == "Tick")
        tick(item, left, top);
    else if (type == "BitMap")
        picture(item, left, top);
    else if (type == "Barcode")
        barcode(item, left, top);
}

void FormItemPainter::frame(const FormItem& item, double left, double top) {
    // The top edge moves by FormTopOffset and the bottom edge by FormBottomOffset, so unequal
    // offsets stretch the frame: top 2, height 3 with offsets 0 and 570 runs from 1140 to 3420,
    // one centimetre taller.
    const double x1 = X(left), y1 = X(top) + forms_.FormTopOffset;
    // The sum is rounded, not its parts, so a frame ends on the same twip where a neighbour placed
    // at left + width begins. Left and width of 1.001 give 1141, where two separate roundings
    // would give 1140.
    const double x2 = X(left + item.width), y2 = X(top + item.height) + forms_.FormBottomOffset;
    const Colour draw = ParseFormColour(item.drawColour), fill = ParseFormColour(item.fillColour);
    Canvas& t = target_;
    // A solid box takes its fill from the draw colour and ignores the fill colour. It returns
    // early because it has changed no draw style or mode that would need setting back.
    if (item.type == "SolidRectangle") {
        t.SetDrawWidth(printing_ ? static_cast<int>(2 * penFactor_) : ScreenPen(item.radius));
        t.SetFillStyle(FillStyleSolid);
        t.SetFillColor(draw);
        stroke(x1, y1, x2, y2, draw, LineShape::FilledBox);
        t.SetFillStyle(FillStyleTransparent);
        return;
    }
    if (printing_) {
        t.SetDrawWidth(PrinterPen(item.radius, penFactor_));
        t.SetDrawStyle(DrawStyleInsideSolid);
        t.SetDrawMode(DrawModeCopyPen);
    } else {
        t.SetDrawWidth(ScreenPen(item.radius));
    }
    if (item.type == "ShadedRectangle") {
        t.SetFillStyle(FillStyleSolid);
        // Fill first, outline second: the filled box covers the whole area and would hide an
        // outline drawn before it.
        t.SetFillColor(fill);
        stroke(x1, y1, x2, y2, fill, LineShape::FilledBox);
        t.SetFillStyle(FillStyleTransparent);
        stroke(x1, y1, x2, y2, draw, LineShape::Box);
    } else {
        t.SetFillStyle(FillStyleTransparent);
        // The printer's inside pen is grown by half its width, so the frame's line is centred
        // on the item's edges.
        const double h = printing_ ? 57 * static_cast<double>(item.radius) / 2 : 0;
        stroke(x1 - h, y1 - h, x2 + h, y2 + h, draw, LineShape::Box);
        // The size is what marks a rating box. The fields are floats, so the literals need their
        // f: the double 2.6 is not equal to the float 2.6.
        if (CodeIsOneOf(engine_.session().CompanyCode, ownFormBoxEditions) && item.width == 2.6f &&
            item.height == 1.5f && forms_.FormMeasureMode != -1)
            ratingBox(item, left, top);
    }
    // The target is shared by the items that follow, so the printer's line style and text colour
    // are put back.
    if (printing_) {
        t.SetDrawStyle(DrawStyleSolid);
        t.SetForeColor(ColourBlack);
    }
}

// Fills a rating frame: reads the answer named in the section's text, divides the box into cells
// and writes the rating's word downwards in its cell. It runs after the frame is drawn and uses
// the same edges and offsets.
void FormItemPainter::ratingBox(const FormItem& item, double left, double top) {
    const std::string& section = forms_.FormSection;
    // The first mark in the section is the one used, so all rating boxes of a section show the
    // same answer. The name starts five characters after the mark's beginning, at 15 for a mark at
    // 10, and runs to the carriage return or the section's end.
    const std::size_t mark = section.find("VSM ");
    if (mark == std::string::npos) return;
    const std::size_t start = mark + 5;
    const std::size_t end = section.find('\r', start);
    const std::string name =
        start < section.size() ? section.substr(start, end == std::string::npos ? end : end - start) : std::string{};
    std::string value = LastQuestionAnswer(engine_, name, "");
    // A leading ">" is dropped with the character after it: ">1B" becomes "B". The size test keeps
    // substr from throwing on a lone ">".
    if (value.size() > 1 && value[0] == '>') value = value.substr(2);
    const bool fourCells = Val(engine_.fileDetails().GetFileDetail("Version")) <= 1;
    struct Rating {
        const char* word;
        Colour colour;
        int cell;
    };
    // The rating is settled before anything is drawn, so an answer other than A to D leaves the
    // frame plain, without dividing lines.
    Rating rating{};
    if (value == "A")
        rating = {"GOOD", Rgb(0, 128, 0), 0};
    else if (value == "B")
        rating = fourCells ? Rating{"AVERAGE", Rgb(0, 0, 128), 1} : Rating{"REPAIR", Rgb(0, 0, 128), 1};
    else if (value == "C")
        rating = fourCells ? Rating{"POOR", Rgb(92, 0, 92), 2} : Rating{"URGENT", Rgb(92, 0, 0), 2};
    else if (value == "D")
        rating = {"URGENT", Rgb(92, 0, 0), 3};
    else
        return;
    const Colour draw = ParseFormColour(item.drawColour);
    // Grown just as in frame, so the dividers meet the frame's own line.
    const double h = printing_ ? 57 * static_cast<double>(item.radius) / 2 : 0;
    const double x1 = X(left), y1 = X(top) + forms_.FormTopOffset;
    const double y2 = X(top + item.height) + forms_.FormBottomOffset;
    const double width = 570 * static_cast<double>(item.width);
    // The dividers are the right sides of boxes that all start at the frame's left edge: a 2.6 cm
    // frame is 1482 twips wide, so four cells divide at 370.5, 741 and 1111.5.
    for (const double part : fourCells ? std::vector<double>{0.25, 0.5, 0.75} : std::vector<double>{0.333, 0.666})
        stroke(x1 - h, y1 - h, x1 + part * width + h, y2 + h, draw, LineShape::Box);
    Canvas& t = target_;
    // Only the font's name and size are saved for the end; bold ends switched off and the text
    // colour black.
    const std::string name0 = t.FontName();
    const double size0 = t.FontSize();
    (void)t.SetFontName("Arial");
    t.SetFontSize(printing_ ? 6.5 : 5.55 * forms_.ViewZoom);
    t.SetFontBold(true);
    t.SetFontItalic(false);
    t.SetFontUnderline(false);
    t.SetForeColor(rating.colour);
    const double cellWidth = width / (fourCells ? 4 : 3);
    const double pitch = (printing_ ? 0.75 : 0.65) * t.TextHeight("H");
    // Equals the distance between the frame's edges, with both offsets counted, so the word is
    // centred in the stretched box.
    const double boxHeight = 570 * static_cast<double>(item.height) + forms_.FormBottomOffset - forms_.FormTopOffset;
    const std::string word = rating.word;
    const double wordHeight = static_cast<double>(word.size()) * pitch;
    // With a pitch of 120, URGENT needs 720 twips; in a box of 855 it starts 67.5 below the top. A
    // word taller than the box starts at the top edge, not above it.
    double y = y1 - h + (wordHeight < boxHeight ? (boxHeight - wordHeight) / 2 : 0);
    for (const char letter : word) {
        const std::string text(1, letter);
        // The pen position is set anew for each letter, so what the previous output did to it does
        // not matter. Subtracting half the letter's width centres narrow and wide letters alike on
        // the cell's middle.
        t.SetCurrentX(x1 + rating.cell * cellWidth + cellWidth / 2 - t.TextWidth(text) / 2);
        t.SetCurrentY(y);
        if (printing_)
            engine_.printing().output().PrintTextOut(2, text, true);
        else
            t.Print(text, true);
        y += pitch;
    }
    t.SetForeColor(ColourBlack);
    t.SetFontBold(false);
    (void)t.SetFontName(name0);
    t.SetFontSize(size0);
}

void FormItemPainter::line(const FormItem& item, double left, double top) {
    const double x1 = X(left), y1 = X(top) + forms_.FormTopOffset;
    // A line's width and height hold its end point, measured from the paper's edge, so the print
    // offsets must come off here as well: with offsetX_ at 0.5 a width of 10 ends at 5415.
    // FormTopOffset is added to both ends, which moves the line without tilting it.
    const double x2 = X(item.width - offsetX_), y2 = X(item.height - offsetY_) + forms_.FormTopOffset;
    const Colour draw = ParseFormColour(item.drawColour);
    Canvas& t = target_;
    if (printing_) {
        t.SetDrawWidth(PrinterPen(item.radius, penFactor_));
        t.SetDrawStyle(DrawStyleInsideSolid);
        stroke(x1, y1, x2, y2, draw, LineShape::Line);
        t.SetDrawStyle(DrawStyleSolid);
        t.SetForeColor(ColourBlack);
        return;
    }
    t.SetDrawWidth(ScreenPen(item.radius));
    t.SetDrawStyle(DrawStyleInsideSolid);
    // Off the printer a right-angle line is a filled box between its two ends; it looks like a
    // line as long as the ends share an x or a y.
    stroke(x1, y1, x2, y2, draw, item.type == "RightAngleLine" ? LineShape::FilledBox : LineShape::Line);
}

void FormItemPainter::ellipse(const FormItem& item, double left, double top) {
    const EllipseGeometry g = EllipseOf(item.width, item.height);
    // The item's position is the corner of the surrounding box, so the radii are added to reach
    // the centre: left 3 and width 2 give 1710 + 570 = 2280.
    const double cx = 570 * left + g.rx, cy = X(top) + g.ry;
    const Colour draw = ParseFormColour(item.drawColour);
    const Colour fill = item.type == "SolidCircle" ? draw : ParseFormColour(item.fillColour);
    Canvas& t = target_;
    t.SetDrawWidth(printing_ ? PrinterPen(item.radius, penFactor_) : ScreenPen(item.radius));
    if (printing_) t.SetDrawStyle(DrawStyleInsideSolid);
    const bool filled = item.type != "CircleFrame";
    t.SetFillStyle(filled ? FillStyleSolid : FillStyleTransparent);
    if (filled) t.SetFillColor(fill);
    // CircleFrame passes no fill, which makes DrawEllipse draw the outline alone.
    DrawEllipse(t, cx, cy, g.radius, g.aspect, draw, filled ? &fill : nullptr);
    t.SetFillStyle(FillStyleTransparent);
    if (printing_) {
        t.SetForeColor(ColourBlack);
        t.SetDrawStyle(DrawStyleSolid);
    }
}

void FormItemPainter::arrow(const FormItem& item, double left, double top) {
    const double x = RoundEven(570 * left), y = RoundEven(570 * top);
    const double w = RoundEven(570 * static_cast<double>(item.width)),
                 h = RoundEven(570 * static_cast<double>(item.height));
    // The colour is split into its bytes, red lowest, so that the tail can lighten each one
    // separately.
    int red = static_cast<int>(ParseFormColour(item.drawColour) & 0xFF);
    int green = static_cast<int>((ParseFormColour(item.drawColour) >> 8) & 0xFF);
    int blue = static_cast<int>((ParseFormColour(item.drawColour) >> 16) & 0xFF);
    Canvas& t = target_;
    t.SetFillColor(Rgb(red, green, blue));
    t.SetFillStyle(FillStyleSolid);
    if (printing_) {
        t.SetDrawStyle(DrawStyleInsideSolid);
        const double quotient = t.TwipsPerPixelX() / 4.8;
        // For RArrow the quotient is rounded before it is tripled, for the others the product is
        // cut afterwards: a quotient of 2.6 gives a pen of 9 for RArrow and 7 for the rest.
        t.SetDrawWidth(static_cast<int>(3 * (item.type == "RArrow" ? RoundEven(quotient) : quotient)));
    } else {
        t.SetDrawWidth(2);
    }
    // Fixed before any fading, so head and shaft keep the full colour while the bands change red,
    // green and blue.
    const Colour colour = Rgb(red, green, blue);
    auto fade = [&] {
        for (int* c : {&red, &green, &blue})
            if (*c < 255) *c = std::min(*c + 25, 255);
    };
    if (item.type == "RArrow") {
        // The head is a fan of lines, 15 twips apart, from the tip at the right edge's middle to a
        // base at 80% of the width. The shaft then fills 40% to 80%.
        for (double yy = y; yy <= y + h; yy += 15) stroke(x + w, y + h / 2, x + 0.8 * w, yy, colour, LineShape::Line);
        stroke(x + 0.4 * w, y, x + 0.8 * w, y + h, colour, LineShape::FilledBox);
        // Bands run from the shaft back to the left edge, each 25 lighter per colour part up to
        // 255. A width of 1140 gives a step of 46 and ten bands. Widths up to 12 twips round to 0,
        // and the loop would then never end.
        const double step = RoundEven(0.04 * w);
        // A band step of 0 leaves the arrow without a tail.
        if (step > 0)
            for (double g = RoundEven(x + 0.4 * w); g >= x; g -= step) {
                stroke(g, y, g + 0.04 * w, y + h, Rgb(red, green, blue), LineShape::FilledBox);
                fade();
            }
    } else if (item.type == "DArrow") {
        // The same arrow turned downwards: tip at the bottom's middle, shaft from 40% to 80% of
        // the height, bands fading towards the top.
        for (double xx = x; xx <= x + w; xx += 15) stroke(x + w / 2, y + h, xx, y + 0.8 * h, colour, LineShape::Line);
        stroke(x, y + 0.4 * h, x + w, y + 0.8 * h, colour, LineShape::FilledBox);
        const double step = RoundEven(0.04 * h);
        if (step > 0)
            for (double g = RoundEven(y + 0.4 * h); g >= y; g -= step) {
                stroke(x, g, x + w, g + 0.04 * h, Rgb(red, green, blue), LineShape::FilledBox);
                fade();
            }
    } else {
        // The slanted end is a fan from the bottom left corner to an upright edge 0.3 of the
        // height further right, so the slope does not change with the bar's width: at 570 high it
        // takes 171 twips.
        for (double yy = y; yy <= y + h; yy += 15) stroke(x, y + h, x + 0.3 * h, yy, colour, LineShape::Line);
        stroke(x + 0.3 * h, y, x + w, y + h, colour, LineShape::FilledBox);
    }
    t.SetFillColor(ColourBlack);
    t.SetFillStyle(FillStyleTransparent);
    if (printing_) {
        t.SetDrawStyle(DrawStyleSolid);
        t.SetDrawWidth(1);
    }
}

// Draws the tick when the answer named by the item's imageName equals the expected letter, A
// unless the edition or company type takes it from the item's text.
void FormItemPainter::tick(const FormItem& item, double left, double top) {
    const Session& s = engine_.session();
    std::string letter = "A";
    if (CodeIsOneOf(s.CompanyCode, ownLetterTickEditions) || s.CompanyType == "council") letter = Left(item.text, 1);
    std::string name = item.imageName;
    // A name with a number in brackets is rebuilt as a cell name: "ANSX(12)" gives the code
    // "ANSX", padded with blanks to eight characters, followed by the encoded 12. Longer codes are
    // cut to eight. Names without a bracket pair are used as they stand.
    const int open = InStr(name, "("), close = InStr(name, ")", open + 1);
    if (open > 0 && close > open) {
        const int n = static_cast<int>(Val(Mid(name, open + 1)));
        std::string code = Left(name, open - 1);
        code.resize(8, ' ');
        name = code + EncodeNumber2(n);
    }
    std::string answer = LastQuestionAnswer(engine_, name, "");
    if (Left(answer, 1) == ">") answer = Mid(answer, 3);
    if (answer != letter) return;
    // The tick's lowest point. The strokes reach from 50 twips left to 100 right of the item's
    // left, and from 70 above its top to 80 below.
    const double x = X(left), y = X(top) + forms_.FormTopOffset + 80;
    Canvas& t = target_;
    t.SetDrawMode(DrawModeCopyPen);
    t.SetFillStyle(FillStyleTransparent);
    t.SetDrawStyle(DrawStyleInsideSolid);
    t.SetDrawWidth(printing_ ? static_cast<int>(4 * penFactor_) : 2);
    // The four strokes close into the outline of a tick: the short arm and the long arm both start
    // at the lowest point and meet again 40 twips above it.
    stroke(x, y, x - 50, y - 50, ColourBlack, LineShape::Line);
    stroke(x - 50, y - 50, x, y - 40, ColourBlack, LineShape::Line);
    stroke(x, y, x + 100, y - 150, ColourBlack, LineShape::Line);
    stroke(x + 100, y - 150, x, y - 40, ColourBlack, LineShape::Line);
    t.SetForeColor(ColourBlack);
    t.SetDrawStyle(DrawStyleSolid);
}

void FormItemPainter::picture(const FormItem& item, double left, double top) {
    const Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    PrintOutput& output = engine_.printing().output();
    std::string pictureName = item.imageName;
    if (CodeIsOneOf(edition, institutionPictureEditions)) {
        const bool institution = LastQuestionAnswer(engine_, "ANSE500", "") == "C";
        const ProductPictures pictures = ReadProductPictures(engine_);
        // For these editions the edition's own watermark is dropped. When ANSE500 is C, the
        // edition's logo gives way to the institution's picture, and an item naming the small
        // institution picture is blanked.
        if (pictureName == edition + "watermark.bmp")
            pictureName.clear();
        else if (institution && LCase(pictureName) == LCase(edition + "logo.bmp"))
            pictureName = pictures.institutionPicture;
        else if (institution && !pictures.smallInstitutionPicture.empty() &&
                 LCase(pictureName) == LCase(pictures.smallInstitutionPicture))
            pictureName.clear();
    }
    // One shared picture buffer: each load replaces what it held, and its size is known only
    // afterwards, so sourceRect must be called after load.
    Canvas& buffer = engine_.surfaces().PrintBMP();
    const bool quarterGroup = CodeIsOneOf(edition, quarterPictureEditions);
    auto sourceRect = [&] {
        return CanvasRect{0, 0, buffer.Width() / buffer.TwipsPerPixelX(), buffer.Height() / buffer.TwipsPerPixelY()};
    };
    // A picture that cannot be read is left out, as a missing one is.
    auto load = [&](const std::filesystem::path& file) { return buffer.LoadPicture(file); };
    if (printing_ && CodeIsOneOf(edition, bitmapFormEditions) && pictureName == "D7BITMAP") {
        // The file name is the answer from its third character on. If that file is missing or
        // unreadable nothing is drawn; the item's name is not tried as a file instead.
        const std::filesystem::path file = SafeDataFile(engine_, Mid(LastQuestionAnswer(engine_, "ANSYLOG", "ANY"), 3));
        if (!file.empty() && load(file)) {
            double w = buffer.Width(), h = buffer.Height();
            FitInto(w, h, 3500, 2900);
            // Centred across the page whatever the item's left says; only the top is used, in
            // steps of 10 twips: 1.25 cm gives 710.
            target_.PaintPicture(buffer, {target_.ScaleWidth() / 2 - w / 2, 10 * std::floor(57 * top), w, h},
                                 sourceRect());
        }
    } else if (const std::filesystem::path file = SafeDataFile(engine_, pictureName); !file.empty() && load(file)) {
        // Width and height are each divided by 4, and the left position is drawn in by 5%.
        if (printing_ && quarterGroup) {
            target_.PaintPicture(
                buffer,
                {0.95 * 10 * std::floor(57 * left), 10 * std::floor(57 * top), buffer.Width() / 4, buffer.Height() / 4},
                sourceRect());
        } else if (printing_) {
            // The page scale is set before the logo is placed. The positions passed on are in tens
            // of twips: left 2 gives 114, or 125 on a PDF printer after the factor 1.1.
            target_.SetScaleWidth(11400);
            target_.SetScaleHeight(16550);
            const bool pdfPrinter = IsPdfPrinterName(target_.DeviceName());
            const double fx = pdfPrinter ? 1.1 : 1, fy = pdfPrinter ? 1.06 : 1;
            // Found anywhere in the upper-cased name, so letter case and a folder in front make no
            // difference. A watermark is passed with flag 1 and no path, other pictures with their
            // full path.
            const std::string upper = UCase(pictureName);
            const bool watermark = upper.find("D2WM.BMP") != std::string::npos ||
                                   upper.find("B1WM.BMP") != std::string::npos ||
                                   upper.find("B1IWWM.BMP") != std::string::npos;
            PrintLogoBitmap(engine_, static_cast<int>(RoundEven(fx * std::floor(57 * left))),
                            static_cast<int>(RoundEven(fy * std::floor(57 * top))), watermark ? 1 : 0,
                            watermark ? std::string{} : s.NewDataPath + pictureName);
        } else {
            // On screen the position snaps down to whole millimetres: 1.25 cm becomes 12 mm, 684
            // twips.
            engine_.viewPictures().PaintImageOnFormPage(static_cast<int>(57 * std::floor(10 * left)),
                                                        static_cast<int>(57 * std::floor(10 * top)),
                                                        quarterGroup ? 4 : 1);
        }
    }
    // Reached on every path, also when no picture was found or drawn.
    output.SetPrinterTransparent();
}

// Reuses the item's fields for its own ends: imageName is read as a number, fontSize as a height,
// and the format letters B and I, in capitals, switch bold and italic on.
void FormItemPainter::barcode(const FormItem& item, double left, double top) {
    const bool bold = item.format.find('B') != std::string::npos;
    const bool italic = item.format.find('I') != std::string::npos;
    int height = static_cast<int>(RoundEven(item.fontSize));
    // Positions go over in pixels of 15 twips, left 2 cm being 1140 / 15 = 76, while the item's
    // height and width stay in twips, height first.
    DrawBarcode(engine_, static_cast<int>(RoundEven(X(left) / 15)), static_cast<int>(RoundEven(X(top) / 15)),
                static_cast<int>(Val(item.imageName)), height,
                static_cast<int>(std::floor(570 * static_cast<double>(item.height))),
                static_cast<int>(std::floor(570 * static_cast<double>(item.width))), item.text, 0, 0, item.fontName,
                bold ? 1 : 0, italic ? 1 : 0);
    // The page scale is set again once the bar code is done, to the same values the logo printing
    // uses, so later items find it in place.
    if (printing_) {
        target_.SetScaleWidth(11400);
        target_.SetScaleHeight(16550);
    }
}

}  // namespace torvaline
