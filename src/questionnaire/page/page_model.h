// The questionnaire page's model: the fifteen strips `Quest`, the answer boxes `Qtxt` and
// the tables that the strip build fills and the page's handlers read (the register of
// answer fields, strip buttons, drawn answer positions, grid cells, masks and focus stops).
// Windows show it; the build and the handlers work on it alone.
//
// Box codes: strip s owns the codes s * 10 to s * 10 + 9 for each kind of field.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace torvaline {

class FontMetrics;
class RecordingCanvas;

inline constexpr int StripCount = 15;
inline constexpr int BoxCodeCount = StripCount * 10;
inline constexpr int FocusStopCapacity = 111;  // entries 0 to 110

// One strip picture `Quest` (s): its size in twips, the tag (the three-digit question
// number and the item letters), the marker text ("BOXSHELF" for box diagrams) and the
// picture it is drawn on, which keeps the font, the colours and the print position.
struct QuestStrip {
    QuestStrip(FontMetrics& fonts, double width);
    double Width = 0;
    double Height = 3500;
    std::string Tag;
    std::string MarkerText;
    bool Visible = true;
    std::unique_ptr<RecordingCanvas> picture;
    Canvas& canvas();
};

// One answer box `Qtxt` (box code): loaded on first use.
struct AnswerBox {
    bool Loaded = false;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;
    std::string Tag;
    std::string Mask;          // the box's second text property: its input mask
    int MaxLength = 0;
    std::string PasswordChar;
    double FontSize = 8.25;
    bool FontItalic = false;
    Colour ForeColor = ColourBlack;
    Colour BackColor = ColourWhite;
    int TabIndex = 0;
    bool Enabled = true;
    bool Visible = false;
};

// A strip button's entry (list, help and action buttons).
struct StripButton {
    int Number = 0;            // the list number (or button number) the action reads
    std::string ListCode;      // the list code or option text the action acts on
    std::string Caption;       // drawn on an empty button without its first character
    double Left = 0, Top = 0, Width = 0, Height = 0;
    int Present = 0;           // -1 when a button sits at this box code
    std::string ButtonNumber;  // the picture row, as the caller wrote it
    int Question = 0;          // the question the button's action is for
    int ImageCell = 0;         // the cell of its first drawing: 2 x row, + 1 pressed
};

// A drawn answer value or choice: field 0 the item number, 1 to 4 its left, top, right and
// bottom, 5 the tick state, 6 the colour code, 7 unused.
struct AnswerPosition {
    std::array<double, 8> Field{};
    std::string Text;
    std::string Letter;
};

class PageModel {
public:
    explicit PageModel(FontMetrics& fonts);
    ~PageModel();

    QuestStrip& Quest(int strip) { return *strips_.at(static_cast<std::size_t>(strip)); }
    AnswerBox& Qtxt(int boxCode) { return boxes_.at(static_cast<std::size_t>(boxCode)); }
    // Loads the box when it is not loaded yet (`LoadAnswerBox`); false for a code off the page.
    bool LoadAnswerBox(int boxCode);

    // The register of answer fields: 5-character cells, kind ("T" text box, "C" choice,
    // "P" list button), the box code as a character, EncodeNumber2 of the question and
    // the item's ordinal as a character.
    std::string AnswerBoxRegister;
    void RegisterField(char kind, int boxCode, int question, int ordinal);
    // Removes every cell of `question` and every cell whose box code is the strip's.
    void RemoveRegisterCells(int question, int strip);

    std::array<StripButton, BoxCodeCount> StripButtonTable{};
    std::array<AnswerPosition, BoxCodeCount> AnswerPositionTable{};
    std::array<int, BoxCodeCount> SingleFieldBox{};
    // The box code of the strip button held down with the mouse; -1 when none.
    int PressedStripButton = -1;
    // Per strip: the grid answer's working copy, the latest input mask, the question shown.
    std::array<std::string, StripCount + 1> StripCellList{};
    std::array<std::string, StripCount> StripMask{};
    std::array<int, StripCount> StripQuestionTable{};
    // The keyboard focus stops: 900 + box code for a text box, the box code for a choice,
    // 3000 and above a grid cell; -1 unused.
    std::array<int, FocusStopCapacity> FocusStopList{};
    int FocusStopCount = 0;
    void ClearFocusStops();
    void AddFocusStop(int entry);

    // The page background colour, the strips' container width and whether it takes input.
    int BackRed = 255, BackGreen = 255, BackBlue = 255;
    Colour BackColour() const { return Rgb(BackRed, BackGreen, BackBlue); }
    double BackingWidth = 10800;
    bool BackingEnabled = true;

private:
    std::vector<std::unique_ptr<QuestStrip>> strips_;
    std::array<AnswerBox, BoxCodeCount> boxes_{};
};

}  // namespace torvaline
