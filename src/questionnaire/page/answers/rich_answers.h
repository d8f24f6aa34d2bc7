// Rich-text answers: a paragraph of prose with inline fields, stored as one answer text.
// Plain runs keep "&&" for a line break and "§" for "$"; each field is
// "[" kind "~" part 2 "~" part 3 "~" prompt "~" value "]" with kind "INSERT" (a list
// field), "FREETYPE" (typed by the user) or "AUTO-INSERT" (a copy of another field,
// protected; a modifier "/FN", "/IA" or "/MF" may follow the word).
//
// The page's rich box shows the answer as the field model below: plain text, and each field
// as its start marker, its value (or its prompt while the value is empty) and its end
// marker. Every edit goes through the model and is written straight back into the store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

// Part n (1 to 6) of a "~"-separated text: part 1 before the first "~" (empty when there
// is none), part n the text between the (n-1)-th and n-th "~", the last present part
// running to the end; anything else empty.
std::string GetTildeField(const std::string& text, int n);

enum class FieldKind { None, List, FreeType, AutoInsert };

// One run of a rich answer: plain text or one field.
struct RichRun {
    FieldKind kind = FieldKind::None;  // None: plain text
    std::string stored;                // as stored: the plain text, or the whole field
    std::string shown;                 // the plain text as shown, or the field's value
    [[nodiscard]] bool IsField() const { return kind != FieldKind::None; }
    // A field's inside (between its brackets) and its parts.
    std::string Inside() const;
    std::string Part(int n) const { return GetTildeField(Inside(), n); }
    std::string Prompt() const { return Part(4); }
    // The field's value as stored: everything from its fourth "~" to its "]".
    std::string Value() const;
    // Fields with their four "~" take a value; others stay as stored.
    [[nodiscard]] bool Editable() const;
    // What the box shows: the plain text, the field's value or, while it is empty, its prompt.
    std::string DisplayText() const;
    // The run as it is to be stored.
    std::string Write() const;
};

struct RichAnswer {
    std::string prefix;  // the two-character status prefix
    std::vector<RichRun> runs;
    static RichAnswer Parse(const std::string& stored);
    std::string Write() const;
    [[nodiscard]] bool HasFields() const;
};

// The stored form of shown plain text and back: line breaks as "&&", "$" as "§".
std::string RichStoredForm(const std::string& shown);
std::string RichShownForm(const std::string& stored);
// A trust item ("[subject" ... "below]") that holds "**REMOVE THIS TRUST ITEM**" removed.
std::string RemoveTrustItem(const std::string& text);

Colour FieldColour(FieldKind kind);
inline constexpr Colour ListBlue = Rgb(0, 0, 192);
inline constexpr Colour FreeTypeGreen = Rgb(0, 192, 0);
inline constexpr Colour AutoInsertRed = Rgb(192, 0, 0);

// A position of the box: a plain character, a marker, or a character of a field's text.
enum class RichCellKind { Plain, StartMarker, FieldText, EndMarker };
struct RichCell {
    RichCellKind kind = RichCellKind::Plain;
    int run = 0;     // the run it belongs to
    int offset = 0;  // its place in the run's shown text
};

// The six marker fragments ("a3BlueStart1.rtg" ...): each one rich-text picture group.
struct MarkerFragments {
    std::array<std::string, 6> text;  // as read; empty when missing
    bool loaded = false;
};
// The file names, in the order start/end for list, free-type and auto-insert fields.
extern const std::array<const char*, 6> MarkerFileNames;
int MarkerSlot(FieldKind kind, bool end);

// The rich box `IntRTF` and the state the page keeps for it.
struct RichAnswerBox {
    bool Visible = false;
    int Question = 0;  // RichAnswerQuestion
    int Strip = -1;    // RichAnswerStrip
    double Left = 0, Top = 0, Width = 0, Height = 0, FontSize = 8.25;
    RichAnswer Answer;
    // The five parts of each field (free-type, then auto-insert, then list fields) from row
    // 1 on (row 0 unused); it grows with the answer, so every field has its row.
    std::vector<std::array<std::string, 5>> InlineFieldTable{1};
    int SelStart = 0, SelLength = 0;
    double MouseDownX = 0, MouseDownY = 0;
    int MouseDownCharIndex = 0, MouseCharIndex = 0;
    MarkerFragments Markers;
    // How often strip builds set the box up over a strip, and hid it: a redraw that keeps a
    // strip does again what its build did to the box.
    int Setups = 0, Hides = 0;

    std::vector<RichCell> Cells() const;
    int Length() const { return static_cast<int>(Cells().size()); }
    // The box's text, a marker shown as character 1 (start) or 2 (end).
    std::string Text() const;
    Colour ColourAt(int index) const;
    // The colour of the selection (or of the caret's field); -1 for a mixed selection.
    Colour SelectionColour() const;
    // The selection kept clear of markers (selCheck).
    void selCheck();
    // The pointer's tooltip over a character of that colour ("" to leave it).
    static std::string TooltipFor(Colour colour);
};

// `SetupRichAnswerBox` (strip, question): in edition a3 with product "ep", shows the rich
// box over the strip's first answer box when the focused question's answer holds a field.
void SetupRichAnswerBox(Engine& engine, int strip, int question);
// Whether the edition and product answer in the rich-text box (edition a3's "ep").
[[nodiscard]] bool RichAnswerEdition(Engine& engine);
// Hides the rich box and the pop-up list, as a strip build without a field to set up does.
void HideRichAnswerBox(Engine& engine);
// Loads the six marker fragments from the data folder.
void LoadStripButtonImages(Engine& engine);

// The box's events. Keys return true when the box took the key (nothing more to do).
[[nodiscard]] bool RichKeyDown(Engine& engine, int keyCode, int shift);
void RichKeyPress(Engine& engine, int& keyAscii);
void RichSelectionChanged(Engine& engine, int start, int length);
void RichMouseDown(Engine& engine, double x, double y, int charIndex);
void RichMouseMove(Engine& engine, int buttons, double x, double y, int charIndex);
// The write-back: the box's model into the stored answer, then the auto-insert refresh.
void RichWriteBack(Engine& engine);

}  // namespace torvaline
