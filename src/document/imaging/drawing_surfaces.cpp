// The surfaces made as recording canvases of their devices (printer, page pictures) and
// replaced by the windows' canvases when they are set.
#include "document/imaging/drawing_surfaces.h"

namespace torvaline {

namespace {

// The printer page at 600 dots per inch, as the print run scales it.
CanvasDevice printerDevice() { return {"Printer", 11400, 16550, 2.4, 2.4}; }
// A page picture of the document view: 570 by 816 screen pixels of 15 twips.
CanvasDevice pagePictureDevice(const char* name) { return {name, 570 * 15, 816 * 15, 15, 15}; }

}  // namespace

DrawingSurfaces::DrawingSurfaces(FontMetrics& fonts)
    : recordedOutputDevice_(std::make_unique<RecordingCanvas>(fonts, printerDevice())),
      recordedPrintBmp_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"PrintBMP", 0, 0, 15, 15})),
      recordedDarea_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"darea", 8900, 12240, 15, 15})),
      recordedParts_{std::make_unique<RecordingCanvas>(fonts, pagePictureDevice("Part(0)")),
                     std::make_unique<RecordingCanvas>(fonts, pagePictureDevice("Part(1)"))},
      recordedPseudoForm1_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"PseudoForm1", 1500, 1500, 15, 15})),
      recordedOverText_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"OverText", 11340, 3000, 15, 15})),
      recordedOverlayImage_(
          std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"OverlayImage", 11340, 3000, 15, 15})),
      recordedFillhere_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"fillhere", 480, 480, 15, 15})) {
    recordedPseudoForm1_->keepsNoCalls = true;  // text is only measured on it
    SetOverText(nullptr);
    SetOverlayImage(nullptr);
    SetOutputDevice(nullptr);
    SetPrintBMP(nullptr);
    Setdarea(nullptr);
    SetPseudoForm1(nullptr);
    SetPart(0, nullptr);
    SetPart(1, nullptr);
    Setfillhere(nullptr);
}

DrawingSurfaces::~DrawingSurfaces() = default;

Canvas* DrawingSurfaces::Part(int index) {
    if (index < 0 || index >= static_cast<int>(parts_.size())) return nullptr;
    return parts_[index];
}

void DrawingSurfaces::SetOutputDevice(Canvas* canvas) { outputDevice_ = canvas ? canvas : recordedOutputDevice_.get(); }
void DrawingSurfaces::SetPrintBMP(Canvas* canvas) { printBmp_ = canvas ? canvas : recordedPrintBmp_.get(); }
void DrawingSurfaces::Setdarea(Canvas* canvas) { darea_ = canvas ? canvas : recordedDarea_.get(); }
void DrawingSurfaces::SetPseudoForm1(Canvas* canvas) { pseudoForm1_ = canvas ? canvas : recordedPseudoForm1_.get(); }
void DrawingSurfaces::SetOverText(Canvas* canvas) { overText_ = canvas ? canvas : recordedOverText_.get(); }
void DrawingSurfaces::SetOverlayImage(Canvas* canvas) { overlayImage_ = canvas ? canvas : recordedOverlayImage_.get(); }
void DrawingSurfaces::Setfillhere(Canvas* canvas) { fillhere_ = canvas ? canvas : recordedFillhere_.get(); }
void DrawingSurfaces::SetPart(int index, Canvas* canvas) {
    if (index < 0 || index >= static_cast<int>(parts_.size())) return;
    parts_[index] = canvas ? canvas : recordedParts_[index].get();
}

}  // namespace torvaline
