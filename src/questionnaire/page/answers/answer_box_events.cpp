// The answer boxes' change, focus, click and mouse handlers: the unanswered mark, the edit
// form and shown form of a value, placeholders, and shares and grid cells as typed.
#include "questionnaire/page/answers/answer_box_events.h"

#include <algorithm>
#include <string_view>

#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/answers/answer_keys.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/development_status.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_buttons.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose boxes clear a placeholder, and fill it on a double click.
constexpr CodeList placeholderBoxEditions = "d7 d6 e3";
// Editions that keep a "?" in an answer (but in the "sq" product).
constexpr CodeList questionMarkKeptEditions = "c4 b4 a9 c2 b2 a7";

// Ten characters. The leading "?" is what AnswerBoxChange tests to colour a box red.
constexpr std::string_view Placeholder = "?........?";
constexpr Colour UnansweredRed = Rgb(255, 0, 0);
constexpr int OpenFieldKey = 400;
constexpr int ClickFocusMode = 99;
constexpr int PositionFocusMode = 2;

bool has(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// A mask "!ABC" gives the fixed prefix "ABC". Without "!" the prefix is empty, which every text
// starts with, so callers then take nothing off.
std::string prefixOf(const std::string& mask) { return mask.starts_with("!") ? mask.substr(1) : std::string(); }

std::string editForm(Engine& engine, int index, const std::string& text) {
    return FormatAnswerNumber(engine.session(), text, static_cast<std::int16_t>(index), engine.page().StripMask);
}
std::string displayForm(Engine& engine, int index, const std::string& text) {
    return FormatAnswerText(engine.session(), text, index, engine.page().StripMask);
}

// The flag's earlier value is put back instead of false, so a call made while events are already
// suppressed does not switch them on again.
void setQuietly(Engine& engine, AnswerBox& box, const std::string& text) {
    PageModel& page = engine.page();
    const bool kept = page.SuppressUiEvents;
    page.SuppressUiEvents = true;
    box.Text = text;
    page.SuppressUiEvents = kept;
}

void rememberCaret(Engine& engine, int index) {
    PageModel& page = engine.page();
    page.Entry.AnswerCaretStart = page.Qtxt(index).SelStart;
    page.Entry.AnswerCaretLength = page.Qtxt(index).SelLength;
    page.Entry.CurrentAnswerBox = index;
}

// Masks with a point, dash or slash have fixed separators; focus and click then start the caret at
// the first place.
bool caretToStart(const std::string& mask) { return has(mask, ".") || has(mask, "-") || has(mask, "/"); }

// The first three characters of the tag hold the question number: "012" gives 12.
int questionOfTag(const AnswerBox& box) { return static_cast<int>(Val(Left(box.Tag, 3))); }

// A placeholder half typed over: cleaned, or given back whole when nothing is left.
void cleanPlaceholder(Engine& engine, int index, const std::string& prefix, const std::string& answer) {
    const Session& session = engine.session();
    AnswerBox& box = engine.page().Qtxt(index);
    bool clean = false;
    // In these editions only a "?" next to a "." marks a placeholder, so a lone "?" in an answer
    // stays.
    if (CodeIsOneOf(session.CompanyCode, placeholderBoxEditions)) {
        clean = !answer.empty() && (has(answer, "?.") || has(answer, ".?"));
    } else {
        // Elsewhere any "?" counts, unless the answer is a beginning of the placeholder: "?.." is
        // left alone, "?..5" is cleaned. Exempt editions skip the cleaning, except in the listed
        // products.
        const bool exempt = CodeIsOneOf(session.CompanyCode, questionMarkKeptEditions) &&
                            !CodeIsOneOf(session.ProductCode, SystemParameterProducts);
        clean = !answer.empty() && has(answer, "?") && !std::string(Placeholder).starts_with(answer) && !exempt;
    }
    if (!clean) return;
    std::string rest;
    for (char c : editForm(engine, index, answer))
        if (c != '.' && c != '?') rest += c;
    std::string text = rest.empty() ? std::string(Placeholder) : displayForm(engine, index, rest);
    // The placeholder is cut to the box's limit, so a MaxLength of 4 gives "?...". A limit of 0
    // cuts nothing, and the prefix is added after the cut.
    if (rest.empty() && box.MaxLength > 0) text = Left(text, box.MaxLength);
    setQuietly(engine, box, prefix + text);
    // The new text can be shorter than the old one, so the caret is held within it.
    box.SelStart = std::min(box.SelStart, static_cast<int>(box.Text.size()));
}

// A share typed as a percentage: "33 1" gains "/100", "33 1/" gains "100", the rest is checked.
void shareChange(Engine& engine, int index, int strip) {
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    // The mark is "T" followed by the box index as one character. While it is not empty,
    // AnswerBoxChange makes no "TEXT" commit.
    page.PendingAnswerEdit = std::string("T") + static_cast<char>(index);
    page.ShareRejected = 0;
    const std::string text = editForm(engine, index, box.Text);
    const int blank = InStr(text, " ");
    std::string tail;
    // InStr counts from 1, so something must stand before the blank. "33 1/3" has its slash at 2
    // in a rest of 3 characters, gets no tail and goes to the check; so does "33 0", whose
    // numerator is not above zero.
    if (blank > 1) {
        const std::string rest = Mid(text, blank + 1);
        const int slash = InStr(rest, "/");
        const std::string numerator = slash == 0 ? rest : Left(rest, slash - 1);
        if (Val(numerator) > 0 && !numerator.empty() && slash == 0)
            tail = "/100";
        else if (Val(numerator) > 0 && slash == static_cast<int>(rest.size()))
            tail = "100";
    }
    bool restore = false;
    if (!tail.empty()) {
        setQuietly(engine, box, box.Text + tail);
        restore = true;
    } else {
        page.ClickedStrip = strip;
        SaveCurrentAnswer(engine, "CheckPtg");
        // ShareRejected was zeroed at the start, so a value other than 0 here comes from this
        // save.
        if (page.ShareRejected == 0) {
            page.TypingStarted = 0;
        } else {
            // The rejected share stays stored; the box keeps what was typed.
            restore = true;
        }
    }
    // After a completed or rejected share the caret returns to the remembered place, capped at the
    // text's end, and the box keeps the focus.
    if (restore) {
        box.SelStart = std::min(page.Entry.MaskEditStart, static_cast<int>(box.Text.size()));
        box.SelLength = page.Entry.MaskEditLength;
        page.FocusedAnswerBox = index;
        page.ShareRejected = 0;
    }
}

void gridChange(Engine& engine, int index, int strip) {
    PageModel& page = engine.page();
    QuestionPresentation& p = engine.presentation();
    Session& session = engine.session();
    AnswerBox& box = page.Qtxt(index);
    if (IsSaveMarkSuppressed(engine) == 0 && p.Options.NoSaveRequired == 0)
        engine.commands().SetCommandEnabled("save", 1);
    const std::string value = GridCellValue(box.Text, box.Mask);
    // The strip's cell list is changed first, because the store call below writes that whole list
    // and not the single cell.
    SetStripCellValue(engine, strip, page.EditedCellColumn, page.EditedCellRow, value);
    const int kept = session.CurrentQuestion;
    // The guard, the table lookup and the store call are not passed a question, so the box's own
    // question is made current for them and the former one put back afterwards.
    session.CurrentQuestion = questionOfTag(box);
    if (PageWritesAllowed(engine)) {
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "PLACE";
        std::string cells = page.StripCellList[static_cast<std::size_t>(strip)];
        engine.store().AccessStore(slot, op, cells);
    }
    session.CurrentQuestion = kept;
    // The cell drawn again on the strip: white, framed, with its stored value.
    Canvas& canvas = page.Quest(strip).canvas();
    const GridCells& grid = page.GridCellTable[static_cast<std::size_t>(strip)];
    // The column is limited to 0 to 10 for the width lookup only; the cell value is read with the
    // column as it is.
    const int column = std::clamp(page.EditedCellColumn, 0, 10);
    const double width = grid.ColumnWidth[static_cast<std::size_t>(column)];
    const double height = p.StripLineHeight + 75;
    // The white fill comes first to cover the old text, then the frame, then the value 30 in from
    // the corner.
    canvas.Line(box.Left, box.Top, box.Left + width, box.Top + height, ColourWhite, LineShape::FilledBox);
    canvas.Line(box.Left, box.Top, box.Left + width, box.Top + height, ColourBlack, LineShape::Box);
    canvas.SetCurrentX(box.Left + 30);
    canvas.SetCurrentY(box.Top + 30);
    canvas.SetForeColor(ColourBlack);
    canvas.Print(GetStripCellValue(engine, strip, page.EditedCellColumn, page.EditedCellRow));
    page.AnswerEditState = 1;
    // Only state 1 moves on to 2; other states stay as they are.
    if (page.CalculationState == 1) page.CalculationState = 2;
    if (p.Options.NoDocUpdate == 0) {
        page.UpdateRequired = 1;
        engine.documentView().ShowUpdateRequired();
    }
}

}  // namespace

// The blanks are gathered in front: "1,234" becomes " 1234". Since the length is kept,
// AnswerBoxGotFocus can put back the caret it read before the change.
std::string removecmrs(const std::string& text) {
    std::string digits;
    int commas = 0;
    for (char c : text) {
        if (c == ',')
            ++commas;
        else
            digits += c;
    }
    return Space(commas) + digits;
}

// Under "999.99" the text " 12. 5" gives " 12.05": the whole part is padded on the left to three
// places and the blank decimal becomes 0. Masks not named here return the text unchanged.
std::string GridCellValue(const std::string& text, const std::string& mask) {
    if (mask == "999.99" || mask == "9999.99") {
        const int width = mask == "999.99" ? 3 : 4;
        // Only the mask's point is left, so the cell counts as empty.
        if (Trim(Replace(text, " ", "")) == ".") return {};
        const int point = InStr(text, ".");
        std::string whole = Replace(point > 0 ? Left(text, point - 1) : text, " ", "");
        // The last two characters are taken as the decimals, so the text has to keep both places
        // after the point.
        std::string decimals = Right(text, 2);
        for (char& c : decimals)
            if (c == ' ') c = '0';
        if (Replace(text, " ", "").empty()) return {};
        return Right(Space(width) + whole, width) + "." + decimals;
    }
    // Only a date with nothing but its slashes becomes empty; a partly typed date is returned as
    // typed.
    if (mask == "DD/MM/YYYY" && Replace(text, " ", "") == "//") return {};
    return text;
}

void AnswerBoxChange(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    // Boxes are numbered ten to a strip: box 23 is box 3 of strip 2.
    const int strip = index / 10;
    // Boxes whose number ends in 1 never keep the placeholder. This runs ahead of the suppression
    // test, so it also catches text set quietly.
    if (index % 10 == 1 && has(box.Text, "?.")) {
        box.Text.clear();
        return;
    }
    page.Entry.StripClickHandled = false;
    if (page.SuppressUiEvents) return;
    // Grid strips leave here, so their cells get no placeholder, no red and no "TEXT" commit.
    if (page.GridCellTable[static_cast<std::size_t>(strip)].Kind == "Standard Table") {
        gridChange(engine, index, strip);
        return;
    }
    const std::string& mask = page.StripMask[static_cast<std::size_t>(strip)];
    const std::string prefix = prefixOf(mask);
    // The answer without the prefix, read afresh at each call because the steps below change the
    // text. A text that lacks the prefix counts as answer in full.
    const auto answerPart = [&] { return box.Text.starts_with(prefix) ? box.Text.substr(prefix.size()) : box.Text; };
    cleanPlaceholder(engine, index, prefix, answerPart());
    // The first change with nothing pending sets the mark and commits; later ones skip this until
    // the mark is empty again.
    if (page.PendingAnswerEdit.empty()) {
        page.PendingAnswerEdit = std::string("T") + static_cast<char>(index);
        page.ClickedStrip = strip;
        SaveCurrentAnswer(engine, "TEXT");
    }
    // An emptied required box gets its placeholder back, but not while TypingStarted is set.
    if (index % 10 != 1 && box.Required && answerPart().empty() && page.TypingStarted == 0) {
        setQuietly(engine, box, prefix + std::string(Placeholder));
    }
    // The colour is chosen after cleaning and refilling, so it matches what the box finally shows.
    box.ForeColor = answerPart().starts_with("?") ? UnansweredRed : ColourBlack;
    if (mask == "%") {
        shareChange(engine, index, strip);
        return;
    }
    page.TypingStarted = 0;
}

void AnswerBoxGotFocus(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    if (page.SuppressUiEvents || !box.Visible) return;
    page.FocusedAnswerBox = index;
    // The caret is recorded before the text is changed below.
    rememberCaret(engine, index);
    if (has(box.Mask, "9") && has(box.Mask, ",")) {
        const int start = box.SelStart, length = box.SelLength;
        setQuietly(engine, box, removecmrs(box.Text));
        box.SelStart = start;
        box.SelLength = length;
    }
    const std::string& mask = box.Mask;
    // An unanswered box shows the mask's skeleton instead of the placeholder; a mask without
    // separators has its skeleton trimmed.
    if (!mask.empty() && (has(box.Text, "?") || box.Text.empty())) {
        std::string skeleton = displayForm(engine, index, MaskSkeleton(mask));
        if (mask.find_first_of(" ./-+:") == std::string::npos) skeleton = Trim(skeleton);
        setQuietly(engine, box, skeleton);
    }
    if (caretToStart(mask)) {
        box.SelStart = 0;
        box.SelLength = 0;
    }
    // The start is limited first because the allowed length depends on it.
    box.SelStart = std::min(box.SelStart, static_cast<int>(box.Text.size()));
    box.SelLength = std::clamp(box.SelLength, 0, static_cast<int>(box.Text.size()) - box.SelStart);
}

void AnswerBoxLostFocus(Engine& engine, int index, int activeBox) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    if (page.SuppressUiEvents) return;
    AnswerBox& box = page.Qtxt(index);
    int start = 0, length = 0;
    // The selection of the box receiving the focus is read before this box is re-formatted and
    // written back after, so leaving one box does not disturb the other.
    const bool active = activeBox >= 0 && activeBox < BoxCodeCount && activeBox != index;
    if (active) {
        start = page.Qtxt(activeBox).SelStart;
        length = page.Qtxt(activeBox).SelLength;
    }
    rememberCaret(engine, index);
    // The text is first brought to its edit form, so the shown form is always built from the same
    // starting point.
    setQuietly(engine, box, displayForm(engine, index, editForm(engine, index, box.Text)));
    if (active) {
        page.Qtxt(activeBox).SelStart = start;
        page.Qtxt(activeBox).SelLength = length;
    }
}

void AnswerBoxClick(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    if (page.SuppressUiEvents || !box.Visible) return;
    if (caretToStart(box.Mask)) {
        box.SelStart = 0;
        box.SelLength = 0;
    }
    const int strip = index / 10;
    if (page.GridCellTable[static_cast<std::size_t>(strip)].Kind == "Standard Table") return;
    page.FocusEntryMode = ClickFocusMode;
    // A set flag means the click has been dealt with already; it is used up here and the question
    // is not positioned again.
    if (page.Entry.StripClickHandled) {
        page.Entry.StripClickHandled = false;
        return;
    }
    page.Entry.ClickCaretStart = box.SelStart;
    page.Entry.ClickCaretLength = box.SelLength;
    page.Entry.ClickedAnswerBox = index;
    // The running command is finished before the current question is switched to the box's.
    FinishCommand(engine, 1);
    page.AnswerEditState = 0;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = questionOfTag(box);
    page.FocusedQuestion = session.CurrentQuestion;
    page.FocusMoveDirection = 1;
    // The stored answer is kept as it stands before this edit begins.
    page.AnswerBeforeEdit = StoredAnswerAt(engine, session.CurrentQuestion);
    // The mode goes from 99 to 2 before the strips are positioned; the early return above leaves
    // it at 99.
    page.FocusEntryMode = PositionFocusMode;
    int question = session.CurrentQuestion;
    PositionQuestionStrips(engine, question, 1, 1);
    // The session's question is put back, while FocusedQuestion keeps the box's.
    session.CurrentQuestion = kept;
    UpdateEditCommands(engine, 1);
    page.Entry.StripClickHandled = false;
    // The focus steps run last, on the box as the positioning has left it.
    AnswerBoxGotFocus(engine, index);
}

void AnswerBoxDblClick(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    if (!CodeIsOneOf(engine.session().CompanyCode, placeholderBoxEditions)) return;
    PageModel& page = engine.page();
    const AnswerBox& box = page.Qtxt(index);
    const std::string prefix = prefixOf(page.StripMask[static_cast<std::size_t>(index / 10)]);
    const std::string answer = box.Text.starts_with(prefix) ? box.Text.substr(prefix.size()) : box.Text;
    // Only an answer holding both "[" and "]" has a field to open.
    if (!has(answer, "[") || !has(answer, "]")) return;
    int key = OpenFieldKey;
    const std::string before = box.Text;
    AnswerKeyPress(engine, index, key);
    // The change handler runs only when the key press altered the text.
    if (page.Qtxt(index).Text != before) AnswerBoxChange(engine, index);
}

// Keeps the selection as it is at the press, in the same fields AnswerBoxClick fills.
void AnswerBoxMouseDown(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    page.Entry.ClickCaretStart = page.Qtxt(index).SelStart;
    page.Entry.ClickCaretLength = page.Qtxt(index).SelLength;
    page.Entry.ClickedAnswerBox = index;
}

void AnswerBoxMouseUp(Engine& engine, int index) {
    if (index < 0 || index >= BoxCodeCount) return;
    PageModel& page = engine.page();
    AnswerBox& box = page.Qtxt(index);
    const std::string& mask = page.StripMask[static_cast<std::size_t>(index / 10)];
    if (mask.starts_with("!")) {
        const int prefix = static_cast<int>(mask.size()) - 1;
        // A selection may not begin inside the fixed prefix. With mask "!ABC", start 1 and length
        // 4, the end is 5, so it becomes start 3 and length 2; one lying wholly in the prefix
        // shrinks to a caret behind it.
        if (box.SelStart < prefix) {
            const int end = box.SelStart + box.SelLength;
            box.SelStart = prefix;
            box.SelLength = std::max(0, end - prefix);
        }
    }
    int none = 0;
    // Key 0 sends the caret set by the mouse through the same handler as one moved by keys.
    AnswerKeyUp(engine, index, none, 0);
}

}  // namespace torvaline
