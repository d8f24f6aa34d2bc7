// The questionnaire page's model: the fifteen strips `Quest`, the answer boxes `Qtxt` and
// the tables that the strip build fills and the page's handlers read (the register of
// answer fields, strip buttons, drawn answer positions, grid cells, masks and focus stops).
// Windows show it; the build and the handlers work on it alone.
//
// Box codes: strip s owns the codes s * 10 to s * 10 + 9 for each kind of field.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/printing/canvas.h"
#include "questionnaire/page/aids/comments.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/aids/previous_response_panel.h"
#include "questionnaire/page/answers/answer_entry.h"
#include "questionnaire/presentation/signatures.h"

namespace torvaline {

class FontMetrics;
class KeptStrips;
class RecordingCanvas;

inline constexpr int StripCount = 15;
inline constexpr int BoxCodeCount = StripCount * 10;
inline constexpr int FocusStopCapacity = 111;  // entries 0 to 110
// The cells of the page's mode picture clip `ModeImages`: the arrow to the previous and to
// the next question that still needs an answer.
inline constexpr int ModeImageBack = 0;
inline constexpr int ModeImageForward = 1;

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
    // Where the page has put the strip in `Backing` (9000 parks it below the visible area),
    // the height last recorded in the ring (`StripTable` row 1) and whether the build drew
    // a section heading alone.
    double Top = 9000;
    int RecordedHeight = 0;
    bool HeadingOnly = false;
    // How many builds have drawn it: a window repaints a strip whose count moved.
    int Drawings = 0;
    std::unique_ptr<RecordingCanvas> picture;
    Canvas& canvas();
};

// One answer box `Qtxt` (box code): loaded on first use.
struct AnswerBox {
    bool Loaded = false;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;
    std::string Tag;
    std::string Mask;  // the box's second text property: its input mask
    int MaxLength = 0;
    std::string PasswordChar;
    double FontSize = 8.25;
    bool FontItalic = false;
    Colour ForeColor = ColourBlack;
    Colour BackColor = ColourWhite;
    int TabIndex = 0;
    bool Enabled = true;
    bool Visible = false;
    // The caret and the selection's length (characters), as the box's keys and clicks leave
    // them; a required box shows the unanswered mark again when emptied.
    int SelStart = 0;
    int SelLength = 0;
    bool Required = false;
    bool operator==(const AnswerBox&) const = default;
};

// A strip button's entry (list, help and action buttons).
struct StripButton {
    int Number = 0;        // the list number (or button number) the action reads
    std::string ListCode;  // the list code or option text the action acts on
    std::string Caption;   // drawn on an empty button without its first character
    double Left = 0, Top = 0, Width = 0, Height = 0;
    int Present = 0;           // -1 when a button sits at this box code
    std::string ButtonNumber;  // the picture row, as the caller wrote it
    int Question = 0;          // the question the button's action is for
    int ImageCell = 0;         // the cell of its first drawing: 2 x row, + 1 pressed

    // Empties the entry as a new one is, keeping its texts' buffers for the next strip.
    void Reset() {
        Number = 0;
        ListCode.clear();
        Caption.clear();
        Left = Top = Width = Height = 0;
        Present = 0;
        ButtonNumber.clear();
        Question = 0;
        ImageCell = 0;
    }
    bool operator==(const StripButton&) const = default;
};
// A field added to the entry must be emptied by Reset too.
static_assert(sizeof(StripButton) == 4 * sizeof(double) + 3 * sizeof(std::string) + 4 * sizeof(int) + 8);

// A drawn answer value or choice: field 0 the item number, 1 to 4 its left, top, right and
// bottom, 5 the tick state, 6 the colour code, 7 unused.
struct AnswerPosition {
    std::array<double, 8> Field{};
    std::string Text;
    std::string Letter;

    // Empties the entry as a new one is, keeping its texts' buffers.
    void Reset() {
        Field.fill(0);
        Text.clear();
        Letter.clear();
    }
    bool operator==(const AnswerPosition&) const = default;
};
static_assert(sizeof(AnswerPosition) == 8 * sizeof(double) + 2 * sizeof(std::string));

// The page's vertical scroll bar `VScroll1`: value = the page's first question - 1.
struct ScrollBar {
    int Value = 0;
    int Max = 0;
    int LargeChange = 1;
    int SmallChange = 1;
    double Left = 7560, Top = 240, Height = 5175;
};

// A grid question's layout, as the strip build leaves it for the clicks and the field focus:
// cells (i across, j down, 1 to 10) with their kind text ("D..." a data cell, "DCHECK..." a
// tick cell), answer pattern and maximum length, and each column's width.
struct GridCells {
    std::string Kind;  // `StripKind`: "Standard Table" for a grid table
    double Top = 0;
    std::string Heading;  // not empty: a 300-twip heading above the grid
    std::array<std::array<std::string, 11>, 11> CellKind{};
    std::array<std::array<std::string, 11>, 11> CellMask{};
    std::array<std::array<int, 11>, 11> CellMaxLength{};
    std::array<double, 11> ColumnWidth{};

    // Empties the layout as a new one is, keeping its texts' buffers for the next strip.
    void Reset() {
        Kind.clear();
        Top = 0;
        Heading.clear();
        for (auto* texts : {&CellKind, &CellMask})
            for (auto& row : *texts)
                for (std::string& text : row) text.clear();
        for (auto& row : CellMaxLength) row.fill(0);
        ColumnWidth.fill(0);
    }
    bool operator==(const GridCells&) const = default;
};
// A field added to the layout must be emptied by Reset too.
static_assert(sizeof(GridCells) == 2 * sizeof(std::string) + 2 * 11 * 11 * sizeof(std::string) + sizeof(double) +
                                       11 * 11 * sizeof(int) + 4 + 11 * sizeof(double));

// The marker picture `Hereimg` with its caption `HereText`, the pointer `fillhere` and the
// focus sink `Dead`.
struct PagePictures {
    bool HereVisible = false;
    double HereLeft = 0, HereTop = 0;
    std::string HereText;
    Colour HereColour = ColourBlack;
    bool PointerVisible = false;
    double PointerTop = 0;
    bool DeadFocused = false;
    bool DeadAreaButtonFocused = false;  // the main window's dead-area button
};

// Builds strip (strip, question) with the builder's six flags; the page's redraws and moves
// go through it, so a test may put a builder of its own in.
using StripBuilder = std::function<void(int strip, int question, int a, int focusMode, int current, int highlight,
                                        int keepLayout, int measureOnly)>;

struct SpellingService;

class PageModel {
public:
    explicit PageModel(FontMetrics& fonts);
    ~PageModel();

    QuestStrip& Quest(int strip) { return *strips_.at(static_cast<std::size_t>(strip)); }
    AnswerBox& Qtxt(int boxCode) { return boxes_.at(static_cast<std::size_t>(boxCode)); }
    // Loads the box when it is not loaded yet (`LoadAnswerBox`); false for a code off the page.
    [[nodiscard]] bool LoadAnswerBox(int boxCode);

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
    // Per strip: the grid answer's working copy (then the two scratch lists, strip_cells.h),
    // the latest input mask, the question shown.
    std::array<std::string, StripCount + 2> StripCellList{};
    std::array<std::string, StripCount> StripMask{};
    std::array<int, StripCount> StripQuestionTable{};
    // The keyboard focus stops: 900 + box code for a text box, the box code for a choice,
    // 3000 and above a grid cell; -1 unused.
    std::array<int, FocusStopCapacity> FocusStopList{};
    int FocusStopCount = 0;
    void ClearFocusStops();
    void AddFocusStop(int entry);
    // The list as it stands, to be given back after a build of a strip other than the
    // focused question's: the keys and the field focus work on the focused strip's stops.
    struct FocusStops {
        std::array<int, FocusStopCapacity> List{};
        int Count = 0;
    };
    FocusStops KeptFocusStops() const { return {FocusStopList, FocusStopCount}; }
    void RestoreFocusStops(const FocusStops& kept) {
        FocusStopList = kept.List;
        FocusStopCount = kept.Count;
    }

    // The page background colour, the strips' container width and whether it takes input.
    int BackRed = 255, BackGreen = 255, BackBlue = 255;
    Colour BackColour() const { return Rgb(BackRed, BackGreen, BackBlue); }
    double BackingWidth = 10800;
    bool BackingEnabled = true;
    bool BackingVisible = true;
    double PageWidth = 14475, PageHeight = 7635;
    // The margin of the printed questionnaire pages, inches.
    double PageMarginInches = 0;
    // The screen's work area height (twips): strips below it all share one top.
    double ScreenWorkHeight = 11520;
    // The tops of the restacks of the last scroll, for tests of the slide's frames.
    std::vector<double> RestackTops;

    // Grid layouts by strip; tick and data cells read them.
    std::array<GridCells, StripCount> GridCellTable{};

    // The ring of strips: `FirstStrip` shows `FirstShownQuestion` (the scroll value + 1).
    int FirstStrip = 0;
    int FirstShownQuestion = 1;
    ScrollBar VScroll1;
    // The mode buttons beside the scroll bar (to the questions that still need answers),
    // their left and tops, and the cells of the page's mode pictures they show (-1 none
    // given yet).
    bool ModeMoveBackEnabled = false, ModeMoveFwdEnabled = false;
    bool ModeMoveBackVisible = true, ModeMoveFwdVisible = true;
    double ModeMoveLeft = 7560, ModeMoveBackTop = 0, ModeMoveFwdTop = 5400;
    int ModeMoveBackPicture = -1, ModeMoveFwdPicture = -1;
    // The strip holder's left and the divider `Line1` left of the scroll bar (twips).
    double BackingLeft = 120;
    double Line1Left = 7560;
    PagePictures Pictures;

    // A fresh interview's place: the first question focused, the page at its top.
    void StartAtFirstQuestion();
    // The ring's first strip shows this question.
    void ShowFromQuestion(int question) { FirstShownQuestion = question; }
    void FocusQuestion(int question) { FocusedQuestion = question; }
    // The scroll bar's last value (the walk has grown the list) and its position.
    void SetScrollMax(int max) { VScroll1.Max = max; }
    void ScrollToValue(int value) { VScroll1.Value = value; }
    // The mode buttons offered by the questions that still need answers before and after
    // the current one.
    void EnableModeMoves(bool back, bool forward) {
        ModeMoveBackEnabled = back;
        ModeMoveFwdEnabled = forward;
    }
    // The screen's work area height (twips), from the main window.
    void SetScreenWorkHeight(double height) { ScreenWorkHeight = height; }
    // The strips' container takes input again; it is hidden while another view shows.
    void EnableBacking() { BackingEnabled = true; }
    void HideBacking() { BackingVisible = false; }
    // A dialog or list ended: the value picked, or "Cancel".
    void SetDialogResult(std::string result) { DialogResult = std::move(result); }
    void CancelDialog() { DialogResult = "Cancel"; }
    // The document needs rebuilding before printing (an answer changed), or has been
    // rebuilt; a kept session or interview file gives the flag back as it was.
    void MarkDocumentOutOfDate() { UpdateRequired = 1; }
    void MarkDocumentCurrent() { UpdateRequired = 0; }
    void RestoreUpdateRequired(int required) { UpdateRequired = required; }
    void MarkCalculationsCurrent() { CalculationState = 1; }
    // The key after a strip click ends the click's edit state.
    void EndStripClickState() { AnswerEditState = 1; }
    // No strip button is held down.
    void ReleasePressedButton() { PressedButton = -1; }
    // No section question waits to be shown.
    void ClearSectionQuestion() { SectionQuestion = 0; }

    // Focus and page state.
    int FocusedQuestion = 1;
    int HighlightedQuestion = 0;
    int FocusMoveDirection = 0;
    int ScrollingIntoView = 0;
    int SectionQuestion = 0;
    bool StripsBeingDrawn = false;
    int PageDrawSuspended = 0;
    bool ScrollLocatorActive = false;
    int LocatorSavedScroll = 0;
    bool SuppressUiEvents = false;
    // The answer box with the keyboard focus (-1 none); the box code is strip * 10 + k.
    int FocusedAnswerBox = -1;
    // The strip top and bottom the last positioning remembered (twips).
    std::int32_t FocusedStripTop = 0, FocusedStripBottom = 0;
    int FocusedStrip = -1;
    int Repaints = 0;       // times the page was repainted, for tests
    int PositionDepth = 0;  // nested focus positionings running
    int StripDraws = 0;     // full layouts of the page, for tests

    // The field focus inside the current strip.
    int CurrentAnswerField = 1;
    int FocusEntryMode = 2;
    int LastHighlightedField = 0;
    bool CtrlHeld = false;
    int TypingStarted = 0;   // a printable key went into an answer box
    int PressedButton = -1;  // the box code of the strip button held down; -1 none
    int ClickedStrip = 0;
    int EditedCellColumn = 0, EditedCellRow = 0;
    // The location number of the question whose list button ran last (a script reads it).
    std::int32_t ListButtonLocation = 0;

    // The answer commit's state.
    // The answer edited since the last commit: "T", "P" or "C" and the area code as a
    // character; empty when nothing is pending. Walks of the question table stop while it
    // is set, and the list's rebuild clears it.
    std::string PendingAnswerEdit;
    std::string AnswerBeforeEdit;
    // The result of the modal dialogs and lists: "Cancel", or the value picked.
    std::string DialogResult = "Cancel";
    int AnswerCommitted = 0;
    int AnswerEditState = 0;
    int StatusOrdinal = 0;     // the committed area's place among its question's areas
    int UpdateRequired = 0;    // the document needs rebuilding before printing
    int CalculationState = 0;  // 1 calculations current; a change makes it 2
    int ShareRejected = 0;

    // The numbering steps of question location numbers: the minor step is the session's
    // InstanceStep; the major step and the section span.
    int CountTopLevelSize = 400;
    std::int32_t BufferLimit = 4000;

    // The split handle and the how-to panel.
    int SplitPosition = 0;
    bool SplitMoved = false;
    int DragPressY = 0;
    std::string HowToTitle, HowToText;
    bool HowToOpen = false;

    // The signature window over the collecting strip.
    SignatureWindowState SignatureWindow;

    StripBuilder BuildStrip;
    // What each strip's last build was made from, so that a redraw after an answer builds
    // only the strips that would change.
    KeptStrips& Kept() { return *kept_; }
    // The notes (questionnaire/page/aids/notes.h): 100 places, empty = free; the notes
    // window is open.
    std::array<std::string, 100> NoteList{};
    bool NotesWindowOpen = false;
    // The notes packed into one text, as last read or written.
    std::string PackedNotes;
    // The next settling of the pending question position is skipped once.
    bool SkipPendingPosition = false;
    // Voice control is on; the previous-responses window is moving the page.
    bool VoiceControlOn = false;
    bool PreviousResponsesMoving = false;
    // The notes window `wqCnote` while it is loaded.
    NotesWindowState NotesWindow;
    CommentsWindowState CommentsWindow;
    // The previous-responses panel while the mode is on.
    PreviousResponsePanel PreviousResponses;
    // The spelling service, opened at its first check.
    std::shared_ptr<SpellingService> Spelling;
    // Typing into the answer boxes: caret memory, masks' key state, password values.
    AnswerEntry Entry;

private:
    std::vector<std::unique_ptr<QuestStrip>> strips_;
    std::unique_ptr<KeptStrips> kept_;
    std::array<AnswerBox, BoxCodeCount> boxes_{};
};

}  // namespace torvaline
