// The drawing of one drawn-form item in the draw pass: shapes, lines, arrows, the slanted
// bar, the answer tick, pictures and bar codes on the printer or a screen picture, and the
// extents that measure mode collects.
#pragma once

#include <filesystem>
#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class DrawnForms;
class Engine;
struct FormItem;

// The half axes of an ellipse item in twips, its aspect (ry / rx) and the radius passed
// (that of the longer axis).
struct EllipseGeometry {
    int rx = 1, ry = 1;
    double aspect = 1;
    int radius = 1;
};
EllipseGeometry EllipseOf(float width, float height);

// The file a picture name or logo answer names inside `NewDataPath`; empty when the name
// is empty, holds a separator or "..", or no such file exists.
std::filesystem::path SafeDataFile(Engine& engine, const std::string& picture);
// Fits w x h into maxW x maxH keeping the proportions, first to the width, then the height.
void FitInto(double& w, double& h, double maxW, double maxH);
// An ellipse (centre, radius of the longer axis, aspect) drawn as short lines; filled by
// horizontal strokes when `fill` holds a colour.
void DrawEllipse(Canvas& target, double cx, double cy, double radius, double aspect, Colour colour, const Colour* fill);

class FormItemPainter {
public:
    FormItemPainter(Engine& engine, DrawnForms& forms, Canvas& target, bool printing, double penFactor, double offsetX,
                    double offsetY)
        : engine_(engine),
          forms_(forms),
          target_(target),
          printing_(printing),
          penFactor_(penFactor),
          offsetX_(offsetX),
          offsetY_(offsetY) {}

    void draw(int index, const FormItem& item);

    // The printer pen for a thickness in millimetres (the pen factor applied), and the
    // screen's in pixels; never below one pixel.
    static int PrinterPen(float radius, double penFactor);
    static int ScreenPen(float radius);

private:
    void frame(const FormItem& item, double left, double top);
    // Edition d6's rating scale inside a 2.6 by 1.5 frame.
    void ratingBox(const FormItem& item, double left, double top);
    void ellipse(const FormItem& item, double left, double top);
    void line(const FormItem& item, double left, double top);
    void arrow(const FormItem& item, double left, double top);
    void tick(const FormItem& item, double left, double top);
    void picture(const FormItem& item, double left, double top);
    void barcode(const FormItem& item, double left, double top);
    // A line or box on the current target: through the output layer while printing.
    void stroke(double x1, double y1, double x2, double y2, Colour colour, LineShape shape);

    Engine& engine_;
    DrawnForms& forms_;
    Canvas& target_;
    bool printing_;
    double penFactor_;
    double offsetX_, offsetY_;
};

}  // namespace torvaline
