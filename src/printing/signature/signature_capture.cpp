// The signature window's model: strokes added and drawn as discs into the keep picture, and
// the picture encoded as the signature text on confirmation.
#include "printing/signature/signature_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "foundation/config/file_details.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_drawing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_save.h"
#include "store/files/interview_file.h"
#include "store/files/value_blocks.h"

namespace torvaline {

namespace {

// Strokes collect in the model until confirmation, and the picture is painted afresh from them
// whenever it is wanted, so they are the one source of the ink. Confirming paints that picture,
// packs its red levels into the signature text, runs the script and then refreshes the interview's
// state. The tick and button flags gate this path: ink must come first, then the tick, then the
// confirmation.
int levelOf(std::uint32_t argb) {
    const int red = static_cast<int>((argb >> 16) & 0xFF);
    if (red <= 41) return 0;
    if (red <= 126) return 1;
    if (red <= 211) return 2;
    return 3;
}

// Draws the stroke's segments as discs three pixels across.
void drawStroke(PixelImage& picture, const InkStroke& stroke) {
    const auto dot = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
                // Ink at or beyond the border is clipped pixel by pixel, so a point outside the
                // area cannot write outside the buffer.
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                picture.argb[static_cast<std::size_t>(py * picture.width + px)] = 0xFF000000;
            }
    };
    for (std::size_t k = 0; k < stroke.size(); ++k) {
        const InkPoint& to = stroke[k];
        // The first point is joined to itself, so a stroke of one point still leaves a mark.
        const InkPoint& from = k == 0 ? to : stroke[k - 1];
        // Steps are at most one pixel long, which leaves no gaps: from (0,0) to (3,4) the length
        // is 5, giving 5 steps and 6 dots. The minimum of 1 keeps the division below from being by
        // zero.
        const double steps = std::max(1.0, std::ceil(std::hypot(to.x - from.x, to.y - from.y)));
        for (int s = 0; s <= static_cast<int>(steps); ++s)
            dot(from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps);
    }
}

}  // namespace

std::string EncodeSignatureImage(const PixelImage& picture) {
    // The bytes must start at zero because the pixels are only OR-ed in.
    std::string text(static_cast<std::size_t>(SignatureBytes), '\0');
    int pixel = 0;
    for (int row = 0; row < SignatureRows; ++row)
        for (int column = 0; column < SignatureColumns; ++column, ++pixel) {
            const bool inside = column < picture.width && row < picture.height;
            const int level =
                inside ? levelOf(picture.argb[static_cast<std::size_t>(row * picture.width + column)]) : 3;
            const int k = pixel % 4;
            unsigned char& byte = reinterpret_cast<unsigned char&>(text[static_cast<std::size_t>(pixel / 4)]);
            // Pixel 5 falls in byte 1 with k = 1: level 2 sets bit 2 (value 4), level 1 sets bit 3
            // (value 8). White sets both bits, so four white pixels give 0xFF.
            byte = static_cast<unsigned char>(byte | (((level >> 1) & 1) << (2 * k)) | ((level & 1) << (2 * k + 1)));
        }
    return text;
}

std::string SignatureCapture::dateLine() const {
    const DateTime now = engine_.clock().now();
    char text[40];
    std::snprintf(text, sizeof text, "Dated: %02d/%02d/%04d %02d:%02d", now.day, now.month, now.year, now.hour,
                  now.minute);
    return text;
}

void SignatureCapture::Load() {
    SignDate = dateLine();
    WindowOpen = true;
}

void SignatureCapture::Unload() { WindowOpen = false; }

void SignatureCapture::Tick() { SignDate = dateLine(); }

void SignatureCapture::AddStroke(const InkStroke& stroke) {
    if (stroke.empty()) return;
    strokes_.push_back(stroke);
    ClearEnabled = true;
    CompleteEnabled = true;
}

void SignatureCapture::SetComplete(bool ticked) {
    // Without ink the tick is refused, which also keeps confirming disabled.
    if (!CompleteEnabled) ticked = false;
    CompleteTicked = ticked;
    ConfirmEnabled = ticked;
}

// The flags fall together with the strokes, so a new signature needs fresh ink and a fresh tick.
void SignatureCapture::ClearSignature() {
    ConfirmEnabled = false;
    CompleteTicked = false;
    CompleteEnabled = false;
    ClearEnabled = false;
    strokes_.clear();
}

PixelImage SignatureCapture::KeepPicture() const {
    PixelImage picture;
    picture.width = SignatureColumns;
    picture.height = SignatureRows;
    picture.argb.assign(static_cast<std::size_t>(SignatureColumns * SignatureRows), 0xFFFFFFFF);
    for (const InkStroke& stroke : strokes_) drawStroke(picture, stroke);
    return picture;
}

bool SignatureCapture::ConfirmSignature() {
    if (!ConfirmEnabled || strokes_.empty()) return false;
    InterviewFiles& files = engine_.interviewFiles();
    files.SignatureText = EncodeSignatureImage(KeepPicture());
    engine_.scripts().RunScript("SIGREC", "NO MESSAGE");
    // The image is decoded from the stored text, read again after the script has run, rather than
    // taken from the strokes.
    files.SignatureImage = DrawSignatureImage(files.SignatureText);
    engine_.fileDetails().SetFileDetail("LockedApplication=", "Yes");
    RebuildQuestionList(engine_, "FULL");
    DrawQuestionStrips(engine_, 0);
    RebuildQuestionList(engine_, "FULL");
    SetSaveEnabled(engine_, true);
    return true;
}

}  // namespace torvaline
