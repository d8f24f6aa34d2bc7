// Pictures painted in pixels onto the screen surfaces: the loaded `PrintBMP` picture onto a
// page picture of the document view or onto the drawing area `darea`, and the finished
// `darea` copied onto a page picture. Each saves the scales it switches to pixels and puts
// them back.
#pragma once

namespace torvaline {

class Engine;

class ViewPictures {
public:
    explicit ViewPictures(Engine& engine) : engine_(engine) {}

    // Paints `PrintBMP` on page picture `page` at (x × 0.74, y × YFactor), at 75 % of its
    // size (11 % for the small-picture editions when EMPLOY is "A").
    void PaintImageOnScreenPage(int x, int y, int page);
    // Paints `PrintBMP` on `darea` at the zoomed place of (x, y) twips, its size divided by
    // `divisor`; a zero divisor paints nothing.
    void PaintImageOnFormPage(int x, int y, int divisor);
    // Copies `darea` from its pixel (10, 10), a fifteenth of its width by a tenth of its
    // height, to (x, y) pixels of page picture `page`.
    void CopyDrawingAreaToPart(int x, int y, int page);
    // Paints the whole of `PrintBMP` into the rectangle (x, y, width, height) pixels of page
    // picture `page`.
    void PaintImageInRect(int x, int y, int width, int height, int page);

    // The factors both painters set: x 0.74, y 0.74 × LinesPerPage / 63.
    double XFactor = 0.74;
    double YFactor = 0.74;

private:
    void setFactors();
    Engine& engine_;
};

}  // namespace torvaline
