// The toolbar's picture strips: two strips of cells, three cells a command (its normal,
// pressed and disabled pictures), drawn from the program's own SVG pictures in
// src/ui/icons. A ribbon's three pictures are cells n, n+1 and n+2 of its strip.
#pragma once

#include <QPixmap>
#include <QString>

namespace torvaline {

// The side of a ribbon's picture in pixels (375 twips).
inline constexpr int StripPicturePixels = 25;

// The resource path of the SVG picture that cells n .. n+2 of the strip are drawn from;
// empty for a cell no command uses.
QString StripPictureFile(int strip, int cell);

// Cell `cell` of strip 1 or 2 as a picture of StripPicturePixels square: the command's
// picture (state 0), the same on a sunken face (state 1) or greyed (state 2); a cell no
// command uses is transparent.
QPixmap StripPicture(int strip, int cell);

}  // namespace torvaline
