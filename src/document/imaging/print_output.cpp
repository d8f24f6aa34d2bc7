// The output layer's calls routed to the printer or the output device, with the hand-drawn
// underline, transparency, page breaks and the document's end.
#include "document/imaging/print_output.h"

#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

// A text, line or picture call first asks Target for a canvas and draws nothing without one; it
// then lets the route start a due page and only after that draws. Modes 0 and 2 both give the
// current output device, looked up on each call, so a device put in its place is used from the
// next call on. Page breaks and the document's end go to the route when there is one, else to the
// canvas. PdfPageHasContent is set by drawing in a PDF run and cleared by both of these.
Canvas* PrintOutput::Target(int mode) {
    if (mode != 0 && mode != 2) return nullptr;
    return &engine_.surfaces().OutputDevice();
}

PrintOutput::TextExtent PrintOutput::rememberTextExtent(Canvas& surface, std::string_view text) const {
    TextExtent extent;
    // The text is placed and measured only for an underline drawn by hand.
    extent.underline = surface.FontUnderline() && UnderlineByHand;
    if (!extent.underline) return extent;
    extent.x = std::nearbyint(surface.CurrentX());
    extent.y = std::nearbyint(surface.CurrentY());
    extent.width = std::nearbyint(surface.TextWidth(text));
    // Text 200 high gets its stroke 184 below its top.
    extent.underlineHeight = std::nearbyint(surface.TextHeight("H") * 0.92);
    return extent;
}

// Called once the text is out: the position the text left is saved, the stroke is drawn from the
// remembered start, and the position is put back so that following text carries on from there.
void PrintOutput::drawManualUnderline(Canvas& surface, const TextExtent& extent) const {
    const double x = std::nearbyint(surface.CurrentX());
    const double y = std::nearbyint(surface.CurrentY());
    if (extent.underline) {
        surface.SetDrawWidth(static_cast<int>(std::nearbyint(3 * surface.TwipsPerPixelY())));
        const double at = extent.y + extent.underlineHeight;
        surface.Line(extent.x, at, extent.x + extent.width, at, ColourBlack, LineShape::Box);
    }
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
}

void PrintOutput::PrintTextOut(int mode, std::string_view text, bool stayOnLine) {
    Canvas* surface = Target(mode);
    if (!surface) return;
    if (route_) {
        // Must come before the shift, because the parity test reads the number of the page being
        // drawn on and a due page has to be started first.
        route_->beforeDrawing(mode);
        // The back of a two-sided sheet: 375 device pixels further left.
        if (route_->backOfSheetShift() && route_->pageNumber(mode) % 2 == 0)
            surface->SetCurrentX(surface->CurrentX() - surface->userX(375 * surface->TwipsPerPixelX()));
    }
    if (PdfExportActive && PrintingActive == 1) PdfPageHasContent = true;
    // Measured before printing, as Print moves the position and the underline needs the point
    // where the text began.
    const TextExtent extent = rememberTextExtent(*surface, text);
    surface->Print(text, stayOnLine);
    drawManualUnderline(*surface, extent);
}

void PrintOutput::PrintLineOut(int mode, double x1, double y1, double x2, double y2, Colour colour,
                               std::string_view style) {
    Canvas* surface = Target(mode);
    if (!surface) return;
    if (route_) route_->beforeDrawing(mode);
    surface->SetForeColor(colour);
    // An unknown style matches none of the tests below, yet by then a due page has been started
    // and the colour set.
    const std::string shape = LCase(style);
    if (PdfExportActive && PrintingActive == 1) PdfPageHasContent = true;
    if (shape.empty())
        surface->Line(x1, y1, x2, y2, colour, LineShape::Line);
    else if (shape == "b")
        surface->Line(x1, y1, x2, y2, colour, LineShape::Box);
    else if (shape == "bf")
        surface->Line(x1, y1, x2, y2, colour, LineShape::FilledBox);
    surface->SetForeColor(ColourBlack);
}

void PrintOutput::PaintPrinterPicture(int mode, const Canvas& picture, double x, double y, double width, double height,
                                      double sourceX, double sourceY, double sourceWidth, double sourceHeight,
                                      std::int32_t rasterOperation, const std::string& /*picturePath*/,
                                      double /*scale*/, int /*keepCoordinates*/) {
    Canvas* surface = Target(mode);
    if (!surface) return;
    if (route_) route_->beforeDrawing(mode);
    if (PdfExportActive && PrintingActive == 1) PdfPageHasContent = true;
    surface->PaintPicture(picture, {x, y, width, height}, {sourceX, sourceY, sourceWidth, sourceHeight},
                          rasterOperation);
}

void PrintOutput::SetPrinterTransparent() {
    if (Canvas* surface = Target(0)) surface->SetFontTransparent(true);
}

bool PrintOutput::NewPrintPage(int mode) {
    // Cleared ahead of the target check, so the flag is down even when the call returns false.
    PdfPageHasContent = false;
    Canvas* surface = Target(mode);
    if (!surface) return false;
    if (route_) {
        route_->newPage(mode);
        return true;
    }
    surface->NewPage();
    return true;
}

bool PrintOutput::EndPrintDocument(int mode) {
    PdfPageHasContent = false;
    BinWarningShown = false;
    Canvas* surface = Target(mode);
    if (!surface) return false;
    if (PrintTrace) engine_.messages().ShowMessage("", "Printer.enddoc " + std::to_string(mode), 0);
    // With a route the canvas's own EndDoc is not called from here; the route decides how the
    // document ends.
    const bool made = route_ ? route_->endDocument(mode) : surface->EndDoc();
    if (PrintTrace) engine_.messages().ShowMessage("", "Printer.enddoc " + std::to_string(mode) + "...done", 0);
    return made;
}

}  // namespace torvaline
