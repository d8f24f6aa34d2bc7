// Signature questions: "COLLECTSIGNATURE" floats the signature window over its strip with
// the signer's name from the interview; "DISPLAYSIGNATURE" paints the captured signature
// into its strip. The window itself belongs to printing; the page keeps what these routines
// ask of it (SignatureWindowState) for the window to show.
#pragma once

#include <string>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

// The signature window "Record Written Signature" as the page places it: loaded and shown,
// the signer label, its place over the collecting strip (twips, relative to the page) and
// whether it stands in front of the page.
struct SignatureWindowState {
    bool Loaded = false;
    bool Visible = false;
    bool InFront = false;
    bool Shown = false;      // SignatureWindowShown: opened for the collecting question
    bool Dismissed = false;  // closed with Cancel: kept away until the collecting ends
    std::string Signer;      // the label: "Name: " and the name
    double Left = 0, Top = 0, Height = 0;
    Colour BackColour = ColourWhite;
    int Placements = 0;
};

// Opens, fills and places the window while a signature is collected; unloads it otherwise.
void UpdateSignatureState(Engine& engine);
// After a strip build: the window follows the collecting strip; a display strip paints
// the stored signature.
void RefreshSignatureStrip(Engine& engine, int strip);
// The build's content height of a signature strip: 4000 to display, 3900 to collect.
void SetSignatureStripHeight(Engine& engine, int strip);
// The stored signature into the strip (not while printing).
void PaintStoredSignature(Engine& engine, int strip);
// Cancel: the window goes and stays away while the same question collects.
void DismissSignatureWindow(Engine& engine);
// The signer's name from the interview's answers.
std::string SignerName(Engine& engine);

}  // namespace torvaline
