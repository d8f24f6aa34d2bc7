// The surfaces the painters draw on: the output device (the printer, or the print preview's
// picture), the main window's picture holder `PrintBMP`, its drawing area `darea`, the two
// page pictures `Part` of the document view and the hidden picture `PseudoForm1`. Each
// starts as a recording canvas of its size, so headless runs draw as the desktop does;
// the desktop program puts its Qt forms in their place.
#pragma once

#include <array>
#include <memory>

#include "platform/printing/recording_canvas.h"

namespace torvaline {

// Where the pages being laid out and painted go: the screen's views, or the pages of a print
// run (the printer or the PDF writer). Layout, imaging and the questionnaire's strips read it
// to decide widths, fonts and what to leave out; the print run sets it when it starts.
enum class RenderTarget { Screen, Printer };

class DrawingSurfaces {
public:
    explicit DrawingSurfaces(FontMetrics& fonts);
    ~DrawingSurfaces();

    Canvas& OutputDevice() { return *outputDevice_; }
    Canvas& PrintBMP() { return *printBmp_; }
    Canvas& darea() { return *darea_; }
    Canvas& PseudoForm1() { return *pseudoForm1_; }
    // The main window's scratch pictures of the document marks: the small rendering of a
    // dotted mark's word and the large one of a hatched mark, 11340 by 3000 twips each.
    Canvas& OverText() { return *overText_; }
    Canvas& OverlayImage() { return *overlayImage_; }
    void SetOverText(Canvas* canvas);
    void SetOverlayImage(Canvas* canvas);
    // Page picture 0 or 1; null for any other number.
    Canvas* Part(int index);
    // The questionnaire page's pointer picture `fillhere`, whose pixels the questionnaire
    // colour recolours.
    Canvas& fillhere() { return *fillhere_; }
    void Setfillhere(Canvas* canvas);

    // Puts a canvas in a surface's place; null puts the recording one back. The caller
    // keeps the canvas alive while it is in place.
    void SetOutputDevice(Canvas* canvas);
    void SetPrintBMP(Canvas* canvas);
    void Setdarea(Canvas* canvas);
    void SetPseudoForm1(Canvas* canvas);
    void SetPart(int index, Canvas* canvas);

    RenderTarget Target() const { return target_; }
    [[nodiscard]] bool ToPrinter() const { return target_ == RenderTarget::Printer; }
    void SetTarget(RenderTarget target) { target_ = target; }

    // The recording forms, for tests and headless runs.
    RecordingCanvas& recordedOutputDevice() { return *recordedOutputDevice_; }
    RecordingCanvas& recordedPrintBMP() { return *recordedPrintBmp_; }
    RecordingCanvas& recordeddarea() { return *recordedDarea_; }
    RecordingCanvas& recordedPart(int index) { return *recordedParts_.at(index); }
    RecordingCanvas& recordedPseudoForm1() { return *recordedPseudoForm1_; }
    RecordingCanvas& recordedfillhere() { return *recordedFillhere_; }

private:
    std::unique_ptr<RecordingCanvas> recordedOutputDevice_;
    std::unique_ptr<RecordingCanvas> recordedPrintBmp_;
    std::unique_ptr<RecordingCanvas> recordedDarea_;
    std::array<std::unique_ptr<RecordingCanvas>, 2> recordedParts_;
    std::unique_ptr<RecordingCanvas> recordedPseudoForm1_;
    std::unique_ptr<RecordingCanvas> recordedOverText_;
    std::unique_ptr<RecordingCanvas> recordedOverlayImage_;
    std::unique_ptr<RecordingCanvas> recordedFillhere_;
    Canvas* fillhere_ = nullptr;
    Canvas* overText_ = nullptr;
    Canvas* overlayImage_ = nullptr;
    Canvas* outputDevice_ = nullptr;
    Canvas* printBmp_ = nullptr;
    Canvas* darea_ = nullptr;
    std::array<Canvas*, 2> parts_{};
    Canvas* pseudoForm1_ = nullptr;
    RenderTarget target_ = RenderTarget::Screen;
};

}  // namespace torvaline
