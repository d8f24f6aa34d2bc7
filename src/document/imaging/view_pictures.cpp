// The factors are fixed: page pictures are 0.74 of the printed page's scale, and rows are
// 63 to the page at the picture's own pitch.
#include "document/imaging/view_pictures.h"

#include <string_view>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr double pageXFactor = 0.74;
constexpr double pageRowFactor = 0.011746031746031746;  // 0.74 / 63
constexpr double twipsPerScreenPixel = 15;

// Editions whose employee forms show pictures small when EMPLOY is "A".
constexpr CodeList smallPictureEditions = "f5";
// Editions whose form pages sit higher in the drawing area.
constexpr CodeList raisedFormPageEditions = "c3 b8 c6";

// Switches canvases to pixels for the life of the guard and puts their scales back.
class PixelScale {
public:
    explicit PixelScale(Canvas& canvas) : canvas_(canvas), saved_(canvas.SaveScale()) {
        canvas_.SetScaleMode(ScaleMode::Pixels);
    }
    ~PixelScale() { canvas_.RestoreScale(saved_); }
    PixelScale(const PixelScale&) = delete;
    PixelScale& operator=(const PixelScale&) = delete;

private:
    Canvas& canvas_;
    Canvas::ScaleSettings saved_;
};

// The print position that the painters leave on the surface before painting.
void markPosition(Canvas& canvas) {
    canvas.SetCurrentX(300);
    canvas.SetCurrentY(350);
    canvas.Print("");
}

CanvasRect wholePicture(const Canvas& picture) { return {0, 0, picture.ScaleWidth(), picture.ScaleHeight()}; }

}  // namespace

void ViewPictures::setFactors() {
    XFactor = pageXFactor;
    YFactor = pageRowFactor * engine_.layout().LinesPerPage();
}

void ViewPictures::PaintImageOnScreenPage(int x, int y, int page) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas* target = surfaces.Part(page);
    if (!target) return;
    setFactors();
    Canvas& picture = surfaces.PrintBMP();
    const PixelScale pictureScale(picture);
    const PixelScale targetScale(*target);
    markPosition(*target);
    const bool small =
        CodeIsOneOf(engine_.session().CompanyCode, smallPictureEditions) && engine_.store().Look("EMPLOY") == "A";
    const double size = small ? 0.11 : 0.75;
    target->PaintPicture(picture, {x * XFactor, y * YFactor, picture.ScaleWidth() * size, picture.ScaleHeight() * size},
                         wholePicture(picture));
}

void ViewPictures::PaintImageOnFormPage(int x, int y, int divisor) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    setFactors();
    if (divisor == 0) return;
    Canvas& picture = surfaces.PrintBMP();
    Canvas& area = surfaces.darea();
    const PixelScale pictureScale(picture);
    const PixelScale areaScale(area);
    markPosition(area);
    const double rowFit = CodeIsOneOf(engine_.session().CompanyCode, raisedFormPageEditions) ? 0.9 : 0.99;
    const double placeX = x * XFactor / twipsPerScreenPixel * 1.01;
    const double placeY = y * YFactor / twipsPerScreenPixel * rowFit;
    const double zoom = engine_.documentView().DocumentZoom;
    // The width takes the row factor and the height the column factor, as the stored
    // forms were placed with.
    area.PaintPicture(picture,
                      {zoom * placeX, zoom * placeY, picture.ScaleWidth() * YFactor / divisor * zoom,
                       picture.ScaleHeight() * XFactor / divisor * zoom},
                      wholePicture(picture));
}

void ViewPictures::CopyDrawingAreaToPart(int x, int y, int page) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas* target = surfaces.Part(page);
    if (!target) return;
    Canvas& area = surfaces.darea();
    const PixelScale areaScale(area);
    const PixelScale targetScale(*target);
    const double width = CLng(area.Width() / 15).value_or(0);
    const double height = CLng(area.Height() / 10).value_or(0);
    target->PaintPicture(area, {static_cast<double>(x), static_cast<double>(y), width, height},
                         {10, 10, width, height});
}

void ViewPictures::PaintImageInRect(int x, int y, int width, int height, int page) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas* target = surfaces.Part(page);
    if (!target) return;
    Canvas& picture = surfaces.PrintBMP();
    const PixelScale pictureScale(picture);
    const PixelScale targetScale(*target);
    target->SetCurrentX(0);
    target->SetCurrentY(0);
    target->PaintPicture(
        picture,
        {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)},
        wholePicture(picture));
}

}  // namespace torvaline
