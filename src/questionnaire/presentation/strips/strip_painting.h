// A strip's recording painted onto another canvas: the page's window and the page
// pictures show a strip by painting, call by call, what its build drew, with the hidden
// pictures it copied from looked up by name.
#pragma once

namespace torvaline {

class Canvas;
class RecordingCanvas;
class StripPictures;

// Paints every drawing of `recording` onto `target` in order: texts with their fonts and
// colours, lines and boxes with their pens, pixels, and copies from the strip pictures (a
// copy from a picture that is not among them is left out). Clears fill with the back
// colour the recording holds.
void PaintStripRecording(const RecordingCanvas& recording, Canvas& target, const StripPictures& pictures);

}  // namespace torvaline
