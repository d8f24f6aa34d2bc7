// Key-down runs as a list of steps; a step that takes the key sets it to 0 and the later
// steps see nothing. Arrows become Tab and Shift+Tab, Tab moves between the current strip's
// fields while the focused question is on the page and otherwise becomes a question move,
// and every question move ends in two positionings (the second with the highlight cleared,
// so the strip is drawn afresh).
#include "foundation/system/main_commands.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "app/commands/locator_commands.h"
#include "document/editing/edit_markers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/strip_mouse.h"
#include "questionnaire/presentation/answers/answer_values.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose Ctrl+F is their own.
constexpr CodeList findKeyEditions = "a3";
// Editions whose Up and Down keys in a text box go on to the page's own keys.
constexpr CodeList boxArrowKeyEditions = "a5";

// Character codes as a key press delivers them: Ctrl with a letter gives the letter's place in the
// alphabet, so F is 6 and L is 12.
constexpr int CtrlF = 6, CtrlL = 12, QuestionMark = 63;

// Redraws a drawn answer value from its table entry, plain or highlighted.
void redrawAnswerValue(Engine& engine, int code, bool highlighted) {
    // The table has no entry for a code outside this range. A cleared focus stop holds -1 and so
    // draws nothing.
    if (code < 0 || code >= BoxCodeCount) return;
    const AnswerPosition& entry = engine.page().AnswerPositionTable[static_cast<std::size_t>(code)];
    DrawAnswerValue(engine, code, -1, 0, entry.Text, 0, highlighted, true, 0);
}
// PageKeyPress hands characters 1 to 26 to the main window's control keys. Backspace (8), Tab (9)
// and Enter (13) fall in that range, Escape (27) does not.
constexpr int FirstControlCode = 27;
// How a focus stop's entry is read: 900 to 2999 is answer box entry - 900, so 930 is box 30, the
// first box of strip 3. Other entries up to 3000 are drawn answer values, and those above 3000 are
// grid cells.
constexpr int AnswerBoxFirst = 900, AnswerBoxLast = 2999, DrawnAreaLast = 3000;
constexpr int PageKeyStep = 3;
// The editions (with product "sq") whose answers may hold "?".
constexpr CodeList questionMarkEditions = "a8 c4 b4 a9 c2 b2 a7";
// The editions whose stored "Z" does not count as an unanswered mark.
constexpr CodeList plainZEditions = "a5 a1 a2";

bool textBoxActive(Engine& engine) { return engine.page().FocusedAnswerBox >= 0; }
bool locatorOff(Engine& engine) { return !engine.page().ScrollLocatorActive; }
// Tab and the arrows need both conditions. Enter and the Page keys ask only for the locator to be
// off, so they still work in a document that may not be edited.
bool editingAllowed(Engine& engine) { return IsDocumentEditBlocked(engine) == 0 && locatorOff(engine); }

// FocusedQuestion is read again between the two calls, so if the first positioning changes it, the
// second one works with the new value.
void positionTwice(Engine& engine, int bringIntoView) {
    PageModel& page = engine.page();
    int focused = page.FocusedQuestion;
    PositionQuestionStrips(engine, focused, 1, bringIntoView);
    page.HighlightedQuestion = 0;
    focused = page.FocusedQuestion;
    PositionQuestionStrips(engine, focused, 1, bringIntoView);
}

// The note belongs to the focused question, which need not be CurrentQuestion. CurrentQuestion is
// therefore switched for the calls below and put back at the end; a new early return would have to
// restore it too.
void addQuestionNote(Engine& engine) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = page.FocusedQuestion;
    const int place = ReserveQuestionNote(engine);
    if (page.NotesWindowOpen) {
        RefreshNotesList(engine);
    } else {
        // Set before the window is shown, so that the action is already waiting when it opens. The
        // place number is appended unless ReserveQuestionNote returned a negative one.
        session.PendingAction = place >= 0 ? "rebuild" + Str(place) : std::string("rebuild");
        ShowNotesWindow(engine);
    }
    engine.commands().SetCommandEnabled("save", true);
    session.CurrentQuestion = kept;
}

// Tab within the strip while the focused question lies on the page.
bool focusedWithinPage(Engine& engine) {
    // The test goes by the scroll value alone, not by the strips' heights. With a scroll value of
    // 4 the page starts at question 5, and questions 4 to 14 pass.
    const PageModel& page = engine.page();
    const int v = page.VScroll1.Value;
    return page.FocusedQuestion >= v && page.FocusedQuestion <= v + 10;
}

// A grid strip's field: the target cell takes the main answer box (a data cell) or is shown
// highlighted (a tick cell); every tick cell is drawn with its value.
void focusGridCell(Engine& engine, int code) {
    // The last two digits of the code name the cell, column first: 15023 gives 23, which is column
    // 2, row 3. The strip is not in the code; it is the one built last, so the focused question's
    // strip must have been built before this runs.
    PageModel& page = engine.page();
    const int strip = std::clamp(engine.presentation().BuiltStrip, 0, StripCount - 1);
    const int target = code % 100;
    const GridCells& grid = page.GridCellTable[static_cast<std::size_t>(strip)];
    const int line = engine.presentation().StripLineHeight;
    // The first row starts at the grid's top, or below the heading when there is one. The
    // heading's height depends on the product and, for the double-row products, on the font size.
    double rowTop = grid.Top;
    if (!grid.Heading.empty())
        rowTop += CodeIsOneOf(engine.session().ProductCode, DoubleRowProducts)
                      ? (engine.systemOptions().QuestionFontSize == 10 ? 545 : 495)
                      : 330;
    // Remembers that the target is a tick cell. The focus moves only after the loops, when all the
    // tick cells have been drawn.
    bool dead = false;
    // Rows stand line + 105 apart and an edit box is line + 45 high. With a line height of 240
    // that is 345 and 285, which leaves 60 between a box and the next row.
    for (int j = 1; j <= 10; ++j, rowTop += line + 105) {
        double left = 360;
        for (int i = 1; i <= 10; ++i) {
            const auto ci = static_cast<std::size_t>(i), cj = static_cast<std::size_t>(j);
            const double width = grid.ColumnWidth[ci];
            const std::string& kind = grid.CellKind[ci][cj];
            const bool isTarget = i * 10 + j == target;
            // This test has to come before the one for a plain 'D', which a DCHECK kind would also
            // pass. The three characters after "DCHECK" go to the button drawing.
            if (kind.starts_with("DCHECK")) {
                // Style 0 is an ordinary cell. The target gets 1 for codes below 15001 and 2 from
                // there on.
                const int style = isTarget ? (code < 15001 ? 1 : 2) : 0;
                DrawYesNoButtons(engine, strip, left, rowTop, width - 30, Mid(kind, 7, 3),
                                 GetStripCellValue(engine, strip, i, j), true, style);
                if (isTarget) {
                    page.EditedCellColumn = i;
                    page.EditedCellRow = j;
                    dead = true;
                }
            } else if (kind.starts_with('D') && isTarget) {
                // Handlers that check this flag, such as those of the scroll bar, ignore events
                // raised while the box is being filled and focused. It must be cleared again at
                // the end of this branch.
                page.SuppressUiEvents = true;
                [[maybe_unused]] const bool loaded = page.LoadAnswerBox(strip * 10);
                assert(loaded);  // a strip on the page has its box
                AnswerBox& box = page.Qtxt(strip * 10);
                box.Tag = Left(page.Quest(strip).Tag, 3);
                // The mask has to be in place before the text is set, because FormatAnswerText is
                // given StripMask to format the cell's value.
                page.StripMask[static_cast<std::size_t>(strip)] = grid.CellMask[ci][cj];
                box.Left = left;
                box.Top = rowTop;
                box.Width = width + 15;
                box.Height = line + 45;
                box.MaxLength = grid.CellMaxLength[ci][cj];
                box.Text = FormatAnswerText(engine.session(), GetStripCellValue(engine, strip, i, j), strip * 10,
                                            page.StripMask);
                box.Visible = true;
                FocusAnswerBox(engine, static_cast<std::int16_t>(strip * 10));
                page.EditedCellColumn = i;
                page.EditedCellRow = j;
                page.SuppressUiEvents = false;
            }
            // Every column adds its width, drawn or not, so that the cells to its right keep their
            // place.
            left += width;
        }
    }
    if (dead) FocusDead(engine);
}

// Whether question k still needs an answer, as the mode buttons look for it.
bool stillNeedsAnswer(Engine& engine, int question) {
    // Reading the record also fills the shared presentation Definition, so after this call it
    // describes the tested question. The slot lookup is given no question number; ModeMoveClick
    // sets CurrentQuestion to the same question first.
    const Session& session = engine.session();
    if (!ReadQuestionRecord(engine, question)) return false;
    const QuestionDefinition& d = engine.presentation().Definition;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "POS";
    std::string option;
    const std::string raw = engine.store().AccessStore(slot, op, option);
    // Reduces the stored answer to a value. "Z" stays "Z" except in the plain-Z editions; text
    // starting with '>' loses its first two characters, so ">A12" gives "12"; anything else
    // becomes "NOTVALID", which is neither empty nor holds a "?" and so does not count as
    // unanswered below.
    const bool plainZ = CodeIsOneOf(session.CompanyCode, plainZEditions);
    std::string value;
    if (raw == "Z" && !plainZ)
        value = raw;
    else if (!raw.starts_with('>'))
        value = "NOTVALID";
    else
        value = Mid(raw, 3);
    const std::string& text = d.OverlayText;
    // In this mode the stored answer plays no part. A starred choice is enough if it, or the
    // question's overlay text, speaks of a relationship, or if the choice contains "group or class
    // of", whatever the case of the letters.
    if (engine.outstandingQuestions().RelationshipCheckMode) {
        for (int k = 1; k <= d.ItemCount; ++k) {
            const std::string& item = d.AnswerChoices[static_cast<std::size_t>(k)];
            if (InStr(item, "*") == 0) continue;
            if (InStr(LCase(text), "relationship") > 0 || InStr(LCase(item), "relationship") > 0 ||
                InStr(LCase(item), "group or class of") > 0)
                return true;
        }
        return false;
    }
    if (raw.size() == 1 && value == "Z" && !plainZ) return true;
    // With "Style = " in the overlay text a star has no special meaning: starred choices count as
    // ordinary and `starred` stays false, so the last test cannot succeed.
    const bool styled = InStr(text, "Style = ") > 0;
    bool ordinary = false, starred = false;
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& item = d.AnswerChoices[static_cast<std::size_t>(k)];
        const bool star = InStr(item, "*") > 0;
        if ((styled || !star) && InStr(item, "HELP") == 0 && InStr(item, "LIST") == 0 &&
            InStr(item, "Defined List") == 0)
            ordinary = true;
        if (star && !styled) starred = true;
    }
    // Only a question whose real choices are all starred can qualify here. "*A" with "HELP"
    // qualifies while its value is empty or holds "?"; "*A" with "B" does not, since "B" is an
    // ordinary choice.
    return !ordinary && starred && (value.empty() || InStr(value, "?") > 0);
}

}  // namespace

void DrawCurrentQuestionStrip(Engine& engine, int field) {
    PageModel& page = engine.page();
    // Field 0 changes nothing: the highlight, the current field and the focus all stay as they
    // are.
    if (field == 0) return;
    const bool open = engine.sessions().QuestionnaireOpen;
    if (page.FocusStopCount == 0) {
        if (open) FocusDead(engine);
        return;
    }
    // Takes the highlight off the value drawn last. The field number may come from an earlier,
    // longer list of stops, so it is checked against the present count before it is used as an
    // index.
    if (page.LastHighlightedField >= 1 && page.LastHighlightedField <= 110 &&
        page.LastHighlightedField <= page.FocusStopCount)
        redrawAnswerValue(engine, page.FocusStopList[static_cast<std::size_t>(page.LastHighlightedField - 1)], false);
    if (field < 1 || field > page.FocusStopCount) {
        if (open) FocusDead(engine);
        return;
    }
    // Recorded before the kind of stop is known, so Tab counts on from this field even when the
    // box below cannot take the focus.
    page.CurrentAnswerField = field;
    const int code = page.FocusStopList[static_cast<std::size_t>(field - 1)];
    if (code >= AnswerBoxFirst && code <= AnswerBoxLast) {
        const int box = code - AnswerBoxFirst;
        // In browser mode the field becomes current, but no box is given the focus here.
        if (engine.session().BrowserMode != 0) return;
        if (!FocusQtxt(engine, box)) {
            if (open) FocusDead(engine);
            return;
        }
        // The caret of the click that brought the focus here, moved on past a typed key.
        AnswerEntry& entry = page.Entry;
        if (box == entry.ClickedAnswerBox && entry.ClickCaretStart >= 0) {
            page.Qtxt(box).SelStart = entry.ClickCaretStart;
            page.Qtxt(box).SelLength = entry.ClickCaretLength;
        }
        if (page.TypingStarted != 0) entry.CaretAdvancePending = true;
        return;
    }
    // A drawn value has no control of its own. It is shown highlighted and the focus goes to the
    // page's sink, so that no answer box keeps it.
    if (code <= DrawnAreaLast) {
        redrawAnswerValue(engine, code, true);
        page.LastHighlightedField = field;
        FocusDead(engine);
        return;
    }
    focusGridCell(engine, code);
}

void PageKeyDown(Engine& engine, int& keyCode, int& shift) {
    PageModel& page = engine.page();
    if (keyCode == keys::Ctrl) page.CtrlHeld = true;
    // The release of Ctrl can reach another control than its press did (Ctrl+Home moves the
    // focus to another strip's box): a key that comes without Ctrl shows it was let go, so
    // that a plain Home in a box stays with the box.
    if (keyCode != keys::Ctrl && (shift & keys::CtrlMask) == 0) page.CtrlHeld = false;
    // With a maximum of 40, Ctrl+End focuses question 40 and scrolls to 39, as the scroll value is
    // one less than the question at the top. The key code is not cleared, but no later step
    // matches Home or End.
    if (page.CtrlHeld && (keyCode == keys::Home || keyCode == keys::End)) {
        const int maximum = page.VScroll1.Max;
        page.FocusedQuestion = keyCode == keys::Home ? 1 : maximum;
        SetScrollValue(engine, keyCode == keys::Home ? 0 : maximum - 1);
        ScrollChange(engine);
    }
    if (page.AnswerEditState == 2) page.AnswerEditState = 1;
    // Up and Down stay with the text box, except in the listed editions, where they go on and
    // become Tab moves.
    if ((keyCode == keys::Up || keyCode == keys::Down) && textBoxActive(engine) &&
        !CodeIsOneOf(engine.session().CompanyCode, boxArrowKeyEditions))
        return;
    // Both values are cleared before the note is made, since that can open a window.
    if (keyCode == keys::F1 && (shift & keys::ShiftMask) != 0) {
        keyCode = 0;
        shift = 0;
        addQuestionNote(engine);
        return;
    }
    // Inside a text box Left and Right are left to the caret in every edition. Elsewhere the
    // arrow's direction replaces the shift state, so that the Tab step below sees Tab or
    // Shift+Tab.
    if ((keyCode == keys::Right || keyCode == keys::Left) && editingAllowed(engine)) {
        if (textBoxActive(engine)) return;
        shift = keyCode == keys::Left ? keys::ShiftMask : 0;
        keyCode = keys::Tab;
    } else if ((keyCode == keys::Up || keyCode == keys::Down) && editingAllowed(engine)) {
        shift = keyCode == keys::Up ? keys::ShiftMask : 0;
        keyCode = keys::Tab;
    }
    if ((keyCode == keys::PageDown || keyCode == keys::PageUp) && locatorOff(engine)) {
        const bool down = keyCode == keys::PageDown;
        keyCode = 0;
        // Moves one question at a time and checks the limits at each step, so near an end the page
        // moves fewer than three. The focused question does not change.
        for (int step = 0; step < PageKeyStep; ++step) {
            const ScrollBar& bar = page.VScroll1;
            if (down && bar.Value < bar.Max) SetScrollValue(engine, bar.Value + 1);
            if (!down && bar.Value > 0) SetScrollValue(engine, bar.Value - 1);
        }
        return;
    }
    if (keyCode == keys::Tab && editingAllowed(engine)) {
        const bool back = (shift & keys::ShiftMask) != 0;
        // Tab leaves the strip only from its last field and Shift+Tab only from field 1. With
        // three stops, Tab on field 2 goes to field 3, and the next Tab becomes a move to the next
        // question.
        const bool moveWithin = page.FocusStopCount > 0 && focusedWithinPage(engine) &&
                                (back ? page.CurrentAnswerField != 1 : page.CurrentAnswerField != page.FocusStopCount);
        if (moveWithin) {
            page.CurrentAnswerField += back ? -1 : 1;
            page.FocusEntryMode = 2;
            keyCode = 0;
            DrawCurrentQuestionStrip(engine, page.CurrentAnswerField);
            return;
        }
        // The page's own code replaces Tab and is acted on further down in this same call.
        keyCode = back ? keys::PreviousQuestion : keys::NextQuestion;
        page.FocusEntryMode = back ? 1 : 2;
    }
    if (keyCode == keys::Enter && locatorOff(engine)) {
        // Ctrl+Enter alone keeps its code and so moves nothing. Shift+Enter goes back, any other
        // Enter forward.
        if (shift == keys::ShiftMask)
            keyCode = keys::PreviousQuestion;
        else if (shift != keys::CtrlMask)
            keyCode = keys::NextQuestion;
        page.FocusEntryMode = 2;
    }
    if (!locatorOff(engine)) return;
    // On the last question the command is still finished and the strip positioned again, though
    // the number stays. On question 1 a move back does nothing.
    if (keyCode == keys::NextQuestion) {
        keyCode = 0;
        FinishCommand(engine, 1);
        if (page.FocusedQuestion < engine.session().QuestionCount) ++page.FocusedQuestion;
        page.FocusMoveDirection = 1;
        positionTwice(engine, 1);
    } else if (keyCode == keys::PreviousQuestion && page.FocusedQuestion > 1) {
        keyCode = 0;
        FinishCommand(engine, 1);
        --page.FocusedQuestion;
        page.FocusMoveDirection = -1;
        positionTwice(engine, 1);
    }
}

void PageKeyPress(Engine& engine, int& keyAscii) {
    PageModel& page = engine.page();
    const Session& session = engine.session();
    if (page.AnswerEditState == 2) page.AnswerEditState = 1;
    // "?" gets through only when both the edition and the product allow it. The return also keeps
    // it from counting as the start of typing.
    if (keyAscii == QuestionMark) {
        if (!CodeIsOneOf(session.CompanyCode, questionMarkEditions) ||
            !CodeIsOneOf(session.ProductCode, SystemParameterProducts))
            keyAscii = 0;
        return;
    }
    // In other editions Ctrl+F falls through to HandleControlKey with the other control
    // characters.
    if (keyAscii == CtrlF && CodeIsOneOf(session.CompanyCode, findKeyEditions)) {
        keyAscii = 0;
        TestPermissions(engine);
        return;
    }
    // Outside a text box the space bar works the current field; inside one it is typed like any
    // other character.
    if (keyAscii == keys::Space && !textBoxActive(engine)) {
        keyAscii = 0;
        ActivateCurrentField(engine);
        return;
    }
    if (keyAscii == CtrlL) {
        // Passes 3 as the mouse button, the only one the locator acts on.
        OpenOverviewLocator(engine, 3);
        keyAscii = 0;
        return;
    }
    if (keyAscii > 0 && keyAscii < FirstControlCode) {
        if (HandleControlKey(engine, keyAscii) == 1) keyAscii = 0;
        return;
    }
    // DrawCurrentQuestionStrip reads this when it next focuses a box and then asks for the caret
    // to move past the typed key.
    if (keyAscii >= keys::Space && textBoxActive(engine)) page.TypingStarted = 1;
}

void PageKeyUp(Engine& engine, int& keyCode, int /*shift*/) {
    if (keyCode == keys::Ctrl) engine.page().CtrlHeld = false;
}

void ScrollBarKeyDown(Engine& engine, int& keyCode, int /*shift*/) {
    PageModel& page = engine.page();
    if (page.SuppressUiEvents) return;
    HideHereMarker(engine);
    // Page Up and Page Down move the focus by one question here, not the page by three. Only a
    // move forward asks for the question to be brought into view.
    int bringIntoView = 0;
    if ((keyCode == keys::Enter || keyCode == keys::PageDown) &&
        page.FocusedQuestion < engine.session().QuestionCount) {
        ++page.FocusedQuestion;
        page.FocusMoveDirection = 1;
        bringIntoView = 1;
    } else if (keyCode == keys::PageUp && page.FocusedQuestion > 1) {
        --page.FocusedQuestion;
        page.FocusMoveDirection = -1;
    } else {
        // Other keys, and moves past either end, keep their code and position nothing.
        return;
    }
    keyCode = 0;
    // Positions twice like positionTwice, but leaves HighlightedQuestion alone between the calls.
    int focused = page.FocusedQuestion;
    PositionQuestionStrips(engine, focused, 1, bringIntoView);
    focused = page.FocusedQuestion;
    PositionQuestionStrips(engine, focused, 1, bringIntoView);
}

void ScrollBarKeyPress(Engine& engine, int& keyAscii) {
    if (engine.page().SuppressUiEvents) return;
    HideHereMarker(engine);
    // The scroll bar takes no characters, so each one is dropped.
    keyAscii = 0;
}

void ScrollBarKeyUp(Engine& engine, int& keyCode) {
    if (!engine.page().SuppressUiEvents) keyCode = 0;
}

void ModeMoveClick(Engine& engine, bool forward) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    FinishCommand(engine, 0);
    const int kept = session.CurrentQuestion;
    const int step = forward ? 1 : -1;
    // Forward starts after the question at the top of the page, back starts before the focused
    // one. With a scroll value of 4 the page starts at question 5 and the forward search at 6. The
    // loop has no end condition of its own; the two limit checks inside end it.
    for (int k = forward ? page.VScroll1.Value + 2 : page.FocusedQuestion - 1;; k += step) {
        if (forward && k > session.QuestionCount) {
            // Nothing found ahead: CurrentQuestion is put back and the page stays where it is.
            session.CurrentQuestion = kept;
            return;
        }
        if (!forward && k < 1) {
            // Nothing found behind: the page returns to the focused question, which also becomes
            // CurrentQuestion.
            session.CurrentQuestion = page.FocusedQuestion;
            SetScrollValue(engine, page.FocusedQuestion - 1);
            int focused = page.FocusedQuestion;
            PositionQuestionStrips(engine, focused, 1, 0);
            return;
        }
        // Must come before the test, which looks up the stored answer of the current question. On
        // a find it stays at k.
        session.CurrentQuestion = k;
        if (!stillNeedsAnswer(engine, k)) continue;
        page.FocusedQuestion = k;
        page.FocusMoveDirection = 0;
        SetScrollValue(engine, k - 1);
        int focused = page.FocusedQuestion;
        PositionQuestionStrips(engine, focused, 1, 0);
        engine.outstandingQuestions().UpdateOutstandingQuestions();
        return;
    }
}

}  // namespace torvaline
