// PaintStripRecording: each recorded call of a strip's build replayed on the target canvas,
// the pens set and the hidden pictures found by name.
#include "questionnaire/presentation/strips/strip_painting.h"

#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/strips/strip_pictures.h"

namespace torvaline {

namespace {

// Replays a strip's recording on another canvas, call by call in recorded order, so later drawing
// covers earlier drawing. Each call carries its own font, colours and pens, which are set on the
// target just before it is drawn, since the target still holds those of the call before. Nothing
// is restored afterwards: the target keeps the settings of the last call.
void setPens(Canvas& target, const CanvasCall& call) {
    target.SetDrawWidth(call.drawWidth);
    target.SetDrawStyle(call.drawStyle);
    target.SetFillStyle(call.fillStyle);
    target.SetFillColor(call.colour);
}

void paintText(Canvas& target, const CanvasCall& call) {
    // A font name the target refuses leaves the whole text out, before any other setting is
    // touched.
    if (!target.SetFontName(call.font.name)) return;
    target.SetFontSize(call.font.size);
    target.SetFontBold(call.font.bold);
    target.SetFontItalic(call.font.italic);
    target.SetFontUnderline(call.underline);
    target.SetFontStrikethru(call.strikethru);
    target.SetFontTransparent(call.transparent);
    target.SetForeColor(call.colour);
    target.SetCurrentX(call.x);
    target.SetCurrentY(call.y);
    target.Print(call.text, true);
}

}  // namespace

void PaintStripRecording(const RecordingCanvas& recording, Canvas& target, const StripPictures& pictures) {
    for (const CanvasCall& call : recording.calls) {
        switch (call.kind) {
            case CanvasCall::Kind::Text: paintText(target, call); break;
            case CanvasCall::Kind::Line:
            case CanvasCall::Kind::Box:
            case CanvasCall::Kind::FilledBox: {
                setPens(target, call);
                const LineShape shape = call.kind == CanvasCall::Kind::Line  ? LineShape::Line
                                        : call.kind == CanvasCall::Kind::Box ? LineShape::Box
                                                                             : LineShape::FilledBox;
                target.Line(call.x, call.y, call.x2, call.y2, call.colour, shape);
                break;
            }
            case CanvasCall::Kind::Pixel: target.PSet(call.x, call.y, call.colour); break;
            case CanvasCall::Kind::Picture:
                // For a picture call the text field holds the name of the source picture, not
                // words to print.
                if (const Canvas* source = pictures.Named(call.text))
                    target.PaintPicture(*source, {call.x, call.y, call.x2, call.y2}, call.source, call.rasterOperation);
                break;
            case CanvasCall::Kind::Clear:
                // The back colour is set first because Cls fills with it; it is the one the
                // recording holds at replay.
                target.SetBackColor(recording.BackColor());
                target.Cls();
                break;
            default: break;
        }
    }
}

}  // namespace torvaline
