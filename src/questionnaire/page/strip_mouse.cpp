// Mouse-up runs in a fixed order: the refusals (editing barred, another button), the
// question made focused, a choice area (commit and move on), a grid cell (tick rules or
// typing), a list button (its action), and last the release of a button pressed earlier.
// Every store write goes through the page's write guard first.
#include "foundation/system/main_commands.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/editing/edit_markers.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/item_actions.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/answers/auto_inserts.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/strip_mouse.h"
#include "questionnaire/presentation/development_status.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose locked questions never take a click.
constexpr CodeList lockedNoClickEditions = "a9";

// Values of FocusEntryMode used here. 33 is set while a clicked choice is committed, 99 is set
// around a focus move and 98 around the drawing of a field; the helpers that set 99 or 98 put the
// earlier value back.
constexpr int CommittedChoiceMode = 33;
constexpr int FirstFieldMode = 99;
constexpr int CallerFocusMode = 98;
constexpr int ButtonWidth = 600, ButtonHeight = 285;
constexpr double ShelfLeft = 555, ShelfTop = 195, ShelfColumn = 150, ShelfRow = 210;
constexpr std::array<std::string_view, 4> notApplicableWords = {"N/A", "NVP", "n/a", "nvp"};

// The first three characters of a strip's Tag hold its question number. Callers take a result
// below 1 as a strip without a question and leave.
int questionOfStrip(Engine& engine, int strip) {
    return static_cast<int>(Val(Left(engine.page().Quest(strip).Tag, 3)));
}

std::string storedAt(Engine& engine, int question) { return StoredAnswerAt(engine, question); }

// The table lookup works on CurrentQuestion, so it is switched to the target question to get the
// right slot and put back once the value is placed. Callers ask the write guard beforehand;
// nothing is checked here.
void writeAt(Engine& engine, int question, const std::string& value) {
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "PLACE";
    std::string written = value;
    engine.store().AccessStore(slot, op, written);
    session.CurrentQuestion = kept;
}

// The list button k of the strip under (x, y), or -1.
int buttonAt(Engine& engine, int strip, double x, double y) {
    PageModel& page = engine.page();
    for (int k = 0; k <= 9; ++k) {
        // The button table is flat with ten places to a strip, so button 4 of strip 3 is entry 34.
        // A button whose Left has been set to 0 can't be hit: x would have to be both above and
        // below 600.
        const StripButton& button = page.StripButtonTable[static_cast<std::size_t>(strip * 10 + k)];
        if (x > ButtonWidth && x > button.Left && x < button.Left + ButtonWidth && y > 0 && y > button.Top &&
            y < button.Top + ButtonHeight)
            return k;
    }
    return -1;
}

// The first choice area of the strip's fields that holds (x, y), bounds included; -1 none.
int choiceAt(Engine& engine, int strip, double x, double y) {
    PageModel& page = engine.page();
    // Areas share the ten-to-a-strip numbering of the buttons: strip 3 with four focus stops
    // searches 30 to 33. The second bound keeps the walk inside the table.
    for (int a = strip * 10; a <= strip * 10 + page.FocusStopCount - 1 && a < BoxCodeCount; ++a) {
        const auto& f = page.AnswerPositionTable[static_cast<std::size_t>(a)].Field;
        // Elements 1 and 2 are the left and top edges, 3 and 4 the right and bottom. As the bounds
        // are included, an all-zero entry would otherwise take a click at (0, 0).
        if (f[3] <= f[1] && f[4] <= f[2]) continue;  // no area recorded
        if (x >= f[1] && x <= f[3] && y >= f[2] && y <= f[4]) return a;
    }
    return -1;
}

// Locked questions take choice clicks only where they offer a not-applicable choice.
bool lockedQuestionTakesClick(Engine& engine) {
    // The lock and the choices come from the engine's one current presentation, not from a
    // question passed in. StripMouseUp therefore positions the page on a clicked strip that is not
    // the built one before it calls this.
    const Session& session = engine.session();
    const QuestionPresentation& p = engine.presentation();
    if (p.QuestionLocked == 0) return true;
    if (IsSecondWillProduct(session)) return false;
    // Edition a9 never lets a locked question take a click, party-ID questions included.
    if (CodeIsOneOf(session.CompanyCode, lockedNoClickEditions)) return false;
    // Choices are counted from 1, and a word may stand anywhere within a choice's text. Only the
    // all-capital and all-small spellings listed match.
    for (int k = 1; k <= MaxItems; ++k)
        for (std::string_view word : notApplicableWords)
            if (InStr(p.Definition.AnswerChoices[static_cast<std::size_t>(k)], std::string(word)) > 0) return true;
    return false;
}

// PositionQuestionStrips may write another question into its argument when it steps over strips.
// The local copy takes that change, so FocusedQuestion is not altered through the reference.
void positionFocused(Engine& engine, int fieldFocus, int bringIntoView) {
    int focused = engine.page().FocusedQuestion;
    PositionQuestionStrips(engine, focused, fieldFocus, bringIntoView);
}

void commitChoice(Engine& engine, int area) {
    PageModel& page = engine.page();
    page.FocusEntryMode = CommittedChoiceMode;
    // The area travels to the save as the letter C and one character whose code is the area
    // number: area 65 gives "CA". It has to be in place before SaveCurrentAnswer, which gets only
    // an empty string as its argument.
    page.PendingAnswerEdit = std::string("C") + static_cast<char>(area);
    SaveCurrentAnswer(engine, "");
    updateAutoInserts(engine);
    // A committed answer moves the focus one question on. Otherwise the focus stays on this
    // question and the highlight is cleared, and either way the page is positioned again below.
    if (page.AnswerCommitted != 0) {
        ++page.FocusedQuestion;
        page.FocusMoveDirection = 1;
    } else {
        page.HighlightedQuestion = 0;
    }
    // The mode is read after the save rather than taken to be 33 still, so a change made during
    // the save survives the positioning.
    const int before = page.FocusEntryMode;
    page.FocusEntryMode = FirstFieldMode;
    positionFocused(engine, 1, 1);
    page.FocusEntryMode = before;
}

// A change of a tick cell: the save mark (only below output kind 4 where `checkKind`), the
// update-required mark unless left out, and the calculations marked stale.
void markTickChange(Engine& engine, bool checkKind, bool updateRequired) {
    PageModel& page = engine.page();
    QuestionPresentation& p = engine.presentation();
    const bool kindAllows = !checkKind || engine.documentView().ProductOutputKind < 4;
    if (p.Options.NoSaveRequired == 0 && IsSaveMarkSuppressed(engine) == 0 && kindAllows)
        engine.commands().SetCommandEnabled("save", true);
    if (updateRequired && p.Options.NoDocUpdate == 0) {
        page.UpdateRequired = 1;
        engine.documentView().ShowUpdateRequired();
    }
    // Only state 1 goes to 2; a page in another calculation state keeps it.
    if (page.CalculationState == 1) page.CalculationState = 2;
}

// The store holds a strip's cells as one list. The cell must first be set in the page's list, and
// then the whole list is written. The question list is rebuilt with CurrentQuestion on the changed
// question, and the caller's value is put back.
void storeCell(Engine& engine, int strip, int question, int column, int row, const std::string& value) {
    PageModel& page = engine.page();
    SetStripCellValue(engine, strip, column, row, value);
    writeAt(engine, question, page.StripCellList[static_cast<std::size_t>(strip)]);
    page.SectionQuestion = question;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = question;
    RebuildQuestionList(engine, "");
    session.CurrentQuestion = kept;
}

// The field of cell (i, j): 1 + its place among the strip's field codes.
int cellField(Engine& engine, int column, int row) {
    // The last two digits of a field code are column and row, so column 2, row 5 is found by 25,
    // as in code 3425. The result counts from 1 like CurrentAnswerField, and 0 means that no field
    // matches.
    PageModel& page = engine.page();
    for (int k = 0; k < page.FocusStopCount; ++k)
        if (page.FocusStopList[static_cast<std::size_t>(k)] % 100 == column * 10 + row) return k + 1;
    return 0;
}

// With callerMode the strip is drawn under mode 98 and the previous mode returns afterwards.
// Without it the drawing sees whatever mode is set.
void focusField(Engine& engine, int field, bool callerMode) {
    PageModel& page = engine.page();
    page.CurrentAnswerField = field;
    const int kept = page.FocusEntryMode;
    if (callerMode) page.FocusEntryMode = CallerFocusMode;
    DrawCurrentQuestionStrip(engine, page.CurrentAnswerField);
    if (callerMode) page.FocusEntryMode = kept;
}

// Column and row count from 1. The left edge, top and width are kept with them because tickCell
// splits the cell into halves and openDataCell lays the answer box over it.
struct CellHit {
    int column = 0, row = 0;
    double left = 0, top = 0, width = 0;
};

std::optional<CellHit> gridCellAt(Engine& engine, int strip, double x, double y) {
    PageModel& page = engine.page();
    const GridCells& grid = page.GridCellTable[static_cast<std::size_t>(strip)];
    const int rowFactor = CodeIsOneOf(engine.session().ProductCode, DoubleRowProducts) ? 2 : 1;
    const int line = engine.presentation().StripLineHeight;
    // With Top 500, a heading, a line height of 240 and single rows, row 1 takes clicks from 800
    // to 1140 and row 2 starts at 1145. Double rows count the line height twice, so the step grows
    // from 345 to 615.
    double rowTop = grid.Top + (grid.Heading.empty() ? 0 : 300);
    for (int j = 1; j <= 10; ++j) {
        double left = 360;
        for (int i = 1; i <= 10; ++i) {
            const double width = grid.ColumnWidth[static_cast<std::size_t>(i)];
            const std::string& kind = grid.CellKind[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            // Only kinds starting with D take a click. The side edges are excluded, so a click
            // exactly on the line between two columns hits neither, while the top and bottom edges
            // are included.
            if (kind.starts_with('D') && x > left && x < left + width && y >= rowTop &&
                y <= rowTop + rowFactor * line + 100)
                return CellHit{i, j, left, rowTop, width};
            // The width is added for cells of other kinds too, since they still push the columns
            // after them to the right.
            left += width;
        }
        rowTop += rowFactor * (line + 30) + 75;
    }
    return std::nullopt;
}

// A cell marked NA is a single tick that toggles. The others have a Yes half on the left and a No
// half on the right, with two focus fields: the cell's own and the one after it.
void tickCell(Engine& engine, int strip, int question, const CellHit& cell, const std::string& kind, double x) {
    PageModel& page = engine.page();
    const std::string value = GetStripCellValue(engine, strip, cell.column, cell.row);
    const bool yes = value == "Yes";
    const int field = cellField(engine, cell.column, cell.row);
    // Position 7 is the first character after "DCHECK". "DCHECKNA" is a single tick, while
    // "DCHECKYNA" has "YN" there and so counts only as the three-way kind.
    const bool notApplicable = Mid(kind, 7, 2) == "NA";
    const bool yesNoNa = Mid(kind, 7, 3) == "YNA";
    const auto rebuildCurrent = [&] { BuildPageStrip(engine, strip, page.FocusedQuestion, 0, 1, 1, 1, 1, 0); };
    if (notApplicable) {
        // Clearing a not-applicable tick leaves out the update-required mark; setting one raises
        // it unless the question's options forbid it.
        markTickChange(engine, false, !yes);
        storeCell(engine, strip, question, cell.column, cell.row, yes ? std::string() : std::string("Yes"));
        positionFocused(engine, 0, 1);
        if (yes) page.AnswerEditState = 2;
        focusField(engine, field, !yes);
        return;
    }
    // For a cell at 360 with a width of 1000 the halves meet at 860: x = 859 is Yes, and 860
    // already belongs to the No half.
    const bool leftHalf = x < cell.left + cell.width / 2;
    if (leftHalf && !yes) {
        markTickChange(engine, true, true);
        storeCell(engine, strip, question, cell.column, cell.row, "Yes");
        rebuildCurrent();
        focusField(engine, field, true);
    } else if (leftHalf) {
        // The cell already says Yes, so nothing is stored or rebuilt; only the focus moves to the
        // Yes field.
        focusField(engine, field, false);
        page.AnswerEditState = 2;
    } else if (!yes) {
        // A cell that isn't Yes, whether empty or "No", is left as it is by a click on the No
        // half, and only the No field gets the focus.
        focusField(engine, field + 1, false);
        page.AnswerEditState = 2;
    } else {
        markTickChange(engine, yesNoNa, true);
        // Taking back a Yes leaves a three-way cell empty, while a plain one becomes "No".
        storeCell(engine, strip, question, cell.column, cell.row, yesNoNa ? std::string() : std::string("No"));
        rebuildCurrent();
        focusField(engine, field + 1, true);
    }
}

// The cells of a strip share one answer box, number strip * 10 (box 30 for strip 3), which is
// filled from the clicked cell and moved over it.
void openDataCell(Engine& engine, int strip, const CellHit& cell) {
    PageModel& page = engine.page();
    const GridCells& grid = page.GridCellTable[static_cast<std::size_t>(strip)];
    const auto i = static_cast<std::size_t>(cell.column), j = static_cast<std::size_t>(cell.row);
    focusField(engine, cellField(engine, cell.column, cell.row), false);
    page.AnswerEditState = 0;
    // The flag stays up while the box is loaded, filled, placed and given the focus, so that these
    // steps don't count as the user's input. It must come down again at the end, or later typing
    // would be ignored as well.
    page.SuppressUiEvents = true;
    [[maybe_unused]] const bool loaded = page.LoadAnswerBox(strip * 10);
    assert(loaded);  // a strip on the page has its box
    AnswerBox& box = page.Qtxt(strip * 10);
    box.Tag = Left(page.Quest(strip).Tag, 3);
    box.MaxLength = grid.CellMaxLength[i][j];
    // The mask has to be set before the text, because FormatAnswerText is handed StripMask and
    // formats by the strip's entry in it.
    page.StripMask[static_cast<std::size_t>(strip)] = grid.CellMask[i][j];
    box.Text = FormatAnswerText(engine.session(), GetStripCellValue(engine, strip, cell.column, cell.row), strip,
                                page.StripMask);
    const int rowFactor = CodeIsOneOf(engine.session().ProductCode, DoubleRowProducts) ? 2 : 1;
    box.Left = cell.left;
    box.Top = cell.top;
    box.Width = cell.width + 15;
    box.Height = rowFactor * engine.presentation().StripLineHeight + 45;
    box.Visible = box.Enabled = true;
    (void)FocusQtxt(engine, strip * 10);  // the box was loaded above
    // The box itself is the same for each cell of the strip, so the cell being edited is recorded
    // here separately.
    page.EditedCellColumn = cell.column;
    page.EditedCellRow = cell.row;
    page.SuppressUiEvents = false;
}

// Grid cells: true when a cell took the click.
bool gridClick(Engine& engine, int strip, int question, double x, double y) {
    // False sends the click on to the list buttons in StripMouseUp. The page is positioned before
    // the cell is looked for, so this happens even when the click misses the cells.
    PageModel& page = engine.page();
    const GridCells& grid = page.GridCellTable[static_cast<std::size_t>(strip)];
    if (grid.Kind != "Standard Table" || IsAnswerEntryLocked(engine, question) != 0) return false;
    positionFocused(engine, 0, 1);
    const std::optional<CellHit> cell = gridCellAt(engine, strip, x, y);
    if (!cell) return false;
    const std::string& kind =
        grid.CellKind[static_cast<std::size_t>(cell->column)][static_cast<std::size_t>(cell->row)];
    if (kind.starts_with("DCHECK")) {
        // When the write guard refuses, the tick stays unchanged but the click still counts as
        // used up and doesn't reach the buttons.
        if (PageWritesAllowed(engine)) tickCell(engine, strip, question, *cell, kind, x);
        return true;
    }
    openDataCell(engine, strip, *cell);
    return true;
}

void releasePressedButton(Engine& engine) {
    PageModel& page = engine.page();
    const int pressed = page.PressedButton;
    // The mark is cleared before the bounds test, so a press is released once at most; -1 stands
    // for no button held.
    page.PressedButton = -1;
    if (pressed < 0 || pressed >= BoxCodeCount) return;
    const StripButton& button = page.StripButtonTable[static_cast<std::size_t>(pressed)];
    DrawAnswerButton(engine, pressed, button.Number * 2, button.Caption);
}

}  // namespace

// For (800, 500) the quotients are 1.63 and 1.45, which gives column 2, row 2. Rounding down
// matters left of the shelf: x = 500 gives column 0, which the caller refuses, where cutting off
// the fraction would give column 1.
ShelfCell BoxShelfCellAt(double x, double y) {
    return {static_cast<int>(std::floor((x - ShelfLeft) / ShelfColumn)) + 1,
            static_cast<int>(std::floor((y - ShelfTop) / ShelfRow)) + 1};
}

void StripMouseDown(Engine& engine, int strip, int button, int /*shift*/, double x, double y) {
    if (button != LeftButton || strip < 0 || strip >= StripCount) return;
    PageModel& page = engine.page();
    if (page.Quest(strip).MarkerText == "BOXSHELF") {
        const ShelfCell cell = BoxShelfCellAt(x, y);
        const auto size = [&](const char* name) {
            return static_cast<int>(Val(Mid(engine.store().Look(name, "ANY"), 3)));
        };
        // The write guard comes last in the condition, so it is asked only when the click lies on
        // a cell within the shelf's stored size. A shelf click doesn't end the method; the buttons
        // are still tried afterwards.
        if (cell.column >= 1 &&
            cell.column <= size("\xE0"
                                "AMTB") &&
            cell.row >= 1 &&
            cell.row <= size("\xE0"
                             "AMTS") &&
            PageWritesAllowed(engine)) {
            std::string name = "BOXSHELF";
            std::string value = Str(cell.column) + "," + Str(cell.row);
            std::string option;
            engine.store().AccessStore(name, value, option);
            engine.scripts().RunScript("REVISE", "NOMESSAGE");
        }
    }
    const int k = buttonAt(engine, strip, x, y);
    if (k >= 0) {
        const int area = strip * 10 + k;
        // The pressed button is remembered so that the mouse-up can draw it released even when the
        // pointer has left it.
        page.PressedButton = area;
        const StripButton& pressed = page.StripButtonTable[static_cast<std::size_t>(area)];
        if (pressed.Left > 0) DrawAnswerButton(engine, area, pressed.Number * 2, pressed.Caption);
        return;
    }
    // A press that hits no list button ends the command in progress.
    FinishCommand(engine, 0);
}

void StripMouseUp(Engine& engine, int strip, int button, int /*shift*/, double x, double y) {
    if (IsDocumentEditBlocked(engine) != 0 || button != LeftButton || strip < 0 || strip >= StripCount) return;
    PageModel& page = engine.page();
    Session& session = engine.session();
    page.ClickedStrip = strip;
    const int question = questionOfStrip(engine, strip);
    if (question < 1) return;
    page.FocusedQuestion = question;
    page.FocusMoveDirection = 1;
    page.AnswerBeforeEdit = storedAt(engine, question);
    // This is worked out before positioning, which may change the built strip, and it is needed
    // again at the end of the method.
    const bool otherStrip = strip != engine.presentation().BuiltStrip;
    if (otherStrip) {
        // Voice control is off while the page is positioned and comes back afterwards, together
        // with the entry mode. ClickedStrip is set once more so that the steps below still work on
        // the strip that was clicked.
        const bool voice = page.VoiceControlOn;
        const int mode = page.FocusEntryMode;
        page.VoiceControlOn = false;
        positionFocused(engine, 1, 1);
        page.VoiceControlOn = voice;
        page.FocusEntryMode = mode;
        page.ClickedStrip = strip;
    }
    const int area = choiceAt(engine, strip, x, y);
    // The choice test follows the positioning because the lock state it reads must be that of the
    // clicked question. A choice that can't be taken falls through to the grid and the buttons.
    if (area >= 0 && IsAnswerEntryLocked(engine, question) == 0 && lockedQuestionTakesClick(engine)) {
        commitChoice(engine, area);
        return;
    }
    if (page.VoiceControlOn) positionFocused(engine, 1, 1);
    page.FocusEntryMode = 2;
    if (gridClick(engine, strip, question, x, y)) return;

    const int k = buttonAt(engine, strip, x, y);
    if (k >= 0) {
        StripButton& hit = page.StripButtonTable[static_cast<std::size_t>(strip * 10 + k)];
        // With its place zeroed the button no longer answers buttonAt until a new position is
        // recorded for it. The record is cleared even when the question is locked, in which case
        // the button is only drawn released below.
        hit.Left = hit.Top = 0;
        if (IsAnswerEntryLocked(engine, question) == 0) {
            // The mouse-up releases the button before its action, so that the action's own
            // drawing of the button shows it up again, not pressed until the strip is rebuilt.
            page.PressedButton = -1;
            const int kept = session.CurrentQuestion;
            session.CurrentQuestion = question;
            // The location is read for the clicked question, so CurrentQuestion is switched for
            // this lookup alone and is back before the action runs.
            page.ListButtonLocation = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
            session.CurrentQuestion = kept;
            int boxCode = strip * 10 + k;
            int listQuestion = question;
            RunItemAction(engine, boxCode, listQuestion);
            positionFocused(engine, 1, 1);
            return;
        }
    }
    releasePressedButton(engine);
    const int mode = page.FocusEntryMode;
    page.FocusEntryMode = FirstFieldMode;
    if (otherStrip) positionFocused(engine, 1, 1);
    page.FocusEntryMode = mode;
}

// Does by focus field what StripMouseUp does by position. The field's code decides: 0 to 898 is a
// choice area and is committed, above 3000 is a grid tick and is toggled, and other codes do
// nothing.
void ActivateCurrentField(Engine& engine) {
    PageModel& page = engine.page();
    const int index = page.CurrentAnswerField - 1;
    if (index < 0 || index >= page.FocusStopCount) return;
    int code = page.FocusStopList[static_cast<std::size_t>(index)];
    if (code >= 0 && code < 899) {
        const int strip = code / 10;
        const int question = questionOfStrip(engine, strip);
        if (question < 1 || IsAnswerEntryLocked(engine, question) != 0) return;
        page.FocusedQuestion = question;
        page.FocusMoveDirection = 1;
        page.AnswerBeforeEdit = storedAt(engine, question);
        page.PendingAnswerEdit = std::string("C") + static_cast<char>(code);
        page.ClickedStrip = strip;
        SaveCurrentAnswer(engine, "");
        if (page.AnswerCommitted != 0) {
            ++page.FocusedQuestion;
            page.FocusMoveDirection = 1;
            positionFocused(engine, 1, 1);
        } else {
            // An answer that wasn't committed keeps the focus here, and the strip is rebuilt in
            // place instead of the page being moved on.
            BuildPageStrip(engine, strip, page.FocusedQuestion, 0, 1, 1, 1, 0, 0);
        }
        return;
    }
    if (code <= 3000) return;
    if (!PageWritesAllowed(engine)) return;
    // Both offsets are taken off in turn: 18425 becomes 3425 and then 425, which is strip 4,
    // column 2, row 5. Without the offsets the strip number would be wrong.
    if (code > 15000) code -= 15000;
    if (code > 3000) code -= 3000;
    const int column = (code % 100) / 10, row = code % 10, strip = code / 100;
    if (strip < 0 || strip >= StripCount) return;
    const int question = questionOfStrip(engine, strip);
    const bool yes = GetStripCellValue(engine, strip, column, row) == "Yes";
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    // The toggle goes between "Yes" and empty and never stores "No". The page's cell list must be
    // changed first, since that list is what writeAt stores.
    SetStripCellValue(engine, strip, column, row, yes ? std::string() : std::string("Yes"));
    // writeAt puts back the value it finds, so CurrentQuestion is still this question when the
    // list is rebuilt. The caller's value returns only after the last drawing.
    session.CurrentQuestion = question;
    writeAt(engine, question, page.StripCellList[static_cast<std::size_t>(strip)]);
    page.SectionQuestion = question;
    RebuildQuestionList(engine, "");
    BuildPageStrip(engine, strip, page.FocusedQuestion, 0, 1, 1, 1, 1, 0);
    page.FocusEntryMode = CallerFocusMode;
    DrawCurrentQuestionStrip(engine, page.CurrentAnswerField);
    session.CurrentQuestion = kept;
}

}  // namespace torvaline
