// Ink signature capture: the window `RecordWrittenSignature` as a model. The client writes
// strokes in the ink area, ticks "Signature Complete" and confirms; the ink is then drawn
// into the keep picture of 422 by 224 pixels and encoded as the interview's signature text
// (2-bit grey levels, four pixels a byte), SIGREC runs and the interview is locked as signed.
// The Qt form (ui/signature_window) feeds the strokes and shows the states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

inline constexpr int SignatureColumns = 422;
inline constexpr int SignatureRows = 224;
inline constexpr int SignatureBytes = SignatureColumns * SignatureRows / 4;  // 23632

// The signature text of a picture of 422 by 224 pixels (row by row, from the top left):
// each pixel's level from its red part (0 for 0-41, 1 for 42-126, 2 for 127-211, 3 above),
// the k-th pixel of a byte putting its high bit in bit 2k and its low bit in bit 2k + 1.
// A picture of another size is taken as white beyond its edges.
std::string EncodeSignatureImage(const PixelImage& picture);

struct InkPoint {
    double x = 0, y = 0;  // pixels of the ink area (422 by 224)
};
using InkStroke = std::vector<InkPoint>;

class SignatureCapture {
public:
    explicit SignatureCapture(Engine& engine) : engine_(engine) {}

    // Load: the date line, the window open.
    void Load();
    void Unload();
    void setSigner(const std::string& name) { Signer = "Name: " + name; }
    // The timer: the date line kept current.
    void Tick();

    // Ink written: "Clear Signature" and "Signature Complete" become usable. A stroke of no
    // point is no ink.
    void AddStroke(const InkStroke& stroke);
    void SetComplete(bool ticked);
    void ClearSignature();
    // Confirms the signature: false (nothing done) while it cannot be confirmed.
    [[nodiscard]] bool ConfirmSignature();

    // The keep picture: the ink drawn black on white.
    PixelImage KeepPicture() const;

    const std::vector<InkStroke>& Strokes() const { return strokes_; }
    std::string Signer = "Name: ";
    std::string SignDate = "Signed: __/__/__ __:__ am";
    static constexpr const char* Instructions =
        "Please sign in the white area to the left. Once you are happy that your signature is correct and clear, "
        "tick  \"Signature Complete\" and then click on the 'Confirm Signature' button.";
    bool CompleteTicked = false;
    bool CompleteEnabled = false;
    bool ClearEnabled = false;
    bool ConfirmEnabled = false;
    bool WindowOpen = false;

private:
    std::string dateLine() const;
    Engine& engine_;
    std::vector<InkStroke> strokes_;
};

}  // namespace torvaline
